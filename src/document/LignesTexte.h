#pragma once

#include "document/GridDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kelvano {

// The lines of a grid file. A leading byte-order mark selects UTF-8,
// UTF-16LE or UTF-16BE and is skipped, otherwise Windows-1252. A NUL
// character ends the text. Lines end at CR LF, lone CR or lone LF; a final
// line break does not start an extra empty line.
//
// Lines are found as they are asked for, in one pass when asked in order,
// and an 8-bit text is decoded only where it is read: a file of millions of
// lines costs no string per line, nor one for the whole text.
class LignesTexte
{
public:
    explicit LignesTexte(const QByteArray &octets);

    FileEncoding encodage() const { return m_encodage; }

    // Where a line lies in the text, its line break left out.
    struct Etendue
    {
        qsizetype debut = 0;
        qsizetype fin = 0;
    };
    // Line `i`, counting from 0; nothing past the last line.
    std::optional<Etendue> etendue(qsizetype i);
    std::optional<QString> ligne(qsizetype i);
    // The text of a line, or of its first `maximum` units (bytes of an 8-bit
    // file, UTF-16 units otherwise) when it is longer.
    QString texte(Etendue ligne, qsizetype maximum = -1) const;
    // The number of characters of a line, counted no further than 2.
    int longueurJusqua2(Etendue ligne) const;
    // The lines from `de` to `a`, each followed by CR LF whatever their
    // line breaks in the file.
    QString lignesAvecCrLf(Etendue de, Etendue a) const;
    // The number of lines.
    qsizetype nombre();

private:
    qsizetype taille() const;
    // The end of the line starting at `debut` (its line break or the text's end).
    qsizetype finDeLigne(qsizetype debut) const;
    // Where the next line starts after the line ending at `fin`.
    qsizetype apresSaut(qsizetype fin) const;
    QString decoder(qsizetype debut, qsizetype fin) const;

    QByteArray m_octets; // an 8-bit text, Windows-1252 or UTF-8, mark removed
    QString m_texte;     // a UTF-16 text, decoded
    bool m_huitBits = true;
    FileEncoding m_encodage = FileEncoding::Windows1252;
    qsizetype m_index = 0; // the line found last, and where it starts
    qsizetype m_debut = 0;
    qsizetype m_nombre = -1;
};

// True when every character of `texte` has a Windows-1252 byte.
bool encodableWindows1252(const QString &texte);

// Each line followed by CR LF, in `voulu`: Windows-1252 without a mark, or
// the Unicode encodings with their mark. When Windows-1252 cannot hold a
// character the text is written as UTF-8 with its mark instead of losing
// it. `utilise` receives the encoding actually written.
QByteArray encoderLignes(const QStringList &lignes, FileEncoding voulu,
                         FileEncoding *utilise = nullptr);

} // namespace kelvano
