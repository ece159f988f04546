#pragma once

#include "document/GridDocument.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kelvano {

class MesDefinitions;

// A clue found in a puzzle: its complete answer (A-Z), its lines, and the
// puzzle's file (its path from the folder read: "2024/grille12.txt").
struct DefinitionLue
{
    QString mot;
    QStringList lignes;
    QString fichier;
};

// The written clues of a puzzle whose answer is complete, each linked to
// its answer by its definition cell's arrows (see reponsesGrille()).
QVector<DefinitionLue> definitionsEcrites(const GridDocument &doc, const QString &fichier = {});

// Remembers the written clues of `doc` in `mes`; returns how many are new.
int retenirDefinitions(const GridDocument &doc, MesDefinitions &mes);

struct LectureDossier
{
    QVector<DefinitionLue> definitions;
    int grilles = 0;     // puzzles read
    QStringList erreurs; // French, one per file that is no readable puzzle
};

// The clues of every puzzle file (*.txt) in `dossier` and its subfolders,
// files in name order. Files too large for a puzzle are skipped.
LectureDossier lireDefinitionsDossier(const QString &dossier);

} // namespace kelvano
