#include "common/AsciiGrid.h"
#include "common/DonneesFamilles.h"
#include "common/WordListBuffers.h"
#include "ControleRemplissage.h"
#include "fill/FiltreMots.h"
#include "fill/Hasard.h"
#include "fill/Remplissage.h"
#include "fill/Suggestions.h"

#include <QTest>

#include <array>
#include <functional>

using namespace kelvano;
using test::listes;
using test::grilleAscii;

namespace {

// Random words of 2 to 5 letters over A to D: each possible word kept with
// the chance in a hundred that `gardes` gives for its length.
template <typename Hasard>
QStringList motsAuHasard(Hasard &hasard, const std::array<std::uint32_t, 4> &gardes)
{
    QStringList mots;
    for (int L = 2; L <= 5; ++L) {
        const int total = 1 << (2 * L);
        for (int n = 0; n < total; ++n) {
            if (hasard(100) >= gardes[std::size_t(L - 2)])
                continue;
            QString mot;
            for (int i = 0, v = n; i < L; ++i, v /= 4)
                mot += QChar(u'A' + v % 4);
            mots << mot;
        }
    }
    return mots;
}

// Many words over a few letters, so that small grids have many fills:
// each word of 2 to 6 letters over A-F kept by a fixed pseudo-random rule.
QStringList motsSynthetiques()
{
    QStringList mots;
    std::uint32_t h = 12345;
    for (int L = 2; L <= 6; ++L) {
        int total = 1;
        for (int i = 0; i < L; ++i)
            total *= 6;
        for (int n = 0; n < total; ++n) {
            h = h * 1103515245u + 12345u;
            if ((h >> 16) % 3 != 0)
                continue;
            QString mot;
            for (int i = 0, v = n; i < L; ++i, v /= 6)
                mot += QChar(u'A' + v % 6);
            mots << mot;
        }
    }
    return mots;
}

// Every fill of the grid by plain enumeration (a reference for the small
// grids): the words of each run in order, up to `maximum` fills, no word
// twice. With `familles` (the ordinary level), no two answers of one lemma
// either, complete runs included.
QList<QStringList> toutesLesSolutions(const GridDocument &doc, const IndexMots &index, int maximum,
                                      bool familles = false)
{
    const CarteGrille carte(doc);
    const QVector<Emplacement> runs = emplacements(carte);
    QHash<QPoint, QChar> lettres;
    for (int r = 0; r < doc.RowCount(); ++r)
        for (int c = 0; c < doc.ColCount(); ++c)
            if (carte.ouverte(c, r))
                lettres[QPoint(c, r)] = carte.lettre(c, r);
    QList<QStringList> solutions;
    QStringList choisis(runs.size());
    auto motif = [&](const Emplacement &e) {
        QString m;
        for (int i = 0; i < e.longueur; ++i)
            m += lettres[e.cellule(i)];
        return m;
    };
    QList<std::uint32_t> prises;
    auto libre = [&](const QString &mot) {
        if (choisis.contains(mot))
            return false;
        for (const std::uint32_t f : index.familles(mot)) {
            if (prises.contains(f))
                return false;
        }
        return true;
    };
    auto prendre = [&](const QString &mot) {
        if (familles) {
            for (const std::uint32_t f : index.familles(mot))
                prises << f;
        }
    };
    for (int i = 0; familles && i < runs.size(); ++i) {
        const QString m = motif(runs[i]);
        if (m.contains(QLatin1Char('?')))
            continue;
        if (!libre(m))
            return solutions;
        choisis[i] = m;
        prendre(m);
    }
    std::function<void()> essayer = [&] {
        if (solutions.size() >= maximum)
            return;
        // The run with the fewest words next; the words of each run in turn.
        int k = -1;
        QStringList mots;
        for (int i = 0; i < runs.size(); ++i) {
            if (!choisis[i].isEmpty())
                continue;
            const QStringList m = index.correspondances(motif(runs[i]));
            if (k < 0 || m.size() < mots.size()) {
                k = i;
                mots = m;
            }
        }
        if (k < 0) {
            solutions << choisis;
            return;
        }
        const Emplacement &e = runs[k];
        for (const QString &mot : std::as_const(mots)) {
            if (!libre(mot))
                continue;
            const QHash<QPoint, QChar> avant = lettres;
            for (int i = 0; i < e.longueur; ++i)
                lettres[e.cellule(i)] = mot[i];
            choisis[k] = mot;
            const qsizetype n = prises.size();
            prendre(mot);
            essayer();
            prises.resize(n);
            choisis[k].clear();
            lettres = avant;
        }
    };
    essayer();
    return solutions;
}

QStringList motsDe(const GridDocument &doc)
{
    const CarteGrille carte(doc);
    QStringList mots;
    for (const Emplacement &e : emplacements(carte))
        mots << motifEmplacement(carte, e);
    return mots;
}

struct Remplie
{
    ResultatRemplissage resultat;
    GridDocument doc;
};

Remplie remplir(const GridDocument &doc, const IndexMots &index, const OptionsRemplissage &options = {})
{
    Remplie r{remplirGrille(CarteGrille(doc), TablesMots::empruntees(index), options), doc};
    appliquerRemplissage(r.doc, r.resultat);
    return r;
}

// A 3 x 3 square whose only fill is BAT / ORE / WED across, BOW / ARE / TED
// down (the A rules out the same square turned over); the other words fit
// some runs but never all of them.
const QStringList Carre = {"####", "#.A.", "#...", "#..."};
const QStringList MotsCarre = {"BAT", "ORE", "WED", "BOW", "ARE", "TED", "BAS", "ORT", "WEB",
                               "BOA", "ARC", "TEL", "OWE", "ART", "BED", "TOW", "ROW", "EAT"};

} // namespace

class TestRemplissage : public QObject
{
    Q_OBJECT

    IndexMots m_synthetique;

private slots:
    void initTestCase() { m_synthetique.construire(listes(motsSynthetiques())); }

