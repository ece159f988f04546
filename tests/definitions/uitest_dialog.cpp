// The definitions dialog driven through its own controls, writing into a
// real main window's grid.
#include "app/GridRenderer.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "definitions/Unit2.h"
#include "document/GridDocument.h"

#include "common/ModalAnswerer.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace kelvano;

namespace {

const QString SEP = LigneTrait;
const QString B28 = QString(28, QLatin1Char(' '));
// Compared whole with the message box's text, so its wording, accents and line breaks all count.
const QString MessageVide = QStringLiteral(
    "Vous n'avez écrit aucune définition ?\n\nSolutions:\n1-Ecrivez vos définitions.\nou\n"
    "2-Cliquez sur Annuler et Sortir...");

// Types `texte` key by key; letters outside ASCII go as their own key text.
void frapper(QWidget *w, const QString &texte)
{
    for (const QChar c : texte) {
        // The char form of keyClick serves ASCII only. A letter such as "é" has no such key, so
        // the event carries it as text, which is what a line edit inserts.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Records the URLs the desktop services are asked to open.
class Ouvreur : public QObject
{
    Q_OBJECT
public:
    // In the order received; the help test expects exactly one.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, given as the string "ouvrir" to setUrlHandler,
    // so renaming it compiles but breaks the link.
    void ouvrir(const QUrl &url) { urls.append(url); }
};

} // namespace

// Each test opens the dialog from the main window, fills the nine boxes, then presses "valide" to
// compose the preview, "Oui" to write the cell or "Annule" to leave it. While the dialog is open
// the grid is disabled, so the tests check both states together. Message boxes come up while a
// click is still being handled, so a ModalAnswerer has to exist before the click that may raise
// one.
class TestDefinitionDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test and every data row, so no row sees the
    // cells or boxes left by another.
    void init();
    void cleanup();

    void writeComposedDefinition_data();
    void writeComposedDefinition();
    void emptyWriteShowsMessage_data();
    void emptyWriteShowsMessage();
    void typedTextIsComposedOnWrite_data();
    void typedTextIsComposedOnWrite();
    void textPastTheLimitIsAskedFor();
    void cancelLeavesCell();
    void reopeningShowsEmptyDialog();
    void pressingDefsAgainEmptiesWithoutMoving();
    void placedBesideTheCurrentCell_data();
    void placedBesideTheCurrentCell();
    void editsUpperCaseAndStopAtTwelve();
    void windowHasNoTitleBarButtons();
    void helpPictureFromCurrentDirectory();
    void helpPictureViewerMissing();
    void drawnDefinitionCell();

private:
    // Types one text per box, in order from Edit1. It adds to what a box already holds, so it
    // expects a freshly opened, empty dialog and a list of nine texts.
    void taper(const QStringList &neuf);
    void cliquer(QPushButton *bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }

    std::unique_ptr<TForm1> form1;
    TForm2 *form2 = nullptr; // owned by form1
    // Belongs to form1 as well, and is fetched again in init() for each new window.
    StringGrid *SG1 = nullptr;
};

void TestDefinitionDialog::init()
{
    form1 = std::make_unique<TForm1>();
    form2 = new TForm2(form1.get());
    // Must come before any DefinitionClick(), which opens the dialog registered here.
    form1->setSecondaryWindows(form2, nullptr);
    // A place near the screen's corner: the placement test needs its cells to lie wholly on the
    // screen.
    form1->move(40, 30);
    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    SG1 = form1->grid();
}

void TestDefinitionDialog::cleanup()
{
    form1->marquerEnregistre(); // no save question on close
    // Destroys form2 too, which is why the pointer below is only cleared and not deleted.
    form1.reset();
    form2 = nullptr;
}

void TestDefinitionDialog::taper(const QStringList &neuf)
{
    const auto boites = form2->edits();
    for (int i = 0; i < 9; ++i) {
        // Focus moves as it would for someone typing from box to box; an empty text then types
        // nothing and leaves the box empty.
        boites[std::size_t(i)]->setFocus();
        frapper(boites[std::size_t(i)], neuf.at(i));
    }
}

// Follows the composer's own rows, but through real key presses: the texts are typed in lower case
// and the boxes must turn them to capitals.
void TestDefinitionDialog::writeComposedDefinition_data()
{
    QTest::addColumn<QStringList>("frappes"); // typed in lower case
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("apres");   // the boxes after validating
    QTest::addColumn<QStringList>("omises");  // asked about before writing: past the five lines

    const QString E;
    QTest::newRow("one word") << QStringList{"mer", E, E, E, E, E, E, E, E} << QStringList{"MER"}
                              << QStringList{"MER", E, E, E, E, E, E, E, E}
        << QStringList{};
    QTest::newRow("two clues") << QStringList{"grand", "lac", E, "fleuve", E, E, E, E, E}
                               << QStringList{"GRAND", "LAC", SEP, "FLEUVE"}
                               << QStringList{"GRAND", "LAC", E, "FLEUVE", E, E, E, E, E}
        << QStringList{};
    QTest::newRow("three clues") << QStringList{"a", E, E, "b", E, E, "c", E, E}
                                 << QStringList{"A", SEP, "B", SEP, "C"}
                                 << QStringList{"A", E, E, "B", E, E, "C", E, E}
        << QStringList{};
    QTest::newRow("clue 3 only") << QStringList{E, E, E, E, E, E, "cap", E, E} << QStringList{"CAP"}
                                 << QStringList{E, E, E, E, E, E, "CAP", E, E}
        << QStringList{};
    QTest::newRow("empty clue skipped") << QStringList{E, "ile", E, E, E, E, "roc", E, E}
                                        << QStringList{"ILE", SEP, "ROC"}
                                        << QStringList{E, "ILE", E, E, E, E, "ROC", E, E}
        << QStringList{};
    QTest::newRow("single spaces") << QStringList{" ", "mot", " ", E, E, E, E, E, E}
                                   << QStringList{"  ", "MOT", "  "}
                                   << QStringList{"  ", "MOT", "  ", E, E, E, E, E, E}
        << QStringList{};
    // The preview has two lines for the three blank boxes, while each of the boxes shows two
    // spaces afterwards.
    QTest::newRow("blank pair") << QStringList{" ", "  ", " ", "nid", E, E, E, E, E}
                                << QStringList{B28, "  ", "NID"}
                                << QStringList{"  ", "  ", "  ", "NID", E, E, E, E, E}
        << QStringList{};
    QTest::newRow("two blanks only") << QStringList{" ", " ", E, "nid", E, E, E, E, E}
                                     << QStringList{"  ", "  ", SEP, "NID"}
                                     << QStringList{"  ", "  ", E, "NID", E, E, E, E, E}
        << QStringList{};
    // Leaving F and G out of the cell does not remove them from their boxes, so the text can still
    // be shortened by hand.
    QTest::newRow("limit in clue 2") << QStringList{"a", "b", "c", "d", "e", "f", "g", E, E}
                                     << QStringList{"A", "B", "C", SEP, "D", "E"}
                                     << QStringList{"A", "B", "C", "D", "E", "F", "G", E, E}
        << QStringList{"F", "G"};
    // The blanks past the limit keep their single space, and the question names each one in words,
    // as a bare space would be invisible in the list.
    QTest::newRow("limit keeps later single spaces")
        << QStringList{"a", "b", "c", "d", "e", " ", " ", E, E}
        << QStringList{"A", "B", "C", SEP, "D", "E"}
        << QStringList{"A", "B", "C", "D", "E", " ", " ", E, E}
        << QStringList{"(ligne blanche)", "(ligne blanche)"};
    QTest::newRow("blank pair then clue 2") << QStringList{" ", " ", " ", "a", "b", "c", "d", E, E}
                                            << QStringList{B28, "  ", "A", "B", "C"}
                                            << QStringList{"  ", "  ", "  ", "A", "B", "C", "D", E, E}
        << QStringList{"D"};
    QTest::newRow("one letter") << QStringList{"a", E, E, E, E, E, E, E, E} << QStringList{"A"}
                                << QStringList{"A", E, E, E, E, E, E, E, E}
        << QStringList{};
}

// Goes the whole way: open, type, validate, write. It checks the preview and boxes after "valide",
// then the cell, its neighbour and the state of both windows after "Oui".
void TestDefinitionDialog::writeComposedDefinition()
{
    QFETCH(QStringList, frappes);
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, apres);
    QFETCH(QStringList, omises);

