// An idea cut into the definitions dialog's lines: 12 characters at most,
// at spaces, hyphens, or inside a word too long for a line.
#include "idees/Decoupage.h"

#include <QtTest>

using namespace kelvano;

class TestDecoupage : public QObject
{
    Q_OBJECT
private slots:
    // An empty expected list means that no cut is possible: the text is blank or needs more than
    // lignesMax lines.
    void decouper_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("lignesMax");
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("one word, upper case, accents kept") << "Fredonnait" << 3 << QStringList{"FREDONNAIT"};
        QTest::newRow("exactly twelve") << "abcdefghijkl" << 3 << QStringList{"ABCDEFGHIJKL"};
        // "BÊTE DE" takes 7 characters; adding a space and SOMME would make 13, one too many.
        QTest::newRow("two words on one line") << "Bête de somme" << 3 << QStringList{"BÊTE DE", "SOMME"};
        QTest::newRow("words fill each line")
            << "Saison qui suit le printemps" << 3 << QStringList{"SAISON QUI", "SUIT LE", "PRINTEMPS"};
        // 5 + 1 + 2 + 1 + 3 = 12: the spaces between words count towards the limit, and a full
        // line is still accepted.
        QTest::newRow("twelve with the space") << "Faire un bon" << 3 << QStringList{"FAIRE UN BON"};
        QTest::newRow("blanks squeezed") << "  Mer   du  Nord " << 3 << QStringList{"MER DU NORD"};
        QTest::newRow("hyphenated word kept whole when it fits") << "pur-sang" << 3 << QStringList{"PUR-SANG"};
        // ROUGE and TROMPETTE- would take 16 characters together, and TROMPETTE-DE- takes 13, so
        // the cut falls after the first hyphen. The hyphen stays at the end of its line.
        QTest::newRow("hyphenated word cut at its hyphen")
            << "rouge trompette-de-la-mort" << 3 << QStringList{"ROUGE", "TROMPETTE-", "DE-LA-MORT"};
        // With no hyphen of its own the word is cut after 11 letters, the added hyphen being the
        // twelfth character: 25 letters give 11, 11 and 3.
        QTest::newRow("long word cut with a hyphen")
            << "anticonstitutionnellement" << 3 << QStringList{"ANTICONSTIT-", "UTIONNELLEM-", "ENT"};
        // Filling lines word by word would take five: OUVERTURE, PRATIQUÉE, DANS LES, MURS D'UNE,
        // VILLE. The result is empty rather than the first three lines.
        QTest::newRow("too many lines") << "Ouverture pratiquée dans les murs d'une ville" << 3 << QStringList{};
        QTest::newRow("fewer lines allowed") << "Bête de somme" << 1 << QStringList{};
        QTest::newRow("nothing") << "   " << 3 << QStringList{};
    }
    void decouper()
    {
        QFETCH(QString, texte);
        QFETCH(int, lignesMax);
        QFETCH(QStringList, lignes);
        QCOMPARE(decouperDefinition(texte, lignesMax), lignes);
        for (const QString &l : lignes)
            QVERIFY2(l.size() <= 12, qPrintable(l));
    }
};

QTEST_GUILESS_MAIN(TestDecoupage)
#include "test_decoupage.moc"
