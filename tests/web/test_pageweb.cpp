// The page to solve in a browser, as a file: what it holds, what it must
// never hold (markup or a script from the puzzle, a clear solution, a
// reference to anything outside it), and its policy matching its own style
// and script. The browser test (navigateur_web.py) plays it.
#include "web/PageWeb.h"

#include "common/AsciiGrid.h"
#include "common/ExecutionCommande.h"
#include "common/FichiersTest.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"
#include "document/FormatGrille.h"
#include "publishing/CommandeExporter.h"
#include "publishing/ReservesPublication.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvano;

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

// Three clue cells down the first column, each announcing its row's word.
GridDocument petiteGrille(const QString &indiceHaut, const QString &indiceBas)
{
    GridDocument doc = test::grilleAscii({"#LAC", "#ORE", "#TUS"});
    doc.setCell(0, 0, indiceHaut + QStringLiteral("\r\n"));
    doc.setCell(0, 1, indiceBas + QStringLiteral("\r\n"));
    doc.setCell(0, 2, QStringLiteral("FIN\r\n"));
    doc.Fleches.append(fleche(gfD, 0, 0));
    doc.Fleches.append(fleche(gfD, 0, 1));
    doc.Fleches.append(fleche(gfD, 0, 2));
    return doc;
}

// The text between the first `<tag>` (exactly) and its closing tag.
QByteArray contenu(const QByteArray &html, const QByteArray &ouverture, const QByteArray &fermeture)
{
    const qsizetype debut = html.indexOf(ouverture);
    const qsizetype fin = html.indexOf(fermeture, debut + ouverture.size());
    return debut < 0 || fin < 0 ? QByteArray() : html.mid(debut + ouverture.size(), fin - debut - ouverture.size());
}

QJsonObject donnees(const QByteArray &html)
{
    return QJsonDocument::fromJson(contenu(html, "<script type=\"application/json\" id=\"kelvano-donnees\">", "</script>"))
        .object();
}

} // namespace

class TestPageWeb : public QObject
{
    Q_OBJECT

private slots:
    void texteDuPuzzleJamaisBalise_data();
    void texteDuPuzzleJamaisBalise();
    void politiqueCouvreStyleEtScript();
    void solutionBrouillee();
    void modeleDesMots();
    void caseVideRefusee();
    void reservesPublication_data();
    void reservesPublication();
    void imageIncorporee();
    void ligneDeCommande();
};

void TestPageWeb::texteDuPuzzleJamaisBalise_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>");
    QTest::newRow("img onerror") << QStringLiteral("<img src=x onerror=alert(1)>");
    QTest::newRow("closes the data") << QStringLiteral("</script><script>alert(2)</script>");
    QTest::newRow("comment") << QStringLiteral("<!-- -->&amp;");
}

void TestPageWeb::texteDuPuzzleJamaisBalise()
{
    QFETCH(QString, texte);
    // In a clue and in the title alike.
    const PageWeb page = pageWeb(petiteGrille(texte, QStringLiteral("RIVE")), texte);
    QVERIFY2(page.erreur.isEmpty(), qPrintable(page.erreur));
    const QByteArray &html = page.html;
    // Only the page's own two scripts and style, however the text is made.
    QCOMPARE(html.count("<script"), 2);
    QCOMPARE(html.count("</script>"), 2);
    QCOMPARE(html.count("<img"), 0);
    QCOMPARE(html.count("<!--"), 0);
    // The text itself reaches the page whole, as data.
    const QJsonObject d = donnees(html);
    QCOMPARE(d.value(QStringLiteral("titre")).toString(), texte);
    const QJsonArray premiereCase = d.value(QStringLiteral("defs")).toArray().at(0).toArray();
    QCOMPARE(premiereCase.at(0).toInt(), 0);
    QCOMPARE(premiereCase.at(1).toArray().at(0).toArray().at(0).toString(), texte.trimmed());
    QVERIFY(html.contains("<title>" + texte.toHtmlEscaped().toUtf8() + "</title>"));
}

void TestPageWeb::politiqueCouvreStyleEtScript()
{
    const QByteArray html = pageWeb(petiteGrille(QStringLiteral("LAC"), QStringLiteral("RIVE")), {}).html;
    const QRegularExpression meta(QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">"));
    const QRegularExpressionMatch m = meta.match(QString::fromUtf8(html));
    QVERIFY(m.hasMatch());
    const QString politique = m.captured(1);
    auto empreinte = [](const QByteArray &t) {
        return QStringLiteral("'sha256-%1'")
            .arg(QString::fromLatin1(QCryptographicHash::hash(t, QCryptographicHash::Sha256).toBase64()));
    };
    const QByteArray script = contenu(html, "\n<script>", "</script>");
    const QByteArray style = contenu(html, "<style>", "</style>");
    QVERIFY(script.size() > 1000 && style.size() > 500);
    QVERIFY(politique.contains(QStringLiteral("default-src 'none'")));
    QVERIFY(politique.contains(QStringLiteral("script-src ") + empreinte(script) + QLatin1Char(';')));
    QVERIFY(politique.contains(QStringLiteral("style-src ") + empreinte(style) + QLatin1Char(';')));
    QVERIFY(!politique.contains(QStringLiteral("unsafe")));
    // Nothing fetched: no address, no file beside it.
    QVERIFY(!html.contains("src=\""));
    QVERIFY(!html.contains("href="));
    QVERIFY(!html.contains("https:"));
}

