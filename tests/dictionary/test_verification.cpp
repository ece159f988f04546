// Checking words against hand-made lists in every encoding: verdicts,
// listing, patterns, and the decoding of the list files.
#include "dictionary/IndexMots.h"
#include "dictionary/Verification.h"

#include <QtTest>

using namespace kelvano;

namespace {

// Writes small word lists to disk in several encodings, loads them once, and checks the verdict,
// the length and the words found through an index. crlf and utf16 build file contents for
// initTestCase, which writes 2.bd to 15.bd and has chargerListesMots fill m_listes. Each verifier
// row then builds its own IndexMots from m_listes and asks verifierDansIndex. The decodage rows
// skip the files and hand bytes straight to codageListe and texteListe.
QByteArray crlf(const QStringList &lignes)
{
    QByteArray b;
    // toLatin1 cannot hold characters beyond U+00FF, so lists with a ligature are built by other
    // means.
    for (const QString &l : lignes)
        b += l.toLatin1() + "\r\n";
    return b;
}

QByteArray utf16(const QString &texte, bool be)
{
    QByteArray b = be ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Two bytes per code unit follow the mark: the letter Â (U+00C2) becomes C2 00 in
    // little-endian order and 00 C2 in big-endian.
    for (QChar c : texte) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        b += be ? hi : lo;
        b += be ? lo : hi;
    }
    return b;
}

} // namespace

class TestWordSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Filled by initTestCase, then used by every verifier row.
    TListesMots m_listes;

