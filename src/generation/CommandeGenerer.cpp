#include "CommandeGenerer.h"

#include "GenerationGrille.h"
#include "app/LigneDeCommande.h"
#include "document/CarteGrille.h"
#include "document/FichierGrille.h"
#include "fill/CommandeRemplir.h"
#include "fill/OptionsLigneDeCommande.h"

#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace kelvano {

namespace {

const QString OptionLignes = QStringLiteral("--lignes");
const QString OptionColonnes = QStringLiteral("--colonnes");
const QString OptionSortie = QStringLiteral("--sortie");
const QString OptionImage = QStringLiteral("--image");
const QString OptionBloc = QStringLiteral("--bloc");

// --generer and the options that follow it, each with its value.
QString lireOptions(const QStringList &arguments, QHash<QString, QString> &valeurs)
{
    const ArgumentsMode lu = lireArguments(arguments, QStringLiteral("--generer"),
                                           QStringList{OptionLignes, OptionColonnes, OptionSortie, OptionImage, OptionBloc}
                                               + nomsOptionsCommunes(),
                                           false);
    if (!lu.erreur.isEmpty())
        return lu.erreur;
    valeurs = lu.valeurs;
    for (const QString &o : {OptionLignes, OptionColonnes, OptionSortie}) {
        if (!valeurs.contains(o))
            return QStringLiteral("L'option %1 est obligatoire.").arg(o);
    }
    if (valeurs.contains(OptionImage) != valeurs.contains(OptionBloc))
        return QStringLiteral("Les options --image et --bloc vont ensemble.");
    return {};
}

// A whole number from `min` to `max`.
std::optional<int> entier(const QString &texte, int min, int max)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (!ok || n < min || n > max)
        return std::nullopt;
    return n;
}

} // namespace

int executerGenerer(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    QHash<QString, QString> valeurs;
    if (const QString erreur = lireOptions(arguments, valeurs); !erreur.isEmpty()) {
        erreurs << erreur << '\n';
        return SortieErreur;
    }
    const std::optional<int> rangs = entier(valeurs.value(OptionLignes), 3, TailleMax);
    const std::optional<int> colonnes = entier(valeurs.value(OptionColonnes), 3, TailleMax);
    if (!rangs || !colonnes) {
        erreurs << QStringLiteral("Les lignes et les colonnes vont de 3 à %1 : « %2 ».\n")
                       .arg(TailleMax)
                       .arg(valeurs.value(rangs ? OptionColonnes : OptionLignes));
        return SortieErreur;
    }
    OptionsCommunes communes;
    if (const QString erreur = lireOptionsCommunes(valeurs, communes); !erreur.isEmpty()) {
        erreurs << erreur << '\n';
        return SortieErreur;
    }
    if (const QString erreur = verifierImposes(communes.imposes, *colonnes, *rangs); !erreur.isEmpty()) {
        erreurs << erreur << '\n';
        return SortieErreur;
    }
    OptionsGeneration options;
    communes.appliquer(options);

    GridDocument modele;
    modele.setRowCount(*rangs);
    modele.setColCount(*colonnes);
    modele.Edit3 = QString::number(*rangs);
    modele.Edit2 = QString::number(*colonnes);
    if (valeurs.contains(OptionImage)) {
        const QStringList nombres = valeurs.value(OptionBloc).split(QLatin1Char(','));
        // As the picture boxes take them: column and row from 1, then 1-8
        // cells wide and 1-6 high.
        const int maxima[4] = {*colonnes, *rangs, 8, 6};
        int bloc[4] = {0, 0, 0, 0};
        bool ok = nombres.size() == 4;
        for (int k = 0; ok && k < 4; ++k) {
            const std::optional<int> n = entier(nombres[k], 1, maxima[k]);
            ok = n.has_value();
            bloc[k] = n.value_or(0);
        }
        if (!ok || bloc[0] + bloc[2] - 1 > *colonnes || bloc[1] + bloc[3] - 1 > *rangs) {
            erreurs << QStringLiteral("Le bloc de l'image s'écrit COL,LIG,LARG,HAUT : sa colonne et sa ligne "
                                      "comptées depuis 1, de 1 à 8 cases de large et de 1 à 6 de haut, "
                                      "dans la grille : « %1 ».\n")
                           .arg(valeurs.value(OptionBloc));
            return SortieErreur;
        }
        const QFileInfo image(valeurs.value(OptionImage));
        modele.NomImage = image.fileName();
        if (const QString erreur = chargerImageGrille(modele, image.absolutePath()); !erreur.isEmpty()) {
            erreurs << erreur << '\n';
            return SortieErreur;
        }
        placerImageEnCases(modele, QRect(bloc[0] - 1, bloc[1] - 1, bloc[2], bloc[3]));
    }

    // Only the lists of the lengths laid.
    std::uint32_t longueurs = longueursGeneration(*colonnes, *rangs);
    for (const QString &mot : std::as_const(options.imposes))
        longueurs |= 1u << mot.size();
    IndexMots index;
    if (!chargerMotsRemplissage(longueurs, index, options.exclus, erreurs))
        return SortieErreur;
    const ResultatGeneration resultat = genererGrille(modele, TablesMots::empruntees(index), options);
    if (resultat.issue != IssueGeneration::Generee) {
        erreurs << resultat.message;
        if (resultat.issue == IssueGeneration::DelaiEcoule)
            erreurs << QStringLiteral(" Essayez une autre graine (--graine) ou un délai plus long (--delai).");
        erreurs << '\n';
        return SortieSansSolution;
    }
    GridDocument doc = resultat.document;
    const QString cheminSortie = valeurs.value(OptionSortie);
    const ResultatSauvegarde sauvegarde = sauverFichierGrille(doc, cheminSortie, [&](const QString &image) {
        erreurs << QStringLiteral("Le fichier « %1 » existe déjà et n'est pas l'image de la grille : "
                                  "il n'a pas été remplacé.\n")
                       .arg(image);
        return false;
    });
    if (sauvegarde.etat != EtatSauvegarde::Faite) {
        if (!sauvegarde.erreur.isEmpty())
            erreurs << sauvegarde.erreur << '\n';
        return SortieErreur;
    }
    const CarteGrille carte(doc);
    int definitions = 0;
    for (int r = 0; r < carte.rangs(); ++r) {
        for (int c = 0; c < carte.colonnes(); ++c)
            definitions += carte.definition(c, r);
    }
    sortie << QStringLiteral("Grille générée : %1 × %2, %3 cases de définition, %4 mots à définir, en %5 ms.\n")
                  .arg(*rangs)
                  .arg(*colonnes)
                  .arg(definitions)
                  .arg(doc.NbFleches())
                  .arg(resultat.millisecondes);
    for (qsizetype k = 0; k < options.imposes.size(); ++k) {
        const QString &mot = options.imposes[k];
        sortie << QStringLiteral("Mot imposé placé : %1 (%2)%3.\n")
                      .arg(mot, decrireEmplacement(resultat.placesImposes[k]),
                           index.contient(mot) ? QString() : QStringLiteral(", dans aucune liste : gardé tel quel"));
    }
    return SortieSucces;
}

} // namespace kelvano
