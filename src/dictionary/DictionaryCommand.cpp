// The main window's "Dico" command.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::ToolButton4Click() {}

} // namespace kelvano
