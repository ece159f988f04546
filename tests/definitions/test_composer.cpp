// The definition composer: every worked example, with the edits it rewrote.
#include "definitions/Composer.h"
#include "document/GridDocument.h"

#include <QTest>

using namespace kelvano;

namespace {

// Stays null, so it adds no line to the composed cell; a box meant as a blank line must hold at
// least one space.
const QString E;                               // empty edit
const QString S1 = QStringLiteral(" ");        // one space
const QString S2 = QStringLiteral("  ");       // two spaces: a blank line
const QString S3 = QStringLiteral("   ");
// Stands between two clues that both have lines. It is not counted among the five lines of text,
// so a cell with three clues can run to seven lines: A, trait, B, C, D, trait, E.
const QString SEP = LigneTrait;
// First line of a wholly blank clue. Three blank boxes become this line and one S2, so the pair
// takes two of the five text lines instead of three.
const QString B28 = QString(28, QLatin1Char(' '));

// Ends each line in the cell's text. The preview lines carry no line break, which is why the rows
// list them bare.
QString crlf() { return QStringLiteral("\r\n"); }

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. Most rows
// give nine box texts, three for each of three clues; the slots check composing them into preview
// lines, joining those lines into a cell's text, and splitting a text back into boxes. Text that
// finds no place has to come back in omises, and exacte says whether composing the boxes again
// gives the same cell.
class TestComposer : public QObject
{
    Q_OBJECT

private slots:
    void composer_data();
    void composer();
    // Every example composed, split back and composed again gives its text.
    void decomposer_data() { composer_data(); }
    void decomposer();
    void decomposerHandTyped_data();
    void decomposerHandTyped();
    // Typed texts past the five lines are told, not lost unsaid.
    void omittedTexts_data();
    void omittedTexts();
    // A cell of clues still to write opens in the dialog as one blank box
    // per clue and writes back unchanged.
    void definitionAEcrire_data();
    void definitionAEcrire();
};

// Boxes are indexed from 0: 0 to 2 hold clue 1, 3 to 5 clue 2 and 6 to 8 clue 3. decomposer() runs
// on these same rows but reads only the edits column, so a new row must also survive the round
// trip.
void TestComposer::composer_data()
{
    QTest::addColumn<QStringList>("edits");      // Edit1..Edit9
    QTest::addColumn<QStringList>("lignes");     // the preview, top to bottom
    // Holds indexes from 0, while the failure message in composer() counts from Edit1. A box that
    // already holds two spaces is not listed, since its text does not change.
    QTest::addColumn<QList<int>>("reecrits");    // edits turned from one space to two
    QTest::addColumn<QString>("texte");          // exact cell text, when the row pins it

    // A null string, which composer() tells apart from the empty but non-null QString("") of the
    // rows that pin an empty cell. Giving this a value, even an empty one, would pin every row
    // that uses it.
    const QString libre; // row does not pin the text; its shape is still checked
    QTest::newRow("one word") << QStringList{"MER", E, E, E, E, E, E, E, E}
                              << QStringList{"MER"} << QList<int>{} << libre;
    QTest::newRow("two clues, CR LF after every line")
        << QStringList{"GRAND", "LAC", E, "FLEUVE", E, E, E, E, E}
        << QStringList{"GRAND", "LAC", SEP, "FLEUVE"} << QList<int>{}
        << QString("GRAND" + crlf() + "LAC" + crlf() + QString(8, QChar(0x2014)) + crlf()
                   + "FLEUVE" + crlf());
    QTest::newRow("three clues") << QStringList{"A", E, E, "B", E, E, "C", E, E}
                                 << QStringList{"A", SEP, "B", SEP, "C"} << QList<int>{} << libre;
    // A clue that stands alone gets no separator, whichever group of boxes it was typed in.
    QTest::newRow("clue 2 only") << QStringList{E, E, E, "PORT", E, E, E, E, E}
                                 << QStringList{"PORT"} << QList<int>{} << libre;
    QTest::newRow("clue 3 only") << QStringList{E, E, E, E, E, E, "CAP", E, E}
                                 << QStringList{"CAP"} << QList<int>{} << libre;
    // The separator goes between clues that have lines, not between groups of boxes: with clue 2
    // empty there is one separator and not two in a row.
    QTest::newRow("empty clue 2 skipped") << QStringList{E, "ILE", E, E, E, E, "ROC", E, E}
                                          << QStringList{"ILE", SEP, "ROC"} << QList<int>{} << libre;
    QTest::newRow("single spaces around a word")
        << QStringList{S1, "MOT", S1, E, E, E, E, E, E} << QStringList{S2, "MOT", S2}
        << QList<int>{0, 2} << libre;
    // The text is 34 characters long: 28 spaces and CR LF make 30, two spaces and CR LF make 4.
    // The three boxes still turn to two spaces each, although only two lines come out.
    QTest::newRow("blank clue, 34 characters")
        << QStringList{S1, S1, S1, E, E, E, E, E, E} << QStringList{B28, S2} << QList<int>{0, 1, 2}
        << QString(B28 + crlf() + S2 + crlf());
    // Box 1 already holds two spaces, so only 0 and 2 are rewritten. NID follows the pair
    // directly: the blank pair takes the place of a separator.
    QTest::newRow("blank pair, no separator after it")
        << QStringList{S1, S2, S1, "NID", E, E, E, E, E} << QStringList{B28, S2, "NID"}
        << QList<int>{0, 2} << libre;
    // The third box is empty, not blank, so the clue is an ordinary one of two blank lines and
    // needs its separator before NID.
    QTest::newRow("two blank lines are not the blank clue")
        << QStringList{S1, S1, E, "NID", E, E, E, E, E} << QStringList{S2, S2, SEP, "NID"}
        << QList<int>{0, 1} << libre;
    // Three lines of clue 1 leave room for two more, so D and E are written and F and G are left
    // out. The separator between them uses up no place.
    QTest::newRow("limit inside clue 2") << QStringList{"A", "B", "C", "D", "E", "F", "G", E, E}
                                         << QStringList{"A", "B", "C", SEP, "D", "E"} << QList<int>{}
                                         << libre;
    // A, B, C, D and E fill the five lines. The space in the last box is never written, so it must
    // stay a single space: only a box that reaches the cell is rewritten.
    QTest::newRow("limit inside clue 3, later single space kept")
        << QStringList{"A", E, E, "B", "C", "D", "E", "F", S1}
        << QStringList{"A", SEP, "B", "C", "D", SEP, "E"} << QList<int>{} << libre;
    QTest::newRow("limit reached before single spaces")
        << QStringList{"A", "B", "C", "D", "E", S1, S1, E, E}
        << QStringList{"A", "B", "C", SEP, "D", "E"} << QList<int>{} << libre;
    // The blank pair counts as two lines, which leaves three for clue 2: A, B and C fit, D does
    // not.
    QTest::newRow("blank pair then full clue 2")
        << QStringList{S1, S1, S1, "A", "B", "C", "D", E, E} << QStringList{B28, S2, "A", "B", "C"}
        << QList<int>{0, 1, 2} << libre;
    QTest::newRow("one single space") << QStringList{S1, E, E, E, E, E, E, E, E}
                                      << QStringList{S2} << QList<int>{0} << QString(S2 + crlf());
    // QString("") is empty but not null, so this row does check that the text is empty.
    QTest::newRow("nothing typed") << QStringList{E, E, E, E, E, E, E, E, E} << QStringList{}
                                   << QList<int>{} << QString("");

    // Further edges.
    QTest::newRow("three spaces are neither blank nor rewritten")
        << QStringList{S3, S2, S1, "NID", E, E, E, E, E} << QStringList{S3, S2, S2, SEP, "NID"}
        << QList<int>{2} << libre;
    QTest::newRow("two spaces count as blank for the pair")
        << QStringList{S2, S2, S2, E, E, E, "X", E, E} << QStringList{B28, S2, "X"} << QList<int>{}
        << libre;
    // A separator with no clue before or after it is dropped, and the cell ends up with no text at
    // all.
    QTest::newRow("lone separator line") << QStringList{SEP, E, E, E, E, E, E, E, E}
                                         << QStringList{} << QList<int>{} << QString("");
    QTest::newRow("typed separator at the start")
        << QStringList{SEP, "MER", E, E, E, E, E, E, E} << QStringList{"MER"} << QList<int>{}
        << libre;
    QTest::newRow("one-letter line") << QStringList{"A", E, E, E, E, E, E, E, E}
                                     << QStringList{"A"} << QList<int>{} << QString("A\r\n");
}

// Checks the lines, then the rewritten boxes, then the joined text, and last that composing is
// stable: the boxes it hands back must compose to the same lines and come out unchanged.
void TestComposer::composer()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, lignes);
    QFETCH(QList<int>, reecrits);
    QFETCH(QString, texte);
    // std::copy below writes into an array of nine, so a row with more texts would run past its
    // end; this stops the row first.
    QCOMPARE(edits.size(), 9);

    std::array<QString, 9> entree;
    std::copy(edits.cbegin(), edits.cend(), entree.begin());
    const DefinitionComposee r = ComposerDefinition(entree);

    QCOMPARE(r.lignes, lignes);
    for (int i = 0; i < 9; ++i) {
        // A rewritten box is expected to hold exactly two spaces, any other box exactly what was
        // typed, including texts past the limit.
        const QString attendu = reecrits.contains(i) ? S2 : edits.at(i);
        if (r.textes[std::size_t(i)] != attendu)
            QFAIL(qPrintable(QStringLiteral("Edit%1 holds \"%2\", expected \"%3\"")
                                 .arg(i + 1).arg(r.textes[std::size_t(i)], attendu)));
    }

    const QString t = texteDefinition(r.lignes);
    if (!texte.isNull())
        QCOMPARE(t, texte);
    // Every line, the last included, ends with CR LF; no lines, no text.
    QCOMPARE(t.count(crlf()), lignes.size());
    QCOMPARE(t.isEmpty(), lignes.isEmpty());
    // Splitting after the final CR LF leaves one empty string at the end, so the expected list
    // carries one more entry than the lines.
    if (!lignes.isEmpty())
        QCOMPARE(t.split(crlf()), lignes + QStringList{QString()});

    // Composing again from the rewritten edits gives the same cell.
    const DefinitionComposee encore = ComposerDefinition(r.textes);
    QCOMPARE(encore.lignes, r.lignes);
    QVERIFY(encore.textes == r.textes);
}

