#pragma once

#include "document/Emplacement.h"
#include "fill/MessagesRemplissage.h"
#include "fill/TablesMots.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kelvano {

// A word in its run.
struct MotPlace
{
    Emplacement emplacement;
    QString mot;
    friend bool operator==(const MotPlace &, const MotPlace &) = default;
};

struct ProgresRemplissage
{
    int casesRemplies = 0; // empty cells the search holds a letter for
    int casesVides = 0;    // empty cells to fill
    qint64 millisecondes = 0;
};

// How choosy the fill is about its words. Ordinaire: no rare verb form
// (unless the author's own words hold it) and no two answers of one lemma;
// Large: every word of the lists. Excluded and vulgar words are never
// placed at either level.
enum class Exigence { Ordinaire, Large };

// "ordinaire", "large".
QString nomExigence(Exigence exigence);
// The level named (as nomExigence() writes it), or nothing.
std::optional<Exigence> exigenceNommee(QStringView nom);

struct OptionsRemplissage
{
    // The same seed gives the same fill.
    std::uint64_t graine = 0;
    std::chrono::milliseconds delai = std::chrono::seconds(60);
    // Words placed before the search gives up as when time runs out (0: no
    // limit). Unlike the clock, the same on every machine and under any load.
    std::int64_t noeudsMax = 0;
    // Set from another thread to stop the search.
    const std::atomic<bool> *arret = nullptr;
    // "Autre solution": words of a previous fill, each not to be put back in
    // its run when the run can take another word.
    QVector<MotPlace> eviter;
    // Called from the filling thread, about ten times a second.
    std::function<void(const ProgresRemplissage &)> progres;

    Exigence exigence = Exigence::Ordinaire;
    // The author's "Mots exclus" (folded or not): never placed.
    QStringList exclus;
    // Theme words ("Mots imposés"), each placed in a run of its length when
    // one can take it; the others are named in the result.
    QStringList imposes;
    // "Remplir la sélection": when not empty, only the runs through these
    // cells are filled; every other cell keeps what it holds, and the
    // runs crossing the new letters must still be able to take a word.
    QVector<QPoint> zone;
    // After a fill, at most this long re-filling the regions around the
    // weakest words when that raises the grid's lowest scores (0: none).
    std::chrono::milliseconds amelioration = std::chrono::milliseconds(1000);
    // Dead ends before the search starts again, times the Luby sequence
    // (1 1 2 1 1 2 4 ...), which keeps it complete whatever the value.
    std::int64_t echecsParEssai = 512;
};

enum class IssueRemplissage { Rempli, SansSolution, DelaiEcoule, Arrete };

struct ResultatRemplissage
{
    IssueRemplissage issue = IssueRemplissage::SansSolution;
    // Rempli: the letter of every empty cell that lies in a run.
    QVector<QPair<QPoint, QChar>> lettres;
    // Rempli: the word of every run that had an empty cell.
    QVector<MotPlace> mots;
    // SansSolution: the runs that cannot be filled together (where to look).
    // DelaiEcoule: the runs the search failed on most, worst first (where a
    // definition cell more would help), if it failed at all.
    QVector<Emplacement> enCause;
    // French, for the author: why there is no fill, or that time ran out;
    // when filled, what was kept or left out (see below), else empty.
    QString message;
    // Rempli: complete answers in no list (names the author typed), kept as
    // they are.
    QVector<Emplacement> inconnus;
    // Rempli: the theme words placed, and those that no run could take.
    QVector<MotPlace> imposesPlaces;
    QStringList imposesNonPlaces;
    // Rempli: words the improvement pass replaced.
    int ameliores = 0;

    // How the search went, for the benchmarks.
    qint64 noeuds = 0;
    qint64 echecs = 0;
    int redemarrages = 0;
    qint64 millisecondes = 0;
};

// Fills the empty cells of the grid's runs with words of `tables`: every run
// a word, no word twice, every letter already there kept. The best-scored
// words that leave their crossings words come first. Complete runs are left
// as they are, words or not. A time-out is never taken for a proof:
// SansSolution means that no fill exists under the options.
ResultatRemplissage remplirGrille(const CarteGrille &carte, const TablesMots &tables,
                                  const OptionsRemplissage &options = {});

// Writes the letters of a fill into the document's empty cells.
void appliquerRemplissage(GridDocument &doc, const ResultatRemplissage &resultat);

} // namespace kelvano
