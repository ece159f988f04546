#include "BasculeDefinition.h"

#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"

namespace kelvano {

BasculeDefinition basculerDefinition(GridDocument &doc, int c, int r)
{
    BasculeDefinition b;
    if (!estDefinition(doc.cell(c, r))) {
        doc.setCell(c, r, definitionAEcrire(1));
        b.definition = true;
        return b;
    }
    doc.setCell(c, r, QString());
    for (int slot = 1; slot <= doc.NbFleches(); ++slot) {
        TImg &f = doc.Fleches[slot];
        const std::optional<PlaceFleche> place = placeFleche(f);
        if (!f.Visible || !place || place->cellule != QPoint(c, r))
            continue;
        f.Visible = false;
        ++doc.NbEffacees;
        ++b.flechesRetirees;
    }
    return b;
}

} // namespace kelvano