// Compares texts and not boxes, because the cell does not record which boxes were used: PORT typed
// as clue 2 gives the same text as PORT typed as clue 1. A composed text must split without loss,
// so exacte holds and nothing is omitted.
void TestComposer::decomposer()
{
    QFETCH(QStringList, edits);
    std::array<QString, 9> entree;
    std::copy(edits.cbegin(), edits.cend(), entree.begin());
    const QString texte = texteDefinition(ComposerDefinition(entree).lignes);

    const DefinitionDecomposee d = DecomposerDefinition(texte);
    QCOMPARE(texteDefinition(ComposerDefinition(d.textes).lignes), texte);
    QVERIFY(d.exacte);
    QVERIFY(d.omises.isEmpty());
}

// These texts did not come from the composer, so they may break its rules. Text that fits no box
// is listed in omises; whatever else composing the boxes would alter is told in changements, with
// lines counted from 1.
void TestComposer::decomposerHandTyped_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("omises");
    QTest::addColumn<bool>("exacte");
    QTest::addColumn<QStringList>("changements"); // what composing the boxes again changes
    const QString trait = SEP + crlf();
    // A blank line of two spaces opens as a box holding one space, which composing turns back into
    // two, so the split is still exact.
    QTest::newRow("three clues, blank line")
        << "A\r\n  \r\nB\r\n" + trait + "C\r\n" + trait + "D\r\n"
        << QStringList{"A", S1, "B", "C", E, E, "D", E, E} << QStringList{} << true << QStringList{};
    QTest::newRow("a fourth line in a clue")
        << QString("UN\r\nDEUX\r\nTROIS\r\nQUATRE\r\n")
        << QStringList{"UN", "DEUX", "TROIS", E, E, E, E, E, E} << QStringList{"QUATRE"} << false
        << QStringList{};
    // D has no boxes left and goes to omises. The separator before it, sixth line of the text,
    // would then end the cell and is reported as a change.
    QTest::newRow("a fourth clue")
        << "A\r\n" + trait + "B\r\n" + trait + "C\r\n" + trait + "D\r\n"
        << QStringList{"A", E, E, "B", E, E, "C", E, E} << QStringList{"D"} << false
        << QStringList{"ligne 6 : le trait de séparation disparaît"};
    // The first word has 16 letters and is left out whole instead of cut at 12; NEL moves up into
    // the first box.
    QTest::newRow("a line over 12 characters")
        << QString("ANTICONSTITUTION\r\nNEL\r\n")
        << QStringList{"NEL", E, E, E, E, E, E, E, E} << QStringList{"ANTICONSTITUTION"} << false
        << QStringList{};
    QTest::newRow("typed in the cell without final line break")
        << QString("LAC\r\nSALE")
        << QStringList{"LAC", "SALE", E, E, E, E, E, E, E} << QStringList{} << false
        << QStringList{"la dernière ligne reçoit son retour à la ligne"};
    // All six lines have a box, so omises stays empty, yet composing stops at five lines of text.
    // F is the seventh line because the separator counts in the numbering.
    QTest::newRow("a sixth line of two clues")
        << "A\r\nB\r\nC\r\n" + trait + "D\r\nE\r\nF\r\n"
        << QStringList{"A", "B", "C", "D", "E", "F", E, E, E} << QStringList{} << false
        << QStringList{"ligne 7 : « F » disparaît"};
    // Three blank boxes compose to the 28-space line and one two-space line. Set against the three
    // lines typed, that is one line added at the top and the last two gone.
    QTest::newRow("three blank lines")
        << QString("  \r\n  \r\n  \r\n") << QStringList{S1, S1, S1, E, E, E, E, E, E} << QStringList{}
        << false
        << QStringList{"ligne 1 : une ligne blanche de 28 espaces s'ajoute",
                       "ligne 2 : une ligne blanche de 2 espaces disparaît",
                       "ligne 3 : une ligne blanche de 2 espaces disparaît"};
    QTest::newRow("a separator at the start")
        << trait + "MER\r\n" << QStringList{"MER", E, E, E, E, E, E, E, E} << QStringList{} << false
        << QStringList{"ligne 1 : le trait de séparation disparaît"};
    QTest::newRow("a separator at the end")
        << "MER\r\n" + trait << QStringList{"MER", E, E, E, E, E, E, E, E} << QStringList{} << false
        << QStringList{"ligne 2 : le trait de séparation disparaît"};
    QTest::newRow("a doubled separator")
        << "A\r\n" + trait + trait + "B\r\n" << QStringList{"A", E, E, "B", E, E, E, E, E} << QStringList{}
        << false << QStringList{"ligne 3 : le trait de séparation disparaît"};
    // The box keeps the single space, but the cell would come back with two, so the split is not
    // exact although no text is lost.
    QTest::newRow("a line of one space")
        << QString("MER\r\n \r\n") << QStringList{"MER", S1, E, E, E, E, E, E, E} << QStringList{} << false
        << QStringList{"ligne 2 : une ligne d'un espace devient une ligne blanche de 2 espaces"};
}

