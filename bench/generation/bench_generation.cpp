// A whole arrow-word from its size: the layout alone, and layout + fill +
// arrows on the real generated lists, for the sizes the generator is held
// to. `apercu` prints, per size and seed, the layout, its share of
// definition cells, answer lengths, the share of ordinary words and how the
// search went (KELVANO_FAIBLES=1 lists the weak words, KELVANO_LONGUEUR_MAX=N
// lays answers of N letters at most); `disposerGraines` times the 30 x 30
// layout alone over 30 seeds.
//
//   build/bench/bench_generation -median 5
//   build/bench/bench_generation apercu
//   build/bench/bench_generation disposerGraines
#include "common/BenchSupport.h"
#include "document/CarteGrille.h"
#include "generation/Annonce.h"
#include "generation/Disposition.h"
#include "generation/GenerationGrille.h"

#include <QtTest>

using namespace kelvano;

namespace {

struct Taille
{
    const char *nom;
    int rangs;
    int colonnes;
};

const Taille Tailles[] = {
    {"10x17", 10, 17}, {"17x10", 17, 10}, {"15x11", 15, 11}, {"18x13", 18, 13}, {"30x30", 30, 30},
};

GridDocument modele(int rangs, int colonnes)
{
    GridDocument doc;
    doc.setRowCount(rangs);
    doc.setColCount(colonnes);
    doc.Edit2 = QString::number(colonnes);
    doc.Edit3 = QString::number(rangs);
    return doc;
}

} // namespace

class BenchGeneration : public QObject
{
    Q_OBJECT

    IndexMots m_index;

private slots:
    void initTestCase()
    {
        const QString dossier = bench::dossierListes();
        if (dossier.isEmpty())
            QSKIP("word lists not generated");
        QDir::setCurrent(QFileInfo(dossier).absolutePath());
        QVERIFY(!chargerIndexMots(m_index));
    }

    void disposer_data()
    {
        QTest::addColumn<int>("rangs");
        QTest::addColumn<int>("colonnes");
        for (const Taille &t : Tailles)
            QTest::newRow(t.nom) << t.rangs << t.colonnes;
    }

    void disposer()
    {
        QFETCH(int, rangs);
        QFETCH(int, colonnes);
        std::uint64_t graine = 0;
        QBENCHMARK {
            OptionsDisposition o;
            o.longueurMax = longueurMaxGeneration(colonnes, rangs);
            o.graine = ++graine;
            QVERIFY(kelvano::disposer(Disposition(colonnes, rangs), o).has_value());
        }
    }

    // The layout alone over many seeds: its slowest cases.
    void disposerGraines()
    {
        if (!QCoreApplication::arguments().contains(QStringLiteral("disposerGraines")))
            QSKIP("run as: bench_generation disposerGraines");
        QTextStream out(stdout);
        for (const int L : {8, 7, 6}) {
            QList<qint64> temps;
            for (std::uint64_t graine = 1; graine <= 30; ++graine) {
                OptionsDisposition o;
                o.longueurMax = L;
                o.graine = graine;
                QElapsedTimer t;
                t.start();
                const bool ok = kelvano::disposer(Disposition(30, 30), o).has_value();
                temps << (ok ? t.elapsed() : -t.elapsed());
            }
            std::sort(temps.begin(), temps.end());
            out << "30x30 L=" << L << " ms:";
            for (qint64 t : temps)
                out << ' ' << t;
            out << '\n';
        }
    }

    void generer_data() { disposer_data(); }

    void generer()
    {
        QFETCH(int, rangs);
        QFETCH(int, colonnes);
        const GridDocument m = modele(rangs, colonnes);
        const TablesMots tables = TablesMots::empruntees(m_index);
        std::uint64_t graine = 0;
        QBENCHMARK {
            OptionsGeneration o;
            o.graine = ++graine;
            const ResultatGeneration r = genererGrille(m, tables, o);
            QCOMPARE(int(r.issue), int(IssueGeneration::Generee));
        }
    }

    void apercu()
    {
        if (!QCoreApplication::arguments().contains(QStringLiteral("apercu")))
            QSKIP("run as: bench_generation apercu");
        const TablesMots tables = TablesMots::empruntees(m_index);
        QTextStream out(stdout);
        for (const Taille &t : Tailles) {
            for (std::uint64_t graine = 1; graine <= 6; ++graine) {
                OptionsGeneration o;
                o.graine = graine;
                o.longueurMax = qEnvironmentVariableIntValue("KELVANO_LONGUEUR_MAX");
                const ResultatGeneration r = genererGrille(modele(t.rangs, t.colonnes), tables, o);
                out << t.nom << " graine " << graine << " : " << int(r.issue) << ' ' << r.message << ", "
                    << r.dispositions << " dispositions, " << r.remplissages << " remplissages, "
                    << r.millisecondes << " ms\n";
                if (r.issue != IssueGeneration::Generee)
                    continue;
                const GridDocument &doc = r.document;
                const CarteGrille carte(doc);
                int definitions = 0;
                for (int rr = 0; rr < doc.RowCount(); ++rr) {
                    QString ligne;
                    for (int c = 0; c < doc.ColCount(); ++c) {
                        const bool def = carte.definition(c, rr);
                        definitions += def;
                        ligne += def ? QLatin1Char('#') : carte.lettre(c, rr);
                    }
                    out << "  " << ligne << '\n';
                }
                QMap<int, int> longueurs;
                int faibles = 0, longs = 0;
                for (const Emplacement &e : emplacements(carte)) {
                    ++longueurs[e.longueur];
                    if (e.longueur >= 4) {
                        ++longs;
                        const TableMots &table = tables.table(e.longueur);
                        const int score = table.score(table.indice(motifEmplacement(carte, e)));
                        if (score < 5) {
                            ++faibles;
                            if (qEnvironmentVariableIsSet("KELVANO_FAIBLES"))
                                out << "    " << motifEmplacement(carte, e) << ' ' << score << '\n';
                        }
                    }
                }
                out << "  part des 4+ lettres de score >= 5 : " << (longs ? 100 * (longs - faibles) / longs : 100) << " %\n";
                out << "  définitions " << definitions << " / " << doc.RowCount() * doc.ColCount()
                    << ", 4+ lettres de score < 5 : " << faibles << " / " << longs << ", longueurs";
                for (auto it = longueurs.cbegin(); it != longueurs.cend(); ++it)
                    out << ' ' << it.key() << ':' << it.value();
                out << '\n';
            }
        }
    }
};

QTEST_MAIN(BenchGeneration)
#include "bench_generation.moc"
