// Saving and loading the largest puzzle: 30 x 30 definition cells of seven
// lines with accents and separators, and 999 markers.
#include "document/GridFile.h"
#include "document/GridFileIO.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

namespace {

GridDocument grandeGrille()
{
    GridDocument doc;
    doc.setColCount(30);
    doc.setRowCount(30);
    doc.Edit2 = doc.Edit3 = QStringLiteral("30");
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 30; ++r)
            doc.setCell(c, r, QStringLiteral("ÉTÉ%1\r\nINDIEN\r\n%2\r\n  \r\nMÈRE\r\n%2\r\nPÔLE NORD\r\n")
                                  .arg(c * 30 + r)
                                  .arg(LigneTrait));
    for (int i = 0; i < MaxFleches; ++i)
        doc.Fleches.append(TImg{1 + i % 4, (i % 30) * 72 + 71, (i / 30 % 30) * 72 + 4, 0, 0, i % 7 != 0});
    doc.NbEffacees = MaxFleches / 7;
    return doc;
}

} // namespace

class BenchGridFile : public QObject
{
    Q_OBJECT

private slots:
    void ecrire()
    {
        GridDocument doc = grandeGrille();
        QByteArray octets;
        QBENCHMARK {
            octets = ecrireGrille(doc);
        }
        QVERIFY(octets.size() > 50000);
    }

    void lire()
    {
        GridDocument doc = grandeGrille();
        const QByteArray octets = ecrireGrille(doc);
        LectureGrille lu;
        QBENCHMARK {
            lu = lireGrille(octets, GridDocument());
        }
        QVERIFY(lu.ok);
        QCOMPARE(lu.document.NbFleches(), MaxFleches);
    }

    void sauverEtChargerSurDisque()
    {
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("grande.txt"));
        GridDocument doc = grandeGrille();
        LectureGrille lu;
        QBENCHMARK {
            QCOMPARE(sauverFichierGrille(doc, chemin, {}).etat, EtatSauvegarde::Faite);
            lu = lireFichierGrille(chemin, GridDocument());
        }
        QVERIFY(lu.ok);
    }
};

QTEST_MAIN(BenchGridFile)
#include "bench_gridfile.moc"
