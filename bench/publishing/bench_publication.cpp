// Publishing export of a full 30 x 30 puzzle: every other cell a
// three-clue definition, 999 arrows (two or three on each clue cell), letters in
// the others, and an 8 x 6-cell picture of 800 x 600 pixels; the default
// settings (15 mm cells, a page cut to the grid).
// - pdf: the blank grid, one page (the figure to watch: 200 ms at most);
// - pdfBoth: blank grid and solution, one page each;
// - pdfReduced: both, the solution reduced below the blank grid, on A4;
// - svg: the solution;
// - png300: the solution at 300 dpi (5315 x 5315 pixels; 1 s at most);
// - hugeClue: a 2 x 2 grid whose one clue is 64 MB of text, as a PDF (only
//   what a cell shows is laid out).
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
                    if (doc.NbFleches() < MaxFleches)
                        doc.Fleches.append(bench::fleche(gfD + (c + r + 1) % 4, c, r));
                } else {
                    doc.setCell(c, r, QString(QChar(u'A' + (c * 7 + r) % 26)));
                }
            }
        }
        // A third arrow on the first clue cells, up to the table's 999.
        for (int i = 0; doc.NbFleches() < MaxFleches; ++i) {
            const int c = (2 * i + 1) % 30, r = (2 * i + 1) / 30;
            doc.Fleches.append(bench::fleche(gfD + (c + r + 2) % 4, c, r));
        }
        bench::poserPhoto(doc);
        return doc;
    }

    static void exporter(ContenuPublication contenu, FormatPublication format, const QString &nom,
                         const GridDocument &doc = puzzle(), bool a4 = false)
    {
        QCOMPARE(doc.NbFleches(), doc.ColCount() == 30 ? MaxFleches : 0);
        QTemporaryDir dossier;
        DemandePublication demande;
        demande.contenu = contenu;
        demande.format = format;
        demande.chemin = dossier.filePath(nom);
        if (a4) {
            demande.page = FormatPage::A4;
            demande.memePage = true;
            demande.titre = QStringLiteral("Grille");
        }
        QBENCHMARK {
            QCOMPARE(exporterPublication(doc, demande), QString());
        }
    }

private slots:
    void pdf() { exporter(ContenuPublication::Vierge, FormatPublication::Pdf, QStringLiteral("g.pdf")); }
    void pdfBoth() { exporter(ContenuPublication::LesDeux, FormatPublication::Pdf, QStringLiteral("g.pdf")); }
    void svg() { exporter(ContenuPublication::Solution, FormatPublication::Svg, QStringLiteral("g.svg")); }
    void pdfReduced()
    {
        exporter(ContenuPublication::LesDeux, FormatPublication::Pdf, QStringLiteral("g.pdf"), puzzle(), true);
    }
    void png300() { exporter(ContenuPublication::Solution, FormatPublication::Png, QStringLiteral("g.png")); }
    void hugeClue()
    {
        GridDocument doc;
        doc.setColCount(2);
        doc.setRowCount(2);
        doc.clearFleches();
        QString clue(64 << 20, QLatin1Char('A'));
        for (qsizetype i = 1000; i < clue.size(); i += 1000)
            clue[i] = QLatin1Char('\n');
        doc.setCell(0, 0, clue);
        exporter(ContenuPublication::Vierge, FormatPublication::Pdf, QStringLiteral("g.pdf"), doc);
    }
};

QTEST_MAIN(BenchPublication)
#include "bench_publication.moc"
