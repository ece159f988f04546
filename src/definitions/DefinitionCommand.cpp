// The main window's definition commands: "Défs", "Modifier la définition…"
// and "Case de définition".
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "app/Messages.h"
#include "definitions/BasculeDefinition.h"
#include "definitions/Unit2.h"

#include <QLineEdit>

namespace kelvano {

void TForm1::DefinitionClick()
{
    TForm2 *dialogue = Form2();
    if (!dialogue)
        return;
    dialogue->effaceClick();
    // Definitions are drawn small: Arial 6 pt (8 pixels at 96 dpi), bold.
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(8);
    police.setBold(true);
    SG1->setFont(police);
    QPalette pal = SG1->palette();
    pal.setColor(QPalette::Text, Qt::black);
    SG1->setPalette(pal);
    // Already open: emptied above, brought to the front where it is.
    if (!dialogue->isVisible())
        dialogue->show();
    dialogue->raise();
    dialogue->activateWindow();
    SG1->setEnabled(false);
    // The author types the first clue straight away.
    dialogue->Edit1->setFocus();
}

void TForm1::ModifierDefinitionClick()
{
    const QString texte = m_doc.cell(SG1->Col(), SG1->Row());
    if (!estDefinition(texte)) {
        MessagePlain(this, QStringLiteral("Choisissez d'abord une case de définition."));
        return;
    }
    TForm2 *dialogue = Form2();
    if (!dialogue)
        return;
    DefinitionClick();
    const QStringList omises = dialogue->chargerCellule(texte);
    if (!omises.isEmpty())
        MessagePlain(dialogue, QStringLiteral("Ces lignes de la case ne tiennent pas dans les cases du dialogue "
                                              "et sont laissées de côté :\n\n%1")
                                   .arg(omises.join(QLatin1Char('\n'))));
}

void TForm1::CaseDefinitionClick()
{
    const int c = SG1->Col();
    const int r = SG1->Row();
    SG1->closeEditor();
    basculerDefinition(m_doc, c, r);
    // Written again through the grid, as any cell: redrawn and told to
    // screen readers.
    SG1->setCellText(c, r, m_doc.cell(c, r));
    marquerModifie(QStringLiteral("Case de définition"));
    SG1->repaintAll(); // its arrows, when they went with it
}

} // namespace kelvano
