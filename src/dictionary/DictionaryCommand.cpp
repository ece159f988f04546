// The main window's "Dico" command.
#include "app/Unit1.h"
#include "dictionary/Unit3.h"

namespace kelvano {

void TForm1::ToolButton4Click()
{
    TForm3 *form3 = Form3();
    if (!form3)
        return;
    // Modeless: the main window keeps working beside it.
    if (form3->isVisible()) {
        form3->raise();
        form3->activateWindow();
    } else {
        form3->show();
    }
}

} // namespace kelvano
