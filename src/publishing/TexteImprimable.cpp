#include "TexteImprimable.h"

namespace kelvano {

QString texteImprimable(QStringView texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            sortie += c;
            sortie += texte.at(++i);
        } else if (c.isSurrogate()) {
            sortie += QChar(QChar::ReplacementCharacter);
        } else if (u == u'\t') {
            sortie += QLatin1Char(' ');
        } else if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) {
            sortie += c;
        }
    }
    return sortie;
}

} // namespace kelvano
