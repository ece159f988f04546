#include "CommandeWeb.h"

#include "document/FichierGrille.h"
#include "ipuz/Ipuz.h"
#include "publishing/ReservesPublication.h"
#include "web/PageWeb.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kelvano {

int executerExporterWeb(const ArgumentsMode &lu, QTextStream &sortie, QTextStream &erreurs)
{
    const QString web = QStringLiteral("--web");
    const QString ipuz = QStringLiteral("--ipuz");
    const QString titre = QStringLiteral("--titre");
    auto echec = [&erreurs](const QString &raison) {
        erreurs << raison << (raison.endsWith(QLatin1Char('.')) ? "\n" : ".\n");
        return SortieErreur;
    };
    int sorties = 0;
    for (const char *o : {"--vierge", "--solution", "--web", "--ipuz"})
        sorties += lu.valeurs.contains(QLatin1String(o)) ? 1 : 0;
    if (sorties != 1)
        return echec(QStringLiteral("Donnez une seule sortie : --vierge, --solution, --web ou --ipuz."));
    for (const char *o : {"--case-mm", "--police-pt", "--page"})
        if (lu.valeurs.contains(QLatin1String(o)))
            return echec(QStringLiteral("%1 ne s'emploie pas avec --web ni --ipuz.").arg(QLatin1String(o)));
    const bool pageWeb = lu.valeurs.contains(web);
    const QString chemin = lu.valeurs.value(pageWeb ? web : ipuz);

    const LectureGrille lecture = lireFichierGrille(lu.fichier, GridDocument());
    if (!lecture.ok)
        return echec(lecture.erreur);
    if (!lecture.erreurImage.isEmpty())
        return echec(lecture.erreurImage);
    if (const QString refus = refusSortieSurGrille(chemin, lu.fichier, lecture.document); !refus.isEmpty())
        return echec(refus);
    const QString nom = lu.valeurs.contains(titre) ? lu.valeurs.value(titre) : QFileInfo(lu.fichier).completeBaseName();

    QString erreur;
    if (pageWeb) {
        const QStringList reserves = reservesPublication(lecture.document);
        if (!reserves.isEmpty())
            erreurs << QStringLiteral("Attention : ") << texteReserves(reserves) << '\n';
        erreur = exporterPageWeb(lecture.document, nom, chemin);
    } else {
        erreur = exporterIpuz(lecture.document, nom, chemin);
    }
    if (!erreur.isEmpty())
        return echec(erreur);
    sortie << QStringLiteral("Fichier écrit : %1\n").arg(QDir::toNativeSeparators(chemin));
    return SortieSucces;
}

} // namespace kelvano