void TestPageWeb::solutionBrouillee()
{
    GridDocument doc = test::grilleAscii({"#ZYGOMATIQUE", "#ABCDEFGHIJK"});
    doc.setCell(0, 0, QStringLiteral("OS\r\n"));
    doc.setCell(0, 1, QStringLiteral("ABC\r\n"));
    doc.setCell(3, 1, QStringLiteral("é"));
    doc.Fleches.append(fleche(gfD, 0, 0));
    const QByteArray html = pageWeb(doc, {}).html;
    QVERIFY(!html.contains("ZYGOMATIQUE"));
    QVERIFY(!html.contains("ABCDEFGHIJK"));
    const QJsonObject d = donnees(html);
    const QString lettres = debrouillerSolution(d.value(QStringLiteral("sol")).toString().toLatin1(),
                                                quint32(d.value(QStringLiteral("graine")).toInteger()));
    // Row by row, the letter cells only, accents folded as typed.
    QCOMPARE(lettres, QStringLiteral("ZYGOMATIQUEABEDEFGHIJK"));
    QCOMPARE(debrouillerSolution(brouillerSolution(QStringLiteral("ÉTÉ"), 7), 7), QStringLiteral("ÉTÉ"));
    QVERIFY(brouillerSolution(QStringLiteral("AAAA"), 7) != brouillerSolution(QStringLiteral("AAAA"), 8));
}

void TestPageWeb::modeleDesMots()
{
    // Two clues in the first cell: D then B, as the arrows read them.
    GridDocument doc = test::grilleAscii({"#LAC", "ARE.", "VIN."});
    doc.setCell(0, 0, QStringLiteral("ÉTENDUE\r\nD'EAU\r\n") + LigneTrait + QStringLiteral("\r\nOISEAU\r\n"));
    doc.setCell(3, 1, QStringLiteral("S"));
    doc.setCell(3, 2, QStringLiteral("E"));
    doc.Fleches.append(fleche(gfB, 0, 0));
    doc.Fleches.append(fleche(gfD, 0, 0));
    const QJsonObject d = donnees(pageWeb(doc, QStringLiteral("Essai")).html);
    QCOMPARE(d.value(QStringLiteral("grille")).toString(), QStringLiteral("#..........."));
    QMap<QString, QString> indices;
    for (const QJsonValue &v : d.value(QStringLiteral("mots")).toArray()) {
        const QJsonArray m = v.toArray();
        indices.insert(QStringLiteral("%1:%2:%3").arg(m.at(0).toInt()).arg(m.at(1).toInt()).arg(m.at(2).toInt()),
                       m.at(4).toString());
    }
    QCOMPARE(indices.value(QStringLiteral("1:1:3")), QStringLiteral("ÉTENDUE D'EAU")); // LAC
    QCOMPARE(indices.value(QStringLiteral("0:4:2")), QStringLiteral("OISEAU"));         // AV
    QCOMPARE(indices.value(QStringLiteral("1:5:3")), QString());                       // RES: no clue
    // The arrows point into the answers' first cells.
    QCOMPARE(d.value(QStringLiteral("fleches")).toArray(), (QJsonArray{QJsonArray{gfB, 4}, QJsonArray{gfD, 1}}));
    QVERIFY(d.value(QStringLiteral("formes")).toObject().value(QStringLiteral("1")).toString().startsWith(QLatin1Char('M')));
}

void TestPageWeb::caseVideRefusee()
{
    GridDocument doc = petiteGrille(QStringLiteral("LAC"), QStringLiteral("RIVE"));
    doc.setCell(2, 1, QString());
    doc.setCell(3, 2, QStringLiteral(" "));
    const PageWeb page = pageWeb(doc, {});
    QVERIFY(page.html.isEmpty());
    QVERIFY(page.erreur.contains(QStringLiteral("2 cases de lettre sont vides")));
    QVERIFY(page.erreur.contains(QStringLiteral("ligne 2, colonne 3 ; ligne 3, colonne 4")));
    QCOMPARE(casesSansLettre(doc), (QStringList{QStringLiteral("ligne 2, colonne 3"), QStringLiteral("ligne 3, colonne 4")}));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("page.html"));
    QCOMPARE(exporterPageWeb(doc, {}, chemin), page.erreur);
    QVERIFY(!QFile::exists(chemin));
}

