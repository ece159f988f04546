// Answers and their clues: the link a definition cell's arrows make, and a
// clue rewritten in its cell as the dialog composes it.
#include "checker/GrillesVerification.h"
#include "definitions/Composer.h"
#include "idees/ReponsesGrille.h"

#include <QtTest>

using namespace kelvano;

namespace {

// A definition cell's text from its clues: "MONARQUE|RAS/DE PRES" is two
// clues, the second of two lines; "_" is a clue still to write (one blank
// line, as definitionAEcrire makes it).
QString cellule(const QString &clues)
{
    // Nine slots, three clues of three lines, with line k of clue i at i * 3 + k: "MONARQUE|RAS/DE
    // PRES" fills slots 0, 3 and 4. Anything beyond three clues or three lines is dropped.
    std::array<QString, 9> textes;
    const QStringList liste = clues.split(QLatin1Char('|'));
    for (int i = 0; i < liste.size() && i < 3; ++i) {
        const QStringList lignes = liste[i].split(QLatin1Char('/'));
        for (int k = 0; k < lignes.size() && k < 3; ++k)
            textes[std::size_t(i * 3 + k)] = lignes[k] == QLatin1String("_") ? QStringLiteral(" ") : lignes[k];
    }
    // Goes through the same composer as the dialog, so the cells have its centring and separators
    // rather than a hand-written imitation.
    return texteDefinition(ComposerDefinition(textes).lignes);
}

// "ROI@0,0#0:MONARQUE": the answer, its definition cell and clue, the
// clue's lines joined by '/'; only the linked answers.
QStringList liens(const GridDocument &doc)
{
    QStringList l;
    // The definition cell is read only when lie() holds; an answer without a link is skipped, so
    // an empty list means that nothing was linked.
    for (const ReponseGrille &r : reponsesGrille(doc)) {
        if (r.lie())
            l << QStringLiteral("%1@%2,%3#%4:%5")
                     .arg(r.mot)
                     .arg(r.caseDefinition->x())
                     .arg(r.caseDefinition->y())
                     .arg(r.indiceDefinition)
                     .arg(r.lignes.join(QLatin1Char('/')));
    }
    return l;
}

} // namespace

