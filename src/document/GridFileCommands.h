#pragma once

#include "document/GridFileIO.h"

#include <QString>

namespace kelvano {

class TForm1;

// The file work of "Sauver" and "Charger" once a path is known, without
// dialogs, so that it can be driven directly.

// Reads the puzzle at `chemin` (and its picture) and, only when all of it
// could be read, makes it the window's puzzle. Returns the message to show,
// empty on success; on failure the window's puzzle is left exactly as it was.
QString chargerGrille(TForm1 &form, const QString &chemin);

// Saves the window's puzzle to `chemin`; `remplacer` is asked before a
// different file is replaced by the puzzle's picture. Marks the puzzle
// saved on success.
ResultatSauvegarde sauverGrille(TForm1 &form, const QString &chemin,
                                const DemandeRemplacement &remplacer);

} // namespace kelvano
