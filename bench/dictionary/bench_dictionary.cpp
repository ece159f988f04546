// Word lists on the real generated files: loading them, and showing a whole
// list in the window (checks and patterns: bench_lookup). The lists are
// found as the program finds them.
#include "app/Unit1.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"
#include "dictionary/ListesMots.h"

#include "common/BenchSupport.h"

#include <QtTest>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvano;

class BenchDictionary : public QObject
{
    Q_OBJECT

    QString m_dossier;
    TListesMots m_listes;

private slots:
    void initTestCase()
    {
        m_dossier = bench::dossierListes();
        if (m_dossier.isEmpty())
            QSKIP("word lists not generated");
        const auto erreur = chargerListesMots(m_dossier, m_listes);
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
        qsizetype total = 0;
        for (int k = 0; k < NbListesMots; ++k) {
            const qsizetype mots = m_listes[k].count('\n');
            std::printf("%2d letters: %6lld words, %7lld bytes\n", k + 2, (long long)mots,
                        (long long)m_listes[k].size());
            total += mots;
        }
        std::printf("total: %lld words\n", (long long)total);
    }

    void chargementDesQuatorze()
    {
        TListesMots listes;
        QBENCHMARK {
            QVERIFY(!chargerListesMots(m_dossier, listes));
        }
    }

    // The bare reading of the same files, for comparison: into one buffer
    // already in memory (the copy alone), and into fresh memory as any
    // loading must (the copy plus the first touch of every page).
    void lectureBrute_data()
    {
        QTest::addColumn<bool>("neuve");
        QTest::newRow("reused buffer") << false;
        QTest::newRow("fresh memory") << true;
    }
    void lectureBrute()
    {
        QFETCH(bool, neuve);
        std::vector<char> tampon(1 << 20);
        std::vector<std::unique_ptr<char[]>> tampons(NbListesMots);
        QBENCHMARK {
            // Released first, as loading does, so each round reads into
            // memory the process has not touched yet.
            for (auto &t : tampons)
                t.reset();
            for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
                const QByteArray chemin = QFile::encodeName(m_dossier + QStringLiteral("/%1.bd").arg(n));
                const int fd = ::open(chemin.constData(), O_RDONLY);
                QVERIFY(fd >= 0);
                struct stat st;
                ::fstat(fd, &st);
                char *cible = tampon.data();
                if (neuve) {
                    tampons[n - PlusCourtMot].reset(new char[st.st_size]);
                    cible = tampons[n - PlusCourtMot].get();
                }
                QVERIFY(::read(fd, cible, st.st_size) == st.st_size);
                ::close(fd);
            }
        }
    }

    // Ten spaces: the whole 10-letter list in RichEdit1, painted.
    void afficherToutLaListe()
    {
        static TForm1 *form1 = nullptr;
        static TForm3 *form3 = nullptr;
        if (!form1) {
            form1 = new TForm1;
            form3 = new TForm3(form1);
            form1->show();
            form3->show();
            QVERIFY(QTest::qWaitForWindowExposed(form3));
            const long avant = bench::memoireKo("VmRSS:");
            form3->Edit03->setText(QString(10, u' '));
            form3->Verif->click();
            form3->RichEdit1->viewport()->repaint();
            qsizetype octets = 0;
            for (const QByteArray &l : ListesMots)
                octets += l.size();
            std::printf("lists held: %lld bytes; RSS %ld kB with the windows open, %ld kB showing "
                        "the 10-letter list\n", (long long)octets, avant, bench::memoireKo("VmRSS:"));
        }
        form3->Edit03->setText(QString(10, u' '));
        QBENCHMARK {
            form3->Verif->click();
            form3->RichEdit1->viewport()->repaint();
        }
        QCOMPARE(form3->RichEdit1->blockCount(), m_listes[8].count('\n'));
    }
};

QTEST_MAIN(BenchDictionary)
#include "bench_dictionary.moc"
