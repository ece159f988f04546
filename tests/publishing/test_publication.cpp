// Publishing export: blank grid and solution as PNG, SVG and PDF, and the
// --exporter command line.
#include "GrillePublication.h"
#include "LecturePdf.h"

#include "app/LigneDeCommande.h"
#include "document/FichierGrille.h"
#include "publishing/CommandeExporter.h"
#include "publishing/Publication.h"
#include "publishing/RenduPublication.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kelvano;

namespace {

// Both puzzles are six cells by two, with definitions at column 0, row 0 and column 5, row 1. They
// differ only in the last cell of the first row: the letter S here, the picture in the other.
const QStringList Rangs = {"#PARIS", "#.A..#"};
const QStringList RangsImage = {"#PARI*", "#.A..#"};

// The margins let in the softened edges of red letters, yet turn away yellow and pure green by
// their green channel and every grey, whose three channels are equal.
bool rouge(QRgb p) { return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110; }

// Cell (c, r) of a picture drawn `pas` pixels per cell, without its edges.
QRect interieur(int c, int r, double pas)
{
    // The last 72nd of the cell is left out, then two more pixels on each side, so lines and their
    // blurred edges stay outside. With 59.055 pixels per cell, column 1 runs from 59 + 2 = 61 to
    // 117 - 2 = 115.
    return QRect(QPoint(int(c * pas) + 2, int(r * pas) + 2),
                 QPoint(int((c + 71.0 / 72) * pas) - 2, int((r + 71.0 / 72) * pas) - 2));
}

// Counts the pixels of `zone` that pass `test`. The zone must lie inside the image. Since `test`
// is a plain function pointer, a lambda given here cannot capture anything.
int compter(const QImage &img, const QRect &zone, bool (*test)(QRgb))
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Every <text> element's content, in order.
QStringList textesSvg(const QByteArray &svg)
{
    QStringList textes;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // Child elements are included, so text wrapped in a nested element is still read rather
        // than raising an error in the reader. The call also moves past the closing tag, ready for
        // the next element.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            textes << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return textes;
}

// Sets the three choices every export needs. The other fields keep their defaults, which each test
// then changes as it needs.
DemandePublication demande(ContenuPublication contenu, FormatPublication format, const QString &chemin)
{
    DemandePublication d;
    d.contenu = contenu;
    d.format = format;
    d.chemin = chemin;
    return d;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row. The slots share
// no state; those that write files make their own temporary folder.
class TestPublication : public QObject
{
    Q_OBJECT

private slots:
    void blankGridKeepsAllButTheLetters();
    void pngSizeFollowsCellSizeAndResolution_data();
    void pngSizeFollowsCellSizeAndResolution();
    void pngHoldsThePixelsDrawn();
    void svgHoldsCluesAsTextAndOpens();
    void pdfPagesHaveTheRequestedSize_data();
    void pdfPagesHaveTheRequestedSize();
    void pdfIsVector();
    void bothAsPicturesWritesTwoFiles();
    void solutionFileName_data();
    void solutionFileName();
    void failedExportLeavesTheOldFile();
    void printedPlace_data();
    void printedPlace();
    void formatFromExtension_data();
    void formatFromExtension();
    void commandLine_data();
    void commandLine();
    void commandLineOptionsReachThePage();
    void commandLineWithoutDisplay();
    void commandLineNeverReplacesThePuzzle_data();
    void commandLineNeverReplacesThePuzzle();

private:
    // A puzzle file with its picture beside it, and one whose picture is gone.
    void ecrireGrilles(const QString &dossier);
};

// Draws the same puzzle with and without letters, straight to images with no file between, then
// compares them pixel by pixel. The two may differ only inside the letter cells.
void TestPublication::blankGridKeepsAllButTheLetters()
{
    const GridDocument doc = grillePublication(RangsImage);
    const int dpi = 150;
    // 10 mm at 150 dpi is about 59.06 pixels. The fraction is kept, since rounding it would shift
    // the zones a little more with each column.
    const double pas = 10.0 / 25.4 * dpi;
    // Letters in the grid's red, to be told from everything else.
    DemandePublication d;
    d.style.tailleCaseMm = 10;
    d.style.couleurLettres = true;
    const QSizeF mm = tailleGrilleMm(doc, 10);
    // Only the flag in the list changes between the two calls, so any other difference in the
    // images comes from the letters.
    const QImage vierge = imagePublication(doc, composerPages(mm, {false}, d).constFirst(), d.style, dpi);
    const QImage solution = imagePublication(doc, composerPages(mm, {true}, d).constFirst(), d.style, dpi);
    QCOMPARE(vierge.size(), solution.size());

    // Gathers the insides of the letter cells, the only places where the images may differ. As
    // these zones stop short of the cell edges, a letter spilling over a line would fail the
    // comparison as well.
    QRegion lettres;
    for (int r = 0; r < RangsImage.size(); ++r) {
        for (int c = 0; c < RangsImage.at(r).size(); ++c) {
            const QChar ch = RangsImage.at(r).at(c);
            const QRect zone = interieur(c, r, pas);
            if (ch == QLatin1Char('#')) {
                // Clues stay: the yellow background and dark text at the top.
                // (above the frame, which lies inside the grid's edge)
                QCOMPARE(QColor(vierge.pixel(zone.center().x(), zone.bottom() - 3)), QColor(Qt::yellow));
                // The top third of the cell is enough to find the first clue line, which is dark
                // on yellow.
                const QRect haut(zone.left(), zone.top(), zone.width(), zone.height() / 3);
                QVERIFY(compter(vierge, haut, [](QRgb p) { return qGray(p) < 80; }) > 20);
            } else if (ch.isLetter()) {
                // Shows that `rouge` does recognise each letter as drawn. Without this, finding no
                // red in the blank grid would prove nothing.
                QVERIFY2(compter(solution, zone, rouge) > 20, qPrintable(QString(ch)));
                lettres += zone;
            }
        }
    }
    // No letter ink anywhere in the blank grid.
    QCOMPARE(compter(vierge, vierge.rect(), rouge), 0);
    // Everything else is the same in both: lines, clues, arrows, picture.
    for (int y = 0; y < vierge.height(); ++y)
        for (int x = 0; x < vierge.width(); ++x)
            if (!lettres.contains(QPoint(x, y)) && vierge.pixel(x, y) != solution.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the pictures differ at %1, %2 outside the letters").arg(x).arg(y)));
    // The picture over the last cell of the first row.
    // (less the frame over its top and right edges)
    const QRect image = interieur(doc.ColCount() - 1, 0, pas).adjusted(0, 1, -1, 0);
    // Every pixel must be pure green, so a grid line or letter drawn over the picture would show
    // up here.
    QCOMPARE(compter(vierge, image, [](QRgb p) { return p == qRgb(0, 255, 0); }), image.width() * image.height());
    // The first definition's arrow, in black, in the cell it points into.
    const QRectF forme = RenduPublication::fleche(gfD, pas).boundingRect().translated(pas, 0);
    // The arrow's shape is moved one cell to the right, because the definition is in column 0 and
    // its arrow is drawn in column 1.
    const QRect fleche = forme.toAlignedRect();
    // An arrow does not fill its bounding box, so dark ink over a fifth of the box is what is
    // asked for.
    QVERIFY(compter(vierge, fleche, [](QRgb p) { return qGray(p) < 100; }) > fleche.width() * fleche.height() / 5);
    // The outline is closed on the four sides.
    for (const QPoint &bord : {QPoint(vierge.width() / 2, 0), QPoint(0, vierge.height() / 2),
                               QPoint(vierge.width() - 1, vierge.height() / 2),
                               QPoint(vierge.width() / 2, vierge.height() - 1)})
        QVERIFY2(qGray(vierge.pixel(bord)) < 128, qPrintable(QStringLiteral("%1, %2").arg(bord.x()).arg(bord.y())));
}

void TestPublication::pngSizeFollowsCellSizeAndResolution_data()
{
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("rangs");
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("pixels");
    // 170 mm is 170 / 25.4 * 300 = 2007.9 pixels, rounded to 2008, and 100 mm gives 1181.1,
    // rounded to 1181.
    QTest::newRow("17 x 10, 10 mm, 300 dpi") << 17 << 10 << 10.0 << 300 << QSize(2008, 1181);
    // The page is rounded up to whole millimetres: 39 x 51 mm.
    QTest::newRow("3 x 4, 12.7 mm, 100 dpi") << 3 << 4 << 12.7 << 100 << QSize(154, 201);
    QTest::newRow("30 x 30, 5 mm, 72 dpi") << 30 << 30 << 5.0 << 72 << QSize(425, 425);
    // 45 mm by 15 mm: 1062.99 and 354.33 pixels, each rounded to the nearest.
    QTest::newRow("6 x 2, 7.5 mm, 600 dpi") << 6 << 2 << 7.5 << 600 << QSize(1063, 354);
}

// Only the size matters here, so the grids have dimensions and no content. The expected pixels are
// worked out from the size of the whole page, not from a rounded cell repeated.
void TestPublication::pngSizeFollowsCellSizeAndResolution()
{
    QFETCH(int, colonnes);
    QFETCH(int, rangs);
    QFETCH(double, mm);
    QFETCH(int, dpi);
    QFETCH(QSize, pixels);
    GridDocument doc;
    doc.setColCount(colonnes);
    doc.setRowCount(rangs);
    QTemporaryDir dossier;
    DemandePublication d = demande(ContenuPublication::Solution, FormatPublication::Png, dossier.filePath("g.png"));
    d.style.tailleCaseMm = mm;
    d.resolution = dpi;
    // exporterPublication returns the reason for a failure, so an empty string means success, and
    // on failure QCOMPARE prints the message.
    QCOMPARE(exporterPublication(doc, d), QString());
    QImageReader lecteur(d.chemin);
    QCOMPARE(lecteur.format(), QByteArray("png"));
    const QImage image = lecteur.read();
    QCOMPARE(image.size(), pixels);
    // The file carries its resolution, so it prints at the cell size.
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), dpi);
    // The image holds whole dots per metre, so the way back to dpi is not exact: 300 dpi is kept
    // as 11811, which gives 299.9994. Rounding settles it.
    QCOMPARE(qRound(image.dotsPerMeterY() * 0.0254), dpi);
}

// The PNG is coded by hand (libpng with one filter): every channel of every
// pixel, the picture's and the coloured letters', comes back as drawn.
void TestPublication::pngHoldsThePixelsDrawn()
{
    const GridDocument doc = grillePublication(RangsImage);
    QTemporaryDir dossier;
    DemandePublication d = demande(ContenuPublication::Solution, FormatPublication::Png, dossier.filePath("g.png"));
    d.style.tailleCaseMm = 7;
    d.style.couleurLettres = true;
    d.resolution = 150;
    QCOMPARE(exporterPublication(doc, d), QString());
    // Brought to one opaque format, so that the pixel values compare whatever format the PNG
    // reader chose.
    const QImage lue = QImage(d.chemin).convertToFormat(QImage::Format_RGB32);
    // Draws the reference from the same request as the export, with its pages, style and
    // resolution, so that only the trip through the file can make a difference.
    const QImage dessinee = imagePublication(doc, pagesPublication(doc, d).constFirst(), d.style, d.resolution);
    QCOMPARE(lue.size(), dessinee.size());
    // Collects the distinct colours met, to check afterwards that the image was varied enough for
    // the comparison to mean something.
    QSet<QRgb> couleurs;
    for (int y = 0; y < dessinee.height(); ++y) {
        for (int x = 0; x < dessinee.width(); ++x) {
            QCOMPARE(lue.pixel(x, y), dessinee.pixel(x, y));
            couleurs.insert(dessinee.pixel(x, y));
        }
    }
    // Not a page of one or two colours, where a swap of red and blue would hide.
    QVERIFY(couleurs.size() > 50);
}

void TestPublication::svgHoldsCluesAsTextAndOpens()
{
    const GridDocument doc = grillePublication(Rangs);
    QTemporaryDir dossier;
    // The same puzzle goes out twice, and `lettres` is both the choice made and the expected
    // answer of the checks on letters below.
    for (bool lettres : {false, true}) {
        const QString chemin = dossier.filePath(lettres ? "solution.svg" : "vierge.svg");
        DemandePublication d = demande(lettres ? ContenuPublication::Solution : ContenuPublication::Vierge,
                                       FormatPublication::Svg, chemin);
        d.style.tailleCaseMm = 10;
        d.style.couleurLettres = true;
        QCOMPARE(exporterPublication(doc, d), QString());
        const QByteArray svg = lireFichier(chemin);

        // Clues as text elements, a line each; letters only in the solution.
        const QStringList textes = textesSvg(svg);
        // Clue names carry their column then their row, so CLUE00 and CLUE51 are the two
        // definitions, at opposite corners of the grid.
        QVERIFY2(textes.contains(QStringLiteral("CLUE00")), qPrintable(textes.join('|')));
        QVERIFY(textes.contains(QStringLiteral("CLUE51")));
        QVERIFY(textes.contains(QStringLiteral("MOT")));
        // The list is searched for a whole element equal to the letter, so a clue that merely
        // contained it would not count.
        QCOMPARE(textes.contains(QStringLiteral("P")), lettres);
        QCOMPARE(textes.contains(QStringLiteral("S")), lettres);

        // Its size on paper, drawn in hundredths of a millimetre.
        QVERIFY(svg.contains("width=\"60mm\" height=\"20mm\""));
        QSvgRenderer rendu(svg);
        QVERIFY(rendu.isValid());
        QCOMPARE(rendu.viewBoxF(), QRectF(0, 0, 6000, 2000));
        // Drawn again at 72 pixels per cell, so the positions checked below are simple multiples
        // of 72.
        QImage image(6 * 72, 2 * 72, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        rendu.render(&p);
        p.end();
        // Low in the first definition, below its clue text, where only the background shows. The
        // next line looks at the same spot in the second definition, five columns right and one
        // row down.
        QCOMPARE(QColor(image.pixel(35, 65)), QColor(Qt::yellow));
        QCOMPARE(QColor(image.pixel(5 * 72 + 35, 72 + 65)), QColor(Qt::yellow));
        // The cell at column 1, row 0, which holds the P. Red must be there in the solution and
        // absent from the blank grid.
        QCOMPARE(compter(image, QRect(72, 0, 71, 71), rouge) > 20, lettres);
    }
}

// The enums travel through the table as int, and the test casts them back. The last column lists
// one size per page, so it fixes the number of pages too.
void TestPublication::pdfPagesHaveTheRequestedSize_data()
{
    QTest::addColumn<int>("contenu");
    QTest::addColumn<bool>("memePage");
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("rangs");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<QSizeF>>("pages");
    // Whole millimetres, the grid's size rounded up.
    const int grille = int(FormatPage::Grille);
    const int a4 = int(FormatPage::A4);
    QTest::newRow("vierge, 6 x 2 à 10 mm")
        << int(ContenuPublication::Vierge) << false << 10.0 << 6 << 2 << 40 << grille << QList<QSizeF>{{60, 20}};
    QTest::newRow("solution, 30 x 30 à 5 mm")
        << int(ContenuPublication::Solution) << false << 5.0 << 30 << 30 << 40 << grille << QList<QSizeF>{{150, 150}};
    // Three cells of 12.3 mm make 36.9 mm, and the page takes the next whole millimetre, 37.
    QTest::newRow("vierge, 3 x 3 à 12,3 mm arrondie")
        << int(ContenuPublication::Vierge) << false << 12.3 << 3 << 3 << 40 << grille << QList<QSizeF>{{37, 37}};
    // 6 x 8 = 48 mm by 2 x 8 = 16 mm, twice, since each grid has a page of its own.
    QTest::newRow("les deux, une page chacune, 8 mm")
        << int(ContenuPublication::LesDeux) << false << 8.0 << 6 << 2 << 40 << grille << QList<QSizeF>{{48, 16}, {48, 16}};
    // Both stacked, one cell apart: 20 + 10 + 20 mm high.
    QTest::newRow("les deux sur la même page, 10 mm")
        << int(ContenuPublication::LesDeux) << true << 10.0 << 6 << 2 << 100 << grille << QList<QSizeF>{{60, 50}};
    // The solution at 40 %: 20 + 10 + 8 mm.
    QTest::newRow("la solution réduite sous la grille")
        << int(ContenuPublication::LesDeux) << true << 10.0 << 6 << 2 << 40 << grille << QList<QSizeF>{{60, 38}};
    // With a single grid there is nothing to stack: no gap is added and the page stays 20 mm high.
    QTest::newRow("même page demandée pour une seule grille")
        << int(ContenuPublication::Vierge) << true << 10.0 << 6 << 2 << 40 << grille << QList<QSizeF>{{60, 20}};
    // 150 mm by 180 mm, higher than wide, so the sheet stays upright.
    QTest::newRow("A4 à la française") << int(ContenuPublication::Vierge) << false << 15.0 << 10 << 12 << 40 << a4
                                       << QList<QSizeF>{{210, 297}};
    // 17 cells of 15 mm are 255 mm, wider than the 210 mm of an upright A4, and the sheet is
    // turned.
    QTest::newRow("A4 à l'italienne pour une grille large")
        << int(ContenuPublication::Vierge) << false << 15.0 << 17 << 10 << 40 << a4 << QList<QSizeF>{{297, 210}};
}

void TestPublication::pdfPagesHaveTheRequestedSize()
{
    QFETCH(int, contenu);
    QFETCH(bool, memePage);
    QFETCH(double, mm);
    QFETCH(int, colonnes);
    QFETCH(int, rangs);
    QFETCH(int, reduction);
    QFETCH(int, page);
    QFETCH(QList<QSizeF>, pages);
    GridDocument doc;
    doc.setColCount(colonnes);
    doc.setRowCount(rangs);
    QTemporaryDir dossier;
    DemandePublication d = demande(ContenuPublication(contenu), FormatPublication::Pdf, dossier.filePath("g.pdf"));
    d.style.tailleCaseMm = mm;
    d.memePage = memePage;
    d.reductionSolution = reduction;
    d.page = FormatPage(page);
    QCOMPARE(exporterPublication(doc, d), QString());
    const QByteArray pdf = lireFichier(d.chemin);
    QVERIFY(pdf.startsWith("%PDF"));
    // pagesPdf rounds to a thousandth of a millimetre, which absorbs the conversion to points and
    // back. The order of the pages counts as well as their number.
    QCOMPARE(pagesPdf(pdf), pages);
}

// Exports both grids to one PDF, first without a picture and then with one, and looks at the raw
// bytes for fonts and images. The run without a picture shows that letters, arrows and lines bring
// in no bitmap.
void TestPublication::pdfIsVector()
{
    QTemporaryDir dossier;
    for (bool avecImage : {false, true}) {
        GridDocument doc = grillePublication(avecImage ? RangsImage : Rangs);
        if (avecImage) {
            // A photograph, which Qt would otherwise send as JPEG.
            QImage photo(240, 180, QImage::Format_RGB32);
            // A busy pattern with many colours, unlike the flat green of the other tests. Each
            // channel is kept within 0 to 255 by the remainder.
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * x + y) % 256, (x ^ y) % 256));
            doc.image.picture = photo;
        }
        const DemandePublication d = demande(ContenuPublication::LesDeux, FormatPublication::Pdf,
                                             dossier.filePath("g.pdf"));
        QCOMPARE(exporterPublication(doc, d), QString());
        const QByteArray pdf = lireFichier(d.chemin);
        // Text kept as text with its font; arrows as shapes: the only
        // bitmap is the author's picture, kept losslessly.
        QVERIFY(pdf.contains("/FontFile2"));
        // Must be true with the picture and false without it, so this line checks both turns of
        // the loop.
        QCOMPARE(pdf.contains("/Subtype /Image"), avecImage);
        QVERIFY(!pdf.contains("/DCTDecode"));
        const QStringList filtres = contenuPdf(pdf).filtresImages;
        // Also makes sure the loop below has something to look at when there is a picture; over an
        // empty list it would pass without checking anything.
        QCOMPARE(filtres.isEmpty(), !avecImage);
        for (const QString &f : filtres)
            QCOMPARE(f, QStringLiteral("FlateDecode"));
    }
}

