#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvano {

// What a cell of a layout holds. `Inconnue` only while a layout is laid.
enum class GenreCase : std::uint8_t { Inconnue, Lettre, Definition, Image };

// Where the definition cells of an arrow-word go: every cell a letter, a
// definition or under the picture.
class Disposition
{
public:
    Disposition() = default;
    // The cells of `blocImage` (in cells) under the picture, every other
    // cell still to lay.
    Disposition(int colonnes, int rangs, const QRect &blocImage = {});

    int colonnes() const { return m_colonnes; }
    int rangs() const { return m_rangs; }
    const QRect &blocImage() const { return m_bloc; }
    bool dansGrille(int c, int r) const { return c >= 0 && r >= 0 && c < m_colonnes && r < m_rangs; }
    // Outside the grid reads as under the picture: both end answers and
    // announce none.
    GenreCase genre(int c, int r) const
    {
        return dansGrille(c, r) ? m_cases[std::size_t(r * m_colonnes + c)] : GenreCase::Image;
    }
    GenreCase genre(QPoint p) const { return genre(p.x(), p.y()); }
    void definir(int c, int r, GenreCase g) { m_cases[std::size_t(r * m_colonnes + c)] = g; }
    // Lays a cell before the search, which keeps it (a theme word's cells).
    void fixer(int c, int r, GenreCase g)
    {
        definir(c, r, g);
        m_fixes[std::size_t(r * m_colonnes + c)] = true;
    }
    bool fixe(int c, int r) const { return dansGrille(c, r) && m_fixes[std::size_t(r * m_colonnes + c)]; }
    int nombre(GenreCase g) const;

    friend bool operator==(const Disposition &, const Disposition &) = default;

private:
    int m_colonnes = 0;
    int m_rangs = 0;
    QRect m_bloc;
    std::vector<GenreCase> m_cases;
    std::vector<bool> m_fixes;
};

struct OptionsDisposition
{
    // Of an answer: longer runs are harder to fill with ordinary words.
    int longueurMax = 9;
    // Above 1, more definition cells and shorter answers.
    double densite = 1.0;
    // The same seed gives the same layout.
    std::uint64_t graine = 0;
    // Search steps of one attempt before it starts again with other draws;
    // 0: four per cell to lay, which leaves room to undo a few rows.
    int etapesMax = 0;
    int essaisMax = 60;
};

// Lays the definition cells of an arrow-word of that size around the
// picture's block (in cells, empty for none), following the conventions:
// - the first row and first column alternate definition and letter cells,
//   starting with a definition (again after the picture when it lies there);
// - every answer (a run of 2 or more letters) starts beside a definition
//   cell that announces it (left of its first letter or above it), each
//   definition cell announcing one or two answers;
// - every letter is in an answer and, except along the edges of the grid
//   and of the picture, in two; no answer longer than `longueurMax`;
// - a definition cell inside the grid sits where an answer ends;
// - at most 30 % of the cells outside the picture are definition cells.
// The cells `depart` has laid already (fixed ones) are kept. Nothing when no
// layout was found within the attempts.
std::optional<Disposition> disposer(const Disposition &depart, const OptionsDisposition &options);

// Lays the cells of `zone` again, keeping the others (and the fixed ones)
// and the rules; the cells of the zone are laid differently from before.
// False, `disposition` unchanged, when no new layout of the zone fits.
bool redisposer(Disposition &disposition, const QRect &zone, const OptionsDisposition &options);

// Whether the layout follows the conventions above (the rules `disposer`
// keeps), for a layout read back or changed by hand.
bool dispositionValide(const Disposition &disposition, int longueurMax);

// The kind the alternation of the first row and column gives cell (c, r):
// a definition or a letter there, `Inconnue` elsewhere.
GenreCase genreAlternance(const Disposition &disposition, int c, int r);

// The largest number of definition cells the layout may hold.
int definitionsMax(const Disposition &disposition);

} // namespace kelvano
