// Start to first shown window: the three windows created and the main
// window painted, against a bare Qt window shown the same way.
//
// In-process: ./bench_startup -median 9
// Whole process, from its start to the main window's first paint (what the
// author waits for), against a plain Qt window with a tool bar, under an X
// server; compare the two with a whole-process timer over several runs:
//   ./bench_startup --processus kelvano
//   ./bench_startup --processus barre
// "--processus kelvano-listes" also waits for the word lists to be read and
// indexed before ending: start-up as it was when the window waited for them.
#include "app/Application.h"
#include "app/Unit1.h"
#include "definitions/Unit2.h"
#include "dictionary/Unit3.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace kelvano;

namespace {

// Ends the process right after `fenetre`'s first paint, without the
// clean-up of a normal exit (which would wait for the lists).
class FinApresPeinture : public QObject
{
public:
    FinApresPeinture(QWidget *fenetre, bool attendreListes)
        : QObject(fenetre), m_attendreListes(attendreListes)
    {
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_fini) {
            m_fini = true;
            // After this paint is done and flushed.
            QTimer::singleShot(0, [this] {
                if (m_attendreListes)
                    attendreIndexListes();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_attendreListes;
    bool m_fini = false;
};

int processusBarre(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenetre;
    QToolBar *barre = fenetre.addToolBar(QStringLiteral("Outils"));
    for (const char *texte : {"Nouveau", "Charger", "Sauver", "Imprimer", "Sens H", "Sens V", "Défs", "D", "DB",
                              "B", "BD", "Dico", "Aide"})
        barre->addAction(QString::fromUtf8(texte));
    fenetre.resize(1246, 695);
    fenetre.show();
    new FinApresPeinture(&fenetre, false);
    return app.exec();
}

} // namespace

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
        chargementListes().attendre();
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--processus") == 0) {
        const bool listes = std::strcmp(argv[2], "kelvano-listes") == 0;
        if (listes || std::strcmp(argv[2], "kelvano") == 0) {
            int n = 1;
            return runApplication(n, argv, [listes](TForm1 &form1) { new FinApresPeinture(&form1, listes); });
        }
        if (std::strcmp(argv[2], "barre") == 0) {
            int n = 1;
            return processusBarre(n, argv);
        }
        std::fprintf(stderr, "--processus kelvano | kelvano-listes | barre\n");
        return 2;
    }
    QApplication app(argc, argv);
    BenchStartup bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_startup.moc"