// A picture format holds one grid per file, so asking for both gives two files: the blank grid at
// the path given and the solution under a name made from it.
void TestPublication::bothAsPicturesWritesTwoFiles()
{
    const GridDocument doc = grillePublication(Rangs);
    QTemporaryDir dossier;
    DemandePublication d = demande(ContenuPublication::LesDeux, FormatPublication::Png,
                                   dossier.filePath("Grille-vierge.png"));
    d.resolution = 100;
    d.style.couleurLettres = true;
    // The list of files is known before anything is written, and it must match what the export
    // then creates, as the two images read below show.
    QCOMPARE(fichiersPublication(d), QStringList({d.chemin, dossier.filePath("Grille-solution.png")}));
    QCOMPARE(exporterPublication(doc, d), QString());
    const QImage vierge(d.chemin);
    const QImage solution(dossier.filePath("Grille-solution.png"));
    QCOMPARE(compter(vierge, vierge.rect(), rouge), 0);
    // Proves that the second file really holds the letters and is not another copy of the blank
    // grid.
    QVERIFY(compter(solution, solution.rect(), rouge) > 100);
    // One PDF holds both.
    d.format = FormatPublication::Pdf;
    d.chemin = dossier.filePath("Grille.pdf");
    // Changing the format alone brings the list back to one file, though both grids are still
    // asked for.
    QCOMPARE(fichiersPublication(d), QStringList{d.chemin});
}

