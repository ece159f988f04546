#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --remplir GRILLE.txt --sortie SORTIE.txt [--graine N] [--delai SECONDES]:
// fills the puzzle without a window and writes it, everything else of the
// puzzle unchanged. Exit 0 when filled, 4 when there is no fill or none was
// found in the delay (which of the two on stderr), 2 when the input cannot
// be read or the output written.
int executerRemplir(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
