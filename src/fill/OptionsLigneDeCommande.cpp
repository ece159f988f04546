#include "OptionsLigneDeCommande.h"

#include "app/LigneDeCommande.h"
#include "dictionary/MesMots.h"

namespace kelvano {

namespace {

const QString OptionGraine = QStringLiteral("--graine");
const QString OptionDelai = QStringLiteral("--delai");
const QString OptionExigence = QStringLiteral("--exigence");
const QString OptionImposer = QStringLiteral("--imposer");

} // namespace

QStringList nomsOptionsCommunes()
{
    return {OptionGraine, OptionDelai, OptionExigence, OptionImposer};
}

QString lireOptionsCommunes(const QHash<QString, QString> &valeurs, OptionsCommunes &options)
{
    OptionsCommunes lues = options;
    if (valeurs.contains(OptionGraine)) {
        bool ok = false;
        lues.graine = valeurs.value(OptionGraine).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("La graine doit être un entier positif : « %1 ».").arg(valeurs.value(OptionGraine));
    }
    if (valeurs.contains(OptionDelai)) {
        const std::optional<std::chrono::milliseconds> delai = lireDelai(valeurs.value(OptionDelai));
        if (!delai)
            return QStringLiteral("Le délai doit être un nombre de secondes positif : « %1 ».")
                .arg(valeurs.value(OptionDelai));
        lues.delai = *delai;
    }
    if (valeurs.contains(OptionExigence)) {
        const std::optional<Exigence> e = exigenceNommee(valeurs.value(OptionExigence));
        if (!e)
            return QStringLiteral("L'exigence est « ordinaire » ou « large » : « %1 ».")
                .arg(valeurs.value(OptionExigence));
        lues.exigence = *e;
    }
    if (valeurs.contains(OptionImposer)) {
        lues.imposes.clear();
        for (const QString &saisie : valeurs.value(OptionImposer).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QString raison;
            const QString nette = saisie.trimmed();
            const QString mot = motPersonnel(nette, &raison);
            if (nette.isEmpty())
                return QStringLiteral("Mot imposé : %1").arg(raison);
            if (mot.isEmpty())
                return QStringLiteral("Mot imposé « %1 » : %2").arg(nette, raison);
            if (lues.imposes.contains(mot))
                return QStringLiteral("Le mot imposé « %1 » est donné deux fois.").arg(mot);
            lues.imposes << mot;
        }
    }
    options = lues;
    return {};
}

} // namespace kelvano
