#include "Conversions.h"

#include <QFileInfo>

namespace kelvano {

std::optional<int> convertirEntier(const QString &texte)
{
    if (texte.isEmpty() || texte.front().isSpace() || texte.back().isSpace())
        return std::nullopt;
    QString t = texte;
    bool negatif = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negatif = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        const bool chiffre = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hexa = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                                         || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        if (!chiffre && !hexa)
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qint64 signe = negatif ? -v : v;
    if (signe < INT_MIN || signe > INT_MAX)
        return std::nullopt;
    return int(signe);
}

QString messageEntierIncorrect(const QString &texte)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte);
}

QString messageIndexHorsLimites(int index)
{
    return QStringLiteral("Index de liste hors limites (%1)").arg(index);
}

QString messageOuvertureImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(chemin, raison);
}

QString messageCreationImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(chemin, raison);
}

QString raisonEchecFichier(const QString &chemin, bool ecriture, const QString &raisonQt,
                           bool espaceInsuffisant)
{
    if (espaceInsuffisant)
        return QStringLiteral("Espace insuffisant sur le disque");
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    if (!dossier.exists() || !dossier.isDir())
        return QStringLiteral("Le chemin d'accès spécifié est introuvable");
    if (!ecriture && !info.exists())
        return QStringLiteral("Le fichier spécifié est introuvable");
    // A replacing write needs the folder as well as the file.
    const bool refuse = ecriture ? !dossier.isWritable() || (info.exists() && !info.isWritable())
                                 : !info.isReadable();
    if (info.isDir() || refuse)
        return QStringLiteral("Accès refusé");
    return raisonQt;
}

} // namespace kelvano
