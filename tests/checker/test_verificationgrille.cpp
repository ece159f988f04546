// The grid checker's rules on small ASCII grids, each with its full report,
// and the arrows "Placer les flèches" would place.
#include "checker/VerificationGrille.h"

#include "GrillesVerification.h"
#include "common/DonneesFamilles.h"
#include "common/WordListBuffers.h"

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
        index.construire(listes, {QStringLiteral("zorg")});
        return index;
    }();
    return i;
}

} // namespace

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
    void sameLemma_data();
    void sameLemma();
};

void TestChecker::rules_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fleches");
    QTest::addColumn<QStringList>("rapport");

    QTest::newRow("publishable") << QStringList{"=##", "#OR", "#NE"}
                                 << QStringList{"B 1,0", "B 2,0", "D 0,1", "D 0,2"} << QStringList{};
    QTest::newRow("own word, accent, picture as a clue")
        << QStringList{"**ZORG", "**====", "==#MÉR"} << QStringList{"D 1,0", "D 2,2"} << QStringList{};

    // 1. Words of no list.
    QTest::newRow("unknown word") << QStringList{"#LAX"} << QStringList{"D 0,0"}
                                  << QStringList{"Mot inconnu : LAX (ligne 1, colonne 2, horizontal)"};
    QTest::newRow("unknown word down to the edge") << QStringList{"#", "O", "X"} << QStringList{"B 0,0"}
                                                   << QStringList{"Mot inconnu : OX (ligne 2, colonne 1, vertical)"};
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
    QTest::newRow("arrow at a single cell") << QStringList{"#O="} << QStringList{"D 0,0"}
                                            << QStringList{"Flèche sans mot : flèche D qui pointe sur une case seule (ligne 1, colonne 1)",
                                                           "Case isolée : lettre O (ligne 1, colonne 2)"};
    QTest::newRow("arrow into the middle of an answer") << QStringList{"=O", "#R"} << QStringList{"DB 0,1"}
                                                        << QStringList{"Mot sans flèche : OR (ligne 1, colonne 2, vertical)",
                                                                       "Flèche sans mot : flèche DB qui pointe au milieu d'un mot (ligne 2, colonne 1)"};
    QTest::newRow("arrow from a letter") << QStringList{"#OR"} << QStringList{"D 0,0", "BD 1,0"}
                                         << QStringList{"Flèche sans mot : flèche BD qui n'est pas dans une case de définition (ligne 1, colonne 2)"};
    QTest::newRow("arrow at the picture") << QStringList{"#**"} << QStringList{"D 0,0"}
                                          << QStringList{"Flèche sans mot : flèche D qui pointe sur l'image (ligne 1, colonne 1)"};
    QTest::newRow("odd place, removed arrow") << QStringList{"#OR"} << QStringList{"D 0,0", "D 0,0 cache", "B @100,20"}
                                              << QStringList{"Flèche sans mot : flèche B qui n'est au bord d'aucune case (x = 100, y = 20)"};
    QTest::newRow("arrow of a cell off the grid") << QStringList{"#OR"} << QStringList{"D 0,0", "D 5,0"}
                                                  << QStringList{"Flèche sans mot : flèche D placée hors de la grille (ligne 1, colonne 6)"};

    // 4. Clues against arrows.
    QTest::newRow("clues and arrows differ") << QStringList{"2OR", "===", "=NE"} << QStringList{"D 0,0", "D 0,2"}
                                             << QStringList{"Définitions et flèches : 2 définitions et 1 flèche (ligne 1, colonne 1)",
                                                            "Définitions et flèches : aucune définition et 1 flèche (ligne 3, colonne 1)"};
    QTest::newRow("two arrows, one clue") << QStringList{"#OR", "#=="} << QStringList{"D 0,0", "B 0,0", "D 0,1"}
                                          << QStringList{"Flèche sans mot : flèche B qui pointe sur une case de définition (ligne 1, colonne 1)",
                                                         "Flèche sans mot : flèche D qui pointe sur une case de définition (ligne 2, colonne 1)",
                                                         "Définitions et flèches : 1 définition et 2 flèches (ligne 1, colonne 1)"};

    // 5. Letters in no answer.
    QTest::newRow("isolated cells") << QStringList{"#OR", "===", "A=."} << QStringList{"D 0,0"}
                                    << QStringList{"Case isolée : lettre A (ligne 3, colonne 1)",
                                                   "Case isolée : vide (ligne 3, colonne 3)"};

    // 6. Repeats.
    QTest::newRow("same word twice") << QStringList{"#OR", "===", "#OR"} << QStringList{"D 0,0", "D 0,2"}
                                     << QStringList{"Mot en double : OR, 2 fois (ligne 1, colonne 2, horizontal ; ligne 3, colonne 2, horizontal)"};
}

void TestChecker::rules()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, fleches);
    QFETCH(QStringList, rapport);
    GridDocument doc = grille(lignes);
    ajouterFleches(doc, fleches);
    const VerificationGrille v = verifierGrille(doc, index());
    QCOMPARE(v.lignes(), rapport);
    const auto erreurs = std::count_if(rapport.begin(), rapport.end(), [](const QString &l) {
        return !l.startsWith(QStringLiteral("Mot non vérifiable"));
    });
    QCOMPARE(v.nombreErreurs(), int(erreurs));
}