// The ending "-vierge" is replaced whatever its case, otherwise "-solution" is added before the
// extension. Only the last dot of the file name starts the extension; dots earlier in the name or
// in a folder are left alone.
void TestPublication::solutionFileName_data()
{
    QTest::addColumn<QString>("vierge");
    QTest::addColumn<QString>("solution");
    QTest::newRow("nom simple") << "/tmp/Grille.png" << "/tmp/Grille-solution.png";
    QTest::newRow("-vierge remplacé") << "/tmp/Grille-Vierge.svg" << "/tmp/Grille-solution.svg";
    QTest::newRow("points dans le nom") << "/a.b/Mots.fléchés.png" << "/a.b/Mots.fléchés-solution.png";
    QTest::newRow("sans dossier") << "g.png" << "g-solution.png";
}

void TestPublication::solutionFileName()
{
    QFETCH(QString, vierge);
    QFETCH(QString, solution);
    QCOMPARE(nomSolution(vierge), solution);
}

// An export that fails must return a message and leave the disk as it was, whether the image is
// too large, the folder is missing or a setting is out of range.
void TestPublication::failedExportLeavesTheOldFile()
{
    GridDocument doc;
    doc.setColCount(30);
    doc.setRowCount(30);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("g.png");
    {
        // The inner block closes the file, so its bytes are on disk before the export is tried.
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    // 30 cells of 50 mm at 1200 dpi: over 70000 pixels a side.
    DemandePublication d = demande(ContenuPublication::Vierge, FormatPublication::Png, chemin);
    d.style.tailleCaseMm = 50;
    d.resolution = 1200;
    // 1500 mm at 1200 dpi is 70866 pixels a side. The message must give both the path, with the
    // system's own separators, and the reason.
    const QString erreur = exporterPublication(doc, d);
    QVERIFY2(erreur.startsWith(QStringLiteral("Impossible de créer le fichier \"%1\"").arg(QDir::toNativeSeparators(chemin))),
             qPrintable(erreur));
    QVERIFY2(erreur.contains(QStringLiteral("trop grande")), qPrintable(erreur));
    // The earlier content is intact, so the refusal came without emptying or replacing the file.
    QCOMPARE(lireFichier(chemin), QByteArray("ancien"));

    // A folder that does not exist.
    d = demande(ContenuPublication::Vierge, FormatPublication::Pdf, dossier.filePath("absent/g.pdf"));
    QVERIFY(exporterPublication(doc, d).startsWith(QStringLiteral("Impossible de créer le fichier")));
    QVERIFY(!QFile::exists(d.chemin));
    // Values the dialog cannot give.
    d.style.tailleCaseMm = 0;
    QVERIFY(exporterPublication(doc, d).contains(QStringLiteral("taille des cases")));
    // Each setting is put back within its range before the next one is spoiled, so that only one
    // is wrong at a time and each message can be tied to its cause.
    d.style.tailleCaseMm = 10;
    d.style.policePt = 0.5;
    QVERIFY(exporterPublication(doc, d).contains(QStringLiteral("taille des définitions")));
    d.style.policePt = 6;
    d.style.cadreMm = 0;
    QVERIFY(exporterPublication(doc, d).contains(QStringLiteral("épaisseur")));
    d.style.cadreMm = 0.5;
    // The solution's reduction is refused even though this request asks only for the blank grid.
    d.reductionSolution = 5;
    QVERIFY(exporterPublication(doc, d).contains(QStringLiteral("taille de la solution")));
    QVERIFY(!QFile::exists(d.chemin));
}

void TestPublication::printedPlace_data()
{
    QTest::addColumn<QSizeF>("grille");
    QTest::addColumn<QSizeF>("imprimable");
    QTest::addColumn<QRectF>("place");
    // Small enough, so it keeps its size: (190 - 170) / 2 leaves 10 mm on the left, and it starts
    // at the top.
    QTest::newRow("tient sur la page : centrée en haut") << QSizeF(170, 100) << QSizeF(190, 277) << QRectF(10, 0, 170, 100);
    // The width decides: 190 / 300 scales both sides, 300 mm becomes 190, and no margin is left.
    QTest::newRow("trop large : réduite") << QSizeF(300, 300) << QSizeF(190, 277) << QRectF(0, 0, 190, 190);
    // The height decides: 277 / 554 is one half, so the width falls to 50 and (190 - 50) / 2 puts
    // it at 70.
    QTest::newRow("trop haute : réduite et centrée") << QSizeF(100, 554) << QSizeF(190, 277) << QRectF(70, 0, 50, 277);
}

void TestPublication::printedPlace()
{
    QFETCH(QSizeF, grille);
    QFETCH(QSizeF, imprimable);
    QFETCH(QRectF, place);
    QCOMPARE(rectImpressionPublication(grille, imprimable), place);
}

void TestPublication::formatFromExtension_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("png") << "a.png" << int(FormatPublication::Png);
    QTest::newRow("SVG en capitales") << "A.SVG" << int(FormatPublication::Svg);
    // The dot in the folder's name must not be taken for the start of the extension.
    QTest::newRow("pdf dans un dossier à point") << "x.y/a.Pdf" << int(FormatPublication::Pdf);
    QTest::newRow("bmp") << "a.bmp" << -1;
    // A bare "pdf" is a file name without an extension, so it gives no format.
    QTest::newRow("sans extension") << "pdf" << -1;
}

