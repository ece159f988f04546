// The publication renderer read back from its output: clues fitted inside
// their cells at a size in points, lines and frame, arrows, letters, pages,
// faces, and text no writer may carry.
#include "GrillePublication.h"
#include "LecturePdf.h"

#include "definitions/Composer.h"
#include "publishing/DispositionDefinition.h"
#include "publishing/PolicesPublication.h"
#include "publishing/Publication.h"
#include "publishing/RenduPublication.h"
#include "publishing/TexteImprimable.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kelvano;

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.835 points. The styles
// are in millimetres while the PDF is read back in points, and comparisons between the two go
// through this factor.
constexpr double PointsParMm = 72 / 25.4;

// A definition from lines, "—" standing for the separator.
QString definition(const QStringList &lignes)
{
    QString t;
    // Each line ends in CR LF, the last one included: {"LAC"} gives "LAC\r\n". Code that splits
    // the result therefore meets an empty piece at the end.
    for (const QString &l : lignes)
        t += (l == QStringLiteral("—") ? LigneTrait : l) + QStringLiteral("\r\n");
    return t;
}

// A 3 x 3 grid with `texte` in a corner on the frame, in the middle and in
// the opposite corner, letters elsewhere, and arrows from the first two
// into letter cells.
GridDocument grilleTrois(const QString &texte)
{
    GridDocument doc = test::grilleAscii({"#AB", "C#D", "EF#"});
    for (int i = 0; i < 3; ++i)
        doc.setCell(i, i, texte);
    doc.setCell(0, 1, QStringLiteral("C"));
    // Each arrow is stored as a kind and a position: the corner of the cell it leaves, in steps of
    // Pas, plus an offset inside that cell. Here gfD leaves (0, 0) at Left 71, Top 4, and gfB
    // leaves (1, 1) at Left Pas + 10, Top Pas + 71.
    for (const auto &[genre, c, r] : {std::tuple{gfD, 0, 0}, std::tuple{gfB, 1, 1}}) {
        TImg f;
        f.Tag = genre;
        const int g = genre;
        f.Left = c * Pas + (g == gfD ? 71 : 10);
        f.Top = r * Pas + (g == gfD ? 4 : 71);
        doc.Fleches.append(f);
    }
    return doc;
}

// Exports to g.pdf inside `dossier` and returns its path. The directory object must outlive every
// use of that path, since its destructor deletes the file, and a second call with the same
// directory reuses the same name.
QString exporterPdf(const QTemporaryDir &dossier, const GridDocument &doc, const StylePublication &style,
                    ContenuPublication contenu = ContenuPublication::Vierge)
{
    DemandePublication d;
    d.contenu = contenu;
    d.format = FormatPublication::Pdf;
    d.style = style;
    d.chemin = dossier.filePath(QStringLiteral("g.pdf"));
    const QString erreur = exporterPublication(doc, d);
    // qFail marks the test as failed but does not leave the function, so the path is returned even
    // after an error. The QFAIL macro would not compile here, because it returns without a value.
    if (!erreur.isEmpty())
        QTest::qFail(qPrintable(erreur), __FILE__, __LINE__);
    return d.chemin;
}

// The words a cell's text shows, in order.
QStringList motsAttendus(const QString &texte)
{
    // Separator lines are skipped because they are drawn as rules, not words. SkipEmptyParts also
    // swallows the empty piece after the final CR LF, so "VEILLE DU\r\n" gives exactly two words.
    QStringList mots;
    for (const QString &l : texte.split(QStringLiteral("\r\n")))
        if (l != LigneTrait)
            mots += l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return mots;
}

// Cell (c, r) of a grid of `style` on a page cut to it, without its lines.
QRectF interieurPt(const GridDocument &doc, const StylePublication &style, int c, int r)
{
    // Each side shared with another cell loses half a line width, since the line straddles the
    // boundary. A side on the edge of the grid loses the whole frame width. With 15 mm cells, a
    // 0.1 mm line and a 1 mm frame, cell (0, 0) of a 3 x 3 grid runs from 1 to 14.95 mm both ways.
    const double u = style.tailleCaseMm;
    const double t = style.traitMm / 2, k = style.cadreMm;
    QRectF cellule(c * u, r * u, u, u);
    cellule.adjust(c == 0 ? k : t, r == 0 ? k : t, c == doc.ColCount() - 1 ? -k : -t,
                   r == doc.RowCount() - 1 ? -k : -t);
    // QRectF has no scaling operator, so the corner and the size are converted separately. Scaling
    // only one of them would misplace or misjudge every cell.
    return QRectF(cellule.topLeft() * PointsParMm, cellule.size() * PointsParMm);
}

