#pragma once

#include <QString>

namespace kelvano {

// How a puzzle is set for print: sizes in millimetres and points, as a
// magazine gives them. The same settings serve the exports and the prints.
constexpr double TailleCaseDefautMm = 15.0;
constexpr double TailleCaseMinMm = 3.0;
constexpr double TailleCaseMaxMm = 50.0;
// Clue type: the size chosen, and the floor a line too wide is set down
// to before it is condensed.
constexpr double PoliceDefautPt = 6.0;
constexpr double PoliceMinPt = 3.0;
constexpr double PoliceMaxPt = 14.0;
constexpr double PlancherPolicePt = 5.0;
constexpr double TraitDefautMm = 0.2;
constexpr double CadreDefautMm = 0.5;
constexpr double TraitMinMm = 0.05;
constexpr double TraitMaxMm = 2.0;

struct StylePublication
{
    double tailleCaseMm = TailleCaseDefautMm; // one cell, lines included
    double policePt = PoliceDefautPt;         // clue type
    double traitMm = TraitDefautMm;           // lines between cells
    double cadreMm = CadreDefautMm;           // the outer frame
    bool couleurLettres = false;              // the puzzle's letter colour; black otherwise
    QString police;                           // clue face; empty or missing: the default one

    // The smallest size a clue is set at to fit its width.
    double plancherPt() const { return policePt < PlancherPolicePt ? policePt : PlancherPolicePt; }
};

} // namespace kelvano
