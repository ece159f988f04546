#pragma once

#include "document/GridDocument.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <optional>
#include <vector>

namespace kelvano {

// What the answers of a grid are made of, cell by cell: definition cells and
// the cells under the shown picture (a block) separate answers; every other
// cell holds a letter or is empty.
class CarteGrille
{
public:
    explicit CarteGrille(const GridDocument &doc);

    int colonnes() const { return m_colonnes; }
    int rangs() const { return m_rangs; }
    bool dansGrille(int c, int r) const { return c >= 0 && r >= 0 && c < m_colonnes && r < m_rangs; }
    bool definition(int c, int r) const { return dansGrille(c, r) && m_genre[index(c, r)] == Definition; }
    bool sousImage(int c, int r) const { return dansGrille(c, r) && m_genre[index(c, r)] == Image; }
    // A cell that can hold a letter of an answer.
    bool ouverte(int c, int r) const { return dansGrille(c, r) && m_genre[index(c, r)] == Lettre; }
    // The cell's letter, folded to A-Z ('É' -> 'E'); '?' when it is empty
    // (no text or a blank); any other single character as it is.
    QChar lettre(int c, int r) const { return m_lettres[index(c, r)]; }

private:
    enum Genre : char { Lettre, Definition, Image };
    std::size_t index(int c, int r) const { return std::size_t(r) * std::size_t(m_colonnes) + std::size_t(c); }

    int m_colonnes;
    int m_rangs;
    std::vector<Genre> m_genre;
    std::vector<QChar> m_lettres;
};

// The cells of the grid under the shown picture, by column and row: those
// whose centre lies inside the picture's block.
bool celluleSousImage(const GridDocument &doc, int c, int r);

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

// Arrow markers seen from the cells: a marker of kind `g` placed from cell
// (c, r) lies across that cell's right edge (D, DB) or bottom edge (B, BD)
// and points at the answer starting in the neighbour cell there.
struct PlaceFleche
{
    QPoint cellule;  // the cell it was placed from
    QPoint cible;    // the first cell of the answer it announces
    bool horizontal; // the answer's direction
};

// The marker's top-left pixel, in grid content coordinates.
QPoint positionFleche(TGenreFleche g, int c, int r);
// Where the answer of a marker of kind `g` placed from (c, r) starts and runs.
PlaceFleche placeFleche(TGenreFleche g, int c, int r);
// The place of a marker read back from its kind and pixels; nothing when
// its kind is unknown or its pixels are not those any cell gives that kind
// (a hand-edited file). The cell may lie outside the grid.
std::optional<PlaceFleche> placeFleche(const TImg &f);

} // namespace kelvano
