// The fixed help messages, character for character.
#include "help/TextesAide.h"

#include <QtTest>

using namespace kelvano;

// The texts come from functions without arguments and are compared with copies written out here,
// once whole and, for the short help, line by line and by its layout. The last tests check which
// folder the help page and picture are taken from, on files made in a temporary folder. Each slot
// ending in _data fills the table for the slot of the same name.
class TestHelpTexts : public QObject
{
    Q_OBJECT

private slots:
    void texteExact_data();
    void texteExact();
    void miniAideLignes_data();
    void miniAideLignes();
    void miniAideForme();
    void pageAide();
    void fichiersAideInstalles_data();
    void fichiersAideInstalles();
};

void TestHelpTexts::texteExact_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // Counted in QString characters, a line break being one. The first two texts differ only by
    // "qui suivent" (11) and "précédent" (9), hence 246 and 244.
    QTest::addColumn<int>("longueur");
    // Written out in full, as the user reads them.
    QTest::newRow("Taille V>")
        << texteTailleSuivante()
        << QStringLiteral("Les 2 boutons Flêchés qui suivent, permettent de modifier la taille de la grille.\n\n"
                          "Une Feuille A4 normale peut contenir 1 grille de: Largeur = 13c sur Hauteur = 18c.\n"
                          "Certaines revues de poches peuvent faire: 7 X 11, 11 X 15, 13 X 18, 28 X 18 etc.")
        << 246;
    QTest::newRow("<Taille H")
        << texteTaillePrecedente()
        << QStringLiteral("Les 2 boutons Flêchés précédent, permettent de modifier la taille de la grille.\n\n"
                          "Une Feuille A4 normale peut contenir 1 grille de: Largeur = 13c sur Hauteur = 18c.\n"
                          "Certaines revues de poches peuvent faire: 7 X 11, 11 X 15, 13 X 18, 28 X 18 etc.")
        << 244;
    QTest::newRow("page d'aide introuvable")
        << messageNavigateurImpossible() << QStringLiteral("Impossible de lancer InternetExplorer.") << 38;
}

void TestHelpTexts::texteExact()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QFETCH(int, longueur);
    QCOMPARE(texte, attendu);
    // The length is a second guard: a slip made both in the text and in its copy here would still
    // change it, unless the count stays the same.
    QCOMPARE(texte.size(), longueur);
    // Lines are separated by a line feed alone, and none closes the text.
    QVERIFY(!texte.contains(QLatin1Char('\r')));
    QVERIFY(!texte.endsWith(QLatin1Char('\n')));
}

void TestHelpTexts::miniAideLignes_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("ligne");
    // One entry for each line, blank ones included, since the position in this array gives the
    // line number.
    const char *lignes[] = {
        "1- Pour placer une Flêche vous devez au préalable avoir:",
        "   cliqué sur la Case ou vous désirez la placer puis...",
        "   cliquez au Menu sur le genre de flêche voulue: D DB B BD",
        "   Reproduire l'opération n°1 si besoin est.",
        "",
        "2- Pour effacer une Flêche, Double-cliquez dessus.",
        "",
        "3- Pour effacer une Case: DoubleCliquez dessus.",
        "",
        "4- Pour écrire des définitions, choisissez 1 case en cliquant dessus puis",
        "   cliquez sur le bouton 'Défs' et entrez-les à l'aide du panneau qui s'ouvrira.",
        "",
        "5- Pour bien centrer vos définition, vous pouvez par exemple:",
        "    Entrer 1 espace pour sauter une ligne dans une définition.",
        "",
        "6- Double cliquez sur une image pour l'effacer.",
        "",
        "7- Vous pouvez écrire les Mots Verticalement ou Horizontalement ",
        "   en cliquant sur les boutons 'Sens H' ou 'Sens V'.",
    };
    // Numbered from 1 as a reader counts; the test takes one off to index the list.
    int n = 1;
    for (const char *l : lignes) {
        // The literals hold accented letters, so they are decoded as UTF-8.
        QTest::addRow("ligne %d", n) << n << QString::fromUtf8(l);
        ++n;
    }
}