    SG1->setCurrentCell(5, 3);
    SG1->setCellText(5, 3, QStringLiteral("Z")); // a letter is replaced
    SG1->setCellText(6, 3, QStringLiteral("W"));
    // Clears the mark left by the two cell changes above; the estModifie() check at the end then
    // proves that writing the definition sets it.
    form1->marquerEnregistre();
    form1->DefinitionClick();
    QVERIFY(form2->isVisible());
    QVERIFY(!SG1->isEnabled());

    taper(frappes);
    cliquer(form2->valide);
    QCOMPARE(form2->lignesApercu(), lignes);
    // The memo gives its text with plain line feeds, unlike the cell, where each line ends with CR
    // LF.
    QCOMPARE(form2->Memo->toPlainText(), lignes.join(QLatin1Char('\n')));
    const auto boites = form2->edits();
    for (int i = 0; i < 9; ++i)
        QCOMPARE(boites[std::size_t(i)]->text(), apres.at(i));

    {
        ModalAnswerer repondeur;
        // Used for any box that comes up, so an unexpected question is answered too, and then
        // caught by the count below.
        repondeur.defaultStep = clickButton(QStringLiteral("Oui"));
        cliquer(form2->Oui);
        if (omises.isEmpty()) {
            QVERIFY(repondeur.boxes.isEmpty());
        } else {
            QCOMPARE(repondeur.boxes.size(), 1);
            // The line feeds on both sides make the list match whole lines: F and G must appear as
            // "\nF\nG\n", not as letters inside the sentence.
            QVERIFY2(repondeur.boxes.front().text.contains(QLatin1Char('\n') + omises.join(QLatin1Char('\n'))
                                                            + QLatin1Char('\n')),
                     qPrintable(repondeur.boxes.front().text));
        }
    }
    QString attendu;
    for (const QString &l : lignes)
        attendu += l + QStringLiteral("\r\n");
    QCOMPARE(form1->document().cell(5, 3), attendu);
    QVERIFY(estDefinition(form1->document().cell(5, 3)));
    QCOMPARE(form1->document().cell(6, 3), QStringLiteral("W")); // its neighbour untouched
    QVERIFY(!form2->isVisible());
    QVERIFY(SG1->isEnabled());
    QVERIFY(form1->estModifie());
}

