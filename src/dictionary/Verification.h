#pragma once

#include "dictionary/ListesMots.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace kelvano {

inline const QString MotExiste = QStringLiteral("Ce Mot existe bien!!!");
inline const QString MotAbsent = QStringLiteral("Ce Mot n'existe pas!!!");
inline const QString UneSeuleLettre = QStringLiteral("Une seule lettre!!!");
// Added to the verdict when the word is only in the author's own words.
inline const QString DansMesMotsSeulement = QStringLiteral(" (mes mots)");

class IndexMots;

// How a list file is written.
enum class CodageListe { Windows1252, Utf8, Utf16LE, Utf16BE, Rtf };

// By its byte-order mark; "{\rtf" marks rich text; Windows-1252 otherwise.
CodageListe codageListe(const QByteArray &tampon);
// The text of a list file (mark removed, rich text reduced to its text).
QString texteListe(const QByteArray &tampon);
// The plain text of a rich-text document: groups, control words and the
// hidden destinations (font table, colours, pictures...) dropped, \par and
// \line as line breaks, \'hh and \uN characters decoded.
QString texteRtf(const QByteArray &tampon);
// Windows-1252, byte by byte (the five unassigned bytes map to the C1
// controls of the same value, as Windows does).
QString depuisWindows1252(const char *octets, qsizetype taille);

// What a check leaves in the window.
struct Verification
{
    QString Edit01;
    QString Edit02;
    QString RichEdit1;
    bool trouve = false; // the word (or a pattern's word) was found
    bool motif = false;  // the entry held '?'
    std::uint8_t origine = 0; // OrigineMot bits of the word found
};

// True when `mot` is a pattern: it holds a '?' standing for any letter.
bool estMotif(QStringView mot);

// A whole check through the word index (the lists and the author's own
// words), on the entry's word as the lists write it: "Élève" is looked up
// as ELEVE, "peut-être" as PEUTETRE, and Edit02 gives that length. Found:
// the word, its verdict saying "(mes mots)" when only the author's list
// has it. Not found: every word of that length. A pattern ('?' for any
// letter) lists the words that fit. X spaces list the X-letter words.
Verification verifierDansIndex(const IndexMots &index, const QString &mot);

// "Aucun mot", "1 mot", "12 mots": the verdict of a pattern.
QString nombreDeMots(int n);

} // namespace kelvano