// Cells are written as the dialog writes them, then read back through the functions under test.
// liensFleches and imageCommeDefinition check which clue goes to which answer in a whole grid; the
// other tests work on one cell's text: splitting it into clues, replacing one, and counting the
// lines left. A clue's place in its cell is what ties these together, so blank clues have to keep
// theirs.
class TestReponsesGrille : public QObject
{
    Q_OBJECT
private slots:
    void liensFleches_data()
    {
        QTest::addColumn<QStringList>("grille");
        QTest::addColumn<QStringList>("definitions"); // "c,r=clues"
        QTest::addColumn<QStringList>("fleches");
        QTest::addColumn<QStringList>("attendu");
        // Positions are column, then row. From 0,0 the arrow D leads to ROI across, and DB to RAS
        // down column 1; a "." is an empty cell and reads as "?" in an answer.
        const QStringList g{"#ROI", "#A..", "#S.."};
        QTest::newRow("right edge: D then DB")
            << g << QStringList{"0,0=MONARQUE|A ZERO"} << QStringList{"D 0,0", "DB 0,0"}
            << QStringList{"ROI@0,0#0:MONARQUE", "RAS@0,0#1:A ZERO"};
        // Clues are shared out by the kind of arrow, not by the order of placing, so the result is
        // the same as in the row above.
        QTest::newRow("placing order does not matter")
            << g << QStringList{"0,0=MONARQUE|A ZERO"} << QStringList{"DB 0,0", "D 0,0"}
            << QStringList{"ROI@0,0#0:MONARQUE", "RAS@0,0#1:A ZERO"};
        QTest::newRow("bottom edge: BD before B")
            << QStringList{"##..", "#ROI", "#A..", "#S.."} << QStringList{"1,0=MONARQUE|A ZERO"}
            << QStringList{"B 1,0", "BD 1,0"} << QStringList{"ROI@1,0#0:MONARQUE", "RAS@1,0#1:A ZERO"};
        QTest::newRow("right edge before bottom edge")
            << QStringList{"#ROI", "S...", "A...", "C..."} << QStringList{"0,0=MONARQUE|BESACE"}
            << QStringList{"B 0,0", "D 0,0"} << QStringList{"ROI@0,0#0:MONARQUE", "SAC@0,0#1:BESACE"};
        // With two clues and one arrow nothing tells which clue is meant, so neither is linked,
        // rather than guessing the first.
        QTest::newRow("more clues than arrows: no link")
            << g << QStringList{"0,0=MONARQUE|A ZERO"} << QStringList{"D 0,0"} << QStringList{};
        QTest::newRow("more arrows than clues: no link")
            << g << QStringList{"0,0=MONARQUE"} << QStringList{"D 0,0", "DB 0,0"} << QStringList{};
        // The hidden arrow is left out of the count: one clue and one arrow remain, and they
        // match.
        QTest::newRow("a removed arrow does not count")
            << g << QStringList{"0,0=MONARQUE"} << QStringList{"DB 0,0 cache", "D 0,0"}
            << QStringList{"ROI@0,0#0:MONARQUE"};
        // The link exists even though the clue is blank, hence the empty text after "#0:".
        QTest::newRow("clue still to write")
            << g << QStringList{"0,0=_|A ZERO"} << QStringList{"D 0,0", "DB 0,0"}
            << QStringList{"ROI@0,0#0:", "RAS@0,0#1:A ZERO"};
        QTest::newRow("blank pair is one clue")
            << g << QStringList{"0,0=_/_/_|A ZERO"} << QStringList{"D 0,0", "DB 0,0"}
            << QStringList{"ROI@0,0#0:", "RAS@0,0#1:A ZERO"};
        QTest::newRow("lines of a clue, centring blanks trimmed")
            << g << QStringList{"0,0=_/CHEF/D'ETAT"} << QStringList{"D 0,0"}
            << QStringList{"ROI@0,0#0:CHEF/D'ETAT"};
        // DB leads to the A in the middle of RAS, where no answer starts. It still counts as the
        // second arrow, for "A ZERO"; if it were dropped, two clues would face one arrow and ARME
        // would lose its link as well.
        QTest::newRow("arrow into the middle of a word links nothing, keeps its place")
            << QStringList{"#ROI", "#A..", "#S.."} << QStringList{"0,1=ARME|A ZERO"}
            << QStringList{"DB 0,1", "D 0,1"} << QStringList{"A??@0,1#0:ARME"};
        QTest::newRow("an incomplete answer keeps its clue")
            << g << QStringList{"0,1=ARME"} << QStringList{"D 0,1"} << QStringList{"A??@0,1#0:ARME"};
        // The arrow points to column 3 of a grid whose last column is 2.
        QTest::newRow("last column: arrow out of the grid")
            << QStringList{"RO#", "SE#", "..#"} << QStringList{"2,0=BORD"} << QStringList{"D 2,0"}
            << QStringList{};
    }
    void liensFleches()
    {
        QFETCH(QStringList, grille);
        QFETCH(QStringList, definitions);
        QFETCH(QStringList, fleches);
        QFETCH(QStringList, attendu);
        GridDocument doc = test::grille(grille);
        for (const QString &d : definitions) {
            // Split at the first "=" only: the column and row come before it, the clues are all
            // that follows.
            const QStringList cle = d.section(QLatin1Char('='), 0, 0).split(QLatin1Char(','));
            doc.setCell(cle[0].toInt(), cle[1].toInt(), cellule(d.section(QLatin1Char('='), 1)));
        }
        test::ajouterFleches(doc, fleches);
        QCOMPARE(liens(doc), attendu);
    }

    // An arrow from the picture: the picture is the clue, none to write.
    void imageCommeDefinition()
    {
        GridDocument doc = test::grille({"*ROI", "#A..", "#S.."});
        test::ajouterFleches(doc, {"D 0,0"});
        const QVector<ReponseGrille> r = reponsesGrille(doc);
        // Across answers come first, from the top row down; the places 0 and 1 used here rely on
        // it.
        QCOMPARE(r.front().mot, QStringLiteral("ROI"));
        QVERIFY(r.front().parImage);
        QVERIFY(!r.front().lie());
        QVERIFY(!r.front().aEcrire());
        QCOMPARE(r.at(1).mot, QStringLiteral("A??"));
        QVERIFY(!r.at(1).parImage);
        // No arrow leads to this answer, and it still counts as one to write.
        QVERIFY(r.at(1).aEcrire());
    }

