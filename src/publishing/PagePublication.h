#pragma once

#include "publishing/DemandePublication.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace kelvano {

class RenduPublication;

// A grid's place on a page: drawn at `echelle` from `place`'s top-left.
struct GrillePlacee
{
    bool lettres = false;
    bool compacte = false; // a reduced solution: letters, no clues
    QRectF place;          // millimetres on the page
    double echelle = 1;
};

// One page of the publishing output, in millimetres.
struct PagePublication
{
    QSizeF tailleMm; // whole millimetres
    QString titre;   // empty for none
    QRectF rectTitre;
    QList<GrillePlacee> grilles;

    // The scale of the page's first grid: below 1 when shrunk to fit A4.
    double echelleGrille() const;
};

constexpr double MargeA4Mm = 15;
constexpr double TitrePt = 14;
const QSizeF A4Mm(210, 297);

// The pages of `contenus` (false: blank grid, true: solution, in order),
// for a grid of `grilleMm` at `demande`'s settings: one page each, or both
// on one page when asked; cut to the grid, or on A4.
QList<PagePublication> composerPages(const QSizeF &grilleMm, const QList<bool> &contenus,
                                     const DemandePublication &demande);

// Draws `page` from (0, 0), the painter's unit being the millimetre.
void dessinerPage(QPainter &p, const PagePublication &page, const RenduPublication &rendu);

} // namespace kelvano
