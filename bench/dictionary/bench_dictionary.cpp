// Word lists on the real generated files: loading, checking, patterns and
// showing a whole list in the window. Run from anywhere: the lists are found
// as the program finds them (<build>/share/kelvano/Bds mirrors Bds/).
#include "app/Unit1.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"
#include "dictionary/WordLists.h"
#include "dictionary/WordSearch.h"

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

namespace {

long rssKo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

class BenchDictionary : public QObject
{
    Q_OBJECT

    QString m_dossier;
    TListesMots m_listes;
    QByteArray m_milieu10; // the word halfway down the 10-letter list

private slots:
    void initTestCase()
    {
        m_dossier = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                    + QStringLiteral("/../share/kelvano/Bds"));
        if (!QFileInfo::exists(m_dossier + QStringLiteral("/10.bd")))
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
        const QByteArray &dix = m_listes[8];
        const qsizetype ligne = dix.size() / 12 / 2;
        m_milieu10 = dix.mid(ligne * 12, 10);
        std::printf("middle 10-letter word: %s\n", m_milieu10.constData());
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

    void verification_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::newRow("middle of the list") << QString::fromLatin1(m_milieu10);
        QTest::newRow("near the start") << QStringLiteral("ABANDONNER");
        QTest::newRow("near the end") << QStringLiteral("ZOOLOGIQUE");
        QTest::newRow("misspelt") << QStringLiteral("MAGNIFIQEU");
    }
    void verification()
    {
        QFETCH(QString, mot);
        TexteListe richEdit2;
        Verification v;
        QBENCHMARK {
            v = verifierMot(m_listes, mot, richEdit2);
        }
        QCOMPARE(v.trouve, QTest::currentDataTag() != QByteArray("misspelt"));
    }

    void motif_data()
    {
        QTest::addColumn<QString>("motif");
        QTest::newRow("many hits") << QStringLiteral("?????TIQUE");
        QTest::newRow("few hits") << QStringLiteral("M?G?I?I?UE");
        QTest::newRow("all") << QStringLiteral("??????????");
    }
    void motif()
    {
        QFETCH(QString, motif);
        TexteListe richEdit2;
        Verification v;
        QBENCHMARK {
            v = verifierMot(m_listes, motif, richEdit2);
        }
        QVERIFY(v.trouve);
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
            const long avant = rssKo();
            form3->Edit03->setText(QString(10, u' '));
            form3->Verif->click();
            form3->RichEdit1->viewport()->repaint();
            qsizetype octets = 0;
            for (const QByteArray &l : ListesMots)
                octets += l.size();
            std::printf("lists held: %lld bytes; RSS %ld kB with the windows open, %ld kB showing "
                        "the 10-letter list\n", (long long)octets, avant, rssKo());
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
