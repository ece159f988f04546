#pragma once

#include <QString>
#include <QStringView>

namespace kelvano {

// Upper case with the accents taken off, ligatures spelt out:
// "Élève" -> "ELEVE", "cœur" -> "COEUR", "Ægée" -> "AEGEE", "ß" -> "SS".
// Characters that are no letter (apostrophe, hyphen, digit) are kept as they
// are, so that lettresAZ() can reject the word afterwards. QtCore only: the
// word-list generator is built from this file too.
QString plierMot(QStringView mot);

// A word as the word lists write it: plierMot() with the hyphens and
// apostrophes taken out, so "aujourd'hui" -> "AUJOURDHUI", "peut-être" ->
// "PEUTETRE". Anything else that is no letter stays for lettresAZ().
QString plierMotListe(QStringView mot);

// True when `mot` is not empty and made only of the letters A to Z.
bool lettresAZ(QStringView mot);

} // namespace kelvano
