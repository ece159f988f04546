// Where the definitions dialog opens: beside the cell, never over it, on
// the cell's screen.
#include "definitions/PlacementDialogue.h"

#include <QTest>

using namespace kelvano;

// Each row gives a cell, a screen and the expected top-left corner of a 348 by 400 dialog. The
// rows follow the order of choice: right, left, under, over, then merely on the screen.
class TestPlacementDialogue : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QRect>("cellule");
        QTest::addColumn<QRect>("ecran");
        QTest::addColumn<QPoint>("attendu");
        const QRect grand(0, 0, 1600, 1000);
        // The gap is 8 pixels: 100 + 71 + 8 = 179.
        QTest::newRow("room on the right") << QRect(100, 200, 71, 71) << grand << QPoint(179, 200);
        // On the right it would end at 1827, past 1600; on the left it starts at 1400 - 8 - 348 =
        // 1044.
        QTest::newRow("right edge: on the left") << QRect(1400, 200, 71, 71) << grand << QPoint(1044, 200);
        QTest::newRow("low cell: raised to stay on the screen")
            << QRect(100, 900, 71, 71) << grand << QPoint(179, 600);
        QTest::newRow("second screen to the right")
            << QRect(1700, 50, 71, 71) << QRect(1600, 0, 1280, 1024) << QPoint(1779, 50);
        QTest::newRow("narrow screen: under the cell")
            << QRect(200, 100, 71, 71) << QRect(0, 0, 600, 800) << QPoint(200, 179);
        // Above the cell, y is 600 - 8 - 400 = 192, and x is pulled back to 600 - 348 = 252.
        QTest::newRow("narrow screen, low cell: over it")
            << QRect(300, 600, 71, 71) << QRect(0, 0, 600, 800) << QPoint(252, 192);
        QTest::newRow("no room anywhere: kept on the screen")
            << QRect(100, 100, 71, 71) << QRect(0, 0, 400, 450) << QPoint(52, 50);
    }
    void placement()
    {
        QFETCH(QRect, cellule);
        QFETCH(QRect, ecran);
        QFETCH(QPoint, attendu);
        const QSize taille(348, 400);
        const QPoint coin = placementDialogue(cellule, taille, ecran);
        QCOMPARE(coin, attendu);
        const QRect fenetre(coin, taille);
        // In that row the dialog has to cover the cell, so only staying on the screen is checked.
        if (QTest::currentDataTag() != QByteArray("no room anywhere: kept on the screen"))
            QVERIFY(!fenetre.intersects(cellule));
        QVERIFY(ecran.contains(fenetre));
    }
};

QTEST_APPLESS_MAIN(TestPlacementDialogue)
#include "test_placementdialogue.moc"
