#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --idees MOT [--grilles DOSSIER]: the ideas of clues for an
// answer, one a line, the idea, a tab and its source (synonyme, Littré,
// mes définitions, or the file of DOSSIER it was read in). Returns 0 when
// there are ideas, 1 when there is none, 2 on bad arguments.
int executerIdees(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