// In each row the boxes compose to no line at all, whether or not the preview was asked for first.
void TestDefinitionDialog::emptyWriteShowsMessage_data()
{
    QTest::addColumn<bool>("valider");
    QTest::addColumn<QString>("frappe"); // typed into Edit1
    QTest::newRow("right after opening") << false << QString();
    QTest::newRow("validated with nine empty boxes") << true << QString();
    // The box is not empty here, yet a separator alone composes to nothing, so it is refused like
    // nine empty boxes.
    QTest::newRow("lone separator validated") << true << SEP;
}

void TestDefinitionDialog::emptyWriteShowsMessage()
{
    QFETCH(bool, valider);
    QFETCH(QString, frappe);

    SG1->setCurrentCell(2, 2);
    SG1->setCellText(2, 2, QStringLiteral("Q"));
    form1->marquerEnregistre();
    form1->DefinitionClick();
    if (!frappe.isEmpty())
        form2->Edit1->setText(frappe);
    if (valider)
        cliquer(form2->valide);

    // Has no step set for the message; the test only records that one box came up and what it
    // said.
    ModalAnswerer repondeur;
    cliquer(form2->Oui);
    QCOMPARE(repondeur.boxes.size(), 1);
    QCOMPARE(repondeur.boxes.first().title, QStringLiteral("KELVANO"));
    QCOMPARE(repondeur.boxes.first().text, MessageVide);
    QVERIFY(form2->isVisible());
    QVERIFY(!SG1->isEnabled());
    // A refused write must leave the old letter in place and the grid unmodified, with the dialog
    // still open to type in.
    QCOMPARE(form1->document().cell(2, 2), QStringLiteral("Q"));
    QVERIFY(!form1->estModifie());
}

