/*
 * Draws one grid of the document in millimetres, from (0, 0), on whatever painter it is given. The
 * constructor goes through the arrows once and notes how far they reach into each cell;
 * boiteDefinition then keeps the clues clear of them, of the lines and of the frame. dessiner
 * paints in layers: cells with their text, inner lines, arrows, picture, frame. Text is drawn with
 * fonts of a fixed reference size, the painter being scaled to the size wanted.
 */
#include "RenduPublication.h"

#include "PolicesPublication.h"
#include "TexteImprimable.h"
#include "document/GenreFleche.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace kelvano {

namespace {

constexpr double MmParPoint = 25.4 / 72;
// A letter's em as a share of the cell.
constexpr double TailleLettre = 0.58;
// Arrows, as shares of the cell: stroke, head length and half width.
constexpr double TraitFleche = 0.03;
constexpr double LongueurPointe = 0.08;
constexpr double DemiPointe = 0.05;
// How far each kind reaches into the cell it points into.
constexpr double AvanceeD = 0.2;
// The shaft's centre line bends at 0.13 of the cell; half the stroke brings its outer edge to
// 0.145.
constexpr double AvanceeCoude = 0.13 + TraitFleche / 2;

// The space around a clue is 2 % of the cell but at least 0.3 mm: 0.3 for a 10 mm cell, 0.4 for a
// 20 mm one.
double marge(double cote) { return std::max(0.3, cote * 0.02); }

// The shaft through `points` and a head at its last point, one outline.
QPainterPath flecheDe(const QList<QPointF> &points, double cote)
{
    // Needs at least two points, the last two distinct, since the direction of the head is their
    // difference divided by its length.
    QPainterPath tige(points.first());
    const QPointF pointe = points.last();
    const QPointF avant = points.at(points.size() - 2);
    const QLineF dernier(avant, pointe);
    const QPointF dir = (pointe - avant) / dernier.length();
    const QPointF base = pointe - dir * (LongueurPointe * cote);
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        tige.lineTo(points.at(i));
    tige.lineTo(base + dir * (TraitFleche * cote)); // under the head, no gap
    QPainterPathStroker trait;
    trait.setWidth(TraitFleche * cote);
    trait.setCapStyle(Qt::FlatCap);
    trait.setJoinStyle(Qt::MiterJoin);
    QPainterPath contour = trait.createStroke(tige);
    const QPointF normale(-dir.y(), dir.x());
    QPainterPath tete;
    tete.moveTo(pointe);
    tete.lineTo(base + normale * (DemiPointe * cote));
    tete.lineTo(base - normale * (DemiPointe * cote));
    tete.closeSubpath();
    // Shaft and head are merged into one outline, so that no seam shows where they overlap.
    return contour.united(tete).simplified();
}

} // namespace

RenduPublication::RenduPublication(const GridDocument &doc, const StylePublication &style)
    : m_doc(doc), m_style(style), m_definition(policeDefinition(style.police)), m_lettre(policeLettre()),
      m_entrees(std::size_t(doc.ColCount() * doc.RowCount()))
{
    const double u = m_style.tailleCaseMm;
    // Arrows are numbered from 1; entry 0 is skipped here as in dessinerFleches.
    for (int i = 1; i < doc.Fleches.size(); ++i) {
        const TImg &f = doc.Fleches[i];
        if (!f.Visible || !genreFleche(f))
            continue;
        const QPointF coin = coinFleche(f);
        // The corner lies near a crossing of the grid lines, so rounding finds the cell entered:
        // with 10 mm cells, (30.1, 19.9) is column 3, row 2. An arrow pointing out of the grid
        // concerns no cell and is passed over.
        const int c = qRound(coin.x() / u);
        const int r = qRound(coin.y() / u);
        if (c < 0 || r < 0 || c >= doc.ColCount() || r >= doc.RowCount())
            continue;
        Entree &e = m_entrees[std::size_t(r * doc.ColCount() + c)];
        const double avancee = (f.Tag == gfD || f.Tag == gfB ? AvanceeD : AvanceeCoude) * u;
        // gfD and gfDB come in through the left side, the others through the top. When several
        // arrows share a side, the longest reach counts.
        if (f.Tag == gfD || f.Tag == gfDB)
            e.gauche = std::max(e.gauche, avancee);
        else
            e.haut = std::max(e.haut, avancee);
    }
}

