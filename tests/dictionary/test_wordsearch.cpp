// Checking words against the lists: verdicts, listing, patterns, encodings.
#include "dictionary/WordSearch.h"

#include <QtTest>

using namespace kelvano;

namespace {

// Checks the search that works on the text of a list itself, without folding: case and accents
// must match as written. initTestCase writes encoded lists to a temporary Bds folder and loads
// them into m_listes; verifierMot then picks the list by the length of the entry, puts it in a
// TexteListe and selects the hit there. Entries with '?' go the same way but list every matching
// word. The remaining tests drive TexteListe and the decoding functions directly, with no files.
QByteArray crlf(const QStringList &lignes)
{
    QByteArray b;
    // Good for ASCII words and Latin-1 accents; a character such as Œ lies beyond U+00FF and would
    // be lost in toLatin1.
    for (const QString &l : lignes)
        b += l.toLatin1() + "\r\n";
    return b;
}

QByteArray utf16(const QString &texte, bool be)
{
    // The byte order mark comes first, since nothing else in the file tells which half of a
    // character leads.
    QByteArray b = be ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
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
    // Loaded once by initTestCase and shared by the verifier and motifs rows, which each bring
    // their own TexteListe.
    TListesMots m_listes;

private slots:
    // Small lists written as files and read back as the window does.
    void initTestCase()
    {
        // When a check fails in initTestCase, Qt Test skips the test functions, so no row runs on
        // half-loaded lists.
        QVERIFY(m_tmp.isValid());
        QDir(m_tmp.path()).mkdir(QStringLiteral("Bds"));
        QMap<int, QByteArray> contenus;
        contenus[2] = crlf({"AH", "AI", "OU"});
        contenus[3] = crlf({"AIR", "ami", "BAL"});           // a lower-case line
        contenus[4] = QByteArray("BATEAU\r\nVOIX\r\n");        // a longer line
        // MAISON is too long for this file and A BEL holds a space: the first serves the substring
        // row, the second the pattern row about spaces.
        contenus[5] = crlf({"ABBES", "ABRIS", "AUBES", "ESSAI", "MAISON", "A BEL"});
        contenus[6] = QByteArray("\xEF\xBB\xBF") + QString("ÉCOLES\r\nMAISON\r\nŒUVRES\r\n").toUtf8();
        contenus[7] = utf16(QStringLiteral("BATEAUX\r\nCHÂTEAU\r\n"), false);
        contenus[8] = utf16(QStringLiteral("ABRICOTS\r\nAVIATEUR\r\n"), true);
        // \par ends a line here; the raw CR LF after it is not text in RTF, so it must not add
        // blank lines to the expected listing.
        contenus[9] = QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Msftedit;}"
                                 "\\f0\\fs20 AVENTURES\\par\r\n\\'c9L\\'c9PHANTS\\par\r\n"
                                 "FEU\\{X\\}BOIS\\par\r\nC\\u338?URASSES\\par\r\n}");
        contenus[10] = QByteArray("\xC9LECTRIQUE\r\n\x8C" "ILLADERES\r\nMAGNIFIQUE\r\n"); // Windows-1252
        contenus[11] = QByteArray("   \r\n\r\nABRACADABRA"); // blank lines, no final break
        // 12 to 15 empty.
        for (auto it = contenus.cbegin(); it != contenus.cend(); ++it) {
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(it.key())));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        for (int n = 12; n <= 15; ++n) {
            // Opening for writing is enough to create the file with no bytes in it.
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // An empty result means success; otherwise it holds the message, which the next line
        // prints with the failure.
        const auto erreur = chargerListesMots(m_tmp.filePath(QStringLiteral("Bds")), m_listes);
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
    }

    void verifier_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1");

        // Every line of 5.bd as written, the six-letter one and the one with a space included.
        const QString tout5 = "ABBES\nABRIS\nAUBES\nESSAI\nMAISON\nA BEL";
        QTest::newRow("found") << "ESSAI" << MotExiste << "5" << "ESSAI";
        QTest::newRow("first of list") << "AH" << MotExiste << "2" << "AH";
        QTest::newRow("not found lists all") << "ESSAY" << MotAbsent << "5" << tout5;
        // The comparison keeps case: 3.bd holds ami, so AMI is absent and the list is shown
        // instead.
        QTest::newRow("lower-case line never found") << "AMI" << MotAbsent << "3" << "AIR\nami\nBAL";
        QTest::newRow("same case found") << "ami" << MotExiste << "3" << "ami";
        // Four letters choose 4.bd, where BATE is the start of BATEAU; a plain search does not ask
        // for whole lines.
        QTest::newRow("substring of a longer line") << "BATE" << MotExiste << "4" << "BATE";
        QTest::newRow("inside a line") << "AISON" << MotExiste << "5" << "AISON";
        QTest::newRow("across a line break") << "HAI" << MotAbsent << "3" << "AIR\nami\nBAL";
        QTest::newRow("empty entry") << "" << UneSeuleLettre << "0" << "";
        QTest::newRow("one letter") << "A" << UneSeuleLettre << "0" << "";
        QTest::newRow("one space") << " " << UneSeuleLettre << "0" << "";
        QTest::newRow("two spaces list all") << "  " << MotAbsent << "2" << "AH\nAI\nOU";
        QTest::newRow("fifteen spaces, empty list") << QString(15, ' ') << MotAbsent << "15" << "";
        QTest::newRow("three spaces list all") << "   " << MotAbsent << "3" << "AIR\nami\nBAL";
        // No line holds eleven spaces, so the text is shown whole, with its line of three spaces
        // and its empty line.
        QTest::newRow("eleven spaces, blank lines") << QString(11, ' ') << MotAbsent << "11"
                                                   << "   \n\nABRACADABRA";
        QTest::newRow("no final line break") << "ABRACADABRA" << MotExiste << "11" << "ABRACADABRA";
        QTest::newRow("empty list") << "ABCDEFGHIJKL" << MotAbsent << "12" << "";
        QTest::newRow("UTF-8 mark") << "ÉCOLES" << MotExiste << "6" << "ÉCOLES";
        // Œ counts as one character, so the entry has six and is looked for in 6.bd.
        QTest::newRow("UTF-8 ligature") << "ŒUVRES" << MotExiste << "6" << "ŒUVRES";
        QTest::newRow("UTF-8 not found") << "ECOLES" << MotAbsent << "6" << "ÉCOLES\nMAISON\nŒUVRES";
        QTest::newRow("UTF-16LE") << "CHÂTEAU" << MotExiste << "7" << "CHÂTEAU";
        QTest::newRow("UTF-16LE not found") << "CHATEAU" << MotAbsent << "7" << "BATEAUX\nCHÂTEAU";
        QTest::newRow("UTF-16BE") << "AVIATEUR" << MotExiste << "8" << "AVIATEUR";
        QTest::newRow("rich text") << "ÉLÉPHANTS" << MotExiste << "9" << "ÉLÉPHANTS";
        // Nine characters choose 9.bd. The listing has its four word lines and nothing of the
        // font, colour or generator groups.
        QTest::newRow("rich text hides its tables") << "ARIAL;ABC" << MotAbsent << "9"
                                                    << "AVENTURES\nÉLÉPHANTS\nFEU{X}BOIS\nCŒURASSES";
        QTest::newRow("Windows-1252 accent") << "ÉLECTRIQUE" << MotExiste << "10" << "ÉLECTRIQUE";
        QTest::newRow("Windows-1252 0x8C") << "ŒILLADERES" << MotExiste << "10" << "ŒILLADERES";
        // Ā has no byte in Windows-1252; the word must be told as absent, not matched to É or to a
        // replacement character.
        QTest::newRow("not in Windows-1252") << "ĀLECTRIQUE" << MotAbsent << "10"
                                            << "ÉLECTRIQUE\nŒILLADERES\nMAGNIFIQUE";
    }
    void verifier()
    {
        QFETCH(QString, mot);
        QFETCH(QString, edit01);
        QFETCH(QString, edit02);
        QFETCH(QString, richEdit1);
        // A new TexteListe for each row, so no earlier selection can move the point where the
        // search starts.
        TexteListe richEdit2;
        const Verification v = verifierMot(m_listes, mot, richEdit2);
        QCOMPARE(v.Edit01, edit01);
        QCOMPARE(v.Edit02, edit02);
        QCOMPARE(v.RichEdit1, richEdit1);
        QCOMPARE(v.trouve, edit01 == MotExiste);
        if (v.trouve) {
            // The hit is selected in the list, at its first occurrence.
            QCOMPARE(richEdit2.SelLength, mot.size());
            QCOMPARE(richEdit2.texte().mid(richEdit2.SelStart, mot.size()), mot);
            // The text is compared from its beginning, so a later occurrence of the same word
            // would fail here.
            QCOMPARE(richEdit2.SelStart, richEdit2.texte().indexOf(mot));
        } else {
            QCOMPARE(richEdit2.SelLength, 0);
        }
    }

    // '?' stands for any one letter; every matching word is listed.
    void motifs_data()
    {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("richEdit1");
        QTest::newRow("two holes") << "A?B?S" << MotExiste << "ABBES\nAUBES";
        QTest::newRow("all holes") << "??" << MotExiste << "AH\nAI\nOU";
        QTest::newRow("one hit") << "?SSAI" << MotExiste << "ESSAI";
        QTest::newRow("no hit") << "Z????" << MotAbsent << "";
        // A BEL in 5.bd would fit if the hole accepted a space.
        QTest::newRow("a space is no letter") << "A?BEL" << MotAbsent << "";
        QTest::newRow("longer line not a word") << "?OIX" << MotExiste << "VOIX";
        // Fixed letters keep their case, so MI does not match the end of ami; the hole in the next
        // row takes any case.
        QTest::newRow("lower-case fixed letter") << "?MI" << MotAbsent << "";
        QTest::newRow("hole takes lower case") << "a?i" << MotExiste << "ami";
        // É takes two bytes in this UTF-8 file, yet a single hole must cover it.
        QTest::newRow("hole takes an accent, UTF-8") << "?COLES" << MotExiste << "ÉCOLES";
        QTest::newRow("hole takes an accent, 1252") << "?LECTRIQUE" << MotExiste << "ÉLECTRIQUE";
        QTest::newRow("hole takes a ligature, 1252") << "?ILLADERES" << MotExiste << "ŒILLADERES";
        QTest::newRow("UTF-16") << "CH?TEAU" << MotExiste << "CHÂTEAU";
        QTest::newRow("rich text") << "C?URASSES" << MotExiste << "CŒURASSES";
        // Nine holes leave out FEU{X}BOIS, which has ten characters, and count Œ as one.
        QTest::newRow("rich text ligature") << "?????????" << MotExiste
                                            << "AVENTURES\nÉLÉPHANTS\nCŒURASSES";
        QTest::newRow("last line without break") << "ABRA???ABRA" << MotExiste << "ABRACADABRA";
        QTest::newRow("empty list") << "????????????" << MotAbsent << "";
    }
    void motifs()
    {
        QFETCH(QString, motif);
        QFETCH(QString, edit01);
        QFETCH(QString, richEdit1);
        TexteListe richEdit2;
        const Verification v = verifierMot(m_listes, motif, richEdit2);
        QVERIFY(v.motif);
        QCOMPARE(v.Edit01, edit01);
        QCOMPARE(v.Edit02, QString::number(motif.size()));
        QCOMPARE(v.RichEdit1, richEdit1);
        // The selection falls on the first word listed, which section takes from before the first
        // line break.
        if (v.trouve)
            QCOMPARE(richEdit2.texte().mid(richEdit2.SelStart, richEdit2.SelLength),
                     richEdit1.section(QLatin1Char('\n'), 0, 0));
    }

    // A search goes on after the current selection.
    void rechercheApresLaSelection()
    {
        TexteListe liste;
        // Offsets in this text: A 0, B 1, A 2, B 3, CR 4, LF 5, X 6, X 7, A 8, B 9.
        liste.charger("ABAB\r\nXXAB\r\n");
        QCOMPARE(liste.chercher(u"AB"), 0);
        QCOMPARE(liste.chercher(u"AB", 1), 2);
        // Selecting the first four characters makes the next search start at 4, past both hits of
        // the first line. The next one is at 8, which also shows that CR LF counts as two
        // positions.
        liste.SelStart = 0;
        liste.SelLength = 4;
        const Verification v = rechercherMot(liste, QStringLiteral("AB"));
        QVERIFY(v.trouve);
        QCOMPARE(liste.SelStart, 8);
        // Loading again forgets the selection.
        liste.charger("ABAB\r\n");
        QCOMPARE(liste.SelLength, 0);
        // A start beyond the end of the text gives -1, the same answer as a word that is not
        // there.
        QCOMPARE(liste.chercher(u"AB", 100), -1);
    }

    void decodage_data()
    {
        QTest::addColumn<QByteArray>("tampon");
        QTest::addColumn<int>("codage");
        QTest::addColumn<QString>("texte");
        QTest::newRow("1252") << QByteArray("\x80\x97\xE9\x81") << int(CodageListe::Windows1252)
                              << QString::fromUtf16(u"€—é\u0081");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9") << int(CodageListe::Utf8)
                               << QStringLiteral("été");
        // Seven bytes: the mark, two whole characters and a lone X, whose missing half makes it
        // drop out.
        QTest::newRow("UTF-16LE odd byte") << QByteArray("\xFF\xFEO\0K\0X", 7) << int(CodageListe::Utf16LE)
                                           << QStringLiteral("OK");
        QTest::newRow("rtf unicode and escapes")
            << QByteArray("{\\rtf1{\\*\\unknown hidden}\\uc2 A\\u8212\\'97\\'97B\\tab C\\\\D\\~E\\line F}")
            << int(CodageListe::Rtf) << QString::fromUtf16(u"A—B\tC\\D\u00A0E\nF");
        // The negative number is a signed 16-bit value: 65536 - 4064 = 61472, or U+F020. The ?
        // after it is the fallback and is skipped, while x stays.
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

    void texteAfficheDesFinsDeLigne()
    {
        TexteListe liste;
        // CR LF, a lone CR and a lone LF each end one line, and the doubled CR LF leaves one empty
        // line before SIX.
        liste.charger("UN\r\nDEUX\rTROIS\nQUATRE\r\n\r\nSIX");
        QCOMPARE(liste.texteAffiche(), QStringLiteral("UN\nDEUX\nTROIS\nQUATRE\n\nSIX"));
        // The literal is cut after \xFE because the A that follows would be read as another hex
        // digit. The length, 2 bytes of mark and 6 characters of 2, keeps the zero bytes in.
        liste.charger(QByteArray("\xFF\xFE" "A\0\r\0\n\0B\0\r\0\n\0", 14));
        QCOMPARE(liste.texteAffiche(), QStringLiteral("A\nB"));
    }
};

QTEST_APPLESS_MAIN(TestWordSearch)
#include "test_wordsearch.moc"