void TestDefinitionDialog::typedTextIsComposedOnWrite_data()
{
    QTest::addColumn<bool>("valider"); // "Valider" pressed before the last changes
    QTest::newRow("never validated") << false;
    QTest::newRow("changed after validating") << true;
}

// "Oui" must compose the boxes as they stand, not write the last preview: in the second row that
// preview still says LAC, while Edit2 now holds MER.
void TestDefinitionDialog::typedTextIsComposedOnWrite()
{
    QFETCH(bool, valider);
    SG1->setCurrentCell(1, 1);
    form1->DefinitionClick();
    taper({"grand", "lac", "", "", "", "", "", "", ""});
    if (valider)
        cliquer(form2->valide);
    form2->Edit2->setText(QStringLiteral("MER"));
    form2->Edit4->setText(QStringLiteral("FLEUVE"));
    form2->Edit5->setText(QStringLiteral(" "));
    ModalAnswerer repondeur;
    cliquer(form2->Oui);
    QVERIFY(repondeur.boxes.isEmpty());
    // FLEUVE and the space after it form clue 2, hence one separator, and the single space is
    // written as two.
    QCOMPARE(form1->document().cell(1, 1),
             QStringLiteral("GRAND\r\nMER\r\n%1\r\nFLEUVE\r\n  \r\n").arg(SEP));
    QVERIFY(!form2->isVisible());
    QVERIFY(SG1->isEnabled());
    // As "Valider" would have: the preview shows what was written.
    QCOMPARE(form2->lignesApercu(), (QStringList{"GRAND", "MER", SEP, "FLEUVE", "  "}));
    // Composing on write rewrites the boxes too, just as pressing "valide" does.
    QCOMPARE(form2->Edit5->text(), QStringLiteral("  "));
}

// Seven texts for five lines: A to E are written, F and the last box's G are not. The first answer
// declines and the second accepts, without anything being typed again in between.
void TestDefinitionDialog::textPastTheLimitIsAskedFor()
{
    SG1->setCurrentCell(2, 2);
    SG1->setCellText(2, 2, QStringLiteral("Q"));
    form1->marquerEnregistre();
    form1->DefinitionClick();
    taper({"a", "b", "c", "d", "e", "f", "", "", "g"});
    {
        // Takes a list of steps, one per box; done() then checks that the step was used, so a
        // question that never came fails the test.
        ModalAnswerer repondeur({clickButton(QStringLiteral("Non"))});
        cliquer(form2->Oui);
        QVERIFY(repondeur.done());
        QCOMPARE(repondeur.boxes.size(), 1);
        QCOMPARE(repondeur.boxes.front().text,
                 QStringLiteral("Ces lignes ne tiennent pas dans la case (5 lignes de texte au plus) et ne "
                                "seront pas écrites :\n\nF\nG\n\nÉcrire la définition sans elles ?"));
    }
    // Declined: nothing written, the dialog open on the composed preview.
    QCOMPARE(form1->document().cell(2, 2), QStringLiteral("Q"));
    QVERIFY(form2->isVisible());
    QVERIFY(!SG1->isEnabled());
    QCOMPARE(form2->lignesApercu(), (QStringList{"A", "B", "C", SEP, "D", "E"}));
    QVERIFY(!form1->estModifie());
    {
        ModalAnswerer repondeur({clickButton(QStringLiteral("Oui"))});
        cliquer(form2->Oui);
        QVERIFY(repondeur.done());
    }
    QCOMPARE(form1->document().cell(2, 2), QStringLiteral("A\r\nB\r\nC\r\n%1\r\nD\r\nE\r\n").arg(SEP));
    QVERIFY(!form2->isVisible());
}

