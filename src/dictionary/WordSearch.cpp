/*
 * Looks words up by two routes and decodes the list files that the first one reads. In that route
 * verifierMot loads the raw list for the word's length into a TexteListe, and rechercherMot
 * searches its text, leaving the hit in SelStart and SelLength. TexteListe keeps Windows-1252
 * lists as raw bytes and other encodings as decoded text, so each of its methods branches on
 * m_enBrut. In the other route verifierDansIndex folds the word and queries the tables of an
 * IndexMots, with no selection involved. Both fill a Verification for the window.
 */
#include "WordSearch.h"

#include "dictionary/WordFolding.h"
#include "dictionary/WordIndex.h"

#include <QByteArrayList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace kelvano {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F differ from Unicode: 0x9C gives U+0153 through the table, 0xC9 stays U+00C9.
inline char16_t cp1252(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kCp1252[b - 0x80] : char16_t(b);
}

// The Windows-1252 byte of `c`, or -1.
int versCp1252(char16_t c)
{
    // Inverse of cp1252: these two ranges have equal byte and code point, the rest is sought in
    // the table, so U+20AC gives 0x80. Callers must test for -1 before narrowing the result to a
    // byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// Which Windows-1252 bytes are letters, for the '?' of a pattern.
const std::array<bool, 256> &lettres1252()
{
    // Built on the first call and then reused, so testing a byte against '?' costs one array read
    // instead of a decoding and a Unicode lookup.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = QChar(cp1252(static_cast<unsigned char>(b))).isLetter();
        return t;
    }();
    return table;
}

// Calls `f(debut, longueur)` for each line of the text, line breaks (CR LF,
// CR or LF) excluded; a final line break opens no extra line.
template <typename Car, typename F>
void pourChaqueLigne(const Car *texte, qsizetype taille, F &&f)
{
    // Offsets passed to f are positions in the original text: "AB\r\nCD" gives (0, 2) then (4, 2).
    // An empty line inside the text is reported with length 0.
    qsizetype i = 0;
    while (i < taille) {
        qsizetype fin = i;
        while (fin < taille && texte[fin] != Car('\n') && texte[fin] != Car('\r'))
            ++fin;
        f(i, fin - i);
        i = fin;
        // CR is tested before LF so that a CR LF pair counts as one break; in the other order it
        // would add an empty line.
        if (i < taille && texte[i] == Car('\r'))
            ++i;
        if (i < taille && texte[i] == Car('\n'))
            ++i;
    }
}

// The lines joined by line feeds, each decoded by `decoder`.
template <typename Car, typename D>
QString joindreLignes(const Car *texte, qsizetype taille, D &&decoder)
{
    // The input size is enough: each line feed written stands for at least one break character
    // read. "AB\r\nCD\r\n" takes 8 characters in and gives 5 out, and truncate drops the rest.
    QString sortie(taille, Qt::Uninitialized);
    QChar *d = sortie.data();
    qsizetype n = 0;
    bool premiere = true;
    pourChaqueLigne(texte, taille, [&](qsizetype debut, qsizetype longueur) {
        if (!premiere)
            d[n++] = QLatin1Char('\n');
        premiere = false;
        for (qsizetype k = 0; k < longueur; ++k)
            d[n++] = QChar(decoder(texte[debut + k]));
    });
    sortie.truncate(n);
    return sortie;
}

} // namespace

QString depuisWindows1252(const char *octets, qsizetype taille)
{
    // The result has as many characters as there are bytes, which is what lets TexteListe use byte
    // offsets as character positions.
    QString sortie(taille, Qt::Uninitialized);
    QChar *d = sortie.data();
    for (qsizetype i = 0; i < taille; ++i)
        d[i] = QChar(cp1252(static_cast<unsigned char>(octets[i])));
    return sortie;
}

CodageListe codageListe(const QByteArray &tampon)
{
    // The marks are compared as bytes, before any decoding. An empty buffer matches none and
    // counts as Windows-1252.
    if (tampon.startsWith("\xEF\xBB\xBF"))
        return CodageListe::Utf8;
    if (tampon.startsWith("\xFF\xFE"))
        return CodageListe::Utf16LE;
    if (tampon.startsWith("\xFE\xFF"))
        return CodageListe::Utf16BE;
    if (tampon.startsWith("{\\rtf"))
        return CodageListe::Rtf;
    return CodageListe::Windows1252;
}