void TestPublication::formatFromExtension()
{
    QFETCH(QString, nom);
    QFETCH(int, format);
    const std::optional<FormatPublication> lu = formatDepuisNom(nom);
    // No format becomes -1, the value the table uses for names that are not recognised.
    QCOMPARE(lu ? int(*lu) : -1, format);
}

// Leaves a complete puzzle in `dossier`, grille.txt with image.png, and the same puzzle in the
// folder sansimage with its picture removed. Tests name these files directly, so renaming one here
// means changing the tables as well.
void TestPublication::ecrireGrilles(const QString &dossier)
{
    GridDocument doc = grillePublication(RangsImage);
    QCOMPARE(sauverFichierGrille(doc, dossier + "/grille.txt", {}).etat, EtatSauvegarde::Faite);
    // The save itself writes the picture beside the puzzle; the tests that protect image.png
    // depend on that name.
    QVERIFY(QFile::exists(dossier + "/image.png"));
    QDir(dossier).mkdir("sansimage");
    doc = grillePublication(RangsImage);
    QCOMPARE(sauverFichierGrille(doc, dossier + "/sansimage/grille.txt", {}).etat, EtatSauvegarde::Faite);
    QVERIFY(QFile::remove(dossier + "/sansimage/image.png"));
}

// Each row is a full command line with its expected exit code. Code 0 goes with the file written
// and no message, code 2 with part of a message and no file.
void TestPublication::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // @ stands for the folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");  // the file written, or none
    QTest::addColumn<QString>("message"); // part of the reason on stderr
    const QString g = QStringLiteral("@/grille.txt");
    QTest::newRow("vierge en PNG") << QStringList{"--exporter", g, "--vierge", "@/v.png"} << 0 << "@/v.png" << "";
    // The options are read by name, so their order must not matter.
    QTest::newRow("solution en PDF, options dans l'autre ordre")
        << QStringList{"--solution", "@/s.pdf", "--exporter", g} << 0 << "@/s.pdf" << "";
    QTest::newRow("solution en SVG") << QStringList{"--exporter", g, "--solution", "@/s.SVG"} << 0 << "@/s.SVG" << "";
    QTest::newRow("les deux") << QStringList{"--exporter", g, "--vierge", "@/v.png", "--solution", "@/s.png"} << 2
                              << "" << "soit --vierge SORTIE, soit --solution SORTIE";
    QTest::newRow("ni l'une ni l'autre") << QStringList{"--exporter", g} << 2 << "" << "soit --vierge";
    QTest::newRow("extension inconnue") << QStringList{"--exporter", g, "--vierge", "@/v.bmp"} << 2 << ""
                                        << "Format de sortie inconnu pour « @/v.bmp »";
    QTest::newRow("valeur manquante") << QStringList{"--exporter", g, "--vierge"} << 2 << "" << "attend une valeur";
    QTest::newRow("option inconnue") << QStringList{"--exporter", g, "--vierge", "@/v.png", "--dpi", "300"} << 2
                                     << "" << "Option inconnue";
    QTest::newRow("grille absente") << QStringList{"--exporter", "@/absente.txt", "--vierge", "@/v.png"} << 2 << ""
                                    << "Impossible d'ouvrir le fichier";
    QTest::newRow("image absente") << QStringList{"--exporter", "@/sansimage/grille.txt", "--vierge", "@/v.png"} << 2
                                   << "" << "image.png";
    // The decimal mark may be a comma or a point; this row uses one of each.
    QTest::newRow("taille des cases et des définitions, virgule décimale")
        << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--case-mm", "12,5", "--police-pt", "6.5"} << 0
        << "@/v.pdf" << "";
    // The page name is given in capitals here and in small letters in another test, and both are
    // accepted.
    QTest::newRow("A4 avec titre") << QStringList{"--exporter", g, "--solution", "@/s.svg", "--page", "A4", "--titre", "Mon titre"}
                                   << 0 << "@/s.svg" << "";
    QTest::newRow("taille de case illisible") << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--case-mm", "dix"}
                                              << 2 << "" << "--case-mm attend une taille de case en millimètres";
    QTest::newRow("taille de case hors limites") << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--case-mm", "0"}
                                                 << 2 << "" << "de 3 à 50 (« 0 » donné)";
    QTest::newRow("police hors limites") << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--police-pt", "40"}
                                         << 2 << "" << "--police-pt attend";
    QTest::newRow("page inconnue") << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--page", "a5"} << 2 << ""
                                   << "--page attend « a4 » ou « grille » (« a5 » donné)";
    // A title has a place only on an A4 sheet, so giving one without --page a4 is refused rather
    // than ignored.
    QTest::newRow("titre sans A4") << QStringList{"--exporter", g, "--vierge", "@/v.pdf", "--titre", "X"} << 2 << ""
                                   << "--titre ne s'emploie qu'avec --page a4";
    QTest::newRow("dossier de sortie absent") << QStringList{"--exporter", g, "--vierge", "@/absent/v.pdf"} << 2 << ""
                                              << "Impossible de créer le fichier";
}

