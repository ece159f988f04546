// kelvano --verifier run as the program itself, with no display at all:
// its lines, exit codes and the author's own words; and the example puzzle
// shipped in docs/exemple, which must have no problem.
#include "document/FormatGrille.h"

#include "GrillesVerification.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

// The tests run the built program on a grid file in a separate process and compare its exit code,
// standard output and standard error. Qt Test calls initTestCase first, and the other methods rely
// on it: it sets the program's path and checks the temporary folder. That path and that folder are
// all the tests share, so each grid file written there has a name of its own.
class TestCheckerCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void ownWords();
    void examplePuzzle();

private:
    struct Resultat
    {
        // Stays at -1 when the run timed out or crashed, a value no test expects, so such a run
        // fails the comparison.
        int code = -1;
        QStringList sortie;
        QString erreurs;
    };
    Resultat verifier(const QStringList &arguments, const QString &donnees = {});
    QString ecrire(const QString &nom, const QStringList &lignes, const QStringList &fleches);

    QString m_programme;
    QTemporaryDir m_dossier;
};

// QSKIP called here skips every test of the class, so a build without the program or its word
// lists does not count as a failure.
void TestCheckerCommand::initTestCase()
{
    m_programme = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvano");
    if (!QFile::exists(m_programme))
        QSKIP("the kelvano program is not built");
    if (!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/../Bds/10.bd")))
        QSKIP("the word lists are not generated");
    QVERIFY(m_dossier.isValid());
}

TestCheckerCommand::Resultat TestCheckerCommand::verifier(const QStringList &arguments, const QString &donnees)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the program cannot take a display or a platform plugin from the
    // session that runs the tests.
    for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(nom));
    // The author's own words are looked for in the user's data folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), donnees.isEmpty() ? m_dossier.filePath(QStringLiteral("vide")) : donnees);
    QProcess kelvano;
    kelvano.setProcessEnvironment(env);
    kelvano.start(m_programme, arguments);
    Resultat r;
    // A program that does not start, runs over 60 seconds or crashes returns the untouched result
    // with code -1.
    if (!kelvano.waitForFinished(60000) || kelvano.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = kelvano.exitCode();
    // Skipping empty parts drops the piece after the last line break, so a silent run gives an
    // empty list.
    r.sortie = QString::fromUtf8(kelvano.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erreurs = QString::fromUtf8(kelvano.readAllStandardError());
    return r;
}

QString TestCheckerCommand::ecrire(const QString &nom, const QStringList &lignes, const QStringList &fleches)
{
    GridDocument doc = test::grille(lignes);
    test::ajouterFleches(doc, fleches);
    const QString chemin = m_dossier.filePath(nom);
    // The file is closed when f goes out of scope on return, so its bytes are written out before a
    // program is started on it.
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(ecrireGrille(doc));
    return chemin;
}

// Code 0 means no problem, remarks allowed; 1 means at least one problem; 2 means that the check
// could not be run. The problem lines are expected on standard output, the closing count and the
// messages on standard error.
void TestCheckerCommand::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("sortie");
    QTest::addColumn<QString>("erreur");

    // OR and NE read across, ON and RE down; the four arrows announce one answer each.
    const QString propre = ecrire(QStringLiteral("propre.txt"), {"=##", "#OR", "#NE"}, {"B 1,0", "B 2,0", "D 0,1", "D 0,2"});
    // QZX has its arrow but is no word; MER is a word but has no arrow, which also leaves its clue
    // without one: three problems from two answers.
    const QString fautive = ecrire(QStringLiteral("fautive.txt"), {"#QZX", "====", "#MER"}, {"D 0,0"});
    QTest::newRow("no problem") << QStringList{"--verifier", propre} << 0 << QStringList{}
                                << QStringLiteral("Aucun problème.");
    QTest::newRow("problems") << QStringList{"--verifier", fautive} << 1
                              << QStringList{"Mot inconnu : QZX (ligne 1, colonne 2, horizontal)",
                                             "Mot sans flèche : MER (ligne 3, colonne 2, horizontal)",
                                             "Définitions et flèches : 1 définition et aucune flèche (ligne 3, colonne 1)"}
                              << QStringLiteral("3 problèmes.");
    // A remark is listed without making the grid faulty; a clue to write does.
    const QString remarque = ecrire(QStringLiteral("remarque.txt"), {"#OR", "===", "#OR"}, {"D 0,0", "D 0,2"});
    QTest::newRow("a remark only") << QStringList{"--verifier", remarque} << 0
                                   << QStringList{"Mot de deux lettres en double : OR, 2 fois "
                                                  "(ligne 1, colonne 2, horizontal ; ligne 3, colonne 2, horizontal)"}
                                   << QStringLiteral("Aucun problème, 1 remarque.");
    const QString aEcrire = ecrire(QStringLiteral("aecrire.txt"), {"_OR", "===", "#NE"}, {"D 0,0", "D 0,2"});
    QTest::newRow("a clue to write") << QStringList{"--verifier", aEcrire} << 1
                                     << QStringList{"Définition à écrire : vide (ligne 1, colonne 1)"}
                                     << QStringLiteral("1 problème.");
    // The picture's block still ends the answers beside it.
    const QString sansImage = ecrire(QStringLiteral("image.txt"), {"#OR*"}, {"D 0,0"});
    QTest::newRow("picture missing") << QStringList{"--verifier", sansImage} << 0 << QStringList{}
                                     << QStringLiteral("La grille est vérifiée sans son image");
    QTest::newRow("missing file") << QStringList{"--verifier", m_dossier.filePath(QStringLiteral("absente.txt"))} << 2
                                  << QStringList{} << QStringLiteral("absente.txt");
    QTest::newRow("no file named") << QStringList{"--verifier"} << 2 << QStringList{} << QStringLiteral("--verifier");
    // The grid itself has no problem, so code 2 comes from the option alone.
    QTest::newRow("unknown option") << QStringList{"--verifier", propre, "--vite"} << 2 << QStringList{}
                                    << QStringLiteral("« --vite »");
}