// Validates before cancelling, so that there is a composed preview to throw away: cancelling must
// empty the boxes and the preview as well as leave the cell alone.
void TestDefinitionDialog::cancelLeavesCell()
{
    const QString ancienne = QStringLiteral("VIEUX\r\n");
    SG1->setCurrentCell(4, 4);
    SG1->setCellText(4, 4, ancienne);
    form1->marquerEnregistre();
    form1->DefinitionClick();
    taper({"neuf", "", "", "mot", "", "", "", "", ""});
    cliquer(form2->valide);
    QVERIFY(!form2->lignesApercu().isEmpty());

    cliquer(form2->Annule);
    QCOMPARE(form1->document().cell(4, 4), ancienne);
    QVERIFY(!form2->isVisible());
    QVERIFY(SG1->isEnabled());
    QVERIFY(!form1->estModifie());
    QVERIFY(form2->lignesApercu().isEmpty());
    QVERIFY(form2->Memo->toPlainText().isEmpty());
    for (QLineEdit *e : form2->edits())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
}

// The boxes still hold the last definition after a write, so emptying them is the task of the next
// opening. DefinitionClick() does not load the cell's text either: the cell holds GRAND and LAC,
// and the boxes come up empty.
void TestDefinitionDialog::reopeningShowsEmptyDialog()
{
    SG1->setCurrentCell(0, 0);
    form1->DefinitionClick();
    taper({"grand", "lac", "", "fleuve", "", "", "", "", ""});
    cliquer(form2->valide);
    cliquer(form2->Oui);
    QCOMPARE(form1->document().cell(0, 0), QStringLiteral("GRAND\r\nLAC\r\n%1\r\nFLEUVE\r\n").arg(SEP));
    // Writing does not clear the dialog; opening it again on the same cell does.
    QCOMPARE(form2->Edit1->text(), QStringLiteral("GRAND"));

    form1->DefinitionClick();
    QVERIFY(form2->isVisible());
    QVERIFY(!SG1->isEnabled());
    for (QLineEdit *e : form2->edits())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QVERIFY(form2->lignesApercu().isEmpty());
    QVERIFY(form2->Memo->toPlainText().isEmpty());
    QVERIFY(form2->texteApercu().isEmpty());
    // Opening the dialog must leave the grid's own font as it is: Arial, 8 pixels, bold.
    QCOMPARE(SG1->font().family(), QStringLiteral("Arial"));
    QCOMPARE(SG1->font().pixelSize(), 8);
    QVERIFY(SG1->font().bold());
}

// Pressed while the dialog is already open, the command empties it but must not place it again; a
// dialog that was closed first is placed anew, as the next test shows.
void TestDefinitionDialog::pressingDefsAgainEmptiesWithoutMoving()
{
    form1->DefinitionClick();
    form2->move(form1->pos() + QPoint(250, 120));
    // Read back instead of computed, because a window manager may not put the window exactly where
    // it was asked to.
    const QPoint ailleurs = form2->pos();
    taper({"mer", "", "", "", "", "", "", "", ""});
    cliquer(form2->valide);

    form1->DefinitionClick();
    QCOMPARE(form2->pos(), ailleurs);
    QVERIFY(form2->Edit1->text().isEmpty());
    QVERIFY(form2->lignesApercu().isEmpty());
    QVERIFY(form2->isVisible());
    QVERIFY(!SG1->isEnabled());
}

