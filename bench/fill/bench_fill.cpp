// The automatic fill on the real generated lists: the three grids of the
// classic layout (kept beside this file as puzzle files, for timing
// `kelvano --remplir` as a whole process), seeds that succeed, suggestions
// for one run, and the proof that a grid has no fill.
//
//   build/bench/bench_fill -median 9
//   build/bench/bench_fill ecrireGrilles   (rewrites the puzzle files)
#include "../../tests/common/AsciiGrid.h"
#include "common/BenchSupport.h"
#include "checker/Emplacement.h"
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"
#include "fill/Remplissage.h"
#include "fill/Suggestions.h"

#include <QtTest>

#include <algorithm>

using namespace kelvano;

namespace {

// Definition cells on every other cell of the first row and column, others
// scattered so that no run is longer than 10.
const QStringList Grille17x10 = {
    "#.#.#.#.#.#.#.#.#",
    "..........#......",
    "#....#.......#...",
    "...#....#.......#",
    "#.....#....#.....",
    "....#.....#......",
    "#.......#.....#..",
    "..#...#.......#..",
    "#....#....#......",
    ".......#.......#.",
};

const QStringList Grille11x15 = {
    "#.#.#.#.#.#",
    "......#....",
    "#...#......",
    ".....#...#.",
    "#.#.....#..",
    "....#.....#",
    "#.....#....",
    "...#.....#.",
    "##....#....",
    "..#....#..#",
    "#...#......",
    "......#...#",
    "#.#..#..#..",
    "....#......",
    "#.....#....",
};

const QStringList Grille13x18 = {
    "#.#.#.#.#.#.#",
    "........#....",
    "#...#.......#",
    "......#..#...",
    "#..#.....#...",
    "....#.......#",
    "#......#.....",
    "...#....#....",
    "#.....#....#.",
    "..#.......#..",
    "##...#.......",
    "......#..#...",
    "#..#.....#...",
    ".......#....#",
    "#...#.......#",
    "......#.#....",
    "#..#.........",
    ".......#....#",
};

// The 17 x 10 grid with words an author typed: the region on the right
// cannot be filled, which only a search shows.
const QStringList GrilleSansSolution = {
    "#.#G#.#.#.#.#E#R#",
    "ACCULTUREE#..C.E.",
    "#..I.#R.U....#.M.",
    "...#..E.#......E#",
    "#TOREA#SALA#...M.",
    "...E#.....#....B.",
    "#..V....#.....#R.",
    "..#I..#.......#E.",
    "#..V.#....#....E.",
    "...E...#.....C.#.",
};

QString dossierGrilles() { return QStringLiteral(KELVANO_BENCH_FILL_DIR); }

} // namespace

class BenchFill : public QObject
{
    Q_OBJECT

    IndexMots m_index;

    struct Cas
    {
        const char *nom;
        const QStringList *lignes;
    };
    const std::array<Cas, 4> m_cas = {{{"grille17x10", &Grille17x10},
                                       {"grille11x15", &Grille11x15},
                                       {"grille13x18", &Grille13x18},
                                       {"sansSolution17x10", &GrilleSansSolution}}};
    static constexpr int NbARemplir = 3; // the first ones have a fill

    GridDocument grille(const QString &nom)
    {
        const LectureGrille l = lireFichierGrille(dossierGrilles() + QLatin1Char('/') + nom + QStringLiteral(".txt"),
                                                  GridDocument());
        if (!l.ok)
            qFatal("%s", qPrintable(l.erreur));
        return l.document;
    }

private slots:
    void initTestCase()
    {
        const QString dossier = bench::dossierListes();
        if (dossier.isEmpty())
            QSKIP("word lists not generated");
        QDir::setCurrent(QFileInfo(dossier).absolutePath());
        QVERIFY(!chargerIndexMots(m_index));
    }

    // Rewrites the puzzle files from the pictures above (run by name only).
    void ecrireGrilles()
    {
        if (!QCoreApplication::arguments().contains(QStringLiteral("ecrireGrilles")))
            QSKIP("run as: bench_fill ecrireGrilles");
        for (const Cas &c : m_cas) {
            GridDocument doc = test::grilleAscii(*c.lignes);
            const ResultatSauvegarde s = sauverFichierGrille(
                doc, dossierGrilles() + QLatin1Char('/') + QLatin1String(c.nom) + QStringLiteral(".txt"), {});
            QCOMPARE(int(s.etat), int(EtatSauvegarde::Faite));
        }
    }

    // The files hold the grids drawn above.
    void grillesAJour()
    {
        for (const Cas &c : m_cas) {
            GridDocument attendu = test::grilleAscii(*c.lignes);
            GridDocument lu = grille(QLatin1String(c.nom));
            QCOMPARE(lu.ColCount(), attendu.ColCount());
            QCOMPARE(lu.RowCount(), attendu.RowCount());
            const QVector<Emplacement> a = emplacements(CarteGrille(attendu));
            QCOMPARE(emplacements(CarteGrille(lu)), a);
            for (const Emplacement &e : a) {
                QVERIFY(e.longueur <= 10);
                QCOMPARE(motifEmplacement(CarteGrille(lu), e), motifEmplacement(CarteGrille(attendu), e));
            }
        }
    }

