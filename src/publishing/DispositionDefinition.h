#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringView>

namespace kelvano {

// A definition cell's clues set to fit the cell, as a magazine sets them:
// each line centred, the block centred vertically, a short rule between two
// clues, every line at one size chosen in points, set smaller for this cell
// when a line is too wide or the block too high, down to a floor for width,
// then condensed; nothing ever crosses the box. Lengths in millimetres.

// Only what a cell can show is laid out: three clues, nine lines, this
// many characters a line (three times a clue line), the rest cut with "…".
constexpr int MaxDefinitionsDessinees = 3;
constexpr int MaxLignesDessinees = 9;
constexpr int MaxCaracteresDessines = 36;

struct LigneDefinition
{
    QString texte;       // as drawn
    QPointF origine;     // the start of its baseline
    double largeur = 0;  // as drawn, condensing included
    double echelleX = 1; // horizontal condensing; 1 for none
};

struct DispositionDefinition
{
    double taillePt = 0;           // the size of every line of the cell
    double ascendante = 0;         // the face's ascent and descent at that size
    double descendante = 0;
    QList<LigneDefinition> lignes; // blank lines keep their place but are not listed
    QList<QLineF> traits;          // the rules between clues
    double epaisseurTrait = 0;
};

// Lays out `texte` (a definition cell's text: lines ended by CR LF, clues
// separated by LigneTrait) in `boite`, with `police` (at TailleReferencePx)
// at `taillePt`, a line too wide going down to `plancherPt`.
DispositionDefinition disposerDefinition(QStringView texte, const QRectF &boite, const QFont &police,
                                         double taillePt, double plancherPt);

} // namespace kelvano
