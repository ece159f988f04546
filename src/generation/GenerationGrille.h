#pragma once

#include "document/GridDocument.h"
#include "fill/Remplissage.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace kelvano {

class Disposition;

struct OptionsGeneration
{
    // The same seed gives the same grid.
    std::uint64_t graine = 0;
    std::chrono::milliseconds delai = std::chrono::seconds(60);
    // Set from another thread to stop the search.
    const std::atomic<bool> *arret = nullptr;
    // Of an answer; 0 chooses after the grid's size.
    int longueurMax = 0;
    // Theme words (A-Z, 2 to 15 letters, each once), each laid as an answer
    // of its own; one in no list is kept as given.
    QStringList imposes;
    // The fill's quality level, and the author's "Mots exclus".
    Exigence exigence = Exigence::Ordinaire;
    QStringList exclus;
};

enum class IssueGeneration { Generee, DelaiEcoule, Arretee, Impossible };

struct ResultatGeneration
{
    IssueGeneration issue = IssueGeneration::Impossible;
    // Generee: the puzzle, on the size, picture and colours of the model.
    GridDocument document;
    // French: why there is no grid.
    QString message;
    // Generee: where each theme word went, in the order given.
    QVector<Emplacement> placesImposes;
    // How the search went.
    int dispositions = 0;  // layouts laid, whole or in part
    int remplissages = 0;  // fills tried
    qint64 millisecondes = 0;
};

// A whole arrow-word of `modele`'s size around its picture's block: the
// definition cells laid (see disposer()), the answers filled with words of
// `tables`, each definition cell holding one blank clue per arrow to write
// and its arrows placed. A layout the fill cannot complete, or only slowly,
// is laid again around the answers in cause; so is a layout around its weak
// words (answers of 4 letters or more that the lists score below 5), as
// long as the words get better. The model's cells and arrows are not kept;
// the result is the model otherwise.
ResultatGeneration genererGrille(const GridDocument &modele, const TablesMots &tables,
                                 const OptionsGeneration &options = {});

// Why the theme words cannot all be laid in a grid of that size (French),
// empty when they can be tried.
QString verifierImposes(const QStringList &imposes, int colonnes, int rangs);

// The longest answer laid for a grid of that size when none is asked for.
int longueurMaxGeneration(int colonnes, int rangs);
// Bit L set for every length L of answer a generation may lay.
std::uint32_t longueursGeneration(int colonnes, int rangs, int longueurMax = 0);

// The block of cells under the document's shown picture; empty without one.
QRect blocImageCases(const GridDocument &doc);
// Lays the document's picture over `bloc` (in cells, counted from 0) as the
// four picture boxes do, and shows it.
void placerImageEnCases(GridDocument &doc, const QRect &bloc);

// Puts the layout's cells into the document: letter cells emptied,
// definition cells holding one blank clue per arrow they carry, and those
// arrows as the only markers.
void appliquerDisposition(GridDocument &doc, const Disposition &d);

} // namespace kelvano
