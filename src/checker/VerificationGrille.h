#pragma once

#include "document/Emplacement.h"
#include "dictionary/IndexMots.h"
#include "document/GridDocument.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kelvano {

// What can keep a grid from being published, in the order they are listed;
// the last kinds are remarks, which do not.
enum class GenreProbleme {
    MotInconnu,           // a complete answer in no list
    MotImpossible,        // an incomplete answer no word can fill
    MotIncomplet,         // an answer with empty cells
    MotSansFleche,        // an answer no arrow announces
    FlecheMalOrientee,    // an arrow of the wrong direction where an answer starts
    MotAnnoncePlusieursFois,   // an answer two arrows or more announce
    FlecheSansMot,        // an arrow that starts no answer
    DefinitionsEtFleches, // a definition cell with more clues than arrows, or fewer
    CaseIsolee,           // a letter cell in no answer
    MotEnDouble,          // the same answer twice
    DefinitionAEcrire,    // a placeholder clue: blank lines or "?"
    MotCourtEnDouble,     // a two-letter answer twice (ET, EN): crosswords allow it
    MotNonVerifiable,     // longer than the lists' 15 letters: not an error
    MemeFamille,          // two answers of one lemma (IRA, IRAI): a remark
};
constexpr int NbGenresProbleme = int(GenreProbleme::MemeFamille) + 1;

// "Mot inconnu": the kind as a line of the report starts.
QString libelleProbleme(GenreProbleme genre);
// "Mots inconnus": the kind as a heading over its problems.
QString titreProblemes(GenreProbleme genre);

struct Probleme
{
    GenreProbleme genre = GenreProbleme::MotInconnu;
    // The cells concerned, the answer's first cell (or the arrow's cell) first.
    QVector<QPoint> cellules;
    // The answer as the grid spells it, '?' for an empty cell; empty when
    // the problem is not about an answer.
    QString mot;
    // French, without the kind: what is wrong ("ZORG"; "PA?E, aucun mot ne
    // convient"), and where, rows and columns counted from 1 ("ligne 3,
    // colonne 2, horizontal"; a repeated word has one place per answer).
    QString quoi;
    QStringList places;

    bool estErreur() const { return genre < GenreProbleme::MotCourtEnDouble; }
    // "ZORG (ligne 3, colonne 2, horizontal)".
    QString detail() const { return quoi + QStringLiteral(" (") + places.join(QStringLiteral(" ; ")) + QLatin1Char(')'); }
    // The report's line: "Mot inconnu : ZORG (ligne 3, colonne 2, horizontal)".
    QString texte() const { return libelleProbleme(genre) + QStringLiteral(" : ") + detail(); }

    friend bool operator==(const Probleme &, const Probleme &) = default;
};

struct VerificationGrille
{
    // Sorted by kind, then by the first cell (row, then column).
    QVector<Probleme> problemes;

    int nombreErreurs() const;
    QStringList lignes() const;
};

// Checks the grid against the rules of a publishable puzzle, looking the
// answers up in `index`.
VerificationGrille verifierGrille(const GridDocument &doc, const IndexMots &index);

// One clue of a definition cell: a block of lines between `LigneTrait`
// lines.
struct IndiceCase
{
    // Its lines without their blanks, joined by a space.
    QString texte;
    // A placeholder: blank lines only (the blank clue a new definition cell
    // holds) or question marks.
    bool aEcrire = false;
};
// The clues of a definition cell's text, top to bottom; a block with no
// line at all (two separators in a row) is no clue.
QVector<IndiceCase> indicesDefinition(const QString &texte);
// How many: each wants its arrow.
int nombreDefinitions(const QString &texte);

// "ligne 3, colonne 2" for cell (1, 2).
QString texteCase(QPoint cellule);
// "1 flèche", "3 flèches": the count and the word that goes with it.
QString pluriel(int n, const QString &singulier, const QString &plurielMot);
// "ligne 3, colonne 2, horizontal".
QString texteEmplacement(const Emplacement &e);

// An answer without an arrow, and the arrow that would announce it.
struct FlecheAPlacer
{
    Emplacement emplacement;
    QString mot;
    // Set when one definition cell next to the first cell can take it.
    std::optional<TGenreFleche> genre;
    QPoint depuis; // the cell to place it from
    // Why it cannot be placed (French), when `genre` is not set.
    QString raison;

    // "MER (ligne 2, colonne 3, horizontal) : pas de case de définition…"
    QString texte() const;
};

// For every answer no arrow announces, in the order of the report: the one
// arrow to place, or why none is placed. A definition cell just left of the
// answer's first cell takes a D (across) or DB (down) arrow; one just above
// it a BD (across) or B (down) arrow; only a cell that still has a clue
// without an arrow takes one, so that no cell gets more arrows than clues.
// When both can, the left cell takes an across answer and the upper cell a
// down answer, unless that leaves another answer without the arrow the
// other cell could have given it.
QVector<FlecheAPlacer> flechesAPlacer(const GridDocument &doc);

} // namespace kelvano
