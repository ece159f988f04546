#pragma once

#include "document/GridDocument.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kelvano {

// ipuz, the open puzzle format (JSON), as an arrow-word: version 2, kind
// http://ipuz.org/crossword/arrowword#1, clues in the blocks. The standard
// part says what other puzzle tools read: the size, the blocks (clue cells
// and the picture's block), the solution, each clue with its location (its
// clue cell), its direction ("Across", "Down") and its cells. What ipuz
// cannot say (the arrows as placed, hidden ones included, two or three
// clues in one cell as the dialog laid them out, the accents of the letters,
// the picture, the colours, the text encoding) is kept under the key
// CleKelvanoIpuz, so that reading back what Kelvano wrote gives the very
// same puzzle file.

inline const QString GenreIpuzFleches = QStringLiteral("http://ipuz.org/crossword/arrowword#1");
inline const QString CleKelvanoIpuz = QStringLiteral("fr.kelvano:grille");

// The ipuz file of `doc`, titled `titre` (none when empty).
QByteArray ecrireIpuz(const GridDocument &doc, const QString &titre = QString());
// Writes it to `chemin`, whole or not at all; the French message, empty on success.
QString exporterIpuz(const GridDocument &doc, const QString &titre, const QString &chemin);

// The standard fields of `doc`'s ipuz file (dimensions, puzzle, solution,
// clues), without title or extension.
QJsonObject partieStandardIpuz(const GridDocument &doc);

struct LectureIpuz
{
    bool ok = false;
    GridDocument document;
    QString erreur; // French, when !ok
};

// Reads an ipuz arrow-word: Kelvano's own exactly as it was (when its
// extension still agrees with the standard part), other tools' from the
// standard part (clues cut into lines of 12 characters, arrows from each
// clue's location and first cell). Another kind, a broken file or a puzzle
// Kelvano cannot hold gives a French error and no document at all.
LectureIpuz lireIpuz(const QByteArray &octets);

} // namespace kelvano
