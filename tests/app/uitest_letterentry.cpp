// Letter entry on the real main window: key presses and releases as the
// keyboard delivers them (to whichever widget has the focus, the grid or its
// cell editor), the cursor advance, the cell editor, double-click.
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace kelvano;

namespace {

// Grids as pictures, one string per row: '.' empty, '#' a definition
// ("LAC" and CR LF), any other character a one-character cell. Read back, a
// cell of two characters shows as '=' and a longer one as '#'.
void poser(TForm1 &f, const QStringList &image)
{
    GridDocument &doc = f.document();
    doc.setColCount(int(image.first().size()));
    doc.setRowCount(int(image.size()));
    for (int r = 0; r < image.size(); ++r)
        for (int c = 0; c < image[r].size(); ++c) {
            const QChar ch = image[r][c];
            doc.setCell(c, r, ch == u'.' ? QString()
                              : ch == u'#' ? QStringLiteral("LAC\r\n")
                                           : QString(ch));
        }
    f.SG1->sizeChanged();
}

QStringList lire(const TForm1 &f)
{
    const GridDocument &doc = f.document();
    QStringList image;
    for (int r = 0; r < doc.RowCount(); ++r) {
        QString ligne;
        for (int c = 0; c < doc.ColCount(); ++c) {
            const QString &t = doc.cell(c, r);
            ligne += t.isEmpty() ? QChar(u'.') : t.size() == 1 ? t[0] : t.size() == 2 ? QChar(u'=') : QChar(u'#');
        }
        image << ligne;
    }
    return image;
}

// One key event to the widget that has the keyboard focus, as the platform
// delivers it; QApplication passes it on to the parents when it is ignored.
void cle(QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}, const QString &texte = {},
         bool repetition = false, quint32 scanCode = 0)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QKeyEvent e(type, key, mods, scanCode, 0, 0, texte, repetition);
    QApplication::sendEvent(w, &e);
}

void appui(int key, Qt::KeyboardModifiers mods = {}, const QString &texte = {})
{
    cle(QEvent::KeyPress, key, mods, texte);
}

void relache(int key, Qt::KeyboardModifiers mods = {}, const QString &texte = {})
{
    cle(QEvent::KeyRelease, key, mods, texte);
}

void frappe(int key, Qt::KeyboardModifiers mods = {}, const QString &texte = {})
{
    appui(key, mods, texte);
    relache(key, mods, texte);
}

// The key code a character's key carries: A..Z for letters, the upper-case
// code point for the others (Key_1, Key_Space, Key_Eacute...).
int codeDe(QChar ch)
{
    return ch.toUpper().unicode();
}

void taper(const QString &texte)
{
    for (const QChar ch : texte)
        frappe(codeDe(ch), {}, QString(ch));
}

QPoint curseur(const TForm1 &f)
{
    return QPoint(f.SG1->Col(), f.SG1->Row());
}

} // namespace

class TestLetterEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void shiftLetterAdvancesOnce_data();
    void shiftLetterAdvancesOnce();
    void controlLetterWritesTheLetter();
    void heldKeys_data();
    void heldKeys();
    void releaseMatchesThePhysicalKey();
    void overlappingKeystrokesKeepEveryLetter();
    void backspaceAndDelete();
    void arrowKeys();
    void arrowKeysInsideTheEditor();
    void enterTogglesTheEditor();
    void f2AndClickOpenTheEditorWithTextSelected();
    void editorStaysOpenWhenTheCursorStays();
    void editorKeysReachTheHandlersOnce();
    void tabLeavesTheGrid();
    void doubleClickEmptiesTheCell();
    void directionButtons();

private:
    TForm1 *f = nullptr;
};

void TestLetterEntry::init()
{
    f = new TForm1;
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->SG1->setFocus();
    QTRY_VERIFY(f->SG1->hasFocus());
}

void TestLetterEntry::cleanup()
{
    delete f;
    f = nullptr;
}

