// The grid file: the exact layout, reading edges, the mended faults, and a
// save/load round trip over many random puzzles.
#include "definitions/Composer.h"
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"
#include "document/LignesTexte.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

namespace {

const QString CrLf = QStringLiteral("\r\n");

QByteArray cp1252(const QStringList &lignes)
{
    QStringEncoder e("windows-1252");
    QString t;
    for (const QString &l : lignes)
        t += l + CrLf;
    return QByteArray(e.encode(t));
}

// "tag,left,top,idx,visible" per marker, ";" between.
QString decrireFleches(const GridDocument &doc)
{
    QStringList parts;
    for (int i = 1; i <= doc.NbFleches(); ++i) {
        const TImg &f = doc.Fleches[i];
        parts << QStringLiteral("%1,%2,%3,%4,%5").arg(f.Tag).arg(f.Left).arg(f.Top).arg(f.Idx).arg(int(f.Visible));
    }
    return parts.join(QLatin1Char(';'));
}

QStringList casesColonneParColonne(const GridDocument &doc)
{
    QStringList cases;
    for (int c = 0; c < doc.ColCount(); ++c)
        for (int r = 0; r < doc.RowCount(); ++r)
            cases << doc.cell(c, r);
    return cases;
}

GridDocument exempleNote()
{
    GridDocument doc;
    doc.setColCount(2);
    doc.setRowCount(2);
    doc.Edit2 = doc.Edit3 = QStringLiteral("2");
    doc.setCell(0, 0, QStringLiteral("NOTE\r\n"));
    doc.setCell(1, 0, QStringLiteral("L"));
    doc.setCell(1, 1, QStringLiteral("A"));
    doc.Fleches.append(TImg{gfD, 0 * 72 + 71, 0 * 72 + 4, 0, 0, true});
    return doc;
}

// A 1x1 puzzle's lines around one cell entry.
QStringList petiteGrille(const QStringList &cellules, int colonnes = 1, int rangs = 1,
                         const QStringList &fin = {QStringLiteral("0"), QStringLiteral("8388608"),
                                                   QStringLiteral("16119285")})
{
    QStringList L{QStringLiteral("0"), QStringLiteral("0"), QString::number(rangs), QString::number(colonnes),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    return L + cellules + fin;
}

} // namespace

class TestGridFile : public QObject
{
    Q_OBJECT

private slots:
    void exempleOctetPourOctet();
    void lecture_data();
    void lecture();
    void encodages_data();
    void encodages();
    void ecritureDefinitions_data();
    void ecritureDefinitions();
    void ecritureBoitesEtImage();
    void caracteresHors1252();
    void nomsImage_data();
    void nomsImage();
    void sauvegardeAtomique();
    void imageBesideEtRemplacement();
    void jamaisSurSonImage_data();
    void jamaisSurSonImage();
    void messagesSurLImageCourts_data();
    void messagesSurLImageCourts();
    void allerRetourAleatoire();
};

void TestGridFile::exempleOctetPourOctet()
{
    GridDocument doc = exempleNote();
    FileEncoding enc = FileEncoding::Utf16BE;
    const QByteArray octets = ecrireGrille(doc, &enc);
    const QByteArray attendu = "1\r\n0\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\nNOTE\r\n\r\n \r\nL\r\nA\r\n"
                               "1\r\n71\r\n4\r\n0\r\n1\r\n0\r\n8388608\r\n16119285\r\n";
    QCOMPARE(octets, attendu);
    QCOMPARE(enc, FileEncoding::Windows1252);
    QCOMPARE(octets.count("\r\n"), 21);
    // Saving stores the blank into the empty cell.
    QCOMPARE(doc.cell(0, 1), QStringLiteral(" "));

    GridDocument courant;
    courant.CouleurTexte = 1;
    const LectureGrille lu = lireGrille(octets, courant);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.document.cell(0, 0), QStringLiteral("NOTE\r\n"));
    QCOMPARE(lu.document.cell(0, 1), QStringLiteral(" "));
    QCOMPARE(lu.document.cell(1, 0), QStringLiteral("L"));
    QCOMPARE(lu.document.cell(1, 1), QStringLiteral("A"));
    QCOMPARE(decrireFleches(lu.document), QStringLiteral("1,71,4,0,1"));
    QCOMPARE(lu.document.NomImage, QStringLiteral("0"));
    QVERIFY(!lu.document.image.Shown);
    QCOMPARE(lu.document.CouleurTexte, Couleur(8388608));
    QCOMPARE(lu.document.CouleurFond, Couleur(16119285));
    // The overlay takes its place from the four boxes.
    const PictureOverlay &im = lu.document.image;
    QCOMPARE(QRect(im.Left, im.Top, im.Width, im.Height), QRect(1, 42, 72, 72));
}

