// Arrow markers: placing the four kinds from the current cell, and removal.
#include "Unit1.h"

#include "Messages.h"
#include "StringGrid.h"

namespace kelvano {

namespace {

struct Genre
{
    int dx, dy;     // place from the cell's top-left pixel
    int voisinDx, voisinDy;
};

Genre genre(TGenreFleche g)
{
    switch (g) {
    case gfD: return {71, 4, 1, 0};
    case gfDB: return {71, 30, 1, 0};
    case gfB: return {10, 71, 0, 1};
    case gfBD: return {40, 71, 0, 1};
    }
    return {};
}

} // namespace

// Places a marker of kind `g` from the current cell, unless the neighbour it
// points into is a definition cell. Returns the new slot, or 0.
static int placerFleche(TForm1 &form, TGenreFleche g)
{
    GridDocument &doc = form.document();
    const int c = form.grid()->Col();
    const int r = form.grid()->Row();
    const Genre k = genre(g);
    // Past the last column or row there is no neighbour: the test passes.
    if (estDefinition(doc.cell(c + k.voisinDx, r + k.voisinDy))
        && c + k.voisinDx < doc.ColCount() && r + k.voisinDy < doc.RowCount())
        return 0;
    if (doc.NbFleches() >= MaxFleches) {
        MessagePlain(&form, QStringLiteral("La grille ne peut contenir que %1 flèches au maximum.").arg(MaxFleches));
        return 0;
    }
    TImg f;
    f.Tag = g;
    f.Left = c * Pas + k.dx;
    f.Top = r * Pas + k.dy;
    doc.Fleches.append(f);
    form.marquerModifie();
    form.grid()->repaintAll();
    return doc.NbFleches();
}

void TForm1::FCDClick() { placerFleche(*this, gfD); }
void TForm1::FDBClick() { placerFleche(*this, gfDB); }
void TForm1::FBClick() { placerFleche(*this, gfB); }
void TForm1::FBDClick() { placerFleche(*this, gfBD); }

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
