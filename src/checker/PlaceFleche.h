#pragma once

#include "document/GridDocument.h"

#include <QPoint>

#include <optional>

namespace kelvano {

// Arrow markers seen from the cells: a marker of kind `g` placed from cell
// (c, r) lies across that cell's right edge (D, DB) or bottom edge (B, BD)
// and points at the answer starting in the neighbour cell there.
struct PlaceFleche
{
    QPoint cellule;  // the cell it was placed from
    QPoint cible;    // the first cell of the answer it announces
    bool horizontal; // the answer's direction
};

// The marker's top-left pixel, in grid content coordinates.
QPoint positionFleche(TGenreFleche g, int c, int r);
// Where the answer of a marker of kind `g` placed from (c, r) starts and runs.
PlaceFleche placeFleche(TGenreFleche g, int c, int r);
// The place of a marker read back from its kind and pixels; nothing when
// it draws no arrow (GenreFleche.h) or its pixels are not those any cell gives that kind
// (a hand-edited file). The cell may lie outside the grid.
std::optional<PlaceFleche> placeFleche(const TImg &f);

} // namespace kelvano
