// "Modifier la définition": the dialog opens on the clues of the selected
// definition cell, from the menu or the grid's context menu.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "definitions/Unit2.h"

#include "common/ModalAnswerer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

using namespace kelvano;

namespace {

const QString Trois = QStringLiteral("GRAND\r\nLAC\r\n") + LigneTrait + QStringLiteral("\r\n  \r\nFLEUVE\r\n")
                      + LigneTrait + QStringLiteral("\r\nNOTE\r\n");

struct Fenetres
{
    TForm1 form;
    TForm2 form2{&form};
    Fenetres()
    {
        form.setSecondaryWindows(&form2, nullptr);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not shown");
    }
    QStringList boites() const
    {
        QStringList t;
        for (QLineEdit *e : form2.edits())
            t << e->text();
        return t;
    }
};

} // namespace

class TestEditDefinition : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheCellsClues()
    {
        Fenetres f;
        f.form.document().setCell(2, 1, Trois);
        f.form.reinitialiserHistorique(); // the puzzle as opened
        f.form.SG1->setCurrentCell(2, 1);
        f.form.ModifierDefinitionClick();
        QVERIFY(f.form2.isVisible());
        QVERIFY(!f.form.SG1->isEnabled());
        QCOMPARE(f.boites(), (QStringList{"GRAND", "LAC", "", " ", "FLEUVE", "", "NOTE", "", ""}));
        QCOMPARE(f.form2.texteApercu(), Trois);

        // One typo mended, validated and written: one undoable step.
        f.form2.Edit5->setText(QStringLiteral("RIVIERE"));
        f.form2.valide->click();
        f.form2.Oui->click();
        QVERIFY(!f.form2.isVisible());
        const QString attendu = QString(Trois).replace(QStringLiteral("FLEUVE"), QStringLiteral("RIVIERE"));
        QCOMPARE(f.form.document().cell(2, 1), attendu);
        QTRY_COMPARE(f.form.historique().pile().count(), 1);
        f.form.annuler();
        QCOMPARE(f.form.document().cell(2, 1), Trois);
    }

    void saysWhatWasLeftOut()
    {
        Fenetres f;
        f.form.document().setCell(0, 0, QStringLiteral("UN\r\nDEUX\r\nTROIS\r\nQUATRE\r\n"));
        ModalAnswerer answerer;
        f.form.ModifierDefinitionClick();
        QCOMPARE(answerer.boxes.size(), 1);
        QVERIFY(answerer.boxes.front().text.endsWith(QStringLiteral("QUATRE")));
        QCOMPARE(f.boites().mid(0, 4), (QStringList{"UN", "DEUX", "TROIS", ""}));
    }

    void refusedOnALetterCell()
    {
        Fenetres f;
        f.form.document().setCell(0, 0, QStringLiteral("A"));
        ModalAnswerer answerer;
        f.form.ModifierDefinitionClick();
        QCOMPARE(answerer.texts(), QStringList{"Choisissez d'abord une case de définition."});
        QVERIFY(!f.form2.isVisible());
        QVERIFY(f.form.SG1->isEnabled());
    }

    // A right click makes the cell under the mouse current and offers the command.
    void contextMenu()
    {
        Fenetres f;
        f.form.document().setCell(3, 2, Trois);
        QWidget *vue = f.form.SG1->viewport();
        const QPoint ici(3 * 72 + 30, 2 * 72 + 30);
        QContextMenuEvent e(QContextMenuEvent::Mouse, ici, vue->mapToGlobal(ici));
        QApplication::sendEvent(vue, &e);
        QCOMPARE(QPoint(f.form.SG1->Col(), f.form.SG1->Row()), QPoint(3, 2));
        QTRY_VERIFY(f.form.menuContextuel->isVisible());
        QAction *modifier = f.form.menuContextuel->actions().front();
        QCOMPARE(modifier->text(), QStringLiteral("Modifier la définition…"));
        f.form.menuContextuel->hide();
        modifier->trigger();
        QCOMPARE(f.form2.Edit1->text(), QStringLiteral("GRAND"));
    }
};

QTEST_MAIN(TestEditDefinition)
#include "uitest_editdefinition.moc"
