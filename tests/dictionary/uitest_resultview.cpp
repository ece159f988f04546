// The dictionary's result list as assistive technology reads it: a named,
// read-only text whose lines, selection and current line can be read.
#include "app/Unit1.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kelvano;

class UiTestResultView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_avant;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("Bds"))));
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(n == 2 ? QByteArray("AH\r\nAI\r\nOU\r\n") : QByteArray(n, 'Z') + "\r\n");
        }
        m_avant = QDir::currentPath();
        QDir::setCurrent(m_tmp.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_avant); }

    // The window's result box, after a check that lists the 2-letter words.
    void lectureDeLaListe()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        form3.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        form3.Edit03->setText(QStringLiteral("  "));
        form3.Verif->click();
        ResultView *vue = form3.RichEdit1;
        QCOMPARE(vue->toPlainText(), QStringLiteral("AH\nAI\nOU"));

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(vue);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Résultat"));
        QCOMPARE(a->role(), QAccessible::EditableText);
        QVERIFY(a->state().readOnly);
        QVERIFY(a->state().multiLine);
        QAccessibleTextInterface *t = a->textInterface();
        QVERIFY(t);
        QCOMPARE(t->characterCount(), 8);
        QCOMPARE(t->text(0, t->characterCount()), QStringLiteral("AH\nAI\nOU"));
        int debut = -1, fin = -1;
        QCOMPARE(t->textAtOffset(4, QAccessible::LineBoundary, &debut, &fin).trimmed(), QStringLiteral("AI"));
        QCOMPARE(debut, 3);

        // The lines selected with the keyboard are the text's selection.
        QCOMPARE(t->selectionCount(), 0);
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Down);
        QTest::keyClick(vue, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(vue->texteSelectionne(), QStringLiteral("AH\nAI"));
        QCOMPARE(t->selectionCount(), 1);
        t->selection(0, &debut, &fin);
        QCOMPARE(t->text(debut, fin), QStringLiteral("AH\nAI"));
        QCOMPARE(t->cursorPosition(), 3);

        // And the other way: the reader selects, the view shows it.
        t->setSelection(0, 4, 8);
        QCOMPARE(vue->texteSelectionne(), QStringLiteral("AI\nOU"));
        t->removeSelection(0);
        QCOMPARE(t->selectionCount(), 0);
        t->setCursorPosition(7);
        QCOMPARE(vue->ligneCourante(), 2);

        // Where each character is drawn, and back.
        for (int position : {0, 1, 4, 6}) {
            const QRect r = t->characterRect(position);
            QVERIFY2(!r.isEmpty(), qPrintable(QString::number(position)));
            QCOMPARE(t->offsetAtPoint(r.center()), position);
        }
    }
};

QTEST_MAIN(UiTestResultView)
#include "uitest_resultview.moc"
