#include "TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kelvano {

namespace {

const char *const NomWindows1252 = "windows-1252";

QString decoder(const QByteArray &octets, FileEncoding *encodage)
{
    auto commencePar = [&](std::initializer_list<unsigned char> marque) {
        if (octets.size() < qsizetype(marque.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char m : marque)
            if (static_cast<unsigned char>(octets[i++]) != m)
                return false;
        return true;
    };
    if (commencePar({0xEF, 0xBB, 0xBF})) {
        *encodage = FileEncoding::Utf8Bom;
        return QString::fromUtf8(octets.constData() + 3, octets.size() - 3);
    }
    if (commencePar({0xFF, 0xFE}) || commencePar({0xFE, 0xFF})) {
        const bool petit = static_cast<unsigned char>(octets[0]) == 0xFF;
        *encodage = petit ? FileEncoding::Utf16LE : FileEncoding::Utf16BE;
        QStringDecoder d(petit ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::Stateless);
        return d.decode(QByteArrayView(octets).sliced(2));
    }
    *encodage = FileEncoding::Windows1252;
    QStringDecoder d(NomWindows1252);
    if (!d.isValid()) // no ICU: Latin-1 is the closest built-in code page
        return QString::fromLatin1(octets);
    return d.decode(octets);
}

} // namespace

TexteLu decoderLignes(const QByteArray &octets)
{
    TexteLu lu;
    QString texte = decoder(octets, &lu.encodage);
    const qsizetype nul = texte.indexOf(QChar(0));
    if (nul >= 0)
        texte.truncate(nul);

    const QChar *d = texte.constData();
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] != u'\r' && d[i] != u'\n')
            continue;
        lu.lignes.append(texte.mid(debut, i - debut));
        if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lu.lignes.append(texte.mid(debut));
    return lu;
}

bool encodableWindows1252(const QString &texte)
{
    QStringEncoder e(NomWindows1252);
    if (!e.isValid()) {
        for (QChar c : texte)
            if (c.unicode() > 0xFF)
                return false;
        return true;
    }
    const QByteArray octets = e.encode(texte);
    if (e.hasError())
        return false;
    // Guard against a best-fit mapping that would change a character.
    QStringDecoder d(NomWindows1252);
    return QString(d.decode(octets)) == texte;
}

QByteArray encoderLignes(const QStringList &lignes, FileEncoding voulu, FileEncoding *utilise)
{
    QString texte;
    qsizetype taille = 0;
    for (const QString &l : lignes)
        taille += l.size() + 2;
    texte.reserve(taille);
    for (const QString &l : lignes) {
        texte += l;
        texte += QLatin1String("\r\n");
    }

    if (voulu == FileEncoding::Windows1252) {
        QStringEncoder e(NomWindows1252);
        if (e.isValid()) {
            QByteArray octets = e.encode(texte);
            QStringDecoder d(NomWindows1252);
            if (!e.hasError() && QString(d.decode(octets)) == texte) {
                if (utilise)
                    *utilise = FileEncoding::Windows1252;
                return octets;
            }
        } else if (encodableWindows1252(texte)) {
            if (utilise)
                *utilise = FileEncoding::Windows1252;
            return texte.toLatin1();
        }
        voulu = FileEncoding::Utf8Bom; // keep every character rather than lose some
    }
    if (utilise)
        *utilise = voulu;
    switch (voulu) {
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE: {
        QStringEncoder e(voulu == FileEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE,
                         QStringConverter::Flag::WriteBom);
        return e.encode(texte);
    }
    default:
        return QByteArray("\xEF\xBB\xBF", 3) + texte.toUtf8();
    }
}

} // namespace kelvano
