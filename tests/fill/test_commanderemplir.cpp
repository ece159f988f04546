#include "app/LigneDeCommande.h"
#include "checker/Emplacement.h"
#include "dictionary/MesMots.h"
#include "dictionary/ListesMots.h"
#include "common/AsciiGrid.h"
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"
#include "fill/CommandeRemplir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace kelvano;
using test::grilleAscii;

namespace {

struct Execution
{
    int code = -1;
    QString sortie;
    QString erreurs;
};

Execution executer(const QStringList &arguments)
{
    Execution e;
    QTextStream sortie(&e.sortie);
    QTextStream erreurs(&e.erreurs);
    e.code = executerRemplir(arguments, sortie, erreurs);
    sortie.flush();
    erreurs.flush();
    return e;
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
        QTest::newRow("unknown option") << QStringList{"--remplir", "carre.txt", "--sortie", "x.txt", "--vite"}
                                        << SortieErreur << "Option inconnue ou en trop : « --vite ».";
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

    // No fill found in time is told apart from no fill at all.
    void timeOut()
    {
        // Twenty separate runs of two letters and fifteen words: no fill,
        // and a search that cannot prove it quickly.
        QStringList lignes;
        for (int r = 0; r < 5; ++r)
            lignes << "#..#..#..#.." << "############";
        ecrireGrille(lignes, QStringLiteral("long.txt"));
        const Execution e = executer({"--remplir", "long.txt", "--sortie", "x.txt", "--delai", "0.2"});
        QCOMPARE(e.code, SortieDelai);
        QCOMPARE(e.erreurs, QStringLiteral("Aucun remplissage trouvé dans le délai de 0,2 s. Essayez une autre "
                                           "graine (--graine) ou un délai plus long (--delai).\n"));
    }
};

QTEST_GUILESS_MAIN(TestRemplirCommande)
#include "test_commanderemplir.moc"
