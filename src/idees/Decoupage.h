#pragma once

#include <QString>
#include <QStringList>

namespace kelvano {

// A clue written as the definitions dialog takes it: upper case (accents
// kept), cut into lines of at most 12 characters at its spaces (a word of
// more than 12 letters cut with a hyphen, a hyphenated word at its hyphen
// first). Empty when it needs more than `lignesMax` lines.
QStringList decouperDefinition(const QString &texte, int lignesMax = 3);

} // namespace kelvano
