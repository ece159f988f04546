// The help commands of the main window.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::ToolButton13Click() {}
void TForm1::FSDClick() {}
void TForm1::ToolButton14Click() {}
void TForm1::ToolButton15Click() {}

} // namespace kelvano