void TestGridFile::lecture_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("erreur");
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<QString>("fleches");
    // NbEffacees, CouleurTexte, CouleurFond, NomImage, overlay shown
    QTest::addColumn<QString>("etat");

    const QStringList couleurs{QStringLiteral("0"), QStringLiteral("8388608"), QStringLiteral("16119285")};
    const QString defaut = QStringLiteral("0;8388608;16119285;0;0");

    QTest::newRow("GRAND LAC en bas de colonne puis A")
        << cp1252(petiteGrille({"GRAND", "LAC", "", "A"}, 2, 1)) << QString()
        << QStringList{"GRAND\r\nLAC\r\n", "A"} << QString() << defaut;

    QTest::newRow("flèche effacée")
        << cp1252({"2", "1", "1", "1", "1", "1", "1", "1", "X", "3", "10", "71", "0", "0", "4", "40", "71", "5", "1",
                   "0", "8388608", "16119285"})
        << QString() << QStringList{"X"} << QStringLiteral("3,10,71,0,0;4,40,71,5,1")
        << QStringLiteral("1;8388608;16119285;0;0");

    QTest::newRow("fin à la ligne de l'image: couleurs gardées")
        << cp1252(petiteGrille({"X"}, 1, 1, {"0"})) << QString() << QStringList{"X"} << QString()
        << QStringLiteral("0;123;456;0;0");

    QTest::newRow("une seule ligne après l'image")
        << cp1252(petiteGrille({"X"}, 1, 1, {"0", "255"})) << QString() << QStringList{"X"} << QString()
        << QStringLiteral("0;0;255;0;0");

    QTest::newRow("une seule ligne après un nom d'image")
        << cp1252(petiteGrille({"X"}, 1, 1, {"chat.jpg", "255"}))
        << QStringLiteral("'chat.jpg' n'est pas une valeur entière correcte") << QStringList() << QString()
        << QString();

    QTest::newRow("lignes entre l'image et les couleurs")
        << cp1252(petiteGrille({"X"}, 1, 1, {"0", "junk", "more junk", "1", "2"})) << QString()
        << QStringList{"X"} << QString() << QStringLiteral("0;1;2;0;0");

    QTest::newRow("flèche de genre 7, visibilités 2 et -1")
        << cp1252({"2", "0", "1", "1", "1", "1", "1", "1", "X", "7", "1", "2", "3", "2", "1", "5", "6", "0", "-1",
                   "0", "1", "2"})
        << QString() << QStringList{"X"} << QStringLiteral("7,1,2,3,1;1,5,6,0,1") << QStringLiteral("0;1;2;0;0");

    QTest::newRow("trois flèches annoncées, deux écrites")
        << cp1252({"3", "0", "1", "1", "1", "1", "1", "1", "X", "1", "71", "4", "0", "1", "1", "71", "4", "0", "1",
                   "0", "8388608", "16119285"})
        << QStringLiteral("Index de liste hors limites (22)") << QStringList() << QString() << QString();

    QTest::newRow("fichier vide") << QByteArray() << QStringLiteral("Index de liste hors limites (0)")
                                  << QStringList() << QString() << QString();

    QTest::newRow("entier incorrect dans l'en-tête")
        << cp1252({"1a"}) << QStringLiteral("'1a' n'est pas une valeur entière correcte") << QStringList()
        << QString() << QString();

    QTest::newRow("entier incorrect dans une flèche")
        << cp1252({"1", "0", "1", "1", "1", "1", "1", "1", "X", "1", " 71", "4", "0", "1", "0", "1", "2"})
        << QStringLiteral("' 71' n'est pas une valeur entière correcte") << QStringList() << QString()
        << QString();

    QTest::newRow("plus de 999 flèches")
        << cp1252({"1000", "0", "1", "1", "1", "1", "1", "1", "X"}) << messageTropDeFleches(1000)
        << QStringList() << QString() << QString();

    QTest::newRow("999 flèches annoncées dans un fichier court")
        << cp1252({"999", "0", "1", "1", "1", "1", "1", "1", "X"}) << QStringLiteral("Index de liste hors limites (9)")
        << QStringList() << QString() << QString();

    QTest::newRow("fins de ligne CR seules")
        << QByteArray("0\r0\r1\r2\r1\r1\r1\r1\rAB\rCD\r\rE\r0\r1\r2\r") << QString()
        << QStringList{"AB\r\nCD\r\n", "E"} << QString() << QStringLiteral("0;1;2;0;0");

    QTest::newRow("fins de ligne LF seules, sans dernière fin")
        << QByteArray("0\n0\n1\n2\n1\n1\n1\n1\nAB\nCD\n\nE\n0\n1\n2") << QString()
        << QStringList{"AB\r\nCD\r\n", "E"} << QString() << QStringLiteral("0;1;2;0;0");

    QTest::newRow("un NUL termine le texte")
        << cp1252(petiteGrille({"X"}, 1, 1, {"0"})) + QByteArray("\0" "7\r\n8\r\n", 6) << QString()
        << QStringList{"X"} << QString() << QStringLiteral("0;123;456;0;0");

    QTest::newRow("un NUL au milieu des cases")
        << QByteArray("0\r\n0\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\nX\0Y\r\nZ\r\n0\r\n1\r\n2\r\n", 44)
        << QStringLiteral("Index de liste hors limites (9)") << QStringList() << QString() << QString();

    QTest::newRow("définition ancienne de six lignes")
        << cp1252(petiteGrille({"L1", "L2", "L3", "L4", "L5", "L6", "", "B"}, 1, 2)) << QString()
        << QStringList{"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n", "B"} << QString() << defaut;

    QTest::newRow("définition de sept lignes sans limite")
        << cp1252(petiteGrille({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "", "B"}, 1, 2)) << QString()
        << QStringList{"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\n", "B"} << QString() << defaut;

    QTest::newRow("ligne d'un caractère: fin de définition, consommée")
        << cp1252(petiteGrille({"AB", "C", "D"}, 1, 2)) << QString() << QStringList{"AB\r\n", "D"} << QString()
        << defaut;

    QTest::newRow("ligne vide dans les cases: case vide")
        << cp1252(petiteGrille({"", "D"}, 1, 2)) << QString() << QStringList{"", "D"} << QString() << defaut;

    QTest::newRow("tiret cadratin et accents en Windows-1252")
        << QByteArray("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n\x97\x97\r\n\xC9T\xC9\r\n\r\n0\r\n1\r\n2\r\n")
        << QString() << QStringList{QStringLiteral("——\r\nÉTÉ\r\n")} << QString() << QStringLiteral("0;1;2;0;0");

    QTest::newRow("nom d'image avec dossiers")
        << cp1252(petiteGrille({"X"}, 1, 1, {"C:\\images\\..\\chat.jpg", "1", "2"})) << QString()
        << QStringList{"X"} << QString() << QStringLiteral("0;1;2;chat.jpg;1");

    QTest::newRow("nom d'image vide: pas d'image") << cp1252(petiteGrille({"X"}, 1, 1, {"", "1", "2"})) << QString()
                                                   << QStringList{"X"} << QString() << QStringLiteral("0;1;2;0;0");

    QTest::newRow("nom d'image vide en fin de fichier")
        << cp1252(petiteGrille({"X"}, 1, 1, {""})) << QString() << QStringList{"X"} << QString()
        << QStringLiteral("0;123;456;0;0");

    QTest::newRow("nom d'image .") << cp1252(petiteGrille({"X"}, 1, 1, {".", "1", "2"}))
                                   << messageNomImageIncorrect(QStringLiteral(".")) << QStringList() << QString()
                                   << QString();

    QTest::newRow("nom d'image ..") << cp1252(petiteGrille({"X"}, 1, 1, {"../..", "1", "2"}))
                                    << messageNomImageIncorrect(QStringLiteral("../..")) << QStringList()
                                    << QString() << QString();

    // Lengths count UTF-16 units, not bytes: é is one, an emoji two.
    QTest::newRow("UTF-8: é seul est une lettre, un emoji une définition")
        << QByteArray("\xEF\xBB\xBF" "0\n0\n3\n1\n1\n1\n1\n1\n\xC3\xA9\n\xF0\x9F\x98\x80\r\xC3\xA9\xC3\xA9\n\nZ\n0\n1\n2\n")
        << QString() << QStringList{QStringLiteral("é"), QStringLiteral("😀\r\néé\r\n"), QStringLiteral("Z")}
        << QString() << QStringLiteral("0;1;2;0;0");

    // Quoted in a message, a text from the file is cut to 40 characters: a
    // whole line of megabytes would take the message box a minute to lay out.
    QTest::newRow("première ligne de 2 Mo")
        << cp1252({QString(2 * 1024 * 1024, u'7') + QStringLiteral("x")})
        << QString(QStringLiteral("'") + QString(39, u'7') + QStringLiteral("…' n'est pas une valeur entière correcte"))
        << QStringList() << QString() << QString();

    QTest::newRow("entier de 100 000 zéros en tête")
        << cp1252(QStringList{QString(100000, u'0')} + petiteGrille({"X"}).mid(1)) << QString() << QStringList{"X"}
        << QString() << QStringLiteral("0;8388608;16119285;0;0");

    QTest::newRow("zéros puis une lettre, sur 100 000 caractères")
        << cp1252(QStringList{QString(99999, u'0') + QStringLiteral("x")} + petiteGrille({"X"}).mid(1))
        << QString(QStringLiteral("'") + QString(39, u'0') + QStringLiteral("…' n'est pas une valeur entière correcte"))
        << QStringList() << QString() << QString();

    QTest::newRow("ligne d'image de 2 Mo")
        << cp1252(petiteGrille({"X"}, 1, 1, {QStringLiteral("dossier/").repeated(256 * 1024) + "chat.jpg", "1", "2"}))
        << QString(QStringLiteral("Le nom d'image \"") + QStringLiteral("dossier/").repeated(5).left(39)
                   + QStringLiteral("…\" du fichier n'est pas un nom de fichier valide"))
        << QStringList() << QString() << QString();

    QTest::newRow("nom d'image de 300 caractères")
        << cp1252(petiteGrille({"X"}, 1, 1, {QString(300, u'A'), "1", "2"}))
        << QString(QStringLiteral("Le nom d'image \"") + QString(39, u'A')
                   + QStringLiteral("…\" du fichier n'est pas un nom de fichier valide"))
        << QStringList() << QString() << QString();

    QTest::newRow("couleur négative")
        << cp1252(petiteGrille({"X"}, 1, 1, {"0", "-1", "0x10"})) << QString() << QStringList{"X"} << QString()
        << QStringLiteral("0;4294967295;16;0;0");
}

