// Start to first shown window: the three windows created (word lists read)
// and the main window painted, against a bare Qt window shown the same way.
#include "app/Unit1.h"
#include "definitions/Unit2.h"
#include "dictionary/Unit3.h"

#include <QTest>

using namespace kelvano;

class BenchStartup : public QObject
{
    Q_OBJECT

private slots:
    void bareWindow()
    {
        QBENCHMARK {
            QWidget fenetre;
            fenetre.resize(1246, 695);
            fenetre.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
            fenetre.repaint();
        }
    }

    void kelvano()
    {
        QBENCHMARK {
            TForm1 form1;
            TForm2 form2(&form1);
            TForm3 form3(&form1);
            form1.setSecondaryWindows(&form2, &form3);
            form1.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form1));
            form1.repaint();
        }
    }
};

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"
