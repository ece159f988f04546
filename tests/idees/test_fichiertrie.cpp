// The sorted files beside the word lists, looked up by a binary search:
// every line of a key, keys that are prefixes of others, the first and last
// lines, CR LF ends, and keys that are not there.
#include "idees/FichierTrie.h"

#include <QtTest>

using namespace kelvano;

// The table test writes small hand-made files to pin the layouts, chaqueCle walks 2000 generated
// lines to try the search at each position, and fichierAbsent covers an open that fails. Each
// builds its own file in a temporary folder, so no test depends on another.
class TestFichierTrie : public QObject
{
    Q_OBJECT
private slots:
    void lignes_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QByteArray>("cle");
        QTest::addColumn<QList<QByteArray>>("attendu");
        // Only the keys are sorted, which is all the search can count on: "trois" comes before
        // "cinq", and "été" before "ete" although é begins with byte 0xC3. A line added here must
        // keep the key order, and ZZ must stay last without its LF.
        const QByteArray fichier = "A\tun\n"
                                   "AB\tdeux\n"
                                   "ABC\ttrois\tquatre\n"
                                   "ABC\tcinq\n"
                                   "ABCD\n"
                                   "CHEVAL\tcheval\tNom\tétalon\n"
                                   "ETE\tété\n"
                                   "ETE\tétê\n"
                                   "ETE\tete\n"
                                   "ZZ\tfin";
        QTest::newRow("first line") << fichier << QByteArray("A") << QList<QByteArray>{"un"};
        QTest::newRow("prefix of the next keys") << fichier << QByteArray("AB") << QList<QByteArray>{"deux"};
        // The key and its first tab are taken off, later tabs stay: "ABC\ttrois\tquatre" gives
        // "trois\tquatre".
        QTest::newRow("two lines, tabs kept")
            << fichier << QByteArray("ABC") << QList<QByteArray>{"trois\tquatre", "cinq"};
        // One empty value, not an empty list: that is how a key without fields differs from a key
        // that is not there.
        QTest::newRow("key without fields") << fichier << QByteArray("ABCD") << QList<QByteArray>{""};
        QTest::newRow("three lines, file order")
            << fichier << QByteArray("ETE") << QList<QByteArray>{"été", "étê", "ete"};
        QTest::newRow("last line without LF") << fichier << QByteArray("ZZ") << QList<QByteArray>{"fin"};
        QTest::newRow("before every key") << fichier << QByteArray("0") << QList<QByteArray>{};
        QTest::newRow("after every key") << fichier << QByteArray("ZZZ") << QList<QByteArray>{};
        QTest::newRow("between two keys") << fichier << QByteArray("B") << QList<QByteArray>{};
        QTest::newRow("a key's prefix is not the key") << fichier << QByteArray("CHEVA") << QList<QByteArray>{};
        QTest::newRow("field text is no key") << fichier << QByteArray("cheval") << QList<QByteArray>{};
        // The CR belongs to the line end and must not stay behind "océan".
        QTest::newRow("CR LF") << QByteArray("MER\tocéan\r\nMOT\tvocable\r\n") << QByteArray("MER")
                               << QList<QByteArray>{"océan"};
        QTest::newRow("one line") << QByteArray("SEUL\tunique\n") << QByteArray("SEUL") << QList<QByteArray>{"unique"};
        // An empty file still has to open, since lignes() checks ouvrir() before it looks anything
        // up.
        QTest::newRow("empty file") << QByteArray() << QByteArray("A") << QList<QByteArray>{};
    }
    void lignes()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QByteArray, cle);
        QFETCH(QList<QByteArray>, attendu);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath(QStringLiteral("liste.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
        // Closed first, so that buffered bytes are on disk when the trie opens the same path.
        f.close();
        FichierTrie trie;
        QVERIFY2(trie.ouvrir(chemin), qPrintable(trie.errorString()));
        QList<QByteArray> obtenu;
        for (QByteArrayView v : trie.lignes(cle))
            obtenu << v.toByteArray();
        QCOMPARE(obtenu, attendu);
    }

    // Every key of a long file is found, however the search halves it.
    void chaqueCle()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("long.txt"));
        QByteArray contenu;
        QList<QByteArray> cles;
        // Keys run from 100000 to 113993, all of six digits, so number order is also byte order.
        // The step of 7 leaves room for absent keys: 100003 lies between 100000 and 100007, and
        // the last one tried, 113996, lies after every line.
        for (int i = 0; i < 2000; ++i) {
            const QByteArray cle = QByteArray::number(100000 + i * 7);
            cles << cle;
            // Lines of uneven lengths, so that a middle byte falls anywhere.
            contenu += cle + '\t' + QByteArray(i % 37, 'x') + '\n';
        }
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        FichierTrie trie;
        QVERIFY(trie.ouvrir(chemin));
        for (int i = 0; i < cles.size(); ++i) {
            const QList<QByteArrayView> l = trie.lignes(cles[i]);
            QCOMPARE(l.size(), 1);
            // The field's length tells whether the right line came back: for i = 40 it is 3 bytes,
            // for i = 37 none.
            QCOMPARE(l.front().size(), i % 37);
            // A key between two: none.
            QVERIFY(trie.lignes(QByteArray::number(100000 + i * 7 + 3)).isEmpty());
        }
    }

    void fichierAbsent()
    {
        QTemporaryDir dossier;
        FichierTrie trie;
        QVERIFY(!trie.ouvrir(dossier.filePath(QStringLiteral("absent.txt"))));
        QVERIFY(!trie.errorString().isEmpty());
        QVERIFY(!trie.estOuvert());
        // A lookup after a failed open answers with an empty list, so callers need no check of
        // their own.
        QVERIFY(trie.lignes("A").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFichierTrie)
#include "test_fichiertrie.moc"
