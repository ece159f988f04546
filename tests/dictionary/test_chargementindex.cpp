// The build of the word index off the UI thread: started without waiting,
// handed over on the owner's thread once, waited for with the event loop
// running.
#include "dictionary/ChargementIndex.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

using namespace kelvano;

class TestChargementIndex : public QObject
{
    Q_OBJECT

private slots:
    // The build runs on another thread while the caller goes on; its result
    // is handed over on the caller's thread, from the event loop.
    void handedOverFromTheEventLoop()
    {
        ChargementIndex chargement;
        QSemaphore feu;
        QThread *filTravail = nullptr;
        int livraisons = 0;
        QThread *filLivraison = nullptr;
        chargement.demarrer(
            [&] {
                feu.acquire(); // held until the test lets it go
                filTravail = QThread::currentThread();
            },
            [&] {
                ++livraisons;
                filLivraison = QThread::currentThread();
            });
        QVERIFY(chargement.enCours());
        QCoreApplication::processEvents();
        QCOMPARE(livraisons, 0);
        feu.release();
        QSignalSpy livre(&chargement, &ChargementIndex::livre);
        QVERIFY(livre.wait(5000));
        QCOMPARE(livraisons, 1);
        QVERIFY(!chargement.enCours());
        QVERIFY(filTravail && filTravail != QThread::currentThread());
        QCOMPARE(filLivraison, QThread::currentThread());
        // Waiting afterwards returns at once and hands nothing over again.
        chargement.attendre();
        QCOMPARE(livraisons, 1);
    }

    // A deferred build runs only once started, or once someone waits for it
    // (a check asked for before the window painted).
    void aDeferredBuildStartsWhenStartedOrWaitedFor_data()
    {
        QTest::addColumn<bool>("parAttente");
        QTest::newRow("started") << false;
        QTest::newRow("waited for") << true;
    }
    void aDeferredBuildStartsWhenStartedOrWaitedFor()
    {
        QFETCH(bool, parAttente);
        ChargementIndex chargement;
        std::atomic<int> travaux = 0;
        int livraisons = 0;
        chargement.demarrer([&] { ++travaux; }, [&] { ++livraisons; }, true);
        QVERIFY(chargement.enCours());
        QTest::qWait(50);
        QCOMPARE(travaux.load(), 0);
        QCOMPARE(livraisons, 0);
        if (parAttente) {
            chargement.attendre();
        } else {
            chargement.lancer();
            chargement.lancer(); // a second start changes nothing
            QSignalSpy livre(&chargement, &ChargementIndex::livre);
            QVERIFY(livre.wait(5000));
        }
        QCOMPARE(travaux.load(), 1);
        QCOMPARE(livraisons, 1);
        QVERIFY(!chargement.enCours());
    }

    // The finish of a build handed over by attendre() is still queued when
    // the next build is asked for: it must not hand over the next one,
    // which has not run (its result would be empty).
    void aStaleFinishHandsNothingOver()
    {
        ChargementIndex chargement;
        int livraisonsA = 0;
        int livraisonsB = 0;
        std::atomic<int> travauxB = 0;
        QSemaphore fait;
        chargement.demarrer([&] { fait.release(); }, [&] { ++livraisonsA; });
        // Finished, its queued hand-over not yet run: no event is processed
        // meanwhile (a plain sleep, for the thread to emit its finish).
        fait.acquire();
        QTest::qSleep(50);
        chargement.demarrer([&] { ++travauxB; }, [&] { ++livraisonsB; }, true);
        QCOMPARE(livraisonsA, 1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(livraisonsB, 0);
        QVERIFY(chargement.enCours());
        chargement.attendre();
        QCOMPARE(travauxB.load(), 1);
        QCOMPARE(livraisonsB, 1);
    }

    // Waiting runs the event loop (a timer fires meanwhile: no freeze) and
    // returns with the result handed over.
    void waitingKeepsTheEventLoopRunning()
    {
        ChargementIndex chargement;
        QSemaphore feu;
        std::atomic<bool> fini = false;
        int livraisons = 0;
        chargement.demarrer(
            [&] {
                feu.acquire();
                fini = true;
            },
            [&] { ++livraisons; });
        int tics = 0;
        QTimer minuterie;
        connect(&minuterie, &QTimer::timeout, this, [&] {
            // The build ends only once the loop has been seen to turn.
            if (++tics == 3)
                feu.release();
        });
        minuterie.start(1);
        chargement.attendre();
        QVERIFY(tics >= 3);
        QVERIFY(fini);
        QCOMPARE(livraisons, 1);
        QVERIFY(!chargement.enCours());
        // The queued finish that comes later changes nothing.
        QCoreApplication::processEvents();
        QCOMPARE(livraisons, 1);
    }

    // A new build hands the one still running over first, in order.
    void aNewBuildWaitsForThePrevious()
    {
        ChargementIndex chargement;
        QStringList ordre;
        chargement.demarrer([] { QThread::msleep(20); }, [&] { ordre << QStringLiteral("premier"); });
        chargement.demarrer([] {}, [&] { ordre << QStringLiteral("second"); });
        QCOMPARE(ordre, QStringList{QStringLiteral("premier")});
        chargement.attendre();
        QCOMPARE(ordre, (QStringList{QStringLiteral("premier"), QStringLiteral("second")}));
    }
};

QTEST_GUILESS_MAIN(TestChargementIndex)
#include "test_chargementindex.moc"
