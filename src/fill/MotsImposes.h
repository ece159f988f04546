#pragma once

#include "fill/Remplissage.h"

#include <QElapsedTimer>

namespace kelvano {
class FiltreMots;
}

namespace kelvano::remplissage {

// Theme words: each written into a run of its length that can take it, as
// if the author had typed it, then the fill. Placements that leave no fill
// are tried again elsewhere, a few times; words that no run takes are
// named. `carte` receives the grid the fill started from.
ResultatRemplissage remplirAvecImposes(CarteGrille &carte, const TablesMots &tables,
                                       const OptionsRemplissage &options, const FiltreMots &filtre,
                                       const QElapsedTimer &horloge);

} // namespace kelvano::remplissage
