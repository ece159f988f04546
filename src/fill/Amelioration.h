#pragma once

#include "fill/Remplissage.h"

namespace kelvano {
class FiltreMots;
}

namespace kelvano::remplissage {

// The improvement pass: the weakest word the fill placed, with the words
// crossing it, is filled again with a better word and no worse crossing
// words than that better score, everything else of the grid as it is; each
// success raises the grid's scores from the bottom. Only cells the fill
// wrote change.
void ameliorer(const CarteGrille &depart, const TablesMots &tables, const OptionsRemplissage &options,
               const FiltreMots &filtre, ResultatRemplissage &r);

} // namespace kelvano::remplissage