    void remplir_data()
    {
        QTest::addColumn<QString>("nom");
        for (int i = 0; i < NbARemplir; ++i)
            QTest::newRow(m_cas[std::size_t(i)].nom) << QString::fromLatin1(m_cas[std::size_t(i)].nom);
    }

    // What --remplir pays before the search: the lists of the grid's
    // lengths read and indexed.
    void charger()
    {
        const std::uint32_t longueurs = longueursEmplacements(CarteGrille(grille(QStringLiteral("grille17x10"))));
        QBENCHMARK {
            IndexMots index;
            QVERIFY(!chargerIndexMots(index, {}, longueurs));
        }
    }
    // In the process, the lists already loaded.
    void remplir()
    {
        QFETCH(QString, nom);
        const GridDocument doc = grille(nom);
        const CarteGrille carte(doc);
        const TablesMots tables = TablesMots::empruntees(m_index);
        ResultatRemplissage r;
        QBENCHMARK {
            r = remplirGrille(carte, tables, {});
        }
        QCOMPARE(int(r.issue), int(IssueRemplissage::Rempli));
    }

    void graines_data() { remplir_data(); }
    // How many of 20 seeds fill the grid within a second, and how fast.
    void graines()
    {
        QFETCH(QString, nom);
        const GridDocument doc = grille(nom);
        const CarteGrille carte(doc);
        const TablesMots tables = TablesMots::empruntees(m_index);
        std::vector<qint64> temps;
        int reussies = 0;
        qint64 noeuds = 0, redemarrages = 0;
        for (std::uint64_t graine = 1; graine <= 20; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            options.delai = std::chrono::seconds(1);
            QElapsedTimer t;
            t.start();
            const ResultatRemplissage r = remplirGrille(carte, tables, options);
            temps.push_back(t.nsecsElapsed() / 1000);
            reussies += r.issue == IssueRemplissage::Rempli;
            noeuds += r.noeuds;
            redemarrages += r.redemarrages;
        }
        std::sort(temps.begin(), temps.end());
        qInfo("%s: %d/20 seeds filled in 1 s; median %.1f ms, max %.1f ms; %lld nodes, %lld restarts in all",
              qPrintable(nom), reussies, double(temps[10]) / 1000.0, double(temps.back()) / 1000.0,
              noeuds, redemarrages);
        QCOMPARE(reussies, 20);
    }

    // The proof that a grid has no fill.
    void sansSolution()
    {
        const CarteGrille carte(grille(QStringLiteral("sansSolution17x10")));
        const TablesMots tables = TablesMots::empruntees(m_index);
        ResultatRemplissage r;
        QBENCHMARK {
            r = remplirGrille(carte, tables, {});
        }
        QCOMPARE(int(r.issue), int(IssueRemplissage::SansSolution));
        QVERIFY(r.noeuds > 0); // a search, not the first look, proves it
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QPoint>("cellule");
        QTest::addColumn<bool>("horizontal");
        // A run of 10 in the empty grid; one crossed by words in the other.
        QTest::newRow("empty grid, 10 letters") << "grille17x10" << QPoint(5, 1) << true;
        QTest::newRow("empty grid, 10 letters down") << "grille17x10" << QPoint(1, 4) << false;
        QTest::newRow("crossed by words placed") << "sansSolution17x10" << QPoint(8, 7) << true;
    }
    // Suggestions for one run: the whole computation, from the grid.
    void suggestions()
    {
        QFETCH(QString, nom);
        QFETCH(QPoint, cellule);
        QFETCH(bool, horizontal);
        const GridDocument doc = grille(nom);
        const TablesMots tables = TablesMots::empruntees(m_index);
        Suggestions s;
        QBENCHMARK {
            s = suggererMots(CarteGrille(doc), tables, cellule.x(), cellule.y(), horizontal);
        }
        QVERIFY(s.emplacement);
        QVERIFY(s.total > 0);
    }

    // Every run of the 17 x 10 grids, to find the slowest.
    void suggestionsPartout()
    {
        for (const QString nom : {QStringLiteral("grille17x10"), QStringLiteral("sansSolution17x10")}) {
            const GridDocument doc = grille(nom);
            const CarteGrille carte(doc);
            const TablesMots tables = TablesMots::empruntees(m_index);
            qint64 pire = 0;
            QString ou;
            for (const Emplacement &e : emplacements(carte)) {
                QElapsedTimer t;
                t.start();
                const Suggestions s = suggererMots(CarteGrille(doc), tables, e.col, e.row, e.horizontal);
                const qint64 ns = t.nsecsElapsed();
                if (ns > pire) {
                    pire = ns;
                    ou = decrireEmplacement(e) + QStringLiteral(" « ") + s.motif + QStringLiteral(" »");
                }
            }
            qInfo("%s: slowest suggestions %.2f ms, %s", qPrintable(nom), double(pire) / 1e6, qPrintable(ou));
        }
    }
};

QTEST_GUILESS_MAIN(BenchFill)
#include "bench_fill.moc"
