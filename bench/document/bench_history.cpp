// The undo history: recording a step after a keystroke and after a fill,
// and undoing and redoing a fill of 300 cells.
#include "document/HistoriqueDocument.h"

#include <QtTest>

using namespace kelvano;

class BenchHistory : public QObject
{
    Q_OBJECT

    static void remplir(GridDocument &doc, QChar premiere)
    {
        for (int i = 0; i < 300; ++i)
            doc.setCell(i % 30, i / 30, QString(QChar(premiere.unicode() + i % 20)));
    }

private slots:
    void enregistrerUneLettre()
    {
        GridDocument doc;
        remplir(doc, u'A');
        HistoriqueDocument historique(doc);
        int i = 0;
        QBENCHMARK {
            doc.setCell(5, 5, QString(QChar(u'A' + (++i % 26))));
            historique.enregistrer();
        }
    }

    void enregistrerUnRemplissage()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        bool b = false;
        QBENCHMARK {
            remplir(doc, (b = !b) ? u'A' : u'E');
            historique.enregistrer(QStringLiteral("Remplir la grille"));
        }
    }

    void annulerRetablirUnRemplissage()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        remplir(doc, u'A');
        historique.enregistrer();
        QBENCHMARK {
            historique.pile().undo();
            historique.pile().redo();
        }
        QCOMPARE(doc.cell(0, 0), QStringLiteral("A"));
    }
};

QTEST_GUILESS_MAIN(BenchHistory)
#include "bench_history.moc"
