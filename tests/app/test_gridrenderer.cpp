#include "app/GridRenderer.h"
#include "document/FormatGrille.h"

#include <QPainter>
#include <QTest>

using namespace kelvano;

namespace {

// The bounding box of the pixels of `couleur` inside `zone`.
QRect encre(const QImage &img, const QRect &zone, QRgb couleur)
{
    QRect boite;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF))
                boite |= QRect(x, y, 1, 1);
    return boite;
}

// Pixels neither white nor `fond`: anti-aliased ink included.
QRect encreNonFond(const QImage &img, const QRect &zone, QRgb fond)
{
    QRect boite;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            if (p != (fond & 0xFFFFFF) && p != 0xFFFFFF)
                boite |= QRect(x, y, 1, 1);
        }
    return boite;
}

QRect cellule(int c, int r) { return QRect(c * Pas, r * Pas, LargeurCase, LargeurCase); }

QString definition(std::initializer_list<const char *> lignes)
{
    QString t;
    for (const char *l : lignes)
        t += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return t;
}

} // namespace

class TestGridRenderer : public QObject
{
    Q_OBJECT

private slots:
    void geometryAndLines()
    {
        GridDocument doc;
        doc.setColCount(3);
        doc.setRowCount(2);
        const QImage img = GridRenderer::snapshot(doc);
        QCOMPARE(img.size(), QSize(3 * 72, 2 * 72));
        // One-pixel lines right of and below every cell, white cells.
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(img.pixel(c * 72 + 71, 10) & 0xFFFFFF, 0u);
            QCOMPARE(img.pixel(c * 72 + 70, 10) & 0xFFFFFF, 0xFFFFFFu);
            QCOMPARE(img.pixel(c * 72, 10) & 0xFFFFFF, 0xFFFFFFu);
        }
        QCOMPARE(img.pixel(10, 71) & 0xFFFFFF, 0u);
        QCOMPARE(img.pixel(10, 72 + 71) & 0xFFFFFF, 0u);
        QCOMPARE(img.pixel(10, 70) & 0xFFFFFF, 0xFFFFFFu);
    }

    void emptyAndBlankCellsShowOnlyTheBackground()
    {
        GridDocument doc;
        doc.setColCount(2);
        doc.setRowCount(1);
        doc.setCell(1, 0, QStringLiteral(" "));
        const QImage img = GridRenderer::snapshot(doc);
        for (int c = 0; c < 2; ++c)
            QVERIFY(encreNonFond(img, cellule(c, 0), 0xFFFFFF).isNull());
    }

    void letterInTextColourCentredTwoPixelsRight()
    {
        GridDocument doc;
        doc.setColCount(2);
        doc.setRowCount(1);
        doc.setCell(1, 0, QStringLiteral("I"));
        doc.CouleurTexte = 0x0000FF; // red
        const QImage img = GridRenderer::snapshot(doc);
        const QRect lettre = encreNonFond(img, cellule(1, 0), 0xFFFFFF);
        QVERIFY(!lettre.isNull());
        QVERIFY(!encre(img, cellule(1, 0), qRgb(255, 0, 0)).isNull());
        // Large type: a 26-point capital is over 20 pixels high.
        QVERIFY2(lettre.height() > 20, qPrintable(QString::number(lettre.height())));
        // Centred in R (x from 72 + 4 to 72 + 71): its centre is 2 pixels
        // right of the cell's.
        const double centre = lettre.left() + lettre.width() / 2.0;
        QVERIFY2(qAbs(centre - (72 + 37.5)) <= 1.5, qPrintable(QString::number(centre)));
        const double milieu = lettre.top() + lettre.height() / 2.0;
        QVERIFY2(qAbs(milieu - 35.5) <= 3, qPrintable(QString::number(milieu)));
    }

    void definitionBlockAtTopCentredOnWidestLine()
    {
        GridDocument doc;
        doc.setColCount(1);
        doc.setRowCount(1);
        doc.CouleurFond = 0x00FFFF; // yellow, to tell it from white
        doc.setCell(0, 0, definition({"GRAND", "LAC"}));
        const QImage img = GridRenderer::snapshot(doc);
        const QRgb fond = qRgb(255, 255, 0);
        // The whole 71 x 71 cell is on the definition colour.
        QCOMPARE(img.pixel(0, 0), fond | 0xFF000000);
        QCOMPARE(img.pixel(70, 70), fond | 0xFF000000);
        QCOMPARE(img.pixel(70, 0), fond | 0xFF000000);
        // Black text, the block starting at the top, 4 pixels in.
        const QRect tout = encreNonFond(img, cellule(0, 0), fond);
        QVERIFY(!tout.isNull());
        QVERIFY(!encre(img, cellule(0, 0), qRgb(0, 0, 0)).isNull());
        QVERIFY2(tout.top() <= 4, qPrintable(QString::number(tout.top())));
        QVERIFY2(tout.left() >= 4 && tout.left() <= 6, qPrintable(QString::number(tout.left())));
        QVERIFY(tout.bottom() < 30);
        // Each line centred on the widest one, not on the cell.
        const int milieuLignes = tout.top() + tout.height() / 2;
        const QRect grand = encreNonFond(img, QRect(0, 0, 71, milieuLignes), fond);
        const QRect lac = encreNonFond(img, QRect(0, milieuLignes, 71, 71 - milieuLignes), fond);
        QVERIFY(lac.width() < grand.width());
        const double centreGrand = grand.left() + grand.width() / 2.0;
        const double centreLac = lac.left() + lac.width() / 2.0;
        QVERIFY2(qAbs(centreGrand - centreLac) <= 1.5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(centreGrand).arg(centreLac)));
        QVERIFY(centreGrand < 35.5 - 3); // left of the cell's centre
    }

    void ampersandIsAMnemonicInDefinitionsOnly()
    {
        GridDocument doc;
        doc.setColCount(4);
        doc.setRowCount(1);
        doc.setCell(0, 0, definition({"RD"}));
        doc.setCell(1, 0, definition({"R&D"}));
        doc.setCell(2, 0, definition({"R&&D"}));
        doc.setCell(3, 0, QStringLiteral("&"));
        const QImage img = GridRenderer::snapshot(doc);
        const QRgb fond = versQRgb(doc.CouleurFond);
        const QRect rd = encreNonFond(img, cellule(0, 0), fond);
        const QRect mnemonique = encreNonFond(img, cellule(1, 0).translated(-72, 0).translated(72, 0), fond);
        const QRect double_ = encreNonFond(img, cellule(2, 0), fond);
        // "R&D" draws R and an underlined D: as wide as "RD", a little taller.
        QCOMPARE(mnemonique.width(), rd.width());
        QVERIFY(mnemonique.height() > rd.height());
        // "R&&D" draws R&D: wider than RD.
        QVERIFY(double_.width() > rd.width() + 3);
        // In a letter cell the ampersand is drawn.
        QVERIFY(!encreNonFond(img, cellule(3, 0), 0xFFFFFF).isNull());
    }

    void currentCellSelectionColourOnlyWithoutFocus()
    {
        GridDocument doc;
        doc.setColCount(2);
        doc.setRowCount(1);
        doc.setCell(1, 0, definition({"MER"}));
        QImage img(144, 72, QImage::Format_RGB32);
        GridRenderer::Options options;
        options.selectionColor = QColor(0, 0, 255);
        options.currentRow = 0;
        for (int col : {0, 1}) {
            options.currentCol = col;
            for (bool focus : {false, true}) {
                options.hasFocus = focus;
                QPainter p(&img);
                GridRenderer::drawGrid(p, doc, img.rect(), options);
                p.end();
                const QRgb coin = img.pixel(col * 72 + 2, 60) & 0xFFFFFF;
                if (col == 1)
                    QCOMPARE(coin, versQRgb(doc.CouleurFond) & 0xFFFFFF); // definitions keep their colour
                else
                    QCOMPARE(coin, focus ? 0xFFFFFFu : 0x0000FFu);
            }
        }
        // With the focus, a dotted rectangle marks the current cell.
        options.currentCol = 0;
        options.hasFocus = true;
        QPainter p(&img);
        GridRenderer::drawGrid(p, doc, img.rect(), options);
        p.end();
        QVERIFY(!encre(img, QRect(0, 0, 71, 1), qRgb(0, 0, 0)).isNull());
    }

    void longDefinitionStaysInsideItsCell()
    {
        GridDocument doc;
        doc.setColCount(1);
        doc.setRowCount(2);
        QString longue;
        for (int i = 0; i < 12; ++i)
            longue += QStringLiteral("LIGNE\r\n");
        doc.setCell(0, 0, longue);
        const QImage img = GridRenderer::snapshot(doc);
        QVERIFY(encreNonFond(img, cellule(0, 1), 0xFFFFFF).isNull());
    }

    void markersAboveCellsAndOverlayAboveMarkers()
    {
        GridDocument doc;
        doc.setColCount(3);
        doc.setRowCount(2);
        doc.Fleches.append(TImg{gfD, 71, 4, 0, 0, true});
        doc.Fleches.append(TImg{gfB, 72 + 10, 71, 0, 0, false}); // removed: not drawn
        QImage img = GridRenderer::snapshot(doc);
        // Row 7 of the D picture is solid black from x 0 to 15.
        for (int x = 0; x < 16; ++x)
            QCOMPARE(img.pixel(71 + x, 4 + 7) & 0xFFFFFF, 0u);
        // White pixels of the template are transparent: the line shows.
        QCOMPARE(img.pixel(71, 4) & 0xFFFFFF, 0u);
        QCOMPARE(img.pixel(72, 4) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(img.pixel(72 + 10 + 9, 71 + 14) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(GridRenderer::flecheEn(doc, QPoint(75, 8)), 1);
        QCOMPARE(GridRenderer::flecheEn(doc, QPoint(72 + 12, 75)), 0);

        doc.image.Shown = true;
        doc.image.Left = 1;
        doc.image.Top = 42;
        doc.image.Width = 144;
        doc.image.Height = 72;
        doc.image.picture = QImage(4, 4, QImage::Format_RGB32);
        doc.image.picture.fill(Qt::red);
        img = GridRenderer::snapshot(doc);
        QCOMPARE(img.pixel(71 + 8, 4 + 7) & 0xFFFFFF, 0xFF0000u);
        QCOMPARE(img.pixel(142, 70) & 0xFFFFFF, 0xFF0000u);
        QCOMPARE(img.pixel(144, 10) & 0xFFFFFF, 0xFFFFFFu);
    }

    void kindLines_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("dessinee");
        QTest::newRow("1") << "1" << 1 << true;
        QTest::newRow("2") << "2" << 2 << true;
        QTest::newRow("3") << "3" << 3 << true;
        QTest::newRow("4") << "4" << 4 << true;
        QTest::newRow("01") << "01" << 1 << false;
        QTest::newRow("+1") << "+1" << 1 << false;
        QTest::newRow("0x2") << "0x2" << 2 << false;
        QTest::newRow("$3") << "$3" << 3 << false;
        QTest::newRow("004") << "004" << 4 << false;
        QTest::newRow("7") << "7" << 7 << false;
        QTest::newRow("0") << "0" << 0 << false;
    }

    // Only the exact kind lines "1" to "4" give a marker its arrow picture;
    // another text of the same value keeps its Tag and draws nothing.
    void kindLines()
    {
        QFETCH(QString, ligne);
        QFETCH(int, tag);
        QFETCH(bool, dessinee);
        // One visible marker on the right edge of cell (0, 0) of a 2 x 1 grid.
        const QString fichier = QStringLiteral("1\r\n0\r\n1\r\n2\r\n1\r\n1\r\n1\r\n1\r\nA\r\nB\r\n"
                                               "%1\r\n71\r\n4\r\n0\r\n1\r\n0\r\n1\r\n2\r\n")
                                    .arg(ligne);
        const LectureGrille lu = lireGrille(fichier.toLatin1(), GridDocument());
        QVERIFY2(lu.ok, qPrintable(lu.erreur));
        const GridDocument &doc = lu.document;
        QCOMPARE(doc.NbFleches(), 1);
        const TImg &f = doc.Fleches[1];
        QCOMPARE(f.Tag, tag);
        QVERIFY(f.Visible);

        GridDocument sansFleche = doc;
        sansFleche.clearFleches();
        const QImage avec = GridRenderer::snapshot(doc);
        const QImage sans = GridRenderer::snapshot(sansFleche);
        QCOMPARE(avec != sans, dessinee);
        // Only a drawn arrow can be double-clicked away.
        QCOMPARE(GridRenderer::flecheEn(doc, QPoint(78, 11)), dessinee ? 1 : 0);

        // Saved, the kind line is the Tag's number, with a leading zero when
        // it gives no arrow ("01"): read back, the marker is the same.
        GridDocument resauve = doc;
        const QString ecrite = lignesGrille(resauve).at(10);
        QCOMPARE(ecrite, (!dessinee && tag >= gfD && tag <= gfBD ? QStringLiteral("0") : QString()) + QString::number(tag));
        const LectureGrille relu = lireGrille(ecrireGrille(resauve), GridDocument());
        QVERIFY2(relu.ok, qPrintable(relu.erreur));
        QCOMPARE(relu.document.Fleches, doc.Fleches);
        QCOMPARE(GridRenderer::snapshot(relu.document), avec);
    }
};

QTEST_MAIN(TestGridRenderer)
#include "test_gridrenderer.moc"
