// The picture laid over a block of cells.
#include "app/Unit1.h"

namespace kelvano {

void TForm1::ChargImgClick() {}
void TForm1::Edit4Change() {}
void TForm1::Edit1Change() {}
void TForm1::Edit6Change() {}
void TForm1::Edit5Change() {}
void TForm1::Image3DblClick() {}
void TForm1::actualiserImage() {}

} // namespace kelvano
