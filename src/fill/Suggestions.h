#pragma once

#include "fill/Remplissage.h"

#include <optional>

namespace kelvano {

struct Suggestion
{
    QString mot;
    int score = 0;        // how ordinary (0-9)
    double ouverture = 0; // how many words the crossing runs keep (sum of log2)
};

struct Suggestions
{
    std::optional<Emplacement> emplacement; // the run, when the cell is in one
    QString motif;                          // its letters, '?' for empty cells
    QVector<Suggestion> mots;               // best first
    int total = 0;                          // how many words fit in all
};

// The words for the run through (c, r) in the given direction that fit its
// letters, are not already elsewhere in the grid, and leave every crossing
// run through one of its empty cells with at least one word; ordinary words
// first, then those leaving their crossings the most words. At most
// `maximum` of them are returned.
Suggestions suggererMots(const CarteGrille &carte, const TablesMots &tables, int c, int r, bool horizontal,
                         int maximum = 200);

} // namespace kelvano
