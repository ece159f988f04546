// One rule for an arrow marker's kind: only the kind lines "1" to "4" give an
// arrow. The file reader, the renderer, the checker and the writer agree on
// every kind line, and a save keeps a marker that draws nothing so.
#include "app/GridRenderer.h"
#include "checker/VerificationGrille.h"
#include "document/FormatGrille.h"
#include "document/GenreFleche.h"

#include <QRegularExpression>
#include <QTest>

using namespace kelvano;

namespace {

// A 3 x 1 grid, a definition then OR, and one visible marker on the right
// edge of the definition cell (where a D arrow goes) of the kind line given.
QByteArray fichier(const QString &ligneGenre)
{
    return QStringLiteral("1\r\n0\r\n1\r\n3\r\n1\r\n1\r\n1\r\n1\r\nNOTE\r\n\r\nO\r\nR\r\n"
                          "%1\r\n71\r\n4\r\n0\r\n1\r\n0\r\n8388608\r\n16119285\r\n")
        .arg(ligneGenre)
        .toLatin1();
}

} // namespace

class TestArrowKind : public QObject
{
    Q_OBJECT

private slots:
    void kindLines_data();
    void kindLines();
};

void TestArrowKind::kindLines_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("fleche");
    QTest::addColumn<QString>("ecrite"); // the kind line a save writes

    QTest::newRow("1") << "1" << 1 << true << "1";
    QTest::newRow("01") << "01" << 1 << false << "01";
    QTest::newRow("+1") << "+1" << 1 << false << "01";
    QTest::newRow("001") << "001" << 1 << false << "01";
    QTest::newRow("7") << "7" << 7 << false << "7";
    QTest::newRow("0") << "0" << 0 << false << "0";
    QTest::newRow("-1") << "-1" << -1 << false << "-1";
}

void TestArrowKind::kindLines()
{
    QFETCH(QString, ligne);
    QFETCH(int, tag);
    QFETCH(bool, fleche);
    QFETCH(QString, ecrite);

    QCOMPARE(genreFleche(QStringView(ligne)).has_value(), fleche);
    const LectureGrille lu = lireGrille(fichier(ligne), GridDocument());
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    GridDocument doc = lu.document;
    QCOMPARE(doc.NbFleches(), 1);
    const TImg &f = doc.Fleches[1];
    QCOMPARE(f.Tag, tag);
    QVERIFY(f.Visible);
    QCOMPARE(genreFleche(f).has_value(), fleche);

    // Drawn only when it is an arrow...
    GridDocument sansMarqueur = doc;
    sansMarqueur.clearFleches();
    QCOMPARE(GridRenderer::snapshot(doc) != GridRenderer::snapshot(sansMarqueur), fleche);
    // ... and only then does it announce OR, or count at all.
    const VerificationGrille v = verifierGrille(doc, IndexMots());
    const QStringList attendu = fleche ? QStringList{}
                                       : QStringList{"Mot sans flèche : OR (ligne 1, colonne 2, horizontal)",
                                                     "Définitions et flèches : 1 définition et aucune flèche (ligne 1, colonne 1)"};
    QCOMPARE(v.lignes().filter(QRegularExpression(QStringLiteral("^(Mot sans|Flèche|Définitions)"))), attendu);

    // Saved and read back, it is what it was.
    const QStringList lignes = lignesGrille(doc);
    QCOMPARE(lignes.at(12), ecrite);
    const LectureGrille relu = lireGrille(ecrireGrille(doc), GridDocument());
    QVERIFY2(relu.ok, qPrintable(relu.erreur));
    QCOMPARE(relu.document.Fleches, doc.Fleches);
    QCOMPARE(genreFleche(relu.document.Fleches[1]).has_value(), fleche);
}

QTEST_MAIN(TestArrowKind)
#include "test_genrefleche.moc"