void TestChecker::problemCells()
{
    GridDocument doc = grille({"#OR=", "#==.", "#OR=", "O===", "N===", "=OR="});
    ajouterFleches(doc, {"D 0,0", "D 0,2", "B @100,20", "DB 0,1"});
    const VerificationGrille v = verifierGrille(doc, index());
    auto cellules = [&](GenreProbleme genre) {
        QList<QList<QPoint>> toutes;
        for (const Probleme &p : v.problemes)
            if (p.genre == genre)
                toutes << p.cellules;
        return toutes;
    };
    // The answer's cells from its first; every repeat's cells.
    QCOMPARE(cellules(GenreProbleme::MotSansFleche),
             (QList<QList<QPoint>>{{{0, 3}, {0, 4}}, {{1, 5}, {2, 5}}}));
    QCOMPARE(cellules(GenreProbleme::MotEnDouble),
             (QList<QList<QPoint>>{{{1, 0}, {2, 0}, {1, 2}, {2, 2}, {1, 5}, {2, 5}}}));
    // An arrow: the cell it was placed from, or the one under its middle.
    QCOMPARE(cellules(GenreProbleme::FlecheSansMot), (QList<QList<QPoint>>{{{1, 0}}, {{0, 1}}}));
    QCOMPARE(cellules(GenreProbleme::CaseIsolee), (QList<QList<QPoint>>{{{3, 1}}}));
}

void TestChecker::clues_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("definitions");
    const QString sep = LigneTrait + QStringLiteral("\r\n");
    QTest::newRow("one clue") << QStringLiteral("GRAND\r\nLAC\r\n") << 1;
    QTest::newRow("typed by hand") << QStringLiteral("AB") << 1;
    QTest::newRow("three clues") << QStringLiteral("A\r\n") + sep + QStringLiteral("B\r\n") + sep + QStringLiteral("C\r\n") << 3;
    QTest::newRow("blank pair, then a clue") << QString(28, QLatin1Char(' ')) + QStringLiteral("\r\n  \r\nNID\r\n") << 1;
    QTest::newRow("centred by blank lines") << QStringLiteral("  \r\nMOT\r\n  \r\n") + sep + QStringLiteral("  \r\nMER\r\n") << 2;
    QTest::newRow("blank lines only") << QStringLiteral("  \r\n  \r\n") << 0;
    QTest::newRow("separators around nothing") << sep + QStringLiteral("  \r\n") + sep + QStringLiteral("MER\r\n") + sep << 1;
}

void TestChecker::clues()
{
    QFETCH(QString, texte);
    QFETCH(int, definitions);
    QCOMPARE(nombreDefinitions(texte), definitions);
}

void TestChecker::arrowsToPlace_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fleches");
    QTest::addColumn<QStringList>("attendu");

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
    QTest::newRow("two definition cells")
        << QStringList{"=#=", "#OR", "==="} << QStringList{}
        << QStringList{"OR (ligne 2, colonne 2, horizontal) : deux cases de définition peuvent l'annoncer (ligne 2, colonne 1 et ligne 1, colonne 2)"};
    QTest::newRow("two definition cells, one without a clue")
        << QStringList{"===", "#OR", "==="} << QStringList{} << QStringList{"D 0,1 : OR"};
    QTest::newRow("the certain arrows are counted first")
        << QStringList{"=#=", "#OR", "O==", "N=="} << QStringList{} << QStringList{"BD 1,0 : OR", "B 0,1 : ON"};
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
        if (f.genre)
            obtenu << QStringLiteral("%1 %2,%3 : %4")
                          .arg(QStringList{"D", "DB", "B", "BD"}.at(*f.genre - 1))
                          .arg(f.depuis.x()).arg(f.depuis.y()).arg(f.mot);
        else
            obtenu << f.texte();
    }
    QCOMPARE(obtenu, attendu);
}

// Two answers of one lemma are a remark: listed, never an error.
void TestChecker::sameLemma_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("rapport");
    QTest::newRow("IRA / IRAI") << QStringList{"#IRA", "####", "IRAI"}
                                << QStringList{"Même famille : IRA / IRAI (ligne 1, colonne 2, horizontal ; "
                                               "ligne 3, colonne 1, horizontal)"};
    QTest::newRow("different lemmas") << QStringList{"#IRA", "####", "LIER"} << QStringList{};
    QTest::newRow("LIE of two lemmas, with LIER") << QStringList{"#LIE", "####", "LIER"}
                                                  << QStringList{"Même famille : LIE / LIER (ligne 1, colonne 2, "
                                                                 "horizontal ; ligne 3, colonne 1, horizontal)"};
}

void TestChecker::sameLemma()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, rapport);
    const QStringList mots = {"IRA", "IRAI", "LIE", "LIER"};
    IndexMots index;
    index.construire(test::listes(mots), {}, {},
                     test::donneesFamilles(mots, {{"IRA", {1}}, {"IRAI", {1}}, {"LIE", {2, 3}}, {"LIER", {3}}}));
    const VerificationGrille v = verifierGrille(grille(lignes), index);
    QStringList remarques;
    for (const Probleme &p : v.problemes) {
        if (p.genre == GenreProbleme::MemeFamille) {
            remarques << p.texte();
            QVERIFY(!p.estErreur());
        }
    }
    QCOMPARE(remarques, rapport);
    QCOMPARE(v.nombreErreurs(), int(v.problemes.size() - remarques.size()));
}

QTEST_GUILESS_MAIN(TestChecker)
#include "test_verificationgrille.moc"