void TestComposer::decomposerHandTyped()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, omises);
    QFETCH(bool, exacte);
    QFETCH(QStringList, changements);
    const DefinitionDecomposee d = DecomposerDefinition(texte);
    QCOMPARE(QStringList(d.textes.cbegin(), d.textes.cend()), edits);
    QCOMPARE(d.omises, omises);
    QCOMPARE(d.exacte, exacte);
    QCOMPARE(d.changements, changements);
}

void TestComposer::omittedTexts_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("omises");
    QTest::newRow("all written") << QStringList{"A", "B", "C", "D", "E", E, E, E, E} << QStringList{};
    QTest::newRow("limit inside clue 2") << QStringList{"A", "B", "C", "D", "E", "F", "G", E, E}
                                         << QStringList{"F", "G"};
    // Omitted texts are given as typed, in box order: the single space is listed without being
    // widened, and the empty boxes are not listed.
    QTest::newRow("single spaces past the limit")
        << QStringList{"A", "B", "C", "D", "E", S1, E, E, "H"} << QStringList{S1, "H"};
    QTest::newRow("blank pair then full clue 2")
        << QStringList{S1, S1, S1, "A", "B", "C", "D", E, E} << QStringList{"D"};
}

void TestComposer::omittedTexts()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, omises);
    std::array<QString, 9> entree;
    std::copy(edits.cbegin(), edits.cend(), entree.begin());
    QCOMPARE(ComposerDefinition(entree).omises, omises);
}

