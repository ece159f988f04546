#include "Unit2.h"

#include "app/Unit1.h"

namespace kelvano {

TForm2::TForm2(TForm1 *form1)
    : QWidget(form1, Qt::Window)
{
    setWindowTitle(QStringLiteral("Dialogue des définitions"));
}

} // namespace kelvano