QString texteRtf(const QByteArray &tampon)
{
    struct Groupe
    {
        bool cache = false; // a destination whose text is not shown
        int uc = 1;         // characters standing in for each \uN
    };
    static const QByteArrayList destinationsCachees = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "object", "fldinst", "filetbl", "revtbl", "footnote", "annotation",
        "mmathPr", "pgdsctbl", "nonshppict", "bkmkstart", "bkmkend", "field"};

    QString sortie;
    // Saved states of the enclosing groups, one per open brace; groupe is the current one, and a
    // nested group starts as a copy of its parent.
    std::vector<Groupe> pile;
    Groupe groupe;
    int aSauter = 0;
    const qsizetype n = tampon.size();
    auto emettre = [&](char16_t c) {
        if (aSauter > 0)
            --aSauter;
        else if (!groupe.cache)
            sortie += QChar(c);
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = tampon.at(i);
        if (c == '{') {
            pile.push_back(groupe);
            // A brace ends the fallback run, so a count left over cannot eat text of the next
            // group.
            aSauter = 0;
            ++i;
        } else if (c == '}') {
            if (!pile.empty()) {
                groupe = pile.back();
                pile.pop_back();
            }
            aSauter = 0;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks only wrap the RTF source; visible ones come from control words or
            // from a backslash before the break.
            ++i;
        } else if (c != '\\') {
            emettre(cp1252(static_cast<unsigned char>(c)));
            ++i;
        } else if (++i < n) {
            const char d = tampon.at(i);
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype debut = i;
                while (i < n && ((tampon.at(i) >= 'a' && tampon.at(i) <= 'z')
                                 || (tampon.at(i) >= 'A' && tampon.at(i) <= 'Z')))
                    ++i;
                const QByteArray mot = tampon.mid(debut, i - debut);
                bool aParametre = false;
                long parametre = 0;
                const qsizetype debutNombre = i;
                if (i < n && tampon.at(i) == '-')
                    ++i;
                while (i < n && tampon.at(i) >= '0' && tampon.at(i) <= '9')
                    ++i;
                // A '-' without digits is no parameter, so "u" and "uc" are not acted on then.
                if (i > debutNombre && !(i == debutNombre + 1 && tampon.at(debutNombre) == '-')) {
                    aParametre = true;
                    parametre = tampon.mid(debutNombre, i - debutNombre).toLong();
                }
                if (i < n && tampon.at(i) == ' ')
                    ++i;
                if (mot == "par" || mot == "line" || mot == "row") {
                    // Appended without emettre, so a line break neither uses up the fallback count
                    // nor is dropped by it.
                    if (!groupe.cache)
                        sortie += QLatin1Char('\n');
                } else if (mot == "tab" || mot == "cell") {
                    emettre(u'\t');
                } else if (mot == "u" && aParametre) {
                    emettre(char16_t(parametre < 0 ? parametre + 65536 : parametre));
                    // Set after emettre, otherwise the character just decoded would itself be
                    // dropped as fallback.
                    aSauter = groupe.uc;
                } else if (mot == "uc" && aParametre) {
                    groupe.uc = int(parametre);
                } else if (mot == "emdash") {
                    emettre(u'\u2014');
                } else if (mot == "endash") {
                    emettre(u'\u2013');
                } else if (mot == "lquote") {
                    emettre(u'\u2018');
                } else if (mot == "rquote") {
                    emettre(u'\u2019');
                } else if (mot == "ldblquote") {
                    emettre(u'\u201C');
                } else if (mot == "rdblquote") {
                    emettre(u'\u201D');
                } else if (mot == "bullet") {
                    emettre(u'\u2022');
                } else if (destinationsCachees.contains(mot)) {
                    // Stays set until the closing brace restores the parent's state, so nested
                    // groups are hidden too.
                    groupe.cache = true;
                }
            } else if (d == '\'') {
                bool ok = false;
                const int octet = tampon.mid(i + 1, 2).toInt(&ok, 16);
                // i stood on the quote; 3 passes it and both digits.
                i += 3;
                if (ok)
                    emettre(cp1252(static_cast<unsigned char>(octet)));
            } else {
                ++i;
                switch (d) {
                case '\\': case '{': case '}': emettre(char16_t(d)); break;
                case '~': emettre(u'\u00A0'); break;
                case '_': emettre(u'-'); break;
                case '*': groupe.cache = true; break;
                case '\r': case '\n':
                    if (!groupe.cache)
                        sortie += QLatin1Char('\n');
                    break;
                default: break;
                }
            }
        }
    }
    return sortie;
}

