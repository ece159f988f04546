#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --exporter GRILLE.txt --vierge SORTIE (or --solution SORTIE)
// [--case-mm MM] [--police-pt PT] [--page a4|grille] [--titre TEXTE]: the
// format from SORTIE's extension, the dialog's defaults for what is not
// given. Returns 0 with the files written named on `sortie`, or 2 with the
// French reason written to `erreurs`. Needs a GUI
// application (fonts), on any platform, the offscreen one included.
int executerExporter(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
