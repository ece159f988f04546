#pragma once

#include "document/GridDocument.h"

#include <QStringList>

namespace kelvano {

// What keeps a puzzle from going to its solvers as it stands, one French
// line each ("ligne 1, colonne 3 : définition à écrire"), top to bottom and
// left to right. Today: every clue still to write (blank lines or "?", as
// the checker lists them). Every output for solvers asks about these (the
// window) or refuses them (the command line) through this one list, so a
// new kind of unfinished clue is added here once.
QStringList reservesPublication(const GridDocument &doc);

// The question the window asks before exporting anyway, or the reason the
// command line gives; at most `maximum` places are named.
QString texteReserves(const QStringList &reserves, int maximum = 8);

} // namespace kelvano
