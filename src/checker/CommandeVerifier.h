#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --verifier GRILLE.txt: checks the puzzle against the installed
// word lists and the author's own words, prints one problem a line and
// returns 0 (no problem), 1 (problems) or 2 (unreadable file, no word list).
int executerVerifier(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