// The threshold sits below pure white so that the faintest smoothed edges of a glyph do not count
// as ink.
bool blanc(QRgb p) { return qGray(p) > 230; }
// All three channels must be dark: navy (0, 0, 128) is not black by this test, because its blue is
// above 80.
bool noir(QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; }

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named X_data is not a
// test: it fills the table from which X is run once per row, so the two names must change
// together, and the column names and types must match the QFETCH calls in X.
class TestRenduPublication : public QObject
{
    Q_OBJECT

private slots:
    void cluesStayInsideTheirCells_data();
    void cluesStayInsideTheirCells();
    void missingFaceFallsBack_data();
    void missingFaceFallsBack();
    void faceChosenFromWhatIsInstalled_data();
    void faceChosenFromWhatIsInstalled();
    void frameIsHeavierThanTheLines_data();
    void frameIsHeavierThanTheLines();
    void blockIsCentredAndRuleIsShort();
    void arrowsAreShapesInTheCellTheyPointInto_data();
    void arrowsAreShapesInTheCellTheyPointInto();
    void arrowIntoAClueCellLeavesItsTextRoom();
    void lettersBlackOrInTheGridColour_data();
    void lettersBlackOrInTheGridColour();
    void hugeClueIsLaidOutOnlyAsFarAsDrawn();
    void printableText_data();
    void printableText();
    void svgStaysWellFormed();
};

// The second column says whether the smallest text size found in the PDF must stay at 5 pt or
// above. The row with nine short lines sets it to false, since that much text may shrink further
// as long as it stays whole and inside its cell.
void TestRenduPublication::cluesStayInsideTheirCells_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<bool>("auMoins5pt");
    QTest::newRow("une ligne") << QStringList{"LAC"} << true;
    QTest::newRow("accents en haut") << QStringList{"PIÈCE", "ÉTÉ ÂGÉ"} << true;
    QTest::newRow("douze lettres") << QStringList{"ANTHROPONYME", "—", "AMALGAMERONS"} << true;
    QTest::newRow("les plus larges de douze lettres") << QStringList{"ONEWOMANSHOW", "COMMEMORAMES"} << true;
    QTest::newRow("trois définitions, cinq lignes")
        << QStringList{"VEILLE DU", "DIMANCHE", "—", "PÈRE POUR", "LES PETITS", "—", "MORCEAU"} << true;
    QTest::newRow("trois définitions de douze lettres")
        << QStringList{"ANTHROPONYME", "—", "AMALGAMERONS", "—", "ONEWOMANSHOW"} << true;
    // More than the dialog composes: set smaller rather than out of the cell.
    QTest::newRow("trois fois trois lignes")
        << QStringList{"AB CD", "EF", "GH", "—", "IJ", "KL", "MN", "—", "OP", "QR", "ST"} << false;
    // A single word of 25 letters. It must still be read back in one piece, inside its cell and at
    // 5 pt or more, so shrinking below the floor or breaking the word would both fail.
    QTest::newRow("trop large au plancher") << QStringList{"ANTICONSTITUTIONNELLEMENT"} << true;
    // The ampersand has to reach the page as itself: the words read back are compared with "R&B"
    // and "Q&R" character for character.
    QTest::newRow("esperluette imprimée") << QStringList{"R&B", "Q&R"} << true;
    QTest::newRow("minuscules et jambages") << QStringList{"gypse figé", "jujube"} << true;
}

