#pragma once

#include "document/CarteGrille.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <optional>

namespace kelvano {

// A run: a maximal horizontal or vertical sequence of two or more open cells,
// ended by a definition cell, a cell under the picture or the grid's edge.
struct Emplacement
{
    bool horizontal = true;
    int col = 0; // first cell
    int row = 0;
    int longueur = 0;

    QPoint cellule(int i) const { return horizontal ? QPoint(col + i, row) : QPoint(col, row + i); }
    QPoint premiere() const { return QPoint(col, row); }
    // Position of the cell in the run, or -1.
    int position(QPoint p) const
    {
        const int i = horizontal ? p.x() - col : p.y() - row;
        const bool aligne = horizontal ? p.y() == row : p.x() == col;
        return aligne && i >= 0 && i < longueur ? i : -1;
    }
    friend bool operator==(const Emplacement &, const Emplacement &) = default;
};

// Every run of the grid: the horizontal ones row by row from the top, then
// the vertical ones column by column from the left.
QVector<Emplacement> emplacements(const CarteGrille &carte);

// The run's letters with '?' for its empty cells.
QString motifEmplacement(const CarteGrille &carte, const Emplacement &e);

// The run through cell (c, r) in the given direction, if the cell is in one.
std::optional<Emplacement> emplacementEn(const CarteGrille &carte, int c, int r, bool horizontal);

} // namespace kelvano
