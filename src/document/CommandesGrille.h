#pragma once

#include "document/FichierGrille.h"

#include <QString>

#include <functional>

namespace kelvano {

class TForm1;

// The file work of "Sauver" and "Charger" once a path is known, without
// dialogs, so that it can be driven directly.

// Asked, with the picture's error, whether to open a puzzle whose picture
// cannot be read without it; true to open it.
using QuestionSansImage = std::function<bool(const QString &erreurImage)>;

// Reads the puzzle at `chemin` (and its picture) and, only when it could be
// read, makes it the window's puzzle. Returns the message to show, empty when
// there is none; on failure the window's puzzle is left exactly as it was.
// When only the picture fails, `sansImage` decides: yes opens the puzzle
// without it (marked modified, since a save would drop the picture); no
// changes nothing and returns nothing to show. Without a question the
// picture's error is returned as a failure.
QString chargerGrille(TForm1 &form, const QString &chemin, const QuestionSansImage &sansImage = {});

// Saves the window's puzzle to `chemin`; `remplacer` is asked before a
// different file is replaced by the puzzle's picture. Marks the puzzle
// saved on success.
ResultatSauvegarde sauverGrille(TForm1 &form, const QString &chemin,
                                const DemandeRemplacement &remplacer);

} // namespace kelvano