void TestDefinitionDialog::placedBesideTheCurrentCell_data()
{
    QTest::addColumn<QPoint>("cellule");
    QTest::newRow("top-left cell") << QPoint(0, 0);
    QTest::newRow("a cell further right") << QPoint(4, 2);
    QTest::newRow("a cell near the screen's right edge") << QPoint(8, 1);
    QTest::newRow("a low cell") << QPoint(1, 6);
}

// Checks the placement on real windows, where the frame, the scrolling and the screen's usable
// area all come in.
void TestDefinitionDialog::placedBesideTheCurrentCell()
{
    QFETCH(QPoint, cellule);
    const QRect ecran = form1->screen()->availableGeometry();
    SG1->setCurrentCell(cellule.x(), cellule.y());
    // The cell's place in the grid, less the scroll offset, gives its place in the viewport, which
    // is then turned into screen coordinates. Without the offset the rectangle would be wrong once
    // the grid is scrolled.
    const QRect caseEcran(SG1->viewport()->mapToGlobal(QPoint(cellule.x() * Pas, cellule.y() * Pas)
                                                       - SG1->contentOffset()),
                          QSize(LargeurCase, LargeurCase));
    // A cell partly off the screen would make the checks below meaningless, so the row fails here
    // with its own message.
    QVERIFY2(ecran.contains(caseEcran), "the cell must be on the screen for this test");
    form1->DefinitionClick();
    QTRY_VERIFY(form2->isVisible());
    // Includes the title bar and borders, which could cover the cell even where the dialog's
    // inside does not.
    const QRect dialogue = form2->frameGeometry();
    QVERIFY2(!dialogue.intersects(caseEcran), qPrintable(QStringLiteral("dialog %1,%2 %3x%4 over the cell")
                                                             .arg(dialogue.x()).arg(dialogue.y())
                                                             .arg(dialogue.width()).arg(dialogue.height())));
    QVERIFY(ecran.contains(dialogue));
    QCOMPARE(form2->size(), QSize(348, 379));

    // Dragged elsewhere and reopened on another cell: beside that one.
    form2->move(ecran.topLeft());
    cliquer(form2->Annule);
    SG1->setCurrentCell(0, 0);
    // Cell (0, 0) starts at the grid's origin, so its place in the viewport is just the scroll
    // offset negated.
    const QRect premiere(SG1->viewport()->mapToGlobal(-SG1->contentOffset()), QSize(LargeurCase, LargeurCase));
    form1->DefinitionClick();
    QVERIFY(!form2->frameGeometry().intersects(premiere));
}

// Capitals are made as each letter is typed, so the tests look at the text, its length and the
// cursor.
void TestDefinitionDialog::editsUpperCaseAndStopAtTwelve()
{
    form1->DefinitionClick();
    QLineEdit *e = form2->Edit5;
    e->setFocus();
    frapper(e, QStringLiteral("épée et mât, ça va"));
    // The comma is the twelfth character; the rest of the phrase is refused, not pushed in by
    // dropping earlier letters.
    QCOMPARE(e->text(), QStringLiteral("ÉPÉE ET MÂT,"));
    QCOMPARE(e->text().size(), 12);

    // Typing in the middle upper-cases the new letter and keeps the cursor there.
    e->clear();
    frapper(e, QStringLiteral("bte"));
    // Between B and TE. Replacing the whole text to capitalise it would send the cursor to the
    // end, at 4; it must stand at 2, just after the new letter.
    e->setCursorPosition(1);
    frapper(e, QStringLiteral("o"));
    QCOMPARE(e->text(), QStringLiteral("BOTE"));
    QCOMPARE(e->cursorPosition(), 2);
    // "ß" stays one letter, so the 12-letter limit still holds.
    e->clear();
    frapper(e, QStringLiteral("straßenbahnen"));
    // Qt's toUpper() turns "ß" into "SS", which would lengthen the text. Kept as one letter, the
    // 13-letter word loses only its final N.
    QCOMPARE(e->text(), QStringLiteral("STRAßENBAHNE"));
}

