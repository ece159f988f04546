// Arrow markers: placing the four kinds from a cell (the current one for the
// tool bar), and removal.
#include "Fleches.h"

#include "Unit1.h"

#include "Messages.h"
#include "StringGrid.h"
#include "document/Emplacement.h"
#include "checker/PlaceFleche.h"

namespace kelvano {

int placerFleche(TForm1 &form, TGenreFleche g, int c, int r)
{
    GridDocument &doc = form.document();
    const QPoint voisin = placeFleche(g, c, r).cible;
    // Past the last column or row there is no neighbour: the test passes.
    if (estDefinition(doc.cell(voisin.x(), voisin.y()))
        && voisin.x() < doc.ColCount() && voisin.y() < doc.RowCount())
        return 0;
    if (doc.NbFleches() >= MaxFleches) {
        MessagePlain(&form, QStringLiteral("La grille ne peut contenir que %1 flèches au maximum.").arg(MaxFleches));
        return 0;
    }
    TImg f;
    f.Tag = g;
    const QPoint place = positionFleche(g, c, r);
    f.Left = place.x();
    f.Top = place.y();
    doc.Fleches.append(f);
    form.marquerModifie();
    form.grid()->repaintAll();
    return doc.NbFleches();
}

static int placerIci(TForm1 &form, TGenreFleche g)
{
    return placerFleche(form, g, form.grid()->Col(), form.grid()->Row());
}

void TForm1::FCDClick() { placerIci(*this, gfD); }
void TForm1::FDBClick() { placerIci(*this, gfDB); }
void TForm1::FBClick() { placerIci(*this, gfB); }
void TForm1::FBDClick() { placerIci(*this, gfBD); }

void TForm1::FlecheDblClick(int slot)
{
    if (slot < 1 || slot > m_doc.NbFleches() || !m_doc.Fleches[slot].Visible)
        return;
    m_doc.Fleches[slot].Visible = false;
    ++m_doc.NbEffacees;
    marquerModifie();
    SG1->repaintAll();
}

} // namespace kelvano
