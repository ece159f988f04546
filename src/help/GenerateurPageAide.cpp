// Build-time tool: makes the help page Kelvano.html from its template and
// the help picture Image.jpg, drawing every picture with the program's own
// renderer and tool-bar pictures so that the help shows what the editor shows.
//
//   kelvano_aide <Kelvano.html.in> <output folder>

#include "app/GridRenderer.h"
#include "app/ImageList2.h"
#include "document/EcritureFichier.h"
#include "document/GridDocument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>

using namespace kelvano;

namespace {

// Embeds the picture in the page itself, so the finished HTML needs no picture files beside it.
QString dataUri(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(octets.toBase64());
}

// The clue lines of the worked example, as the definitions dialog holds them.
const QStringList exempleLignes[3] = {
    {QStringLiteral("CAPITALE"), QStringLiteral("ITALIENNE"), QString()},
    {QStringLiteral("NOTE"), QString(), QString()},
    {QStringLiteral("FLEUVE"), QStringLiteral("D'EGYPTE"), QString()},
};

// A small puzzle: one definition cell with its three clues, answered by
// ROME (D), RE (DB) and NIL (B).
GridDocument documentExemple()
{
    GridDocument doc;
    doc.setColCount(5);
    doc.setRowCount(4);
    doc.clearFleches();
    const QString crlf = QStringLiteral("\r\n");
    // Seven lines in all: text at 0 and 1, a separator at 2, text at 3, a separator at 4, text at
    // 5 and 6. imageAide places its badges by these indexes, so a change here must be followed
    // there.
    doc.setCell(0, 0, QStringLiteral("CAPITALE") + crlf + QStringLiteral("ITALIENNE") + crlf + LigneTrait
                          + crlf + QStringLiteral("NOTE") + crlf + LigneTrait + crlf
                          + QStringLiteral("FLEUVE") + crlf + QStringLiteral("D'EGYPTE") + crlf);
    // Indexed by row, then column, whereas setCell takes the column first. A nullptr leaves its
    // cell alone. The R and E of column 1 serve both ROME, read across, and RE, read down.
    const char *lettres[4][5] = {
        {nullptr, "R", "O", "M", "E"},
        {"N", "E", nullptr, nullptr, nullptr},
        {"I", nullptr, nullptr, nullptr, nullptr},
        {"L", nullptr, nullptr, nullptr, nullptr},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if (lettres[r][c])
                doc.setCell(c, r, QString::fromLatin1(lettres[r][c]));
    auto fleche = [&doc](int genre, int left, int top) {
        TImg f;
        f.Tag = genre;
        f.Left = left;
        f.Top = top;
        doc.Fleches.append(f);
    };
    // Positions are in grid pixels beside the definition cell at (0, 0). The first two share Left
    // 71 and differ in Top, so the arrow of ROME stands above that of RE; the arrow of NIL lies
    // below the cell.
    fleche(gfD, 71, 4);
    fleche(gfDB, 71, 30);
    fleche(gfB, 10, 71);
    return doc;
}

QImage flecheAgrandie(int genre)
{
    const QImage &modele = GridRenderer::modeleFleche(genre);
    // The fast transformation repeats pixels instead of blending them, so the small arrow keeps
    // its hard edges at three times its size.
    return modele.scaled(modele.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage iconeOutil(int index)
{
    return ImageList2(index).pixmap(QSize(20, 20)).toImage();
}

// Draws the shaft, then two 12 pixel wings at the tip. The line l starts at the tip and runs back
// to the tail, so turning it by 30 degrees each way gives the wings: for an arrow pointing right
// its angle is 180, and the wings go at 210 and 150.
void fleche(QPainter &p, const QPointF &de, const QPointF &a)
{
    p.drawLine(de, a);
    QLineF l(a, de);
    for (int sens : {30, -30}) {
        QLineF aile = l;
        aile.setLength(12);
        aile.setAngle(l.angle() + sens);
        p.drawLine(aile);
    }
}

// Sizes are given in pixels, not points, so the text fits the fixed layout whatever the screen's
// resolution.
QFont police(int pixels, bool gras = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

// Image.jpg: the dialog's nine boxes on the left, the definition cell they
// make on the right, enlarged, with its arrows.
QImage imageAide()
{
    // The layout is in fixed pixels of this canvas. A new QImage holds undefined pixels, so it
    // must be filled before anything is drawn.
    QImage image(1280, 810, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor ardoise(0x52, 0x68, 0x76);
    const QColor rouge(213, 0, 0);
    const QColor marine(0, 0, 128);

    p.setPen(marine);
    p.setFont(police(30, true));
    p.drawText(QRect(0, 14, image.width(), 40), Qt::AlignCenter,
               QStringLiteral("Comment se compose une case de définition"));

    // Left: the panel of the definitions dialog, 1.5 times its size.
    const QRectF panneau(30, 80, 500, 520);
    // The larger rectangle goes first; the panel then covers its middle and leaves a border 8
    // pixels wide.
    p.fillRect(panneau.adjusted(-8, -8, 8, 8), ardoise);
    p.fillRect(panneau, QColor(0xDF, 0xDE, 0xDF));
    p.setPen(Qt::black);
    p.setFont(police(15, true));
    p.drawText(panneau.adjusted(10, 8, -10, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Dialogue des définitions"));

    const QColor fonds[3] = {QColor(138, 255, 255), Qt::white, QColor(244, 255, 244)};
    const QColor traits[3] = {QColor(0, 150, 170), QColor(120, 120, 120), QColor(0, 150, 60)};
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(18);
    courier.setBold(true);
    const qreal xBoite = panneau.left() + 170;
    const qreal largeurBoite = 170;
    // Top of the current clue's block. It moves down 110 per clue, from 130 to 460 after the loop,
    // and the buttons are placed from that last value.
    qreal y = panneau.top() + 50;
    QRectF derniereBoite;
    for (int d = 0; d < 3; ++d) {
        p.setPen(QColor(0x22, 0x44, 0x88));
        p.setFont(police(15, true));
        p.fillRect(QRectF(panneau.left() + 16, y, 140, 96), QColor(0xD8, 0xE0, 0x84).lighter(115));
        p.drawText(QRectF(panneau.left() + 22, y + 4, 130, 90), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Définition %1\n1 à 3 lignes de 12 lettres maximum").arg(d + 1));
        for (int l = 0; l < 3; ++l) {
            // Three boxes 29 high at a step of 32 take 93 pixels, which fits the 96 of the
            // coloured label at their left.
            const QRectF boite(xBoite, y + l * 32, largeurBoite, 29);
            p.fillRect(boite, fonds[d]);
            p.setPen(QPen(traits[d], 1.5));
            p.drawRect(boite);
            p.setPen(Qt::black);
            p.setFont(courier);
            p.drawText(boite.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, exempleLignes[d][l]);
            derniereBoite = boite;
        }
        y += 110;
        // Separators go between clues, so there is none after the third. As y has already moved
        // on, y - 11 is 99 below the top of the block just drawn, 6 pixels under its last box.
        if (d < 2) {
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(QPointF(xBoite + 3, y - 11), QPointF(xBoite + largeurBoite - 3, y - 11));
        }
    }
    // The buttons under the boxes.
    const QRectF valide(panneau.left() + 16, y + 6, 300, 34);
    const QRectF oui(panneau.left() + 16, y + 46, 468, 34);
    for (const auto &[rect, texte] : {std::pair{valide, QStringLiteral("Valider/vérifier si correct")},
                                      std::pair{oui, QStringLiteral("Ecrire sur votre grille et Sortir")}}) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(rect, 4, 4);
        p.setPen(marine);
        p.setFont(police(16, true));
        p.drawText(rect, Qt::AlignCenter, texte);
    }
    // The button brush would otherwise stay set and fill shapes drawn later.
    p.setBrush(Qt::NoBrush);

    // Notes beside the boxes.
    p.setPen(rouge);
    p.setFont(police(15, true));
    // Comes to 386, so notes 130 wide end at 516, inside the panel's right edge at 530. Their tops
    // follow the 110 step of the clue blocks.
    const qreal xNote = xBoite + largeurBoite + 16;
    p.drawText(QRectF(xNote, panneau.top() + 50, 130, 90), Qt::TextWordWrap,
               QStringLiteral("12 lettres au plus par ligne"));
    p.drawText(QRectF(xNote, panneau.top() + 160, 130, 90), Qt::TextWordWrap,
               QStringLiteral("Une case vide est sautée"));
    p.drawText(QRectF(xNote, panneau.top() + 270, 130, 90), Qt::TextWordWrap,
               QStringLiteral("1 espace = une ligne blanche"));

    // Right: an extract of the puzzle, enlarged, drawn by the same renderer
    // as the screen.
    const GridDocument doc = documentExemple();
    const qreal echelle = 2.6;
    const QPointF origine(700, 80);
    // The extract takes in the definition cell and the start of each answer, not the whole 5 by 4
    // grid.
    const int colonnes = 3, rangs = 2;
    // Drawn at a pixel ratio of `echelle`, so text and lines stay sharp.
    QImage extrait(QSize(colonnes * Pas + 1, rangs * Pas + 1) * echelle, QImage::Format_RGB32);
    extrait.setDevicePixelRatio(echelle);
    extrait.fill(Qt::white);
    {
        // The inner block ends this painter before the extract is drawn on the page and its pixels
        // are read.
        QPainter q(&extrait);
        // Shifts the grid by one unit, leaving the first row and column of the image free for the
        // frame. That is why the frame is filled at -1 and the image is one unit larger than the
        // cells.
        q.translate(1, 1);
        GridRenderer::drawGrid(q, doc, QRect(0, 0, colonnes * Pas, rangs * Pas), GridRenderer::Options{});
        // The grid's frame on the left and at the top.
        q.fillRect(QRectF(-1, -1, colonnes * Pas + 1, 1), Qt::black);
        q.fillRect(QRectF(-1, -1, 1, rangs * Pas + 1), Qt::black);
    }
    // Moved back by one enlarged unit, the width of the frame, so that the grid's own corner falls
    // exactly on origine.
    p.drawImage(QRectF(origine - QPointF(echelle, echelle), QSizeF(colonnes * Pas + 1, rangs * Pas + 1) * echelle),
                extrait);

    // "Ecrire sur votre grille" puts the text into the cell.
    p.setPen(QPen(rouge, 4));
    // The tip stops 44 pixels left of the grid. The badges reach 33 pixels out (centre at 20,
    // radius 13), so the arrow does not touch them.
    fleche(p, QPointF(oui.right() + 12, oui.center().y()), QPointF(origine.x() - 44, origine.y() + 150));

    // Numbered badges beside the lines of the cell, explained below the grid.
    auto pastille = [&](const QPointF &centre, const QString &texte, const QColor &couleur) {
        // Leaves a white pen set, so whatever is drawn after a badge has to choose its own pen.
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawEllipse(centre, 13, 13);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::white);
        p.setFont(police(16, true));
        p.drawText(QRectF(centre.x() - 13, centre.y() - 13, 26, 26), Qt::AlignCenter, texte);
    };
    // The bands of dark rows in the definition cell, top to bottom: its text
    // lines and separators as the renderer laid them out.
    QList<QPair<int, int>> bandes;
    // pixel() works in real image pixels, not in units of the device pixel ratio, so every grid
    // position is multiplied by echelle. The scan starts at row 4, past the 2.6 pixels of the
    // frame, and looks at columns 15 to 170, within the cell's side edges.
    for (int y = int(std::ceil(echelle)) + 1, debut = -1; y < int(Pas * echelle); ++y) { // below the frame
        bool sombre = false;
        for (int x = int(6 * echelle); x < int(66 * echelle) && !sombre; ++x)
            sombre = qGray(extrait.pixel(x, y)) < 96;
        // A band opens at its first dark row and closes at the first light row after it, so its
        // second number is one past the end. A band still open when the scan stops is not kept.
        if (sombre && debut < 0)
            debut = y;
        if (!sombre && debut >= 0) {
            bandes.append({debut, y});
            debut = -1;
        }
    }
    // Gives the page height of the middle of a run of bands. With bands {20, 32} and {38, 50},
    // milieu(0, 1) is 80 - 2.6 + 35 = 112.4; the 2.6 is there because the image was drawn that
    // much above origine. If the renderer gave fewer bands than expected, the mark goes to the top
    // of the grid instead of reading past the list.
    auto milieu = [&](int premiere, int derniere) {
        if (derniere >= bandes.size())
            return origine.y();
        return origine.y() - echelle + (bandes[premiere].first + bandes[derniere].second) / 2.0;
    };
    const qreal xPastille = origine.x() - 20;
    // Band numbers are the line numbers of the cell's text in documentExemple: clue 1 covers bands
    // 0 and 1, clue 2 band 3, clue 3 bands 5 and 6.
    pastille(QPointF(xPastille, milieu(0, 1)), QStringLiteral("1"), marine);
    pastille(QPointF(xPastille, milieu(3, 3)), QStringLiteral("2"), marine);
    pastille(QPointF(xPastille, milieu(5, 6)), QStringLiteral("3"), marine);
    p.setPen(QPen(rouge, 2));
    // Bands 2 and 4 are the separators; a red stroke marks each at the height of the badges.
    for (int n : {2, 4})
        p.drawLine(QPointF(xPastille - 12, milieu(n, n)), QPointF(xPastille + 12, milieu(n, n)));

    // The lambda below captures this by reference and adds 28 after each entry, so the order of
    // the calls is the order on the page.
    qreal yLegende = origine.y() + rangs * Pas * echelle + 24;
    const qreal xLegende = origine.x() - 36;
    // The mark comes from what is passed: a badge text first, else a picture, else, with both
    // empty, the red stroke that stands for a separator.
    auto legende = [&](const QImage &icone, const QString &badge, const QString &texte) {
        if (!badge.isEmpty())
            pastille(QPointF(xLegende + 13, yLegende + 11), badge, marine);
        else if (!icone.isNull())
            p.drawImage(QRectF(xLegende + 1, yLegende - 1, 24, 22), icone);
        else {
            p.setPen(QPen(rouge, 2));
            p.drawLine(QPointF(xLegende + 1, yLegende + 11), QPointF(xLegende + 25, yLegende + 11));
        }
        p.setPen(Qt::black);
        p.setFont(police(16));
        p.drawText(QRectF(xLegende + 36, yLegende, 560, 24), Qt::AlignLeft | Qt::AlignVCenter, texte);
        yLegende += 28;
    };
    legende({}, QStringLiteral("1"), QStringLiteral("Définition 1 : CAPITALE ITALIENNE"));
    legende({}, QStringLiteral("2"), QStringLiteral("Définition 2 : NOTE"));
    legende({}, QStringLiteral("3"), QStringLiteral("Définition 3 : FLEUVE D'EGYPTE"));
    legende({}, QString(), QStringLiteral("Trait de séparation, mis entre deux définitions"));
    legende(GridRenderer::modeleFleche(gfD), QString(), QStringLiteral("Flèche D : ROME, vers la droite"));
    legende(GridRenderer::modeleFleche(gfDB), QString(), QStringLiteral("Flèche DB : RE, depuis la case de droite vers le bas"));
    legende(GridRenderer::modeleFleche(gfB), QString(), QStringLiteral("Flèche B : NIL, vers le bas"));

    p.setPen(Qt::black);
    p.setFont(police(17));
    p.drawText(QRectF(40, 720, 1200, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Une case de définition reçoit jusqu'à 3 définitions de 1 à 3 lignes de 12 lettres, "
                              "séparées par un trait. Elle garde au plus 5 lignes de texte (les traits ne "
                              "comptent pas) : les lignes suivantes ne sont pas conservées. Une ligne d'un seul "
                              "espace donne une ligne blanche, pour centrer une définition courte. Choisissez "
                              "d'abord la case sur la grille, puis cliquez sur 'Défs' ; placez ensuite les "
                              "flèches avec les boutons D, DB, B et BD."));
    // Ends painting before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}

// Whole or not at all: a full disk fails the build instead of leaving a
// page cut short.
bool ecrire(const QString &chemin, const QByteArray &octets)
{
    // An empty text from ecrireFichierEntier means success; anything else is the reason, which
    // goes to the error output.
    if (const QString erreur = ecrireFichierEntier(chemin, octets); !erreur.isEmpty()) {
        std::fprintf(stderr, "kelvano_aide: %s\n", qPrintable(erreur));
        return false;
    }
    return true;
}

} // namespace

// Fills the template, writes the page, then draws and writes the picture. Returns 0 on success, 1
// when reading, filling, encoding or writing fails, and 2 for wrong arguments, so that a build
// stops on anything but 0.
int main(int argc, char *argv[])
{
    // Must be set before QGuiApplication is built, which loads the platform then. The offscreen
    // platform lets the tool run without a display; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which takes Qt's own options out of argc, so what is counted
    // is the program name and the two paths.
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvano_aide <Kelvano.html.in> <output folder>\n");
        return 2;
    }
    QFile modele(QString::fromLocal8Bit(argv[1]));
    if (!modele.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kelvano_aide: cannot read %s\n", argv[1]);
        return 1;
    }
    QString page = QString::fromUtf8(modele.readAll());
    const QDir sortie(QString::fromLocal8Bit(argv[2]));

    // Relies on the arrow kinds being consecutive from gfD to gfBD; their numeric values are the
    // numbers used in the template.
    for (int genre = gfD; genre <= gfBD; ++genre)
        page.replace(QStringLiteral("@FLECHE_%1@").arg(genre), dataUri(flecheAgrandie(genre)));
    // Highest first, so that @ICONE_1@ does not eat the start of @ICONE_13@.
    for (int i = 20; i >= 0; --i)
        page.replace(QStringLiteral("@ICONE_%1@").arg(i), dataUri(iconeOutil(i)));
    page.replace(QStringLiteral("@EXEMPLE@"), dataUri(GridRenderer::snapshot(documentExemple())));

    // Whatever still looks like a placeholder was misspelt or out of range, such as @ICONE_21@,
    // and stops the tool before a file is written. The embedded pictures cannot match, since
    // Base64 has no @ sign.
    const QRegularExpression reste(QStringLiteral("@[A-Z_0-9]+@"));
    const QRegularExpressionMatch oubli = reste.match(page);
    if (oubli.hasMatch()) {
        std::fprintf(stderr, "kelvano_aide: unknown placeholder %s\n", qPrintable(oubli.captured()));
        return 1;
    }
    if (!ecrire(sortie.filePath(QStringLiteral("Kelvano.html")), page.toUtf8()))
        return 1;

    // Encoded in memory first, so an encoding failure is known before Image.jpg is touched and
    // ecrire receives the complete bytes.
    QByteArray octetsJpeg;
    QBuffer tamponJpeg(&octetsJpeg);
    tamponJpeg.open(QIODevice::WriteOnly);
    QImageWriter jpeg(&tamponJpeg, "jpg");
    jpeg.setQuality(92);
    if (!jpeg.write(imageAide())) {
        std::fprintf(stderr, "kelvano_aide: cannot encode Image.jpg: %s\n", qPrintable(jpeg.errorString()));
        return 1;
    }
    return ecrire(sortie.filePath(QStringLiteral("Image.jpg")), octetsJpeg) ? 0 : 1;
}
