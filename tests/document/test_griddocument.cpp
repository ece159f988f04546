/*
 * Checks the plain data side of a puzzle: the state a new GridDocument starts with, its cell store
 * and size limits, the rule that tells a definition from a letter, and the free functions that
 * convert colours and integers and word the error messages. A slot with a _data partner runs once
 * per named row, so a failure names the row that broke. Each slot builds its own values, so no
 * state passes between them and their order does not matter.
 */
#include "document/Conversions.h"
#include "document/GridDocument.h"

#include <QTest>

using namespace kelvano;

class TestGridDocument : public QObject
{
    Q_OBJECT

private slots:
    void startValues()
    {
        const GridDocument doc;
        QCOMPARE(doc.ColCount(), 17);
        QCOMPARE(doc.RowCount(), 10);
        QCOMPARE(int(doc.Sens), 1);
        // The count leaves out the placeholder in slot 0: the list has size 1 while NbFleches() is
        // 0, so real markers start at index 1.
        QCOMPARE(doc.NbFleches(), 0);
        QCOMPARE(doc.NbEffacees, 0);
        QCOMPARE(doc.CouleurTexte, Couleur(0x800000));
        QCOMPARE(doc.CouleurFond, Couleur(16119285));
        QCOMPARE(doc.NomImage, QStringLiteral("0"));
        // Slot 0: the placeholder, hidden, at -100, -100, kind 0.
        QCOMPARE(doc.Fleches.size(), 1);
        QCOMPARE(doc.Fleches[0].Tag, 0);
        QCOMPARE(doc.Fleches[0].Left, -100);
        QCOMPARE(doc.Fleches[0].Top, -100);
        QVERIFY(!doc.Fleches[0].Visible);
    }

