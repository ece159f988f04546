/*
 * Drives a real TForm1 window and checks what its widgets and its grid document hold after each
 * action. Input goes in through a widget (typed keys, setText, a spinner step, a click) or a
 * directly called handler, and the result is read back from the same form, so the two must agree.
 * Each test builds its own form, and so begins from the start state. Where an action opens a modal
 * dialog, a ModalAnswerer has to exist first, because the call returns only once the dialog is
 * closed.
 */
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "app/UpDown.h"

#include "common/ModalAnswerer.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace kelvano;

// Qt Test runs the private slots as tests, except sizeBoxes_data, which it calls first to supply
// the rows for sizeBoxes.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startState()
    {
        TForm1 form;
        form.show();
        // The viewport height read below depends on the layout, which is settled only once the
        // window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // windowTitle() returns the raw text: the [*] marks where Qt shows the modified sign, and
        // it stays in the string even when nothing is modified.
        QCOMPARE(form.windowTitle(), QStringLiteral("KELVANO[*]"));
        QCOMPARE(form.size(), QSize(1246, 695));
        const GridDocument &doc = form.document();
        QCOMPARE(doc.ColCount(), 17);
        QCOMPARE(doc.RowCount(), 10);
        QCOMPARE(form.Edit2->text(), QStringLiteral("17"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("10"));
        QCOMPARE(doc.NomImage, QStringLiteral("0"));
        QCOMPARE(doc.NbFleches(), 0);
        QCOMPARE(form.RepDepart(), QDir::currentPath());
        QCOMPARE(QPoint(form.grid()->Col(), form.grid()->Row()), QPoint(0, 0));
        QVERIFY(!form.isWindowModified());
        // The grid shows its cells at a 72-pixel pitch from its top-left.
        QCOMPARE(form.grid()->contentOffset(), QPoint(0, 0));
        // Ten rows need 720 pixels and the whole window is 695 high.
        QVERIFY(form.grid()->viewport()->height() < 10 * 72); // ten rows do not fit: it scrolls
    }

    void toolBarOrderCaptionsAndHints()
    {
        TForm1 form;
        const QStringList attendus = {
            "ToolButton13", "Panel1", "FSD", "", "Nouveau", "Charger", "Sauver", "SauvImg", "",
            "Imprimer", "", "TexteH", "TexteV", "", "Definition", "", "FCD", "FDB", "FB", "FBD", "",
            "ToolButton4", "", "ToolButton14", "ToolButton15", "", "ChargImg", "Panel3",
            "CoulText", "CoulFond"};
        QStringList obtenus;
        for (QAction *a : form.ToolBar1->actions()) {
            // A separator and an unnamed widget both read back as an empty string, so the list
            // fixes their places without telling them apart.
            QWidget *w = form.ToolBar1->widgetForAction(a);
            obtenus << (a->isSeparator() || !w || w->objectName().isEmpty() ? QString() : w->objectName());
        }
        QCOMPARE(obtenus, attendus);
        QCOMPARE(form.Definition->text(), QStringLiteral("Défs"));
        QCOMPARE(form.FDB->toolTip(), QStringLiteral("Place 1 Flêche: à droite et direction bas de la case"));
        // Hints shown only where wanted; always given to assistive technology.
        QVERIFY(form.SauvImg->toolTip().isEmpty());
        QCOMPARE(form.SauvImg->accessibleDescription(), QStringLiteral("Sauver l'image du Mots-fléchés"));
        QVERIFY(form.ToolButton4->toolTip().isEmpty());
        QCOMPARE(form.ToolButton13->toolTip(), QStringLiteral("Aide: Qu'elle Taille de grille ??"));
        QCOMPARE(form.ChargImg->text(), QStringLiteral("+ Image"));
        // An icon with no picture would give an empty size here, so this also shows that the image
        // was loaded.
        QCOMPARE(form.ChargImg->icon().actualSize(QSize(20, 20)), QSize(20, 20));
    }

    void sizeBoxes_data()
    {
        // The box text and the column count are separate columns because they can differ: a typed
        // 0 stays in the box while the document keeps one column.
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("colonnes");
        QTest::newRow("45 clamps to 30") << "45" << "30" << 30;
        QTest::newRow("2 is applied") << "2" << "2" << 2;
        QTest::newRow("0 gives one column") << "0" << "0" << 1;
        QTest::newRow("12") << "12" << "12" << 12;
    }
    void sizeBoxes()
    {
        QFETCH(QString, tape);
        QFETCH(QString, texte);
        QFETCH(int, colonnes);
        TForm1 form;
        form.show();
        // With the 17 selected, the first key replaces it; the keys then arrive one by one, so 12
        // passes through 1.
        form.Edit2->selectAll();
        QTest::keyClicks(form.Edit2, tape);
        QCOMPARE(form.Edit2->text(), texte);
        QCOMPARE(form.document().ColCount(), colonnes);
        QCOMPARE(form.document().RowCount(), 10);
        QVERIFY(form.isWindowModified());
    }

    void emptiedBoxGivesTheConversionErrorAndKeepsTheSize()
    {
        TForm1 form;
        form.show();
        // Must come before clear(), which opens the error box and returns only after it is
        // answered.
        ModalAnswerer repondeur;
        form.Edit3->clear();
        QCOMPARE(repondeur.boxes.size(), 1);
        QCOMPARE(repondeur.boxes.first().text, QStringLiteral("'' n'est pas une valeur entière correcte."));
        QCOMPARE(repondeur.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(repondeur.boxes.first().title, QStringLiteral("KELVANO"));
        QCOMPARE(form.document().RowCount(), 10);
    }

    void spinnersStepInsideTheirRange()
    {
        TForm1 form;
        form.UpDown1->stepUp();
        QCOMPARE(form.Edit2->text(), QStringLiteral("18"));
        QCOMPARE(form.document().ColCount(), 18);
        // setText emits textChanged but not textEdited, so the form has to follow changes made by
        // code as well as typed ones.
        form.Edit2->setText(QStringLiteral("30"));
        form.UpDown1->stepUp();
        QCOMPARE(form.Edit2->text(), QStringLiteral("30"));
        form.Edit3->setText(QStringLiteral("3"));
        form.UpDown2->stepDown();
        QCOMPARE(form.Edit3->text(), QStringLiteral("3"));
        QCOMPARE(form.document().RowCount(), 3);
        // A typed value below the range: the spinner starts from its bottom.
        form.Edit3->setText(QStringLiteral("1"));
        form.UpDown2->stepUp();
        // The 1 counts as 3, the bottom of the range, and one step gives 4 rather than 2.
        QCOMPARE(form.Edit3->text(), QStringLiteral("4"));
    }

    void shrinkingAndGrowingBackKeepsTexts()
    {
        TForm1 form;
        form.show();
        for (int c = 0; c < 17; ++c)
            form.grid()->setCellText(c, 0, QString(QChar(u'A' + c)));
        // Column 16 is the last of 17; at five columns the valid indexes end at 4, so the current
        // cell must move.
        form.grid()->setCurrentCell(16, 0);
        form.Edit2->setText(QStringLiteral("5"));
        QCOMPARE(form.grid()->Col(), 4); // the current cell stays inside
        form.Edit2->setText(QStringLiteral("17"));
        // Columns 5 to 16, holding F to Q, were outside the grid in between and must come back
        // unchanged.
        for (int c = 0; c < 17; ++c)
            QCOMPARE(form.document().cell(c, 0), QString(QChar(u'A' + c)));
    }

    void colourCommands()
    {
        TForm1 form;
        form.show();
        QColor ouverture; // the dialog's colour as it opens
        // Runs before the scripted answer changes the dialog, so it catches the opening colour;
        // other widgets are ignored.
        auto noterOuverture = [&ouverture](QWidget *w) {
            if (auto *d = qobject_cast<QColorDialog *>(w))
                ouverture = d->currentColor();
        };
        {
            // The block ends this answerer's life before the next one is created, so only one
            // handles dialogs at a time.
            ModalAnswerer repondeur({chooseColour(QColor(0x11, 0x22, 0x33))});
            repondeur.observer = noterOuverture;
            form.CoulTextClick();
            QVERIFY(repondeur.done());
        }
        QCOMPARE(ouverture, QColor(Qt::black)); // the first time: black
        // Red is the low byte: 0x11, 0x22, 0x33 is stored as 0x332211.
        QCOMPARE(form.document().CouleurTexte, Couleur(0x332211));
        QVERIFY(form.isWindowModified());

        // It reopens on the colour last confirmed; a cancel changes nothing.
        {
            // Green is picked before rejecting, so a cancel that still stored the dialog's colour
            // would show up.
            ModalAnswerer repondeur({[](QWidget *w) {
                if (auto *d = qobject_cast<QColorDialog *>(w))
                    d->setCurrentColor(Qt::green);
                rejectDialog()(w);
            }});
            repondeur.observer = noterOuverture;
            form.CoulTextClick();
            QVERIFY(repondeur.done());
        }
        QCOMPARE(ouverture, QColor(0x11, 0x22, 0x33));
        QCOMPARE(form.document().CouleurTexte, Couleur(0x332211));

        // The background dialog keeps its own last colour.
        {
            ModalAnswerer repondeur({chooseColour(QColor(0xAA, 0xBB, 0xCC))});
            repondeur.observer = noterOuverture;
            form.CoulFondClick();
            QVERIFY(repondeur.done());
        }
        // Still black although the text colour was confirmed as 0x11, 0x22, 0x33: the two memories
        // are not shared.
        QCOMPARE(ouverture, QColor(Qt::black));
        QCOMPARE(form.document().CouleurFond, Couleur(0xCCBBAA));
    }

    void writingDirectionButtons()
    {
        TForm1 form;
        // Vertical goes first because a new document is already horizontal (1), where a dead
        // TexteH button would go unnoticed.
        form.TexteV->click();
        QCOMPARE(int(form.document().Sens), 0);
        form.TexteH->click();
        QCOMPARE(int(form.document().Sens), 1);
    }
};

// Supplies a main() that creates the QApplication the widgets need; the moc include follows
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "uitest_mainwindow.moc"
