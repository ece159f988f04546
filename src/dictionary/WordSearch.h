#pragma once

#include "dictionary/WordLists.h"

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

// The list a check searches (the hidden RichEdit2 of the window): the raw
// buffer, searched byte by byte while it is Windows-1252 (no copy, no
// decoding), or its decoded text for the other encodings. Positions are in
// characters of the decoded text.
class TexteListe
{
public:
    // Replaces the text by the buffer's and leaves no selection.
    void charger(const QByteArray &tampon);
    void vider();
    bool estVide() const;

    // First occurrence of `mot` (case-sensitive, any substring) at or after
    // `depart`; -1 when there is none.
    qsizetype chercher(QStringView mot, qsizetype depart = 0) const;
    // Every line of exactly motif.size() characters that matches `motif`,
    // where '?' stands for any one letter; joined by line feeds. `premiere`
    // receives the position of the first, or -1.
    QString lignesCorrespondantes(QStringView motif, qsizetype *premiere = nullptr) const;
    // The whole text with its lines joined by line feeds (no final one).
    QString texteAffiche() const;
    // The decoded text, line breaks as in the file.
    QString texte() const;

    qsizetype SelStart = 0;
    qsizetype SelLength = 0;

private:
    QByteArray m_brut;   // Windows-1252 buffer (shared with the list)
    QString m_texte;     // decoded text of any other buffer
    bool m_enBrut = true;
};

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

// The search step of a check over the list already loaded in `richEdit2`:
// from the end of its selection, the first occurrence of `mot` is selected.
// A pattern lists every matching word of the list instead.
Verification rechercherMot(TexteListe &richEdit2, const QString &mot);

// A whole check: loads the list of mot.size() letters into `richEdit2` and
// searches it; fewer than two characters is answered without a search.
Verification verifierMot(const TListesMots &listes, const QString &mot, TexteListe &richEdit2);

// A whole check through the word index (the lists and the author's own
// words), on the entry's word as the lists write it: "Élève" is looked up
// as ELEVE, "peut-être" as PEUTETRE, and Edit02 gives that length. Found:
// the word, its verdict saying "(mes mots)" when only the author's list
// has it. Not found: every word of that length. A pattern ('?' for any
// letter) lists the words that fit. X spaces list the X-letter words.
Verification verifierDansIndex(const IndexMots &index, const QString &mot);

} // namespace kelvano
