#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --exporter GRILLE.txt --vierge SORTIE (or --solution SORTIE):
// the format from SORTIE's extension, the default cell size and resolution.
// Returns 0, or 2 with the French reason written to `erreurs`. Needs a GUI
// application (fonts), on any platform, the offscreen one included.
int executerExporter(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
