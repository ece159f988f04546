#pragma once

#include <QStringList>

class QTextStream;

namespace kelvano {

// kelvano --generer --lignes L --colonnes C --sortie OUT [--graine N]
//   [--delai S] [--exigence ordinaire|large] [--imposer MOT,MOT]
//   [--image FICHIER --bloc COL,LIG,LARG,HAUT]:
// lays, fills and arrows a whole arrow-word of that size without a window
// and writes it. Exit 0 when written, 4 when no grid was found (in the
// delay, or none can follow the rules at that size), 2 on bad arguments, an
// unreadable picture or list, or a file that cannot be written.
int executerGenerer(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

} // namespace kelvano