QString texteListe(const QByteArray &tampon)
{
    switch (codageListe(tampon)) {
    case CodageListe::Utf8:
        return QString::fromUtf8(tampon.constData() + 3, tampon.size() - 3);
    case CodageListe::Utf16LE:
    case CodageListe::Utf16BE: {
        const bool be = codageListe(tampon) == CodageListe::Utf16BE;
        // The mark takes 2 bytes and each unit 2 more; a lone last byte is left out.
        const qsizetype n = (tampon.size() - 2) / 2;
        QString sortie(n, Qt::Uninitialized);
        const auto *o = reinterpret_cast<const unsigned char *>(tampon.constData()) + 2;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned a = o[2 * i], b = o[2 * i + 1];
            // Built from single bytes, so the result does not depend on the machine's byte order:
            // 41 00 in little-endian gives 0x0041.
            sortie[i] = QChar(char16_t(be ? (a << 8 | b) : (b << 8 | a)));
        }
        return sortie;
    }
    case CodageListe::Rtf:
        return texteRtf(tampon);
    case CodageListe::Windows1252:
        break;
    }
    return depuisWindows1252(tampon.constData(), tampon.size());
}

void TexteListe::charger(const QByteArray &tampon)
{
    // Only one of m_brut and m_texte is filled, and m_enBrut tells which. Windows-1252 stays
    // undecoded because one byte is one character there, so positions agree.
    m_enBrut = codageListe(tampon) == CodageListe::Windows1252;
    m_brut = m_enBrut ? tampon : QByteArray();
    m_texte = m_enBrut ? QString() : texteListe(tampon);
    // The old selection refers to the previous text; kept, it would make rechercherMot start in
    // the middle of the new list.
    SelStart = 0;
    SelLength = 0;
}

void TexteListe::vider()
{
    m_brut.clear();
    m_texte.clear();
    m_enBrut = true;
    SelStart = 0;
    SelLength = 0;
}

bool TexteListe::estVide() const
{
    return m_enBrut ? m_brut.isEmpty() : m_texte.isEmpty();
}

QString TexteListe::texte() const
{
    // Line breaks are kept as the file has them, unlike texteAffiche, so SelStart and SelLength
    // apply to this text.
    return m_enBrut ? depuisWindows1252(m_brut.constData(), m_brut.size()) : m_texte;
}

// Finds `mot` from `depart` on and returns its position from the start of the text, or -1. It
// matches anywhere, even inside a longer line, so whole-word results rely on a list whose lines
// have the word's length, as verifierMot picks it.
qsizetype TexteListe::chercher(QStringView mot, qsizetype depart) const
{
    if (mot.isEmpty())
        return -1;
    if (!m_enBrut)
        return m_texte.indexOf(mot, depart, Qt::CaseSensitive);

    // Windows-1252: one byte per character, so byte and character
    // positions agree and the raw buffer is searched as it is.
    std::array<char, PlusLongMot + 1> pile{};
    std::vector<char> tas;
    char *aiguille = pile.data();
    // Words of the usual lengths fit the stack array; longer ones need the heap, and `tas` must
    // outlive the search since aiguille points into it.
    if (mot.size() > qsizetype(pile.size())) {
        tas.resize(mot.size());
        aiguille = tas.data();
    }
    for (qsizetype i = 0; i < mot.size(); ++i) {
        const int octet = versCp1252(mot[i].unicode());
        if (octet < 0)
            return -1; // a character the list cannot hold
        aiguille[i] = char(octet);
    }
    // Also keeps the remaining length passed to memmem from going negative, which would become a
    // huge size_t.
    if (depart < 0 || depart >= m_brut.size())
        return -1;
    const char *debut = m_brut.constData();
    const char *fin = debut + m_brut.size();
    const void *trouve = memmem(debut + depart, size_t(fin - debut - depart), aiguille, size_t(mot.size()));
    return trouve ? static_cast<const char *>(trouve) - debut : -1;
}

