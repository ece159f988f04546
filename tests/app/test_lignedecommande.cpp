// The command line as a script meets it: help only where an option
// stands, an option's value never taken as an option.
#include "app/LigneDeCommande.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace kelvano;

class TestLigneDeCommande : public QObject
{
    Q_OBJECT

private slots:
    void valeurs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("a value") << QStringList{"--remplir", "g.txt", "--sortie", "s.txt"} << "";
        QTest::newRow("a file named with a dash, written ./") << QStringList{"--remplir", "g.txt", "--sortie", "./-h"}
                                                              << "";
        QTest::newRow("a dash and a space") << QStringList{"--remplir", "g.txt", "--sortie", "- x -.txt"} << "";
        QTest::newRow("a negative number") << QStringList{"--remplir", "g.txt", "--sortie", "s.txt", "--graine", "-3"}
                                           << "";
        QTest::newRow("-h for the output")
            << QStringList{"--remplir", "g.txt", "--sortie", "-h"}
            << "L'option --sortie attend une valeur, et non l'option « -h » (un fichier dont le nom commence par "
               "« - » s'écrit « ./-h »).";
        QTest::newRow("an option for the file") << QStringList{"--remplir", "--sortie", "s.txt"}
                                                << "L'option --remplir attend une valeur, et non l'option « --sortie »";
    }
    void valeurs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, erreur);
        const ArgumentsMode lu = lireArguments(arguments, QStringLiteral("--remplir"),
                                               {QStringLiteral("--sortie"), QStringLiteral("--graine")});
        if (erreur.isEmpty())
            QCOMPARE(lu.erreur, QString());
        else
            QVERIFY2(lu.erreur.startsWith(erreur), qPrintable(lu.erreur));
    }

    // Through the program itself, as a script runs it.
    void aide_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("erreur"); // the start of stderr; empty: the help on stdout
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "";
        QTest::newRow("--help after a mode's file") << QStringList{"--verifier", "g.txt", "--help"} << 0 << "";
        QTest::newRow("--sortie -h")
            << QStringList{"--remplir", "g.txt", "--sortie", "-h"} << 2
            << "L'option --sortie attend une valeur, et non l'option « -h »";
        QTest::newRow("--vierge --help") << QStringList{"--exporter", "g.txt", "--vierge", "--help"} << 2
                                         << "L'option --vierge attend une valeur, et non l'option « --help »";
        QTest::newRow("--verifier -h") << QStringList{"--verifier", "-h"} << 2
                                       << "L'option --verifier attend une valeur, et non l'option « -h »";
        // --generer names no file: the option after it is an option.
        QTest::newRow("--generer -h") << QStringList{"--generer", "-h"} << 0 << "";
        QTest::newRow("--generer --lignes -h")
            << QStringList{"--generer", "--lignes", "-h", "--colonnes", "5", "--sortie", "g.txt"} << 2
            << "L'option --lignes attend une valeur, et non l'option « -h »";
        QTest::newRow("--generer given twice")
            << QStringList{"--generer", "--generer", "--lignes", "5", "--colonnes", "5", "--sortie", "g.txt"} << 2
            << "L'option --generer est donnée deux fois.";
        QTest::newRow("--generer with a file")
            << QStringList{"--generer", "g.txt", "--lignes", "5", "--colonnes", "5", "--sortie", "g.txt"} << 2
            << "Option inconnue ou en trop : « g.txt ».";
    }
    void aide()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, erreur);
        const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvano");
        if (!QFile::exists(programme))
            QSKIP("the kelvano program is not built");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(nom));
        QProcess kelvano;
        kelvano.setProcessEnvironment(env);
        kelvano.start(programme, arguments);
        QVERIFY(kelvano.waitForFinished(60000));
        QCOMPARE(kelvano.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kelvano.exitCode(), code);
        const QString sortie = QString::fromUtf8(kelvano.readAllStandardOutput());
        const QString erreurs = QString::fromUtf8(kelvano.readAllStandardError());
        if (erreur.isEmpty()) {
            QVERIFY2(sortie.startsWith(texteAideLigneDeCommande()), qPrintable(sortie));
        } else {
            QVERIFY2(!sortie.contains(QStringLiteral("Utilisation")), qPrintable(sortie));
            QVERIFY2(erreurs.startsWith(erreur), qPrintable(erreurs));
        }
    }
};

QTEST_GUILESS_MAIN(TestLigneDeCommande)
#include "test_lignedecommande.moc"
