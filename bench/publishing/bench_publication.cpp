// Publishing export of a full 30 x 30 puzzle: every other cell a
// three-clue definition, each with an arrow, letters in the others, and an
// 8 x 6-cell picture of 800 x 600 pixels; 10 mm cells.
// - pdf: the blank grid, one page (the figure to watch: 200 ms at most);
// - pdfBoth: blank grid and solution, one page each;
// - svg: the solution;
// - png300: the solution at 300 dpi (3543 x 3543 pixels).
#include "publishing/Publication.h"

#include "common/BenchSupport.h"


#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

class BenchPublication : public QObject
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
        for (int r = 0; r < 30; ++r) {
            for (int c = 0; c < 30; ++c) {
                if ((c + r) % 2) {
                    // Distinct clues, as in a real grid.
                    doc.setCell(c, r, QStringLiteral("GRAND\r\nLAC %1\r\n").arg(c * 30 + r) + sep
                                          + QStringLiteral("FLEUVE\r\n") + sep + QStringLiteral("CAP\r\nNORD\r\n"));
                    doc.Fleches.append(bench::fleche(gfD + (c + r) % 4, c, r));
                } else {
                    doc.setCell(c, r, QString(QChar(u'A' + (c * 7 + r) % 26)));
                }
            }
        }
        bench::poserPhoto(doc);
        return doc;
    }

    static void exporter(ContenuPublication contenu, FormatPublication format, const QString &nom)
    {
        const GridDocument doc = puzzle();
        QTemporaryDir dossier;
        DemandePublication demande;
        demande.contenu = contenu;
        demande.format = format;
        demande.chemin = dossier.filePath(nom);
        QBENCHMARK {
            QCOMPARE(exporterPublication(doc, demande), QString());
        }
    }

private slots:
    void pdf() { exporter(ContenuPublication::Vierge, FormatPublication::Pdf, QStringLiteral("g.pdf")); }
    void pdfBoth() { exporter(ContenuPublication::LesDeux, FormatPublication::Pdf, QStringLiteral("g.pdf")); }
    void svg() { exporter(ContenuPublication::Solution, FormatPublication::Svg, QStringLiteral("g.svg")); }
    void png300() { exporter(ContenuPublication::Solution, FormatPublication::Png, QStringLiteral("g.png")); }
};

QTEST_MAIN(BenchPublication)
#include "bench_publication.moc"
