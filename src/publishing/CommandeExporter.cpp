#include "CommandeExporter.h"

#include "app/LigneDeCommande.h"
#include "document/FichierGrille.h"
#include "publishing/Publication.h"
#include "web/CommandeWeb.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace kelvano {

namespace {

// A decimal number as an author types it, with a point or a comma.
std::optional<double> lireNombre(const QString &texte)
{
    QString t = texte.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString nombre(double v)
{
    return QString::number(v).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

int executerExporter(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    const QString vierge = QStringLiteral("--vierge");
    const QString solution = QStringLiteral("--solution");
    const QString caseMm = QStringLiteral("--case-mm");
    const QString policePt = QStringLiteral("--police-pt");
    const QString page = QStringLiteral("--page");
    const QString titre = QStringLiteral("--titre");
    auto echec = [&erreurs](const QString &raison) {
        erreurs << raison << (raison.endsWith(QLatin1Char('.')) ? "\n" : ".\n");
        return SortieErreur;
    };
    const QString web = QStringLiteral("--web");
    const QString ipuz = QStringLiteral("--ipuz");
    const ArgumentsMode lu = lireArguments(arguments, QStringLiteral("--exporter"),
                                           {vierge, solution, caseMm, policePt, page, titre, web, ipuz});
    if (!lu.erreur.isEmpty())
        return echec(lu.erreur);
    if (lu.valeurs.contains(web) || lu.valeurs.contains(ipuz))
        return executerExporterWeb(lu, sortie, erreurs);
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

    if (lu.valeurs.contains(caseMm)) {
        const std::optional<double> v = lireNombre(lu.valeurs.value(caseMm));
        if (!v || *v < TailleCaseMinMm || *v > TailleCaseMaxMm)
            return echec(QStringLiteral("--case-mm attend une taille de case en millimètres, de %1 à %2 "
                                        "(« %3 » donné).")
                             .arg(nombre(TailleCaseMinMm), nombre(TailleCaseMaxMm), lu.valeurs.value(caseMm)));
        demande.style.tailleCaseMm = *v;
    }
    if (lu.valeurs.contains(policePt)) {
        const std::optional<double> v = lireNombre(lu.valeurs.value(policePt));
        if (!v || *v < PoliceMinPt || *v > PoliceMaxPt)
            return echec(QStringLiteral("--police-pt attend une taille des définitions en points, de %1 à %2 "
                                        "(« %3 » donné).")
                             .arg(nombre(PoliceMinPt), nombre(PoliceMaxPt), lu.valeurs.value(policePt)));
        demande.style.policePt = *v;
    }
    if (lu.valeurs.contains(page)) {
        const QString p = lu.valeurs.value(page).trimmed().toLower();
        if (p == QLatin1String("a4"))
            demande.page = FormatPage::A4;
        else if (p != QLatin1String("grille"))
            return echec(QStringLiteral("--page attend « a4 » ou « grille » (« %1 » donné).")
                             .arg(lu.valeurs.value(page)));
    }
    if (lu.valeurs.contains(titre) && demande.page != FormatPage::A4)
        return echec(QStringLiteral("--titre ne s'emploie qu'avec --page a4."));

    const LectureGrille lecture = lireFichierGrille(lu.fichier, GridDocument());
    if (!lecture.ok)
        return echec(lecture.erreur);
    // Nobody is there to agree to a grid without its picture.
    if (!lecture.erreurImage.isEmpty())
        return echec(lecture.erreurImage);
    // An A4 page is headed by the puzzle's name unless told otherwise.
    demande.titre = lu.valeurs.contains(titre) ? lu.valeurs.value(titre) : QFileInfo(lu.fichier).completeBaseName();

    // As a save never writes a puzzle over its picture, an export never
    // replaces the puzzle or its picture.
    for (const QString &sortie : fichiersPublication(demande))
        if (const QString refus = refusSortieSurGrille(sortie, lu.fichier, lecture.document); !refus.isEmpty())
            return echec(refus);

    const QString erreur = exporterPublication(lecture.document, demande);
    if (!erreur.isEmpty())
        return echec(erreur);
    for (const QString &f : fichiersPublication(demande))
        sortie << QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(f));
    return SortieSucces;
}

} // namespace kelvano