void TestGridFile::lecture()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QString, erreur);
    QFETCH(QStringList, cases);
    QFETCH(QString, fleches);
    QFETCH(QString, etat);

    GridDocument courant;
    courant.CouleurTexte = 123;
    courant.CouleurFond = 456;
    courant.Sens = 0;
    courant.setCell(0, 0, QStringLiteral("ancien"));
    const GridDocument avant = courant;
    const LectureGrille lu = lireGrille(fichier, courant);
    QCOMPARE(courant, avant);
    QCOMPARE(lu.erreur, erreur);
    QCOMPARE(lu.ok, erreur.isEmpty());
    if (!lu.ok)
        return;
    const GridDocument &doc = lu.document;
    QCOMPARE(casesColonneParColonne(doc), cases);
    QCOMPARE(decrireFleches(doc), fleches);
    QCOMPARE(QStringLiteral("%1;%2;%3;%4;%5")
                 .arg(doc.NbEffacees)
                 .arg(doc.CouleurTexte)
                 .arg(doc.CouleurFond)
                 .arg(doc.NomImage)
                 .arg(int(doc.image.Shown)),
             etat);
    QCOMPARE(doc.Sens, std::uint8_t(0)); // the writing direction is not in the file
}

void TestGridFile::encodages_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<FileEncoding>("encodage");

    const QString texte = QStringLiteral("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nÉTÉ—€\r\n\r\n0\r\n1\r\n2\r\n");
    auto encoder = [&](QStringEncoder e) { return QByteArray(e.encode(texte)); };
    QTest::newRow("Windows-1252") << encoder(QStringEncoder("windows-1252")) << FileEncoding::Windows1252;
    QTest::newRow("UTF-8 avec marque") << QByteArray("\xEF\xBB\xBF") + texte.toUtf8() << FileEncoding::Utf8Bom;
    QTest::newRow("UTF-16LE avec marque")
        << encoder(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom))
        << FileEncoding::Utf16LE;
    QTest::newRow("UTF-16BE avec marque")
        << encoder(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom))
        << FileEncoding::Utf16BE;
}

