#pragma once

// A small puzzle for the publishing tests, written as rows of cells:
// '#' a definition, '.' an empty cell, any other character a letter.
//
//     grillePublication({"#PARIS", "#.A..#"})
//
// Letters are red and definitions yellow so that each can be told apart in
// a picture; every definition gets a D arrow across its right edge, and a
// green picture is laid over the last cell of the first row when asked.

#include "document/GridDocument.h"

#include <QImage>
#include <QStringList>

inline QString definitionPublication(int col, int row)
{
    return QStringLiteral("CLUE%1%2\r\n").arg(col).arg(row) + kelvano::LigneTrait + QStringLiteral("\r\nMOT\r\n");
}

inline kelvano::GridDocument grillePublication(const QStringList &rangs, bool avecImage = false)
{
    using namespace kelvano;
    GridDocument doc;
    doc.setColCount(int(rangs.constFirst().size()));
    doc.setRowCount(int(rangs.size()));
    doc.Edit2 = QString::number(doc.ColCount());
    doc.Edit3 = QString::number(doc.RowCount());
    doc.CouleurTexte = 0x0000FF; // red
    doc.CouleurFond = 0x00FFFF;  // yellow
    for (int r = 0; r < rangs.size(); ++r) {
        for (int c = 0; c < rangs.at(r).size(); ++c) {
            const QChar ch = rangs.at(r).at(c);
            if (ch == QLatin1Char('#')) {
                doc.setCell(c, r, definitionPublication(c, r));
                TImg f;
                f.Tag = gfD;
                f.Left = c * Pas + 71;
                f.Top = r * Pas + 4;
                doc.Fleches.append(f);
            } else if (ch != QLatin1Char('.')) {
                doc.setCell(c, r, QString(ch));
            }
        }
    }
    if (avecImage) {
        QImage vert(8, 8, QImage::Format_RGB32);
        vert.fill(Qt::green);
        PictureOverlay &o = doc.image;
        o.picture = vert;
        o.fileSuffix = QStringLiteral("png");
        o.Left = (doc.ColCount() - 1) * Pas + PictureOverlay::GrilleX;
        o.Top = PictureOverlay::GrilleY;
        o.Width = LargeurCase;
        o.Height = LargeurCase;
        o.Shown = true;
        doc.NomImage = QStringLiteral("vert.png");
    }
    return doc;
}
