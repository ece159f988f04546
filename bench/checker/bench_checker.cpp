// The grid checker on a 30 x 30 grid with 999 markers, against the real
// word lists; and a keystroke on that grid, the "Vérification" panel closed
// or open, with its check left pending (it waits for a pause) or run after
// every key (the author typing slower than the pause).
// Run with: ./bench_checker -median 9 (wall clock; add
// -perf -perfcounter task-clock for CPU time on a busy machine).
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/VerificationGrille.h"
#include "checker/PanneauVerification.h"
#include "dictionary/Unit3.h"

#include "common/BenchSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

using namespace kelvano;

namespace {

// A definition cell about every third cell, letters elsewhere (every
// `vide`-th one left empty), and 999 markers: one per kind on each
// definition cell, then again, until the table is full.
void grille30(GridDocument &doc, int vide)
{
    doc.setColCount(30);
    doc.setRowCount(30);
    const QString definition = QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\nMER\r\n");
    QVector<QPoint> definitions;
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 30; ++c) {
            const int n = c * 7 + r * 13;
            if ((c + 2 * r) % 3 == 0 && (c * r) % 2 == 0) {
                doc.setCell(c, r, definition);
                definitions << QPoint(c, r);
            } else {
                doc.setCell(c, r, vide > 0 && n % vide == 0 ? QString() : QString(QChar(u'A' + n % 26)));
            }
        }
    }
    doc.clearFleches();
    for (int i = 0; doc.NbFleches() < MaxFleches; ++i) {
        const QPoint c = definitions[(i / 4) % definitions.size()];
        doc.Fleches.append(bench::fleche(gfD + i % 4, c.x(), c.y()));
    }
}

void envoyer(QEvent::Type type, int key, const QString &texte)
{
    QKeyEvent e(type, key, Qt::NoModifier, texte);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

// One letter typed on the grid, the check if asked, and the repaint they
// cause, forced before the clock stops.
void frapper(TForm1 &f, PanneauVerification *panneau, int n, bool verifier)
{
    const int key = Qt::Key_A + n % 26;
    const QString texte(QChar(u'a' + n % 26));
    envoyer(QEvent::KeyPress, key, texte);
    envoyer(QEvent::KeyRelease, key, texte);
    if (verifier)
        panneau->actualiser();
    f.SG1->viewport()->repaint();
}

} // namespace

class BenchChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const auto erreur = chargerIndexMots(IndexListes))
            QSKIP(qPrintable(*erreur));
        QVERIFY(IndexListes.nombreMots() > 100000);
    }

    void check_data()
    {
        QTest::addColumn<int>("vide");
        QTest::newRow("30x30, 999 markers, filled") << 0;
        QTest::newRow("30x30, 999 markers, one cell in 4 empty") << 4;
        QTest::newRow("30x30, 999 markers, one cell in 2 empty") << 2;
    }

    void check()
    {
        QFETCH(int, vide);
        GridDocument doc;
        grille30(doc, vide);
        VerificationGrille v;
        QBENCHMARK {
            v = verifierGrille(doc, IndexListes);
        }
        QVERIFY(v.nombreErreurs() > 100);
    }

    void keystroke_data()
    {
        QTest::addColumn<bool>("ouvert");
        QTest::addColumn<bool>("verifierChaqueFois");
        QTest::newRow("panel closed") << false << false;
        QTest::newRow("panel open, check pending") << true << false;
        QTest::newRow("panel open, checked after each key") << true << true;
    }

    void keystroke()
    {
        QFETCH(bool, ouvert);
        QFETCH(bool, verifierChaqueFois);
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        grille30(f.document(), 4);
        f.SG1->sizeChanged();
        auto *panneau = f.findChild<PanneauVerification *>();
        if (ouvert)
            panneau->VerifierClick();
        f.SG1->setCurrentCell(1, 1);
        f.SG1->setFocus();
        // The panel's first layout and paint happen before the clock starts.
        QApplication::processEvents();
        f.repaint();
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.SG1);

        int n = 0;
        QBENCHMARK {
            frapper(f, panneau, n++, verifierChaqueFois);
        }
        if (ouvert)
            QVERIFY(panneau->verification().nombreErreurs() > 100);
        f.marquerEnregistre();
    }
};

QTEST_MAIN(BenchChecker)
#include "bench_checker.moc"
