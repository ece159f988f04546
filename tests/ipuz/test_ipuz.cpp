// ipuz: Kelvano -> ipuz -> Kelvano gives the same puzzle file byte for
// byte; another tool's arrow-word is read from the standard fields; any
// other kind or a broken file gives a French error and no puzzle at all.
#include "ipuz/Ipuz.h"

#include "common/AsciiGrid.h"
#include "common/ExecutionCommande.h"
#include "common/FichiersTest.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"
#include "document/FichierGrille.h"
#include "document/FormatGrille.h"
#include "ipuz/CommandeImporter.h"
#include "publishing/CommandeExporter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

Q_DECLARE_METATYPE(kelvano::GridDocument)

namespace {

TImg fleche(TGenreFleche g, int c, int r)
{
    TImg f;
    f.Tag = g;
    const QPoint p = positionFleche(g, c, r);
    f.Left = p.x();
    f.Top = p.y();
    return f;
}

QString definition(const QList<QStringList> &indices)
{
    QStringList lignes;
    for (const QStringList &i : indices) {
        if (!lignes.isEmpty())
            lignes << LigneTrait;
        lignes << i;
    }
    return texteDefinition(lignes);
}

// A 5 x 4 arrow-word: two clues in the corner (D and B), a three-line clue,
// a clue still to write, a BD and a DB arrow.
//   # M E R #        row 0: corner clue (D: MER, B: ...)
//   A . . . #
//   . . . . .
GridDocument grilleComplete()
{
    GridDocument doc = test::grilleAscii({"#MER#", "ALE#S", "MAIRE", "EST#T"});
    doc.setCell(0, 0, definition({{QStringLiteral("ÉTENDUE"), QStringLiteral("SALÉE")}, {QStringLiteral("FEMME")}}));
    doc.setCell(4, 0, definition({{QStringLiteral("PRONOM"), QStringLiteral("PERSONNEL"), QStringLiteral("(3)")}}));
    doc.setCell(3, 1, definitionAEcrire(1));
    doc.setCell(3, 3, QStringLiteral("?\r\n"));
    doc.Fleches.append(fleche(gfD, 0, 0));  // MER
    doc.Fleches.append(fleche(gfB, 0, 0));  // AME
    doc.Fleches.append(fleche(gfB, 4, 0));  // S..: down from (4, 1)
    doc.Fleches.append(fleche(gfBD, 3, 1)); // ...: across from (3, 2)? a corner kind
    doc.Fleches.append(fleche(gfDB, 3, 1)); // down from (4, 1)
    return doc;
}

GridDocument avecAccentsEtImage()
{
    GridDocument doc = grilleComplete();
    doc.setCell(2, 1, QStringLiteral("É"));
    doc.setCell(1, 2, QStringLiteral("à"));
    TImg cachee = fleche(gfD, 3, 3);
    cachee.Visible = false;
    doc.Fleches.append(cachee);
    doc.NbEffacees = 1;
    doc.CouleurTexte = 0x0000FF;
    doc.CouleurFond = 0x00FFFF;
    QImage photo(16, 8, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QBuffer tampon(&doc.image.fileBytes);
    tampon.open(QIODevice::WriteOnly);
    photo.save(&tampon, "PNG");
    doc.image.fileSuffix = QStringLiteral("png");
    doc.image.picture = photo;
    doc.image.Shown = true;
    doc.image.Edit4 = QStringLiteral("1");
    doc.image.Edit1 = QStringLiteral("1");
    doc.image.Edit6 = QStringLiteral("5");
    doc.image.Edit5 = QStringLiteral("4");
    doc.image.Left = 5 * Pas - 71;
    doc.image.Top = 4 * Pas - 30;
    doc.image.Width = Pas;
    doc.image.Height = Pas;
    doc.NomImage = QStringLiteral("photo.png");
    return doc;
}

QByteArray fichier(GridDocument doc) { return ecrireGrille(doc); }

QByteArray ipuzAutreOutil(const QJsonObject &changements = {})
{
    QJsonObject o{
        {QStringLiteral("version"), QStringLiteral("http://ipuz.org/v2")},
        {QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword/arrowword#1")}},
        {QStringLiteral("dimensions"), QJsonObject{{QStringLiteral("width"), 4}, {QStringLiteral("height"), 3}}},
        {QStringLiteral("puzzle"), QJsonArray{QJsonArray{QStringLiteral("#"), 0, 0, 0}, QJsonArray{0, 0, 0, 0},
                                              QJsonArray{0, QStringLiteral("#"), 0, 0}}},
        {QStringLiteral("solution"),
         QJsonArray{QJsonArray{QStringLiteral("#"), QStringLiteral("c"), QStringLiteral("A"), QStringLiteral("P")},
                    QJsonArray{QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("R")},
                    QJsonArray{QStringLiteral("R"), QStringLiteral("#"), QJsonObject{{QStringLiteral("value"), QStringLiteral("U")}},
                               QStringLiteral("E")}}},
        {QStringLiteral("clues"),
         QJsonObject{
             {QStringLiteral("Across:Horizontalement"),
              QJsonArray{QJsonObject{{QStringLiteral("clue"), QStringLiteral("Pointe de <i>Bretagne</i> &amp; d'ailleurs")},
                                     {QStringLiteral("location"), QJsonArray{0, 0}},
                                     {QStringLiteral("cells"), QJsonArray{QJsonArray{1, 0}, QJsonArray{2, 0}, QJsonArray{3, 0}}}},
                         QJsonObject{{QStringLiteral("clue"), QStringLiteral("Ose")},
                                     {QStringLiteral("location"), QJsonArray{1, 2}}}}},
             {QStringLiteral("Down"), QJsonArray{QJsonObject{{QStringLiteral("clue"), QStringLiteral("Or")},
                                                             {QStringLiteral("location"), QJsonArray{0, 0}},
                                                             {QStringLiteral("cells"), QJsonArray{QJsonArray{0, 1}, QJsonArray{0, 2}}}}}},
         }},
    };
    for (auto it = changements.begin(); it != changements.end(); ++it) {
        if (it.value().isNull())
            o.remove(it.key());
        else
            o.insert(it.key(), it.value());
    }
    return QJsonDocument(o).toJson();
}

} // namespace

class TestIpuz : public QObject
{
    Q_OBJECT

private slots:
    void allerRetourOctetPourOctet_data();
    void allerRetourOctetPourOctet();
    void exempleDuDepot();
    void partieStandard();
    void autreOutil();
    void retoucheAilleursLuePartieStandard();
    void refus_data();
    void refus();
    void ligneDeCommande();
};

void TestIpuz::allerRetourOctetPourOctet_data()
{
    QTest::addColumn<GridDocument>("doc");
    QTest::newRow("clues, four arrow kinds") << grilleComplete();
    QTest::newRow("accents, picture, hidden marker, colours") << avecAccentsEtImage();
    GridDocument unicode = grilleComplete();
    unicode.setCell(4, 0, QStringLiteral("ŒUVRE\r\n✓ Ĳ\r\n"));
    QTest::newRow("characters past Windows-1252") << unicode;
    GridDocument boites = grilleComplete();
    boites.Edit3 = QStringLiteral("04");
    boites.NbEffacees = 3;
    TImg sansImage = fleche(gfD, 0, 2);
    sansImage.SansImage = true;
    sansImage.Idx = 7;
    boites.Fleches.append(sansImage);
    QTest::newRow("box text as typed, a marker of no arrow") << boites;
    GridDocument diese = grilleComplete();
    diese.setCell(2, 2, QStringLiteral("#"));
    QTest::newRow("a letter cell holding the block's sign") << diese;
    GridDocument vide;
    vide.setColCount(3);
    vide.setRowCount(3);
    QTest::newRow("empty grid") << vide;
}

void TestIpuz::allerRetourOctetPourOctet()
{
    QFETCH(GridDocument, doc);
    const QByteArray ipuz = ecrireIpuz(doc, QStringLiteral("Grille n° 3 <b>"));
    const LectureIpuz lu = lireIpuz(ipuz);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(fichier(lu.document), fichier(doc));
    QCOMPARE(lu.document.image.fileBytes, doc.image.fileBytes);
    QCOMPARE(lu.document.image.picture.isNull(), doc.image.picture.isNull());
}

void TestIpuz::exempleDuDepot()
{
    const QString exemple = QFINDTESTDATA("../../docs/exemple/Exemple.txt");
    const LectureGrille lu = lireFichierGrille(exemple, GridDocument());
    QVERIFY(lu.ok && lu.erreurImage.isEmpty());
    const LectureIpuz relu = lireIpuz(ecrireIpuz(lu.document));
    QVERIFY2(relu.ok, qPrintable(relu.erreur));
    QCOMPARE(fichier(relu.document), test::lire(exemple));
}

void TestIpuz::partieStandard()
{
    const QJsonObject o = QJsonDocument::fromJson(ecrireIpuz(avecAccentsEtImage(), QStringLiteral("A & B"))).object();
    QCOMPARE(o.value(QStringLiteral("version")).toString(), QStringLiteral("http://ipuz.org/v2"));
    QCOMPARE(o.value(QStringLiteral("kind")).toArray(), QJsonArray{GenreIpuzFleches});
    QCOMPARE(o.value(QStringLiteral("clueplacement")).toString(), QStringLiteral("blocks"));
    QCOMPARE(o.value(QStringLiteral("title")).toString(), QStringLiteral("A &amp; B"));
    const QJsonArray puzzle = o.value(QStringLiteral("puzzle")).toArray();
    QCOMPARE(puzzle.at(0).toArray(), (QJsonArray{QStringLiteral("#"), 0, 0, 0, QStringLiteral("#")}));
    // The picture's block is a block too.
    QCOMPARE(puzzle.at(3).toArray().at(4), QJsonValue(QStringLiteral("#")));
    // Letters folded in the solution, as typed in the extension.
    QCOMPARE(o.value(QStringLiteral("solution")).toArray().at(1).toArray().at(2).toString(), QStringLiteral("E"));
    const QJsonArray across = o.value(QStringLiteral("clues")).toObject().value(QStringLiteral("Across")).toArray();
    const QJsonObject mer = across.at(0).toObject();
    QCOMPARE(mer.value(QStringLiteral("clue")).toString(), QStringLiteral("ÉTENDUE SALÉE"));
    QCOMPARE(mer.value(QStringLiteral("location")).toArray(), (QJsonArray{0, 0}));
    QCOMPARE(mer.value(QStringLiteral("cells")).toArray(), (QJsonArray{QJsonArray{1, 0}, QJsonArray{2, 0}, QJsonArray{3, 0}}));
    QCOMPARE(mer.value(QStringLiteral("answer")).toString(), QStringLiteral("MER"));
    const QJsonArray down = o.value(QStringLiteral("clues")).toObject().value(QStringLiteral("Down")).toArray();
    QCOMPARE(down.at(0).toObject().value(QStringLiteral("clue")).toString(), QStringLiteral("FEMME"));
    QCOMPARE(down.at(0).toObject().value(QStringLiteral("answer")).toString(), QStringLiteral("AME"));
    QVERIFY(o.value(CleKelvanoIpuz).toObject().contains(QStringLiteral("fleches")));
}

void TestIpuz::autreOutil()
{
    const LectureIpuz lu = lireIpuz(ipuzAutreOutil());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    const GridDocument &doc = lu.document;
    QCOMPARE(doc.ColCount(), 4);
    QCOMPARE(doc.RowCount(), 3);
    // Clues of a cell in the order its arrows read them (D, then B); the
    // HTML of a clue read as its text, cut into lines of 12.
    QCOMPARE(doc.cell(0, 0), definition({{QStringLiteral("POINTE DE"), QStringLiteral("BRETAGNE &"), QStringLiteral("D'AILLEURS")},
                                         {QStringLiteral("OR")}}));
    QCOMPARE(doc.cell(1, 2), definition({{QStringLiteral("OSE")}}));
    QCOMPARE(doc.cell(1, 0), QStringLiteral("C"));
    QCOMPARE(doc.cell(2, 2), QStringLiteral("U"));
    QCOMPARE(doc.NbFleches(), 3);
    QCOMPARE(doc.Fleches[1], fleche(gfD, 0, 0));
    QCOMPARE(doc.Fleches[2], fleche(gfB, 0, 0));
    // No cells given: across from its right neighbour.
    QCOMPARE(doc.Fleches[3], fleche(gfD, 1, 2));
    // A JSONP file of ipuz 1 reads the same.
    const LectureIpuz jsonp = lireIpuz("ipuz(" + ipuzAutreOutil() + ")");
    QVERIFY(jsonp.ok);
    QCOMPARE(fichier(jsonp.document), fichier(doc));
}

void TestIpuz::retoucheAilleursLuePartieStandard()
{
    // Another tool changed a clue and kept Kelvano's key as it was: the
    // standard part wins, so the change is not lost.
    QJsonObject o = QJsonDocument::fromJson(ecrireIpuz(grilleComplete())).object();
    QJsonObject clues = o.value(QStringLiteral("clues")).toObject();
    QJsonArray across = clues.value(QStringLiteral("Across")).toArray();
    QJsonObject mer = across.at(0).toObject();
    mer.insert(QStringLiteral("clue"), QStringLiteral("Océan"));
    across.replace(0, mer);
    clues.insert(QStringLiteral("Across"), across);
    o.insert(QStringLiteral("clues"), clues);
    const LectureIpuz lu = lireIpuz(QJsonDocument(o).toJson());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QVERIFY(lu.document.cell(0, 0).startsWith(QStringLiteral("OCÉAN\r\n")));
    QCOMPARE(lu.document.cell(1, 0), QStringLiteral("M"));
}

void TestIpuz::refus_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("raison");
    QTest::newRow("not JSON") << QByteArray("{\"version\": ") << QStringLiteral("JSON est incorrect");
    QTest::newRow("no version") << ipuzAutreOutil({{QStringLiteral("version"), QJsonValue::Null}})
                                << QStringLiteral("version");
    QTest::newRow("crossword") << ipuzAutreOutil({{QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")}}})
                               << QStringLiteral("n'importe que les mots fléchés");
    QTest::newRow("sudoku") << ipuzAutreOutil({{QStringLiteral("kind"), QStringLiteral("http://ipuz.org/sudoku#1")}})
                            << QStringLiteral("sudoku");
    QTest::newRow("too wide") << ipuzAutreOutil({{QStringLiteral("dimensions"),
                                                  QJsonObject{{QStringLiteral("width"), 31}, {QStringLiteral("height"), 3}}}})
                              << QStringLiteral("de 1 à 30");
    QTest::newRow("rows missing") << ipuzAutreOutil({{QStringLiteral("puzzle"), QJsonArray{QJsonArray{0, 0, 0, 0}}}})
                                  << QStringLiteral("3 lignes");
    QTest::newRow("rebus") << ipuzAutreOutil({{QStringLiteral("solution"),
                                               QJsonArray{QJsonArray{QStringLiteral("#"), QStringLiteral("CA"), 0, 0},
                                                          QJsonArray{0, 0, 0, 0}, QJsonArray{0, QStringLiteral("#"), 0, 0}}}})
                           << QStringLiteral("une seule lettre");
    QTest::newRow("clue without its cell")
        << ipuzAutreOutil({{QStringLiteral("clues"),
                            QJsonObject{{QStringLiteral("Across"), QJsonArray{QJsonArray{1, QStringLiteral("Cap")}}}}}})
        << QStringLiteral("location");
    QTest::newRow("clue on a letter")
        << ipuzAutreOutil({{QStringLiteral("clues"),
                            QJsonObject{{QStringLiteral("Down"), QJsonArray{QJsonObject{{QStringLiteral("clue"), QStringLiteral("X")},
                                                                                        {QStringLiteral("location"), QJsonArray{2, 1}}}}}}}})
        << QStringLiteral("case de lettre (ligne 2, colonne 3)");
    QTest::newRow("clue too long")
        << ipuzAutreOutil({{QStringLiteral("clues"),
                            QJsonObject{{QStringLiteral("Across"),
                                         QJsonArray{QJsonObject{{QStringLiteral("clue"), QString(40, QLatin1Char('A')) + QStringLiteral(" B")},
                                                                {QStringLiteral("location"), QJsonArray{0, 0}}}}}}}})
        << QStringLiteral("ne tient pas dans une case");
    QTest::newRow("diagonal") << ipuzAutreOutil({{QStringLiteral("clues"),
                                                  QJsonObject{{QStringLiteral("Diagonal"), QJsonArray{}}}}})
                              << QStringLiteral("Diagonal");
}

void TestIpuz::refus()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, raison);
    const LectureIpuz lu = lireIpuz(octets);
    QVERIFY(!lu.ok);
    QVERIFY2(lu.erreur.contains(raison), qPrintable(lu.erreur));
    // Never a partial puzzle.
    QVERIFY(lu.document == GridDocument());
}

void TestIpuz::ligneDeCommande()
{
    QTemporaryDir dossier;
    GridDocument doc = avecAccentsEtImage();
    const QString grille = dossier.filePath(QStringLiteral("Grille.txt"));
    QCOMPARE(sauverFichierGrille(doc, grille, [](const QString &) { return false; }).etat, EtatSauvegarde::Faite);
    const QString ipuz = dossier.filePath(QStringLiteral("Grille.ipuz"));
    test::Execution e = test::executerMode(&executerExporter, {QStringLiteral("--exporter"), grille,
                                                               QStringLiteral("--ipuz"), ipuz});
    QCOMPARE(e.code, 0);
    QCOMPARE(QJsonDocument::fromJson(test::lire(ipuz)).object().value(QStringLiteral("title")).toString(),
             QStringLiteral("Grille"));

    // Back, into another folder: the puzzle file and its picture, as they were.
    const QString retour = dossier.filePath(QStringLiteral("retour/Grille.txt"));
    QDir().mkpath(dossier.filePath(QStringLiteral("retour")));
    e = test::executerMode(&executerImporter, {QStringLiteral("--importer"), ipuz, QStringLiteral("--sortie"), retour});
    QCOMPARE(e.code, 0);
    QCOMPARE(e.sortie, QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(retour)));
    QCOMPARE(test::lire(retour), test::lire(grille));
    QCOMPARE(test::lire(dossier.filePath(QStringLiteral("retour/photo.png"))),
             test::lire(dossier.filePath(QStringLiteral("photo.png"))));

    // A refused file writes nothing.
    const QString mauvais = dossier.filePath(QStringLiteral("mots-croises.ipuz"));
    test::ecrire(mauvais, ipuzAutreOutil({{QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")}}}));
    const QString sortie = dossier.filePath(QStringLiteral("sortie.txt"));
    e = test::executerMode(&executerImporter, {QStringLiteral("--importer"), mauvais, QStringLiteral("--sortie"), sortie});
    QCOMPARE(e.code, 2);
    QVERIFY(e.erreurs.contains(QStringLiteral("mots fléchés")));
    QVERIFY(!QFile::exists(sortie));
    e = test::executerMode(&executerImporter, {QStringLiteral("--importer"), ipuz, QStringLiteral("--sortie"), ipuz});
    QCOMPARE(e.code, 2);
    QVERIFY(QJsonDocument::fromJson(test::lire(ipuz)).isObject());
    e = test::executerMode(&executerImporter, {QStringLiteral("--importer"), ipuz});
    QCOMPARE(e.code, 2);
}

QTEST_MAIN(TestIpuz)
#include "test_ipuz.moc"
