// Full repaint of a 30 x 30 grid through the widget: every other cell a
// three-clue definition, against the same grid empty (the floor).
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include <QLineEdit>
#include <QTest>

using namespace kelvano;

class BenchRepaint : public QObject
{
    Q_OBJECT

private:
    static void remplir(GridDocument &doc, bool definitions)
    {
        const QString sep = LigneTrait + QStringLiteral("\r\n");
        const QString def = QStringLiteral("GRAND\r\nLAC\r\n") + sep + QStringLiteral("FLEUVE\r\n")
                            + sep + QStringLiteral("CAP\r\nNORD\r\n");
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 30; ++c)
                doc.setCell(c, r, !definitions ? QString()
                                  : (c + r) % 2 ? def
                                                : QStringLiteral("E"));
    }

    void repeindre(bool definitions)
    {
        TForm1 form;
        form.Edit2->setText(QStringLiteral("30"));
        form.Edit3->setText(QStringLiteral("30"));
        // Big enough to show every cell.
        form.resize(30 * 72 + 40, 30 * 72 + 80);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        remplir(form.document(), definitions);
        QWidget *vue = form.grid()->viewport();
        QBENCHMARK {
            vue->repaint();
        }
    }

private slots:
    void emptyGrid() { repeindre(false); }
    void halfDefinitions() { repeindre(true); }
};

QTEST_MAIN(BenchRepaint)
#include "bench_repaint.moc"
