// One keystroke on a 30 x 30 grid through the main window: key press and
// release delivered to the focused widget (the grid, then its cell editor),
// the cursor advance, and the repaint they cause, forced before the clock
// stops. Run with: ./bench_keystroke -median 9
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

using namespace kelvano;

namespace {

void envoyer(QEvent::Type type, int key, const QString &texte)
{
    QKeyEvent e(type, key, Qt::NoModifier, texte);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

} // namespace

class BenchKeystroke : public QObject
{
    Q_OBJECT

private slots:
    void keystroke_data();
    void keystroke();
};

void BenchKeystroke::keystroke_data()
{
    QTest::addColumn<bool>("remplie");
    QTest::addColumn<bool>("touteVisible");
    QTest::newRow("empty grid, window 1246x695") << false << false;
    QTest::newRow("filled grid, window 1246x695") << true << false;
    QTest::newRow("filled grid, all 900 cells visible") << true << true;
}

void BenchKeystroke::keystroke()
{
    QFETCH(bool, remplie);
    QFETCH(bool, touteVisible);

    TForm1 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (touteVisible)
        f.resize(30 * Pas + 40, 30 * Pas + 80);
    GridDocument &doc = f.document();
    doc.setColCount(30);
    doc.setRowCount(30);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            doc.setCell(c, r, !remplie ? QString()
                              : (c + r) % 5 == 0 ? QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\nMER\r\n")
                                                 : QString(QChar(u'A' + (c * 7 + r) % 26)));
    f.SG1->sizeChanged();
    f.SG1->setCurrentCell(1, 1);
    f.SG1->setFocus();
    QApplication::processEvents();

    int n = 0;
    QBENCHMARK {
        const int key = Qt::Key_A + n % 26;
        const QString texte(QChar(u'a' + n % 26));
        ++n;
        envoyer(QEvent::KeyPress, key, texte);
        envoyer(QEvent::KeyRelease, key, texte);
        f.SG1->viewport()->repaint();
    }
}

QTEST_MAIN(BenchKeystroke)
#include "bench_keystroke.moc"