// Calls the exporter in this process with two streams that write to strings, so the exit code, the
// normal output and the errors can each be checked.
void TestPublication::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, message);
    QTemporaryDir dossier;
    ecrireGrilles(dossier.path());
    // The temporary folder is known only now, so the @ in the arguments, the output path and the
    // message is replaced here.
    arguments.replaceInStrings(QStringLiteral("@"), dossier.path());
    sortie.replace(QLatin1Char('@'), dossier.path());
    message.replace(QLatin1Char('@'), dossier.path());

    QString texteSortie, texteErreurs;
    QTextStream flotSortie(&texteSortie), flotErreurs(&texteErreurs);
    QCOMPARE(executerExporter(arguments, flotSortie, flotErreurs), code);
    flotErreurs.flush();
    flotSortie.flush();
    if (code == SortieSucces) {
        QCOMPARE(texteErreurs, QString());
        // The file written is named.
        QCOMPARE(texteSortie, QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(sortie)));
        const QByteArray octets = lireFichier(sortie);
        QVERIFY(!octets.isEmpty());
        // The first bytes show that the content fits the extension asked for. Reading the optional
        // is sound because each successful row names a known format. The escape \x89 ends before
        // the P, which is not a hexadecimal digit.
        const char *debut = *formatDepuisNom(sortie) == FormatPublication::Pdf   ? "%PDF"
                            : *formatDepuisNom(sortie) == FormatPublication::Png ? "\x89PNG"
                                                                                  : "<?xml";
        QVERIFY(octets.startsWith(debut));
    } else {
        QVERIFY2(texteErreurs.contains(message), qPrintable(texteErreurs));
        // Every message must be a full sentence on its own line, whichever part of the program it
        // came from.
        QVERIFY(texteErreurs.endsWith(QStringLiteral(".\n")));
        // The rows only ask for outputs named v or s with an extension, which is what the listing
        // below looks for; the puzzles' own files do not match.
        QCOMPARE(texteSortie, QString());
        // Nothing written on failure.
        QCOMPARE(QDir(dossier.path()).entryList({"v.*", "s.*"}, QDir::Files),
                 QStringList{});
    }
}

