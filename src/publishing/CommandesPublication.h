#pragma once

class QMenu;
class QPrinter;

namespace kelvano {

class GridDocument;
class TForm1;

// "Exporter pour publication…", added at the end of `menu` as it stands.
void ajouterCommandeExportation(TForm1 &form, QMenu *menu);
// "Imprimer la grille vierge…" and "Imprimer la solution…", likewise.
void ajouterCommandesImpression(TForm1 &form, QMenu *menu);

// Runs the export dialog on the form's puzzle.
void exporterPourPublication(TForm1 &form);
// Asks for the printer, then prints the blank grid or the solution.
void imprimerPourPublication(TForm1 &form, bool lettres);

// One page: the grid at `tailleCaseMm` per cell, centred across the top of
// the printable area, shrunk to fit when too big. Throws KelvanoError with
// the printer's message when the job cannot start.
void imprimerPublication(QPrinter &printer, const GridDocument &doc, bool lettres, double tailleCaseMm);

} // namespace kelvano
