#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --remplir GRILLE.txt --sortie SORTIE.txt [--graine N] [--delai SECONDES]
//         [--exigence ordinaire|large] [--imposer MOT,MOT]:
// fills the puzzle without a window and writes it, everything else of the
// puzzle unchanged; the author's "Mots exclus" are never placed. Exit 0 when
// filled, 4 when there is no fill (proved), 5 when none was found in the
// delay, 2 when the input cannot be read or the output written.
int executerRemplir(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
