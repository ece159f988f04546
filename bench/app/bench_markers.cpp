// Cost of the arrow markers on a full repaint of a 30 x 30 grid: the
// renderer alone (the snapshot's path) and the grid widget on screen.
// Run with: ./bench_markers -median 9
#include "app/GridRenderer.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include "common/BenchSupport.h"

#include <QLineEdit>
#include <QPainter>
#include <QtTest>

using namespace kelvano;

namespace {

// 999 markers spread over every cell and kind, as the limit allows.
void remplir(GridDocument &doc, int nombre)
{
    doc.clearFleches();
    for (int i = 0; i < nombre; ++i)
        doc.Fleches.append(bench::fleche(gfD + i % 4, i % 30, (i / 30) % 30));
}

void grilleTypique(GridDocument &doc)
{
    doc.setColCount(30);
    doc.setRowCount(30);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            doc.setCell(c, r, (c + r) % 5 == 0 ? QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\nMER\r\n")
                                                : QString(QChar(u'A' + (c * 7 + r) % 26)));
}

} // namespace

class BenchMarkers : public QObject
{
    Q_OBJECT

private slots:
    void renderer_data();
    void renderer();
    void gridWidget_data();
    void gridWidget();
};

void BenchMarkers::renderer_data()
{
    QTest::addColumn<int>("marqueurs");
    QTest::newRow("30x30, no marker") << 0;
    QTest::newRow("30x30, 999 markers") << 999;
}

void BenchMarkers::renderer()
{
    QFETCH(int, marqueurs);
    GridDocument doc;
    grilleTypique(doc);
    remplir(doc, marqueurs);
    QImage image(30 * Pas, 30 * Pas, QImage::Format_RGB32);
    QBENCHMARK {
        QPainter p(&image);
        GridRenderer::drawGrid(p, doc, image.rect(), GridRenderer::Options{});
    }
}

void BenchMarkers::gridWidget_data()
{
    renderer_data();
}

void BenchMarkers::gridWidget()
{
    QFETCH(int, marqueurs);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Edit2->setText(QStringLiteral("30"));
    form.Edit3->setText(QStringLiteral("30"));
    grilleTypique(form.document());
    remplir(form.document(), marqueurs);
    QWidget *vue = form.grid()->viewport();
    QBENCHMARK {
        vue->repaint();
    }
    form.marquerEnregistre();
}

QTEST_MAIN(BenchMarkers)
#include "bench_markers.moc"
