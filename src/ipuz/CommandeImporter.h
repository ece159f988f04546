#pragma once

#include <QStringList>
class QTextStream;

namespace kelvano {

// `kelvano --importer FICHIER.ipuz --sortie GRILLE.txt`: reads an ipuz
// arrow-word and writes it as a puzzle file (its picture beside it). Exit
// code 0 when written, 2 with the reason in French on the error output (a
// file that is no ipuz arrow-word, or cannot be read or written).
int executerImporter(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
