// Snapshot export and printing.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::SauvImgClick() {}
void TForm1::ImprimerClick() {}

} // namespace kelvano
