#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kelvano {

// A blank line of a definition: what an edit holding one space yields.
inline const QString LigneBlanche = QStringLiteral("  ");
// A definition cell holds at most this many text lines; separators do not count.
constexpr int MaxLignesTexte = 5;

// The result of one composition: the preview's lines, and the nine edit
// texts after the single-space rule (an edit the composition never reached
// keeps its text).
struct DefinitionComposee
{
    QStringList lignes;
    std::array<QString, 9> textes;
    // Texts typed in edits the composition never reached (past the five
    // text lines): what the cell will not hold.
    QStringList omises;
};

// Turns the nine edit texts (Edit1..Edit9: clue 1, clue 2, clue 3, each top
// to bottom) into the lines of one definition cell. Keeps nothing between runs.
DefinitionComposee ComposerDefinition(const std::array<QString, 9> &textes);

// The cell text of a list of lines: each line followed by CR LF, the last
// one included; no lines give the empty text.
QString texteDefinition(const QStringList &lignes);

// The text of a definition cell holding `n` (1 to 3) clues still to write:
// each one blank line, as the dialog composes a box holding one space.
QString definitionAEcrire(int n);

// A clue line holds at most this many characters (the dialog's boxes).
constexpr int MaxCaracteresLigne = 12;

// The nine edit texts that give back a definition cell's text: the
// composer's work undone.
struct DefinitionDecomposee
{
    std::array<QString, 9> textes;
    // Lines of the cell that no box could take (a fourth line in a clue, a
    // fourth clue, a line over 12 characters), as they stand.
    QStringList omises;
    // Composing `textes` gives the cell's text back exactly.
    bool exacte = false;
    // When it does not: how the cell's text would change, one French line
    // per change (a line dropped, added or altered, the final line break),
    // the lines of `omises` left to that list.
    QStringList changements;
};

// A cell's lines, CR LF or LF, the last line's ending dropped.
QStringList lignesDefinition(const QString &texteCellule);
// Those lines as the blocks between `LigneTrait` lines, empty blocks left out.
QList<QStringList> blocsDefinition(const QStringList &lignes);

// Splits a cell's text into its clues (blocks between `LigneTrait` lines)
// and their lines; a blank line gives a one-space box, the blank pair a
// first clue of three one-space boxes.
DefinitionDecomposee DecomposerDefinition(const QString &texteCellule);

} // namespace kelvano