// Follows some options to the finished PDF, since an accepted option could still be lost on the
// way: cell size by the page size, clue size by the text drawn, page and title by the words at the
// top.
void TestPublication::commandLineOptionsReachThePage()
{
    QTemporaryDir dossier;
    ecrireGrilles(dossier.path());
    const QString grille = dossier.filePath("grille.txt");
    QString texteSortie, texteErreurs;
    QTextStream flotSortie(&texteSortie), flotErreurs(&texteErreurs);
    // 6 x 2 cells of 12.5 mm.
    QCOMPARE(executerExporter({"--exporter", grille, "--vierge", dossier.filePath("a.pdf"), "--case-mm", "12,5"},
                              flotSortie, flotErreurs),
             SortieSucces);
    // 6 x 12.5 = 75 mm by 2 x 12.5 = 25 mm.
    QCOMPARE(pagesPdf(lireFichier(dossier.filePath("a.pdf"))), QList<QSizeF>{QSizeF(75, 25)});
    // Clue type at 8 pt: the largest text drawn.
    QCOMPARE(executerExporter({"--exporter", grille, "--vierge", dossier.filePath("b.pdf"), "--police-pt", "8"},
                              flotSortie, flotErreurs),
             SortieSucces);
    const QList<double> tailles = contenuPdf(lireFichier(dossier.filePath("b.pdf"))).taillesTexte;
    // The sizes come from multiplied matrices read back as decimal text, so they are compared with
    // a small tolerance.
    QVERIFY(std::abs(*std::max_element(tailles.begin(), tailles.end()) - 8) < 0.01);
    // A4, headed by the puzzle's name, or by the title given.
    for (const auto &[arguments, titre] :
         {std::pair{QStringList{}, QStringLiteral("grille")}, std::pair{QStringList{"--titre", "Jeux d'été"}, QStringLiteral("Jeux d'été")}}) {
        // Both turns use the same file, so the second export also has to replace the first.
        const QString sortie = dossier.filePath("c.pdf");
        QCOMPARE(executerExporter(QStringList{"--exporter", grille, "--vierge", sortie, "--page", "a4"} + arguments,
                                  flotSortie, flotErreurs),
                 SortieSucces);
        QCOMPARE(pagesPdf(lireFichier(sortie)), QList<QSizeF>{QSizeF(210, 297)});
        QStringList haut;
        // pdftotext gives separate words, so those in the top 30 mm, about 85 points, are joined
        // by spaces to rebuild the title. Anything else printed in that band would make the
        // comparison fail.
        for (const MotPdf &m : motsPdf(sortie))
            if (m.boite.top() < 30 * 72 / 25.4)
                haut << m.texte;
        QCOMPARE(haut.join(' '), titre);
    }
    flotErreurs.flush();
    // All the exports above share this string, so one check covers the errors of every one.
    QCOMPARE(texteErreurs, QString());
}

