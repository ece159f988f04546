#pragma once

#include "document/Emplacement.h"
#include "document/GridDocument.h"

#include <QPoint>
#include <QVector>

namespace kelvano {

class Disposition;

// An answer of a layout and the one arrow that announces it.
struct Annonce
{
    Emplacement emplacement;
    QPoint depuis; // the definition cell the arrow is placed from
    TGenreFleche genre = gfD;
    friend bool operator==(const Annonce &, const Annonce &) = default;
};

// Every answer of the layout (the horizontal ones row by row, then the
// vertical ones column by column) with its arrow: from the definition cell
// just before its first letter in its direction (D across, B down), else,
// along an edge of the grid or of the picture, from the one beside it (BD
// across, DB down); the layout makes sure one of the two is a definition
// cell.
QVector<Annonce> annoncesDisposition(const Disposition &d);

} // namespace kelvano