void TestGridFile::encodages()
{
    QFETCH(QByteArray, fichier);
    QFETCH(FileEncoding, encodage);

    const LectureGrille lu = lireGrille(fichier, GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.document.cell(0, 0), QStringLiteral("ÉTÉ—€\r\n"));
    QCOMPARE(lu.document.CouleurFond, Couleur(2));
    QCOMPARE(lu.document.encoding, encodage);

    // The encoding read is the one the next save writes.
    GridDocument doc = lu.document;
    FileEncoding ecrit{};
    const QByteArray resauve = ecrireGrille(doc, &ecrit);
    QCOMPARE(ecrit, encodage);
    QCOMPARE(resauve, fichier);
}

void TestGridFile::ecritureDefinitions_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("relu");

    const QString trait = LigneTrait;
    QTest::newRow("conforme") << QStringLiteral("GRAND\r\nLAC\r\n") << QStringList{"GRAND", "LAC", ""}
                              << QStringLiteral("GRAND\r\nLAC\r\n");
    QTest::newRow("sept lignes du compositeur")
        << "UN\r\n  \r\n" + trait + "\r\nDEUX\r\n" + trait + "\r\nTROIS\r\nQUATRE\r\n"
        << QStringList{"UN", "  ", trait, "DEUX", trait, "TROIS", "QUATRE", ""}
        << "UN\r\n  \r\n" + trait + "\r\nDEUX\r\n" + trait + "\r\nTROIS\r\nQUATRE\r\n";
    QTest::newRow("ligne d'un caractère") << QStringLiteral("A\r\nBC\r\n") << QStringList{"A ", "BC", ""}
                                          << QStringLiteral("A \r\nBC\r\n");
    QTest::newRow("sans CR LF final") << QStringLiteral("AB") << QStringList{"AB", ""}
                                      << QStringLiteral("AB\r\n");
    QTest::newRow("éditeur: ligne vide et fin sans CR LF") << QStringLiteral("AB\r\n\r\nC")
                                                           << QStringList{"AB", "  ", "C ", ""}
                                                           << QStringLiteral("AB\r\n  \r\nC \r\n");
    QTest::newRow("CR LF seul") << QStringLiteral("\r\n") << QStringList{"  ", ""} << QStringLiteral("  \r\n");
    // Clues still to write: one blank line each, kept as they are.
    QTest::newRow("une définition à écrire") << definitionAEcrire(1) << QStringList{"  ", ""} << definitionAEcrire(1);
    QTest::newRow("deux définitions à écrire") << definitionAEcrire(2) << QStringList{"  ", trait, "  ", ""}
                                               << definitionAEcrire(2);
    QTest::newRow("une écrite, une à écrire") << "LAC\r\n" + trait + "\r\n  \r\n"
                                              << QStringList{"LAC", trait, "  ", ""} << "LAC\r\n" + trait + "\r\n  \r\n";
    QTest::newRow("LF seuls") << QStringLiteral("AB\nCD\n") << QStringList{"AB", "CD", ""}
                              << QStringLiteral("AB\r\nCD\r\n");
    QTest::newRow("NUL dans une ligne") << QStringLiteral("A") + QChar(0) + QStringLiteral("B")
                                        << QStringList{"A B", ""} << QStringLiteral("A B\r\n");
}

