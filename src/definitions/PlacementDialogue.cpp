#include "PlacementDialogue.h"

#include <algorithm>

namespace kelvano {

namespace {

// The gap between the cell and the window.
constexpr int Ecart = 8;

// `debut` moved so that [debut, debut + longueur) lies in [min, max), or at
// `min` when it is longer than that.
int garder(int debut, int longueur, int min, int max)
{
    return std::max(min, std::min(debut, max - longueur));
}

} // namespace

QPoint placementDialogue(const QRect &cible, const QSize &taille, const QRect &ecran)
{
    const int gauche = ecran.left();
    const int droite = ecran.right() + 1;
    const int haut = ecran.top();
    const int bas = ecran.bottom() + 1;
    const int l = taille.width();
    const int h = taille.height();
    // Beside the cell, its top on the cell's top as far as the screen lets it.
    const int y = garder(cible.top(), h, haut, bas);
    if (cible.right() + 1 + Ecart + l <= droite)
        return {cible.right() + 1 + Ecart, y};
    if (cible.left() - Ecart - l >= gauche)
        return {cible.left() - Ecart - l, y};
    // Too wide for either side: under or over the cell.
    const int x = garder(cible.left(), l, gauche, droite);
    if (cible.bottom() + 1 + Ecart + h <= bas)
        return {x, cible.bottom() + 1 + Ecart};
    if (cible.top() - Ecart - h >= haut)
        return {x, cible.top() - Ecart - h};
    return {garder(cible.right() + 1 + Ecart, l, gauche, droite), y};
}

} // namespace kelvano
