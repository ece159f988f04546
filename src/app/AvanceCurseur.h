#pragma once

#include "document/GridDocument.h"

#include <QPoint>

#include <optional>

namespace kelvano {

// Where the cursor goes after a keystroke in cell (col, row), writing
// horizontally (sens 1) or vertically (sens 0): the next cell, or the one
// after a single definition cell, else one step back; nullopt when it stays.
// The forward steps treat 2+ characters as a definition, the backward step
// 3+; the vertical jump never lands on the last row. Any other `sens`
// leaves the cursor where it is.
std::optional<QPoint> avancerCurseur(const GridDocument &doc, int col, int row, int sens);

} // namespace kelvano