// Gathers the lines that fit the pattern, joined by line feeds, and sets `premiere`, if given, to
// the offset of the first one or -1. With "?A", the list "LE\nLA\nMA" gives "LA\nMA" and offset 3.
QString TexteListe::lignesCorrespondantes(QStringView motif, qsizetype *premiere) const
{
    const qsizetype L = motif.size();
    // At most the whole list: written in place, then cut to size.
    QString sortie(m_enBrut ? m_brut.size() : m_texte.size(), Qt::Uninitialized);
    QChar *d = sortie.data();
    qsizetype n = 0;
    qsizetype premierePosition = -1;
    auto ajouter = [&](qsizetype debut, auto &&decoder, const auto *texte) {
        // premierePosition also serves as the first-line flag: still negative, no separator is due
        // yet.
        if (premierePosition < 0)
            premierePosition = debut;
        else
            d[n++] = QLatin1Char('\n');
        for (qsizetype k = 0; k < L; ++k)
            d[n++] = QChar(decoder(texte[debut + k]));
    };

    if (m_enBrut) {
        std::vector<int> voulu(L);
        for (qsizetype i = 0; i < L; ++i) {
            voulu[i] = motif[i] == QLatin1Char('?') ? -1 : versCp1252(motif[i].unicode());
            // -1 stands for '?' in voulu, but versCp1252 returns it too for a character the
            // encoding lacks. Left in, that character would match any letter, so the search ends
            // with no result.
            if (voulu[i] == -1 && motif[i] != QLatin1Char('?')) {
                if (premiere)
                    *premiere = -1;
                return QString();
            }
        }
        const auto &estLettre = lettres1252();
        const auto *texte = reinterpret_cast<const unsigned char *>(m_brut.constData());
        pourChaqueLigne(texte, m_brut.size(), [&](qsizetype debut, qsizetype longueur) {
            // Comparing lengths first also keeps the loop below within the line.
            if (longueur != L)
                return;
            const unsigned char *l = texte + debut;
            for (qsizetype k = 0; k < L; ++k) {
                if (voulu[k] < 0 ? !estLettre[l[k]] : l[k] != voulu[k])
                    return;
            }
            ajouter(debut, cp1252, texte);
        });
    } else {
        const QChar *texte = m_texte.constData();
        pourChaqueLigne(texte, m_texte.size(), [&](qsizetype debut, qsizetype longueur) {
            if (longueur != L)
                return;
            for (qsizetype k = 0; k < L; ++k) {
                const QChar c = texte[debut + k];
                if (motif[k] == QLatin1Char('?') ? !c.isLetter() : c != motif[k])
                    return;
            }
            ajouter(debut, [](QChar c) { return c; }, texte);
        });
    }
    if (premiere)
        *premiere = premierePosition;
    sortie.truncate(n);
    return sortie;
}

QString TexteListe::texteAffiche() const
{
    if (m_enBrut) {
        return joindreLignes(reinterpret_cast<const unsigned char *>(m_brut.constData()),
                             m_brut.size(), cp1252);
    }
    return joindreLignes(m_texte.constData(), m_texte.size(), [](QChar c) { return c; });
}

bool estMotif(QStringView mot)
{
    return mot.contains(QLatin1Char('?'));
}

// Searches the loaded list and moves its selection to the hit. An exact search goes on after the
// current selection, so repeated calls step through the occurrences; a pattern starts from the top
// and selects its first line. A miss leaves the selection alone.
Verification rechercherMot(TexteListe &richEdit2, const QString &mot)
{
    Verification v;
    v.Edit02 = QString::number(mot.size());
    v.motif = estMotif(mot);
    if (v.motif) {
        qsizetype premiere = -1;
        v.RichEdit1 = richEdit2.lignesCorrespondantes(mot, &premiere);
        v.trouve = premiere >= 0;
        if (v.trouve) {
            richEdit2.SelStart = premiere;
            richEdit2.SelLength = mot.size();
        }
        v.Edit01 = v.trouve ? MotExiste : MotAbsent;
        return v;
    }
    // A selection at 12 of length 5 resumes at 17; without a selection the search starts at 0.
    const qsizetype depart = richEdit2.SelLength > 0 ? richEdit2.SelStart + richEdit2.SelLength : 0;
    const qsizetype position = richEdit2.chercher(mot, depart);
    v.trouve = position >= 0;
    if (v.trouve) {
        richEdit2.SelStart = position;
        richEdit2.SelLength = mot.size();
        v.Edit01 = MotExiste;
        v.RichEdit1 = mot;
    } else {
        v.Edit01 = MotAbsent;
        v.RichEdit1 = richEdit2.texteAffiche();
    }
    return v;
}

