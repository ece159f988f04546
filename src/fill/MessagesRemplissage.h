#pragma once

// The fill's French sentences for the author, in one place: where a run is,
// why there is no fill, what was kept or left out.
#include "document/Emplacement.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <chrono>

namespace kelvano {

// "mot horizontal qui commence ligne 3, colonne 5" (rows and columns
// counted from 1).
QString decrireEmplacement(const Emplacement &e);

namespace remplissage {

// "la zone des lignes 3 à 8 et des colonnes 2 à 9" (or "de la ligne 3"):
// the block the runs span.
QString decrireZone(const QVector<Emplacement> &zone);

// Why there is no fill.
QString messageMotDeuxFois(const QString &mot, const Emplacement &premier, const Emplacement &second);
QString messageTropLong(const Emplacement &e);
QString messageAucunMot(const Emplacement &e, const QString &motif);
// No word for `e` once the words crossing it are narrowed: the `mots` runs
// of its region cannot be filled together.
QString messageAucunMotAvecCroisements(const Emplacement &e, const QString &motif, qsizetype mots);
// The search proved that the runs of `zone` (the first one where to look)
// cannot be filled together.
QString messageZoneSansRemplissage(const QVector<Emplacement> &zone);
// Exigence ordinaire left words out that the large level would take.
QString noteExigenceOrdinaire();
QString messageArrete();
// Time ran out after `delai`; `enCause` are the runs the search failed on
// most, worst first.
QString messageDelaiEcoule(std::chrono::milliseconds delai, const QVector<Emplacement> &enCause);

// What a fill kept or left out.
QString noteMotInconnu(const QString &mot, const Emplacement &e);
QString noteImposesNonPlaces(const QStringList &mots);

} // namespace remplissage

} // namespace kelvano
