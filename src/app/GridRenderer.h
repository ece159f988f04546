#pragma once

#include "document/GridDocument.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;
class QPainterPath;

namespace kelvano {

// Draws the puzzle onto any QPainter: the grid widget, the exported
// snapshot and the printed page all come from here. Coordinates are the
// grid's content coordinates: cell (c, r) covers x = 72c .. 72c + 70.
class GridRenderer
{
public:
    struct Options
    {
        int currentCol = -1;   // no current cell when negative
        int currentRow = -1;
        bool hasFocus = false; // focus: dotted rectangle; no focus: selection colour
        QColor selectionColor = QColor(0, 120, 215);
        int editingCol = -1;   // the cell covered by the open cell editor is not drawn
        int editingRow = -1;
        bool drawOverlay = true; // the picture over its cells
        // Publishing: the blank grid leaves the letters out; vector output
        // (SVG, PDF, printer) draws clues as text and arrows as shapes
        // rather than as cached pictures; the frame closes the grid's
        // outline above and left of the first cells, inside them.
        bool drawLetters = true;
        bool vector = false;
        bool frame = false;
        // On screen: a clue still to write (blank lines between separators)
        // shows a grey "à écrire" where it goes. Never in a picture, a print
        // or an export, where it is an empty slot.
        bool markToWrite = false;
    };

    // Template pictures of the four arrow kinds (16 x 15, black on
    // transparent); null for any other kind.
    static const QImage &modeleFleche(int genre);
    // The same shapes as outlines, for vector output; empty for any other kind.
    static const QPainterPath &contourFleche(int genre);
    // The picture a marker took when it was made: its kind's template, or
    // none.
    static const QImage &imageFleche(const TImg &f);

    // Draws one cell's content inside its 71 x 71 square at `cellRect`,
    // over the background already filled (only `drawLetters`, `vector` and
    // `markToWrite` of `options` matter here).
    static void SG1DrawCell(QPainter &p, const GridDocument &doc, int col, int row,
                            const QRect &cellRect, const Options &options);
    static void SG1DrawCell(QPainter &p, const GridDocument &doc, int col, int row,
                            const QRect &cellRect);

    // Draws the lines, the cells meeting `exposed`, the area beyond the grid,
    // the visible arrow markers and, when asked, the picture overlay.
    static void drawGrid(QPainter &p, const GridDocument &doc, const QRect &exposed,
                         const Options &options);

    // The overlay picture stretched to its block (content coordinates).
    static void drawOverlay(QPainter &p, const GridDocument &doc);

    // The whole grid, ColCount x 72 by RowCount x 72 pixels, with every
    // cell, arrow and the picture; no current cell.
    static QImage snapshot(const GridDocument &doc);

    // The type of letter cells and of definition cells.
    static QFont policeLettre();
    static QFont policeDefinition();

    static QColor couleurLignes() { return Qt::black; }
    // The screen's mark of a clue still to write.
    static QString texteAEcrire() { return QStringLiteral("à écrire"); }
    static QColor couleurAEcrire() { return QColor(128, 128, 128); }
    static QRect rectFleche(const TImg &f) { return QRect(f.Left, f.Top, 16, 15); }
    // Topmost visible marker slot whose rectangle holds `pos`, or 0.
    static int flecheEn(const GridDocument &doc, const QPoint &pos);
};

} // namespace kelvano