    void cellKind_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("definition");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one space") << QStringLiteral(" ") << false;
        QTest::newRow("one letter") << QStringLiteral("A") << false;
        QTest::newRow("two letters") << QStringLiteral("AB") << true;
        // Line ends count as characters: this text is three long, so it falls on the definition
        // side although it shows a single letter.
        QTest::newRow("letter and CR LF") << QStringLiteral("A\r\n") << true;
        QTest::newRow("separator") << LigneTrait + QStringLiteral("\r\n") << true;
    }
    void cellKind()
    {
        QFETCH(QString, texte);
        QFETCH(bool, definition);
        QCOMPARE(estDefinition(texte), definition);
    }

    // Shrinking hides columns 5 to 16 but must not clear them. A width is typed digit by digit, so
    // 12 passes through 1, and clearing would lose letters on the way.
    void textsSurviveShrinking()
    {
        GridDocument doc;
        for (int c = 0; c < 17; ++c)
            doc.setCell(c, 2, QString(QChar(u'A' + c)));
        doc.setColCount(5);
        QCOMPARE(doc.ColCount(), 5);
        doc.setColCount(17);
        for (int c = 0; c < 17; ++c)
            QCOMPARE(doc.cell(c, 2), QString(QChar(u'A' + c)));
    }

    // Both dimensions are held to 1 to 30 rather than refused: 0 and -4 give 1, 45 gives 30.
    void sizeLimits_data()
    {
        QTest::addColumn<int>("demande");
        QTest::addColumn<int>("obtenu");
        QTest::newRow("below one") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("thirty") << 30 << 30;
        QTest::newRow("above thirty") << 45 << 30;
    }
    void sizeLimits()
    {
        QFETCH(int, demande);
        QFETCH(int, obtenu);
        GridDocument doc;
        doc.setColCount(demande);
        doc.setRowCount(demande);
        QCOMPARE(doc.ColCount(), obtenu);
        QCOMPARE(doc.RowCount(), obtenu);
    }

    // The store has its own bounds, 0 to 29, whatever size is shown. -1 and 30 are the nearest
    // indexes outside: a write there is dropped and a read gives an empty text.
    void cellsOutsideTheStoreAreEmptyAndIgnored()
    {
        GridDocument doc;
        doc.setCell(30, 0, QStringLiteral("X"));
        doc.setCell(-1, 0, QStringLiteral("X"));
        QVERIFY(doc.cell(30, 0).isEmpty());
        QVERIFY(doc.cell(-1, 0).isEmpty());
        QVERIFY(doc.cell(0, 30).isEmpty());
    }

    void colourConversion()
    {
        // 0x00BBGGRR: navy is blue 0x80.
        QCOMPARE(versQRgb(0x800000), qRgb(0, 0, 0x80));
        QCOMPARE(versQRgb(0x0000FF), qRgb(0xFF, 0, 0));
        // Three different bytes show the order: red 0x12 goes to the low byte and blue 0x56 to the
        // high one.
        QCOMPARE(depuisQRgb(qRgb(0x12, 0x34, 0x56)), Couleur(0x563412));
        // 16119285 is 0xF5F5F5. qRgb() adds an alpha byte of 0xFF, which the way back has to leave
        // out for the value to match.
        QCOMPARE(depuisQRgb(versQRgb(16119285)), Couleur(16119285));
    }

    void integerConversion_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("valeur");
        QTest::newRow("plain") << QStringLiteral("17") << true << 17;
        QTest::newRow("leading zero") << QStringLiteral("07") << true << 7;
        QTest::newRow("negative") << QStringLiteral("-1") << true << -1;
        QTest::newRow("plus") << QStringLiteral("+3") << true << 3;
        // 1 * 16 + 15 = 31.
        QTest::newRow("hex dollar") << QStringLiteral("$1F") << true << 31;
        QTest::newRow("hex 0x") << QStringLiteral("0x10") << true << 16;
        QTest::newRow("int max") << QStringLiteral("2147483647") << true << 2147483647;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("space") << QStringLiteral(" 1") << false << 0;
        QTest::newRow("trailing space") << QStringLiteral("1 ") << false << 0;
        QTest::newRow("letters") << QStringLiteral("12a") << false << 0;
        QTest::newRow("overflow") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
        QTest::newRow("file name") << QStringLiteral("image.jpg") << false << 0;
        // The digits alone, 2147483648, do not fit an int, so the sign has to be taken into
        // account before the range is judged.
        QTest::newRow("int min") << QStringLiteral("-2147483648") << true << INT_MIN;
        // 62 characters, yet a small value: length alone must not count as overflow.
        QTest::newRow("many leading zeros") << QString(60, u'0') + QStringLiteral("42") << true << 42;
        QTest::newRow("hex leading zeros") << QStringLiteral("0x") + QString(30, u'0') + QStringLiteral("FF")
                                           << true << 255;
        // This is 2 to the power 32. Keeping only the low 32 bits would give 0, a believable
        // value, so it has to be refused.
        QTest::newRow("hex overflow") << QStringLiteral("$100000000") << false << 0;
        QTest::newRow("million digits") << QString(1000000, u'9') << false << 0;
    }
    void integerConversion()
    {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        QFETCH(int, valeur);
        const std::optional<int> v = convertirEntier(texte);
        QCOMPARE(v.has_value(), valide);
        // The 0 in the refused rows is only a filler, and reading an empty optional is undefined
        // behaviour.
        if (valide)
            QCOMPARE(*v, valeur);
    }

    // A text from a file may be of any length: a message quotes at most 40
    // characters of it, and of a file name.
    void citations_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cite");
        const QString quarante = QStringLiteral("0123456789").repeated(4);
        QTest::newRow("court") << QStringLiteral("12a") << QStringLiteral("12a");
        QTest::newRow("vide") << QString() << QString();
        QTest::newRow("40 caractères") << quarante << quarante;
        // One character too many costs two: 39 are kept and the ellipsis is the 40th.
        QTest::newRow("41 caractères") << quarante + QStringLiteral("X") << quarante.left(39) + QStringLiteral("…");
        QTest::newRow("2 Mo") << QString(2 * 1024 * 1024, u'7') << QString(39, u'7') + QStringLiteral("…");
        // Never half of a character made of two UTF-16 units.
        QTest::newRow("emoji coupé") << QString(38, u'A') + QStringLiteral("😀😀")
                                      << QString(38, u'A') + QStringLiteral("…");
    }
    void citations()
    {
        QFETCH(QString, texte);
        QFETCH(QString, cite);
        QCOMPARE(citation(texte), cite);
        // The size counts UTF-16 units. In the emoji row, 38 letters and two pairs make 42 units;
        // a cut after 39 would split the first pair, so 38 letters and the ellipsis remain, 39
        // units.
        QVERIFY(citation(texte).size() <= LongueurCitation);
        QCOMPARE(messageEntierIncorrect(texte), QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(cite));
        // In a path, the file name is cut and the folder kept.
        const QString dossier = QStringLiteral("/home/marie/Documents/Mots fléchés/2025/");
        // For the empty row the path ends in its separator and has to come back unchanged.
        QCOMPARE(citationChemin(dossier + texte), dossier + cite);
        // A backslash ends the folder part too, on whatever platform the test runs.
        QCOMPARE(citationChemin(QStringLiteral("C:\\Grilles\\") + texte), QStringLiteral("C:\\Grilles\\") + cite);
        QCOMPARE(messageOuvertureImpossible(dossier + texte, QStringLiteral("Accès refusé")),
                 QStringLiteral("Impossible d'ouvrir le fichier \"%1%2\". Accès refusé").arg(dossier, cite));
        QCOMPARE(messageCreationImpossible(dossier + texte, QStringLiteral("Accès refusé")),
                 QStringLiteral("Impossible de créer le fichier \"%1%2\". Accès refusé").arg(dossier, cite));
    }

    void platformMessages()
    {
        QCOMPARE(messageEntierIncorrect(QString()), QStringLiteral("'' n'est pas une valeur entière correcte"));
        QCOMPARE(messageIndexHorsLimites(23), QStringLiteral("Index de liste hors limites (23)"));
        QCOMPARE(messageOuvertureImpossible(QStringLiteral("/a/b.txt"), QStringLiteral("Fichier introuvable")),
                 QStringLiteral("Impossible d'ouvrir le fichier \"/a/b.txt\". Fichier introuvable"));
    }
};

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestGridDocument)
#include "test_griddocument.moc"
