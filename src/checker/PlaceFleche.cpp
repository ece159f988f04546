#include "PlaceFleche.h"

#include "document/GenreFleche.h"

namespace kelvano {

namespace {

// Each kind's pixel offset from its cell's top-left corner.
QPoint decalageFleche(TGenreFleche g)
{
    switch (g) {
    case gfD: return {LargeurCase, 4};
    case gfDB: return {LargeurCase, 30};
    case gfB: return {10, LargeurCase};
    case gfBD: return {40, LargeurCase};
    }
    return {};
}

} // namespace

QPoint positionFleche(TGenreFleche g, int c, int r)
{
    return QPoint(c * Pas, r * Pas) + decalageFleche(g);
}

PlaceFleche placeFleche(TGenreFleche g, int c, int r)
{
    const bool aDroite = g == gfD || g == gfDB;
    PlaceFleche p;
    p.cellule = QPoint(c, r);
    p.cible = aDroite ? QPoint(c + 1, r) : QPoint(c, r + 1);
    p.horizontal = g == gfD || g == gfBD;
    return p;
}

std::optional<PlaceFleche> placeFleche(const TImg &f)
{
    const std::optional<TGenreFleche> genre = genreFleche(f);
    if (!genre)
        return std::nullopt;
    const TGenreFleche g = *genre;
    const QPoint d = decalageFleche(g);
    const int x = f.Left - d.x();
    const int y = f.Top - d.y();
    // Placed markers sit at whole cells; a marker whose pixels match no cell
    // (negative or between two) belongs to none.
    if (x < 0 || y < 0 || x % Pas != 0 || y % Pas != 0)
        return std::nullopt;
    return placeFleche(g, x / Pas, y / Pas);
}

} // namespace kelvano
