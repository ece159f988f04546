#pragma once

#include "document/GridDocument.h"
#include "publishing/DemandePublication.h"
#include "publishing/PagePublication.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QImage;

namespace kelvano {

// The puzzle set for a magazine: the blank grid (definitions, clues,
// arrows and picture, the letter cells empty) and the solution (the letters
// too), as PNG, SVG or PDF, drawn by RenduPublication on the pages of
// composerPages. No current cell, focus or selection shows.

// Larger PNG pictures are refused: memory, not quality, is the limit (four
// bytes a pixel while drawing).
constexpr qint64 PixelsPngMax = 100'000'000;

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
// A picture's size in pixels for `mm` at `resolution` dots per inch.
QSize taillePixels(const QSizeF &mm, int resolution);
// The pages `demande` asks for, in order (one per file for PNG and SVG).
QList<PagePublication> pagesPublication(const GridDocument &doc, const DemandePublication &demande);

// Where a grid of `grille` goes on a page whose printable area is
// `imprimable` (same units): at its size, centred across the top, or
// shrunk to the largest size that fits.
QRectF rectImpressionPublication(const QSizeF &grille, const QSizeF &imprimable);

// Writes what `demande` asks for; returns the French message of the first
// failure, empty on success. Each file is written whole or not at all.
QString exporterPublication(const GridDocument &doc, const DemandePublication &demande);

// The picture a PNG export of `page` holds (null when it cannot be allocated).
QImage imagePublication(const GridDocument &doc, const PagePublication &page, const StylePublication &style,
                        int resolution);
// The same for one grid on a page cut to it, at the default settings but
// the cell size.
QImage imagePublication(const GridDocument &doc, bool lettres, double tailleCaseMm, int resolution);

// Qt writes a PDF page's size in whole points: gives each page of `pdf`
// (as QPdfWriter wrote it, at the whole points below `pagesMm`) its exact
// size in millimetres. False when the pages are not found as expected.
bool pagesEnMillimetres(QByteArray &pdf, const QList<QSizeF> &pagesMm);
// The whole points Qt is given for a page of `mm`, so that the exact size
// has the same digits before the decimal point.
QSize pointsEntiers(const QSizeF &mm);

} // namespace kelvano