QSizeF RenduPublication::tailleMm() const
{
    return QSizeF(m_doc.ColCount() * m_style.tailleCaseMm, m_doc.RowCount() * m_style.tailleCaseMm);
}

QRectF RenduPublication::cellule(int c, int r) const
{
    const double u = m_style.tailleCaseMm;
    return QRectF(c * u, r * u, u, u);
}

QPointF RenduPublication::coinFleche(const TImg &f) const
{
    // From the marker's pixels (72 a cell): the offsets at which the arrow
    // buttons put each kind, the answer's cell being the next one.
    QPoint pixels(f.Left, f.Top);
    switch (f.Tag) {
    case gfD:
        pixels += QPoint(1, -4);
        break;
    case gfDB:
        pixels += QPoint(1, -30);
        break;
    case gfB:
        pixels += QPoint(-10, 1);
        break;
    default:
        pixels += QPoint(-40, 1);
        break;
    }
    // Pixels become millimetres, Pas pixels being one cell. With 72 a cell and 9 mm cells, a gfD
    // marker at (143, 76) moves to (144, 72), that is (18, 9) mm: the corner of column 2, row 1.
    return QPointF(pixels) * (m_style.tailleCaseMm / Pas);
}

QPainterPath RenduPublication::fleche(int genre, double u)
{
    // Coordinates start at the top-left corner of the cell entered, so each shaft begins exactly
    // on the edge it crosses and coinFleche only has to translate the shape.
    switch (genre) {
    case gfD:
        return flecheDe({QPointF(0, 0.16 * u), QPointF(AvanceeD * u, 0.16 * u)}, u);
    case gfDB:
        return flecheDe({QPointF(0, 0.45 * u), QPointF(0.13 * u, 0.45 * u), QPointF(0.13 * u, 0.62 * u)}, u);
    case gfB:
        return flecheDe({QPointF(0.25 * u, 0), QPointF(0.25 * u, AvanceeD * u)}, u);
    case gfBD:
        return flecheDe({QPointF(0.59 * u, 0), QPointF(0.59 * u, 0.13 * u), QPointF(0.76 * u, 0.13 * u)}, u);
    default:
        return QPainterPath();
    }
}

QRectF RenduPublication::boiteDefinition(int c, int r) const
{
    const double cadre = m_style.cadreMm;
    const double demiTrait = m_style.traitMm / 2;
    const double m = marge(m_style.tailleCaseMm);
    const Entree &e = m_entrees[std::size_t(r * m_doc.ColCount() + c)];
    // An arrow's reach is measured from the cell's edge and so already spans the line there: the
    // larger is taken, not the sum. In a 10 mm cell of the first column with a 0.5 mm frame, the
    // text starts at 0.8 mm, or at 2.3 mm when a gfD arrow enters.
    const double gauche = std::max(c == 0 ? cadre : demiTrait, e.gauche) + m;
    const double haut = std::max(r == 0 ? cadre : demiTrait, e.haut) + m;
    const double droite = (c == m_doc.ColCount() - 1 ? cadre : demiTrait) + m;
    const double bas = (r == m_doc.RowCount() - 1 ? cadre : demiTrait) + m;
    return cellule(c, r).adjusted(gauche, haut, -droite, -bas);
}

DispositionDefinition RenduPublication::disposition(int c, int r) const
{
    return disposerDefinition(m_doc.cell(c, r), boiteDefinition(c, r), m_definition, m_style.policePt,
                              m_style.plancherPt());
}

void RenduPublication::dessinerDefinition(QPainter &p, int c, int r) const
{
    const DispositionDefinition d = disposition(c, r);
    const double k = d.taillePt * MmParPoint / TailleReferencePx;
    p.setFont(m_definition);
    p.setPen(Qt::black);
    for (const LigneDefinition &l : d.lignes) {
        p.save();
        p.translate(l.origine);
        // The extra factor narrows the line horizontally without changing its height. The
        // translation comes first, as the origin is in millimetres.
        p.scale(k * l.echelleX, k);
        p.drawText(QPointF(0, 0), l.texte);
        p.restore();
    }
    if (!d.traits.isEmpty()) {
        // Outside the save and restore of the lines of text, so these strokes are placed and sized
        // in millimetres.
        p.setPen(QPen(Qt::black, d.epaisseurTrait, Qt::SolidLine, Qt::FlatCap));
        for (const QLineF &t : d.traits)
            p.drawLine(t);
    }
}

