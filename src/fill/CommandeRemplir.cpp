#include "CommandeRemplir.h"

#include "Remplissage.h"
#include "fill/OptionsLigneDeCommande.h"
#include "app/LigneDeCommande.h"
#include "dictionary/MesMots.h"
#include "document/FichierGrille.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kelvano {

int executerRemplir(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    const QString optionSortie = QStringLiteral("--sortie");
    const ArgumentsMode lu =
        lireArguments(arguments, QStringLiteral("--remplir"), QStringList{optionSortie} + nomsOptionsCommunes());
    if (!lu.erreur.isEmpty()) {
        erreurs << lu.erreur << '\n';
        return SortieErreur;
    }
    if (!lu.valeurs.contains(optionSortie)) {
        erreurs << QStringLiteral("L'option --sortie attend un fichier.\n");
        return SortieErreur;
    }
    OptionsCommunes communes;
    if (const QString erreur = lireOptionsCommunes(lu.valeurs, communes); !erreur.isEmpty()) {
        erreurs << erreur << '\n';
        return SortieErreur;
    }
    OptionsRemplissage options;
    communes.appliquer(options);

    LectureGrille lecture = lireFichierGrille(lu.fichier, GridDocument());
    if (!lecture.ok) {
        erreurs << lecture.erreur << '\n';
        return SortieErreur;
    }
    // The picture blocks cells: without it the runs would not be the author's.
    if (!lecture.erreurImage.isEmpty()) {
        erreurs << lecture.erreurImage << '\n';
        return SortieErreur;
    }
    GridDocument &doc = lecture.document;
    const CarteGrille carte(doc);

    IndexMots index;
    if (!chargerMotsRemplissage(longueursEmplacements(carte), index, options.exclus, erreurs))
        return SortieErreur;
    const ResultatRemplissage resultat = remplirGrille(carte, TablesMots::empruntees(index), options);
    if (resultat.issue != IssueRemplissage::Rempli) {
        erreurs << resultat.message;
        if (resultat.issue == IssueRemplissage::DelaiEcoule) {
            // Not a proof: a longer search may well find one.
            erreurs << QStringLiteral(" Essayez une autre graine (--graine) ou un délai plus long (--delai).\n");
            return SortieDelai;
        }
        erreurs << '\n';
        return SortieSansSolution;
    }
    appliquerRemplissage(doc, resultat);
    const QString cheminSortie = lu.valeurs.value(optionSortie);
    // Nobody is there to agree to replace a file by the picture: it is
    // kept, and the author told what to do instead.
    const ResultatSauvegarde sauvegarde = sauverFichierGrille(doc, cheminSortie, [&](const QString &image) {
        erreurs << QStringLiteral("La grille n'a pas été écrite : le fichier « %1 » existe déjà et n'est pas "
                                  "l'image de la grille, il n'a pas été remplacé.\nDonnez une sortie dans un "
                                  "autre dossier (--sortie), ou déplacez ce fichier.\n")
                       .arg(QDir::toNativeSeparators(image));
        return false;
    });
    if (sauvegarde.etat == EtatSauvegarde::Annulee)
        return SortieErreur;
    if (sauvegarde.etat != EtatSauvegarde::Faite) {
        if (!sauvegarde.erreur.isEmpty())
            erreurs << sauvegarde.erreur << '\n';
        return SortieErreur;
    }
    sortie << QStringLiteral("Grille remplie : %1 cases en %2 ms.\n")
                  .arg(resultat.lettres.size())
                  .arg(resultat.millisecondes);
    for (const MotPlace &m : resultat.imposesPlaces)
        sortie << QStringLiteral("Mot imposé placé : %1 (%2).\n").arg(m.mot, decrireEmplacement(m.emplacement));
    if (!resultat.message.isEmpty())
        sortie << resultat.message << '\n';
    return SortieSucces;
}

bool chargerMotsRemplissage(std::uint32_t longueurs, IndexMots &index, QStringList &exclus, QTextStream &erreurs)
{
    MesMots mesMots;
    if (const auto message = mesMots.charger())
        erreurs << *message << '\n';
    MesMots motsExclus(MesMots::cheminMotsExclus(), MesMots::NomMotsExclus);
    if (const auto message = motsExclus.charger())
        erreurs << *message << '\n';
    exclus = motsExclus.mots();
    if (const auto erreur = chargerIndexMots(index, mesMots.mots(), longueurs)) {
        erreurs << *erreur << '\n';
        return false;
    }
    return true;
}

} // namespace kelvano