void TestRenduPublication::cluesStayInsideTheirCells()
{
    QFETCH(QStringList, lignes);
    QFETCH(bool, auMoins5pt);
    const QString texte = definition(lignes);
    const GridDocument doc = grilleTrois(texte);
    const StylePublication style; // the defaults
    QTemporaryDir dossier;
    const QString chemin = exporterPdf(dossier, doc, style);
    const QList<MotPdf> mots = motsPdf(chemin);

    // Words are grouped by the cell that holds their centre. With 15 mm cells, a centre at x =
    // 63.8 pt is 22.5 mm, or 1.5 cells, hence column 1. Using the centre keeps a word that sticks
    // out slightly attached to its own cell, where the containment check below then catches it.
    QHash<QPoint, QStringList> parCase;
    for (const MotPdf &m : mots) {
        QCOMPARE(m.page, 0);
        const QPoint cellule(int(m.boite.center().x() / PointsParMm / style.tailleCaseMm),
                             int(m.boite.center().y() / PointsParMm / style.tailleCaseMm));
        const QRectF interieur = interieurPt(doc, style, cellule.x(), cellule.y());
        // The margin of 0.01 pt only absorbs rounding in the numbers written to and read from the
        // PDF.
        QVERIFY2(interieur.adjusted(-0.01, -0.01, 0.01, 0.01).contains(m.boite),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 out of cell %6,%7")
                                .arg(m.texte)
                                .arg(m.boite.x())
                                .arg(m.boite.y())
                                .arg(m.boite.width())
                                .arg(m.boite.height())
                                .arg(cellule.x())
                                .arg(cellule.y())));
        // Words are appended in the order motsPdf returns them, and the comparison below depends
        // on that order as well as on the words. A clue cell with no word yields an empty list
        // there, and so fails.
        parCase[cellule] << m.texte;
    }
    // Every word is there, none is cut.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(parCase.value(QPoint(i, i)), motsAttendus(texte));

    const ContenuPdf contenu = contenuPdf(lireFichier(chemin));
    // This check must come before the two searches: on an empty list min_element and max_element
    // return end(), which must not be dereferenced.
    QVERIFY(!contenu.taillesTexte.isEmpty());
    const double plusPetite = *std::min_element(contenu.taillesTexte.begin(), contenu.taillesTexte.end());
    const double plusGrande = *std::max_element(contenu.taillesTexte.begin(), contenu.taillesTexte.end());
    // The style's size is an upper limit: a clue may be set smaller to fit, but never larger.
    QVERIFY2(plusGrande <= style.policePt + 0.01, qPrintable(QString::number(plusGrande)));
    if (auMoins5pt)
        QVERIFY2(plusPetite >= 5 - 0.01, qPrintable(QString::number(plusPetite)));
}

void TestRenduPublication::missingFaceFallsBack_data()
{
    QTest::addColumn<QString>("police");
    QTest::addColumn<QByteArray>("embarquee");
    // The embedded name is the evidence of which face was really used. Both rows need the expected
    // faces to be available where the test runs.
    QTest::newRow("absente : la face par défaut") << "Famille Absente" << QByteArray("LiberationSansNarrow-Bold");
    QTest::newRow("plus large, non condensée") << "DejaVu Sans" << QByteArray("DejaVuSans-Bold");
}

