#pragma once

class QMenu;

namespace kelvano {

class TForm1;

// "Exporter pour le web…", "Exporter…" (ipuz) and "Importer un fichier
// ipuz…", added at the end of `menu` as it stands.
void ajouterCommandesWeb(TForm1 &form, QMenu *menu);

// The page to solve in a browser: asks before exporting clues still to
// write, refuses a grid with empty letter cells, then names the file written.
void exporterPourLeWeb(TForm1 &form);
// The puzzle as an ipuz file.
void exporterIpuz(TForm1 &form);
// Replaces the puzzle by an ipuz arrow-word (after the usual question about
// unsaved changes); the new puzzle has no file yet.
void importerIpuz(TForm1 &form);

} // namespace kelvano