void TestGridFile::ecritureDefinitions()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, lignes);
    QFETCH(QString, relu);

    // The odd definition sits between two letters: nothing may shift.
    GridDocument doc;
    doc.setColCount(1);
    doc.setRowCount(3);
    doc.setCell(0, 0, QStringLiteral("X"));
    doc.setCell(0, 1, texte);
    doc.setCell(0, 2, QStringLiteral("Y"));
    const QStringList L = lignesGrille(doc);
    QCOMPARE(L.mid(9, lignes.size()), lignes);
    QCOMPARE(L.value(9 + lignes.size()), QStringLiteral("Y"));

    const LectureGrille lu = lireGrille(ecrireGrille(doc), GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(casesColonneParColonne(lu.document), (QStringList{"X", relu, "Y"}));
}

void TestGridFile::ecritureBoitesEtImage()
{
    GridDocument doc;
    doc.setColCount(5);
    doc.setRowCount(4);
    // Boxes being retyped: the counts and the overlay's place are written.
    doc.Edit2 = QString();
    doc.Edit3 = QStringLiteral("04");
    doc.image.Edit4 = QString();
    doc.image.Width = 3 * 72;
    doc.image.Edit5 = QStringLiteral("x");
    doc.image.Top = 4 * 72 - 30;
    // A name without a picture (removed overlay, cancelled dialog) is not written.
    doc.NomImage = QStringLiteral("/tmp/chat.jpg");
    doc.setCell(0, 0, QStringLiteral("\n"));
    QStringList L = lignesGrille(doc);
    QCOMPARE(L.mid(2, 6), (QStringList{"04", "5", "3", "1", "1", "4"}));
    QCOMPARE(L.at(8), QStringLiteral(" "));
    QCOMPARE(L.at(L.size() - 3), QStringLiteral("0"));

    doc.image.fileBytes = "octets";
    L = lignesGrille(doc);
    QCOMPARE(L.at(L.size() - 3), QStringLiteral("chat.jpg"));
    QCOMPARE(doc.NomImage, QStringLiteral("chat.jpg"));

    doc.NomImage = QString(); // a cancelled first choice
    L = lignesGrille(doc);
    QCOMPARE(L.at(L.size() - 3), QStringLiteral("0"));

    // Box values as the boxes hold them: two digits, sizes capped at 30.
    const LectureGrille lu = lireGrille(cp1252(QStringList{"-4", "0", "45", "07", "123", "-2", "3", "2"} + QStringList(30 * 7, "A")
                                               + QStringList{"0", "1", "2"}),
                                        GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.document.Edit3, QStringLiteral("30"));
    QCOMPARE(lu.document.Edit2, QStringLiteral("7"));
    QCOMPARE(lu.document.RowCount(), 30);
    QCOMPARE(lu.document.ColCount(), 7);
    QCOMPARE(lu.document.NbFleches(), 0);
    QCOMPARE(lu.document.image.Edit4, QStringLiteral("99"));
    QCOMPARE(lu.document.image.Edit1, QStringLiteral("0"));
    QCOMPARE(QRect(lu.document.image.Left, lu.document.image.Top, lu.document.image.Width, lu.document.image.Height),
             QRect(3 * 72 - 71, 2 * 72 - 30, 99 * 72, 0));
}

void TestGridFile::caracteresHors1252()
{
    GridDocument doc = exempleNote();
    doc.setCell(0, 1, QStringLiteral("中"));
    doc.setCell(1, 1, QStringLiteral("ŒUF 😀\r\n"));
    FileEncoding ecrit{};
    const QByteArray octets = ecrireGrille(doc, &ecrit);
    QCOMPARE(ecrit, FileEncoding::Utf8Bom);
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"));
    const LectureGrille lu = lireGrille(octets, GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.document.cell(0, 1), QStringLiteral("中"));
    QCOMPARE(lu.document.cell(1, 1), QStringLiteral("ŒUF 😀\r\n"));

    // Once the character is gone, a puzzle read as Windows-1252 goes back to it.
    doc.setCell(0, 1, QStringLiteral("E"));
    doc.setCell(1, 1, QStringLiteral("Œ"));
    ecrireGrille(doc, &ecrit);
    QCOMPARE(ecrit, FileEncoding::Windows1252);
    QVERIFY(encodableWindows1252(QStringLiteral("é—€Œ")));
    QVERIFY(!encodableWindows1252(QStringLiteral("ő")));
}

void TestGridFile::nomsImage_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("nu");
    QTest::addColumn<bool>("valide");
    QTest::newRow("simple") << "chat.jpg" << "chat.jpg" << true;
    QTest::newRow("Windows") << "C:\\Mes images\\chat.jpg" << "chat.jpg" << true;
    QTest::newRow("remontée") << "../../etc/passwd" << "passwd" << true;
    QTest::newRow("mélange") << "a\\b/c.gif" << "c.gif" << true;
    QTest::newRow("dossier") << "images/" << "" << false;
    QTest::newRow("point") << "." << "." << false;
    QTest::newRow("point point") << "x/.." << ".." << false;
}

void TestGridFile::nomsImage()
{
    QFETCH(QString, nom);
    QFETCH(QString, nu);
    QFETCH(bool, valide);
    QCOMPARE(nomSansDossier(nom), nu);
    QCOMPARE(nomImageValide(nu), valide);
}

