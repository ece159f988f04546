#include "app/LigneDeCommande.h"
#include "document/Emplacement.h"
#include "dictionary/MesMots.h"
#include "dictionary/ListesMots.h"
#include "common/AsciiGrid.h"
#include "common/DisquePlein.h"
#include "common/ExecutionCommande.h"
#include "common/TubeNomme.h"
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"
#include "fill/CommandeRemplir.h"
#include "fill/OptionsLigneDeCommande.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace kelvano;
using test::grilleAscii;

namespace {

using test::Execution;

Execution executer(const QStringList &arguments)
{
    return test::executerMode(&executerRemplir, arguments);
}

} // namespace

// The mode as the command line runs it, in a folder of its own whose Bds
// holds small lists (the lists in the current folder come first).
class TestRemplirCommande : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    QString m_avant;

    QString chemin(const QString &nom) const { return m_dossier.filePath(nom); }

    void ecrireGrille(const QStringList &lignes, const QString &nom)
    {
        GridDocument doc = grilleAscii(lignes);
        doc.CouleurFond = 0x00FFEEDD; // not the default: it must come back
        QCOMPARE(int(sauverFichierGrille(doc, chemin(nom), {}).etat), int(EtatSauvegarde::Faite));
    }

private slots:
    void initTestCase()
    {
        // The author's own words are read from the test's own data folder.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(MesMots::cheminParDefaut());
        QVERIFY(m_dossier.isValid());
        QVERIFY(QDir(m_dossier.path()).mkdir(QStringLiteral("Bds")));
        TListesMots listes;
        // Only fill of the square below: BAT ORE WED across, BOW ARE TED down.
        for (const char *mot : {"BAT", "ORE", "WED", "BOW", "ARE", "TED", "BAS", "ORT", "WEB", "BOA", "ARC",
                                "AB", "AC", "AD", "AE", "BA", "BC", "BD", "BE", "CA", "CB", "CD", "CE", "DA",
                                "DB", "DC"})
            listes[std::size_t(qstrlen(mot) - PlusCourtMot)] += QByteArray(mot) + "\r\n";
        for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
            QFile f(chemin(QStringLiteral("Bds/%1.bd").arg(L)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(listes[std::size_t(L - PlusCourtMot)]);
        }
        m_avant = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        ecrireGrille({"####", "#.A.", "#...", "#..."}, QStringLiteral("carre.txt"));
    }
    void cleanupTestCase()
    {
        QFile::remove(MesMots::cheminParDefaut());
        QDir::setCurrent(m_avant);
    }

    void authorsOwnWords()
    {
        ecrireGrille({"###", "#Q.", "###"}, QStringLiteral("qi.txt"));
        QCOMPARE(executer({"--remplir", "qi.txt", "--sortie", "x.txt"}).code, SortieSansSolution);
        MesMots mesMots;
        QVERIFY(mesMots.ajouter(u"qi"));
        QVERIFY(!mesMots.enregistrer());
        QCOMPARE(executer({"--remplir", "qi.txt", "--sortie", "x.txt"}).code, SortieSucces);
        QCOMPARE(lireFichierGrille(chemin("x.txt"), GridDocument()).document.cell(2, 1), QStringLiteral("I"));
        QFile::remove(MesMots::cheminParDefaut());
        QFile::remove(chemin("x.txt"));
    }

    // The author's banned words (kept beside Mes mots) are never placed, and
    // theme words go where they fit.
    void bannedAndThemeWords_data()
    {
        QTest::addColumn<QStringList>("exclus");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("sortie");
        const QStringList sauf = {"AB", "AC", "AD", "AE", "BA", "BC", "BD", "BE", "CA", "CB", "CD", "CE", "DA", "DB"};
        QTest::newRow("all banned but one") << sauf << QStringList{} << "DC" << "";
        QTest::newRow("theme word") << QStringList{} << QStringList{"--imposer", "ce"} << "CE"
                                    << "Mot imposé placé : CE (mot horizontal qui commence ligne 2, colonne 2).";
        QTest::newRow("theme word too long")
            << QStringList{} << QStringList{"--imposer", "ABCDE,BE", "--exigence", "large"} << "BE"
            << "Ce mot imposé n'a pas pu être placé : ABCDE.";
    }
    void bannedAndThemeWords()
    {
        QFETCH(QStringList, exclus);
        QFETCH(QStringList, options);
        QFETCH(QString, attendu);
        QFETCH(QString, sortie);
        MesMots motsExclus(MesMots::cheminMotsExclus(), MesMots::NomMotsExclus);
        motsExclus.remplacer(exclus.join(QLatin1Char('\n')));
        QVERIFY(!motsExclus.enregistrer());
        ecrireGrille({"###", "#..", "###"}, QStringLiteral("deux.txt"));
        const Execution e = executer(QStringList{"--remplir", "deux.txt", "--sortie", "x.txt"} + options);
        QFile::remove(MesMots::cheminMotsExclus());
        QCOMPARE(e.code, SortieSucces);
        QVERIFY2(e.sortie.contains(sortie), qPrintable(e.sortie));
        const CarteGrille carte(lireFichierGrille(chemin("x.txt"), GridDocument()).document);
        QCOMPARE(motifEmplacement(carte, Emplacement{true, 1, 1, 2}), attendu);
        QFile::remove(chemin("x.txt"));
    }

    void fillsAndKeepsTheRest()
    {
        const Execution e = executer({"--remplir", chemin("carre.txt"), "--sortie", chemin("rempli.txt")});
        QCOMPARE(e.code, SortieSucces);
        QVERIFY(e.erreurs.isEmpty());
        const LectureGrille avant = lireFichierGrille(chemin("carre.txt"), GridDocument());
        const LectureGrille apres = lireFichierGrille(chemin("rempli.txt"), GridDocument());
        QVERIFY(apres.ok);
        GridDocument attendu = avant.document;
        const QStringList lignes = {"BAT", "ORE", "WED"};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                attendu.setCell(c + 1, r + 1, lignes[r].mid(c, 1));
        QVERIFY(apres.document == attendu);
    }

    // Only the lists of the grid's lengths are read: without the list of
    // 12 letters, a grid of words of 3 fills, one with a word of 12 cannot.
    void readsOnlyTheLengthsItNeeds()
    {
        const QString liste = chemin(QStringLiteral("Bds/12.bd"));
        QVERIFY(QFile::rename(liste, liste + QStringLiteral(".cache")));
        ecrireGrille({"#............", "#############"}, QStringLiteral("douze.txt"));
        const Execution carre = executer({"--remplir", "carre.txt", "--sortie", "x.txt"});
        const Execution douze = executer({"--remplir", "douze.txt", "--sortie", "x.txt"});
        QVERIFY(QFile::rename(liste + QStringLiteral(".cache"), liste));
        QCOMPARE(carre.code, SortieSucces);
        QCOMPARE(douze.code, SortieErreur);
        QVERIFY2(douze.erreurs.startsWith(QStringLiteral("Impossible d'ouvrir le fichier")), qPrintable(douze.erreurs));
        QVERIFY(douze.erreurs.contains(QStringLiteral("12.bd")));
        QFile::remove(chemin("x.txt"));
    }

    void sameSeedSameFile()
    {
        ecrireGrille({"#####", "#..#.", "#..#.", "#####", "#..#."}, QStringLiteral("libre.txt"));
        QByteArray premier;
        for (int fois = 0; fois < 2; ++fois) {
            const QString sortie = chemin(QStringLiteral("libre%1.txt").arg(fois));
            QCOMPARE(executer({"--remplir", chemin("libre.txt"), "--sortie", sortie, "--graine", "42"}).code,
                     SortieSucces);
            QFile f(sortie);
            QVERIFY(f.open(QIODevice::ReadOnly));
            if (fois == 0)
                premier = f.readAll();
            else
                QCOMPARE(f.readAll(), premier);
        }
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("no fill") << QStringList{"--remplir", "sans.txt", "--sortie", "x.txt"} << SortieSansSolution
                                 << "Aucun mot des listes ne convient";
        QTest::newRow("no input") << QStringList{"--remplir", "absent.txt", "--sortie", "x.txt"} << SortieErreur
                                  << "Impossible d'ouvrir le fichier";
        QTest::newRow("no output named") << QStringList{"--remplir", "carre.txt"} << SortieErreur
                                         << "L'option --sortie attend un fichier.";
        QTest::newRow("bad seed") << QStringList{"--remplir", "carre.txt", "--sortie", "x.txt", "--graine", "-3"}
                                  << SortieErreur << "La graine doit être un entier positif : « -3 ».";
        QTest::newRow("bad delay") << QStringList{"--remplir", "carre.txt", "--sortie", "x.txt", "--delai", "0"}
                                   << SortieErreur << "Le délai doit être un nombre de secondes positif : « 0 ».";
        QTest::newRow("bad level") << QStringList{"--remplir", "carre.txt", "--sortie", "x.txt", "--exigence", "haute"}
                                   << SortieErreur << "L'exigence est « ordinaire » ou « large » : « haute ».";
        // Theme words are checked as --generer checks them, before any fill.
        const QStringList carre = {"--remplir", "carre.txt", "--sortie", "x.txt", "--imposer"};
        QTest::newRow("theme word: an emoji") << carre + QStringList{"MER,\U0001F600"} << SortieErreur
                                              << "Mot imposé « \U0001F600 » : « \U0001F600 » contient « \U0001F600 »";
        QTest::newRow("theme word: one letter") << carre + QStringList{"A"} << SortieErreur
                                                << "Mot imposé « A » : « A » n'a qu'une lettre";
        QTest::newRow("theme word: 30 letters") << carre + QStringList{QString(30, QLatin1Char('B'))} << SortieErreur
                                                << "a 30 lettres : un mot en a de 2 à 15.";
        QTest::newRow("theme word twice") << carre + QStringList{"bat,Bât"} << SortieErreur
                                          << "Le mot imposé « BAT » est donné deux fois.";
        QTest::newRow("unknown option") << QStringList{"--remplir", "carre.txt", "--sortie", "x.txt", "--vite"}
                                        << SortieErreur << "Option inconnue ou en trop : « --vite ».";
        QTest::newRow("an option for the output")
            << QStringList{"--remplir", "carre.txt", "--sortie", "-h"} << SortieErreur
            << "L'option --sortie attend une valeur, et non l'option « -h »";
        QTest::newRow("output cannot be written")
            << QStringList{"--remplir", "carre.txt", "--sortie", "dossier/absent/x.txt"} << SortieErreur
            << "Impossible de créer le fichier";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, erreur);
        ecrireGrille({"###", "#Z.", "###"}, QStringLiteral("sans.txt"));
        QFile::remove(chemin("x.txt"));
        const Execution e = executer(arguments);
        QCOMPARE(e.code, code);
        QVERIFY2(e.erreurs.contains(erreur), qPrintable(e.erreurs));
        QVERIFY(!QFile::exists(chemin("x.txt")));
    }

    // The reader --remplir and --generer share: every value read, theme
    // words folded; on a bad value nothing is changed.
    void sharedOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("all good") << QStringList{"--graine", "42", "--delai", "2,5", "--exigence", "Large",
                                                 "--imposer", " élève , Peut-être,,BAT"}
                                  << "";
        QTest::newRow("bad delay after a good seed") << QStringList{"--graine", "42", "--delai", "-1"}
                                                     << "Le délai doit être un nombre de secondes positif : « -1 ».";
        QTest::newRow("blank theme word") << QStringList{"--imposer", "MER, ,SOL"}
                                          << "Mot imposé : Aucun mot n'est donné.";
    }
    void sharedOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, erreur);
        QHash<QString, QString> valeurs;
        for (qsizetype i = 0; i + 1 < arguments.size(); i += 2)
            valeurs.insert(arguments[i], arguments[i + 1]);
        OptionsCommunes options;
        options.imposes = {QStringLiteral("AVANT")};
        QCOMPARE(lireOptionsCommunes(valeurs, options), erreur);
        OptionsRemplissage remplissage;
        options.appliquer(remplissage);
        if (!erreur.isEmpty()) {
            QCOMPARE(remplissage.graine, std::uint64_t(0));
            QCOMPARE(remplissage.imposes, QStringList{QStringLiteral("AVANT")});
            return;
        }
        QCOMPARE(remplissage.graine, std::uint64_t(42));
        QCOMPARE(remplissage.delai, std::chrono::milliseconds(2500));
        QCOMPARE(int(remplissage.exigence), int(Exigence::Large));
        QCOMPARE(remplissage.imposes, (QStringList{"ELEVE", "PEUTETRE", "BAT"}));
    }

    // Nobody is there to agree to replace a file by the picture: the author
    // is told what to do instead, never to "accept".
    void pictureNameTaken()
    {
        ecrireGrille({"####*", "#.A.*", "#...*", "#...*"}, QStringLiteral("avecimage.txt"));
        QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("autre")));
        QFile pris(chemin("autre/image.png"));
        QVERIFY(pris.open(QIODevice::WriteOnly));
        pris.write("un autre fichier");
        pris.close();
        const Execution e = executer({"--remplir", "avecimage.txt", "--sortie", "autre/rempli.txt"});
        QCOMPARE(e.code, SortieErreur);
        QCOMPARE(e.erreurs, QStringLiteral("La grille n'a pas été écrite : le fichier « %1 » existe déjà et n'est pas "
                                           "l'image de la grille, il n'a pas été remplacé.\nDonnez une sortie dans "
                                           "un autre dossier (--sortie), ou déplacez ce fichier.\n")
                                .arg(QDir::toNativeSeparators(chemin("autre/image.png"))));
        QVERIFY(!QFile::exists(chemin("autre/rempli.txt")));
        QVERIFY(pris.open(QIODevice::ReadOnly));
        QCOMPARE(pris.readAll(), QByteArray("un autre fichier"));
    }

    // A pipe or a device is never replaced by the filled puzzle (as root,
    // /dev/null itself would be).
    void specialOutputs_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("raison");
        QTest::newRow("named pipe") << "tube.txt" << "mais un tube nommé (FIFO) : il n'est pas remplacé";
        QTest::newRow("/dev/null") << "/dev/null" << "mais un périphérique : il n'est pas remplacé";
    }
    void specialOutputs()
    {
        QFETCH(QString, sortie);
        QFETCH(QString, raison);
        if (!sortie.startsWith(QLatin1Char('/'))) {
            sortie = chemin(sortie);
            QFile::remove(sortie);
            if (!test::creerTube(sortie))
                QSKIP("no named pipes here");
        }
        const Execution e = executer({"--remplir", "carre.txt", "--sortie", sortie});
        QCOMPARE(e.code, SortieErreur);
        QVERIFY2(e.erreurs.startsWith(QStringLiteral("Impossible de créer le fichier \"%1\". Ce n'est pas un "
                                                     "fichier ordinaire ")
                                          .arg(sortie)),
                 qPrintable(e.erreurs));
        QVERIFY2(e.erreurs.contains(raison), qPrintable(e.erreurs));
        QVERIFY(QFileInfo(sortie).exists());
        QVERIFY(!QFileInfo(sortie).isFile());
        QVERIFY(e.sortie.isEmpty());
    }

    // On a full disk: exit 2, the reason in French, the old file as it was.
    void fullDisk()
    {
        QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("plein")));
        test::DisquePlein disque(chemin("plein"), 64 * 1024, 4096);
        if (!disque.raison().isEmpty())
            QSKIP(qPrintable(disque.raison()));
        QFile ancien(chemin("plein/ancien.txt"));
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        QCOMPARE(ancien.write("ancienne grille\n"), qint64(16));
        ancien.close();
        // The square around definitions: 30 x 30 cells take more than the
        // 4 KiB left.
        QStringList rangs{"####", "#.A.", "#...", "#..."};
        for (QString &rang : rangs)
            rang += QString(26, u'#');
        while (rangs.size() < 30)
            rangs << QString(30, u'#');
        ecrireGrille(rangs, QStringLiteral("grande.txt"));
        const Execution e = executer({"--remplir", "grande.txt", "--sortie", "plein/ancien.txt"});
        QCOMPARE(e.code, SortieErreur);
        QCOMPARE(e.erreurs, QStringLiteral("Impossible de créer le fichier \"%1\". Espace insuffisant sur le disque\n")
                                .arg(chemin("plein/ancien.txt")));
        QVERIFY(e.sortie.isEmpty());
        QVERIFY(ancien.open(QIODevice::ReadOnly));
        QCOMPARE(ancien.readAll(), QByteArray("ancienne grille\n"));
        QCOMPARE(QDir(chemin("plein")).entryList(QDir::Files), QStringList({"ancien.txt", "remplissage"}));
    }

    // A decimal number as the program writes it ("0,2") or with a point.
    void timeOut_data()
    {
        QTest::addColumn<QString>("delai");
        QTest::newRow("point") << "0.2";
        QTest::newRow("comma") << "0,2";
    }
    // No fill found in time is told apart from no fill at all.
    void timeOut()
    {
        QFETCH(QString, delai);
        // Twenty separate runs of two letters and fifteen words: no fill,
        // and a search that cannot prove it quickly.
        QStringList lignes;
        for (int r = 0; r < 5; ++r)
            lignes << "#..#..#..#.." << "############";
        ecrireGrille(lignes, QStringLiteral("long.txt"));
        const Execution e = executer({"--remplir", "long.txt", "--sortie", "x.txt", "--delai", delai});
        QCOMPARE(e.code, SortieDelai);
        // The run it failed on most is named (which one depends on the clock).
        const QRegularExpression attendu(QStringLiteral(
            "^Aucun remplissage trouvé dans le délai de 0,2 s\\. Le plus difficile est le mot horizontal qui "
            "commence ligne (1|3|5|7|9), colonne (2|5|8|11) : c'est là qu'une case de définition de plus aiderait "
            "le plus\\. Essayez une autre graine \\(--graine\\) ou un délai plus long \\(--delai\\)\\.\n$"));
        QVERIFY2(attendu.match(e.erreurs).hasMatch(), qPrintable(e.erreurs));
    }
};

QTEST_GUILESS_MAIN(TestRemplirCommande)
#include "test_commanderemplir.moc"