void RenduPublication::dessinerLettre(QPainter &p, const QString &t, const QRectF &case_) const
{
    const QString lettre = texteImprimable(t).trimmed();
    if (lettre.isEmpty())
        return;
    const QFontMetricsF m(m_lettre);
    // For a 10 mm cell, 5.8 mm over the 100 reference pixels gives 0.058.
    const double k = case_.height() * TailleLettre / TailleReferencePx;
    // Centred on the advance and on the capitals' height.
    const QPointF origine(case_.center().x() - m.horizontalAdvance(lettre) * k / 2,
                          case_.center().y() + m.capHeight() * k / 2);
    p.setFont(m_lettre);
    p.setPen(m_style.couleurLettres ? QColor(versQRgb(m_doc.CouleurTexte)) : QColor(Qt::black));
    p.save();
    p.translate(origine);
    p.scale(k, k);
    p.drawText(QPointF(0, 0), lettre);
    p.restore();
}

void RenduPublication::dessinerFleches(QPainter &p) const
{
    const double u = m_style.tailleCaseMm;
    std::array<QPainterPath, gfBD + 1> formes;
    // One shape per kind, indexed by the arrow's Tag and moved to each place below.
    for (int g = gfD; g <= gfBD; ++g)
        formes[std::size_t(g)] = fleche(g, u);
    QPainterPath toutes;
    for (int i = 1; i < m_doc.Fleches.size(); ++i) {
        const TImg &f = m_doc.Fleches[i];
        if (!f.Visible || !genreFleche(f))
            continue;
        toutes.addPath(formes[std::size_t(f.Tag)].translated(coinFleche(f)));
    }
    // The arrows are filled as a single path; with the default odd-even rule, two that overlap
    // would leave a hole.
    toutes.setFillRule(Qt::WindingFill);
    p.fillPath(toutes, Qt::black);
}

void RenduPublication::dessiner(QPainter &p, bool lettres, bool compacte) const
{
    const int cols = m_doc.ColCount();
    const int rows = m_doc.RowCount();
    const QSizeF taille = tailleMm();
    p.save();
    // Lossless rendering matters for PDF, where Qt may otherwise store the picture with JPEG
    // compression.
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                     | QPainter::LosslessImageRendering);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(QPointF(0, 0), taille), Qt::white);
    const QColor fond(versQRgb(m_doc.CouleurFond));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QString &t = m_doc.cell(c, r);
            if (estDefinition(t)) {
                // A compact grid keeps the background of its definition cells, though their clues
                // and the arrows are left out.
                p.fillRect(cellule(c, r), fond);
                if (!compacte)
                    dessinerDefinition(p, c, r);
            } else if (lettres) {
                dessinerLettre(p, t, cellule(c, r));
            }
        }
    }

    // Inner lines, then the arrows over them; the frame last, over all.
    p.setPen(QPen(Qt::black, m_style.traitMm, Qt::SolidLine, Qt::FlatCap));
    const double u = m_style.tailleCaseMm;
    for (int c = 1; c < cols; ++c)
        p.drawLine(QPointF(c * u, 0), QPointF(c * u, taille.height()));
    for (int r = 1; r < rows; ++r)
        p.drawLine(QPointF(0, r * u), QPointF(taille.width(), r * u));
    p.setPen(Qt::NoPen);
    if (!compacte)
        dessinerFleches(p);

    const PictureOverlay &o = m_doc.image;
    if (o.Shown && o.Width > 0 && o.Height > 0) {
        const double mm = u / Pas;
        const QRectF bloc(o.contentLeft() * mm, o.contentTop() * mm, o.Width * mm, o.Height * mm);
        // The white block hides the cells, lines and arrows beneath, also where the picture is
        // transparent or missing.
        p.fillRect(bloc, Qt::white);
        if (!o.picture.isNull())
            p.drawImage(bloc, o.picture);
    }

    const double cadre = m_style.cadreMm;
    p.setPen(QPen(Qt::black, cadre, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Drawn inwards by half its width, so the frame's outer edge falls on the grid's edge and a
    // page cut to the grid does not clip it. boiteDefinition counts on the full width lying
    // inside.
    p.drawRect(QRectF(QPointF(0, 0), taille).adjusted(cadre / 2, cadre / 2, -cadre / 2, -cadre / 2));
    p.restore();
}

} // namespace kelvano