void TestGridFile::sauvegardeAtomique()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chemin = dir.filePath(QStringLiteral("grille.txt"));
    GridDocument doc = exempleNote();
    ResultatSauvegarde r = sauverFichierGrille(doc, chemin, {});
    QCOMPARE(r.etat, EtatSauvegarde::Faite);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray ancien = f.readAll();
    f.close();
    QCOMPARE(ancien.count("\r\n"), 21);

    // A save that cannot be written leaves nothing half done: the target's
    // folder is a file.
    const QString bloque = chemin + QStringLiteral("/dessous.txt");
    r = sauverFichierGrille(doc, bloque, {});
    QCOMPARE(r.etat, EtatSauvegarde::Echec);
    QCOMPARE(r.erreur, QStringLiteral("Impossible de créer le fichier \"%1\". "
                                      "Le chemin d'accès spécifié est introuvable").arg(bloque));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), ancien);
    f.close();

    // An interrupted write never replaces the old file.
    {
        QSaveFile interrompu(chemin);
        QVERIFY(interrompu.open(QIODevice::WriteOnly));
        interrompu.write("1\r\n");
        // destroyed without commit
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), ancien);
    f.close();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grille.txt"});
}

void TestGridFile::imageBesideEtRemplacement()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&b, "BMP"));
    }
    GridDocument doc = exempleNote();
    doc.NomImage = QStringLiteral("/ailleurs/rouge.bmp");
    doc.image.fileBytes = bmp;
    doc.image.picture = image;
    doc.image.Shown = true;

    const QString chemin = dir.filePath(QStringLiteral("grille.txt"));
    const QString cheminImage = dir.filePath(QStringLiteral("rouge.bmp"));
    QStringList demandes;
    auto refuser = [&](const QString &p) { demandes << p; return false; };

    // A different file of that name: asked, refused, nothing written.
    QFile autre(cheminImage);
    QVERIFY(autre.open(QIODevice::WriteOnly));
    autre.write("autre chose");
    autre.close();
    ResultatSauvegarde r = sauverFichierGrille(doc, chemin, refuser);
    QCOMPARE(r.etat, EtatSauvegarde::Annulee);
    QCOMPARE(r.erreur, QStringLiteral("La grille n'a pas été sauvegardée : le fichier \"%1\" n'a pas été remplacé "
                                      "par son image.\nEnregistrez-la dans un autre dossier, ou acceptez de "
                                      "remplacer ce fichier.")
                           .arg(QDir::toNativeSeparators(cheminImage)));
    QCOMPARE(demandes, QStringList{cheminImage});
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(autre.open(QIODevice::ReadOnly));
    QCOMPARE(autre.readAll(), QByteArray("autre chose"));
    autre.close();

    // Accepted: replaced.
    r = sauverFichierGrille(doc, chemin, [](const QString &) { return true; });
    QCOMPARE(r.etat, EtatSauvegarde::Faite);
    // The same picture already there: not asked again.
    demandes.clear();
    r = sauverFichierGrille(doc, chemin, refuser);
    QCOMPARE(r.etat, EtatSauvegarde::Faite);
    QVERIFY(demandes.isEmpty());

    // Read back from beside the puzzle, whatever the current directory.
    const LectureGrille lu = lireFichierGrille(chemin, GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.document.NomImage, QStringLiteral("rouge.bmp"));
    QVERIFY(lu.document.image.Shown);
    QCOMPARE(lu.document.image.fileBytes, bmp);
    QCOMPARE(lu.document.image.picture.size(), QSize(4, 3));
    QCOMPARE(lu.document.image.fileSuffix, QStringLiteral("bmp"));

    // The picture missing: the puzzle reads, without its picture, and says why.
    QVERIFY(QFile::remove(cheminImage));
    const LectureGrille manque = lireFichierGrille(chemin, GridDocument());
    QVERIFY(manque.ok);
    QVERIFY2(manque.erreurImage.startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(cheminImage)),
             qPrintable(manque.erreurImage));
    QCOMPARE(manque.document.NomImage, QStringLiteral("0"));
    QVERIFY(!manque.document.image.Shown);
    QVERIFY(manque.document.image.fileBytes.isEmpty());
    QVERIFY(lu.erreurImage.isEmpty());

    const LectureGrille absent = lireFichierGrille(dir.filePath(QStringLiteral("absent.txt")), GridDocument());
    QVERIFY(!absent.ok);
    QCOMPARE(absent.erreur, QStringLiteral("Impossible d'ouvrir le fichier \"%1\". Le fichier spécifié est introuvable")
                                .arg(dir.filePath(QStringLiteral("absent.txt"))));

    // A device or a huge file is refused rather than read into memory.
    const LectureGrille zero = lireFichierGrille(QStringLiteral("/dev/zero"), GridDocument());
    QVERIFY(!zero.ok);
    QCOMPARE(zero.erreur, QStringLiteral("Impossible d'ouvrir le fichier \"/dev/zero\". Le fichier est trop volumineux"));
}

void TestGridFile::jamaisSurSonImage_data()
{
    QTest::addColumn<bool>("imagePresente");
    QTest::addColumn<QString>("lien");    // a link to the picture, made first
    QTest::addColumn<QString>("sauverSous"); // relative to the folder
    QTest::newRow("p.png à côté de p.png") << true << QString() << QStringLiteral("p.png");
    QTest::newRow("p.png pas encore écrite") << false << QString() << QStringLiteral("p.png");
    QTest::newRow("chemin détourné") << true << QString() << QStringLiteral("sous/../p.png");
    QTest::newRow("lien vers l'image") << true << QStringLiteral("lien.txt") << QStringLiteral("lien.txt");
}

