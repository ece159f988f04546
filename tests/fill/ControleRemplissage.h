#pragma once

// What every fill must satisfy, checked from the filled document alone:
// every run a word of the index, no word twice, the letters that were
// there kept, no cell outside a run written.
#include "document/Emplacement.h"
#include "dictionary/IndexMots.h"
#include "document/GridDocument.h"

#include <QSet>
#include <QStringList>

namespace kelvano::test {

// The problems found, empty when the fill is sound.
inline QStringList controlerRemplissage(const GridDocument &avant, const GridDocument &apres,
                                        const IndexMots &index)
{
    QStringList problemes;
    const CarteGrille carteAvant(avant);
    const CarteGrille carte(apres);
    QSet<QString> vus;
    QSet<QPoint> dansUnMot;
    for (const Emplacement &e : emplacements(carte)) {
        const QString mot = motifEmplacement(carte, e);
        for (int i = 0; i < e.longueur; ++i)
            dansUnMot.insert(e.cellule(i));
        if (e.longueur > PlusLongMot)
            continue;
        if (!index.contient(mot))
            problemes << QStringLiteral("%1 at (%2,%3) is not a word").arg(mot).arg(e.col).arg(e.row);
        if (vus.contains(mot))
            problemes << QStringLiteral("%1 twice").arg(mot);
        vus.insert(mot);
    }
    for (int r = 0; r < avant.RowCount(); ++r) {
        for (int c = 0; c < avant.ColCount(); ++c) {
            const QString &texteAvant = avant.cell(c, r);
            const bool videAvant = texteAvant.isEmpty() || texteAvant == QLatin1String(" ");
            if (!videAvant && apres.cell(c, r) != texteAvant)
                problemes << QStringLiteral("cell (%1,%2) changed from %3").arg(c).arg(r).arg(texteAvant);
            if (videAvant && carteAvant.ouverte(c, r) && !dansUnMot.contains(QPoint(c, r))
                && apres.cell(c, r) != texteAvant)
                problemes << QStringLiteral("cell (%1,%2) in no run was written").arg(c).arg(r);
            if (videAvant && dansUnMot.contains(QPoint(c, r)) && carte.lettre(c, r) == QLatin1Char('?'))
                problemes << QStringLiteral("cell (%1,%2) left empty").arg(c).arg(r);
        }
    }
    return problemes;
}

} // namespace kelvano::test
