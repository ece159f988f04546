#pragma once

#include "document/GridDocument.h"

#include <QChar>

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
    // Puts a letter ('?' for none) in an open cell, as a fill would.
    void definirLettre(int c, int r, QChar lettre) { m_lettres[index(c, r)] = lettre; }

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

} // namespace kelvano