void TestDefinitionDialog::windowHasNoTitleBarButtons()
{
    const Qt::WindowFlags f = form2->windowFlags();
    QVERIFY(f & Qt::Window);
    // Turns off the default title bar buttons, so the three checks below see only what was asked
    // for explicitly.
    QVERIFY(f & Qt::CustomizeWindowHint);
    QVERIFY(!(f & Qt::WindowCloseButtonHint));
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes fix the window's size, which its placement beside the cell
    // relies on.
    QCOMPARE(form2->minimumSize(), QSize(348, 379));
    QCOMPARE(form2->maximumSize(), QSize(348, 379));
    QCOMPARE(form2->windowTitle(), QStringLiteral("Dialogue des définitions"));
    // Buttons are named by their caption for assistive technology.
    QCOMPARE(form2->Oui->accessibleName(), QStringLiteral("Ecrire sur votre grille et Sortir"));
    QCOMPARE(form2->Annule->text(), QStringLiteral("      Ou Annuler et Sortir sans écrire"));
    QCOMPARE(form2->BitBtn1->accessibleName(), QStringLiteral("Aide"));

    // A close from the window manager cancels rather than leaving the grid off.
    form1->DefinitionClick();
    // The grid is off while the dialog is open, so a close that skipped the cancelling would leave
    // the main window unusable.
    QVERIFY(!SG1->isEnabled());
    form2->close();
    QVERIFY(!form2->isVisible());
    QVERIFY(SG1->isEnabled());
}

// The path is built from the current directory at the moment of the click. The temporary folder
// holds no Image.jpg, so the test looks only at the address asked for, not at a picture being
// shown.
void TestDefinitionDialog::helpPictureFromCurrentDirectory()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString avant = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dossier.path()));
    form1->DefinitionClick();

    Ouvreur ouvreur;
    // Catches file addresses before the system sees them, so no viewer starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &ouvreur, "ouvrir");
    ModalAnswerer repondeur;
    cliquer(form2->BitBtn1);
    // Both settings belong to the whole process and are put back before the checks: a failing
    // QCOMPARE returns at once and would leave them to the tests that follow.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir::setCurrent(avant);

    QCOMPARE(repondeur.boxes.size(), 0);
    QCOMPARE(ouvreur.urls.size(), 1);
    QCOMPARE(ouvreur.urls.first(), QUrl::fromLocalFile(QDir(dossier.path()).absoluteFilePath("Image.jpg")));
    QVERIFY(form2->isVisible()); // the dialog stays open
}

// No handler is set here, so the click goes to the platform itself; its failure must show one
// message and leave the dialog open.
void TestDefinitionDialog::helpPictureViewerMissing()
{
    // The offscreen platform has no way to open a file: the launch fails.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs a platform that cannot open files");
    form1->DefinitionClick();
    ModalAnswerer repondeur;
    cliquer(form2->BitBtn1);
    QCOMPARE(repondeur.boxes.size(), 1);
    QCOMPARE(repondeur.boxes.first().title, QStringLiteral("KELVANO"));
    QCOMPARE(repondeur.boxes.first().text, QStringLiteral("Impossible de lancer l'exploreur."));
    QVERIFY(form2->isVisible());
}

