// kelvano --generer: in the process for its arguments and files, and once
// as the program itself with no display at all.
#include "ReglesMotsFleches.h"

#include "app/LigneDeCommande.h"
#include "common/ExecutionCommande.h"
#include "definitions/Composer.h"
#include "dictionary/MesMots.h"
#include "document/FichierGrille.h"
#include "generation/CommandeGenerer.h"
#include "generation/GenerationGrille.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace kelvano;

namespace {

using test::Execution;

Execution executer(const QStringList &arguments)
{
    return test::executerMode(&executerGenerer, QStringList{QStringLiteral("--generer")} + arguments);
}

QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCommandeGenerer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    IndexMots m_index;

    QString chemin(const QString &nom) const { return m_dossier.filePath(nom); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(MesMots::cheminParDefaut());
        QVERIFY(m_dossier.isValid());
        if (chargerIndexMots(m_index) || m_index.table(9).estVide())
            QSKIP("the word lists are not generated");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(chemin(QStringLiteral("photo.png"))));
    }

    // The grid written reads back as generated: every rule holds, the blank
    // clues and the arrows survive the file.
    void ecrite()
    {
        const Execution e = executer({"--lignes", "10", "--colonnes", "17", "--graine", "4", "--sortie",
                                      chemin(QStringLiteral("grille.txt"))});
        QCOMPARE(e.code, SortieSucces);
        QVERIFY2(e.sortie.startsWith(QStringLiteral("Grille générée : 10 × 17, ")), qPrintable(e.sortie));
        const LectureGrille lu = lireFichierGrille(chemin(QStringLiteral("grille.txt")), GridDocument());
        QVERIFY2(lu.ok, qPrintable(lu.erreur));
        QCOMPARE(lu.document.RowCount(), 10);
        QCOMPARE(lu.document.ColCount(), 17);
        const QStringList fautes = test::reglesMotsFleches(lu.document, m_index);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));

        // As the generator made it, but for what a save writes into it.
        OptionsGeneration o;
        o.graine = 4;
        GridDocument genere = genererGrille(lu.document, TablesMots::empruntees(m_index), o).document;
        QCOMPARE(ecrireGrille(genere), contenu(chemin(QStringLiteral("grille.txt"))));
    }

    void graines()
    {
        for (const char *nom : {"a.txt", "b.txt"})
            QCOMPARE(executer({"--lignes", "9", "--colonnes", "11", "--graine", "21", "--sortie", chemin(QLatin1String(nom))}).code, 0);
        QCOMPARE(executer({"--lignes", "9", "--colonnes", "11", "--graine", "22", "--sortie", chemin("c.txt")}).code, 0);
        QCOMPARE(contenu(chemin("a.txt")), contenu(chemin("b.txt")));
        QVERIFY(contenu(chemin("a.txt")) != contenu(chemin("c.txt")));
    }

    // The picture goes beside the grid; its block holds no letter.
    void image()
    {
        QVERIFY(QDir(m_dossier.path()).mkdir(QStringLiteral("sortie")));
        const QString sortie = chemin(QStringLiteral("sortie/avec-image.txt"));
        const Execution e = executer({"--lignes", "12", "--colonnes", "14", "--sortie", sortie, "--image",
                                      chemin(QStringLiteral("photo.png")), "--bloc", "1,1,3,2"});
        QVERIFY2(e.code == 0, qPrintable(e.erreurs));
        QCOMPARE(contenu(chemin(QStringLiteral("sortie/photo.png"))), contenu(chemin(QStringLiteral("photo.png"))));
        const LectureGrille lu = lireFichierGrille(sortie, GridDocument());
        QVERIFY2(lu.ok && lu.erreurImage.isEmpty(), qPrintable(lu.erreur + lu.erreurImage));
        QCOMPARE(blocImageCases(lu.document), QRect(0, 0, 3, 2));
        QCOMPARE(lu.document.image.Edit4, QStringLiteral("3"));
        QCOMPARE(lu.document.image.Edit1, QStringLiteral("2"));
        const QStringList fautes = test::reglesMotsFleches(lu.document, m_index);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    }

    void imposes()
    {
        const Execution e = executer({"--lignes", "11", "--colonnes", "13", "--imposer", "Été,château, lune",
                                      "--sortie", chemin(QStringLiteral("theme.txt"))});
        QVERIFY2(e.code == 0, qPrintable(e.erreurs));
        const LectureGrille lu = lireFichierGrille(chemin(QStringLiteral("theme.txt")), GridDocument());
        const CarteGrille carte(lu.document);
        QStringList mots;
        for (const Emplacement &m : emplacements(carte))
            mots << motifEmplacement(carte, m);
        for (const char *mot : {"ETE", "CHATEAU", "LUNE"})
            QVERIFY2(mots.contains(QLatin1String(mot)), mot);
        QVERIFY2(e.sortie.contains(QStringLiteral("Mot imposé placé : CHATEAU (mot ")), qPrintable(e.sortie));
    }

    // A theme word in no list (a name) is kept as the author gave it.
    void imposeInconnu()
    {
        const Execution e = executer({"--lignes", "10", "--colonnes", "12", "--imposer", "Zorglubix", "--sortie",
                                      chemin(QStringLiteral("nom.txt"))});
        QVERIFY2(e.code == 0, qPrintable(e.erreurs));
        QVERIFY2(e.sortie.contains(QStringLiteral("ZORGLUBIX (")) && e.sortie.contains(QStringLiteral("gardé tel quel")),
                 qPrintable(e.sortie));
        const LectureGrille lu = lireFichierGrille(chemin(QStringLiteral("nom.txt")), GridDocument());
        const CarteGrille carte(lu.document);
        QStringList mots;
        for (const Emplacement &m : emplacements(carte))
            mots << motifEmplacement(carte, m);
        QVERIFY(mots.contains(QStringLiteral("ZORGLUBIX")));
    }

    // The author's banned words are never placed.
    void exclus()
    {
        const QString fichier = MesMots::cheminMotsExclus();
        QVERIFY(QDir().mkpath(QFileInfo(fichier).absolutePath()));
        const QString sortie = chemin(QStringLiteral("exclus.txt"));
        QCOMPARE(executer({"--lignes", "10", "--colonnes", "17", "--graine", "4", "--sortie", sortie}).code, 0);
        LectureGrille lu = lireFichierGrille(sortie, GridDocument());
        const CarteGrille avant(lu.document);
        QStringList bannis;
        for (const Emplacement &m : emplacements(avant)) {
            if (m.longueur >= 4 && bannis.size() < 5)
                bannis << motifEmplacement(avant, m);
        }
        QCOMPARE(test::qualiteMotsFleches(lu.document, m_index, bannis).size(), bannis.size());
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bannis.join(QLatin1Char('\n')).toUtf8());
        f.close();
        const Execution e = executer({"--lignes", "10", "--colonnes", "17", "--graine", "4", "--sortie", sortie});
        QFile::remove(fichier);
        QCOMPARE(e.code, 0);
        lu = lireFichierGrille(sortie, GridDocument());
        const QStringList fautes = test::qualiteMotsFleches(lu.document, m_index, bannis);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    }

    void erreurs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString sortie = chemin(QStringLiteral("erreur.txt"));
        const QString photo = chemin(QStringLiteral("photo.png"));
        const QStringList base = {"--lignes", "10", "--colonnes", "12", "--sortie", sortie};
        QTest::newRow("no output") << QStringList{"--lignes", "10", "--colonnes", "12"} << 2 << "--sortie";
        QTest::newRow("no rows") << QStringList{"--colonnes", "12", "--sortie", sortie} << 2 << "--lignes";
        QTest::newRow("2 rows") << QStringList{"--lignes", "2", "--colonnes", "12", "--sortie", sortie} << 2
                                << "« 2 »";
        QTest::newRow("31 columns") << QStringList{"--lignes", "10", "--colonnes", "31", "--sortie", sortie} << 2
                                    << "« 31 »";
        QTest::newRow("unknown option") << base + QStringList{"--vite", "1"} << 2 << "« --vite »";
        QTest::newRow("option twice") << base + QStringList{"--lignes", "11"} << 2 << "deux fois";
        QTest::newRow("option without value") << base + QStringList{"--graine"} << 2 << "attend une valeur";
        QTest::newRow("bad seed") << base + QStringList{"--graine", "-3"} << 2 << "« -3 »";
        QTest::newRow("bad delay") << base + QStringList{"--delai", "0"} << 2 << "« 0 »";
        QTest::newRow("picture without block") << base + QStringList{"--image", photo} << 2 << "--bloc";
        QTest::newRow("block of three numbers") << base + QStringList{"--image", photo, "--bloc", "1,1,2"} << 2
                                                << "« 1,1,2 »";
        QTest::newRow("block too wide") << base + QStringList{"--image", photo, "--bloc", "1,1,9,2"} << 2
                                        << "« 1,1,9,2 »";
        QTest::newRow("block past the grid") << base + QStringList{"--image", photo, "--bloc", "11,1,3,2"} << 2
                                             << "« 11,1,3,2 »";
        QTest::newRow("block from 0") << base + QStringList{"--image", photo, "--bloc", "0,1,3,2"} << 2
                                      << "« 0,1,3,2 »";
        QTest::newRow("missing picture") << base + QStringList{"--image", chemin("absente.png"), "--bloc", "1,1,2,2"}
                                         << 2 << "absente.png";
        QTest::newRow("theme word with a digit") << base + QStringList{"--imposer", "MER,R2D2"} << 2 << "R2D2";
        QTest::newRow("bad quality level") << base + QStringList{"--exigence", "stricte"} << 2 << "« stricte »";
        QTest::newRow("theme word twice") << base + QStringList{"--imposer", "mer,Mer"} << 2 << "deux fois";
        QTest::newRow("no grid at that size") << QStringList{"--lignes", "4", "--colonnes", "4", "--sortie", sortie}
                                              << 4 << "4 × 4";
        QTest::newRow("no time") << QStringList{"--lignes", "30", "--colonnes", "30", "--delai", "0.001",
                                                "--sortie", sortie}
                                 << 4 << "délai";
        QTest::newRow("unwritable output") << QStringList{"--lignes", "8", "--colonnes", "8", "--sortie",
                                                          chemin("absent/grille.txt")}
                                           << 2 << "grille.txt";
    }

    void erreurs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Execution e = executer(arguments);
        QCOMPARE(e.code, code);
        QVERIFY2(e.erreurs.contains(message), qPrintable(e.erreurs));
        QVERIFY(e.sortie.isEmpty());
        QVERIFY(!QFile::exists(chemin(QStringLiteral("erreur.txt"))));
    }

    // The program itself, with no display, as a script runs it.
    void sansAffichage()
    {
        const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvano");
        if (!QFile::exists(programme))
            QSKIP("the kelvano program is not built");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(nom));
        env.insert(QStringLiteral("XDG_DATA_HOME"), chemin(QStringLiteral("donnees")));
        QProcess kelvano;
        kelvano.setProcessEnvironment(env);
        const QString sortie = chemin(QStringLiteral("programme.txt"));
        kelvano.start(programme, {"--generer", "--lignes", "10", "--colonnes", "17", "--graine", "4",
                                  "--sortie", sortie});
        QVERIFY(kelvano.waitForFinished(60000));
        QCOMPARE(kelvano.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kelvano.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(kelvano.readAllStandardError()), QString());
        // The same grid as in the process.
        QCOMPARE(contenu(sortie), contenu(chemin(QStringLiteral("grille.txt"))));

        // The check has nothing to say but the clues to write, one per arrow.
        QProcess verifier;
        verifier.setProcessEnvironment(env);
        verifier.start(programme, {"--verifier", sortie});
        QVERIFY(verifier.waitForFinished(60000));
        QCOMPARE(verifier.exitCode(), 1);
        const QStringList lignes = QString::fromUtf8(verifier.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const LectureGrille lu = lireFichierGrille(sortie, GridDocument());
        QCOMPARE(lignes.size(), lu.document.NbFleches());
        for (const QString &l : lignes)
            QVERIFY2(l.startsWith(QStringLiteral("Définition à écrire : ")), qPrintable(l));
    }
};

QTEST_GUILESS_MAIN(TestCommandeGenerer)
#include "test_commandegenerer.moc"