// Each clue still to write is a line of two spaces, with a separator between clues. One such line
// per clue is not the blank pair, which needs all three boxes of a clue.
void TestComposer::definitionAEcrire_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("edits");
    const QString trait = SEP + crlf();
    QTest::newRow("one") << 1 << S2 + crlf() << QStringList{S1, E, E, E, E, E, E, E, E};
    QTest::newRow("two") << 2 << S2 + crlf() + trait + S2 + crlf() << QStringList{S1, E, E, S1, E, E, E, E, E};
    QTest::newRow("three") << 3 << S2 + crlf() + trait + S2 + crlf() + trait + S2 + crlf()
                           << QStringList{S1, E, E, S1, E, E, S1, E, E};
}

void TestComposer::definitionAEcrire()
{
    QFETCH(int, n);
    QFETCH(QString, texte);
    QFETCH(QStringList, edits);
    // The namespace is needed here: inside the class the bare name finds this slot, which takes no
    // argument and hides the function under test.
    QCOMPARE(kelvano::definitionAEcrire(n), texte);
    // The grid must take a cell of nothing but blank lines for a definition, not for an empty
    // letter cell.
    QVERIFY(estDefinition(texte));
    const DefinitionDecomposee d = DecomposerDefinition(texte);
    QCOMPARE(QStringList(d.textes.cbegin(), d.textes.cend()), edits);
    QVERIFY(d.exacte);
}

// Runs without a GUI application, as these functions work on strings alone.
QTEST_GUILESS_MAIN(TestComposer)
#include "test_composer.moc"
