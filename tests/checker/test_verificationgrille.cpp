// The grid checker's rules on small ASCII grids, each with its full report,
// and the arrows "Placer les flèches" would place.
#include "checker/VerificationGrille.h"

#include "GrillesVerification.h"
#include "definitions/Composer.h"
#include "document/FormatGrille.h"

#include <QFile>
#include <QTest>

using namespace kelvano;

using kelvano::test::ajouterFleches;
using kelvano::test::grille;

namespace {

const IndexMots &index()
{
    static const IndexMots i = [] {
        IndexMots index;
        TListesMots listes;
        listes[0] = "NE\r\nON\r\nOR\r\nRE\r\n";
        listes[1] = "LAC\r\nMER\r\nROI\r\n";
        // An own word of four letters, a length that no list here covers, so ZORG can be known
        // through it alone.
        index.construire(listes, {QStringLiteral("zorg")});
        return index;
    }();
    return i;
}

} // namespace

// Grids are written as rows of characters, turned into a document by grille, given arrows by
// ajouterFleches, and handed to the code under test. Three things are checked: the report of
// verifierGrille with the cells of its problems, the clues counted in a cell's text, and the
// arrows flechesAPlacer proposes. Each _data method fills the table that Qt Test runs through the
// method of the same name. The rows expect exact texts, so a changed wording or order fails them.
class TestChecker : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void problemCells();
    void clues_data();
    void clues();
    void arrowsToPlace_data();
    void arrowsToPlace();
    void exampleWithoutOneArrow();
};