void TestLetterEntry::typing_data()
{
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<int>("sens");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<QPoint>("fin");

    QTest::newRow("a word, horizontally") << QStringList{"......"} << 1 << QPoint(0, 0)
                                          << "mot" << QStringList{"MOT..."} << QPoint(3, 0);
    QTest::newRow("across a definition") << QStringList{"..#..."} << 1 << QPoint(0, 0)
                                         << "lune" << QStringList{"LU#NE."} << QPoint(5, 0);
    QTest::newRow("to the right edge and back") << QStringList{"...."} << 1 << QPoint(1, 0)
                                                << "abcd" << QStringList{".ADC"} << QPoint(3, 0);
    QTest::newRow("a definition at the right edge") << QStringList{"...#"} << 1 << QPoint(0, 0)
                                                    << "abcd" << QStringList{"ADC#"} << QPoint(2, 0);
    QTest::newRow("a letter over a definition") << QStringList{"#.."} << 1 << QPoint(0, 0)
                                                << "x" << QStringList{"X.."} << QPoint(1, 0);
    QTest::newRow("digits, space, accented letter")
        << QStringList{"....."} << 1 << QPoint(0, 0) << QString::fromUtf8("7 é-")
        << QStringList{QString::fromUtf8("7 é-.")} << QPoint(4, 0);
    QTest::newRow("a word, vertically") << QStringList{".", ".", ".", ".", "."} << 0 << QPoint(0, 0)
                                        << "eau" << QStringList{"E", "A", "U", ".", "."} << QPoint(0, 3);
    QTest::newRow("vertically across a definition")
        << QStringList{"..", ".#", "..", "..", ".."} << 0 << QPoint(1, 0) << "ok"
        << QStringList{".O", ".#", ".K", "..", ".."} << QPoint(1, 3);
    QTest::newRow("vertically to the bottom edge and back")
        << QStringList{".", ".", "."} << 0 << QPoint(0, 0) << "abcd"
        << QStringList{"A", "D", "C"} << QPoint(0, 2);
    QTest::newRow("no vertical jump onto the last row")
        << QStringList{".", ".", "#", "."} << 0 << QPoint(0, 0) << "ab"
        << QStringList{"A", "B", "#", "."} << QPoint(0, 0);
}

void TestLetterEntry::typing()
{
    QFETCH(QStringList, avant);
    QFETCH(int, sens);
    QFETCH(QPoint, depart);
    QFETCH(QString, touches);
    QFETCH(QStringList, apres);
    QFETCH(QPoint, fin);

    poser(*f, avant);
    (sens == 1 ? f->TexteH : f->TexteV)->click();
    f->SG1->setCurrentCell(depart.x(), depart.y());
    taper(touches);
    QCOMPARE(lire(*f), apres);
    QCOMPARE(curseur(*f), fin);
    QVERIFY(f->estModifie());
}

void TestLetterEntry::shiftLetterAdvancesOnce_data()
{
    QTest::addColumn<bool>("shiftDAbord");
    QTest::newRow("letter released first") << false;
    QTest::newRow("Shift released first") << true;
}

