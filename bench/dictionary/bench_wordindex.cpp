// The word-lookup service on the real generated lists: building it, exact
// checks and patterns through the bit sets.
#include "dictionary/IndexMots.h"

#include "common/BenchSupport.h"

#include <QtTest>

using namespace kelvano;

class BenchWordIndex : public QObject
{
    Q_OBJECT

    TListesMots m_listes;
    QByteArray m_usuels;
    IndexMots m_index;

private slots:
    void initTestCase()
    {
        const QString dossier = bench::dossierListes();
        if (dossier.isEmpty())
            QSKIP("word lists not generated");
        QVERIFY(!chargerListesMots(dossier, m_listes));
        m_usuels = lireUsuels(dossier);
        m_index.construire(m_listes, {}, m_usuels);
    }

    void construire()
    {
        QBENCHMARK {
            IndexMots index;
            index.construire(m_listes, {QStringLiteral("ST")}, m_usuels);
        }
    }

    void verifierMot()
    {
        bool trouve = false;
        QBENCHMARK {
            trouve = m_index.contient(u"CHAUSSETTE");
        }
        QVERIFY(trouve);
    }

    void motif10()
    {
        int n = 0;
        QBENCHMARK {
            n = m_index.compter(u"??A???E??S");
        }
        QVERIFY(n > 0);
    }
};

QTEST_GUILESS_MAIN(BenchWordIndex)
#include "bench_wordindex.moc"
