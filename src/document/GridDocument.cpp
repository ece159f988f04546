#include "GridDocument.h"

#include <QColor>

#include <algorithm>

namespace kelvano {

GridDocument::GridDocument()
{
    Fleches.append(TImg{0, -100, -100, 0, 0, false}); // the placeholder
}

void GridDocument::setColCount(int n)
{
    m_colCount = std::clamp(n, 1, TailleMax);
}

void GridDocument::setRowCount(int n)
{
    m_rowCount = std::clamp(n, 1, TailleMax);
}

const QString &GridDocument::cell(int col, int row) const
{
    static const QString vide;
    if (col < 0 || row < 0 || col >= TailleMax || row >= TailleMax)
        return vide;
    return m_cells[std::size_t(row * TailleMax + col)];
}

void GridDocument::setCell(int col, int row, const QString &texte)
{
    if (col < 0 || row < 0 || col >= TailleMax || row >= TailleMax)
        return;
    m_cells[std::size_t(row * TailleMax + col)] = texte;
}

void GridDocument::clearCells()
{
    for (QString &t : m_cells)
        t.clear();
}

void GridDocument::clearFleches()
{
    Fleches.resize(1);
}

QRgb versQRgb(Couleur c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Couleur depuisQRgb(QRgb rgb)
{
    return Couleur(qRed(rgb)) | (Couleur(qGreen(rgb)) << 8) | (Couleur(qBlue(rgb)) << 16);
}

} // namespace kelvano
