#include "CommandeImporter.h"

#include "app/LigneDeCommande.h"
#include "document/Conversions.h"
#include "document/FichierGrille.h"
#include "document/LectureFichier.h"
#include "ipuz/Ipuz.h"

#include <QDir>
#include <QTextStream>

namespace kelvano {

int executerImporter(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    const QString optionSortie = QStringLiteral("--sortie");
    auto echec = [&erreurs](const QString &raison) {
        erreurs << raison << (raison.endsWith(QLatin1Char('.')) ? "\n" : ".\n");
        return SortieErreur;
    };
    const ArgumentsMode lu = lireArguments(arguments, QStringLiteral("--importer"), {optionSortie});
    if (!lu.erreur.isEmpty())
        return echec(lu.erreur);
    if (!lu.valeurs.contains(optionSortie))
        return echec(QStringLiteral("Donnez la grille à écrire : --sortie GRILLE.txt."));
    const QString cheminSortie = lu.valeurs.value(optionSortie);
    if (memeFichier(lu.fichier, cheminSortie))
        return echec(QStringLiteral("La grille ne peut pas remplacer le fichier ipuz qu'elle lit."));

    QByteArray octets;
    QString raison;
    if (!lireFichierUtilisateur(lu.fichier, TailleMaxFichierUtilisateur, &octets, &raison))
        return echec(messageOuvertureImpossible(lu.fichier, raison));
    LectureIpuz lecture = lireIpuz(octets);
    if (!lecture.ok)
        return echec(lecture.erreur);
    const ResultatSauvegarde sauvegarde = sauverFichierGrille(lecture.document, cheminSortie, [&](const QString &image) {
        erreurs << QStringLiteral("La grille n'a pas été écrite : le fichier « %1 » existe déjà et n'est pas "
                                  "l'image de la grille, il n'a pas été remplacé.\n")
                       .arg(QDir::toNativeSeparators(image));
        return false;
    });
    if (sauvegarde.etat == EtatSauvegarde::Annulee)
        return SortieErreur;
    if (sauvegarde.etat != EtatSauvegarde::Faite)
        return echec(sauvegarde.erreur);
    sortie << QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(cheminSortie));
    return SortieSucces;
}

} // namespace kelvano
