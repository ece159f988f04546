// Saving and loading puzzles from the main window.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::SauverClick() {}
void TForm1::ChargerClick() {}
bool TForm1::ouvrirFichier(const QString &) { return false; }
bool TForm1::maybeSave() { return true; }

} // namespace kelvano