Verification verifierMot(const TListesMots &listes, const QString &mot, TexteListe &richEdit2)
{
    // Emptied first, so a length outside the range below does not leave the previous list in
    // place.
    richEdit2.vider();
    const qsizetype L = mot.size();
    if (L >= PlusCourtMot && L <= PlusLongMot) {
        // Lists are stored by length from PlusCourtMot up, so the shortest is at index 0. The
        // length is that of the word as typed, with no folding.
        richEdit2.charger(listes[L - PlusCourtMot]);
        return rechercherMot(richEdit2, mot);
    }
    Verification v;
    v.Edit01 = UneSeuleLettre;
    v.Edit02 = QStringLiteral("0");
    return v;
}

namespace {

// The words of one table that are in `ensemble` (every word when it is
// null), joined by line feeds.
QString motsJoints(const TableMots &table, const EnsembleMots *ensemble)
{
    const int L = table.longueur();
    const std::uint64_t *blocs = ensemble ? ensemble->data() : table.tous();
    qsizetype n = 0;
    // First pass only counts, so that the text is allocated once.
    for (int b = 0; b < table.nbBlocs(); ++b)
        n += std::popcount(blocs[b]);
    if (n == 0)
        return {};
    // With 4 words of 3 letters that is 4 * 4 - 1 = 15, the last word having no line feed after
    // it.
    QString sortie(n * (L + 1) - 1, Qt::Uninitialized);
    QChar *d = sortie.data();
    for (int b = 0; b < table.nbBlocs(); ++b) {
        // bits & (bits - 1) drops the lowest set bit: 0b1100 becomes 0b1000, then 0, which visits
        // words 2 and 3 of the block.
        for (std::uint64_t bits = blocs[b]; bits != 0; bits &= bits - 1) {
            if (d != sortie.data())
                *d++ = QLatin1Char('\n');
            const char *m = table.mot(b * 64 + std::countr_zero(bits)).data();
            for (int k = 0; k < L; ++k)
                *d++ = QLatin1Char(m[k]);
        }
    }
    return sortie;
}

} // namespace

Verification verifierDansIndex(const IndexMots &index, const QString &mot)
{
    Verification v;
    const QString plie = plierMotListe(mot);
    const qsizetype L = plie.size();
    // Folding may shorten the entry, so the limit applies to what is left and not to what was
    // typed.
    if (L < PlusCourtMot) {
        v.Edit01 = UneSeuleLettre;
        v.Edit02 = QStringLiteral("0");
        return v;
    }
    v.Edit02 = QString::number(L);
    v.motif = estMotif(plie);
    const TableMots &table = index.table(int(L));
    if (v.motif) {
        EnsembleMots ensemble;
        // filtrer receives the set whose bits motsJoints then reads; an empty text therefore means
        // that no word fits.
        table.filtrer(plie, ensemble);
        v.RichEdit1 = motsJoints(table, &ensemble);
        v.trouve = !v.RichEdit1.isEmpty();
        v.Edit01 = v.trouve ? MotExiste : MotAbsent;
        return v;
    }
    const int i = table.indice(QStringView(plie));
    v.trouve = i >= 0;
    if (v.trouve) {
        v.origine = table.origine(i);
        // The suffix needs DansMesMots to be the only origin; with another bit set the equality
        // fails and the verdict is plain.
        v.Edit01 = v.origine == DansMesMots ? MotExiste + DansMesMotsSeulement : MotExiste;
        v.RichEdit1 = plie;
    } else {
        v.Edit01 = MotAbsent;
        // A null set selects table.tous(), so a missing word shows the whole list of its length.
        v.RichEdit1 = motsJoints(table, nullptr);
    }
    return v;
}

} // namespace kelvano