void TestRenduPublication::missingFaceFallsBack()
{
    QFETCH(QString, police);
    QFETCH(QByteArray, embarquee);
    const QString texte = definition({"ANTHROPONYME", "—", "AMALGAMERONS"});
    const GridDocument doc = grilleTrois(texte);
    StylePublication style;
    style.police = police;
    QTemporaryDir dossier;
    const QString chemin = exporterPdf(dossier, doc, style);
    const QByteArray pdf = lireFichier(chemin);
    // The name is searched for as a substring of the raw file, which leaves room for a subset
    // prefix in front of it. On failure the message shows the bytes from the first /BaseFont on.
    QVERIFY2(pdf.contains(embarquee), pdf.mid(pdf.indexOf("/BaseFont"), 60).constData());
    // Measured with the face drawn: still inside, still whole.
    int vus = 0;
    for (const MotPdf &m : motsPdf(chemin)) {
        const QPoint cellule(int(m.boite.center().x() / PointsParMm / style.tailleCaseMm),
                             int(m.boite.center().y() / PointsParMm / style.tailleCaseMm));
        QVERIFY2(interieurPt(doc, style, cellule.x(), cellule.y()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(m.boite),
                 qPrintable(m.texte));
        ++vus;
    }
    // Two words in each of the three clue cells; the separator is not a word. Without this count,
    // a PDF with no text would pass, because the loop above would check nothing.
    QCOMPARE(vus, 6);
}

void TestRenduPublication::faceChosenFromWhatIsInstalled_data()
{
    QTest::addColumn<QStringList>("disponibles");
    QTest::addColumn<QString>("choisie");
    // The narrow face wins although it comes last among those available, so the order of
    // preference comes from famillesDefinition(), not from the installed list.
    QTest::newRow("la condensée de Liberation")
        << QStringList{"DejaVu Sans", "Liberation Sans", "Liberation Sans Narrow"} << "Liberation Sans Narrow";
    // The result keeps the bracketed foundry, exactly as the name was listed.
    QTest::newRow("sans elle : une autre condensée, fonderie comprise")
        << QStringList{"Liberation Sans", "Nimbus Sans Narrow [urw]"} << "Nimbus Sans Narrow [urw]";
    QTest::newRow("aucune condensée : la sans empattement") << QStringList{"Serif", "Liberation Sans"}
                                                           << "Liberation Sans";
    QTest::newRow("rien de connu : celle de Qt") << QStringList{"Foo"} << "";
}

void TestRenduPublication::faceChosenFromWhatIsInstalled()
{
    QFETCH(QStringList, disponibles);
    QFETCH(QString, choisie);
    // The available families are passed in as a list, so the outcome does not depend on the fonts
    // of the machine running the test.
    QCOMPARE(choisirFamille(famillesDefinition(), disponibles), choisie);
}

void TestRenduPublication::frameIsHeavierThanTheLines_data()
{
    QTest::addColumn<double>("trait");
    QTest::addColumn<double>("cadre");
    QTest::newRow("par défaut") << TraitDefautMm << CadreDefautMm;
    QTest::newRow("choisis") << 0.1 << 1.0;
}

void TestRenduPublication::frameIsHeavierThanTheLines()
{
    QFETCH(double, trait);
    QFETCH(double, cadre);
    QVERIFY(CadreDefautMm >= 2 * TraitDefautMm);
    StylePublication style;
    style.traitMm = trait;
    style.cadreMm = cadre;
    QTemporaryDir dossier;
    // A one-line clue without a separator is used on purpose: a rule between definitions could add
    // its own stroke to the widths counted below.
    const ContenuPdf contenu = contenuPdf(lireFichier(exporterPdf(dossier, grilleTrois(definition({"LAC"})), style)));
    // Counts the strokes whose width is `mm` once converted to points, within 0.01 pt. In the
    // second row, 0.1 mm is about 0.283 pt and 1 mm about 2.835 pt, so lines and frame cannot be
    // mistaken for each other.
    const auto compte = [&contenu](double mm) {
        return std::count_if(contenu.traits.begin(), contenu.traits.end(),
                             [mm](double w) { return std::abs(w - mm * PointsParMm) < 0.01; });
    };
    // Two inner lines each way; the frame once; nothing heavier.
    QCOMPARE(compte(trait), 4);
    QCOMPARE(compte(cadre), 1);
    QVERIFY(*std::max_element(contenu.traits.begin(), contenu.traits.end()) < cadre * PointsParMm + 0.01);
}

void TestRenduPublication::blockIsCentredAndRuleIsShort()
{
    GridDocument doc = test::grilleAscii({"...", ".#.", "..."});
    const QRectF boite(10, 20, 14, 14);
    const QFont police = policeDefinition();
    for (const QStringList &lignes : {QStringList{"LAC"}, QStringList{"GRAND", "—", "CAP", "NORD"}}) {
        // The last two arguments are the wanted size and the smallest size allowed, in points.
        // Both clues are short enough to keep the wanted 6 pt, which the next line confirms before
        // any position is measured.
        const DispositionDefinition d = disposerDefinition(definition(lignes), boite, police, 6, 5);
        QCOMPARE(d.taillePt, 6.0);
        // Centred both ways: as much room above the first line as below the last.
        const double haut = d.lignes.first().origine.y() - d.ascendante - boite.top();
        // A line's origin lies on its baseline, at its left end. Subtracting the ascent from the
        // first baseline gives the top of the block, and adding the descent to the last one gives
        // its bottom.
        const double bas = boite.bottom() - d.lignes.last().origine.y() - d.descendante;
        QVERIFY2(std::abs(haut - bas) < 0.01, qPrintable(QStringLiteral("%1 / %2").arg(haut).arg(bas)));
        for (const LigneDefinition &l : d.lignes)
            QVERIFY(std::abs(l.origine.x() + l.largeur / 2 - boite.center().x()) < 0.001);
        for (const QLineF &t : d.traits) {
            // The box is 14 mm wide, so a rule must be shorter than 7 mm, and its middle must fall
            // at x = 17.
            QVERIFY(t.length() < boite.width() / 2);
            QVERIFY(std::abs(t.center().x() - boite.center().x()) < 0.001);
        }
    }
    // A blank clue keeps its slot and its rule: nothing is written.
    const DispositionDefinition blanche = disposerDefinition(definitionAEcrire(2), boite, police, 6, 5);
    QVERIFY(blanche.lignes.isEmpty());
    QCOMPARE(blanche.traits.size(), 1);
    // With two empty definitions the single rule falls on the middle of the box, at y = 27.
    QVERIFY(std::abs(blanche.traits.first().y1() - boite.center().y()) < 0.001);
}

void TestRenduPublication::arrowsAreShapesInTheCellTheyPointInto_data()
{
    QTest::addColumn<int>("genre");
    QTest::addColumn<QPoint>("cible"); // the cell pointed into, from cell (1, 1)
    QTest::addColumn<QRectF>("place"); // where in that cell, as shares of it
    // The shares are multiplied by the cell size in the test: with a 15 mm cell, this row allows
    // the arrow a square of 3.75 mm, starting 0.75 mm below the top of the target cell and
    // touching its left side.
    QTest::newRow("D : à droite, en haut") << int(gfD) << QPoint(2, 1) << QRectF(0, 0.05, 0.25, 0.25);
    QTest::newRow("DB : à droite, au milieu, vers le bas") << int(gfDB) << QPoint(2, 1) << QRectF(0, 0.4, 0.2, 0.25);
    QTest::newRow("B : en bas, à gauche") << int(gfB) << QPoint(1, 2) << QRectF(0.15, 0, 0.2, 0.25);
    QTest::newRow("BD : en bas, au milieu, vers la droite") << int(gfBD) << QPoint(1, 2) << QRectF(0.5, 0, 0.3, 0.2);
}

void TestRenduPublication::arrowsAreShapesInTheCellTheyPointInto()
{
    QFETCH(int, genre);
    QFETCH(QPoint, cible);
    QFETCH(QRectF, place);
    GridDocument doc = test::grilleAscii({"...", ".#.", "..."});
    doc.setCell(1, 1, definition({"LAC"}));
    TImg f;
    f.Tag = genre;
    // The offsets go with the kind: (71, 4) for gfD, (71, 30) for gfDB, (10, 71) for gfB and (40,
    // 71) for gfBD. They are relative to cell (1, 1), which the arrow leaves.
    f.Left = Pas + (genre == gfD || genre == gfDB ? 71 : genre == gfB ? 10 : 40);
    f.Top = Pas + (genre == gfD ? 4 : genre == gfDB ? 30 : 71);
    doc.Fleches.append(f);

    const double u = 15;
    // The shape is given relative to the corner of the cell pointed into, in the same unit as `u`.
    // That is why it can be compared with `place` directly and has to be moved by the target cell
    // further down.
    const QRectF forme = RenduPublication::fleche(genre, u).boundingRect();
    QVERIFY(QRectF(place.x() * u, place.y() * u, place.width() * u, place.height() * u).contains(forme));

    // Drawn there, black, and nowhere in the clue cell.
    const int dpi = 254; // 10 pixels a millimetre
    const QImage avec = imagePublication(doc, false, u, dpi);
    // The same document is drawn again without its arrow, so the pixels that differ between the
    // two images are the arrow's ink and whatever its presence changed elsewhere.
    doc.Fleches.removeLast();
    const QImage sans = imagePublication(doc, false, u, dpi);
    QRect encre;
    for (int y = 0; y < avec.height(); ++y)
        for (int x = 0; x < avec.width(); ++x)
            if (avec.pixel(x, y) != sans.pixel(x, y))
                encre |= QRect(x, y, 1, 1);
    const QRectF attendu = forme.translated(QPointF(cible) * u);
    // Millimetres become pixels by a factor of 10, and 1.5 pixels of slack allow for smoothed
    // edges. If the arrow was not drawn at all, the ink rectangle is null and contains() returns
    // false, so that case fails too.
    QVERIFY2(QRectF(attendu.topLeft() * 10, attendu.size() * 10).adjusted(-1.5, -1.5, 1.5, 1.5).contains(QRectF(encre)),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(encre.x()).arg(encre.y()).arg(encre.width()).arg(encre.height())));
    // The middle of the bounding box must be black for gfD and gfB only. For the two kinds that
    // turn, the box's centre is not required to lie on the shape.
    QVERIFY(noir(avec.pixel(QPointF(attendu.center() * 10).toPoint())) || genre == gfDB || genre == gfBD);
}

