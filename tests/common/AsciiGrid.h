#pragma once

// Grids written as ASCII pictures, one string per row:
//   '#' a definition cell (one clue), '.' an empty cell, 'A'-'Z' a letter,
//   '*' a cell under the picture (the '*' cells must form one rectangle).
#include "document/GridDocument.h"

#include <QImage>
#include <QRect>
#include <QStringList>

namespace kelvano::test {

inline GridDocument grilleAscii(const QStringList &lignes)
{
    GridDocument doc;
    doc.setRowCount(int(lignes.size()));
    doc.setColCount(lignes.isEmpty() ? 1 : int(lignes.front().size()));
    doc.Edit2 = QString::number(doc.ColCount());
    doc.Edit3 = QString::number(doc.RowCount());
    QRect image;
    for (int r = 0; r < lignes.size(); ++r) {
        const QString &ligne = lignes[r];
        for (int c = 0; c < ligne.size(); ++c) {
            const QChar ch = ligne[c];
            if (ch == QLatin1Char('#'))
                doc.setCell(c, r, QStringLiteral("DEF\r\n"));
            else if (ch == QLatin1Char('*'))
                image |= QRect(c, r, 1, 1);
            else if (ch != QLatin1Char('.'))
                doc.setCell(c, r, QString(ch));
        }
    }
    if (!image.isNull()) {
        // As the four picture boxes place it: size in cells, then column and row from 1.
        PictureOverlay &o = doc.image;
        o.Edit4 = QString::number(image.width());
        o.Edit1 = QString::number(image.height());
        o.Edit6 = QString::number(image.left() + 1);
        o.Edit5 = QString::number(image.top() + 1);
        o.Width = image.width() * 72;
        o.Height = image.height() * 72;
        o.Left = (image.left() + 1) * 72 - 71;
        o.Top = (image.top() + 1) * 72 - 30;
        o.Shown = true;
        o.picture = QImage(8, 8, QImage::Format_RGB32);
        o.picture.fill(Qt::red);
        doc.NomImage = QStringLiteral("image.png");
    }
    return doc;
}

} // namespace kelvano::test
