#pragma once

#include "fill/Remplissage.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

namespace kelvano {

// The options --remplir and --generer share, as the command line gives them.
struct OptionsCommunes
{
    std::uint64_t graine = 0;                                   // --graine
    std::chrono::milliseconds delai = std::chrono::seconds(60); // --delai
    Exigence exigence = Exigence::Ordinaire;                    // --exigence
    // --imposer: the theme words folded to A-Z, 2 to 15 letters each, none twice.
    QStringList imposes;

    // Into a fill's or a generation's options.
    template <typename Options>
    void appliquer(Options &o) const
    {
        o.graine = graine;
        o.delai = delai;
        o.exigence = exigence;
        o.imposes = imposes;
    }
};

// "--graine", "--delai", "--exigence", "--imposer": each takes a value
// (see lireArguments()).
QStringList nomsOptionsCommunes();

// Reads the shared options from a mode's values, in that order; on the
// first bad one returns its French reason and leaves `options` as it was.
QString lireOptionsCommunes(const QHash<QString, QString> &valeurs, OptionsCommunes &options);

} // namespace kelvano
