/*
 * Lays out and draws the pages of the publishing output, in millimetres. composerPages groups the
 * grids, has empiler stack each group from (0, 0), then moves and scales the stack onto a page cut
 * to it or onto an A4 sheet. dessinerPage later replays that layout through RenduPublication,
 * deciding no positions itself except the title's baseline and cut.
 */
#include "PagePublication.h"

#include "PolicesPublication.h"
#include "RenduPublication.h"
#include "TexteImprimable.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvano {

namespace {

constexpr double MmParPoint = 25.4 / 72;
constexpr double EcartTitreMm = 5;

double mmEntiers(double mm) { return std::ceil(mm - 1e-6); }

// The title's line height: 14 points are 4.94 mm, times 1.25 makes about 6.17 mm.
double hauteurTitre() { return TitrePt * MmParPoint * 1.25; }

// The grids of one page, stacked from (0, 0) at their own scale: the
// second, when there is one, below the first a cell apart and centred.
QList<GrillePlacee> empiler(const QSizeF &grilleMm, const QList<bool> &contenus, const DemandePublication &demande,
                            QSizeF &taille)
{
    QList<GrillePlacee> grilles;
    taille = QSizeF();
    for (qsizetype i = 0; i < contenus.size(); ++i) {
        GrillePlacee g;
        g.lettres = contenus.at(i);
        g.echelle = i == 0 ? 1.0 : demande.reductionSolution / 100.0;
        g.compacte = i > 0;
        const QSizeF s = grilleMm * g.echelle;
        // For a 100 x 80 mm grid with 10 mm cells and a 50 % solution, the second grid is 50 x 40
        // mm at y = 90, then centred at x = 25; the stack measures 100 x 130 mm.
        const double y = i == 0 ? 0 : taille.height() + demande.style.tailleCaseMm;
        g.place = QRectF(QPointF(0, y), s);
        grilles.append(g);
        taille = QSizeF(std::max(taille.width(), s.width()), y + s.height());
    }
    for (GrillePlacee &g : grilles)
        g.place.moveLeft((taille.width() - g.place.width()) / 2);
    return grilles;
}

} // namespace

double PagePublication::echelleGrille() const
{
    return grilles.isEmpty() ? 1.0 : grilles.constFirst().echelle;
}

QList<PagePublication> composerPages(const QSizeF &grilleMm, const QList<bool> &contenus,
                                     const DemandePublication &demande)
{
    QList<QList<bool>> groupes;
    if (demande.memePage && contenus.size() > 1)
        groupes.append(contenus);
    else
        for (bool c : contenus)
            groupes.append(QList<bool>{c});

    QList<PagePublication> pages;
    for (const QList<bool> &groupe : groupes) {
        PagePublication page;
        QSizeF contenu;
        const QList<GrillePlacee> grilles = empiler(grilleMm, groupe, demande, contenu);
        QPointF origine;
        double echelle = 1;
        if (demande.page == FormatPage::Grille) {
            // The page grows to whole millimetres, so the grid is centred in what the rounding
            // added, less than a millimetre each way.
            page.tailleMm = QSizeF(mmEntiers(contenu.width()), mmEntiers(contenu.height()));
            origine = QPointF((page.tailleMm.width() - contenu.width()) / 2,
                              (page.tailleMm.height() - contenu.height()) / 2);
        } else {
            page.titre = texteImprimable(demande.titre).trimmed();
            const double bandeau = page.titre.isEmpty() ? 0 : hauteurTitre() + EcartTitreMm;
            // Portrait, unless the grids are shrunk less across the sheet.
            double meilleure = -1;
            // The scale is capped at 1, so grids shrink but are not enlarged, and the 1e-9 leaves
            // a tie to portrait, tried first. Without a title, a 250 x 100 mm stack gets 180 / 250
            // = 0.72 in portrait and 1 in landscape, which wins.
            for (const QSizeF &feuille : {A4Mm, A4Mm.transposed()}) {
                const QSizeF zone(feuille.width() - 2 * MargeA4Mm, feuille.height() - 2 * MargeA4Mm - bandeau);
                const double e = std::min({1.0, zone.width() / contenu.width(), zone.height() / contenu.height()});
                if (e > meilleure + 1e-9) {
                    meilleure = e;
                    page.tailleMm = feuille;
                    origine = QPointF(MargeA4Mm + (zone.width() - contenu.width() * e) / 2, MargeA4Mm + bandeau);
                }
            }
            echelle = meilleure;
            if (!page.titre.isEmpty())
                page.rectTitre = QRectF(MargeA4Mm, MargeA4Mm, page.tailleMm.width() - 2 * MargeA4Mm, hauteurTitre());
        }
        for (GrillePlacee g : grilles) {
            // Places scale about the stack's corner, and the scales multiply: a 50 % solution on a
            // sheet shrunk to 0.72 is drawn at 0.36.
            g.place = QRectF(origine + g.place.topLeft() * echelle, g.place.size() * echelle);
            g.echelle *= echelle;
            page.grilles.append(g);
        }
        pages.append(page);
    }
    return pages;
}

void dessinerPage(QPainter &p, const PagePublication &page, const RenduPublication &rendu)
{
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), page.tailleMm), Qt::white);
    if (!page.titre.isEmpty()) {
        const QFont police = policeLettre();
        const QFontMetricsF m(police);
        // Text is measured at the reference size, so the width to elide to is divided by k: 180 mm
        // / 0.0494 is about 3645 units.
        const double k = TitrePt * MmParPoint / TailleReferencePx;
        const QString titre = m.elidedText(page.titre, Qt::ElideRight, page.rectTitre.width() / k);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(police);
        p.setPen(Qt::black);
        p.translate(page.rectTitre.center().x() - m.horizontalAdvance(titre) * k / 2,
                    page.rectTitre.top() + m.ascent() * k);
        p.scale(k, k);
        p.drawText(QPointF(0, 0), titre);
    }
    // Undoes the title's translation and scale, which would otherwise displace every grid below.
    p.restore();
    for (const GrillePlacee &g : page.grilles) {
        p.save();
        p.translate(g.place.topLeft());
        p.scale(g.echelle, g.echelle);
        rendu.dessiner(p, g.lettres, g.compacte);
        p.restore();
    }
}

} // namespace kelvano
