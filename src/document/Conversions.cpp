#include "Conversions.h"

#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace kelvano {

std::optional<int> convertirEntier(QStringView texte)
{
    if (texte.isEmpty() || texte.front().isSpace() || texte.back().isSpace())
        return std::nullopt;
    QStringView t = texte;
    bool negatif = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negatif = t.front() == QLatin1Char('-');
        t = t.sliced(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.sliced(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.sliced(2);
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
    // Leading zeros aside, more digits than 32 bits hold is out of range
    // (and a line of millions of digits is not worth converting).
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t = t.sliced(1);
    if (t.size() > (base == 16 ? 8 : 10))
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qint64 signe = negatif ? -v : v;
    if (signe < INT_MIN || signe > INT_MAX)
        return std::nullopt;
    return int(signe);
}

QString citation(QStringView texte)
{
    if (texte.size() <= LongueurCitation)
        return texte.toString();
    QStringView debut = texte.first(LongueurCitation - 1);
    // Never half of a character written as two UTF-16 units.
    if (debut.back().isHighSurrogate())
        debut.chop(1);
    return debut.toString() + QChar(0x2026);
}

QString citationChemin(const QString &chemin)
{
    const qsizetype barre = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return chemin.left(barre + 1) + citation(QStringView(chemin).sliced(barre + 1));
}

QString messageEntierIncorrect(QStringView texte)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(citation(texte));
}

QString messageIndexHorsLimites(int index)
{
    return QStringLiteral("Index de liste hors limites (%1)").arg(index);
}

QString messageOuvertureImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(citationChemin(chemin), raison);
}

QString messageCreationImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(citationChemin(chemin), raison);
}

namespace {

struct RaisonSysteme
{
    int code;
    const char *texte;
};

// The causes a user can meet and act on, in the words of a French system.
const RaisonSysteme raisonsSysteme[] = {
    {ENOSPC, "Espace insuffisant sur le disque"},
#ifdef EDQUOT
    {EDQUOT, "Quota d'espace disque dépassé"},
#endif
    {EFBIG, "Fichier trop volumineux pour le disque"},
    {EACCES, "Accès refusé"},
    {EPERM, "Accès refusé"},
    {EROFS, "Le disque est en lecture seule"},
    {ENAMETOOLONG, "Le nom du fichier est trop long"},
    {ENOENT, "Le fichier spécifié est introuvable"},
    {ENOTDIR, "Le chemin d'accès spécifié est introuvable"},
    {EISDIR, "Accès refusé"},
    {ELOOP, "Trop de liens symboliques dans le chemin"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ENFILE, "Trop de fichiers ouverts"},
    {EIO, "Erreur d'entrée-sortie sur le disque"},
    {EBUSY, "Le fichier est utilisé par un autre programme"},
    {ETXTBSY, "Le fichier est utilisé par un autre programme"},
    {ENXIO, "Périphérique introuvable"},
    {ENODEV, "Périphérique introuvable"},
    {EAGAIN, "Le fichier n'est pas prêt"},
    {EINVAL, "Nom de fichier ou opération incorrects"},
    {EEXIST, "Le fichier existe déjà"},
    {ENOMEM, "Mémoire insuffisante"},
    {EXDEV, "Le fichier ne peut pas être déplacé vers un autre disque"},
};

} // namespace

QString raisonErreurSysteme(int code)
{
    for (const RaisonSysteme &r : raisonsSysteme)
        if (r.code == code)
            return QString::fromUtf8(r.texte);
    return {};
}

int codeErreurSysteme(const QString &texteQt)
{
    if (texteQt.isEmpty())
        return 0;
    for (const RaisonSysteme &r : raisonsSysteme)
        if (texteQt == qt_error_string(r.code))
            return r.code;
    return 0;
}

QString raisonEchecFichier(const QString &chemin, bool ecriture, int code)
{
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    const bool absent = code == 0 || code == ENOENT || code == ENOTDIR;
    if (absent && (!dossier.exists() || !dossier.isDir()))
        return QStringLiteral("Le chemin d'accès spécifié est introuvable");
    if (absent && !ecriture && !info.exists())
        return QStringLiteral("Le fichier spécifié est introuvable");
    if (const QString raison = raisonErreurSysteme(code); !raison.isEmpty())
        return raison;
    // A replacing write needs the folder as well as the file.
    const bool refuse = ecriture ? !dossier.isWritable() || (info.exists() && !info.isWritable())
                                 : !info.isReadable();
    if (info.isDir() || refuse)
        return QStringLiteral("Accès refusé");
    return ecriture ? QStringLiteral("Erreur d'écriture sur le disque") : QStringLiteral("Erreur de lecture du fichier");
}

QString raisonEchecFichier(const QString &chemin, bool ecriture, const QFileDevice &f, int code)
{
    int trouve = codeErreurSysteme(f.errorString());
    if (trouve == 0)
        trouve = code;
    if (trouve == 0 && ecriture && f.error() == QFileDevice::ResourceError)
        trouve = ENOSPC;
    return raisonEchecFichier(chemin, ecriture, trouve);
}

} // namespace kelvano
