#pragma once

#include "document/GridDocument.h"

namespace kelvano {

class TForm1;

// Places a marker of kind `g` from cell (c, r), as the D, DB, B and BD
// buttons do from the current cell: refused silently when the neighbour it
// points into is a definition cell, and with the message when the arrow
// table is full. Returns the new slot, or 0.
int placerFleche(TForm1 &form, TGenreFleche g, int c, int r);

} // namespace kelvano