// Saving a puzzle under the name of its own picture would put the puzzle's
// text in place of the picture: refused before anything is written.
void TestGridFile::jamaisSurSonImage()
{
    QFETCH(bool, imagePresente);
    QFETCH(QString, lien);
    QFETCH(QString, sauverSous);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sous")));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&b, "PNG"));
    }
    const QString cheminImage = dir.filePath(QStringLiteral("p.png"));
    if (imagePresente) {
        QFile f(cheminImage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    if (!lien.isEmpty())
        QVERIFY(QFile::link(cheminImage, dir.filePath(lien)));
    const QStringList avant = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    GridDocument doc = exempleNote();
    doc.NomImage = QStringLiteral("p.png");
    doc.image.fileBytes = png;
    doc.image.picture = image;
    doc.image.Shown = true;
    bool demande = false;
    const QString chemin = dir.filePath(sauverSous);
    const ResultatSauvegarde r = sauverFichierGrille(doc, chemin, [&demande](const QString &) {
        demande = true;
        return true;
    });
    QCOMPARE(r.etat, EtatSauvegarde::Echec);
    QCOMPARE(r.erreur, QStringLiteral("Impossible d'enregistrer la grille sous \"%1\" : ce fichier est son image. "
                                      "Choisissez un autre nom")
                           .arg(QDir::toNativeSeparators(chemin)));
    QVERIFY(!demande);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);
    if (imagePresente) {
        QFile f(cheminImage);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), png);
    }

    // Any other name beside it saves the puzzle and keeps the picture.
    const QString autre = dir.filePath(QStringLiteral("p.txt"));
    QCOMPARE(sauverFichierGrille(doc, autre, {}).etat, EtatSauvegarde::Faite);
    QFile f(cheminImage);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), png);
}

void TestGridFile::messagesSurLImageCourts_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("erreur"); // %1: the puzzle's folder
    const QString long200 = QString(200, u'A') + QStringLiteral(".jpg");
    QTest::newRow("nom de 200 caractères absent")
        << long200 << false
        << QString(QStringLiteral("Impossible d'ouvrir le fichier \"%1/") + QString(39, u'A')
                   + QStringLiteral("…\". Le fichier spécifié est introuvable"));
    QTest::newRow("extension de 100 caractères")
        << QStringLiteral("chat.") + QString(100, u'x') << true
        << QString(QStringLiteral("Extension de fichier image inconnue (.") + QString(39, u'x') + QStringLiteral("…)"));
}

