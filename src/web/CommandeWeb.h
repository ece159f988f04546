#pragma once

#include "app/LigneDeCommande.h"

class QTextStream;

namespace kelvano {

// `kelvano --exporter GRILLE.txt --web SORTIE.html [--titre TEXTE]` and
// `--exporter GRILLE.txt --ipuz SORTIE.ipuz [--titre TEXTE]`, once
// --exporter has read its arguments: the page to solve in a browser, or
// the ipuz file. The title is the puzzle's name unless --titre gives one.
// Clues still to write are named on the error output (the page is written
// all the same: a blank cell is what print shows too).
int executerExporterWeb(const ArgumentsMode &lu, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
