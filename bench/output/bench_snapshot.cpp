// Snapshot of a full 30 x 30 puzzle: every other cell a three-clue
// definition, 999 arrow markers and an 8 x 6-cell picture.
// - whileKeepingLast: as the commands do it, the previous snapshot still held
//   (Image10, the clipboard), so each 2160 x 2160 bitmap is fresh memory;
// - memoryReused: the previous one released first: the drawing alone;
// - freshColour: a new definition colour each time, so the definition cells
//   the renderer keeps cannot be reused;
// - toBmp: the snapshot and writing the export file.
#include "app/GridRenderer.h"
#include "output/SnapshotFile.h"

#include <QLinearGradient>
#include <QPainter>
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
        for (int i = 0; i < MaxFleches; ++i) {
            TImg f;
            f.Tag = gfD + i % 4;
            const int c = i % 30, r = (i / 30) % 30;
            f.Left = c * Pas + (f.Tag <= gfDB ? 71 : f.Tag == gfB ? 10 : 40);
            f.Top = r * Pas + (f.Tag == gfD ? 4 : f.Tag == gfDB ? 30 : 71);
            doc.Fleches.append(f);
        }
        QImage photo(800, 600, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient degrade(0, 0, 800, 600);
        degrade.setColorAt(0, Qt::darkBlue);
        degrade.setColorAt(1, Qt::yellow);
        p.fillRect(photo.rect(), degrade);
        p.end();
        doc.image.picture = photo;
        doc.image.Shown = true;
        doc.image.Width = 8 * Pas;
        doc.image.Height = 6 * Pas;
        doc.image.Left = 10 * Pas - 71;
        doc.image.Top = 12 * Pas - 30;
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