// As a save never writes a puzzle over its own picture, an export never
// replaces the puzzle or its picture.
void TestPublication::commandLineNeverReplacesThePuzzle_data()
{
    QTest::addColumn<QString>("grille");  // the puzzle read, in the folder
    QTest::addColumn<QString>("sortie");  // the export asked for
    QTest::addColumn<QString>("message");
    QTest::newRow("its picture") << "grille.txt" << "image.png" << "c'est l'image de la grille";
    // The link has another name but leads to the same file, so comparing paths as text would not
    // catch it.
    QTest::newRow("its picture through a link") << "grille.txt" << "lien.png" << "c'est l'image de la grille";
    QTest::newRow("its picture, another way to write it")
        << "grille.txt" << "sansimage/../image.png" << "c'est l'image de la grille";
    // The puzzle is read under an .svg name because the output needs a known extension; grille.txt
    // would be refused for its format before this rule came into play.
    QTest::newRow("the puzzle itself") << "grille.svg" << "grille.svg" << "c'est le fichier de la grille";
}

// Runs an export aimed at the puzzle or its picture, expects it to be refused, and compares the
// bytes of both files with those read before.
void TestPublication::commandLineNeverReplacesThePuzzle()
{
    QFETCH(QString, grille);
    QFETCH(QString, sortie);
    QFETCH(QString, message);
    QTemporaryDir dossier;
    ecrireGrilles(dossier.path());
    const QDir d(dossier.path());
    // A byte for byte copy in the same folder, so it refers to the same image.png as the original.
    QVERIFY(QFile::copy(d.filePath("grille.txt"), d.filePath("grille.svg")));
    QVERIFY(QFile::link(d.filePath("image.png"), d.filePath("lien.png")));
    const QByteArray image = lireFichier(d.filePath("image.png"));
    const QByteArray puzzle = lireFichier(d.filePath(grille));
    // An unreadable file also gives empty bytes, and two empty readings would compare equal at the
    // end.
    QVERIFY(!image.isEmpty() && !puzzle.isEmpty());

    QString texteSortie, texteErreurs;
    QTextStream flotSortie(&texteSortie), flotErreurs(&texteErreurs);
    QCOMPARE(executerExporter({"--exporter", d.filePath(grille), "--vierge", d.filePath(sortie)}, flotSortie,
                              flotErreurs),
             SortieErreur);
    flotErreurs.flush();
    QVERIFY2(texteErreurs.startsWith(QStringLiteral("Impossible de créer le fichier \"")), qPrintable(texteErreurs));
    QVERIFY2(texteErreurs.contains(message), qPrintable(texteErreurs));
    QCOMPARE(lireFichier(d.filePath("image.png")), image);
    QCOMPARE(lireFichier(d.filePath(grille)), puzzle);
    // An export that swapped a new file in at this name would leave the picture intact and still
    // destroy the link.
    QVERIFY(QFileInfo(d.filePath("lien.png")).isSymLink());
}

