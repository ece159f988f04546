// The web page and ipuz of a full 30 x 30 puzzle (every other cell a clue
// cell of three clues with two or three arrows, letters in the others),
// without a picture:
// - pageWeb: the HTML page (the figure to watch: 300 ms at most; the file
//   must stay under 500 KB, printed once);
// - ipuzExport, ipuzImport: the ipuz file out and back (100 ms at most each).
// With KELVANO_PAGE_WEB=FILE, the page is also written there, for
// bench/web/premier_affichage.py to time its first paint in Chromium.
#include "ipuz/Ipuz.h"
#include "web/PageWeb.h"

#include "common/BenchSupport.h"

#include <QFile>
#include <QTest>

using namespace kelvano;

class BenchWeb : public QObject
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
        return doc;
    }

private slots:
    void pageWeb()
    {
        const GridDocument doc = puzzle();
        QByteArray html;
        QBENCHMARK {
            html = kelvano::pageWeb(doc, QStringLiteral("Grille 30 x 30")).html;
        }
        QVERIFY(!html.isEmpty());
        qInfo("page: %lld bytes", qlonglong(html.size()));
        if (const QString chemin = qEnvironmentVariable("KELVANO_PAGE_WEB"); !chemin.isEmpty()) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(html) == html.size());
        }
    }
    void ipuzExport()
    {
        const GridDocument doc = puzzle();
        QByteArray ipuz;
        QBENCHMARK {
            ipuz = ecrireIpuz(doc, QStringLiteral("Grille"));
        }
        qInfo("ipuz: %lld bytes", qlonglong(ipuz.size()));
    }
    void ipuzImport()
    {
        const QByteArray ipuz = ecrireIpuz(puzzle(), QStringLiteral("Grille"));
        QBENCHMARK {
            QVERIFY(lireIpuz(ipuz).ok);
        }
    }
};

QTEST_MAIN(BenchWeb)
#include "bench_web.moc"
