// Look-ups as the dictionary window makes them, on the real generated
// lists and a personal list of 500 words: everything read and indexed, a
// check, a pattern over the 10-letter list, and the memory of the whole
// program once the lists are loaded.
#include "app/Unit1.h"
#include "definitions/Unit2.h"
#include "dictionary/MesMots.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"
#include "dictionary/IndexMots.h"
#include "dictionary/Lexique.h"
#include "dictionary/Verification.h"

#include "common/BenchSupport.h"

#include <QtTest>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

using namespace kelvano;

class BenchLookup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_dossier;
    QString m_mesMots;
    IndexMots m_index;
    bool m_indexe = false;

    // Built on first use: the memory measure runs without it.
    IndexMots &index()
    {
        if (!m_indexe) {
            m_indexe = true;
            chargerIndexMots(m_index, {QStringLiteral("ZORGLUB")});
        }
        return m_index;
    }

    static bool memoireSeulement() { return qEnvironmentVariableIsSet("KELVANO_BENCH_MEMOIRE"); }

private slots:
    void initTestCase()
    {
        m_dossier = bench::dossierListes();
        if (m_dossier.isEmpty())
            QSKIP("word lists not generated");
        // 500 own words of 4 to 12 letters, such as no list holds.
        QByteArray mots;
        for (int i = 0; i < 500; ++i) {
            QByteArray m = "QX";
            for (int n = i, k = 0; k < 2 + i % 9; ++k, n = n * 7 + 3)
                m += char('A' + n % 26);
            mots += m + '\n';
        }
        m_mesMots = m_tmp.filePath(QStringLiteral("mesmots.txt"));
        QFile f(m_mesMots);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mots);
        f.close();
        CheminMesMots = m_mesMots;
    }

    // The fourteen lists, the ordinary-word scores, the words' flags and
    // families, the personal list, and the index built from them: what the
    // window does at start (without the families file: what it cost).
    void chargerEtIndexer_data()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        QTest::addColumn<bool>("familles");
        QTest::newRow("with families") << true;
        QTest::newRow("without families") << false;
    }
    void chargerEtIndexer()
    {
        QFETCH(bool, familles);
        int n = 0;
        QBENCHMARK {
            TListesMots listes;
            QVERIFY(!chargerListesMots(m_dossier, listes));
            MesMots mesMots(m_mesMots);
            QVERIFY(!mesMots.charger());
            IndexMots index;
            index.construire(listes, mesMots.mots(), lireUsuels(m_dossier),
                             familles ? lireFamilles(m_dossier) : QByteArray());
            n = index.nombreMots();
        }
        QCOMPARE(index().memeFamille(u"IRA", u"IRAI"), true);
        std::printf("words indexed: %d\n", n);
    }

    // The morphological lexicon mapped, a word read and a synonym put in
    // its form, as the clue ideas ask once.
    void lexique()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        QString forme;
        QBENCHMARK {
            Lexique lexique;
            QVERIFY(lexique.charger(m_dossier));
            const QVector<LectureMot> lectures = lexique.lectures(u"CHANTAIT");
            QVERIFY(!lectures.isEmpty());
            forme = lexique.flechir(u"fredonner", lectures.first());
        }
        QCOMPARE(forme, QStringLiteral("fredonnait"));
    }

    // Look-ups in a loaded lexicon.
    void lectures()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        Lexique lexique;
        QVERIFY(lexique.charger(m_dossier));
        int n = 0;
        QBENCHMARK {
            n = 0;
            for (const char16_t *mot : {u"CHANTAIT", u"CHEVAUX", u"ETE", u"PRIMES", u"LIE"}) {
                for (const LectureMot &l : lexique.lectures(mot))
                    n += int(lexique.formes(l.lemme).size());
            }
        }
        QVERIFY(n > 100);
    }

    // Adding or removing one own word rebuilds the tables.
    void changerMesMots()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        QStringList mots = {QStringLiteral("ZORGLUB")};
        IndexMots &i = index();
        QBENCHMARK {
            i.definirMesMots(mots);
        }
    }

    void verification_data()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit01");
        QTest::newRow("listed") << "CHAUSSETTE" << MotExiste;
        QTest::newRow("accented") << "ÉLECTRIQUE" << MotExiste;
        QTest::newRow("own word") << "ZORGLUB" << QString(MotExiste + DansMesMotsSeulement);
    }
    void verification()
    {
        QFETCH(QString, mot);
        QFETCH(QString, edit01);
        Verification v;
        QBENCHMARK {
            v = verifierDansIndex(index(), mot);
        }
        QCOMPARE(v.Edit01, edit01);
    }

    // A miss lists the whole list of that length.
    void verificationManquee()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        index();
        Verification v;
        QBENCHMARK {
            v = verifierDansIndex(m_index, QStringLiteral("MAGNIFIQEU"));
        }
        QCOMPARE(v.Edit01, MotAbsent);
    }

    void motif10_data()
    {
        if (memoireSeulement())
            QSKIP("memory only");
        QTest::addColumn<QString>("motif");
        QTest::newRow("many hits") << "?????TIQUE";
        QTest::newRow("few hits") << "M?G?I?I?UE";
        QTest::newRow("two letters") << "??A???E??S";
        QTest::newRow("all") << "??????????";
    }
    void motif10()
    {
        QFETCH(QString, motif);
        index();
        Verification v;
        QBENCHMARK {
            v = verifierDansIndex(m_index, motif);
        }
        QVERIFY(v.trouve);
    }

    // The three windows as the program creates them, the dictionary shown
    // with the whole 10-letter list: the resident memory of a fresh process
    // doing only that (this one has done other things already).
    void memoireDuProgramme()
    {
        if (memoireSeulement()) {
            TForm1 form1;
            TForm2 form2(&form1);
            TForm3 form3(&form1);
            form1.setSecondaryWindows(&form2, &form3);
            form1.show();
            form3.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form3));
            const long ouvert = bench::memoireKo("VmRSS:");
            form3.Edit03->setText(QString(10, u' '));
            form3.Verif->click();
            form3.RichEdit1->viewport()->repaint();
            QCOMPARE(form3.RichEdit1->blockCount(), IndexListes.table(10).taille());
            std::printf("MEMORY %ld kB with the windows open and the lists loaded, %ld kB showing the "
                        "10-letter list (peak %ld kB)\n", ouvert, bench::memoireKo("VmRSS:"), bench::memoireKo("VmHWM:"));
            return;
        }
        QProcess processus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVANO_BENCH_MEMOIRE"), QStringLiteral("1"));
        processus.setProcessEnvironment(env);
        processus.start(QCoreApplication::applicationFilePath(), {QStringLiteral("memoireDuProgramme")});
        QVERIFY(processus.waitForFinished(120000));
        const QByteArray sortie = processus.readAllStandardOutput();
        const qsizetype debut = sortie.indexOf("MEMORY ");
        QVERIFY2(debut >= 0, sortie.constData());
        std::printf("RSS: %s\n", sortie.mid(debut + 7, sortie.indexOf('\n', debut) - debut - 7).constData());
    }
};

QTEST_MAIN(BenchLookup)
#include "bench_lookup.moc"