// Starts the real program, unlike the other command line tests, to show that an export works where
// no display can be reached.
void TestPublication::commandLineWithoutDisplay()
{
    const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvano");
    if (!QFile::exists(programme))
        QSKIP("the kelvano program is not built");
    QTemporaryDir dossier;
    ecrireGrilles(dossier.path());
    // The platform setting is removed with the display names, as a value inherited from the test
    // run could select a platform that needs no display and hide the problem.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(nom));

    QProcess kelvano;
    kelvano.setProcessEnvironment(env);
    kelvano.start(programme, {"--exporter", dossier.filePath("grille.txt"), "--vierge", dossier.filePath("v.pdf")});
    QVERIFY(kelvano.waitForFinished(60000));
    // The exit code means something only after a normal end, so a crash is ruled out first.
    QCOMPARE(kelvano.exitStatus(), QProcess::NormalExit);
    QCOMPARE(kelvano.exitCode(), 0);
    // 6 x 2 cells at the default 15 mm.
    QCOMPARE(pagesPdf(lireFichier(dossier.filePath("v.pdf"))), QList<QSizeF>{QSizeF(90, 30)});
    QCOMPARE(QString::fromUtf8(kelvano.readAllStandardOutput()),
             QStringLiteral("Fichier écrit : %1\n").arg(dossier.filePath("v.pdf")));

    // The same QProcess can start again because the first run has finished, and it keeps the
    // reduced environment. The extension jpg is not a known format, so this run has to end with
    // code 2 and a message.
    kelvano.start(programme, {"--exporter", dossier.filePath("grille.txt"), "--vierge", dossier.filePath("v.jpg")});
    QVERIFY(kelvano.waitForFinished(60000));
    QCOMPARE(kelvano.exitCode(), 2);
    const QString erreurs = QString::fromUtf8(kelvano.readAllStandardError());
    QVERIFY2(erreurs.contains(QStringLiteral("Format de sortie inconnu")), qPrintable(erreurs));
}

// Supplies main(), which creates the application object and runs the slots. The generated moc code
// is included after it because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestPublication)
#include "test_publication.moc"