// In a row, # is a definition cell with one clue, = one without a clue, 2 one with two clues, a
// point an empty cell and * a part of the picture. An arrow is its kind, then the column and row
// of its cell from 0, while the reports give row and column from 1: "D 0,2" is reported at ligne
// 3, colonne 1. The kinds are D to the right, DB to the right then down, B below, BD below then to
// the right. A report is ordered by kind of problem, not by row.
void TestChecker::rules_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fleches");
    QTest::addColumn<QStringList>("rapport");

    QTest::newRow("publishable") << QStringList{"=##", "#OR", "#NE"}
                                 << QStringList{"B 1,0", "B 2,0", "D 0,1", "D 0,2"} << QStringList{};
    // The first arrow starts from a picture cell, which may hold the clue like a definition cell.
    // ZORG is known from the own words, and MÉR matches MER in spite of its accent.
    QTest::newRow("own word, accent, picture as a clue")
        << QStringList{"**ZORG", "**====", "==#MÉR"} << QStringList{"D 1,0", "D 2,2"} << QStringList{};

    // 1. Words of no list.
    QTest::newRow("unknown word") << QStringList{"#LAX"} << QStringList{"D 0,0"}
                                  << QStringList{"Mot inconnu : LAX (ligne 1, colonne 2, horizontal)"};
    QTest::newRow("unknown word down to the edge") << QStringList{"#", "O", "X"} << QStringList{"B 0,0"}
                                                   << QStringList{"Mot inconnu : OX (ligne 2, colonne 1, vertical)"};
    // Both answers have 16 cells. The full one can be looked up in no list and is a remark; the
    // one with an empty cell stays a problem, so nombreErreurs is 1 here.
    QTest::newRow("longer than the lists")
        << QStringList{"#ABCDEFGHIJKLMNOP", "=================", "#ABCDEFGHIJKLMNO."} << QStringList{"D 0,0", "D 0,2"}
        << QStringList{"Mot incomplet : ABCDEFGHIJKLMNO?, plus de 15 lettres : non vérifiable (ligne 3, colonne 2, horizontal)",
                       "Mot non vérifiable : ABCDEFGHIJKLMNOP (ligne 1, colonne 2, horizontal)"};

    // 2. Empty cells.
    QTest::newRow("incomplete") << QStringList{"#L.C", "====", "#..."} << QStringList{"D 0,0", "D 0,2"}
                                << QStringList{"Mot incomplet : L?C, 1 mot possible (ligne 1, colonne 2, horizontal)",
                                               "Mot incomplet : ???, 3 mots possibles (ligne 3, colonne 2, horizontal)"};
    QTest::newRow("no word fits") << QStringList{"#X.."} << QStringList{"D 0,0"}
                                  << QStringList{"Mot impossible à compléter : X??, aucun mot ne convient (ligne 1, colonne 2, horizontal)"};

    // 3. Answers and arrows.
    QTest::newRow("answer without arrow") << QStringList{"#LAC"} << QStringList{}
                                          << QStringList{"Mot sans flèche : LAC (ligne 1, colonne 2, horizontal)",
                                                         "Définitions et flèches : 1 définition et aucune flèche (ligne 1, colonne 1)"};
    QTest::newRow("arrow at a definition") << QStringList{"#="} << QStringList{"D 0,0"}
                                           << QStringList{"Flèche sans mot : flèche D qui pointe sur une case de définition (ligne 1, colonne 1)"};
    QTest::newRow("arrow past the last column") << QStringList{"=#"} << QStringList{"D 1,0"}
                                                << QStringList{"Flèche sans mot : flèche D qui pointe hors de la grille (ligne 1, colonne 2)"};
    QTest::newRow("arrow past the last row") << QStringList{"=", "#"} << QStringList{"BD 0,1"}
                                             << QStringList{"Flèche sans mot : flèche BD qui pointe hors de la grille (ligne 2, colonne 1)"};
    // A single letter is no answer, so the arrow and the cell are each reported.
    QTest::newRow("arrow at a single cell") << QStringList{"#O="} << QStringList{"D 0,0"}
                                            << QStringList{"Flèche sans mot : flèche D qui pointe sur une case seule (ligne 1, colonne 1)",
                                                           "Case isolée : lettre O (ligne 1, colonne 2)"};
    // DB goes right to R, the second letter of the down answer OR. That announces nothing, so OR
    // is also reported without arrow.
    QTest::newRow("arrow into the middle of an answer") << QStringList{"=O", "#R"} << QStringList{"DB 0,1"}
                                                        << QStringList{"Mot sans flèche : OR (ligne 1, colonne 2, vertical)",
                                                                       "Flèche sans mot : flèche DB qui pointe au milieu d'un mot (ligne 2, colonne 1)"};
    QTest::newRow("arrow from a letter") << QStringList{"#OR"} << QStringList{"D 0,0", "BD 1,0"}
                                         << QStringList{"Flèche sans mot : flèche BD qui n'est pas dans une case de définition (ligne 1, colonne 2)"};
    QTest::newRow("arrow at the picture") << QStringList{"#**"} << QStringList{"D 0,0"}
                                          << QStringList{"Flèche sans mot : flèche D qui pointe sur l'image (ligne 1, colonne 1)"};
    // The hidden arrow is ignored, or OR would be announced twice. The pixel position x = 100 lies
    // in the second column, but y = 20 is not at the lower edge where a B arrow belongs.
    QTest::newRow("odd place, removed arrow") << QStringList{"#OR"} << QStringList{"D 0,0", "D 0,0 cache", "B @100,20"}
                                              << QStringList{"Flèche sans mot : flèche B qui n'est au bord d'aucune case (x = 100, y = 20)"};
    QTest::newRow("arrow of a cell off the grid") << QStringList{"#OR"} << QStringList{"D 0,0", "D 5,0"}
                                                  << QStringList{"Flèche sans mot : flèche D placée hors de la grille (ligne 1, colonne 6)"};

    // 4. Clues against arrows.
    QTest::newRow("clues and arrows differ") << QStringList{"2OR", "===", "=NE"} << QStringList{"D 0,0", "D 0,2"}
                                             << QStringList{"Définitions et flèches : 2 définitions et 1 flèche (ligne 1, colonne 1)",
                                                            "Définitions et flèches : aucune définition et 1 flèche (ligne 3, colonne 1)"};
    // The count goes by the cell an arrow starts from, whether or not the arrow reaches an answer.
    // The upper cell has one clue for two arrows; the lower one has one of each and is not
    // reported.
    QTest::newRow("two arrows, one clue") << QStringList{"#OR", "#=="} << QStringList{"D 0,0", "B 0,0", "D 0,1"}
                                          << QStringList{"Flèche sans mot : flèche B qui pointe sur une case de définition (ligne 1, colonne 1)",
                                                         "Flèche sans mot : flèche D qui pointe sur une case de définition (ligne 2, colonne 1)",
                                                         "Définitions et flèches : 1 définition et 2 flèches (ligne 1, colonne 1)"};

    // 5. Letters in no answer.
    QTest::newRow("isolated cells") << QStringList{"#OR", "===", "A=."} << QStringList{"D 0,0"}
                                    << QStringList{"Case isolée : lettre A (ligne 3, colonne 1)",
                                                   "Case isolée : vide (ligne 3, colonne 3)"};

    // 6. Repeats; crosswords allow a two-letter word again.
    QTest::newRow("same word twice") << QStringList{"#MER", "====", "#MER"} << QStringList{"D 0,0", "D 0,2"}
                                     << QStringList{"Mot en double : MER, 2 fois (ligne 1, colonne 2, horizontal ; ligne 3, colonne 2, horizontal)"};
    QTest::newRow("two-letter word twice: a remark")
        << QStringList{"#OR", "===", "#OR"} << QStringList{"D 0,0", "D 0,2"}
        << QStringList{"Mot de deux lettres en double : OR, 2 fois (ligne 1, colonne 2, horizontal ; ligne 3, colonne 2, horizontal)"};

    // 7. One answer, several arrows: from two cells, or twice from one.
    QTest::newRow("announced from the left and from above")
        << QStringList{"=#=", "#OR", "==="} << QStringList{"D 0,1", "BD 1,0"}
        << QStringList{"Mot annoncé plusieurs fois : OR, 2 flèches (ligne 2, colonne 2, horizontal ; "
                       "flèche D de la ligne 2, colonne 1 ; flèche BD de la ligne 1, colonne 2)"};
    QTest::newRow("announced twice from one cell")
        << QStringList{"#OR"} << QStringList{"D 0,0", "D 0,0"}
        << QStringList{"Mot annoncé plusieurs fois : OR, 2 flèches (ligne 1, colonne 2, horizontal ; "
                       "flèche D de la ligne 1, colonne 1 ; flèche D de la ligne 1, colonne 1)",
                       "Définitions et flèches : 1 définition et 2 flèches (ligne 1, colonne 1)"};
    // The hidden arrow no longer announces OR, but it no longer serves the clue in its cell
    // either.
    QTest::newRow("a removed second arrow does not count")
        << QStringList{"=#=", "#OR", "==="} << QStringList{"D 0,1", "BD 1,0 cache"}
        << QStringList{"Définitions et flèches : 1 définition et aucune flèche (ligne 1, colonne 2)"};

    // 8. A marker read from the kind line "01" draws no arrow: no arrow here either.
    QTest::newRow("a marker without arrow announces nothing")
        << QStringList{"#OR"} << QStringList{"D 0,0 01"}
        << QStringList{"Mot sans flèche : OR (ligne 1, colonne 2, horizontal)",
                       "Définitions et flèches : 1 définition et aucune flèche (ligne 1, colonne 1)"};
    // With arrows drawn, the second marker would be stray, and the third would point below the
    // grid and outnumber the clue.
    QTest::newRow("a marker without arrow is no stray arrow")
        << QStringList{"#OR"} << QStringList{"D 0,0", "B @100,20 01", "BD 0,0 01"} << QStringList{};

    // 9. An arrow of the wrong direction where an answer starts: the kind meant.
    QTest::newRow("D where a down answer starts") << QStringList{"#O", "=R"} << QStringList{"D 0,0"}
        << QStringList{"Flèche mal orientée : flèche D où commence le mot vertical OR : DB sans doute (ligne 1, colonne 1)"};
    // D and DB point at the same cell, on the right. The answer that starts there tells which of
    // the two was meant; B and BD share the cell below in the same way.
    QTest::newRow("DB where an across answer starts") << QStringList{"#OR"} << QStringList{"DB 0,0"}
        << QStringList{"Flèche mal orientée : flèche DB où commence le mot horizontal OR : D sans doute (ligne 1, colonne 1)"};
    QTest::newRow("B where an across answer starts") << QStringList{"#=", "OR"} << QStringList{"B 0,0"}
        << QStringList{"Flèche mal orientée : flèche B où commence le mot horizontal OR : BD sans doute (ligne 1, colonne 1)"};
    QTest::newRow("BD where a down answer starts") << QStringList{"#", "O", "R"} << QStringList{"BD 0,0"}
        << QStringList{"Flèche mal orientée : flèche BD où commence le mot vertical OR : B sans doute (ligne 1, colonne 1)"};
    // The arrow points at R, the last letter of the down answer OR and the first of the across
    // answer RE. RE has no other arrow, so D is taken as the kind meant, and RE is not reported
    // without arrow as well.
    QTest::newRow("DB into the middle of a down answer where an across one starts")
        << QStringList{"=##", "#ON", "#RE"} << QStringList{"B 1,0", "B 2,0", "D 0,1", "DB 0,2"}
        << QStringList{"Flèche mal orientée : flèche DB où commence le mot horizontal RE : D sans doute (ligne 3, colonne 1)"};
    // O starts the down answer OR, which B already announces, so D is not taken as meant for it
    // and counts as a stray arrow.
    QTest::newRow("the other answer has its arrow: no guess")
        << QStringList{"=#", "#O", "=R"} << QStringList{"B 1,0", "D 0,1"}
        << QStringList{"Flèche sans mot : flèche D qui pointe sur une case seule (ligne 2, colonne 1)"};

    // 10. Clues still to write: blank lines or "?", each one reported.
    QTest::newRow("a blank clue") << QStringList{"_OR"} << QStringList{"D 0,0"}
                                  << QStringList{"Définition à écrire : vide (ligne 1, colonne 1)"};
    QTest::newRow("a question mark") << QStringList{"?OR"} << QStringList{"D 0,0"}
                                     << QStringList{"Définition à écrire : « ? » (ligne 1, colonne 1)"};
    QTest::newRow("the second clue blank") << QStringList{"+OR", "O==", "N=="} << QStringList{"D 0,0", "B 0,0"}
                                           << QStringList{"Définition à écrire : 2e sur 2, vide (ligne 1, colonne 1)"};
    // The blank clue counts both as a definition without arrow and as a clue to write: two lines
    // for one cell.
    QTest::newRow("a blank clue is a clue: it wants its arrow")
        << QStringList{"_OR"} << QStringList{}
        << QStringList{"Mot sans flèche : OR (ligne 1, colonne 2, horizontal)",
                       "Définitions et flèches : 1 définition et aucune flèche (ligne 1, colonne 1)",
                       "Définition à écrire : vide (ligne 1, colonne 1)"};
}