void TestCheckerCommand::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QStringList, sortie);
    QFETCH(QString, erreur);
    const Resultat r = verifier(arguments);
    QCOMPARE(r.code, code);
    QCOMPARE(r.sortie, sortie);
    QVERIFY2(r.erreurs.contains(erreur), qPrintable(r.erreurs));
}

// The same file is checked twice and just the data folder changes, so the step from code 1 to 0
// comes from the author's own words.
void TestCheckerCommand::ownWords()
{
    const QString grille = ecrire(QStringLiteral("perso.txt"), {"#QZX"}, {"D 0,0"});
    QCOMPARE(verifier({"--verifier", grille}).code, 1);

    const QString donnees = m_dossier.filePath(QStringLiteral("donnees"));
    QVERIFY(QDir().mkpath(donnees + QStringLiteral("/Kelvano")));
    QFile mesMots(donnees + QStringLiteral("/Kelvano/mesmots.txt"));
    QVERIFY(mesMots.open(QIODevice::WriteOnly));
    // The word is in small letters and the grid has capitals: it must match all the same.
    mesMots.write("qzx\n");
    // Closed before the run, or the program could find the file still empty.
    mesMots.close();
    const Resultat r = verifier({"--verifier", grille}, donnees);
    // Compared before the code, so that a failure shows the reported lines.
    QCOMPARE(r.sortie, QStringList{});
    QCOMPARE(r.code, 0);
}

void TestCheckerCommand::examplePuzzle()
{
    const QString exemple = QFINDTESTDATA("../../docs/exemple/Exemple.txt");
    QVERIFY(!exemple.isEmpty());
    const Resultat r = verifier({"--verifier", exemple});
    QCOMPARE(r.sortie, QStringList{});
    QCOMPARE(r.code, 0);
    // Its picture was read: no word about it.
    QCOMPARE(r.erreurs.trimmed(), QStringLiteral("Aucun problème."));
}

QTEST_GUILESS_MAIN(TestCheckerCommand)
#include "test_commandeverifier.moc"
