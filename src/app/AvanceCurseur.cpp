#include "AvanceCurseur.h"

namespace kelvano {

std::optional<QPoint> avancerCurseur(const GridDocument &doc, int col, int row, int sens)
{
    const auto longueur = [&doc](int c, int r) { return doc.cell(c, r).size(); };
    if (sens == 1) {
        const int dernier = doc.ColCount() - 1;
        if (col + 1 <= dernier && longueur(col + 1, row) < 2)
            return QPoint(col + 1, row);
        if (col + 2 <= dernier && longueur(col + 2, row) < 2)
            return QPoint(col + 2, row);
        // Stepping back takes a two-character cell for a letter cell.
        if (col > 0 && longueur(col - 1, row) <= 2)
            return QPoint(col - 1, row);
        return std::nullopt;
    }
    if (sens != 0)
        return std::nullopt;
    if (row + 1 <= doc.RowCount() - 1 && longueur(col, row + 1) < 2)
        return QPoint(col, row + 1);
    // The vertical jump never lands on the last row.
    if (row + 2 <= doc.RowCount() - 2 && longueur(col, row + 2) < 2)
        return QPoint(col, row + 2);
    if (row > 0 && longueur(col, row - 1) <= 2)
        return QPoint(col, row - 1);
    return std::nullopt;
}

} // namespace kelvano
