#include "MessagesRemplissage.h"

#include "dictionary/ListesMots.h"

#include <QLocale>

#include <algorithm>

namespace kelvano {

QString decrireEmplacement(const Emplacement &e)
{
    return QStringLiteral("mot %1 qui commence ligne %2, colonne %3")
        .arg(e.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
        .arg(e.row + 1)
        .arg(e.col + 1);
}

namespace remplissage {

QString decrireZone(const QVector<Emplacement> &zone)
{
    int ligneMin = 1000, ligneMax = -1, colMin = 1000, colMax = -1;
    for (const Emplacement &e : zone) {
        const QPoint fin = e.cellule(e.longueur - 1);
        ligneMin = std::min(ligneMin, e.row);
        ligneMax = std::max(ligneMax, fin.y());
        colMin = std::min(colMin, e.col);
        colMax = std::max(colMax, fin.x());
    }
    const QString lignes = ligneMin == ligneMax ? QStringLiteral("de la ligne %1").arg(ligneMin + 1)
                                                : QStringLiteral("des lignes %1 à %2").arg(ligneMin + 1).arg(ligneMax + 1);
    const QString colonnes = colMin == colMax ? QStringLiteral("de la colonne %1").arg(colMin + 1)
                                              : QStringLiteral("des colonnes %1 à %2").arg(colMin + 1).arg(colMax + 1);
    return QStringLiteral("la zone %1 et %2").arg(lignes, colonnes);
}

QString messageMotDeuxFois(const QString &mot, const Emplacement &premier, const Emplacement &second)
{
    return QStringLiteral("Le mot « %1 » est déjà deux fois dans la grille (%2, et %3).")
        .arg(mot, decrireEmplacement(premier), decrireEmplacement(second));
}

QString messageTropLong(const Emplacement &e)
{
    return QStringLiteral("Le mot de %1 cases (%2) est plus long que les mots des listes (%3 lettres au plus).")
        .arg(e.longueur)
        .arg(decrireEmplacement(e))
        .arg(PlusLongMot);
}

QString messageAucunMot(const Emplacement &e, const QString &motif)
{
    return QStringLiteral("Aucun mot des listes ne convient au %1 (« %2 »).").arg(decrireEmplacement(e), motif);
}

QString messageAucunMotAvecCroisements(const Emplacement &e, const QString &motif, qsizetype mots)
{
    return QStringLiteral("Aucun mot des listes ne convient au %1 (« %2 ») avec les mots qui le croisent : les %3 "
                          "mots de cette zone ne peuvent pas être remplis ensemble.")
        .arg(decrireEmplacement(e), motif)
        .arg(mots);
}

QString messageZoneSansRemplissage(const QVector<Emplacement> &zone)
{
    return QStringLiteral("Les %1 mots de %2 ne peuvent pas être remplis ensemble : aucune combinaison de mots des "
                          "listes ne s'y croise (voir le %3).")
        .arg(zone.size())
        .arg(decrireZone(zone), decrireEmplacement(zone.front()));
}

QString noteExigenceOrdinaire()
{
    return QStringLiteral(" (Exigence ordinaire : ni forme rare, ni deux mots d'une même famille ; l'exigence large "
                          "les permet.)");
}

QString messageArrete()
{
    return QStringLiteral("Remplissage arrêté.");
}

QString messageDelaiEcoule(std::chrono::milliseconds delai, const QVector<Emplacement> &enCause)
{
    QString message = QStringLiteral("Aucun remplissage trouvé dans le délai de %1 s.")
                          .arg(QLocale(QLocale::French).toString(double(delai.count()) / 1000.0));
    if (!enCause.isEmpty()) {
        const QString premier = decrireEmplacement(enCause.front());
        const QString lieu = enCause.size() == 1 ? QStringLiteral("le %1").arg(premier)
                                                 : QStringLiteral("%1 (voir le %2)").arg(decrireZone(enCause), premier);
        message += QStringLiteral(" Le plus difficile est %1 : c'est là qu'une case de définition de plus aiderait le "
                                  "plus.")
                       .arg(lieu);
    }
    return message;
}

QString noteMotInconnu(const QString &mot, const Emplacement &e)
{
    return QStringLiteral("Le mot « %1 » (%2) n'est dans aucune liste : il est gardé tel quel.")
        .arg(mot, decrireEmplacement(e));
}

QString noteImposesNonPlaces(const QStringList &mots)
{
    return QStringLiteral("%1 pas pu être placé%2 : %3.")
        .arg(mots.size() == 1 ? QStringLiteral("Ce mot imposé n'a") : QStringLiteral("Ces mots imposés n'ont"),
             mots.size() == 1 ? QString() : QStringLiteral("s"), mots.join(QStringLiteral(", ")));
}

} // namespace remplissage

} // namespace kelvano