void TestLetterEntry::shiftLetterAdvancesOnce()
{
    QFETCH(bool, shiftDAbord);
    poser(*f, {"....."});
    appui(Qt::Key_Shift);
    appui(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    if (shiftDAbord) {
        relache(Qt::Key_Shift, Qt::ShiftModifier);
        relache(Qt::Key_A, {}, QStringLiteral("a"));
    } else {
        relache(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
        relache(Qt::Key_Shift, Qt::ShiftModifier);
    }
    QCOMPARE(lire(*f), QStringList{"A...."});
    QCOMPARE(curseur(*f), QPoint(1, 0));
}

void TestLetterEntry::controlLetterWritesTheLetter()
{
    poser(*f, {"....."});
    appui(Qt::Key_Control);
    appui(Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    relache(Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    relache(Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(lire(*f), QStringList{"B...."});
    QCOMPARE(curseur(*f), QPoint(1, 0));

    // In the open editor Ctrl+X is a letter too, not a cut of the cell.
    frappe(Qt::Key_F2);
    QVERIFY(f->SG1->editorOpen());
    appui(Qt::Key_Control);
    appui(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    QCOMPARE(f->SG1->editor()->toPlainText(), QStringLiteral("X"));
    relache(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    relache(Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(lire(*f), QStringList{"BX..."});
    QCOMPARE(curseur(*f), QPoint(2, 0));
}

void TestLetterEntry::heldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // A letter rewrites the cell at every repeat; other characters pile up.
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << "A";
    QTest::newRow("digit") << int(Qt::Key_1) << "1" << "1111";
}

void TestLetterEntry::heldKeys()
{
    QFETCH(int, key);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    poser(*f, {"....."});
    cle(QEvent::KeyPress, key, {}, texte);
    for (int i = 0; i < 3; ++i) {
        cle(QEvent::KeyRelease, key, {}, texte, true);
        cle(QEvent::KeyPress, key, {}, texte, true);
    }
    QCOMPARE(curseur(*f), QPoint(0, 0));
    cle(QEvent::KeyRelease, key, {}, texte);
    QCOMPARE(f->document().cell(0, 0), attendu);
    QCOMPARE(curseur(*f), QPoint(1, 0));
    QVERIFY(!f->SG1->editorOpen());
}

void TestLetterEntry::releaseMatchesThePhysicalKey()
{
    // Shift+1 on a French keyboard: the press says Key_1, the release after
    // Shift went up says Key_Ampersand; the scan code is the same.
    poser(*f, {"....."});
    cle(QEvent::KeyPress, Qt::Key_Shift, {}, {}, false, 50);
    cle(QEvent::KeyPress, Qt::Key_1, Qt::ShiftModifier, QStringLiteral("1"), false, 10);
    cle(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {}, false, 50);
    QCOMPARE(curseur(*f), QPoint(0, 0));
    cle(QEvent::KeyRelease, Qt::Key_Ampersand, {}, QStringLiteral("&"), false, 10);
    QCOMPARE(lire(*f), QStringList{"1...."});
    QCOMPARE(curseur(*f), QPoint(1, 0));
}

void TestLetterEntry::overlappingKeystrokesKeepEveryLetter()
{
    // Fast typing: b goes down before a comes up.
    poser(*f, {"....."});
    appui(Qt::Key_A, {}, QStringLiteral("a"));
    appui(Qt::Key_B, {}, QStringLiteral("b"));
    relache(Qt::Key_A, {}, QStringLiteral("a"));
    appui(Qt::Key_C, {}, QStringLiteral("c"));
    relache(Qt::Key_B, {}, QStringLiteral("b"));
    relache(Qt::Key_C, {}, QStringLiteral("c"));
    QCOMPARE(lire(*f), QStringList{"ABC.."});
    QCOMPARE(curseur(*f), QPoint(3, 0));
}

void TestLetterEntry::backspaceAndDelete()
{
    poser(*f, {"A#C.."});
    frappe(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    QCOMPARE(lire(*f), QStringList{".#C.."});
    QCOMPARE(curseur(*f), QPoint(2, 0)); // over the definition
    frappe(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    QCOMPARE(lire(*f), QStringList{".#..."});
    QCOMPARE(curseur(*f), QPoint(3, 0));

    f->SG1->setCurrentCell(1, 0);
    frappe(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    QCOMPARE(lire(*f), QStringList{"....."});
    QCOMPARE(curseur(*f), QPoint(2, 0));

    // Delete writes only into an open editor.
    f->document().setCell(2, 0, QStringLiteral("Z"));
    frappe(Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    QCOMPARE(lire(*f), QStringList{"..Z.."});
    QCOMPARE(curseur(*f), QPoint(2, 0));
    frappe(Qt::Key_F2);
    frappe(Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    QCOMPARE(lire(*f), QStringList{"....."});
    QCOMPARE(curseur(*f), QPoint(3, 0));
}

void TestLetterEntry::arrowKeys()
{
    poser(*f, {"...", ".x.", "..."});
    frappe(Qt::Key_Right);
    QCOMPARE(curseur(*f), QPoint(1, 0));
    frappe(Qt::Key_Down);
    QCOMPARE(curseur(*f), QPoint(1, 1));
    // Moving changes no cell: the release of a key that wrote nothing
    // leaves the cell it lands on as it is, and records no step.
    QCOMPARE(f->document().cell(1, 1), QStringLiteral("x"));
    QVERIFY(!f->estModifie());
    frappe(Qt::Key_Left);
    frappe(Qt::Key_Left);
    QCOMPARE(curseur(*f), QPoint(0, 1));
    frappe(Qt::Key_End);
    QCOMPARE(curseur(*f), QPoint(2, 1));
    frappe(Qt::Key_Home);
    QCOMPARE(curseur(*f), QPoint(0, 1));
    frappe(Qt::Key_PageDown);
    QCOMPARE(curseur(*f), QPoint(0, 2));
    frappe(Qt::Key_PageUp);
    QCOMPARE(curseur(*f), QPoint(0, 0));
    frappe(Qt::Key_Up);
    QCOMPARE(curseur(*f), QPoint(0, 0));

    // Modifiers, Escape and function keys do not move the cursor either.
    for (const int key : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt),
                          int(Qt::Key_AltGr), int(Qt::Key_CapsLock), int(Qt::Key_Escape),
                          int(Qt::Key_F5)})
        frappe(key);
    QCOMPARE(curseur(*f), QPoint(0, 0));
}

void TestLetterEntry::arrowKeysInsideTheEditor()
{
    poser(*f, {"#..", "..."});
    frappe(Qt::Key_F2);
    CellEditor *ed = f->SG1->editor();
    QVERIFY(f->SG1->editorOpen());
    QVERIFY(ed->hasFocus());

    // Left, Right, Home and End move the caret, not the cell.
    frappe(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(ed->textCursor().position(), 0);
    frappe(Qt::Key_Right);
    QCOMPARE(ed->textCursor().position(), 1);
    appui(Qt::Key_Shift);
    frappe(Qt::Key_Right, Qt::ShiftModifier);
    relache(Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(ed->textCursor().selectedText(), QStringLiteral("A"));
    frappe(Qt::Key_Left);
    frappe(Qt::Key_Left);
    frappe(Qt::Key_End);
    QCOMPARE(curseur(*f), QPoint(0, 0));
    QVERIFY(f->SG1->editorOpen());

    // A character goes in at the caret, here the end of the first line.
    appui(Qt::Key_Exclam, {}, QStringLiteral("!"));
    QCOMPARE(f->document().cell(0, 0), QStringLiteral("LAC!\r\n"));
    relache(Qt::Key_Exclam, {}, QStringLiteral("!"));
    QCOMPARE(curseur(*f), QPoint(1, 0));

    // Down still moves the cell, and closes the editor.
    f->SG1->setCurrentCell(0, 0);
    frappe(Qt::Key_F2);
    frappe(Qt::Key_Down);
    QCOMPARE(curseur(*f), QPoint(0, 1));
    QVERIFY(!f->SG1->editorOpen());
    QVERIFY(f->SG1->hasFocus());
}

void TestLetterEntry::enterTogglesTheEditor()
{
    poser(*f, {"a.."});
    appui(Qt::Key_Return, {}, QStringLiteral("\r"));
    QVERIFY(f->SG1->editorOpen());
    relache(Qt::Key_Return, {}, QStringLiteral("\r"));
    QCOMPARE(lire(*f), QStringList{"A.."});
    QCOMPARE(curseur(*f), QPoint(1, 0));
    QVERIFY(!f->SG1->editorOpen());

    // Where the cursor cannot move, the editor stays open until the next Enter.
    poser(*f, {"#.##"});
    f->SG1->setCurrentCell(1, 0);
    frappe(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    QCOMPARE(curseur(*f), QPoint(1, 0));
    QVERIFY(f->SG1->editorOpen());
    frappe(Qt::Key_Return, {}, QStringLiteral("\r"));
    QVERIFY(!f->SG1->editorOpen());
    QCOMPARE(lire(*f), QStringList{"#.##"}); // no line break typed into the cell
}

void TestLetterEntry::f2AndClickOpenTheEditorWithTextSelected()
{
    poser(*f, {"Q#..", "...."});
    frappe(Qt::Key_F2);
    QVERIFY(f->SG1->editorOpen());
    QCOMPARE(curseur(*f), QPoint(0, 0)); // a function key does not advance
    CellEditor *ed = f->SG1->editor();
    QCOMPARE(ed->textCursor().selectedText(), QStringLiteral("Q"));
    QCOMPARE(ed->geometry(), QRect(0, 0, LargeurCase, LargeurCase));
    QCOMPARE(ed->font().pixelSize(), 35); // a letter's size
    taper(QStringLiteral("z"));
    QCOMPARE(lire(*f), (QStringList{"Z#..", "...."}));
    QCOMPARE(curseur(*f), QPoint(2, 0));
    QVERIFY(!f->SG1->editorOpen());

    // A click on another cell makes it current; a click on the current cell
    // opens the editor, here on a definition, in the small type.
    QWidget *vue = f->SG1->viewport();
    const QPoint centreDef(Pas + 35, 35);
    QTest::mouseClick(vue, Qt::LeftButton, {}, centreDef);
    QCOMPARE(curseur(*f), QPoint(1, 0));
    QVERIFY(!f->SG1->editorOpen());
    QTest::mouseClick(vue, Qt::LeftButton, {}, centreDef);
    QVERIFY(f->SG1->editorOpen());
    QCOMPARE(ed->textCursor().selectedText().size(), 4); // "LAC" and the line end
    QCOMPARE(ed->font().pixelSize(), 8);

    // Clicking elsewhere closes it, the text already in its cell.
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(35, Pas + 35));
    QVERIFY(!f->SG1->editorOpen());
    QCOMPARE(curseur(*f), QPoint(0, 1));
    QCOMPARE(f->document().cell(1, 0), QStringLiteral("LAC\r\n"));
}

void TestLetterEntry::editorStaysOpenWhenTheCursorStays()
{
    // Column 0 with definitions in 1 and 2: no move, the editor stays open on
    // the typed text, all selected, so the next character replaces it.
    poser(*f, {".##"});
    taper(QStringLiteral("a"));
    QCOMPARE(curseur(*f), QPoint(0, 0));
    QVERIFY(f->SG1->editorOpen());
    QCOMPARE(f->SG1->editor()->textCursor().selectedText(), QStringLiteral("A"));
    taper(QStringLiteral("5"));
    QCOMPARE(f->document().cell(0, 0), QStringLiteral("5"));
    // A handler's write reaches the open editor.
    f->SG1->setCellText(0, 0, QStringLiteral("W"));
    QCOMPARE(f->SG1->editor()->toPlainText(), QStringLiteral("W"));
}

void TestLetterEntry::editorKeysReachTheHandlersOnce()
{
    // Keys the editor has no use for must not come back to the grid as well.
    poser(*f, {"##..."});
    frappe(Qt::Key_F2);
    QVERIFY(f->SG1->editor()->hasFocus());
    QSignalSpy bas(f->SG1, &StringGrid::keyDown);
    QSignalSpy haut(f->SG1, &StringGrid::keyUp);
    frappe(Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    frappe(Qt::Key_F5);
    frappe(Qt::Key_Insert);
    frappe(Qt::Key_Shift);
    QCOMPARE(bas.count(), 4);
    QCOMPARE(haut.count(), 4);
    QCOMPARE(curseur(*f), QPoint(0, 0));
    QVERIFY(f->SG1->editorOpen());
    taper(QStringLiteral("q"));
    QCOMPARE(bas.count(), 5);
    QCOMPARE(haut.count(), 5);
    QCOMPARE(lire(*f), QStringList{"Q#..."});
}

void TestLetterEntry::tabLeavesTheGrid()
{
    poser(*f, {"...."});
    frappe(Qt::Key_F2);
    QVERIFY(f->SG1->editor()->hasFocus());
    appui(Qt::Key_Tab, {}, QStringLiteral("\t"));
    QWidget *ailleurs = QApplication::focusWidget();
    QVERIFY(ailleurs);
    QVERIFY(ailleurs != f->SG1 && ailleurs != f->SG1->editor());
    QVERIFY(!f->SG1->editorOpen());
    relache(Qt::Key_Tab, {}, QStringLiteral("\t"));
    QCOMPARE(curseur(*f), QPoint(0, 0));

    // From the grid itself too.
    f->SG1->setFocus();
    appui(Qt::Key_Tab, {}, QStringLiteral("\t"));
    QVERIFY(!f->SG1->hasFocus());
}

void TestLetterEntry::doubleClickEmptiesTheCell()
{
    poser(*f, {"A#..", "...."});
    QWidget *vue = f->SG1->viewport();

    // On a definition that is not current: the first click selects it.
    const QPoint def(Pas + 20, 20);
    QTest::mouseClick(vue, Qt::LeftButton, {}, def);
    QTest::mouseDClick(vue, Qt::LeftButton, {}, def);
    QCOMPARE(lire(*f), (QStringList{"A...", "...."}));
    QCOMPARE(curseur(*f), QPoint(1, 0));

    // On the current cell: the first click opens the editor, which gets the
    // double-click.
    f->SG1->setCurrentCell(0, 0);
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(f->SG1->editorOpen());
    QTest::mouseDClick(f->SG1->editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(lire(*f), (QStringList{"....", "...."}));
    QCOMPARE(f->SG1->editor()->toPlainText(), QString());

    // Beyond the last column nothing is emptied.
    f->SG1->closeEditor();
    f->document().setCell(0, 0, QStringLiteral("K"));
    QTest::mouseDClick(vue, Qt::LeftButton, {}, QPoint(4 * Pas + 30, 20));
    QCOMPARE(f->document().cell(0, 0), QStringLiteral("K"));
}

void TestLetterEntry::directionButtons()
{
    poser(*f, {"...", "...", "..."});
    QCOMPARE(int(f->document().Sens), 1);
    f->TexteV->click();
    QCOMPARE(int(f->document().Sens), 0);
    taper(QStringLiteral("ab"));
    f->TexteH->click();
    QCOMPARE(int(f->document().Sens), 1);
    taper(QStringLiteral("c"));
    QCOMPARE(lire(*f), (QStringList{"A..", "B..", "C.."}));
    QCOMPARE(curseur(*f), QPoint(1, 2));
    QVERIFY(f->SG1->hasFocus()); // the buttons leave the focus on the grid
}

QTEST_MAIN(TestLetterEntry)
#include "uitest_letterentry.moc"
