#pragma once

#include "document/GridDocument.h"

namespace kelvano {

// What "Case de définition" did to a cell.
struct BasculeDefinition
{
    bool definition = false; // the cell is now a definition cell
    int flechesRetirees = 0; // its arrows removed with its clues
};

// "Case de définition": a letter cell (empty or not) becomes a definition
// cell holding one blank clue still to write; a definition cell becomes an
// empty letter cell. The arrows placed from a definition cell belong to it
// and go with its clues, removed (hidden in their slots) as a double-click
// removes one; arrows of other cells stay as they are, even one now
// pointing at the new definition cell, which the checker then reports.
BasculeDefinition basculerDefinition(GridDocument &doc, int c, int r);

} // namespace kelvano
