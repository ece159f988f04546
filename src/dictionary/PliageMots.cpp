#include "PliageMots.h"

namespace kelvano {

namespace {

// Appends the folded form of one character.
void plierCaractere(char32_t c, QString &sortie)
{
    if (c < 0x80) {
        sortie += QChar(c >= U'a' && c <= U'z' ? c - 0x20 : c);
        return;
    }
    // Letters that have no decomposition into a base letter.
    switch (c) {
    case U'œ': case U'Œ': sortie += QLatin1String("OE"); return;
    case U'æ': case U'Æ': sortie += QLatin1String("AE"); return;
    case U'ß': case U'ẞ': sortie += QLatin1String("SS"); return;
    case U'ø': case U'Ø': sortie += QLatin1Char('O'); return;
    case U'đ': case U'Đ': sortie += QLatin1Char('D'); return;
    case U'ł': case U'Ł': sortie += QLatin1Char('L'); return;
    case U'ı': sortie += QLatin1Char('I'); return;
    default: break;
    }
    const QChar::Category categorie = QChar::category(c);
    if (categorie == QChar::Mark_NonSpacing || categorie == QChar::Mark_SpacingCombining
        || categorie == QChar::Mark_Enclosing)
        return; // an accent typed apart from its letter
    if (QChar::decompositionTag(c) != QChar::NoDecomposition) {
        // É = E + combining acute, ﬁ = f + i: fold the parts, drop the marks.
        const QString parties = QChar::decomposition(c);
        for (auto it = parties.cbegin(); it != parties.cend(); ++it) {
            char32_t p = it->unicode();
            if (it->isHighSurrogate() && it + 1 != parties.cend() && (it + 1)->isLowSurrogate()) {
                p = QChar::surrogateToUcs4(*it, *(it + 1));
                ++it;
            }
            plierCaractere(p, sortie);
        }
        return;
    }
    const char32_t haut = QChar::toUpper(c);
    if (QChar::requiresSurrogates(haut)) {
        sortie += QChar(QChar::highSurrogate(haut));
        sortie += QChar(QChar::lowSurrogate(haut));
    } else {
        sortie += QChar(haut);
    }
}

} // namespace

QString plierMot(QStringView mot)
{
    QString sortie;
    sortie.reserve(mot.size() + 2);
    for (qsizetype i = 0; i < mot.size(); ++i) {
        char32_t c = mot[i].unicode();
        if (mot[i].isHighSurrogate() && i + 1 < mot.size() && mot[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(mot[i], mot[i + 1]);
            ++i;
        }
        plierCaractere(c, sortie);
    }
    return sortie;
}

QString plierMotListe(QStringView mot)
{
    QString colle;
    colle.reserve(mot.size());
    for (QChar c : mot) {
        if (c != QLatin1Char('-') && c != QLatin1Char('\'') && c != QChar(0x2019) && c != QChar(0x02BC))
            colle += c;
    }
    return plierMot(colle);
}

bool lettresAZ(QStringView mot)
{
    if (mot.isEmpty())
        return false;
    for (QChar c : mot) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

} // namespace kelvano
