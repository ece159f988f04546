#include "CommandeExporter.h"

#include "app/LigneDeCommande.h"
#include "document/FichierGrille.h"
#include "publishing/Publication.h"

#include <QTextStream>

namespace kelvano {

int executerExporter(const QStringList &arguments, QTextStream &, QTextStream &erreurs)
{
    const QString vierge = QStringLiteral("--vierge");
    const QString solution = QStringLiteral("--solution");
    auto echec = [&erreurs](const QString &raison) {
        erreurs << raison << (raison.endsWith(QLatin1Char('.')) ? "\n" : ".\n");
        return SortieErreur;
    };
    const ArgumentsMode lu = lireArguments(arguments, QStringLiteral("--exporter"), {vierge, solution});
    if (!lu.erreur.isEmpty())
        return echec(lu.erreur);
    if (lu.valeurs.contains(vierge) == lu.valeurs.contains(solution))
        return echec(QStringLiteral("Donnez soit --vierge SORTIE, soit --solution SORTIE."));

    DemandePublication demande;
    demande.contenu = lu.valeurs.contains(vierge) ? ContenuPublication::Vierge : ContenuPublication::Solution;
    demande.chemin = lu.valeurs.value(lu.valeurs.contains(vierge) ? vierge : solution);
    const std::optional<FormatPublication> format = formatDepuisNom(demande.chemin);
    if (!format)
        return echec(QStringLiteral("Format de sortie inconnu pour « %1 » : l'extension doit être "
                                    ".png, .svg ou .pdf.")
                         .arg(demande.chemin));
    demande.format = *format;

    const LectureGrille lecture = lireFichierGrille(lu.fichier, GridDocument());
    if (!lecture.ok)
        return echec(lecture.erreur);
    // Nobody is there to agree to a grid without its picture.
    if (!lecture.erreurImage.isEmpty())
        return echec(lecture.erreurImage);

    // As a save never writes a puzzle over its picture, an export never
    // replaces the puzzle or its picture.
    for (const QString &sortie : fichiersPublication(demande))
        if (const QString refus = refusSortieSurGrille(sortie, lu.fichier, lecture.document); !refus.isEmpty())
            return echec(refus);

    const QString erreur = exporterPublication(lecture.document, demande);
    if (!erreur.isEmpty())
        return echec(erreur);
    return SortieSucces;
}

} // namespace kelvano