void TestChecker::rules()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, fleches);
    QFETCH(QStringList, rapport);
    GridDocument doc = grille(lignes);
    ajouterFleches(doc, fleches);
    const VerificationGrille v = verifierGrille(doc, index());
    // The whole list is compared, so a row also proves that nothing else is reported, and in which
    // order.
    QCOMPARE(v.lignes(), rapport);
    // Remarks do not keep the grid from being published.
    const auto erreurs = std::count_if(rapport.begin(), rapport.end(), [](const QString &l) {
        // The expected count is taken from the expected lines: a line counts unless it starts like
        // one of the two kinds of remark.
        return !l.startsWith(QStringLiteral("Mot non vérifiable :"))
            && !l.startsWith(QStringLiteral("Mot de deux lettres en double :"));
    });
    QCOMPARE(v.nombreErreurs(), int(erreurs));
}

// Checks which cells each problem carries and in what order, since the window selects them and
// puts its cursor on the first.
void TestChecker::problemCells()
{
    // The two D arrows are right and the others stray: the B at pixel 100,20 lies in the cell of
    // column 1, row 0, and the DB points at a definition cell. ON down and the last OR have no
    // arrow, and the empty cell in the second row belongs to no answer.
    GridDocument doc = grille({"#OR=", "#==.", "#OR=", "O===", "N===", "=OR="});
    ajouterFleches(doc, {"D 0,0", "D 0,2", "B @100,20", "DB 0,1"});
    VerificationGrille v = verifierGrille(doc, index());
    // v is captured by reference, so the lambda also reads the second report once v is assigned
    // again.
    auto cellules = [&](GenreProbleme genre) {
        QList<QList<QPoint>> toutes;
        for (const Probleme &p : v.problemes)
            if (p.genre == genre)
                toutes << p.cellules;
        return toutes;
    };
    // The answer's cells from its first; every repeat's cells (OR, a
    // two-letter word: a remark, outlined all the same when picked).
    QCOMPARE(cellules(GenreProbleme::MotSansFleche),
             (QList<QList<QPoint>>{{{0, 3}, {0, 4}}, {{1, 5}, {2, 5}}}));
    QCOMPARE(cellules(GenreProbleme::MotCourtEnDouble),
             (QList<QList<QPoint>>{{{1, 0}, {2, 0}, {1, 2}, {2, 2}, {1, 5}, {2, 5}}}));
    // An arrow: the cell it was placed from, or the one under its middle.
    QCOMPARE(cellules(GenreProbleme::FlecheSansMot), (QList<QList<QPoint>>{{{1, 0}}, {{0, 1}}}));
    QCOMPARE(cellules(GenreProbleme::CaseIsolee), (QList<QList<QPoint>>{{{3, 1}}}));

    // A misdirected arrow: its cell, then the answer it meant. An answer
    // announced twice: its cells, then each arrow's cell.
    doc = grille({"#O=", "=R=", "=#=", "#NE"});
    // D points at O, the start of the down answer OR. The other two arrows reach N, one from the
    // left and one from above, and so both announce NE.
    ajouterFleches(doc, {"D 0,0", "D 0,3", "BD 1,2"});
    v = verifierGrille(doc, index());
    QCOMPARE(cellules(GenreProbleme::FlecheMalOrientee), (QList<QList<QPoint>>{{{0, 0}, {1, 0}, {1, 1}}}));
    QCOMPARE(cellules(GenreProbleme::MotAnnoncePlusieursFois), (QList<QList<QPoint>>{{{1, 3}, {2, 3}, {0, 3}, {1, 2}}}));
}

