#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelvano {

// Where a window of `taille` (its frame) opens beside `cible` (a cell, in
// screen coordinates) without covering it, inside `ecran` (the available
// area of the cell's screen): to the right, else to the left, else below,
// else above, its near edge a few pixels from the cell and its other side
// kept on the screen. When no side has room, the window stays on the screen
// as near as it can. Returns the frame's top-left corner.
QPoint placementDialogue(const QRect &cible, const QSize &taille, const QRect &ecran);

} // namespace kelvano