void TestGridFile::messagesSurLImageCourts()
{
    QFETCH(QString, nom);
    QFETCH(bool, present);
    QFETCH(QString, erreur);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (present) {
        QFile f(dir.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pas une image");
    }
    const QString chemin = dir.filePath(QStringLiteral("grille.txt"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cp1252(petiteGrille({"X"}, 1, 1, {nom, "1", "2"})));
    f.close();
    const LectureGrille lu = lireFichierGrille(chemin, GridDocument());
    QVERIFY(lu.ok);
    QCOMPARE(lu.erreurImage, erreur.contains(QLatin1String("%1")) ? erreur.arg(dir.path()) : erreur);
}

namespace {

class Hasard
{
public:
    explicit Hasard(quint32 graine) : m_g(graine) {}
    int entre(int a, int b) { return int(m_g.bounded(qint64(a), qint64(b) + 1)); }
    bool pile(int pourcent = 50) { return entre(1, 100) <= pourcent; }
    template <typename T> const T &un(const QList<T> &l) { return l.at(entre(0, int(l.size()) - 1)); }

private:
    QRandomGenerator m_g;
};

const QString Lettres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈÊÀÇÔÛŒ");

QString motMajuscule(Hasard &h, int n)
{
    QString m;
    for (int i = 0; i < n; ++i)
        m += Lettres.at(h.entre(0, int(Lettres.size()) - 1));
    return m;
}

// A definition as the composer makes it: clue lines, blank lines and
// separators, up to seven lines, each ended by CR LF.
QString definitionComposee(Hasard &h)
{
    QString t;
    const int n = h.entre(1, 7);
    for (int i = 0; i < n; ++i) {
        const int k = h.entre(0, 9);
        t += (k == 0 ? QStringLiteral("  ") : k == 1 ? LigneTrait : motMajuscule(h, h.entre(1, 12))) + CrLf;
    }
    return t;
}

QString texteBizarre(Hasard &h)
{
    static const QStringList bouts{"a", " ", "\t", "€", "中", "😀", "ő", "—", "\r\n", "\n", "\r", "''", "0", "-1",
                                    "é", "\x7f", "ÿ", "\u00a0"};
    QString t;
    const int n = h.entre(2, 6);
    for (int i = 0; i < n; ++i)
        t += h.un(bouts);
    return t;
}

// What a cell reads back as: blanks for empty cells and lone line breaks,
// definitions ended by CR LF with every line at least two characters long.
QString relue(const QString &t)
{
    if (t.isEmpty() || t == "\r" || t == "\n")
        return QStringLiteral(" ");
    if (t.size() == 1)
        return t;
    QString n = t;
    n.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (n.endsWith(QLatin1Char('\n')))
        n.chop(1);
    QString r;
    for (QString l : n.split(QLatin1Char('\n'))) {
        while (l.size() < 2)
            l += QLatin1Char(' ');
        r += l + CrLf;
    }
    return r;
}

} // namespace

void TestGridFile::allerRetourAleatoire()
{
    Hasard h(20240601);
    const QStringList noms{"chat.jpg", "Île déserte.gif", "photo.bmp", "a\\b\\dessin.wmf", "/x/y/z.tif"};
    for (int cas = 0; cas < 3000; ++cas) {
        GridDocument doc;
        doc.setColCount(h.pile(5) ? 30 : h.entre(1, 8));
        doc.setRowCount(h.pile(5) ? 30 : h.entre(1, 8));
        doc.Edit2 = QString::number(doc.ColCount());
        doc.Edit3 = h.pile(10) ? QStringLiteral("0") + QString::number(doc.RowCount()) : QString::number(doc.RowCount());
        QList<QString> attendues;
        for (int c = 0; c < doc.ColCount(); ++c) {
            for (int r = 0; r < doc.RowCount(); ++r) {
                const int k = h.entre(0, 9);
                const QString t = k <= 2 ? QString()
                                  : k <= 5 ? QString(Lettres.at(h.entre(0, int(Lettres.size()) - 1)))
                                  : k <= 7 ? definitionComposee(h)
                                  : k == 8 ? QString(h.un(QList<QChar>{u' ', u'\n', u'€', u'中', u'1'}))
                                           : texteBizarre(h);
                doc.setCell(c, r, t);
                attendues << relue(t);
            }
        }
        const int nb = h.pile(3) ? MaxFleches : h.entre(0, 12);
        for (int i = 0; i < nb; ++i)
            doc.Fleches.append(TImg{h.entre(-2, 9), h.entre(-100, 3000), h.entre(-100, 3000), h.entre(-5, 5), 0,
                                    h.pile(70)});
        doc.NbEffacees = h.entre(0, nb);
        doc.CouleurTexte = h.pile(90) ? Couleur(h.entre(0, 0xFFFFFF)) : Couleur(0xFF000000u | h.entre(0, 0xFF));
        doc.CouleurFond = Couleur(h.entre(0, 0xFFFFFF));
        PictureOverlay &im = doc.image;
        im.Edit4 = QString::number(h.entre(0, 8));
        im.Edit1 = QString::number(h.entre(0, 6));
        im.Edit6 = QString::number(h.entre(0, 30));
        im.Edit5 = QString::number(h.entre(0, 30));
        im.Width = im.Edit4.toInt() * 72;
        im.Height = im.Edit1.toInt() * 72;
        im.Left = im.Edit6.toInt() * 72 - 71;
        im.Top = im.Edit5.toInt() * 72 - 30;
        const bool image = h.pile(30);
        if (image) {
            doc.NomImage = h.un(noms);
            im.fileBytes = "x";
            im.Shown = true;
        }
        if (h.pile(10))
            doc.encoding = h.un(QList<FileEncoding>{FileEncoding::Utf8Bom, FileEncoding::Utf16LE, FileEncoding::Utf16BE});

        GridDocument ecrit = doc;
        const QByteArray octets = ecrireGrille(ecrit);
        const LectureGrille lu = lireGrille(octets, GridDocument());
        QVERIFY2(lu.ok, qPrintable(QStringLiteral("cas %1: %2").arg(cas).arg(lu.erreur)));
        const GridDocument &relu = lu.document;

        QCOMPARE(relu.ColCount(), doc.ColCount());
        QCOMPARE(relu.RowCount(), doc.RowCount());
        QCOMPARE(relu.Edit2, doc.Edit2);
        QCOMPARE(relu.Edit3, QString::number(doc.RowCount()));
        QCOMPARE(casesColonneParColonne(relu), attendues);
        QCOMPARE(relu.Fleches, doc.Fleches);
        QCOMPARE(relu.NbEffacees, doc.NbEffacees);
        QCOMPARE(relu.CouleurTexte, doc.CouleurTexte);
        QCOMPARE(relu.CouleurFond, doc.CouleurFond);
        QCOMPARE(relu.NomImage, image ? nomSansDossier(doc.NomImage) : QStringLiteral("0"));
        QCOMPARE(relu.image.Shown, image);
        QCOMPARE(relu.image.Edit4, im.Edit4);
        QCOMPARE(relu.image.Edit1, im.Edit1);
        QCOMPARE(relu.image.Edit6, im.Edit6);
        QCOMPARE(relu.image.Edit5, im.Edit5);
        QCOMPARE(QRect(relu.image.Left, relu.image.Top, relu.image.Width, relu.image.Height),
                 QRect(im.Left, im.Top, im.Width, im.Height));

        // Saving what was read gives the same file again (the box text
        // "04" comes back as "4").
        GridDocument resauve = relu;
        resauve.image.fileBytes = im.fileBytes;
        GridDocument normal = doc;
        normal.Edit3 = QString::number(doc.RowCount());
        QCOMPARE(ecrireGrille(resauve), ecrireGrille(normal));
    }
}

QTEST_GUILESS_MAIN(TestGridFile)
#include "test_formatgrille.moc"