// The texts are those of a definition cell: lines ended by CR LF, with a separator line between
// clues. definitions is the number of clues, aEcrire how many of them hold nothing but blanks and
// question marks.
void TestChecker::clues_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("definitions");
    QTest::addColumn<int>("aEcrire");
    const QString sep = LigneTrait + QStringLiteral("\r\n");
    QTest::newRow("one clue") << QStringLiteral("GRAND\r\nLAC\r\n") << 1 << 0;
    QTest::newRow("typed by hand") << QStringLiteral("AB") << 1 << 0;
    QTest::newRow("three clues") << QStringLiteral("A\r\n") + sep + QStringLiteral("B\r\n") + sep + QStringLiteral("C\r\n") << 3 << 0;
    // Blank lines before the text belong to the same clue, which is not one to write since NID
    // follows.
    QTest::newRow("blank pair, then a clue") << QString(28, QLatin1Char(' ')) + QStringLiteral("\r\n  \r\nNID\r\n") << 1 << 0;
    QTest::newRow("centred by blank lines") << QStringLiteral("  \r\nMOT\r\n  \r\n") + sep + QStringLiteral("  \r\nMER\r\n") << 2 << 0;
    QTest::newRow("a question in a clue") << QStringLiteral("QUI ?\r\n") << 1 << 0;
    // An empty line does not part two clues; the separator line does.
    QTest::newRow("the editor's empty line") << QStringLiteral("AB\r\n\r\nC") << 1 << 0;
    // A clue of blank lines or question marks is one still to write.
    QTest::newRow("blank lines only") << QStringLiteral("  \r\n  \r\n") << 1 << 1;
    // A separator at the start or the end adds no clue. The blank line between two separators is
    // one, so the text gives two clues, one of them to write.
    QTest::newRow("separators around nothing") << sep + QStringLiteral("  \r\n") + sep + QStringLiteral("MER\r\n") + sep << 2 << 1;
    QTest::newRow("one blank clue") << definitionAEcrire(1) << 1 << 1;
    QTest::newRow("three blank clues") << definitionAEcrire(3) << 3 << 3;
    QTest::newRow("CR LF alone") << QStringLiteral("\r\n") << 1 << 1;
    QTest::newRow("a question mark") << QStringLiteral("?\r\n") << 1 << 1;
    QTest::newRow("question marks on blank lines") << QStringLiteral("  \r\n ?? \r\n?\r\n") + sep + QStringLiteral("LAC\r\n") << 2 << 1;
    QTest::newRow("no clue: a lone separator") << sep << 0 << 0;
}

