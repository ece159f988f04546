#include "dictionary/IndexMots.h"

#include "common/WordListBuffers.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace kelvano;
using test::listes;

namespace {

int compterBits(const EnsembleMots &e)
{
    int n = 0;
    for (std::uint64_t b : e)
        n += std::popcount(b);
    return n;
}

} // namespace

class TestWordIndex : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("origine");
        QTest::newRow("list word") << "MAISON" << int(DansListes);
        QTest::newRow("folded on lookup") << "élève" << int(DansListes);
        QTest::newRow("ligature spelt out") << "CŒUR" << int(DansListes);
        QTest::newRow("own word only") << "ST" << int(DansMesMots);
        QTest::newRow("in both") << "ZOO" << int(DansListes | DansMesMots);
        QTest::newRow("own word folded when added") << "ETE" << int(DansMesMots);
        QTest::newRow("absent") << "MAISONS" << 0;
        QTest::newRow("substring of a word is no word") << "AISO" << 0;
        QTest::newRow("one letter") << "A" << 0;
        QTest::newRow("too long") << "ANTICONSTITUTIONNELLEMENT" << 0;
    }
    void lookups()
    {
        QFETCH(QString, mot);
        QFETCH(int, origine);
        IndexMots index;
        // An unsorted list with a repeat, a lower-case line and an accented line.
        TListesMots l = listes({"ZOO", "MAISON", "ELEVE", "COEUR", "ZOO"});
        l[3] += "\xe9l\xe8ve\r\n"; // "élève" in Windows-1252, in the 5-letter list
        index.construire(l, {"st", "zoo", "été", "x", "deux mots"});
        QCOMPARE(int(index.origine(mot)), origine);
    }

    void personalWordsReplaced()
    {
        IndexMots index;
        index.construire(listes({"MAISON"}), {"ST"});
        QVERIFY(index.contient(u"ST"));
        index.definirMesMots({"NO"});
        QVERIFY(!index.contient(u"ST"));
        QVERIFY(index.contient(u"NO"));
        QVERIFY(index.contient(u"MAISON"));
        QCOMPARE(index.nombreMots(), 2);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("fixed letters") << "?A??" << QStringList{"BAIE", "BALE", "MAIS"};
        QTest::newRow("all of a length") << "???" << QStringList{"AIE", "ZOO"};
        QTest::newRow("accented pattern folded") << "?É?É" << QStringList{"BEBE"};
        QTest::newRow("no match") << "Q???" << QStringList{};
        QTest::newRow("non-letter fits nothing") << "?1??" << QStringList{};
    }
    void patterns()
    {
        QFETCH(QString, motif);
        QFETCH(QStringList, attendu);
        IndexMots index;
        index.construire(listes({"BAIE", "BALE", "BEBE", "MAIS", "AIE", "ZOO"}));
        QCOMPARE(index.correspondances(motif), attendu);
        QCOMPARE(index.compter(motif), int(attendu.size()));
    }

    // The bit sets agree with a plain scan, across block boundaries.
    void bitSetsMatchScan()
    {
        QRandomGenerator alea(7);
        QStringList mots;
        for (int i = 0; i < 700; ++i) {
            QString m;
            for (int k = 0; k < 5; ++k)
                m += QChar(u'A' + alea.bounded(4));
            mots << m;
        }
        IndexMots index;
        index.construire(listes(mots));
        const TableMots &t = index.table(5);
        QVERIFY(t.taille() <= 4 * 4 * 4 * 4 * 4);
        for (int k = 1; k < t.taille(); ++k)
            QVERIFY(t.mot(k - 1) < t.mot(k)); // sorted, repeats dropped
        for (const QString motif : {"A?B??", "?????", "DDDDD", "??C?A"}) {
            EnsembleMots e;
            t.filtrer(motif, e);
            int attendu = 0;
            for (int i = 0; i < t.taille(); ++i) {
                bool va = true;
                for (int p = 0; p < 5; ++p)
                    va = va && (motif[p] == u'?' || t.mot(i)[p] == motif[p].toLatin1());
                attendu += va;
                QCOMPARE(bool(e[std::size_t(i / 64)] >> (i % 64) & 1), va);
            }
            QCOMPARE(compterBits(e), attendu);
        }
    }

    void scores()
    {
        IndexMots index;
        index.construire(listes({"MAISON", "MAISONS", "ZYTHUM"}), {},
                         "MAISON\t9\r\nZYTHUM\t1\nINCONNU\t5\nMAL FORME\n");
        const TableMots &t = index.table(6);
        QCOMPARE(int(t.score(t.indice(QLatin1StringView("MAISON")))), 9);
        QCOMPARE(int(t.score(t.indice(QLatin1StringView("ZYTHUM")))), 1);
        QCOMPARE(int(index.table(7).score(0)), 0);
    }
};

QTEST_GUILESS_MAIN(TestWordIndex)
#include "test_indexmots.moc"
