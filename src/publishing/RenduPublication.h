#pragma once

#include "document/GridDocument.h"
#include "publishing/DispositionDefinition.h"
#include "publishing/StylePublication.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace kelvano {

// The publication renderer: the puzzle set for print, in millimetres, for
// every export and print (the window's grid keeps its own GridRenderer).
// Clue cells on the definition colour with their clues fitted (see
// DispositionDefinition), letters centred in black or the letter colour,
// thin inner lines and a heavier frame inside the grid's edge, arrows as
// vector shapes in the cell they point into, the picture over its block.
class RenduPublication
{
public:
    RenduPublication(const GridDocument &doc, const StylePublication &style);

    // The grid on paper.
    QSizeF tailleMm() const;
    // Draws the grid from (0, 0), the painter's unit being the millimetre.
    // `lettres`: the solution. `compacte`: clue cells as plain fills, no
    // clue text and no arrows (the small solution below a blank grid).
    void dessiner(QPainter &p, bool lettres, bool compacte = false) const;

    // Where cell (c, r)'s clues go: the cell less its lines, its margin and
    // any arrow that points into it.
    QRectF boiteDefinition(int c, int r) const;
    // Cell (c, r)'s clues as drawn.
    DispositionDefinition disposition(int c, int r) const;
    // The outline of an arrow of kind `genre` (gfD..gfBD) in a cell of side
    // `cote`, from the top-left corner of the cell it points into; empty for
    // another kind.
    static QPainterPath fleche(int genre, double cote);

private:
    // How far arrows reach into each cell from its left and top edges.
    struct Entree
    {
        double gauche = 0;
        double haut = 0;
    };
    void dessinerLettre(QPainter &p, const QString &t, const QRectF &cellule) const;
    void dessinerDefinition(QPainter &p, int c, int r) const;
    void dessinerFleches(QPainter &p) const;
    QRectF cellule(int c, int r) const;
    // The top-left corner of the cell the marker points into, in millimetres.
    QPointF coinFleche(const TImg &f) const;

    const GridDocument &m_doc;
    StylePublication m_style;
    QFont m_definition;
    QFont m_lettre;
    std::vector<Entree> m_entrees; // row by row
};

} // namespace kelvano
