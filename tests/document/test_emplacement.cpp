#include "document/Emplacement.h"

#include "common/AsciiGrid.h"

#include <QTest>

using namespace kelvano;
using kelvano::test::grilleAscii;

namespace {

// "H c,r L motif" or "V c,r L motif" for each run, in the order found.
QStringList decrire(const GridDocument &doc)
{
    const CarteGrille carte(doc);
    QStringList sortie;
    for (const Emplacement &e : emplacements(carte))
        sortie << QStringLiteral("%1 %2,%3 %4 %5")
                      .arg(e.horizontal ? QLatin1Char('H') : QLatin1Char('V'))
                      .arg(e.col).arg(e.row).arg(e.longueur)
                      .arg(motifEmplacement(carte, e));
    return sortie;
}

} // namespace

class TestRuns : public QObject
{
    Q_OBJECT

private slots:
    void runs_data()
    {
        QTest::addColumn<QStringList>("grille");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("edges end runs") << QStringList{"AB", "C."}
                                        << QStringList{"H 0,0 2 AB", "H 0,1 2 C?", "V 0,0 2 AC", "V 1,0 2 B?"};
        QTest::newRow("definitions split, single cells are no run")
            << QStringList{"#AB#C", "D####"}
            << QStringList{"H 1,0 2 AB"};
        QTest::newRow("run after the last definition reaches the edge")
            << QStringList{"#...", "#.#.", "#..."}
            << QStringList{"H 1,0 3 ???", "H 1,2 3 ???", "V 1,0 3 ???", "V 3,0 3 ???"};
        QTest::newRow("the picture is a block")
            << QStringList{"A**B", "C**D", "EFGH"}
            << QStringList{"H 0,2 4 EFGH", "V 0,0 3 ACE", "V 3,0 3 BDH"};
    }
    void runs()
    {
        QFETCH(QStringList, grille);
        QFETCH(QStringList, attendu);
        QCOMPARE(decrire(grilleAscii(grille)), attendu);
    }

    void cellContents()
    {
        GridDocument doc = grilleAscii({"...", "###"});
        doc.setCell(0, 0, QStringLiteral("é"));
        doc.setCell(1, 0, QStringLiteral(" ")); // a saved empty cell
        doc.setCell(2, 0, QStringLiteral("3"));
        QCOMPARE(decrire(doc), QStringList{"H 0,0 3 E?3"});
    }

    void hiddenPictureBlocksNothing()
    {
        GridDocument doc = grilleAscii({"A**B"});
        doc.image.Shown = false;
        QCOMPARE(decrire(doc), QStringList{"H 0,0 4 A??B"});
    }

    void runThroughCell()
    {
        const CarteGrille carte(grilleAscii({"#ABC", "#D#E", "#FGH"}));
        const auto h = emplacementEn(carte, 2, 0, true);
        QVERIFY(h);
        QCOMPARE(h->premiere(), QPoint(1, 0));
        QCOMPARE(h->longueur, 3);
        const auto v = emplacementEn(carte, 3, 1, false);
        QVERIFY(v);
        QCOMPARE(v->premiere(), QPoint(3, 0));
        QCOMPARE(v->position(QPoint(3, 2)), 2);
        QVERIFY(!emplacementEn(carte, 0, 0, true));  // a definition
        QVERIFY(!emplacementEn(carte, 1, 1, true));  // D alone across
    }
};

QTEST_GUILESS_MAIN(TestRuns)
#include "test_emplacement.moc"
