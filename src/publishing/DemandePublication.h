#pragma once

#include "publishing/StylePublication.h"

#include <QString>

namespace kelvano {

enum class FormatPublication { Png, Svg, Pdf };
enum class ContenuPublication { Vierge, Solution, LesDeux };
// A page cut to the grid (whole millimetres), or an A4 sheet with margins
// and a title line.
enum class FormatPage { Grille, A4 };

constexpr int ResolutionDefaut = 300; // dots per inch
constexpr int ResolutionMin = 72;
constexpr int ResolutionMax = 1200;
constexpr int ReductionSolutionDefaut = 40; // per cent
constexpr int ReductionSolutionMin = 20;
constexpr int ReductionSolutionMax = 100;

// One export or print: what, how it is set, on what page, into which file.
struct DemandePublication
{
    ContenuPublication contenu = ContenuPublication::Vierge;
    FormatPublication format = FormatPublication::Pdf;
    StylePublication style;
    int resolution = ResolutionDefaut; // PNG only
    // PDF with both: the solution below the blank grid on its page, at
    // this size, as magazines print it, in place of a page each.
    bool memePage = false;
    int reductionSolution = ReductionSolutionDefaut;
    FormatPage page = FormatPage::Grille;
    QString titre;  // A4 only; empty for none
    QString chemin; // the file chosen; with both, the blank grid's for PNG and SVG
};

} // namespace kelvano
