#pragma once

#include "document/GridDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvano {

// The grid file: header (marker counters, the six box texts), every cell
// column by column, five lines per marker, the picture name, the two
// colours; each line ended by CR LF.

// The lines of the file for `doc`. Like saving, it stores " " into every
// empty cell inside the grid and cuts `NomImage` to its bare file name.
// Definitions are written so that they read back as they are drawn: a line
// shorter than two characters gets trailing spaces, and the definition is
// ended by its empty line even when the text lacked a final CR LF.
QStringList lignesGrille(GridDocument &doc);
// The file's bytes: Windows-1252 when it can hold every character and the
// document was not read from a Unicode file, else with a byte-order mark.
QByteArray ecrireGrille(GridDocument &doc, FileEncoding *utilise = nullptr);

// Whether the document holds a picture to save with it.
bool aUneImage(const GridDocument &doc);
// The name after the last "/" or "\".
QString nomSansDossier(const QString &nom);
// A bare name that can name a file beside the puzzle ("", ".", ".." and a
// name longer than a file system allows cannot).
bool nomImageValide(const QString &nom);

struct LectureGrille
{
    bool ok = false;
    GridDocument document;
    QString erreur; // the French message to show when !ok
    // Set when the puzzle was read but the picture it names could not be:
    // `document` then has no picture ("0", overlay hidden).
    QString erreurImage;
};

// Parses a grid file into a new document; `courant`, the open document, is
// only read, for what a file does not carry (the writing direction, and the
// colours when the file ends at its picture line). The picture itself is
// not loaded here: `document.NomImage` names it and `image.Shown` is set.
LectureGrille lireGrille(const QByteArray &octets, const GridDocument &courant);

// The message for a file with no line at all; `chemin` names it when given.
QString messageFichierVide(const QString &chemin = QString());
// The message for a file asking for more markers than a grid holds.
QString messageTropDeFleches(int nombre);
// The message for a picture name that is not a file name.
QString messageNomImageIncorrect(const QString &nom);

} // namespace kelvano
