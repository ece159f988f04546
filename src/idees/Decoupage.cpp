#include "Decoupage.h"

#include "definitions/Composer.h"

namespace kelvano {

namespace {

// The pieces a line may end after: words, a hyphenated word's parts
// (their hyphen kept), and a word too long for a line in pieces of 11
// letters and a hyphen.
QStringList morceaux(const QString &mot)
{
    QStringList parties;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < mot.size(); ++i) {
        if (mot[i] == QLatin1Char('-') && i > debut && i + 1 < mot.size()) {
            parties << mot.mid(debut, i + 1 - debut);
            debut = i + 1;
        }
    }
    parties << mot.mid(debut);
    QStringList resultat;
    for (QString p : std::as_const(parties)) {
        while (p.size() > MaxCaracteresLigne) {
            resultat << p.left(MaxCaracteresLigne - 1) + QLatin1Char('-');
            p = p.mid(MaxCaracteresLigne - 1);
        }
        resultat << p;
    }
    return resultat;
}

} // namespace

QStringList decouperDefinition(const QString &texte, int lignesMax)
{
    // Letter by letter, as the dialog's boxes upper-case what is typed.
    QString haut = texte.simplified();
    for (QChar &c : haut)
        c = c.toUpper();
    QStringList lignes;
    QString ligne;
    for (const QString &mot : haut.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parties = morceaux(mot);
        for (qsizetype k = 0; k < parties.size(); ++k) {
            const QString &p = parties[k];
            // A hyphen's second part follows it with no space.
            const QString lien = ligne.isEmpty() || k > 0 ? QString() : QStringLiteral(" ");
            if (ligne.size() + lien.size() + p.size() <= MaxCaracteresLigne) {
                ligne += lien + p;
            } else {
                lignes << ligne;
                ligne = p;
            }
        }
    }
    if (!ligne.isEmpty())
        lignes << ligne;
    if (lignes.size() > lignesMax)
        return {};
    return lignes;
}

} // namespace kelvano
