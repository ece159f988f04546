#include "LignesTexte.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace kelvano {

namespace {

const char *const NomWindows1252 = "windows-1252";

bool commencePar(const QByteArray &octets, std::initializer_list<unsigned char> marque)
{
    if (octets.size() < qsizetype(marque.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char m : marque)
        if (static_cast<unsigned char>(octets[i++]) != m)
            return false;
    return true;
}

// Windows-1252 byte by byte, as the platform's converter decodes it (each
// byte is one character); Latin-1 where there is no converter.
const std::array<char16_t, 256> &tableWindows1252()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray octets(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i) {
            octets[i] = char(i);
            t[std::size_t(i)] = char16_t(i);
        }
        QStringDecoder d(NomWindows1252);
        if (d.isValid()) {
            const QString texte = d.decode(octets);
            if (texte.size() == 256)
                for (int i = 0; i < 256; ++i)
                    t[std::size_t(i)] = texte[i].unicode();
        }
        return t;
    }();
    return table;
}

// UTF-8 keeping a U+FEFF that starts the text: QString::fromUtf8() drops
// it, and a line that starts with one would read back shorter than it was
// written.
QString depuisUtf8(QByteArrayView octets)
{
    qsizetype marques = 0;
    while (octets.sliced(3 * marques).startsWith("\xEF\xBB\xBF"))
        ++marques;
    if (marques == 0)
        return QString::fromUtf8(octets);
    return QString(marques, QChar(0xFEFF)) + QString::fromUtf8(octets.sliced(3 * marques));
}

template<typename Unite>
qsizetype chercherFin(const Unite *d, qsizetype n, qsizetype i)
{
    while (i < n && d[i] != Unite('\r') && d[i] != Unite('\n'))
        ++i;
    return i;
}

} // namespace

LignesTexte::LignesTexte(const QByteArray &octets)
{
    if (commencePar(octets, {0xFF, 0xFE}) || commencePar(octets, {0xFE, 0xFF})) {
        const bool petit = static_cast<unsigned char>(octets[0]) == 0xFF;
        m_encodage = petit ? FileEncoding::Utf16LE : FileEncoding::Utf16BE;
        // The mark is skipped once: a second one is a character of the text.
        QStringDecoder d(petit ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        m_texte = d.decode(QByteArrayView(octets).sliced(2));
        m_huitBits = false;
        const qsizetype nul = m_texte.indexOf(QChar(0));
        if (nul >= 0)
            m_texte.truncate(nul);
        return;
    }
    // An 8-bit text stays as it is read: a line is decoded only when asked
    // for. A NUL byte is a NUL character in both encodings.
    if (commencePar(octets, {0xEF, 0xBB, 0xBF})) {
        m_encodage = FileEncoding::Utf8Bom;
        m_octets = octets.sliced(3);
    } else {
        m_encodage = FileEncoding::Windows1252;
        m_octets = octets;
    }
    const qsizetype nul = m_octets.indexOf('\0');
    if (nul >= 0)
        m_octets.truncate(nul);
}

qsizetype LignesTexte::taille() const
{
    return m_huitBits ? m_octets.size() : m_texte.size();
}

qsizetype LignesTexte::finDeLigne(qsizetype debut) const
{
    if (m_huitBits)
        return chercherFin(m_octets.constData(), m_octets.size(), debut);
    return chercherFin(reinterpret_cast<const char16_t *>(m_texte.constData()), m_texte.size(), debut);
}

qsizetype LignesTexte::apresSaut(qsizetype fin) const
{
    const qsizetype n = taille();
    if (fin >= n)
        return n;
    auto unite = [this](qsizetype i) {
        return m_huitBits ? char16_t(m_octets[i]) : m_texte[i].unicode();
    };
    if (unite(fin) == u'\r' && fin + 1 < n && unite(fin + 1) == u'\n')
        return fin + 2;
    return fin + 1;
}

QString LignesTexte::decoder(qsizetype debut, qsizetype fin) const
{
    if (!m_huitBits)
        return m_texte.sliced(debut, fin - debut);
    const QByteArrayView octets = QByteArrayView(m_octets).sliced(debut, fin - debut);
    if (m_encodage == FileEncoding::Utf8Bom)
        return depuisUtf8(octets);
    const std::array<char16_t, 256> &table = tableWindows1252();
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(texte.data());
    for (qsizetype i = 0; i < octets.size(); ++i)
        d[i] = table[static_cast<unsigned char>(octets[i])];
    return texte;
}

std::optional<LignesTexte::Etendue> LignesTexte::etendue(qsizetype i)
{
    if (i < 0)
        return std::nullopt;
    if (i < m_index) {
        m_index = 0;
        m_debut = 0;
    }
    const qsizetype n = taille();
    while (m_index < i && m_debut < n) {
        m_debut = apresSaut(finDeLigne(m_debut));
        ++m_index;
    }
    // A line starts before the end of the text; a final line break starts none.
    if (m_index != i || m_debut >= n)
        return std::nullopt;
    return Etendue{m_debut, finDeLigne(m_debut)};
}

std::optional<QString> LignesTexte::ligne(qsizetype i)
{
    const std::optional<Etendue> e = etendue(i);
    if (!e)
        return std::nullopt;
    return decoder(e->debut, e->fin);
}

QString LignesTexte::texte(Etendue e, qsizetype maximum) const
{
    if (maximum >= 0 && e.fin - e.debut > maximum)
        e.fin = e.debut + maximum;
    return decoder(e.debut, e.fin);
}

int LignesTexte::longueurJusqua2(Etendue e) const
{
    const qsizetype unites = e.fin - e.debut;
    // Up to four UTF-8 bytes may make one character (or a pair of UTF-16 units).
    if (unites >= 5 || m_encodage != FileEncoding::Utf8Bom)
        return int(std::min<qsizetype>(unites, 2));
    return int(std::min<qsizetype>(decoder(e.debut, e.fin).size(), 2));
}

QString LignesTexte::lignesAvecCrLf(Etendue de, Etendue a) const
{
    QString texte = decoder(de.debut, a.fin);
    bool seulementCrLf = true;
    qsizetype sauts = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') {
            ++sauts;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            ++sauts;
            seulementCrLf = false;
        }
    }
    if (seulementCrLf)
        return texte + QStringLiteral("\r\n");
    QString avecCrLf;
    avecCrLf.reserve(n + sauts + 2);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
            continue; // its LF writes the pair
        if (c == u'\r' || c == u'\n')
            avecCrLf += QStringLiteral("\r\n");
        else
            avecCrLf += c;
    }
    return avecCrLf + QStringLiteral("\r\n");
}

qsizetype LignesTexte::nombre()
{
    if (m_nombre < 0) {
        qsizetype compte = 0;
        for (qsizetype debut = 0; debut < taille(); debut = apresSaut(finDeLigne(debut)))
            ++compte;
        m_nombre = compte;
    }
    return m_nombre;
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
