#pragma once

#include "document/GridDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvano {

// The lines of a text file and the encoding they were read in.
struct TexteLu
{
    QStringList lignes;
    FileEncoding encodage = FileEncoding::Windows1252;
};

// Decodes a grid file: a leading byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE and is skipped, otherwise Windows-1252. A NUL character ends the
// text. Lines end at CR LF, lone CR or lone LF; a final line break does not
// start an extra empty line.
TexteLu decoderLignes(const QByteArray &octets);

// True when every character of `texte` has a Windows-1252 byte.
bool encodableWindows1252(const QString &texte);

// Each line followed by CR LF, in `voulu`: Windows-1252 without a mark, or
// the Unicode encodings with their mark. When Windows-1252 cannot hold a
// character the text is written as UTF-8 with its mark instead of losing
// it. `utilise` receives the encoding actually written.
QByteArray encoderLignes(const QStringList &lignes, FileEncoding voulu,
                         FileEncoding *utilise = nullptr);

} // namespace kelvano
