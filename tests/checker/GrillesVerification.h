#pragma once

// The checker's test grids: grilleAscii's cells, and besides them '2' a
// definition of two clues, '=' a definition cell without any clue (a lone
// separator line), '_' a definition cell of one blank clue (a clue still to
// write, as a new definition cell holds), '?' one of the clue "?", and '+'
// one of a written clue and a blank one; arrows written as the tool bar
// places them.
#include "common/AsciiGrid.h"
#include "definitions/Composer.h"

#include <QTest>

namespace kelvano::test {

inline GridDocument grille(const QStringList &lignes)
{
    GridDocument doc = test::grilleAscii(lignes);
    const QString trait = LigneTrait + QStringLiteral("\r\n");
    for (int r = 0; r < doc.RowCount(); ++r) {
        for (int c = 0; c < doc.ColCount(); ++c) {
            const QString &cellule = doc.cell(c, r);
            if (cellule == QLatin1String("2"))
                doc.setCell(c, r, QStringLiteral("LAC\r\n") + trait + QStringLiteral("MER\r\n"));
            else if (cellule == QLatin1String("="))
                doc.setCell(c, r, trait);
            else if (cellule == QLatin1String("_"))
                doc.setCell(c, r, definitionAEcrire(1));
            else if (cellule == QLatin1String("?"))
                doc.setCell(c, r, QStringLiteral("?\r\n"));
            else if (cellule == QLatin1String("+"))
                doc.setCell(c, r, QStringLiteral("LAC\r\n") + trait + LigneBlanche + QStringLiteral("\r\n"));
        }
    }
    return doc;
}

// Markers as the tool bar places them: "D 0,0" is a D arrow from cell (0, 0).
// A trailing " cache" makes a removed (hidden) marker, a trailing " 01" one
// read from the kind line "01" (no arrow); "D @100,20" gives the pixels
// themselves (a hand-edited file).
inline void ajouterFleches(GridDocument &doc, const QStringList &fleches)
{
    for (const QString &f : fleches) {
        const QStringList mots = f.split(QLatin1Char(' '));
        const int genre = QStringList{"D", "DB", "B", "BD"}.indexOf(mots[0]) + 1;
        QVERIFY2(genre > 0, qPrintable(f));
        const bool pixels = mots[1].startsWith(QLatin1Char('@'));
        const QStringList xy = mots[1].mid(pixels ? 1 : 0).split(QLatin1Char(','));
        int x = xy[0].toInt();
        int y = xy[1].toInt();
        if (!pixels) {
            // From the cell's top-left: D (71, 4), DB (71, 30), B (10, 71), BD (40, 71).
            const QPoint decalage[] = {{71, 4}, {71, 30}, {10, 71}, {40, 71}};
            x = x * 72 + decalage[genre - 1].x();
            y = y * 72 + decalage[genre - 1].y();
        }
        TImg marqueur{genre, x, y, 0, 0, !mots.contains(QLatin1String("cache"))};
        marqueur.SansImage = mots.contains(QLatin1String("01"));
        doc.Fleches.append(marqueur);
    }
}

} // namespace kelvano::test