void TestRenduPublication::arrowIntoAClueCellLeavesItsTextRoom()
{
    // A hand-made file: arrows from (0, 1) and (1, 0) into the clue cell (1, 1).
    GridDocument doc = test::grilleAscii({"...", "...", "..."});
    // Three wide lines make the clue press against the limits of its box, where a missing
    // allowance for the arrows would show.
    doc.setCell(1, 1, definition({"MMMMMM", "MMMMMM", "MMMMMM"}));
    for (const auto &[genre, c, r] : {std::tuple{gfD, 0, 1}, std::tuple{gfB, 1, 0}}) {
        TImg f;
        f.Tag = genre;
        const int g = genre;
        f.Left = c * Pas + (g == gfD ? 71 : 10);
        f.Top = r * Pas + (g == gfD ? 4 : 71);
        doc.Fleches.append(f);
    }
    const StylePublication style;
    const RenduPublication rendu(doc, style);
    const QRectF boite = rendu.boiteDefinition(1, 1);
    const double u = style.tailleCaseMm;
    for (int genre : {int(gfD), int(gfB)}) {
        // fleche() places the shape in a cell at the origin; moving it by (u, u) puts it in cell
        // (1, 1), in the same coordinates as the clue's box.
        const QRectF forme = RenduPublication::fleche(genre, u).boundingRect().translated(u, u);
        QVERIFY(!boite.intersects(forme));
    }
    // For each line, a strip 1 mm high standing on the baseline and as wide as the text must lie
    // in the box left beside the arrows.
    for (const LigneDefinition &l : rendu.disposition(1, 1).lignes)
        QVERIFY(boite.contains(QRectF(l.origine.x(), l.origine.y() - 1, l.largeur, 1)));
}

