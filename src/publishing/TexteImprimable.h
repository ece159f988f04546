#pragma once

#include <QString>
#include <QStringView>

namespace kelvano {

// A line of text as the publishing output sets it: control characters
// dropped (a tab becomes a space), the non-characters U+FFFE and U+FFFF
// dropped and lone surrogates replaced, so that no writer, SVG above all,
// carries a character a reader rejects.
QString texteImprimable(QStringView texte);

} // namespace kelvano
