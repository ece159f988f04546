#pragma once

#include "idees/IdeesDefinitions.h"
#include "idees/ReponsesGrille.h"

#include <QPair>
#include <QPoint>
#include <QVector>

namespace kelvano {

class MesDefinitions;

struct Proposition
{
    ReponseGrille reponse;
    Idee idee;
    QStringList lignes; // as written into the cell
};

// What "Proposer les définitions manquantes" writes, and what it leaves.
struct Propositions
{
    QVector<Proposition> faites;
    // Answers whose clue is still to write but no idea fits its place.
    QVector<ReponseGrille> sansIdee;
    // Answers no arrow links to a clue: nowhere to write one.
    QVector<ReponseGrille> sansFleche;
    // Answers with empty cells: no idea for them yet.
    QVector<ReponseGrille> incompletes;
    // The new text of each definition cell written.
    QVector<QPair<QPoint, QString>> cellules;
};

// For every complete answer of `doc` whose clue is still to write, the best
// idea that fits its place in its definition cell (the lines the other
// clues leave, 12 characters each), composed into the cell as the dialog
// does. The document is not changed.
Propositions proposerDefinitions(const GridDocument &doc, const IdeesDefinitions &idees,
                                 const MesDefinitions *mes = nullptr);

} // namespace kelvano
