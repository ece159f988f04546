#pragma once

#include <QStringList>

#include <cstdint>

class QTextStream;

namespace kelvano {

class IndexMots;

// kelvano --remplir GRILLE.txt --sortie SORTIE.txt [--graine N] [--delai SECONDES]
//         [--exigence ordinaire|large] [--imposer MOT,MOT]:
// fills the puzzle without a window and writes it, everything else of the
// puzzle unchanged; the author's "Mots exclus" are never placed. Exit 0 when
// filled, 4 when there is no fill (proved), 5 when none was found in the
// delay, 2 when the input cannot be read or the output written.
int executerRemplir(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

// What a command-line fill reads: the author's own words (they count as
// words) and banned words (never placed) into `exclus`, a list that cannot
// be read being only told on `erreurs`, then the word lists of the lengths
// in `longueurs` (bit n for n letters; the others are most of the loading
// time). False, the reason told, when the word lists cannot be read.
bool chargerMotsRemplissage(std::uint32_t longueurs, IndexMots &index, QStringList &exclus, QTextStream &erreurs);

} // namespace kelvano