void TestRenduPublication::lettersBlackOrInTheGridColour_data()
{
    QTest::addColumn<bool>("couleurLettres");
    QTest::newRow("noires par défaut") << false;
    QTest::newRow("couleur de la grille") << true;
}

void TestRenduPublication::lettersBlackOrInTheGridColour()
{
    QFETCH(bool, couleurLettres);
    GridDocument doc = test::grilleAscii({"W"});
    // The colour is stored with blue in the high byte, so 0x800000 is red 0, green 0, blue 128,
    // the value counted below.
    doc.CouleurTexte = 0x800000; // navy
    DemandePublication d;
    d.style.tailleCaseMm = 20;
    d.style.couleurLettres = couleurLettres;
    // The page is 20 mm square, the size of the only cell, which makes an image of 200 x 200
    // pixels at 254 dpi.
    const PagePublication page = composerPages(QSizeF(20, 20), {true}, d).constFirst();
    const QImage image = imagePublication(doc, page, d.style, 254);
    QRect encre;
    int navy = 0, noirs = 0;
    // Leaving out 10 pixels, or 1 mm, on each side keeps the strokes at the cell's edge from being
    // counted as part of the letter.
    for (int y = 10; y < 190; ++y)
        for (int x = 10; x < 190; ++x) {
            const QRgb p = image.pixel(x, y);
            if (!blanc(p))
                encre |= QRect(x, y, 1, 1);
            // Only exact matches count. Blended pixels on the edges of the letter belong to
            // neither total, which is why the other colour can be required to be exactly zero.
            navy += p == qRgb(0, 0, 128);
            noirs += p == qRgb(0, 0, 0);
        }
    QVERIFY(couleurLettres ? navy > 100 && noirs == 0 : noirs > 100 && navy == 0);
    // Centred in its cell.
    QVERIFY2(std::abs(encre.center().x() - 100) <= 3 && std::abs(encre.center().y() - 100) <= 3,
             qPrintable(QStringLiteral("%1,%2").arg(encre.center().x()).arg(encre.center().y())));
}

