// The main window's "Défs" command.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::DefinitionClick() {}

} // namespace kelvano