void TestChecker::clues()
{
    QFETCH(QString, texte);
    QFETCH(int, definitions);
    QFETCH(int, aEcrire);
    QCOMPARE(nombreDefinitions(texte), definitions);
    const QVector<IndiceCase> indices = indicesDefinition(texte);
    QCOMPARE(int(indices.size()), definitions);
    QCOMPARE(int(std::count_if(indices.begin(), indices.end(), [](const IndiceCase &i) { return i.aEcrire; })), aEcrire);
}

// attendu lists, for each answer without arrow, either the arrow to place with its cell and word,
// or the sentence that says why none can be placed. Answers that have an arrow give nothing.
void TestChecker::arrowsToPlace_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fleches");
    QTest::addColumn<QStringList>("attendu");

    // The kind follows from two things: the side of the definition cell and the direction of the
    // answer. Left and across give D, left and down DB, above and down B, above and across BD, as
    // in these four rows.
    QTest::newRow("D") << QStringList{"#OR"} << QStringList{} << QStringList{"D 0,0 : OR"};
    QTest::newRow("DB") << QStringList{"#O", "=R"} << QStringList{} << QStringList{"DB 0,0 : OR"};
    QTest::newRow("B") << QStringList{"#", "O", "R"} << QStringList{} << QStringList{"B 0,0 : OR"};
    QTest::newRow("BD") << QStringList{"#=", "OR"} << QStringList{} << QStringList{"BD 0,0 : OR"};
    QTest::newRow("announced answers are left alone")
        << QStringList{"=##", "#OR", "#NE"} << QStringList{"B 1,0", "D 0,1"}
        << QStringList{"B 2,0 : RE", "D 0,2 : NE"};
    QTest::newRow("no definition cell")
        << QStringList{"OR"} << QStringList{}
        << QStringList{"OR (ligne 1, colonne 1, horizontal) : pas de case de définition à gauche de sa première case ni au-dessus"};
    // Definition cells on both sides: the left one announces an across
    // answer, the upper one a down answer; the classic corner gives each its own.
    QTest::newRow("two definition cells, across") << QStringList{"=#=", "#OR", "==="} << QStringList{}
                                                  << QStringList{"D 0,1 : OR"};
    QTest::newRow("two definition cells, down") << QStringList{"=#", "#O", "=R"} << QStringList{}
                                                << QStringList{"B 1,0 : OR"};
    // The proposals come by the answers' first cells, row by row, and across before down when two
    // start in the same cell, as OR and ON do.
    QTest::newRow("classic corner") << QStringList{"=##", "#OR", "#NE"} << QStringList{}
                                    << QStringList{"D 0,1 : OR", "B 1,0 : ON", "B 2,0 : RE", "D 0,2 : NE"};
    QTest::newRow("two definition cells, one without a clue")
        << QStringList{"===", "#OR", "==="} << QStringList{} << QStringList{"D 0,1 : OR"};
    // OR would rather take the left cell, the only one ON has.
    QTest::newRow("the certain arrows are counted first")
        << QStringList{"=#=", "#OR", "O==", "N=="} << QStringList{} << QStringList{"BD 1,0 : OR", "B 0,1 : ON"};

    // Never more arrows than clues: a cell whose clues all have their
    // arrow takes no more, and one clue announces one answer.
    QTest::newRow("a cell whose clue has its arrow")
        << QStringList{"#LAC", "M===", "E===", "R==="} << QStringList{"D 0,0"}
        << QStringList{"MER (ligne 2, colonne 1, vertical) : la case de définition au-dessus (ligne 1, colonne 1) "
                       "n'a plus de définition sans flèche"};
    QTest::newRow("a cell of two clues takes its second arrow")
        << QStringList{"2LAC", "M===", "E===", "R==="} << QStringList{"D 0,0"} << QStringList{"B 0,0 : MER"};
    // Both answers depend on the corner cell. Its single clue goes to OR, which comes first, and
    // NE gets the reason instead.
    QTest::newRow("one clue, two answers")
        << QStringList{"#OR", "N==", "E=="} << QStringList{}
        << QStringList{"D 0,0 : OR",
                       "NE (ligne 2, colonne 1, vertical) : la case de définition au-dessus (ligne 1, colonne 1) "
                       "n'a plus de définition sans flèche"};
    // The marker without arrow does not count. B and D announce no answer, yet each uses up the
    // one clue of its cell, so neither cell is left for OR.
    QTest::newRow("both cells full")
        << QStringList{"=#=", "#OR", "==="} << QStringList{"D 0,1 01", "B 0,1", "D 1,0"}
        << QStringList{"OR (ligne 2, colonne 2, horizontal) : les cases de définition à gauche (ligne 2, colonne 1) "
                       "et au-dessus (ligne 1, colonne 2) n'ont plus de définition sans flèche"};
    QTest::newRow("a blank clue takes an arrow") << QStringList{"_OR"} << QStringList{} << QStringList{"D 0,0 : OR"};

    // An arrow of the wrong direction was meant for it: turned by the author.
    QTest::newRow("misdirected arrow") << QStringList{"#O", "=R"} << QStringList{"D 0,0"}
                                       << QStringList{"OR (ligne 1, colonne 2, vertical) : la flèche D de la ligne 1, "
                                                      "colonne 1 l'annonce sans doute, mais c'est une flèche DB qu'il faut"};
}