void TestRenduPublication::hugeClueIsLaidOutOnlyAsFarAsDrawn()
{
    // Four megabytes on one line, then many more lines and clues.
    QString texte(4 << 20, QLatin1Char('A'));
    for (int i = 0; i < 2000; ++i)
        texte += QStringLiteral("\r\nLIGNE %1\r\n").arg(i) + LigneTrait;
    const DispositionDefinition d =
        disposerDefinition(texte, QRectF(0, 0, 14, 14), policeDefinition(), PoliceDefautPt, PlancherPolicePt);
    // Rules stand between definitions, so drawing n definitions takes n - 1 rules.
    QCOMPARE(d.traits.size(), MaxDefinitionsDessinees - 1);
    QVERIFY(d.lignes.size() <= MaxLignesDessinees);
    // The ellipsis is counted within the limit: the shortened line has exactly the maximum length
    // and ends with U+2026.
    QCOMPARE(d.lignes.first().texte.size(), MaxCaracteresDessines);
    QVERIFY(d.lignes.first().texte.endsWith(QChar(0x2026)));
    for (const LigneDefinition &l : d.lignes)
        QVERIFY(l.largeur <= 14);

    GridDocument doc = test::grilleAscii({"#A"});
    doc.setCell(0, 0, texte);
    QTemporaryDir dossier;
    const QString chemin = exporterPdf(dossier, doc, StylePublication());
    // The file must stay under 100 kB although the clue alone holds over four million characters,
    // so its size cannot follow that of the text.
    QVERIFY(lireFichier(chemin).size() < 100'000);
}

void TestRenduPublication::printableText_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("imprime");
    QTest::newRow("ordinaire") << "ÉTÉ À PARIS" << "ÉTÉ À PARIS";
    // Control characters vanish without leaving a gap, but a tab separates words and so becomes a
    // space.
    QTest::newRow("contrôles retirés, tabulation en espace")
        << QString::fromUtf16(u"A\u0001B\u0008C\tD\u001FE\u0000") << "ABC DE";
    QTest::newRow("non-caractères retirés") << QString::fromUtf16(u"X\uFFFEY\uFFFFZ") << "XYZ";
    // A lone surrogate is half a character and cannot be encoded. It is replaced rather than
    // removed, so the text keeps its length.
    QTest::newRow("surrogat seul remplacé") << QString(QChar(0xD800)) + "A" << QString(QChar(0xFFFD)) + "A";
    // U+1F600 takes two UTF-16 units, a high and a low surrogate. Judging each unit alone would
    // destroy it.
    QTest::newRow("paire gardée") << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
}

void TestRenduPublication::printableText()
{
    QFETCH(QString, texte);
    QFETCH(QString, imprime);
    QCOMPARE(texteImprimable(texte), imprime);
}

void TestRenduPublication::svgStaysWellFormed()
{
    GridDocument doc = test::grilleAscii({"#A", "B#"});
    // XML 1.0 forbids these characters even as numeric references, so escaping would not help:
    // they have to be gone before the text is written.
    const QString sale = QString::fromUtf16(u"CTRL\u0001\u0002\u001F\r\nNON\uFFFE\uFFFF\r\n");
    doc.setCell(0, 0, sale);
    // This clue and the two letters set after it consist of nothing but forbidden characters,
    // which covers cells left with no text once cleaned.
    doc.setCell(1, 1, QString::fromUtf16(u"\u0007\u0003"));
    doc.setCell(1, 0, QString(QChar(0x0001)));
    doc.setCell(0, 1, QString(QChar(0xFFFF)));
    QTemporaryDir dossier;
    for (ContenuPublication contenu : {ContenuPublication::Vierge, ContenuPublication::Solution}) {
        DemandePublication d;
        d.contenu = contenu;
        d.format = FormatPublication::Svg;
        d.chemin = dossier.filePath(QStringLiteral("g.svg"));
        QCOMPARE(exporterPublication(doc, d), QString());
        QXmlStreamReader xml(lireFichier(d.chemin));
        QStringList textes;
        // Child elements are included so that text nested inside a text element is collected with
        // it.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                textes << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // atEnd() is also true once the reader has met an error, so the loop ending proves nothing
        // by itself. This check tells a complete document from a broken one.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The list is searched for an entry equal to the whole word, so a forbidden character left
        // attached to "CTRL" would make this fail.
        QVERIFY(textes.contains(QStringLiteral("CTRL")));
        QVERIFY(textes.contains(QStringLiteral("NON")));
    }
}

QTEST_MAIN(TestRenduPublication)
#include "test_rendupublication.moc"