void TestPageWeb::reservesPublication_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("written") << QStringLiteral("LAC\r\n") << QStringList();
    QTest::newRow("blank") << definitionAEcrire(1) << QStringList{QStringLiteral("ligne 1, colonne 1 : définition à écrire")};
    QTest::newRow("question mark") << QStringLiteral("?\r\n")
                                   << QStringList{QStringLiteral("ligne 1, colonne 1 : définition à écrire")};
    QTest::newRow("second of two") << QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\n  \r\n")
                                   << QStringList{QStringLiteral("ligne 1, colonne 1 (2 sur 2) : définition à écrire")};
}

void TestPageWeb::reservesPublication()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    GridDocument doc = petiteGrille(QStringLiteral("LAC"), QStringLiteral("RIVE"));
    doc.setCell(0, 0, texte);
    QCOMPARE(kelvano::reservesPublication(doc), attendu);
}

void TestPageWeb::imageIncorporee()
{
    GridDocument doc = test::grilleAscii({"#AB*", "#CD*"});
    doc.setCell(0, 0, QStringLiteral("AB\r\n"));
    doc.setCell(0, 1, QStringLiteral("CD\r\n"));
    doc.image.fileBytes = QByteArray("GIF89a-not-decoded");
    doc.image.fileSuffix = QStringLiteral("gif");
    QJsonObject image = donnees(pageWeb(doc, {}).html).value(QStringLiteral("image")).toObject();
    QCOMPARE(image.value(QStringLiteral("src")).toString(),
             QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(QByteArray("GIF89a-not-decoded").toBase64()));
    QCOMPARE(image.value(QStringLiteral("l")).toDouble(), 1.0);
    QCOMPARE(image.value(QStringLiteral("h")).toDouble(), 2.0);
    // A format browsers do not show is drawn again as PNG.
    doc.image.fileSuffix = QStringLiteral("wmf");
    image = donnees(pageWeb(doc, {}).html).value(QStringLiteral("image")).toObject();
    const QByteArray png = QByteArray::fromBase64(
        image.value(QStringLiteral("src")).toString().section(QLatin1Char(','), 1).toLatin1());
    QVERIFY(image.value(QStringLiteral("src")).toString().startsWith(QStringLiteral("data:image/png;base64,")));
    QCOMPARE(QImage::fromData(png).size(), QSize(8, 8));
}

void TestPageWeb::ligneDeCommande()
{
    QTemporaryDir dossier;
    GridDocument doc = petiteGrille(QStringLiteral("LAC"), QStringLiteral("  "));
    const QString grille = dossier.filePath(QStringLiteral("Grille 12.txt"));
    test::ecrire(grille, ecrireGrille(doc));
    const QString page = dossier.filePath(QStringLiteral("page.html"));
    test::Execution e = test::executerMode(&executerExporter, {QStringLiteral("--exporter"), grille,
                                                               QStringLiteral("--web"), page});
    QCOMPARE(e.code, 0);
    QCOMPARE(e.sortie, QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(page)));
    // A blank clue is named, and the page written all the same.
    QVERIFY2(e.erreurs.contains(QStringLiteral("ligne 2, colonne 1 : définition à écrire")), qPrintable(e.erreurs));
    QCOMPARE(donnees(test::lire(page)).value(QStringLiteral("titre")).toString(), QStringLiteral("Grille 12"));

    struct Cas
    {
        QStringList arguments;
        QString raison;
    };
    const QList<Cas> refus = {
        {{QStringLiteral("--web"), page, QStringLiteral("--vierge"), page}, QStringLiteral("une seule sortie")},
        {{QStringLiteral("--web"), page, QStringLiteral("--case-mm"), QStringLiteral("12")},
         QStringLiteral("--case-mm ne s'emploie pas")},
        {{QStringLiteral("--web"), grille}, QStringLiteral("c'est le fichier de la grille")},
    };
    for (const Cas &c : refus) {
        e = test::executerMode(&executerExporter, QStringList{QStringLiteral("--exporter"), grille} + c.arguments);
        QCOMPARE(e.code, 2);
        QVERIFY2(e.erreurs.contains(c.raison), qPrintable(e.erreurs));
    }
    // The puzzle it read was not replaced.
    QCOMPARE(lireGrille(test::lire(grille), GridDocument()).document.cell(1, 0), QStringLiteral("L"));
}

QTEST_GUILESS_MAIN(TestPageWeb)
#include "test_pageweb.moc"
