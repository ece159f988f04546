// Snapshot of a full 30 x 30 puzzle: every other cell a three-clue
// definition, 999 arrow markers and an 8 x 6-cell picture.
// - whileKeepingLast: as the commands do it, the previous snapshot still held
//   (Image10, the clipboard), so each 2160 x 2160 bitmap is fresh memory;
// - memoryReused: the previous one released first: the drawing alone;
// - freshColour: a new definition colour each time, so the definition cells
//   the renderer keeps cannot be reused;
// - toBmp: the snapshot and writing the export file.
#include "app/GridRenderer.h"
#include "output/FichierBitmap.h"

#include "common/BenchSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

class BenchSnapshot : public QObject
{
    Q_OBJECT

private:
    static GridDocument puzzle()
    {
        GridDocument doc;
        doc.setColCount(30);
        doc.setRowCount(30);
        doc.clearFleches();
        const QString sep = LigneTrait + QStringLiteral("\r\n");
        const QString def = QStringLiteral("GRAND\r\nLAC\r\n") + sep + QStringLiteral("FLEUVE\r\n") + sep
                            + QStringLiteral("CAP\r\nNORD\r\n");
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 30; ++c)
                doc.setCell(c, r, (c + r) % 2 ? def : QStringLiteral("E"));
        for (int i = 0; i < MaxFleches; ++i)
            doc.Fleches.append(bench::fleche(gfD + i % 4, i % 30, (i / 30) % 30));
        bench::poserPhoto(doc);
        return doc;
    }

private slots:
    void whileKeepingLast()
    {
        const GridDocument doc = puzzle();
        QImage dernier = GridRenderer::snapshot(doc);
        QCOMPARE(dernier.size(), QSize(2160, 2160));
        QBENCHMARK {
            dernier = GridRenderer::snapshot(doc);
        }
    }

    void memoryReused()
    {
        const GridDocument doc = puzzle();
        QBENCHMARK {
            const QImage image = GridRenderer::snapshot(doc);
            Q_UNUSED(image);
        }
    }

    void freshColour()
    {
        GridDocument doc = puzzle();
        Couleur fond = 0x101010;
        QBENCHMARK {
            doc.CouleurFond = ++fond;
            const QImage image = GridRenderer::snapshot(doc);
            Q_UNUSED(image);
        }
    }

    void toBmp()
    {
        const GridDocument doc = puzzle();
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("grille.bmp"));
        QBENCHMARK {
            QCOMPARE(ecrireBitmap(GridRenderer::snapshot(doc), chemin), QString());
        }
    }
};

QTEST_MAIN(BenchSnapshot)
#include "bench_snapshot.moc"
