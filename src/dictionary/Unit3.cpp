#include "Unit3.h"

#include "app/Unit1.h"

namespace kelvano {

TForm3::TForm3(TForm1 *form1)
    : QWidget(form1, Qt::Window)
{
    setWindowTitle(QStringLiteral("Dictionnaire"));
}

void TForm3::Quitter()
{
    hide();
}

} // namespace kelvano