    void definitionsCase_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("clues"); // lines joined by '/'
        QTest::newRow("one") << cellule("MER") << QStringList{"MER"};
        QTest::newRow("three") << cellule("A|B/C|D") << QStringList{"A", "B/C", "D"};
        // Blank clues are returned as empty ones, not skipped, so the places of the clues after
        // them stay right.
        QTest::newRow("to write") << definitionAEcrire(2) << QStringList{"", ""};
        QTest::newRow("blank pair then a clue") << cellule("_/_/_|NID") << QStringList{"", "NID"};
        // No separator stands between the blank lines and NID, yet they are two clues: the blank
        // pair ends the first.
        QTest::newRow("blank pair in one block with the next clue")
            << QString(QString(28, u' ') + "\r\n  \r\nNID\r\n") << QStringList{"", "NID"};
        // Two separators in a row do not make an empty clue between them.
        QTest::newRow("double separator") << QString("A\r\n" + LigneTrait + "\r\n" + LigneTrait + "\r\nB\r\n")
                                          << QStringList{"A", "B"};
        QTest::newRow("no final CR LF") << QStringLiteral("LAC\r\nBLEU") << QStringList{"LAC/BLEU"};
    }
    void definitionsCase()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, clues);
        QStringList obtenu;
        // Qualified because the slot of the same name hides the free function; lignesDisponibles()
        // below needs it too.
        for (const QStringList &d : kelvano::definitionsCase(texte))
            obtenu << d.join(QLatin1Char('/'));
        QCOMPARE(obtenu, clues);
    }

    void remplacer_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("apres"); // "-" when refused
        QTest::newRow("into an empty cell") << QString() << 0 << QStringList{"MONARQUE"} << cellule("MONARQUE");
        // The second clue stays in the cell as one still to write, so its arrow keeps a clue.
        QTest::newRow("clue to write, first of two")
            << definitionAEcrire(2) << 0 << QStringList{"SAISON", "CHAUDE"} << cellule("SAISON/CHAUDE|_");
        QTest::newRow("clue to write, second of two")
            << definitionAEcrire(2) << 1 << QStringList{"CANICULE"} << cellule("_|CANICULE");
        QTest::newRow("a written clue replaced, the other kept")
            << cellule("LAC|MER") << 1 << QStringList{"OCEAN"} << cellule("LAC|OCEAN");
        // The clue becomes blank instead of vanishing; otherwise MER would move up and go to the
        // other arrow.
        QTest::newRow("no lines: back to a clue to write")
            << cellule("LAC|MER") << 0 << QStringList{} << cellule("_|MER");
        // A cell holds five lines in all, separators not counted: 2 + 1 + 2 fits, while 3 + 1 + 2
        // in the next row makes six and is refused.
        QTest::newRow("fifth line fits") << cellule("A/B|C") << 2 << QStringList{"D", "E"} << cellule("A/B|C|D/E");
        QTest::newRow("sixth line would be lost") << cellule("A/B/C|D") << 2 << QStringList{"E", "F"} << "-";
        // Thirteen letters, one more than a line takes.
        QTest::newRow("line too long") << definitionAEcrire(1) << 0 << QStringList{"ABCDEFGHIJKLM"} << "-";
        QTest::newRow("four lines") << definitionAEcrire(1) << 0 << QStringList{"A", "B", "C", "D"} << "-";
        // A place just past the last clue adds one. In an empty cell place 1 would leave a gap
        // before it, so that row is refused.
        QTest::newRow("a second clue after one to write")
            << definitionAEcrire(1) << 1 << QStringList{"MER"} << cellule("_|MER");
        QTest::newRow("no clue before it") << QString() << 1 << QStringList{"MER"} << "-";
        // The line of 26 characters could not be composed again as it stands, so the cell is
        // refused rather than its text lost.
        QTest::newRow("cell the dialog cannot give back")
            << QStringLiteral("UNE LIGNE BIEN TROP LONGUE\r\n") << 0 << QStringList{"MER"} << "-";
        QTest::newRow("letter cell") << QStringLiteral("A") << 0 << QStringList{"MER"} << "-";
    }
    void remplacer()
    {
        QFETCH(QString, avant);
        QFETCH(int, indice);
        QFETCH(QStringList, lignes);
        QFETCH(QString, apres);
        const std::optional<QString> t = remplacerDefinition(avant, indice, lignes);
        // A refusal comes back as no value and is turned into the table's "-".
        QCOMPARE(t.value_or(QStringLiteral("-")), apres);
    }

    void lignesDisponibles_data()
    {
        // The expected numbers are the smaller of three, the most one clue may have, and five less
        // the lines of the other clues. The clue asked about does not count itself: beside A/B and
        // C/D there is 5 - 4 = 1 line left, and alone there are 3, not 5.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("lignes");
        QTest::newRow("alone") << definitionAEcrire(1) << 0 << 3;
        QTest::newRow("beside a clue of three") << cellule("A/B/C|_") << 1 << 2;
        QTest::newRow("beside two of two") << cellule("A/B|_|C/D") << 1 << 1;
        QTest::newRow("no room") << cellule("A/B/C|D/E") << 2 << 0;
        QTest::newRow("empty cell") << QString() << 0 << 3;
    }
    void lignesDisponibles()
    {
        QFETCH(QString, texte);
        QFETCH(int, indice);
        QFETCH(int, lignes);
        QCOMPARE(kelvano::lignesDisponibles(texte, indice), lignes);
    }
};

QTEST_GUILESS_MAIN(TestReponsesGrille)
#include "test_reponsesgrille.moc"
