// kelvano --idees run as the program itself, with no display at all: one
// idea a line with its source, the author's clues and a folder's puzzles
// first, and the exit codes.
#include "checker/GrillesVerification.h"
#include "document/FormatGrille.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

class TestCommandeIdees : public QObject
{
    Q_OBJECT

    struct Resultat
    {
        // Stays -1 when the program cannot start, crashes or runs out of time. No test expects
        // that value, so such a run fails on its code comparison.
        int code = -1;
        QStringList sortie;
        QString erreurs;
    };

    QString m_programme;
    // Shared by all the runs and removed with the test object; each distinct content of the
    // definitions file has its own subfolder in it.
    QTemporaryDir m_dossier;

    // The author's data folder: empty, or holding Mes définitions.
    QString donnees(const QByteArray &mesDefinitions)
    {
        // The folder is named after a hash of the content: runs with the same definitions share a
        // folder, and a run without any does not see the file written for another.
        const QString racine = m_dossier.filePath(QStringLiteral("donnees%1").arg(qHash(mesDefinitions)));
        QDir().mkpath(racine + QStringLiteral("/Kelvano"));
        QFile f(racine + QStringLiteral("/Kelvano/mesdefinitions.txt"));
        // With empty content the folder is made but the file is not, which is the case of an
        // author who has noted nothing yet.
        if (!mesDefinitions.isEmpty() && f.open(QIODevice::WriteOnly))
            f.write(mesDefinitions);
        return racine;
    }

    // Runs the program once to its end and gathers its exit code, output lines and error text.
    // Without mesDefinitions the author's data folder holds no definitions file.
    Resultat idees(const QStringList &arguments, const QByteArray &mesDefinitions = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables gone the program has no display to connect to and no platform
        // plugin chosen for it, so it must manage without a screen.
        for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(nom));
        // Points the program at the prepared data folder, so that the definitions of whoever runs
        // the tests neither show up in the results nor get changed.
        env.insert(QStringLiteral("XDG_DATA_HOME"), donnees(mesDefinitions));
        QProcess kelvano;
        kelvano.setProcessEnvironment(env);
        // The arguments are passed as a list, without a shell, so accents and spaces need no
        // quoting. An empty list leaves --idees last with no value, which the "no word" row relies
        // on.
        kelvano.start(m_programme, QStringList{QStringLiteral("--idees")} + arguments);
        Resultat r;
        if (!kelvano.waitForFinished(60000) || kelvano.exitStatus() != QProcess::NormalExit)
            return r;
        r.code = kelvano.exitCode();
        // Skipping empty parts drops the piece after the last newline, so the list has one entry
        // for each line that is not empty.
        r.sortie = QString::fromUtf8(kelvano.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        r.erreurs = QString::fromUtf8(kelvano.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase()
    {
        m_programme = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvano");
        // A skip in initTestCase() skips the whole class, so the other tests can count on the
        // program being there.
        if (!QFile::exists(m_programme))
            QSKIP("the kelvano program is not built");
        QVERIFY(m_dossier.isValid());
    }

    void uneIdeeParLigne()
    {
        const Resultat r = idees({QStringLiteral("chevaux")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.sortie.contains(QStringLiteral("Étalons\tsynonyme")), qPrintable(r.sortie.join('\n')));
        QVERIFY(r.sortie.contains(QStringLiteral("Animal domestique de la famille des solipèdes\tLittré")));
        // A single tab on each line separates the idea from its source, so neither of the two may
        // contain one.
        for (const QString &ligne : r.sortie)
            QVERIFY2(ligne.count(QLatin1Char('\t')) == 1, qPrintable(ligne));
    }

    void mesDefinitionsEtDossier()
    {
        QTemporaryDir grilles;
        GridDocument doc = test::grille({"####", "#MER", "#..."});
        // Cells are given as column, row: this is the clue cell just left of MER, and the arrow "D
        // 0,1" links it to that answer.
        doc.setCell(0, 1, QStringLiteral("GRANDE\r\nBLEUE\r\n"));
        test::ajouterFleches(doc, {"D 0,1"});
        QDir().mkpath(grilles.filePath(QStringLiteral("2024")));
        QFile f(grilles.filePath(QStringLiteral("2024/mer.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ecrireGrille(doc));
        f.close();

        // In the definitions file the first field is the answer and the following ones are the
        // lines of its clue, here ÉTENDUE and SALÉE.
        const Resultat r = idees({QStringLiteral("MER"), QStringLiteral("--grilles"), grilles.path()},
                                 "MER\tÉTENDUE\tSALÉE\n");
        QCOMPARE(r.code, 0);
        QVERIFY(r.sortie.size() > 3);
        // The order matters: the author's own clue, then the folder's, then the rest. Clue lines
        // are joined by a space, and a puzzle is named by its path relative to the folder given.
        QCOMPARE(r.sortie.mid(0, 2),
                 (QStringList{"ÉTENDUE SALÉE\tmes définitions", "GRANDE BLEUE\t2024/mer.txt"}));
        // Everything after the first tab, that is the source of the first idea that comes from
        // neither the author nor the folder.
        QCOMPARE(r.sortie.at(2).section(QLatin1Char('\t'), 1), QStringLiteral("synonyme"));
    }

    void codes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("erreur");
        // Code 1 means a valid request that found nothing; the rows with code 2 are requests
        // refused for their word, folder or option.
        QTest::newRow("no idea") << QStringList{"ZZZQX"} << 1 << "Aucune idée pour ZZZQX.";
        QTest::newRow("not a word") << QStringList{"B2B"} << 2 << "« B2B » n'est pas une réponse de grille";
        QTest::newRow("one letter") << QStringList{"é"} << 2 << "n'est pas une réponse de grille";
        QTest::newRow("no word") << QStringList{} << 2 << "L'option --idees attend une valeur.";
        QTest::newRow("missing folder") << QStringList{"MER", "--grilles", "/nonexistent/grilles"} << 2
                                        << "Le dossier \"/nonexistent/grilles\" n'existe pas.";
        QTest::newRow("unknown option") << QStringList{"MER", "--vite"} << 2 << "« --vite »";
    }
    void codes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, erreur);
        const Resultat r = idees(arguments);
        QCOMPARE(r.code, code);
        // Failures write to the error stream only, so a script reading the output never takes a
        // message for an idea.
        QVERIFY(r.sortie.isEmpty());
        QVERIFY2(r.erreurs.contains(erreur), qPrintable(r.erreurs));
    }
};

QTEST_GUILESS_MAIN(TestCommandeIdees)
#include "test_commandeidees.moc"