    void uniqueFill()
    {
        IndexMots index;
        index.construire(listes(MotsCarre));
        const GridDocument doc = grilleAscii(Carre);
        // The fixture has exactly one fill.
        const QList<QStringList> reference = toutesLesSolutions(doc, index, 2);
        QCOMPARE(reference.size(), 1);
        for (std::uint64_t graine : {0, 1, 2, 3}) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie r = remplir(doc, index, options);
            QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
            QCOMPARE(motsDe(r.doc), reference.front());
            QCOMPARE(r.resultat.lettres.size(), 8);
            QCOMPARE(test::controlerRemplissage(doc, r.doc, index), QStringList());
        }
    }

    // Fills of grids with many fills: each one sound, the given letters kept.
    void soundFills_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("open square") << QStringList{"######", "#.....", "#.....", "#.....", "#....."};
        QTest::newRow("arrow-word layout")
            << QStringList{"#.#.#.#", "...#...", "#.....#", "..#....", "#...#..", ".....#."};
        QTest::newRow("fixed letters") << QStringList{"######", "#A...F", "#..B..", "#.....", "#C...E"};
        QTest::newRow("picture block") << QStringList{"#.....", "#.**..", "#.**..", "#.....", "#....."};
        QTest::newRow("cell in no run") << QStringList{"#..#", "#.#.", "####", "#..."};
    }
    void soundFills()
    {
        QFETCH(QStringList, lignes);
        const GridDocument doc = grilleAscii(lignes);
        for (std::uint64_t graine = 0; graine < 5; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie r = remplir(doc, m_synthetique, options);
            QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
            QCOMPARE(test::controlerRemplissage(doc, r.doc, m_synthetique), QStringList());
        }
    }

    void pictureCellsStayEmpty()
    {
        const GridDocument doc = grilleAscii({"#.....", "#.**..", "#.**..", "#.....", "#....."});
        const Remplie r = remplir(doc, m_synthetique);
        QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
        for (const QPoint p : {QPoint(2, 1), QPoint(3, 1), QPoint(2, 2), QPoint(3, 2)})
            QVERIFY2(r.doc.cell(p.x(), p.y()).isEmpty(), qPrintable(r.doc.cell(p.x(), p.y())));
        // The block splits rows 1 and 2: the cells right of it make runs of 2.
        QVERIFY(std::any_of(r.resultat.mots.cbegin(), r.resultat.mots.cend(), [](const MotPlace &m) {
            return m.emplacement == Emplacement{true, 4, 1, 2};
        }));
    }

    // Small grids and sparse random lists, many of them with no fill (some
    // proved only by a search): the fill and a plain enumeration agree on
    // whether there is one.
    void agreesWithEnumeration()
    {
        const QList<QStringList> grilles = {{"####", "#...", "#...", "#..."},
                                            {"#####", "#....", "#....", "#...."},
                                            {"#.#.#", "....#", "#....", "..#.."},
                                            {"#.#.#.", "....#.", "#.....", "..#...", "#...#."},
                                            {"#####", "#....", "#....", "#....", "#...."},
                                            {"#.#.#.", ".....#", "#..#..", "...#..", "#....."},
                                            {"#.#.#.#", "...#...", "#......", "..#..#.", "#...#.."}};
        std::uint32_t h = 99;
        auto hasard = [&h](std::uint32_t n) {
            h = h * 1103515245u + 12345u;
            return (h >> 8) % n;
        };
        int avec = 0, sans = 0, parRecherche = 0; // no fill, proved by a search
        for (int essai = 0; essai < 360; ++essai) {
            const QStringList mots = motsAuHasard(hasard, {6, 28, 22, 12});
            IndexMots index;
            index.construire(listes(mots));
            const GridDocument doc = grilleAscii(grilles[essai % grilles.size()]);
            const bool existe = !toutesLesSolutions(doc, index, 1).isEmpty();
            OptionsRemplissage options;
            options.graine = std::uint64_t(essai);
            const Remplie r = remplir(doc, index, options);
            QCOMPARE(int(r.resultat.issue),
                     int(existe ? IssueRemplissage::Rempli : IssueRemplissage::SansSolution));
            if (existe)
                QCOMPARE(test::controlerRemplissage(doc, r.doc, index), QStringList());
            (existe ? avec : sans) += 1;
            parRecherche += !existe && r.resultat.noeuds > 0;
        }
        // Both kinds are well represented.
        QVERIFY(avec >= 50);
        QVERIFY(sans >= 50);
        QVERIFY(parRecherche >= 20);
    }

    // The same at the ordinary level, with lemmas shared between words of
    // every length (some of two lemmas) and given letters: a word placed
    // takes its lemmas' forms from the other runs, and never a fill is
    // missed or a wrong one given, even when the search restarts often.
    void agreesWithEnumerationUnderLemmas()
    {
        const QList<QStringList> grilles = {{"####", "#...", "#...", "#..."},
                                            {"#####", "#....", "#....", "#...."},
                                            {"#.#.#", "....#", "#....", "..#.."},
                                            {"#.#.#.", "....#.", "#.....", "..#...", "#...#."},
                                            {"#.#.#", "A...#", "#....", "..#.."},
                                            {"#.#.#.", ".....#", "#..#..", "...#..", "#....."}};
        std::uint32_t h = 4242;
        auto hasard = [&h](std::uint32_t n) {
            h = h * 1103515245u + 12345u;
            return (h >> 8) % n;
        };
        int avec = 0, sans = 0, sansAuLarge = 0, redemarrees = 0;
        for (int essai = 0; essai < 240; ++essai) {
            QStringList mots = motsAuHasard(hasard, {14, 45, 35, 20});
            // About twelve words a lemma, one word in eight of two lemmas.
            QHash<QString, QList<std::uint32_t>> familles;
            const std::uint32_t nbLemmes = std::uint32_t(std::max<qsizetype>(1, mots.size() / 12));
            for (const QString &m : std::as_const(mots)) {
                QList<std::uint32_t> f{hasard(nbLemmes)};
                if (const std::uint32_t autre = hasard(nbLemmes); hasard(8) == 0 && autre != f.front())
                    f << autre;
                familles.insert(m, f);
            }
            IndexMots index;
            index.construire(listes(mots), {}, {}, test::donneesFamilles(mots, familles));
            const GridDocument doc = grilleAscii(grilles[essai % grilles.size()]);
            const bool existe = !toutesLesSolutions(doc, index, 1, true).isEmpty();
            OptionsRemplissage options;
            options.graine = std::uint64_t(essai);
            options.amelioration = std::chrono::milliseconds(0);
            // Every other grid restarts after each dead end or two: the
            // weights and words kept across restarts must not lose a fill,
            // and a proof must still be whole.
            if (essai % 2)
                options.echecsParEssai = 1;
            const Remplie r = remplir(doc, index, options);
            redemarrees += r.resultat.redemarrages > 0;
            QCOMPARE(int(r.resultat.issue),
                     int(existe ? IssueRemplissage::Rempli : IssueRemplissage::SansSolution));
            if (existe) {
                QCOMPARE(test::controlerRemplissage(doc, r.doc, index), QStringList());
                QList<std::uint32_t> vues;
                for (const QString &m : motsDe(r.doc)) {
                    for (const std::uint32_t f : index.familles(m)) {
                        QVERIFY2(!vues.contains(f), qPrintable(motsDe(r.doc).join(u' ')));
                        vues << f;
                    }
                }
            }
            (existe ? avec : sans) += 1;
            if (!existe) {
                options.exigence = Exigence::Large;
                sansAuLarge += remplir(doc, index, options).resultat.issue == IssueRemplissage::SansSolution;
            }
        }
        QVERIFY(avec >= 40);
        QVERIFY(sans >= 40);
        // Some have a fill only when lemmas may repeat.
        QVERIFY(sans - sansAuLarge >= 5);
        QVERIFY(redemarrees >= 20);
    }

    // With a fifth of the words marked ordinary, most words placed are.
    void ordinaryWordsPreferred()
    {
        const QStringList mots = motsSynthetiques();
        QByteArray usuels;
        QSet<QString> ordinaires;
        for (int i = 0; i < mots.size(); i += 5) {
            usuels += mots[i].toLatin1() + "\t8\n";
            ordinaires.insert(mots[i]);
        }
        IndexMots index;
        index.construire(listes(mots), {}, usuels);
        const GridDocument doc = grilleAscii({"#.#.#.#", "...#...", "#.....#", "..#....", "#...#..", ".....#."});
        int places = 0, dontOrdinaires = 0;
        for (std::uint64_t graine = 0; graine < 10; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie r = remplir(doc, index, options);
            QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
            for (const MotPlace &m : r.resultat.mots) {
                ++places;
                dontOrdinaires += ordinaires.contains(m.mot);
            }
        }
        QVERIFY2(dontOrdinaires * 10 >= places * 6, qPrintable(QStringLiteral("%1 of %2").arg(dontOrdinaires).arg(places)));
    }

    void sameSeedSameFill()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        QSet<QStringList> differents;
        for (std::uint64_t graine = 1; graine <= 4; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie a = remplir(doc, m_synthetique, options);
            const Remplie b = remplir(doc, m_synthetique, options);
            QCOMPARE(motsDe(a.doc), motsDe(b.doc));
            differents.insert(motsDe(a.doc));
        }
        QVERIFY(differents.size() > 1);
    }

    void otherSolutionChangesEveryRun()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        const Remplie premiere = remplir(doc, m_synthetique);
        OptionsRemplissage options;
        options.graine = 1;
        options.eviter = premiere.resultat.mots;
        const Remplie autre = remplir(doc, m_synthetique, options);
        QCOMPARE(int(autre.resultat.issue), int(IssueRemplissage::Rempli));
        QCOMPARE(test::controlerRemplissage(doc, autre.doc, m_synthetique), QStringList());
        QCOMPARE(autre.resultat.mots.size(), premiere.resultat.mots.size());
        for (int i = 0; i < autre.resultat.mots.size(); ++i)
            QVERIFY(autre.resultat.mots[i].mot != premiere.resultat.mots[i].mot);
    }

    void otherSolutionOfAUniqueFill()
    {
        // Nothing else fits: the one fill comes back rather than none.
        IndexMots index;
        index.construire(listes(MotsCarre));
        const GridDocument doc = grilleAscii(Carre);
        const Remplie premiere = remplir(doc, index);
        OptionsRemplissage options;
        options.graine = 7;
        options.eviter = premiere.resultat.mots;
        const Remplie autre = remplir(doc, index, options);
        QCOMPARE(int(autre.resultat.issue), int(IssueRemplissage::Rempli));
        QCOMPARE(motsDe(autre.doc), motsDe(premiere.doc));
    }

    // No fill: said so, with the runs where it fails.
    void noFill_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVector<Emplacement>>("enCause");
        const QStringList deux = {"AS", "TE", "AT", "SE", "AB", "BA"};
        QTest::newRow("letters no word fits")
            << QStringList{"#Q.X", "####"} << deux
            << "Aucun mot des listes ne convient au mot horizontal qui commence ligne 1, colonne 2 (« Q?X »)."
            << QVector<Emplacement>{{true, 1, 0, 3}};
        QTest::newRow("complete word twice")
            << QStringList{"#AS#", "####", "#AS#", "#..#"} << deux
            << "Le mot « AS » est déjà deux fois dans la grille (mot horizontal qui commence ligne 1, "
               "colonne 2, et mot horizontal qui commence ligne 3, colonne 2)."
            << QVector<Emplacement>{{true, 1, 0, 2}, {true, 1, 2, 2}};
        QTest::newRow("run longer than the lists")
            << QStringList{"#................", "#################"} << deux
            << "Le mot de 16 cases (mot horizontal qui commence ligne 1, colonne 2) est plus long que les "
               "mots des listes (15 lettres au plus)."
            << QVector<Emplacement>{{true, 1, 0, 16}};
        // Arc consistency finds it: row 3 needs an A where column 3 needs an E.
        QTest::newRow("crossing letters exclude each other")
            << QStringList{"###", "#.T", "#B."} << deux
            << "Aucun mot des listes ne convient au mot vertical qui commence ligne 2, colonne 3 (« T? ») "
               "avec les mots qui le croisent : les 2 mots de cette zone ne peuvent pas être remplis ensemble."
            << QVector<Emplacement>{{false, 2, 1, 2}, {true, 1, 2, 2}};
    }
    void noFill()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, mots);
        QFETCH(QString, message);
        QFETCH(QVector<Emplacement>, enCause);
        IndexMots index;
        index.construire(listes(mots));
        const GridDocument doc = grilleAscii(lignes);
        QVERIFY(toutesLesSolutions(doc, index, 1).isEmpty());
        const ResultatRemplissage r = remplirGrille(CarteGrille(doc), TablesMots::empruntees(index));
        QCOMPARE(int(r.issue), int(IssueRemplissage::SansSolution));
        QCOMPARE(r.message, message);
        QCOMPARE(r.enCause, enCause);
        QVERIFY(r.lettres.isEmpty());
    }

    // A complete answer in no list (a name the author typed) is kept as it
    // is and named in the result; the rest of the grid is filled.
    void unknownWordsKept_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << QStringList{"#ZZ#", "####", "#..#"}
                             << "Le mot « ZZ » (mot horizontal qui commence ligne 1, colonne 2) n'est dans aucune "
                                "liste : il est gardé tel quel.";
        QTest::newRow("two, one crossing the run to fill")
            << QStringList{"#ZZ#", "####", "#Q.#", "#Q##"}
            << "Le mot « ZZ » (mot horizontal qui commence ligne 1, colonne 2) n'est dans aucune liste : il est "
               "gardé tel quel.";
    }
    void unknownWordsKept()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QString, message);
        IndexMots index;
        index.construire(listes({"AS", "TE", "QI"}));
        const GridDocument doc = grilleAscii(lignes);
        const Remplie r = remplir(doc, index);
        QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
        QVERIFY2(r.resultat.message.startsWith(message), qPrintable(r.resultat.message));
        QCOMPARE(r.resultat.inconnus.front(), (Emplacement{true, 1, 0, 2}));
        QCOMPARE(r.doc.cell(1, 0), QStringLiteral("Z"));
        const CarteGrille carte(r.doc);
        for (const Emplacement &e : emplacements(carte)) {
            const QString mot = motifEmplacement(carte, e);
            QVERIFY2(index.contient(mot) || r.resultat.inconnus.contains(e), qPrintable(mot));
        }
    }

    // No fill that only a search finds: the region is named, and only runs
    // of it are given as the cause.
    void noFillProvedBySearch_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QVector<Emplacement>>("region");
        // Each crossing alone has words; together they need a word twice.
        QTest::newRow("only with a word twice")
            << QStringList{"###", "#..", "#.."} << QStringList{"AB", "BA"} << "des lignes 2 à 3 et des colonnes 2 à 3"
            << QVector<Emplacement>{{true, 1, 1, 2}, {true, 1, 2, 2}, {false, 1, 1, 2}, {false, 2, 1, 2}};
        // The left square can be filled (AS TE / AT SE), the right one cannot.
        QTest::newRow("one region of two")
            << QStringList{"#######", "#..##B.", "#..##.."} << QStringList{"AS", "TE", "AT", "SE", "AB", "BA"}
            << "des lignes 2 à 3 et des colonnes 6 à 7"
            << QVector<Emplacement>{{true, 5, 1, 2}, {true, 5, 2, 2}, {false, 5, 1, 2}, {false, 6, 1, 2}};
    }
    void noFillProvedBySearch()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, mots);
        QFETCH(QString, zone);
        QFETCH(QVector<Emplacement>, region);
        IndexMots index;
        index.construire(listes(mots));
        const GridDocument doc = grilleAscii(lignes);
        QVERIFY(toutesLesSolutions(doc, index, 1).isEmpty());
        const ResultatRemplissage r = remplirGrille(CarteGrille(doc), TablesMots::empruntees(index));
        QCOMPARE(int(r.issue), int(IssueRemplissage::SansSolution));
        QVERIFY2(r.message.startsWith(QStringLiteral("Les %1 mots de la zone %2 ne peuvent pas être remplis "
                                                     "ensemble : aucune combinaison de mots des listes ne s'y "
                                                     "croise (voir le mot ")
                                          .arg(r.enCause.size())
                                          .arg(zone)),
                 qPrintable(r.message));
        QVERIFY(r.enCause.size() >= 2);
        for (const Emplacement &e : r.enCause)
            QVERIFY(region.contains(e));
    }

    // The square's only fill needs each of its six words: a word the level
    // leaves out, or two of one lemma, leave it no fill.
    void levelAndLemmas_data()
    {
        using Familles = QHash<QString, QList<std::uint32_t>>;
        using Drapeaux = QHash<QString, std::uint8_t>;
        QTest::addColumn<Familles>("familles");
        QTest::addColumn<Drapeaux>("drapeaux");
        QTest::addColumn<QStringList>("mesMots");
        QTest::addColumn<bool>("ordinaire");
        QTest::addColumn<bool>("large");
        QTest::newRow("nothing said") << Familles{} << Drapeaux{} << QStringList{} << true << true;
        QTest::newRow("ORE and ARE of one lemma") << Familles{{"ORE", {7}}, {"ARE", {7}}} << Drapeaux{}
                                                   << QStringList{} << false << true;
        QTest::newRow("one of two lemmas shared") << Familles{{"ORE", {7, 8}}, {"TED", {9, 8}}} << Drapeaux{}
                                                   << QStringList{} << false << true;
        QTest::newRow("lemma shared with a word not placed")
            << Familles{{"ORE", {7}}, {"ORT", {7}}} << Drapeaux{} << QStringList{} << true << true;
        QTest::newRow("rare form") << Familles{} << Drapeaux{{"TED", FormeRare}} << QStringList{} << false << true;
        QTest::newRow("rare form in Mes mots") << Familles{} << Drapeaux{{"TED", FormeRare}} << QStringList{"ted"}
                                               << true << true;
        QTest::newRow("vulgar word") << Familles{} << Drapeaux{{"WED", MotGrossier}} << QStringList{} << false
                                     << false;
        QTest::newRow("vulgar word in Mes mots") << Familles{} << Drapeaux{{"WED", MotGrossier}}
                                                 << QStringList{"WED"} << true << true;
    }
    void levelAndLemmas()
    {
        using Familles = QHash<QString, QList<std::uint32_t>>;
        using Drapeaux = QHash<QString, std::uint8_t>;
        QFETCH(Familles, familles);
        QFETCH(Drapeaux, drapeaux);
        QFETCH(QStringList, mesMots);
        QFETCH(bool, ordinaire);
        QFETCH(bool, large);
        IndexMots index;
        index.construire(listes(MotsCarre), mesMots, {}, test::donneesFamilles(MotsCarre, familles, drapeaux));
        for (const Exigence exigence : {Exigence::Ordinaire, Exigence::Large}) {
            OptionsRemplissage options;
            options.exigence = exigence;
            const Remplie r = remplir(grilleAscii(Carre), index, options);
            const bool attendu = exigence == Exigence::Ordinaire ? ordinaire : large;
            QCOMPARE(int(r.resultat.issue), int(attendu ? IssueRemplissage::Rempli : IssueRemplissage::SansSolution));
        }
    }

    // In a grid of many fills: no rare form and no two answers of one lemma
    // at the ordinary level, whatever the seed.
    void ordinaryFillsKeepLemmasApart()
    {
        const QStringList mots = motsSynthetiques();
        // Lemmas of about three words each, spread over the lengths; one
        // word in four a rare form.
        QHash<QString, QList<std::uint32_t>> familles;
        QHash<QString, std::uint8_t> drapeaux;
        for (int i = 0; i < mots.size(); ++i) {
            familles.insert(mots[i], {std::uint32_t((std::uint64_t(i) * 2654435761u) % std::uint64_t(mots.size() / 3))});
            if (i % 4 == 1)
                drapeaux.insert(mots[i], FormeRare);
        }
        IndexMots index;
        index.construire(listes(mots), {}, {}, test::donneesFamilles(mots, familles, drapeaux));
        const GridDocument doc = grilleAscii({"#.#.#.#", "...#...", "#.....#", "..#....", "#...#..", ".....#."});
        for (std::uint64_t graine = 0; graine < 6; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie r = remplir(doc, index, options);
            QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
            QCOMPARE(test::controlerRemplissage(doc, r.doc, index), QStringList());
            QHash<std::uint32_t, QString> vus;
            for (const MotPlace &m : r.resultat.mots) {
                QCOMPARE(int(index.drapeaux(m.mot) & FormeRare), 0);
                for (const std::uint32_t f : index.familles(m.mot)) {
                    QVERIFY2(!vus.contains(f), qPrintable(vus.value(f) + QLatin1Char('/') + m.mot));
                    vus.insert(f, m.mot);
                }
            }
        }
    }

    // The author's banned words are never placed: the square's only fill
    // needs each of its six words, and the others do not matter.
    void excludedWordsNeverPlaced_data()
    {
        QTest::addColumn<QStringList>("exclus");
        QTest::addColumn<bool>("rempli");
        QTest::newRow("a word of the only fill") << QStringList{"ore"} << false;
        QTest::newRow("another, folded") << QStringList{"Bâs", "ÉAT"} << true;
        QTest::newRow("none") << QStringList{} << true;
    }
    void excludedWordsNeverPlaced()
    {
        QFETCH(QStringList, exclus);
        QFETCH(bool, rempli);
        IndexMots index;
        index.construire(listes(MotsCarre));
        OptionsRemplissage options;
        options.exclus = exclus;
        const Remplie r = remplir(grilleAscii(Carre), index, options);
        QCOMPARE(int(r.resultat.issue), int(rempli ? IssueRemplissage::Rempli : IssueRemplissage::SansSolution));
    }

    // The fill looks for a letter only in the blocks said to hold one: each
    // block of each length's words is marked for exactly the letters its
    // placeable words have there, across several 64-block words.
    void letterBlocksOfPlaceableWords()
    {
        const TablesMots tables = TablesMots::empruntees(m_synthetique);
        const TableMots &t = tables.table(6);
        QVERIFY(t.nbBlocs() > 3 * 64); // the marks take several words, the last one partly
        // Past the first block no placeable word has F third: those blocks
        // must not be marked for it.
        QStringList exclus;
        for (int i = 64; i < t.taille(); ++i) {
            if (t.lettre(i, 2) == 5)
                exclus << QString(t.mot(i));
        }
        const FiltreMots filtre(tables, Exigence::Large, exclus, (1u << 5) | (1u << 6));
        QVERIFY(filtre.blocsAvecLettre(6, 0, 0) == nullptr); // until asked for
        FiltreMots transpose = filtre;
        transpose.transposer(tables);
        for (int L : {5, 6}) {
            const TableMots &table = tables.table(L);
            const int mots = (table.nbBlocs() + 63) / 64;
            for (int p = 0; p < L; ++p) {
                for (int c = 0; c < NbLettres; ++c) {
                    std::vector<std::uint64_t> attendu(std::size_t(mots), 0);
                    for (int i = 0; i < table.taille(); ++i) {
                        if (table.lettre(i, p) == c && !exclus.contains(QString(table.mot(i))))
                            attendu[std::size_t(i / 4096)] |= std::uint64_t(1) << (i / 64 % 64);
                    }
                    const std::uint64_t *blocs = transpose.blocsAvecLettre(L, p, c);
                    QVERIFY(blocs);
                    QVERIFY2(std::equal(attendu.begin(), attendu.end(), blocs),
                             qPrintable(QStringLiteral("length %1, position %2, letter %3").arg(L).arg(p).arg(c)));
                }
            }
        }
    }

    void excludedWordsAvoidedInAFreeGrid()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        const Remplie premiere = remplir(doc, m_synthetique);
        QCOMPARE(int(premiere.resultat.issue), int(IssueRemplissage::Rempli));
        OptionsRemplissage options;
        for (const MotPlace &m : premiere.resultat.mots)
            options.exclus << m.mot;
        const Remplie autre = remplir(doc, m_synthetique, options);
        QCOMPARE(int(autre.resultat.issue), int(IssueRemplissage::Rempli));
        QCOMPARE(test::controlerRemplissage(doc, autre.doc, m_synthetique), QStringList());
        for (const MotPlace &m : autre.resultat.mots)
            QVERIFY2(!options.exclus.contains(m.mot), qPrintable(m.mot));
    }

    // Theme words: each in a run of its length, or named when none takes it.
    void themeWords_data()
    {
        QTest::addColumn<QStringList>("imposes");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("nonPlaces");
        QTest::newRow("two") << QStringList{"ffadb", "Cab"} << QStringList{"FFADB", "CAB"} << QStringList{};
        QTest::newRow("no run of its length") << QStringList{"ABCD", "CAB"} << QStringList{"CAB"}
                                              << QStringList{"ABCD"};
        QTest::newRow("not in the lists, placed all the same") << QStringList{"FFFFF"} << QStringList{"FFFFF"}
                                                               << QStringList{};
        QTest::newRow("not a word") << QStringList{"A-1"} << QStringList{} << QStringList{"A-1"};
    }
    void themeWords()
    {
        QFETCH(QStringList, imposes);
        QFETCH(QStringList, places);
        QFETCH(QStringList, nonPlaces);
        // Runs of 5 across, 3 down on the right.
        const GridDocument doc = grilleAscii({"#######", "#.....#", "#.....#", "#####..", "#####..", "#####.."});
        for (std::uint64_t graine = 0; graine < 3; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            options.imposes = imposes;
            const Remplie r = remplir(doc, m_synthetique, options);
            QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
            QStringList mots;
            for (const MotPlace &m : r.resultat.mots)
                mots << m.mot;
            QStringList dits;
            for (const MotPlace &m : r.resultat.imposesPlaces) {
                dits << m.mot;
                QCOMPARE(motifEmplacement(CarteGrille(r.doc), m.emplacement), m.mot);
            }
            for (const QString &mot : places) {
                QVERIFY2(mots.contains(mot), qPrintable(mots.join(' ')));
                QVERIFY(dits.contains(mot));
            }
            QCOMPARE(r.resultat.imposesNonPlaces, nonPlaces);
            QCOMPARE(r.resultat.message.contains(QStringLiteral("pas pu être placé")), !nonPlaces.isEmpty());
            for (const QString &mot : nonPlaces)
                QVERIFY(r.resultat.message.contains(mot));
        }
    }

    // "Remplir la sélection": only the runs through the chosen cells are
    // filled; every other cell stays as it was, and the runs crossing the
    // new letters can still take a word.
    void fillsOnlyTheZone_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QVector<QPoint>>("zone");
        const QStringList libre = {"######", "#.....", "#.....", "#.....", "#....."};
        QTest::newRow("one cell: its two runs") << libre << QVector<QPoint>{{3, 2}};
        QTest::newRow("a block") << libre << QVector<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
        QTest::newRow("with letters") << QStringList{"######", "#A....", "#.B...", "#..C..", "#....."}
                                      << QVector<QPoint>{{2, 2}};
    }
    void fillsOnlyTheZone()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QVector<QPoint>, zone);
        const GridDocument doc = grilleAscii(lignes);
        const CarteGrille avant(doc);
        OptionsRemplissage options;
        options.zone = zone;
        const Remplie r = remplir(doc, m_synthetique, options);
        QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
        const CarteGrille apres(r.doc);
        QSet<QPoint> dansLaZone;
        for (const QPoint &p : zone) {
            for (const bool h : {true, false}) {
                const Emplacement e = *emplacementEn(avant, p.x(), p.y(), h);
                for (int i = 0; i < e.longueur; ++i)
                    dansLaZone.insert(e.cellule(i));
                QVERIFY(m_synthetique.contient(motifEmplacement(apres, e)));
            }
        }
        for (int y = 0; y < doc.RowCount(); ++y) {
            for (int x = 0; x < doc.ColCount(); ++x) {
                if (!dansLaZone.contains(QPoint(x, y)))
                    QCOMPARE(apres.lettre(x, y), avant.lettre(x, y));
                else
                    QVERIFY(apres.lettre(x, y) != QLatin1Char('?'));
            }
        }
        QSet<QString> vus;
        for (const Emplacement &e : emplacements(apres)) {
            const QString motif = motifEmplacement(apres, e);
            QVERIFY2(m_synthetique.compter(motif) > 0, qPrintable(motif));
            if (!motif.contains(QLatin1Char('?'))) {
                QVERIFY2(!vus.contains(motif), qPrintable(motif));
                vus.insert(motif);
            }
        }
    }

    // The improvement pass never lowers a score from the bottom up, and
    // raises the weakest words of some fills.
    void improvementRaisesTheLowestScores()
    {
        const QStringList mots = motsSynthetiques();
        QByteArray usuels;
        for (int i = 0; i < mots.size(); ++i)
            usuels += mots[i].toLatin1() + '\t' + QByteArray::number(1 + (i * 7919) % 9) + '\n';
        IndexMots index;
        index.construire(listes(mots), {}, usuels);
        const GridDocument doc = grilleAscii({"#.#.#.#", "...#...", "#.....#", "..#....", "#...#..", ".....#."});
        auto scores = [&](const Remplie &r) {
            QList<int> s;
            for (const MotPlace &m : r.resultat.mots)
                s << index.table(int(m.mot.size())).score(index.table(int(m.mot.size())).indice(QStringView(m.mot)));
            std::sort(s.begin(), s.end());
            return s;
        };
        int mieux = 0;
        for (std::uint64_t graine = 0; graine < 8; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            options.amelioration = std::chrono::milliseconds(0);
            const Remplie brut = remplir(doc, index, options);
            options.amelioration = std::chrono::seconds(5);
            const Remplie ameliore = remplir(doc, index, options);
            QCOMPARE(int(ameliore.resultat.issue), int(IssueRemplissage::Rempli));
            QCOMPARE(test::controlerRemplissage(doc, ameliore.doc, index), QStringList());
            QVERIFY(scores(ameliore) >= scores(brut));
            QCOMPARE(ameliore.resultat.ameliores > 0, scores(ameliore) != scores(brut));
            mieux += scores(ameliore) > scores(brut);
        }
        QVERIFY(mieux > 0);
    }

    // The improvement pass is bounded by its work, not by the clock: the
    // same seed gives the same grid on a slow or busy machine, which the
    // pass's time allowance stands in for here. Real lists, so that some
    // regions are hard to better.
    void improvementIndependentOfTheClock()
    {
        IndexMots index;
        if (chargerIndexMots(index) || index.table(9).estVide())
            QSKIP("the word lists are not generated");
        const GridDocument doc = grilleAscii({"#.#.#.#.#.", "..........", "#......#..", "...#......", "#....#....",
                                              "..#.....#.", "#...#..#..", ".........#", "#..#..#...", "..........",
                                              "##...#..#.", "....#.....", "#.........", "..#.......", "#.....##..",
                                              ".........#", "#..#......"});
        for (std::uint64_t graine = 1; graine <= 5; ++graine) {
            OptionsRemplissage options;
            options.graine = graine;
            const Remplie normal = remplir(doc, index, options);
            QCOMPARE(int(normal.resultat.issue), int(IssueRemplissage::Rempli));
            options.amelioration = std::chrono::seconds(30);
            const Remplie sansHate = remplir(doc, index, options);
            QCOMPARE(motsDe(sansHate.doc), motsDe(normal.doc));
        }
    }

    void stoppedAndTimedOut()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        std::atomic<bool> arret = true;
        OptionsRemplissage options;
        options.arret = &arret;
        QCOMPARE(int(remplirGrille(CarteGrille(doc), TablesMots::empruntees(m_synthetique), options).issue),
                 int(IssueRemplissage::Arrete));
        arret = false;
        options.delai = std::chrono::milliseconds(0);
        const ResultatRemplissage r = remplirGrille(CarteGrille(doc), TablesMots::empruntees(m_synthetique), options);
        QCOMPARE(int(r.issue), int(IssueRemplissage::DelaiEcoule));
        QCOMPARE(r.message, QStringLiteral("Aucun remplissage trouvé dans le délai de 0 s."));
    }

    // A time-out names where the search kept failing: the block with no
    // fill (ten runs over nine words), not the corner that fills at once.
    void timeOutNamesTheHardestZone()
    {
        // Many squares with a word twice, none without.
        const QStringList mots{"AAAAA", "AAAAB", "AAABA", "AABAA", "ABAAA", "BAAAA", "AAABB", "AABAB", "ABAAB", "XY", "YX"};
        IndexMots index;
        index.construire(listes(mots));
        const GridDocument doc = grilleAscii({"########", "#.....##", "#.....##", "#.....##", "#.....##", "#.....##", "######..", "########"});
        QVector<Emplacement> bloc;
        for (int i = 1; i <= 5; ++i)
            bloc << Emplacement{true, 1, i, 5} << Emplacement{false, i, 1, 5};
        OptionsRemplissage options;
        options.noeudsMax = 20;
        const ResultatRemplissage r = remplirGrille(CarteGrille(doc), TablesMots::empruntees(index), options);
        QCOMPARE(int(r.issue), int(IssueRemplissage::DelaiEcoule));
        QVERIFY2(r.enCause.size() >= 2, qPrintable(r.message));
        for (const Emplacement &e : r.enCause)
            QVERIFY2(bloc.contains(e), qPrintable(decrireEmplacement(e)));
        QVERIFY2(r.message.contains(QStringLiteral("Le plus difficile est la zone des lignes 2 à 6 et des colonnes "
                                                   "2 à 6 (voir le %1) : c'est là qu'une case de définition de "
                                                   "plus aiderait le plus.")
                                        .arg(decrireEmplacement(r.enCause.front()))),
                 qPrintable(r.message));
        // With no search at all there is nothing to point at.
        options.noeudsMax = 0;
        options.delai = std::chrono::milliseconds(0);
        const ResultatRemplissage tot = remplirGrille(CarteGrille(doc), TablesMots::empruntees(index), options);
        QCOMPARE(int(tot.issue), int(IssueRemplissage::DelaiEcoule));
        QVERIFY(tot.enCause.isEmpty());
    }

    void progressReported()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        QList<ProgresRemplissage> vus;
        OptionsRemplissage options;
        options.progres = [&](const ProgresRemplissage &p) { vus << p; };
        const Remplie r = remplir(doc, m_synthetique, options);
        QCOMPARE(int(r.resultat.issue), int(IssueRemplissage::Rempli));
        QVERIFY(vus.size() >= 2);
        QCOMPARE(vus.front().casesVides, 20);
        QCOMPARE(vus.back().casesRemplies, 20);
    }

    void copiedTablesOutliveTheIndex()
    {
        const GridDocument doc = grilleAscii(Carre);
        TablesMots tables;
        {
            IndexMots index;
            index.construire(listes(MotsCarre));
            tables = TablesMots::copiees(index, longueursEmplacements(CarteGrille(doc)));
            index.vider();
        }
        QCOMPARE(int(remplirGrille(CarteGrille(doc), tables).issue), int(IssueRemplissage::Rempli));
    }

    // Suggestions for the run through a cell: words that fit and leave each
    // crossing run a word, ordinary words first.
    void suggestions_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QPoint>("cellule");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QStringList>("attendus");
        // Row 2 crosses "?OS" (D, N) at its first cell and "?NE" (A, U) at its last.
        const QStringList grille = {"####", "#...", "#O#N", "#S#E"};
        QTest::newRow("crossings filter") << grille << QPoint(2, 1) << true << QStringList{"DRU", "NIA", "DOA"};
        QTest::newRow("down, from any cell") << grille << QPoint(1, 3) << false << QStringList{"DOS", "NOS"};
        QTest::newRow("word elsewhere left out")
            << QStringList{"####", "#...", "#O#N", "#S#E", "####", "#NIA"} << QPoint(1, 1) << true
            << QStringList{"DRU", "DOA"};
        QTest::newRow("single cell: none") << QStringList{"###", "#.#", "###"} << QPoint(1, 1) << true
                                           << QStringList{};
        QTest::newRow("definition cell: none") << grille << QPoint(0, 0) << true << QStringList{};
    }
    void suggestions()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QPoint, cellule);
        QFETCH(bool, horizontal);
        QFETCH(QStringList, attendus);
        IndexMots index;
        index.construire(listes({"DOS", "NOS", "ANE", "UNE", "NIA", "DRU", "DOA", "ZOA", "NOX", "DUE"}), {},
                         "DRU\t7\nNIA\t3\nZOA\t9\n");
        const Suggestions s = suggererMots(CarteGrille(grilleAscii(lignes)), TablesMots::empruntees(index),
                                           cellule.x(), cellule.y(), horizontal);
        QStringList obtenus;
        for (const Suggestion &m : s.mots)
            obtenus << m.mot;
        QCOMPARE(obtenus, attendus);
        QCOMPARE(s.total, int(attendus.size()));
    }

    // A crossing run that only the suggested word itself could fill: the
    // word would force a repeat and is not suggested.
    void suggestionsForcingNoRepeat()
    {
        IndexMots index;
        index.construire(listes({"ES", "ET", "TE"}));
        // Row 1 "??" crosses column 2 "?S": only ES fits it.
        const CarteGrille carte(grilleAscii({"###", "#..", "##S"}));
        const Suggestions s = suggererMots(carte, TablesMots::empruntees(index), 1, 1, true);
        QStringList obtenus;
        for (const Suggestion &m : s.mots)
            obtenus << m.mot;
        QCOMPARE(obtenus, QStringList{"TE"});
    }

    // Rare forms are not suggested at the ordinary level, nor words of a
    // lemma already in the grid.
    void suggestionsAtTheOrdinaryLevel()
    {
        const QStringList mots = {"DOS", "NOS", "ANE", "UNE", "NIA", "DRU", "DOA", "ZOA", "NOX", "DUE", "TAS"};
        IndexMots index;
        index.construire(listes(mots), {}, "DRU\t7\nNIA\t3\nZOA\t9\n",
                         test::donneesFamilles(mots, {{"NIA", {4}}, {"TAS", {4}}}, {{"DRU", FormeRare}}));
        const CarteGrille carte(grilleAscii({"####", "#...", "#O#N", "#S#E", "####", "#TAS"}));
        for (const Exigence exigence : {Exigence::Ordinaire, Exigence::Large}) {
            OptionsSuggestions options;
            options.exigence = exigence;
            const Suggestions s = suggererMots(carte, TablesMots::empruntees(index), 2, 1, true, 200, options);
            QStringList obtenus;
            for (const Suggestion &m : s.mots)
                obtenus << m.mot;
            const QStringList attendus = exigence == Exigence::Ordinaire ? QStringList{"DOA"}
                                                                         : QStringList{"DRU", "NIA", "DOA"};
            QCOMPARE(obtenus, attendus);
        }
    }

    // Excluded words are never suggested.
    void suggestionsLeaveOutExcludedWords()
    {
        IndexMots index;
        index.construire(listes({"DOS", "NOS", "ANE", "UNE", "NIA", "DRU", "DOA", "ZOA", "NOX", "DUE"}), {},
                         "DRU\t7\nNIA\t3\nZOA\t9\n");
        OptionsSuggestions options;
        options.exclus = {"dru"};
        const Suggestions s = suggererMots(CarteGrille(grilleAscii({"####", "#...", "#O#N", "#S#E"})),
                                           TablesMots::empruntees(index), 2, 1, true, 200, options);
        QStringList obtenus;
        for (const Suggestion &m : s.mots)
            obtenus << m.mot + QLatin1Char(' ') + QString::number(m.score);
        QCOMPARE(obtenus, (QStringList{"NIA 3", "DOA 0"}));
    }

    // For a complete word: the words that fit with its letters freed, those
    // breaking the fewest crossing words first, each with what it breaks.
    void suggestionsForACompleteWord()
    {
        IndexMots index;
        index.construire(listes({"DOS", "NOS", "ANE", "UNE", "NIA", "DRU", "DOA", "ZOA", "NOX", "DUE"}), {},
                         "DRU\t7\nNIA\t3\nZOA\t9\nDOA\t1\n");
        // Row 2 "DRA" (no word) crosses DOS in column 2 and ANE in column 4.
        const CarteGrille carte(grilleAscii({"####", "#DRA", "#O#N", "#S#E"}));
        const Suggestions s = suggererMots(carte, TablesMots::empruntees(index), 2, 1, true);
        QVERIFY(s.complet);
        QCOMPARE(s.motif, QStringLiteral("DRA"));
        QStringList obtenus;
        for (const Suggestion &m : s.mots)
            obtenus << m.mot + QLatin1Char(':') + m.casses.join(QLatin1Char(','));
        // DRU, NIA and DOA leave both crossings words (DOS or NOS, ANE or
        // UNE), the best-scored first; ZOA turns DOS into ZOS.
        QCOMPARE(obtenus.mid(0, 3), (QStringList{"DRU:", "NIA:", "DOA:"}));
        QVERIFY(obtenus.contains(QStringLiteral("ZOA:DOS")));
    }

    void suggestionsCapped()
    {
        const GridDocument doc = grilleAscii({"######", "#.....", "#.....", "#.....", "#....."});
        const Suggestions s = suggererMots(CarteGrille(doc), TablesMots::empruntees(m_synthetique), 3, 2, true, 5);
        QCOMPARE(s.mots.size(), 5);
        QVERIFY(s.total > 5);
        QCOMPARE(s.motif, QStringLiteral("?????"));
        QCOMPARE(*s.emplacement, (Emplacement{true, 1, 2, 5}));
        for (int i = 1; i < s.mots.size(); ++i)
            QVERIFY(s.mots[i - 1].ouverture >= s.mots[i].ouverture);
    }

    // The one score of a word the fill and the generation read: a word in
    // no list scores below every listed word, even one the lists give no
    // sign for (0), so that a generated grid never counts it as a word.
    void scoreOfAWord_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("score");
        QTest::newRow("scored") << "ORE" << 7;
        QTest::newRow("listed, no sign") << "BAT" << 0;
        QTest::newRow("in no list") << "ZUT" << -1;
        QTest::newRow("no table of that length") << "ABCDEFGHIJKLMNOP" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void scoreOfAWord()
    {
        QFETCH(QString, mot);
        QFETCH(int, score);
        IndexMots index;
        index.construire(listes(MotsCarre), {}, "ORE\t7\nWED\t3\n");
        QCOMPARE(scoreMot(TablesMots::empruntees(index), mot), score);
    }

    // The draws are splitmix64's on every platform (a seed gives one grid
    // everywhere), and a draw taken by its number is the one the stream
    // gives at that place.
    void randomDraws()
    {
        Hasard zero(0);
        QCOMPARE(zero.suivant(), 0xE220A8397B1DCDAFULL);
        QCOMPARE(zero.suivant(), 0x6E789E6AA1B965F4ULL);
        Hasard sept(7);
        QCOMPARE(sept.suivant(), 0x63CBE1E459320DD7ULL);
        for (const std::uint64_t graine : {0ULL, 7ULL, 0xFFFFFFFFFFFFFFFFULL}) {
            Hasard h(graine);
            for (std::uint64_t n = 0; n < 5; ++n)
                QCOMPARE(Hasard::tirage(graine, n), h.suivant());
        }
        Hasard h(3);
        for (int i = 0; i < 1000; ++i) {
            const double x = h.reel();
            QVERIFY(x >= 0 && x < 1);
            QVERIFY(h.entier(6) < 6);
        }
        QCOMPARE(h.entier(0), 0ULL);
    }
};

QTEST_GUILESS_MAIN(TestRemplissage)
#include "test_remplissage.moc"
