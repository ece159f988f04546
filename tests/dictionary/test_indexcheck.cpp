// A check as the dictionary window makes it, through the word index built
// from the real generated lists and a few words of the author's own:
// accented entries, joined compounds, patterns, whole lists.
#include "dictionary/IndexMots.h"
#include "dictionary/Verification.h"

#include <QtTest>

using namespace kelvano;

// The index is loaded once and the tests only read it, so their order does not matter. Each check
// goes through verifierDansIndex, whose result holds the text of the window's fields.
class TestIndexCheck : public QObject
{
    Q_OBJECT

    IndexMots m_index;

private slots:
    void initTestCase()
    {
        // The returned optional holds a message on failure and is empty on success, hence the
        // negated test. maison is given as an own word although the lists have it too, for the row
        // that expects the plain verdict.
        const auto erreur = chargerIndexMots(m_index, {QStringLiteral("Zorglub"), QStringLiteral("st"),
                                                       QStringLiteral("maison")});
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
        // Shows that real lists were loaded: with a nearly empty table the whole-list rows at
        // length 10 would prove little.
        QVERIFY(m_index.table(10).taille() > 10000);
    }

    void verifier_data()
    {
        QTest::addColumn<QString>("saisie");
        // edit01 is the verdict and edit02 the length after folding, so CŒUR counts 5 and
        // PEUT-ÊTRE 8.
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1"); // "*" for the whole list of that length
        const QString existe = MotExiste;
        const QString absent = MotAbsent;
        const QString mesMots = MotExiste + QStringLiteral(" (mes mots)");
        QTest::newRow("plain") << "MAISON" << existe << "6" << "MAISON";
        QTest::newRow("accents") << "ÉLÈVE" << existe << "5" << "ELEVE";
        QTest::newRow("accents, short") << "ÉTÉ" << existe << "3" << "ETE";
        QTest::newRow("cedilla") << "GARÇON" << existe << "6" << "GARCON";
        QTest::newRow("circumflex") << "CHÂTEAU" << existe << "7" << "CHATEAU";
        QTest::newRow("ligature: one letter more") << "CŒUR" << existe << "5" << "COEUR";
        QTest::newRow("hyphen joined") << "PEUT-ÊTRE" << existe << "8" << "PEUTETRE";
        QTest::newRow("apostrophe joined") << "AUJOURD'HUI" << existe << "10" << "AUJOURDHUI";
        QTest::newRow("own word") << "ZORGLUB" << mesMots << "7" << "ZORGLUB";
        QTest::newRow("own abbreviation") << "ST" << mesMots << "2" << "ST";
        QTest::newRow("own word also listed") << "MAISON" << existe << "6" << "MAISON";
        // An absent word still gets an answer: the whole list of its length, to look through.
        QTest::newRow("misspelt") << "MAGNIFIQEU" << absent << "10" << "*";
        QTest::newRow("ten spaces") << QString(10, u' ') << absent << "10" << "*";
        // A pattern's verdict counts its words.
        QTest::newRow("pattern with an accent") << "CH?TEAUX" << "1 mot" << "8" << "CHATEAUX";
        QTest::newRow("pattern finds own words") << "ZORGL?B" << "1 mot" << "7" << "ZORGLUB";
        QTest::newRow("pattern, none") << "QX???" << "Aucun mot" << "5" << "";
        QTest::newRow("one accented letter") << "É" << UneSeuleLettre << "0" << "";
        // Eight ligatures fold to sixteen letters. The length is still shown, but no list goes
        // with it.
        QTest::newRow("too long once folded") << "ŒŒŒŒŒŒŒŒ" << absent << "16" << "";
    }
    void verifier()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, edit01);
        QFETCH(QString, edit02);
        QFETCH(QString, richEdit1);
        const Verification v = verifierDansIndex(m_index, saisie);
        QCOMPARE(v.Edit01, edit01);
        QCOMPARE(v.Edit02, edit02);
        // Accepts verdicts such as 1 mot or 12 mots but not Aucun mot, so a pattern without a
        // match must leave trouve false.
        static const QRegularExpression compte(QStringLiteral("^[0-9]+ mots?$"));
        QCOMPARE(v.trouve, edit01.startsWith(MotExiste) || compte.match(edit01).hasMatch());
        if (richEdit1 != QLatin1String("*")) {
            QCOMPARE(v.RichEdit1, richEdit1);
            return;
        }
        // Every word of that length, own words merged in order.
        const TableMots &table = m_index.table(edit02.toInt());
        // The list is one string with a line for each word. Size, both ends and order are compared
        // with the table, which avoids writing thousands of words here.
        const QStringList lignes = v.RichEdit1.split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), table.taille());
        QCOMPARE(lignes.first(), QString(table.mot(0)));
        QCOMPARE(lignes.last(), QString(table.mot(table.taille() - 1)));
        QVERIFY(std::is_sorted(lignes.cbegin(), lignes.cend()));
    }

    void patternListsEveryFit()
    {
        const Verification v = verifierDansIndex(m_index, QStringLiteral("?AISON"));
        const QStringList mots = v.RichEdit1.split(QLatin1Char('\n'));
        QVERIFY(mots.contains(QStringLiteral("MAISON")));
        QVERIFY(mots.contains(QStringLiteral("SAISON")));
        // Counting and listing are two calls on the index, and they must agree on the same
        // pattern.
        QCOMPARE(mots.size(), m_index.compter(u"?AISON"));
    }
};

QTEST_GUILESS_MAIN(TestIndexCheck)
#include "test_indexcheck.moc"
