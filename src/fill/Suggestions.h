#pragma once

#include "fill/Remplissage.h"

#include <optional>

namespace kelvano {

struct Suggestion
{
    QString mot;
    int score = 0;        // how ordinary (0-9)
    double ouverture = 0; // how many words the crossing runs keep (sum of log2)
    // For a complete run: the crossing words it would turn into no word.
    QStringList casses;
};

struct Suggestions
{
    std::optional<Emplacement> emplacement; // the run, when the cell is in one
    QString motif;                          // its letters, '?' for empty cells
    // The run was complete: the words are those that fit once its own
    // letters are freed, the present word left out.
    bool complet = false;
    QVector<Suggestion> mots;               // best first
    int total = 0;                          // how many words fit in all
};

struct OptionsSuggestions
{
    // As for the fill: at the ordinary level no rare form and no word of a
    // lemma already in the grid.
    Exigence exigence = Exigence::Ordinaire;
    // The author's "Mots exclus", never suggested (nor the vulgar words).
    QStringList exclus;
};

// The words for the run through (c, r) in the given direction that fit its
// letters, are not already elsewhere in the grid, may be placed (see
// OptionsSuggestions), and leave every crossing run through one of its
// empty cells at least one other word than themselves; the best-scored
// first, then those leaving their crossings the most words. For a
// complete run, every word of its length that may be placed, those that
// break the fewest crossing words first. At most `maximum` of them are
// returned.
Suggestions suggererMots(const CarteGrille &carte, const TablesMots &tables, int c, int r, bool horizontal,
                         int maximum = 200, const OptionsSuggestions &options = {});

} // namespace kelvano