void TestHelpTexts::miniAideLignes()
{
    QFETCH(int, numero);
    QFETCH(QString, ligne);
    // split keeps empty parts, so blank lines count and the numbers match.
    const QStringList lignes = texteMiniAide().split(QLatin1Char('\n'));
    // Checked before the access below: a failed comparison leaves the test, so the index is always
    // within the list.
    QCOMPARE(lignes.size(), 19);
    QCOMPARE(lignes.at(numero - 1), ligne);
}

void TestHelpTexts::miniAideForme()
{
    const QString texte = texteMiniAide();
    // 18 separators for 19 lines, since the text does not end with one.
    QCOMPARE(texte.count(QLatin1Char('\n')), 18);
    QVERIFY(!texte.contains(QLatin1Char('\r')));
    QVERIFY(!texte.endsWith(QLatin1Char('\n')));
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    // The space ending line 18 is kept; no other line ends with a space.
    for (int i = 0; i < lignes.size(); ++i)
        QCOMPARE(lignes.at(i).endsWith(QLatin1Char(' ')), i == 17);
    for (int i : {1, 2, 3, 10, 18})
        QVERIFY2(lignes.at(i).startsWith(QLatin1String("   ")) && lignes.at(i).at(3) != QLatin1Char(' '),
                 qPrintable(lignes.at(i)));
    QVERIFY(lignes.at(13).startsWith(QLatin1String("    ")) && lignes.at(13).at(4) != QLatin1Char(' '));
    // Same text on every call.
    QCOMPARE(texteMiniAide(), texte);
}

// A path is returned even when no file exists there, so the caller has a name to show.
void TestHelpTexts::pageAide()
{
    // Nothing anywhere: the start directory's page, which the failure names.
    QCOMPARE(cheminPageAide(QStringLiteral("/home/jean/grilles"), QStringLiteral("/nulle/part/bin")),
             QStringLiteral("/home/jean/grilles/Kelvano.html"));
}

void TestHelpTexts::fichiersAideInstalles_data()
{
    // Where the files are: "depart" (the folder the program looks in first),
    // "share" (<prefix>/share/kelvano), "programme" (beside the program).
    QTest::addColumn<QStringList>("presents");
    // The key of the folder expected to win. Each row takes away the winner of the row before,
    // which fixes the whole order: start folder, share, program folder. With no file at all the
    // answer goes back to the start folder.
    QTest::addColumn<QString>("trouve");
    QTest::newRow("dossier de départ d'abord") << QStringList{"depart", "share", "programme"} << "depart";
    QTest::newRow("copie installée") << QStringList{"share", "programme"} << "share";
    QTest::newRow("dossier de construction") << QStringList{"programme"} << "programme";
    QTest::newRow("nulle part") << QStringList() << "depart";
}

// Installed, the help page and picture live in share/kelvano, and the
// program is started from any folder (the desktop entry sets none).
void TestHelpTexts::fichiersAideInstalles()
{
    QFETCH(QStringList, presents);
    QFETCH(QString, trouve);
    // A new folder for each row, removed at its end, so files made for one row cannot be found by
    // the next.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Laid out like an installation. The functions receive only the start and program folders, so
    // share/kelvano has to be reached from usr/bin, through its parent.
    const QMap<QString, QString> dossiers{{"depart", tmp.filePath("home")},
                                          {"share", tmp.filePath("usr/share/kelvano")},
                                          {"programme", tmp.filePath("usr/bin")}};
    // All three folders are made, even those left empty, so it is the file that decides and not
    // the folder.
    for (const QString &d : dossiers)
        QVERIFY(QDir().mkpath(d));
    for (const QString &d : presents)
        for (const char *nom : {"Kelvano.html", "Image.jpg"}) {
            // Opening for writing creates an empty file, closed at the end of the block; its
            // presence is all the search needs.
            QFile f(dossiers[d] + QLatin1Char('/') + QLatin1String(nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    const QString programme = dossiers["programme"];
    QCOMPARE(cheminPageAide(dossiers["depart"], programme), dossiers[trouve] + QStringLiteral("/Kelvano.html"));
    // The picture must follow the same order as the page, so that both come from one folder.
    QCOMPARE(cheminImageAide(dossiers["depart"], programme), dossiers[trouve] + QStringLiteral("/Image.jpg"));
}

// Only texts and paths are tested, so no display is needed.
QTEST_GUILESS_MAIN(TestHelpTexts)
#include "test_textesaide.moc"
