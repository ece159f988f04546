#pragma once

#include "document/GridDocument.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QImage;
class QPainter;

namespace kelvano {

// The puzzle drawn for a magazine: the blank grid (definitions, clues,
// arrows and picture, the letter cells empty) and the solution (the letters
// too), as PNG, SVG or PDF, at a cell size given in millimetres. Everything
// is drawn by GridRenderer; no current cell, focus or selection shows.

enum class FormatPublication { Png, Svg, Pdf };
enum class ContenuPublication { Vierge, Solution, LesDeux };

constexpr double TailleCaseDefautMm = 10.0;
constexpr double TailleCaseMinMm = 3.0;
constexpr double TailleCaseMaxMm = 50.0;
constexpr int ResolutionDefaut = 300; // dots per inch
constexpr int ResolutionMin = 72;
constexpr int ResolutionMax = 1200;
// Larger PNG pictures are refused: memory, not quality, is the limit (four
// bytes a pixel while drawing).
constexpr qint64 PixelsPngMax = 100'000'000;

struct DemandePublication
{
    ContenuPublication contenu = ContenuPublication::Vierge;
    FormatPublication format = FormatPublication::Pdf;
    double tailleCaseMm = TailleCaseDefautMm; // one cell with its line
    int resolution = ResolutionDefaut;         // PNG only
    bool memePage = false;                     // PDF with both: one page
    QString chemin; // the file chosen; with both, the blank grid's for PNG and SVG
};

// The format named by the file's extension, in any case.
std::optional<FormatPublication> formatDepuisNom(const QString &chemin);
QString extensionFormat(FormatPublication format); // "png", "svg", "pdf"

// The files a request writes: one, or for both as PNG or SVG the blank
// grid's under the chosen name and the solution's beside it (see
// nomSolution).
QStringList fichiersPublication(const DemandePublication &demande);
// "Grille.png" -> "Grille-solution.png"; "Grille-vierge.png" -> "Grille-solution.png".
QString nomSolution(const QString &cheminVierge);

// The grid's size on paper.
QSizeF tailleGrilleMm(const GridDocument &doc, double tailleCaseMm);
// The PNG picture's size in pixels.
QSize taillePng(const GridDocument &doc, double tailleCaseMm, int resolution);

// Where a grid of `grille` goes on a page whose printable area is
// `imprimable` (same units): at its size, centred across the top, or
// shrunk to the largest size that fits.
QRectF rectImpressionPublication(const QSizeF &grille, const QSizeF &imprimable);

// Draws the grid in the grid's own units (72 per cell, the painter scaled
// by the caller) from (0, 0), the outline closed on all four sides.
void dessinerPublication(QPainter &p, const GridDocument &doc, bool lettres);

// Writes what `demande` asks for; returns the French message of the first
// failure, empty on success. Each file is written whole or not at all.
QString exporterPublication(const GridDocument &doc, const DemandePublication &demande);

// The picture a PNG export holds (null when it cannot be allocated).
QImage imagePublication(const GridDocument &doc, bool lettres, double tailleCaseMm, int resolution);

} // namespace kelvano