private slots:
    // Small lists written as files and read back as the window does.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QDir(m_tmp.path()).mkdir(QStringLiteral("Bds"));
        QMap<int, QByteArray> contenus;
        contenus[2] = crlf({"AH", "AI", "OU"});
        contenus[3] = crlf({"AIR", "ami", "BAL"});           // a lower-case line
        contenus[4] = QByteArray("BATEAU\r\nVOIX\r\n");        // a longer line
        contenus[5] = crlf({"ABBES", "ABRIS", "AUBES", "ESSAI", "MAISON", "A BEL"});
        // ŒUVRES has six characters in the file but seven letters once folded, so the rows below
        // expect it at length 7.
        contenus[6] = QByteArray("\xEF\xBB\xBF") + QString("ÉCOLES\r\nMAISON\r\nŒUVRES\r\n").toUtf8();
        contenus[7] = utf16(QStringLiteral("BATEAUX\r\nCHÂTEAU\r\n"), false);
        contenus[8] = utf16(QStringLiteral("ABRICOTS\r\nAVIATEUR\r\n"), true);
        contenus[9] = QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Msftedit;}"
                                 "\\f0\\fs20 AVENTURES\\par\r\n\\'c9L\\'c9PHANTS\\par\r\n"
                                 "FEU\\{X\\}BOIS\\par\r\nC\\u338?URASSES\\par\r\n}");
        contenus[10] = QByteArray("\xC9LECTRIQUE\r\n\x8C" "ILLADERES\r\nMAGNIFIQUE\r\n"); // Windows-1252
        contenus[11] = QByteArray("   \r\n\r\nABRACADABRA"); // blank lines, no final break
        // 12 to 15 empty.
        for (auto it = contenus.cbegin(); it != contenus.cend(); ++it) {
            // f closes at the end of each pass, which flushes the bytes before chargerListesMots
            // reads them.
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(it.key())));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        for (int n = 12; n <= 15; ++n) {
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto erreur = chargerListesMots(m_tmp.filePath(QStringLiteral("Bds")), m_listes);
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
    }

    // A check as the window makes it, through the index built from those
    // hand-made files: every encoding read, lines folded as the lists write
    // words, a line of another length counted at its own.
    void verifier_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1");

        // MAISON is counted at six letters and A BEL has a space in it, so neither is expected
        // here although both stand in 5.bd.
        const QString tout5 = "ABBES\nABRIS\nAUBES\nESSAI";
        QTest::newRow("found") << "ESSAI" << MotExiste << "5" << "ESSAI";
        QTest::newRow("first of list") << "AH" << MotExiste << "2" << "AH";
        QTest::newRow("not found lists all") << "ESSAY" << MotAbsent << "5" << tout5;
        QTest::newRow("lower-case line") << "AMI" << MotExiste << "3" << "AMI";
        QTest::newRow("lower-case entry") << "ami" << MotExiste << "3" << "AMI";
        QTest::newRow("line of another length") << "BATEAU" << MotExiste << "6" << "BATEAU";
        QTest::newRow("empty entry") << "" << UneSeuleLettre << "0" << "";
        QTest::newRow("one letter") << "A" << UneSeuleLettre << "0" << "";
        // Spaces ask for the whole list of that length; the verdict is still MotAbsent.
        QTest::newRow("two spaces list all") << "  " << MotAbsent << "2" << "AH\nAI\nOU";
        QTest::newRow("three spaces list all") << "   " << MotAbsent << "3" << "AIR\nAMI\nBAL";
        QTest::newRow("blank lines skipped") << "ABRACADABRA" << MotExiste << "11" << "ABRACADABRA";
        QTest::newRow("empty list") << "ABCDEFGHIJKL" << MotAbsent << "12" << "";
        QTest::newRow("UTF-8 accent") << "ÉCOLES" << MotExiste << "6" << "ECOLES";
        QTest::newRow("UTF-8 ligature") << "ŒUVRES" << MotExiste << "7" << "OEUVRES";
        QTest::newRow("UTF-16LE") << "CHÂTEAU" << MotExiste << "7" << "CHATEAU";
        QTest::newRow("UTF-16BE") << "AVIATEUR" << MotExiste << "8" << "AVIATEUR";
        QTest::newRow("rich text") << "ÉLÉPHANTS" << MotExiste << "9" << "ELEPHANTS";
        QTest::newRow("Windows-1252 accent") << "ÉLECTRIQUE" << MotExiste << "10" << "ELECTRIQUE";
        QTest::newRow("Windows-1252 0x8C") << "ŒILLADERES" << MotExiste << "11" << "OEILLADERES";
        // Patterns: '?' stands for any one letter; the verdict counts the words.
        QTest::newRow("pattern, two holes") << "A?B?S" << "2 mots" << "5" << "ABBES\nAUBES";
        QTest::newRow("pattern, all holes") << "??" << "3 mots" << "2" << "AH\nAI\nOU";
        QTest::newRow("pattern, none") << "Z????" << "Aucun mot" << "5" << "";
        QTest::newRow("pattern, UTF-8") << "?COLES" << "1 mot" << "6" << "ECOLES";
        QTest::newRow("pattern, UTF-16") << "CH?TEAU" << "1 mot" << "7" << "CHATEAU";
        // The ligature needs two places here: COEURASSES has ten letters, and the holes take E and
        // U.
        QTest::newRow("pattern, rich text ligature") << "CO??RASSES" << "1 mot" << "10" << "COEURASSES";
    }
    void verifier()
    {
        QFETCH(QString, mot);
        QFETCH(QString, edit01);
        QFETCH(QString, edit02);
        QFETCH(QString, richEdit1);
        IndexMots index;
        index.construire(m_listes);
        const Verification v = verifierDansIndex(index, mot);
        QCOMPARE(v.Edit01, edit01);
        QCOMPARE(v.Edit02, edit02);
        QCOMPARE(v.RichEdit1, richEdit1);
        QCOMPARE(v.motif, mot.contains(QLatin1Char('?')));
        // An entry of spaces shows words without being a hit, and a pattern without a match shows
        // none; both must leave trouve false.
        QCOMPARE(v.trouve, !richEdit1.isEmpty() && edit01 != MotAbsent);
    }

    void decodage_data()
    {
        QTest::addColumn<QByteArray>("tampon");
        QTest::addColumn<int>("codage");
        QTest::addColumn<QString>("texte");
        // 0x81 has no character in Windows-1252 and must come through as U+0081 rather than be
        // lost.
        QTest::newRow("1252") << QByteArray("\x80\x97\xE9\x81") << int(CodageListe::Windows1252)
                              << QString::fromUtf16(u"€—é\u0081");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9") << int(CodageListe::Utf8)
                               << QStringLiteral("été");
        // The length is given because the first zero byte would otherwise end the literal. The
        // seven bytes are the mark, O, K and half a character, which is dropped.
        QTest::newRow("UTF-16LE odd byte") << QByteArray("\xFF\xFEO\0K\0X", 7) << int(CodageListe::Utf16LE)
                                           << QStringLiteral("OK");
        QTest::newRow("rtf unicode and escapes")
            << QByteArray("{\\rtf1{\\*\\unknown hidden}\\uc2 A\\u8212\\'97\\'97B\\tab C\\\\D\\~E\\line F}")
            << int(CodageListe::Rtf) << QString::fromUtf16(u"A—B\tC\\D\u00A0E\nF");
        // RTF writes the number as a signed 16-bit value: -4064 + 65536 = 61472, which is U+F020.
        QTest::newRow("rtf negative unicode") << QByteArray("{\\rtf1 \\u-4064?x}") << int(CodageListe::Rtf)
                                              << QString::fromUtf16(u"\uF020x");
        QTest::newRow("not rtf") << QByteArray("{\\rt") << int(CodageListe::Windows1252)
                                 << QStringLiteral("{\\rt");
    }
    void decodage()
    {
        QFETCH(QByteArray, tampon);
        QFETCH(int, codage);
        QFETCH(QString, texte);
        QCOMPARE(int(codageListe(tampon)), codage);
        QCOMPARE(texteListe(tampon), texte);
    }
};

QTEST_APPLESS_MAIN(TestWordSearch)
#include "test_verification.moc"
