#pragma once

// What the morphology of a hunspell-fr form says of it ("po:v1_it____a
// po:iimp po:3sg", "po:nom is:mas is:pl"): its tags in the lexicon's
// normalised form (see src/dictionary/Lexique.h), whether setters shun it,
// and how much rarer than its lemma it is. QtCore only: part of the
// word-list generator.

#include <QString>
#include <QStringView>

namespace kelvano::listes {

struct LectureHunspell
{
    QString etiquettes; // "verbe ind.imp 3sg", "nom mas pl"
    // A form of the passé simple other than its 3rd person singular, or of
    // the imparfait du subjonctif, in every tense the reading gives.
    bool rare = false;
    // Points taken off its lemma's score: 0 for the infinitive and the
    // everyday persons, up to 7 for "chantassions".
    int malus = 0;
};

LectureHunspell lireMorphologie(QStringView morphologie);

} // namespace kelvano::listes
