// The automatic fill on the real generated lists: the four grids of the
// classic layout (kept beside this file as puzzle files, for timing
// `kelvano --remplir` as a whole process), seeds that succeed, suggestions
// for one run, the proof that a grid has no fill, large random grids, and
// the table of what the fills hold (scores, rare forms, lemmas twice).
//
//   build/bench/bench_fill -median 9
//   build/bench/bench_fill ecrireGrilles   (rewrites the puzzle files)
//   build/bench/bench_fill tableau          (the table of fills)
//   build/bench/bench_fill grandes          (30 x 30 grids, 10 seeds each)
#include "../../tests/common/AsciiGrid.h"
#include "common/BenchSupport.h"
#include "document/Emplacement.h"
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"
#include "fill/FiltreMots.h"
#include "fill/Remplissage.h"
#include "fill/Suggestions.h"
#include "GrillesAleatoires.h"

#include <QtTest>

#include <algorithm>
#include <ctime>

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

// A 15 x 15 drawn once: one definition cell in six, runs up to 10.
const QStringList Grille15x15 = bench::grilleAleatoire(15, 15, 6, 10, 3);

QString dossierGrilles() { return QStringLiteral(KELVANO_BENCH_FILL_DIR); }

// Named on the command line, alone or with one of its rows ("grandes:30x30, 1 in 6").
bool demande(const char *nom)
{
    const QLatin1String n(nom);
    const QStringList arguments = QCoreApplication::arguments();
    return std::any_of(arguments.cbegin(), arguments.cend(),
                       [&](const QString &a) { return a == n || a.startsWith(n + QLatin1Char(':')); });
}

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
    const std::array<Cas, 5> m_cas = {{{"grille17x10", &Grille17x10},
                                       {"grille11x15", &Grille11x15},
                                       {"grille13x18", &Grille13x18},
                                       {"grille15x15", &Grille15x15},
                                       {"sansSolution17x10", &GrilleSansSolution}}};
    static constexpr int NbARemplir = 4; // the first ones have a fill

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

    // What the fills hold: for each template and seed, the time, the share
    // of answers of 4+ letters scoring 5 or more, rare forms, pairs of
    // answers of one lemma, the lowest score.
    void tableau()
    {
        if (!demande("tableau"))
            QSKIP("run as: bench_fill tableau");
        const TablesMots tables = TablesMots::empruntees(m_index);
        std::printf("| grille | graine | ms | réponses | 4+ lettres score >= 5 | formes rares | même lemme | score min | remplacés |\n"
                    "|---|---|---|---|---|---|---|---|---|\n");
        int total4 = 0, bons4 = 0, rares = 0, paires = 0;
        for (int k = 0; k < NbARemplir; ++k) {
            const QString nom = QLatin1String(m_cas[std::size_t(k)].nom);
            const CarteGrille carte(grille(nom));
            for (std::uint64_t graine = 1; graine <= 5; ++graine) {
                OptionsRemplissage options;
                options.graine = graine;
                const ResultatRemplissage r = remplirGrille(carte, tables, options);
                QCOMPARE(int(r.issue), int(IssueRemplissage::Rempli));
                int n4 = 0, b4 = 0, rare = 0, paire = 0, minimum = 9;
                QHash<std::uint32_t, QString> lemmes;
                QStringList faibles;
                for (const MotPlace &m : r.mots) {
                    const TableMots &t = m_index.table(int(m.mot.size()));
                    const int i = t.indice(QStringView(m.mot));
                    const int score = t.score(i);
                    minimum = std::min(minimum, score);
                    if (m.mot.size() >= 4) {
                        ++n4;
                        b4 += score >= 5;
                        if (score < 5)
                            faibles << QStringLiteral("%1 %2").arg(m.mot).arg(score);
                    }
                    rare += (t.drapeaux(i) & FormeRare) != 0;
                    QSet<QString> avec;
                    for (const std::uint32_t f : t.familles(i)) {
                        const auto deja = lemmes.constFind(f);
                        if (deja != lemmes.cend() && !avec.contains(*deja)) {
                            ++paire;
                            avec.insert(*deja);
                            std::printf("<!-- %s / %s -->\n", qPrintable(*deja), qPrintable(m.mot));
                        }
                        lemmes.insert(f, m.mot);
                    }
                }
                std::printf("| %s | %llu | %lld | %lld | %d %% | %d | %d | %d | %d |\n", qPrintable(nom),
                            static_cast<unsigned long long>(graine), r.millisecondes, static_cast<long long>(r.mots.size()),
                            n4 ? 100 * b4 / n4 : 0, rare, paire, minimum, r.ameliores);
                std::printf("<!-- under 5: %s -->\n", qPrintable(faibles.join(QStringLiteral(", "))));
                total4 += n4;
                bons4 += b4;
                rares += rare;
                paires += paire;
            }
        }
        std::printf("| all | | | | %d %% (%d/%d) | %d | %d | | |\n", total4 ? 100 * bons4 / total4 : 0, bons4,
                    total4, rares, paires);
    }

    // Large random grids: fully crossed 30 x 30 at one definition cell in six
    // (runs up to 15), and the sparse ones at one in seven (runs up to 12).
    void grandes_data()
    {
        QTest::addColumn<int>("unSur");
        QTest::addColumn<int>("plusLong");
        QTest::newRow("30x30, 1 in 6") << 6 << 15;
        QTest::newRow("30x30, 1 in 7, runs up to 12") << 7 << 12;
    }
    void grandes()
    {
        if (!demande("grandes"))
            QSKIP("run as: bench_fill grandes");
        QFETCH(int, unSur);
        QFETCH(int, plusLong);
        const TablesMots tables = TablesMots::empruntees(m_index);
        // KELVANO_GRAINES="3" or "1-10" picks the seeds, KELVANO_DELAI the limit in seconds,
        // KELVANO_ECHECS the dead ends before a restart, KELVANO_EXIGENCE "large" the level,
        // KELVANO_NOEUDS a number of words placed to stop at (the same work on every run),
        // KELVANO_ZONE "c0,r0,c1,r1" (from 0) fills only the runs through that block, as
        // "Remplir la sélection" does: how hard a dense region is on its own (when it has
        // no fill, neither has the grid).
        std::uint64_t premiere = 1, derniere = 10;
        const QByteArray graines = qgetenv("KELVANO_GRAINES");
        if (!graines.isEmpty()) {
            const QList<QByteArray> bornes = graines.split('-');
            premiere = bornes.front().toULongLong();
            derniere = bornes.back().toULongLong();
        }
        for (std::uint64_t graine = premiere; graine <= derniere; ++graine) {
            GridDocument doc = test::grilleAscii(bench::grilleAleatoire(30, 30, unSur, plusLong, graine));
            // Kept as puzzle files, to time `kelvano --remplir` on them.
            sauverFichierGrille(doc, QDir::temp().filePath(QStringLiteral("grande-%1-%2.txt").arg(unSur).arg(graine)), {});
            OptionsRemplissage options;
            options.graine = graine;
            if (const auto e = exigenceNommee(QString::fromLocal8Bit(qgetenv("KELVANO_EXIGENCE"))))
                options.exigence = *e;
            options.noeudsMax = qEnvironmentVariableIntValue("KELVANO_NOEUDS");
            if (qEnvironmentVariableIntValue("KELVANO_ECHECS") > 0)
                options.echecsParEssai = qEnvironmentVariableIntValue("KELVANO_ECHECS");
            // On a shared machine the wall clock says little: the limit is
            // generous and the processor time is reported.
            options.delai = std::chrono::seconds(qEnvironmentVariableIntValue("KELVANO_DELAI") > 0
                                                        ? qEnvironmentVariableIntValue("KELVANO_DELAI")
                                                        : 120);
            if (const QList<QByteArray> z = qgetenv("KELVANO_ZONE").split(','); z.size() == 4) {
                for (int r = z[1].toInt(); r <= z[3].toInt(); ++r)
                    for (int c = z[0].toInt(); c <= z[2].toInt(); ++c)
                        options.zone.append(QPoint(c, r));
                options.amelioration = {};
            }
            const std::clock_t debut = std::clock();
            const ResultatRemplissage r = remplirGrille(CarteGrille(doc), tables, options);
            const double cpu = 1000.0 * double(std::clock() - debut) / CLOCKS_PER_SEC;
            qInfo("seed %llu: %s, %.0f ms of processor (%lld ms wall), %lld nodes, %d restarts, %d improved",
                  static_cast<unsigned long long>(graine),
                  r.issue == IssueRemplissage::Rempli                                   ? "filled"
                  : r.issue == IssueRemplissage::DelaiEcoule && options.noeudsMax > 0 ? "stopped"
                                                                                      : qPrintable(r.message),
                  cpu,
                  r.millisecondes, r.noeuds, r.redemarrages, r.ameliores);
        }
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
