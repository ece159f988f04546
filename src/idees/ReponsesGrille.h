#pragma once

#include "document/Emplacement.h"
#include "document/GridDocument.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kelvano {

// One answer of the grid with the clue that announces it. A definition cell
// and its answers are linked by its arrows: when the cell holds as many
// clues as arrows, its clues top to bottom go with its arrows in the order
// D, DB (across its right edge, top to bottom), then BD, B (across its
// bottom edge, right to left), arrows of a kind in the order they were
// placed. A cell with more clues than arrows, or fewer, links none. An
// arrow placed from a cell under the picture makes the picture the clue.
struct ReponseGrille
{
    Emplacement emplacement;
    QString mot; // the letters, '?' for an empty cell
    bool complet() const { return !mot.contains(QLatin1Char('?')); }

    // The definition cell and the place of the clue in it (from 0), when
    // an arrow links the answer to a clue.
    std::optional<QPoint> caseDefinition;
    int indiceDefinition = -1;
    // The clue's lines, trimmed, the blank ones left out: empty for a clue
    // still to write or no clue at all.
    QStringList lignes;
    // An arrow from the picture announces it: the picture is its clue.
    bool parImage = false;

    bool lie() const { return caseDefinition.has_value(); }
    bool aEcrire() const { return lignes.isEmpty() && !parImage; }
};

// Every answer of the grid, in the checker's order (across row by row, then
// down column by column), each with its clue.
QVector<ReponseGrille> reponsesGrille(const GridDocument &doc);

// The clues of a definition cell top to bottom, each as its lines trimmed
// (a clue of blank lines, still to write, has none). The blank pair the
// composer makes of a blank first clue is one clue.
QVector<QStringList> definitionsCase(const QString &texte);

// A clue's lines as one text, as a list of clues shows it: a line cut at
// its hyphen goes on without a space.
QString indiceEnUneLigne(const QStringList &lignes);

// The cell's text with its clue `indice` (from 0) made of `lignes` (at most
// 3 of at most 12 characters; none for a clue still to write), composed as
// the definitions dialog composes its boxes. Nothing when it does not fit the cell (more than 5 lines of
// text in all) or when the cell holds lines the dialog could not give back,
// which rewriting would lose.
std::optional<QString> remplacerDefinition(const QString &texteCellule, int indice, const QStringList &lignes);

// The lines of text a clue adds to its cell: what remains for one clue
// when the others keep theirs (at most 3).
int lignesDisponibles(const QString &texteCellule, int indice);

} // namespace kelvano
