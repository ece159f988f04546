// The help commands of the main window.
#include "app/Messages.h"
#include "app/Unit1.h"
#include "help/TextesAide.h"
#include "help/FenetresAide.h"

#include <QCoreApplication>

namespace kelvano {

void TForm1::ToolButton13Click() { MessagePlain(this, texteTailleSuivante()); }
void TForm1::FSDClick() { MessagePlain(this, texteTaillePrecedente()); }
void TForm1::ToolButton14Click() { MessagePlain(this, texteMiniAide()); }

void TForm1::ToolButton15Click()
{
    // Built from the start directory on every press, never from the current
    // one; an installed copy is found beside the program.
    const QString page = cheminPageAide(RepDepart(), QCoreApplication::applicationDirPath());
    ouvrirAide(this, page, messageNavigateurImpossible());
}

} // namespace kelvano
