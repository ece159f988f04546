// Loading the fourteen word lists and choosing their folder.
#include "dictionary/ListesMots.h"

#include <QtTest>

using namespace kelvano;

namespace {

void ecrire(const QString &chemin, const QByteArray &contenu)
{
    // Opening a file for writing doesn't create its folder, so the parent path is made first. This
    // is what lets ecrireListes start from an empty temporary directory.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Bds/n.bd holding "n:" followed by n letters, for every n but `sauf`.
void ecrireListes(const QString &dossier, int sauf = 0)
{
    // Each file gets a single word of n letters A followed by CR LF, so 3.bd holds AAA. The length
    // of what is loaded then tells which file it came from.
    for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
        // The default of 0 is below the shortest length, so nothing is skipped and the whole set
        // is written.
        if (n != sauf)
            ecrire(dossier + QStringLiteral("/%1.bd").arg(n), QByteArray(n, 'A') + "\r\n");
    }
}

} // namespace

// Tests of two free functions: chargerListesMots, which fills an array of lists and returns a
// message only on failure, and dossierListesMots, which picks a folder from the two it is given.
// Each test builds its own temporary tree, so their order doesn't matter.
class TestWordLists : public QObject
{
    Q_OBJECT
private slots:
    void chargeLesQuatorze()
    {
        QTemporaryDir tmp;
        ecrireListes(tmp.filePath(QStringLiteral("Bds")));
        TListesMots listes;
        const auto erreur = chargerListesMots(tmp.filePath(QStringLiteral("Bds")), listes);
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
        // Index k holds the words of k + 2 letters: 2.bd lands at 0 and 15.bd at 13. The CR LF
        // stays in the loaded bytes.
        for (int k = 0; k < NbListesMots; ++k)
            QCOMPARE(listes[k], QByteArray(k + 2, 'A') + "\r\n");
    }

    // The first missing file stops the sequence with one message.
    void fichierManquant_data()
    {
        // A gap in the middle, at the very start (nothing gets loaded) and at the very end (all
        // the others do).
        QTest::addColumn<int>("manquant");
        QTest::newRow("7.bd") << 7;
        QTest::newRow("2.bd") << 2;
        QTest::newRow("15.bd") << 15;
    }
    void fichierManquant()
    {
        QFETCH(int, manquant);
        QTemporaryDir tmp;
        const QString dossier = tmp.filePath(QStringLiteral("Bds"));
        ecrireListes(dossier, manquant);
        TListesMots listes;
        // Filled beforehand so that an empty list afterwards proves the load cleared it, not that
        // it was never touched.
        listes.fill("leftover");
        const auto erreur = chargerListesMots(dossier, listes);
        QVERIFY(erreur);
        const QString chemin = QDir::toNativeSeparators(dossier + QStringLiteral("/%1.bd").arg(manquant));
        QCOMPARE(*erreur, QStringLiteral("Impossible d'ouvrir le fichier \"%1\". "
                                         "Le fichier spécifié est introuvable").arg(chemin));
        // With 7.bd missing, indices 0 to 4 hold words and 5 to 13 are empty, although 8.bd to
        // 15.bd exist on disk.
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            const QByteArray &liste = listes[n - PlusCourtMot];
            if (n < manquant)
                QCOMPARE(liste, QByteArray(n, 'A') + "\r\n");
            else
                QVERIFY2(liste.isEmpty(), qPrintable(QString::number(n)));
        }
    }

    void relatifAuRepertoireCourant()
    {
        QTemporaryDir tmp;
        // 3.bd is left out on purpose: the error message is where the resolved path can be seen.
        ecrireListes(tmp.filePath(QStringLiteral("Bds")), 3);
        const QString avant = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        TListesMots listes;
        const auto erreur = chargerListesMots(QStringLiteral("Bds"), listes);
        // The current directory belongs to the whole process. It is restored before the checks
        // because a failing QVERIFY returns at once and would leave later tests in a deleted
        // folder.
        QDir::setCurrent(avant);
        QVERIFY(erreur);
        // The full path, not the relative one.
        QVERIFY2(erreur->contains(QDir::toNativeSeparators(tmp.filePath(QStringLiteral("Bds/3.bd")))),
                 qPrintable(*erreur));
        QCOMPARE(listes[0], QByteArray("AA\r\n"));
    }

    void dossierAbsentOuIllisible()
    {
        QTemporaryDir tmp;
        TListesMots listes;
        // Here the folder itself is missing, which has its own wording, distinct from that of a
        // missing file in an existing folder.
        auto erreur = chargerListesMots(tmp.filePath(QStringLiteral("Bds")), listes);
        QVERIFY(erreur);
        QVERIFY2(erreur->endsWith(QStringLiteral("Le chemin d'accès spécifié est introuvable")),
                 qPrintable(*erreur));

        // A folder named like a list cannot be read as one.
        const QString dossier = tmp.filePath(QStringLiteral("Bds"));
        // 4.bd is not written, which leaves its name free for the directory made next.
        ecrireListes(dossier, 4);
        QVERIFY(QDir(dossier).mkdir(QStringLiteral("4.bd")));
        erreur = chargerListesMots(dossier, listes);
        QVERIFY(erreur);
        QVERIFY2(erreur->contains(QStringLiteral("4.bd\". Accès refusé")), qPrintable(*erreur));
        // Index 1 is 3.bd, read before the failure; index 2 is 4.bd itself.
        QVERIFY(!listes[1].isEmpty());
        QVERIFY(listes[2].isEmpty());
    }

    void choixDuDossier()
    {
        // Folders are added from the lowest priority to the highest and none is removed, so each
        // comparison shows the newest one winning over those already there.
        QTemporaryDir tmp;
        const QString courant = tmp.filePath(QStringLiteral("courant"));
        const QString programme = tmp.filePath(QStringLiteral("prefix/bin"));
        QVERIFY(QDir().mkpath(courant));
        QVERIFY(QDir().mkpath(programme));

        // Nothing anywhere: the current directory's folder, to be reported.
        QCOMPARE(dossierListesMots(courant, programme), courant + QStringLiteral("/Bds"));
        // Beside the program.
        QVERIFY(QDir().mkpath(programme + QStringLiteral("/Bds")));
        QCOMPARE(dossierListesMots(courant, programme), programme + QStringLiteral("/Bds"));
        // Installed with it, preferred.
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("prefix/share/kelvano/Bds"))));
        QCOMPARE(dossierListesMots(courant, programme), tmp.filePath(QStringLiteral("prefix/share/kelvano/Bds")));
        // The current directory wins whenever it has a Bds folder.
        QVERIFY(QDir().mkpath(courant + QStringLiteral("/Bds")));
        // The same answer as in the first comparison, but now because the folder exists, while
        // both others exist too.
        QCOMPARE(dossierListesMots(courant, programme), courant + QStringLiteral("/Bds"));
    }
};

QTEST_APPLESS_MAIN(TestWordLists)
#include "test_listesmots.moc"
