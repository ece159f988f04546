#include "GridRenderer.h"

#include "document/GenreFleche.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace kelvano {

namespace {

// Arrow pictures, top row first; X is black, '.' transparent.
constexpr std::array<const char *, 15> dessinD = {
    "................", ".........X......", ".........XX.....", ".........XXX....",
    ".........XXXX...", "XXXXXXXXXXXXXX..", "XXXXXXXXXXXXXXX.", "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXX.", "XXXXXXXXXXXXXX..", ".........XXXX...", ".........XXX....",
    ".........XX.....", ".........X......", "................"};
constexpr std::array<const char *, 15> dessinDB = {
    "XXXXXXXXXXXX....", "XXXXXXXXXXXX....", "XXXXXXXXXXXX....", "XXXXXXXXXXXX....",
    "XXXXXXXXXXXX....", ".......XXXXX....", ".......XXXXX....", ".......XXXXX....",
    "...XXXXXXXXXXXXX", "....XXXXXXXXXXX.", ".....XXXXXXXXX..", "......XXXXXXX...",
    ".......XXXXX....", "........XXX.....", ".........X......"};
constexpr std::array<const char *, 15> dessinB = {
    ".......XXXXX....", ".......XXXXX....", ".......XXXXX....", ".......XXXXX....",
    ".......XXXXX....", ".......XXXXX....", ".......XXXXX....", ".......XXXXX....",
    "...XXXXXXXXXXXXX", "....XXXXXXXXXXX.", ".....XXXXXXXXX..", "......XXXXXXX...",
    ".......XXXXX....", "........XXX.....", ".........X......"};
constexpr std::array<const char *, 15> dessinBD = {
    "XXXXX...........", "XXXXX...........", "XXXXX....X......", "XXXXX....XX.....",
    "XXXXX....XXX....", "XXXXX....XXXX...", "XXXXXXXXXXXXXX..", "XXXXXXXXXXXXXXX.",
    "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXX.", "XXXXXXXXXXXXXX..", ".........XXXX...",
    ".........XXX....", ".........XX.....", ".........X......"};

QImage imageDe(const std::array<const char *, 15> &dessin)
{
    QImage img(16, 15, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            if (dessin[std::size_t(y)][x] == 'X')
                img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

QPainterPath contourDe(const std::array<const char *, 15> &dessin)
{
    QPainterPath contour;
    for (int y = 0; y < 15; ++y) {
        const char *ligne = dessin[std::size_t(y)];
        for (int x = 0; x < 16;) {
            if (ligne[x] != 'X') {
                ++x;
                continue;
            }
            const int debut = x;
            while (x < 16 && ligne[x] == 'X')
                ++x;
            contour.addRect(debut, y, x - debut, 1);
        }
    }
    return contour.simplified();
}

// A definition's lines in black inside the cell whose top-left is `origine`:
// the block at the top from 4 pixels in, each line centred on the widest.
void dessinerTexteDefinition(QPainter &p, const QString &t, const QPoint &origine)
{
    p.setPen(Qt::black);
    p.setFont(GridRenderer::policeDefinition());
    QString texte = t;
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    const QRect R(origine.x() + 4, origine.y(), 67, 71);
    const QRect M = p.fontMetrics().boundingRect(QRect(R.left(), R.top(), R.width(), 10000),
                                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap
                                                     | Qt::TextShowMnemonic,
                                                 texte);
    p.drawText(QRect(R.left(), R.top(), M.width(), M.height()),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, texte);
}

// On screen, the first line of each clue still to write (a block of blank
// lines between separators) gets a grey mark, across the cell. Drawn only
// when no line of the cell wraps: each line is then one line spacing below
// the last, as drawText lays them out.
void marquerIndicesAEcrire(QPainter &p, const QString &t, const QPoint &origine)
{
    QString texte = t;
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    const QFontMetrics fm(GridRenderer::policeDefinition());
    constexpr int Largeur = 67;
    QVector<int> marques;
    int debutBloc = 0;
    bool blanc = true;
    for (int i = 0; i <= lignes.size(); ++i) {
        const bool fin = i == lignes.size() || lignes[i] == LigneTrait;
        if (fin) {
            if (blanc && i > debutBloc)
                marques << debutBloc;
            debutBloc = i + 1;
            blanc = true;
            if (i == lignes.size())
                break;
        } else {
            blanc = blanc && lignes[i].trimmed().isEmpty();
        }
        if (fm.horizontalAdvance(lignes[i]) > Largeur)
            return; // wrapped: its lines' places are the text engine's
    }
    if (marques.isEmpty())
        return;
    p.setPen(GridRenderer::couleurAEcrire());
    p.setFont(GridRenderer::policeDefinition());
    for (const int i : std::as_const(marques)) {
        const QRect ligne(origine.x() + 4, origine.y() + fm.leading() + i * fm.lineSpacing(), Largeur, fm.height());
        p.drawText(ligne, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, GridRenderer::texteAEcrire());
    }
}

// A definition cell's picture: the colour over the whole 71 x 71 cell and
// the lines over it.
QImage dessinerDefinition(const QString &t, const QColor &fond, qreal ratio, bool marquerAEcrire)
{
    QImage img(QSize(LargeurCase, LargeurCase) * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(fond);
    QPainter p(&img);
    dessinerTexteDefinition(p, t, QPoint(0, 0));
    if (marquerAEcrire)
        marquerIndicesAEcrire(p, t, QPoint(0, 0));
    return img;
}

} // namespace

// Letters: Arial bold 26 pt; definitions: Arial bold 6 pt, at 96 dpi.
QFont GridRenderer::policeLettre()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(35);
    f.setBold(true);
    return f;
}

QFont GridRenderer::policeDefinition()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(8);
    f.setBold(true);
    return f;
}

const QImage &GridRenderer::modeleFleche(int genre)
{
    static const std::array<QImage, 5> modeles = {
        QImage(), imageDe(dessinD), imageDe(dessinDB), imageDe(dessinB), imageDe(dessinBD)};
    static const QImage aucun;
    return genre >= gfD && genre <= gfBD ? modeles[std::size_t(genre)] : aucun;
}

const QPainterPath &GridRenderer::contourFleche(int genre)
{
    static const std::array<QPainterPath, 5> contours = {
        QPainterPath(), contourDe(dessinD), contourDe(dessinDB), contourDe(dessinB), contourDe(dessinBD)};
    static const QPainterPath aucun;
    return genre >= gfD && genre <= gfBD ? contours[std::size_t(genre)] : aucun;
}

const QImage &GridRenderer::imageFleche(const TImg &f)
{
    static const QImage aucune;
    const std::optional<TGenreFleche> genre = genreFleche(f);
    return genre ? modeleFleche(*genre) : aucune;
}

void GridRenderer::SG1DrawCell(QPainter &p, const GridDocument &doc, int col, int row,
                               const QRect &cellRect)
{
    SG1DrawCell(p, doc, col, row, cellRect, Options{});
}

void GridRenderer::SG1DrawCell(QPainter &p, const GridDocument &doc, int col, int row,
                               const QRect &cellRect, const Options &options)
{
    const QString &t = doc.cell(col, row);
    // R: the cell with its left edge moved 4 pixels right (67 x 71).
    const QRect R(cellRect.left() + 4, cellRect.top(), 67, 71);
    if (!estDefinition(t)) {
        if (t.isEmpty() || !options.drawLetters)
            return;
        p.setPen(QColor(versQRgb(doc.CouleurTexte)));
        p.setFont(policeLettre());
        p.drawText(R, Qt::AlignCenter | Qt::TextSingleLine, t);
        return;
    }
    // Definition: the whole cell on the definition colour, the block of lines
    // from the top, each line centred on the widest one, 4 pixels in.
    if (options.vector) {
        p.fillRect(QRect(cellRect.topLeft(), QSize(LargeurCase, LargeurCase)),
                   QColor(versQRgb(doc.CouleurFond)));
        dessinerTexteDefinition(p, t, cellRect.topLeft());
        return;
    }
    // Laying out wrapped text is the costly part of a repaint, so each drawn
    // cell is kept as a picture keyed by its text, colour and pixel ratio.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QString cle = t + QLatin1Char('\x01') + QString::number(doc.CouleurFond, 16)
                        + QLatin1Char('\x01') + QString::number(ratio)
                        + (options.markToWrite ? QStringLiteral("\x01m") : QString());
    static QCache<QString, QImage> dessins(2000);
    QImage *dessin = dessins.object(cle);
    if (!dessin) {
        dessin = new QImage(dessinerDefinition(t, QColor(versQRgb(doc.CouleurFond)), ratio, options.markToWrite));
        dessins.insert(cle, dessin);
    }
    p.drawImage(cellRect.topLeft(), *dessin);
}

void GridRenderer::drawGrid(QPainter &p, const GridDocument &doc, const QRect &exposed,
                            const Options &options)
{
    const int cols = doc.ColCount();
    const int rows = doc.RowCount();
    const int largeur = cols * Pas;
    const int hauteur = rows * Pas;

    p.save();
    // Beyond the last column and row: the grid's background.
    p.fillRect(exposed, Qt::white);

    const int c0 = std::max(0, exposed.left() / Pas);
    const int c1 = std::min(cols - 1, exposed.right() / Pas);
    const int r0 = std::max(0, exposed.top() / Pas);
    const int r1 = std::min(rows - 1, exposed.bottom() / Pas);

    // Grid lines: one pixel on the right of and below every cell. Vector
    // output strokes them, as viewers keep a stroke visible at any zoom but
    // may drop a thin filled rectangle; and draws them after the cells, so
    // that a cell's fill rounded outwards by a rasteriser does not hide them.
    const auto ligne = [&p, &options](const QRect &r) {
        if (!options.vector) {
            p.fillRect(r, couleurLignes());
            return;
        }
        p.setPen(QPen(couleurLignes(), 1, Qt::SolidLine, Qt::FlatCap));
        const QRectF f(r);
        if (r.width() == 1)
            p.drawLine(QPointF(f.center().x(), f.top()), QPointF(f.center().x(), f.bottom()));
        else
            p.drawLine(QPointF(f.left(), f.center().y()), QPointF(f.right(), f.center().y()));
        p.setPen(Qt::NoPen);
    };
    const auto lignes = [&] {
        for (int c = c0; c <= c1; ++c)
            ligne(QRect(c * Pas + LargeurCase, 0, 1, hauteur));
        for (int r = r0; r <= r1; ++r)
            ligne(QRect(0, r * Pas + LargeurCase, largeur, 1));
    };
    p.setPen(Qt::NoPen);
    if (!options.vector)
        lignes();

    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (c == options.editingCol && r == options.editingRow)
                continue;
            const QRect cellule(c * Pas, r * Pas, LargeurCase, LargeurCase);
            const bool courante = c == options.currentCol && r == options.currentRow;
            if (!options.vector || courante)
                p.fillRect(cellule, courante && !options.hasFocus ? options.selectionColor
                                                                  : QColor(Qt::white));
            p.save();
            p.setClipRect(cellule);
            SG1DrawCell(p, doc, c, r, cellule, options);
            p.restore();
            if (courante && options.hasFocus) {
                QPen pointille(Qt::black, 1, Qt::DotLine);
                p.setPen(pointille);
                p.setBrush(Qt::NoBrush);
                p.drawRect(cellule.adjusted(0, 0, -1, -1));
                p.setPen(Qt::NoPen);
            }
        }
    }

    if (options.vector)
        lignes();

    // Markers above the cells, later slots above earlier ones.
    for (int i = 1; i < doc.Fleches.size(); ++i) {
        const TImg &f = doc.Fleches[i];
        if (!f.Visible)
            continue;
        const QImage &img = imageFleche(f);
        if (img.isNull() || !rectFleche(f).intersects(exposed))
            continue;
        if (options.vector)
            p.fillPath(contourFleche(f.Tag).translated(f.Left, f.Top), Qt::black);
        else
            p.drawImage(QPoint(f.Left, f.Top), img);
    }

    if (options.drawOverlay)
        drawOverlay(p, doc);
    if (options.frame) {
        ligne(QRect(0, 0, largeur, 1));
        ligne(QRect(0, 0, 1, hauteur));
    }
    p.restore();
}

void GridRenderer::drawOverlay(QPainter &p, const GridDocument &doc)
{
    const PictureOverlay &o = doc.image;
    if (!o.Shown || o.Width <= 0 || o.Height <= 0)
        return;
    const QRect bloc(o.contentLeft(), o.contentTop(), o.Width, o.Height);
    p.fillRect(bloc, Qt::white);
    if (!o.picture.isNull())
        p.drawImage(bloc, o.picture);
}

QImage GridRenderer::snapshot(const GridDocument &doc)
{
    QImage img(doc.ColCount() * Pas, doc.RowCount() * Pas, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawGrid(p, doc, img.rect(), Options{});
    p.end();
    return img;
}

int GridRenderer::flecheEn(const GridDocument &doc, const QPoint &pos)
{
    for (int i = int(doc.Fleches.size()) - 1; i >= 1; --i) {
        const TImg &f = doc.Fleches[i];
        if (f.Visible && !imageFleche(f).isNull() && rectFleche(f).contains(pos))
            return i;
    }
    return 0;
}

} // namespace kelvano
