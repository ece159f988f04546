// Folding of dictionary words to the A-Z upper-case form of the lists.
#include "dictionary/PliageMots.h"

#include <QtTest>

using namespace kelvano;

// Runs plierMot, lettresAZ and plierMotListe over sample words and compares the folded text or the
// yes/no answer. The table-driven tests take their rows from the slot of the same name ending in
// _data, and QFETCH picks columns by name and type, so both sides must change together. Folding
// and the A-Z test are separate steps: plierMot leaves the signs it does not fold, and lettresAZ
// then refuses the word.
class TestWordFolding : public QObject
{
    Q_OBJECT
private slots:
    void plier_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("plie");
        QTest::addColumn<bool>("garde");
        QTest::newRow("plain") << "maison" << "MAISON" << true;
        QTest::newRow("acute grave") << "élève" << "ELEVE" << true;
        QTest::newRow("upper accents") << "ÀÂÄÉÈÊËÎÏÔÖÙÛÜŸÇ" << "AAAEEEEIIOOUUUYC" << true;
        QTest::newRow("lower accents") << "àâäéèêëîïôöùûüÿç" << "AAAEEEEIIOOUUUYC" << true;
        QTest::newRow("oe ligature") << "Œuvre" << "OEUVRE" << true;
        QTest::newRow("oe lower") << "cœur" << "COEUR" << true;
        QTest::newRow("ae ligature") << "cæcum" << "CAECUM" << true;
        QTest::newRow("AE upper") << "ÆGÉE" << "AEGEE" << true;
        QTest::newRow("sharp s") << "straße" << "STRASSE" << true;
        QTest::newRow("fi ligature") << "ﬁn" << "FIN" << true;
        QTest::newRow("tilde") << "cañon" << "CANON" << true;
        // Five code units in, three letters out: each e is followed by a combining accent, which
        // must vanish instead of counting as a character.
        QTest::newRow("decomposed input") << QString::fromUtf8("e\u0301te\u0301") << "ETE" << true;
        QTest::newRow("apostrophe") << "l'homme" << "L'HOMME" << false;
        // The curly apostrophe stays here, while plierListe below expects the list form to drop
        // it.
        QTest::newRow("typographic apostrophe") << "aujourd’hui" << "AUJOURD’HUI" << false;
        QTest::newRow("hyphen") << "anglo-saxon" << "ANGLO-SAXON" << false;
        QTest::newRow("digit") << "b2b" << "B2B" << false;
        QTest::newRow("dot") << "etc." << "ETC." << false;
        // These capitals look like A and B but are U+0391 and U+0392, so lettresAZ must refuse
        // them.
        QTest::newRow("greek") << "αβ" << QString::fromUtf16(u"\u0391\u0392") << false;
        // An empty word has no wrong letter in it, yet it does not count as a word.
        QTest::newRow("empty") << "" << "" << false;
    }
    void plier()
    {
        QFETCH(QString, mot);
        QFETCH(QString, plie);
        QFETCH(bool, garde);
        QCOMPARE(plierMot(mot), plie);
        QCOMPARE(lettresAZ(plierMot(mot)), garde);
    }

    // As the lists write a word: hyphens and apostrophes joined, nothing
    // else let through.
    void plierListe_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("plie");
        QTest::newRow("apostrophe") << "aujourd'hui" << "AUJOURDHUI";
        QTest::newRow("typographic apostrophe") << "Presqu’île" << "PRESQUILE";
        QTest::newRow("modifier apostrophe") << QString::fromUtf16(u"prud\u02BChomme") << "PRUDHOMME";
        QTest::newRow("hyphens and accents") << "Peut-Être" << "PEUTETRE";
        QTest::newRow("several") << "arc-en-ciel" << "ARCENCIEL";
        QTest::newRow("ligature") << "Cœur-de-bœuf" << "COEURDEBOEUF";
        QTest::newRow("space stays") << "en vue" << "EN VUE";
        QTest::newRow("dot stays") << "etc." << "ETC.";
    }
    void plierListe()
    {
        QFETCH(QString, mot);
        QFETCH(QString, plie);
        QCOMPARE(plierMotListe(mot), plie);
    }

    void lettresAZSeules()
    {
        QVERIFY(lettresAZ(u"ABCXYZ"));
        QVERIFY(!lettresAZ(u"ABc"));
        QVERIFY(!lettresAZ(u"AB C"));
        QVERIFY(!lettresAZ(u"ÉTÉ"));
        // The characters just before A (0x40) and just after Z (0x5B) catch a range test that is
        // off by one.
        QVERIFY(!lettresAZ(u"A@"));
        QVERIFY(!lettresAZ(u"A["));
    }
};

QTEST_APPLESS_MAIN(TestWordFolding)
#include "test_pliagemots.moc"
