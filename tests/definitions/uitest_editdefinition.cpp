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

    // A right click on the open cell editor offers the editor's commands
    // and the cell's.
    void contextMenuOfTheOpenEditor()
    {
        Fenetres f;
        f.form.document().setCell(3, 2, Trois);
        f.form.SG1->setCurrentCell(3, 2);
        f.form.SG1->openEditor();
        QWidget *vue = f.form.SG1->editor()->viewport();
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), vue->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(vue, &e);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QStringList textes;
        for (QAction *a : menu->actions())
            textes << a->text();
        QVERIFY2(menu->findChild<QAction *>(QStringLiteral("edit-copy")) || textes.join(' ').contains("Cop"),
                 qPrintable(textes.join(QLatin1String(" | "))));
        QVERIFY(textes.contains(QStringLiteral("Modifier la définition…")));
        QVERIFY(textes.contains(QStringLiteral("Nouvelle définition…")));
        QAction *modifier = menu->actions().at(textes.indexOf(QStringLiteral("Modifier la définition…")));
        menu->hide();
        modifier->trigger();
        QCOMPARE(f.form2.Edit1->text(), QStringLiteral("GRAND"));
        QVERIFY(!f.form.SG1->editorOpen());
    }

    // A cell the dialog cannot give back exactly: the author is told which
    // lines change before anything is written; written back unchanged it
    // stays as it is (no step), and once a box changes it is composed.
    void cellNotGivenBackExactly_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("dit"); // in the message
        QTest::addColumn<QString>("modifiee"); // written after FLEUVE typed in Edit4
        const QString trait = LigneTrait + QStringLiteral("\r\n");
        QTest::newRow("sixth line of two clues")
            << "A\r\nB\r\nC\r\n" + trait + "D\r\nE\r\nF\r\n" << "ligne 7 : « F » disparaît"
            << "A\r\nB\r\nC\r\n" + trait + "FLEUVE\r\nE\r\n";
        QTest::newRow("no final line break") << "LAC\r\nSALE" << "la dernière ligne reçoit son retour à la ligne"
                                             << "LAC\r\nSALE\r\n" + trait + "FLEUVE\r\n";
        QTest::newRow("three blank lines") << "  \r\n  \r\n  \r\n" << "28 espaces s'ajoute"
                                           << QString(28, u' ') + "\r\n  \r\nFLEUVE\r\n";
        QTest::newRow("separator at the start") << trait + "MER\r\n" << "ligne 1 : le trait de séparation disparaît"
                                                << "MER\r\n" + trait + "FLEUVE\r\n";
        QTest::newRow("doubled separator") << "A\r\n" + trait + trait + "B\r\n"
                                           << "ligne 3 : le trait de séparation disparaît"
                                           << "A\r\n" + trait + "FLEUVE\r\n";
        QTest::newRow("a line of one space") << "MER\r\n \r\n" << "une ligne d'un espace devient"
                                             << "MER\r\n  \r\n" + trait + "FLEUVE\r\n";
    }
    void cellNotGivenBackExactly()
    {
        QFETCH(QString, texte);
        QFETCH(QString, dit);
        QFETCH(QString, modifiee);
        Fenetres f;
        f.form.document().setCell(1, 1, texte);
        f.form.reinitialiserHistorique();
        f.form.SG1->setCurrentCell(1, 1);
        {
            ModalAnswerer answerer;
            f.form.ModifierDefinitionClick();
            QCOMPARE(answerer.boxes.size(), 1);
            QVERIFY2(answerer.boxes.front().text.contains(dit), qPrintable(answerer.boxes.front().text));
        }
        // Written without a change: the cell as it was, no step, no mark.
        f.form2.Oui->click();
        QCOMPARE(f.form.document().cell(1, 1), texte);
        QCoreApplication::processEvents();
        QCOMPARE(f.form.historique().pile().count(), 0);
        QVERIFY(!f.form.isWindowModified());

        // A box changed: composed, as the message said.
        {
            ModalAnswerer answerer;
            f.form.ModifierDefinitionClick();
        }
        f.form2.Edit4->setText(QStringLiteral("FLEUVE"));
        ModalAnswerer answerer; // a line past the five is asked about: written without it
        answerer.defaultStep = clickButton(QStringLiteral("Oui"));
        f.form2.Oui->click();
        QCOMPARE(f.form.document().cell(1, 1), modifiee);
    }

    // A cell the dialog gives back exactly opens without a word.
    void exactCellOpensSilently()
    {
        Fenetres f;
        f.form.document().setCell(0, 0, Trois);
        ModalAnswerer answerer;
        f.form.ModifierDefinitionClick();
        QVERIFY(f.form2.isVisible());
        QVERIFY(answerer.boxes.isEmpty());
    }
};

QTEST_MAIN(TestEditDefinition)
#include "uitest_editdefinition.moc"
