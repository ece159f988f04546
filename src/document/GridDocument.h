#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <QRgb>

#include <array>
#include <cstdint>

namespace kelvano {

// Grid geometry: 71-pixel cells and 1-pixel lines, a pitch of 72 pixels.
constexpr int LargeurCase = 71;
constexpr int Pas = 72;
// Cell texts are kept for every position the size boxes can reach, so that
// shrinking the grid and growing it back shows the earlier texts again.
constexpr int TailleMax = 30;
// Slots 1..999 of the arrow table hold markers; slot 0 is the placeholder.
constexpr int MaxFleches = 999;

// The definition separator line: eight em dashes.
inline const QString LigneTrait = QString(8, QChar(0x2014));

// A text of 2 or more characters is a definition cell.
inline bool estDefinition(const QString &texte) { return texte.size() >= 2; }

// 24-bit colour as the file stores it: 0x00BBGGRR.
using Couleur = std::uint32_t;
constexpr Couleur CouleurTexteDefaut = 0x800000; // navy
constexpr Couleur CouleurFondDefaut = 0xF5F5F5;  // light grey

enum TGenreFleche { gfD = 1, gfDB = 2, gfB = 3, gfBD = 4 };

// One arrow marker: its kind (`Tag`), its place in the grid's content
// coordinates (from the top-left of cell (0, 0)), `Idx`, `Vaut` and whether
// it is shown. Removed markers stay in their slot, hidden.
struct TImg
{
    int Tag = 0;
    int Left = 0;
    int Top = 0;
    int Idx = 0;
    int Vaut = 0;
    bool Visible = true;
    // Read from a kind line that gave a Tag of 1 to 4 without being "1" to
    // "4" ("01", "+1"): the marker draws no arrow (see GenreFleche.h).
    bool SansImage = false;

    friend bool operator==(const TImg &, const TImg &) = default;
};

// The picture laid over a block of cells. The four box texts are kept as
// typed (the file stores them unchanged); Left/Top/Width/Height follow the
// change rules of each box and are in main-window coordinates with the tool
// bar shown, as the boxes compute them (left = v*72-71, top = v*72-30).
struct PictureOverlay
{
    QString Edit4 = QStringLiteral("1"); // width in cells
    QString Edit1 = QStringLiteral("1"); // height in cells
    QString Edit6 = QStringLiteral("1"); // column of the top-left cell, from 1
    QString Edit5 = QStringLiteral("1"); // row of the top-left cell, from 1
    int Left = 0;
    int Top = 42;
    int Width = 73;
    int Height = 73;
    bool Shown = false;
    QImage picture;       // decoded, drawn stretched over the block
    QByteArray fileBytes; // the picture file exactly as loaded
    QString fileSuffix;   // lower-case extension of the loaded file, e.g. "jpg"

    // The window-to-grid offset: the grid's content starts 2 pixels right of
    // the window's left edge and 43 pixels below the window's top.
    static constexpr int GrilleX = 2;
    static constexpr int GrilleY = 43;
    int contentLeft() const { return Left - GrilleX; }
    int contentTop() const { return Top - GrilleY; }

    friend bool operator==(const PictureOverlay &, const PictureOverlay &) = default;
};

// Text encoding of grid files: what the last read file used, and so what the
// next save writes.
enum class FileEncoding { Windows1252, Utf8Bom, Utf16LE, Utf16BE };

// The puzzle being edited: cells, state fields and overlay, free of widgets.
class GridDocument
{
public:
    GridDocument();

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    // Values below 1 become 1 and values above TailleMax become TailleMax.
    void setColCount(int n);
    void setRowCount(int n);

    // Cells outside the current size keep their text; positions outside
    // 0..TailleMax-1 read as empty and ignore writes.
    const QString &cell(int col, int row) const;
    void setCell(int col, int row, const QString &texte);
    // Empties every cell, inside and outside the current size.
    void clearCells();

    // State fields, with their start values.
    std::uint8_t Sens = 1;
    QVector<TImg> Fleches; // slot 0 is the placeholder, slots 1..NbFleches the markers
    int NbFleches() const { return int(Fleches.size()) - 1; }
    int NbEffacees = 0;
    Couleur CouleurTexte = CouleurTexteDefaut;
    Couleur CouleurFond = CouleurFondDefaut;
    QString NomImage = QStringLiteral("0");
    PictureOverlay image;
    // Grid-size box texts as typed; the file stores them unchanged.
    QString Edit2 = QStringLiteral("17"); // columns
    QString Edit3 = QStringLiteral("10"); // rows
    FileEncoding encoding = FileEncoding::Windows1252;

    // Resets every marker: only the placeholder remains.
    void clearFleches();

    friend bool operator==(const GridDocument &, const GridDocument &) = default;

private:
    int m_colCount = 17;
    int m_rowCount = 10;
    std::array<QString, TailleMax * TailleMax> m_cells;
};

// Qt colour of a 0x00BBGGRR value, and back.
QRgb versQRgb(Couleur c);
Couleur depuisQRgb(QRgb rgb);

} // namespace kelvano