// The written cell as drawn: the definition colour over the whole cell, the
// block of black lines from the top, starting 4 pixels in, each line centred
// on the widest.
void TestDefinitionDialog::drawnDefinitionCell()
{
    SG1->setCurrentCell(2, 1);
    form1->DefinitionClick();
    taper({"grand", "lac", "", "", "", "", "", "", ""});
    cliquer(form2->valide);
    cliquer(form2->Oui);
    // Moves the current cell away, so the grid draws the written cell like any other and the two
    // pictures at the end can match.
    SG1->setCurrentCell(0, 0);

    const GridDocument &doc = form1->document();
    const QImage image = GridRenderer::snapshot(doc);
    const QRect cellule(2 * Pas, 1 * Pas, LargeurCase, LargeurCase);
    const QColor fond(versQRgb(doc.CouleurFond));

    // Dark pixels of each text line, found as bands of rows holding ink.
    struct Bande { int haut = -1, bas = -1, gauche = 1000, droite = -1; };
    QList<Bande> bandes;
    bool dansBande = false;
    for (int y = cellule.top(); y <= cellule.bottom(); ++y) {
        Bande ligne;
        for (int x = cellule.left(); x <= cellule.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Ink is a pixel more than 60 grey levels darker than the background, which passes
            // over the faint edges of smoothed letters.
            if (qGray(c.rgb()) < qGray(fond.rgb()) - 60) {
                ligne.gauche = std::min(ligne.gauche, x - cellule.left());
                ligne.droite = std::max(ligne.droite, x - cellule.left());
            } else if (y - cellule.top() > 35 || x - cellule.left() < 3) {
                // Below the two lines and left of the block: only the background.
                QVERIFY2(c == fond, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        if (ligne.droite >= 0) {
            // The first inked row after a clear one opens a new band; the rows that follow widen
            // it, so each band ends up as the box around one line of text.
            if (!dansBande) {
                bandes.append(Bande{y - cellule.top(), y - cellule.top(), ligne.gauche, ligne.droite});
                dansBande = true;
            }
            Bande &b = bandes.last();
            b.bas = y - cellule.top();
            b.gauche = std::min(b.gauche, ligne.gauche);
            b.droite = std::max(b.droite, ligne.droite);
        } else {
            // A row without ink closes the band. Capitals without accents have no clear row inside
            // them, so each line gives one band.
            dansBande = false;
        }
    }
    QCOMPARE(bandes.size(), 2);              // GRAND, LAC
    QVERIFY2(bandes[0].haut <= 4, "block at the top of the cell");
    QVERIFY(bandes[1].bas < 30);
    // The widest line starts 4 pixels in (give the glyph's side bearing a pixel).
    QVERIFY2(bandes[0].gauche >= 4 && bandes[0].gauche <= 6, qPrintable(QString::number(bandes[0].gauche)));
    // Middle of the ink, not of the text's full width, hence the tolerance of 1.5 pixels between
    // the two lines.
    const double centreGrand = (bandes[0].gauche + bandes[0].droite) / 2.0;
    const double centreLac = (bandes[1].gauche + bandes[1].droite) / 2.0;
    QVERIFY2(qAbs(centreGrand - centreLac) <= 1.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(centreGrand).arg(centreLac)));
    // Centred on the block, not on the cell.
    QVERIFY(centreGrand < 71 / 2.0 - 3);

    // The grid on screen draws the same cell.
    const QImage ecran = SG1->viewport()->grab().toImage();
    // The viewport shows the grid scrolled, whereas the snapshot starts at the grid's origin, so
    // the two pictures need different corners for the same cell.
    const QPoint coin = cellule.topLeft() - SG1->contentOffset();
    // On a scaled screen the grabbed picture has more pixels than the widget has units, so each
    // position is multiplied before it is read.
    const qreal dpr = ecran.devicePixelRatio();
    // Every third pixel each way is enough to show a shifted line or another colour, with about a
    // ninth of the comparisons.
    for (int y = 0; y < LargeurCase; y += 3)
        for (int x = 0; x < LargeurCase; x += 3)
            QCOMPARE(ecran.pixelColor(QPoint(coin.x() + x, coin.y() + y) * dpr),
                     image.pixelColor(cellule.left() + x, cellule.top() + y));
}

// Widgets need the full application object, unlike the composer's tests, which run without one.
QTEST_MAIN(TestDefinitionDialog)
#include "uitest_dialog.moc"
