#pragma once

#include "publishing/DemandePublication.h"

class QMenu;
class QPrinter;

namespace kelvano {

class GridDocument;
class TForm1;

// "Exporter pour publication…", added at the end of `menu` as it stands.
void ajouterCommandeExportation(TForm1 &form, QMenu *menu);
// "Imprimer la grille vierge…" and "Imprimer la solution…", likewise.
void ajouterCommandesImpression(TForm1 &form, QMenu *menu);

// Runs the export dialog on the form's puzzle, then names the files written.
void exporterPourPublication(TForm1 &form);
// Asks for the printer, then prints the blank grid or the solution.
void imprimerPourPublication(TForm1 &form, bool lettres);

// One page drawn as the export draws it with `demande`'s settings: cut to
// the grid, centred across the top of the printable area and shrunk to fit
// when too big; or the A4 sheet from the paper's corner. Throws KelvanoError
// with the printer's message when the job cannot start.
void imprimerPublication(QPrinter &printer, const GridDocument &doc, bool lettres, const DemandePublication &demande);

} // namespace kelvano
