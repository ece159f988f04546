#pragma once

namespace kelvano {

class TForm1;

// Adds the "Définitions" menu to the main window, before "Aide": "Idées de
// définitions" and "Liste des mots" (panels beside the grid), "Proposer les
// définitions manquantes", and "Lire les définitions d'un dossier…" into
// "Mes définitions". The clues written in the window are remembered from
// then on.
void installerIdees(TForm1 &form);

// "Proposer les définitions manquantes": writes, for every complete answer
// whose clue is still to write, the best idea that fits its place, as one
// step to undo, then shows the list of the answers for the author to review.
void proposerDefinitionsManquantes(TForm1 &form);

} // namespace kelvano