void TestChecker::arrowsToPlace()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, fleches);
    QFETCH(QStringList, attendu);
    GridDocument doc = grille(lignes);
    ajouterFleches(doc, fleches);
    QStringList obtenu;
    for (const FlecheAPlacer &f : flechesAPlacer(doc)) {
        // genre is set when an arrow can be placed. The kinds count from 1 in the order D, DB, B,
        // BD, hence the minus one; without a kind, texte gives the reason.
        if (f.genre)
            obtenu << QStringLiteral("%1 %2,%3 : %4")
                          .arg(QStringList{"D", "DB", "B", "BD"}.at(*f.genre - 1))
                          .arg(f.depuis.x()).arg(f.depuis.y()).arg(f.mot);
        else
            obtenu << f.texte();
    }
    QCOMPARE(obtenu, attendu);
}

// The example puzzle without the arrow its picture gives ÉTÉ: the cell
// above (CONJONCTION) has one clue, already announcing ET, so it takes no
// second arrow.
void TestChecker::exampleWithoutOneArrow()
{
    QFile f(QFINDTESTDATA("../../docs/exemple/Exemple.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    LectureGrille lu = lireGrille(f.readAll(), GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    GridDocument &doc = lu.document;
    // The untouched puzzle needs no arrow, so what is found later comes from the one arrow hidden.
    QVERIFY(flechesAPlacer(doc).isEmpty());
    // The arrow is found by its place in the list, so its kind and position are checked before it
    // is changed. x = 6 * 72 + 71 = 503 is the right edge of column 6 and y = 5 * 72 + 4 = 364 is
    // near the top of row 5, both counted from 0.
    TImg &ete = doc.Fleches[18];
    QCOMPARE(ete, (TImg{gfD, 6 * 72 + 71, 5 * 72 + 4, 0, 0, true}));
    ete.Visible = false;

    const QVector<FlecheAPlacer> aPlacer = flechesAPlacer(doc);
    QCOMPARE(aPlacer.size(), 1);
    QVERIFY(!aPlacer[0].genre);
    QCOMPARE(aPlacer[0].texte(), QStringLiteral("ETE (ligne 6, colonne 8, horizontal) : la case de définition "
                                                "au-dessus (ligne 5, colonne 8) n'a plus de définition sans flèche"));
}

QTEST_GUILESS_MAIN(TestChecker)
#include "test_verificationgrille.moc"
