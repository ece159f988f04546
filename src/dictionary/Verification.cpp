/*
 * Turns the bytes of a word-list file into text, and answers a lookup in the word index. For
 * decoding, texteListe asks codageListe for the encoding and hands the buffer to the matching
 * decoder; Windows-1252 bytes go through the table below. For a lookup, verifierDansIndex folds
 * the entry, takes the table for its folded length, then either filters that table by the pattern
 * or seeks the exact word. The lists of words it reports come from motsJoints, which writes out
 * the words whose bits are set. Nothing is remembered from one call to the next.
 */
#include "Verification.h"

#include "dictionary/PliageMots.h"
#include "dictionary/IndexMots.h"

#include <QByteArrayList>

#include <bit>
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

// Outside 0x80 to 0x9F a byte equals its Unicode code point, so only that range needs the table:
// 0x80 gives U+20AC, while 0xE9 stays U+00E9.
inline char16_t cp1252(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kCp1252[b - 0x80] : char16_t(b);
}

} // namespace

QString depuisWindows1252(const char *octets, qsizetype taille)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // every unit left uninitialised here.
    QString sortie(taille, Qt::Uninitialized);
    QChar *d = sortie.data();
    for (qsizetype i = 0; i < taille; ++i)
        d[i] = QChar(cp1252(static_cast<unsigned char>(octets[i])));
    return sortie;
}

CodageListe codageListe(const QByteArray &tampon)
{
    if (tampon.startsWith("\xEF\xBB\xBF"))
        return CodageListe::Utf8;
    if (tampon.startsWith("\xFF\xFE"))
        return CodageListe::Utf16LE;
    if (tampon.startsWith("\xFE\xFF"))
        return CodageListe::Utf16BE;
    if (tampon.startsWith("{\\rtf"))
        return CodageListe::Rtf;
    // Unmarked UTF-8 also ends here, and each byte of its accented letters is then read as a
    // separate character.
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
            aSauter = 0;
            ++i;
        } else if (c == '}') {
            // A closing brace without an opening one keeps the current state; popping an empty
            // vector would be undefined.
            if (!pile.empty()) {
                groupe = pile.back();
                pile.pop_back();
            }
            aSauter = 0;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            emettre(cp1252(static_cast<unsigned char>(c)));
            // Steps past the backslash; when it is the last byte there is nothing to interpret and
            // the loop ends.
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
                if (i > debutNombre && !(i == debutNombre + 1 && tampon.at(debutNombre) == '-')) {
                    aParametre = true;
                    parametre = tampon.mid(debutNombre, i - debutNombre).toLong();
                }
                // One space after a control word is its delimiter, not text; a second space would
                // be emitted.
                if (i < n && tampon.at(i) == ' ')
                    ++i;
                if (mot == "par" || mot == "line" || mot == "row") {
                    if (!groupe.cache)
                        sortie += QLatin1Char('\n');
                } else if (mot == "tab" || mot == "cell") {
                    emettre(u'\t');
                } else if (mot == "u" && aParametre) {
                    // RTF writes the parameter as a signed 16-bit number, so units above 32767
                    // arrive negative: -3913 becomes 61623, or 0xF0B7.
                    emettre(char16_t(parametre < 0 ? parametre + 65536 : parametre));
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
                    groupe.cache = true;
                }
            } else if (d == '\'') {
                bool ok = false;
                const int octet = tampon.mid(i + 1, 2).toInt(&ok, 16);
                // Passes the quote and two digits even if they are not hexadecimal. Near the end
                // this may go beyond n, which the loop condition accepts.
                i += 3;
                if (ok)
                    emettre(cp1252(static_cast<unsigned char>(octet)));
            } else {
                ++i;
                switch (d) {
                case '\\': case '{': case '}': emettre(char16_t(d)); break;
                case '~': emettre(u'\u00A0'); break;
                case '_': emettre(u'-'); break;
                // Marks a destination that a reader may ignore: the rest of the group is hidden,
                // whatever control word follows.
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
        // Whole units after the two-byte mark; an odd last byte is dropped, so 7 bytes give 2
        // units.
        const qsizetype n = (tampon.size() - 2) / 2;
        QString sortie(n, Qt::Uninitialized);
        const auto *o = reinterpret_cast<const unsigned char *>(tampon.constData()) + 2;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned a = o[2 * i], b = o[2 * i + 1];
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

bool estMotif(QStringView mot)
{
    return mot.contains(QLatin1Char('?'));
}

namespace {

// The words of one table that are in `ensemble` (every word when it is
// null), joined by line feeds.
QString motsJoints(const TableMots &table, const EnsembleMots *ensemble)
{
    const int L = table.longueur();
    const std::uint64_t *blocs = ensemble ? ensemble->data() : table.tous();
    qsizetype n = 0;
    // Counting first lets the result be allocated once at its exact size.
    for (int b = 0; b < table.nbBlocs(); ++b)
        n += std::popcount(blocs[b]);
    if (n == 0)
        return {};
    // Each word takes L letters and a line feed, except the last: 3 words of 5 letters need 17
    // characters. Zero words would give -1, hence the return above.
    QString sortie(n * (L + 1) - 1, Qt::Uninitialized);
    QChar *d = sortie.data();
    for (int b = 0; b < table.nbBlocs(); ++b) {
        // Clearing the lowest set bit at each turn visits only the words present, in index order.
        // Bit 5 of block 2 is word 2 * 64 + 5 = 133.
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

QString nombreDeMots(int n)
{
    if (n == 0)
        return QStringLiteral("Aucun mot");
    return n == 1 ? QStringLiteral("1 mot") : QStringLiteral("%1 mots").arg(n);
}

Verification verifierDansIndex(const IndexMots &index, const QString &mot)
{
    Verification v;
    const QString plie = plierMotListe(mot);
    const qsizetype L = plie.size();
    // Tested on the folded word, since folding can change the length; returning here also keeps
    // such lengths away from index.table.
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
        table.filtrer(plie, ensemble);
        v.RichEdit1 = motsJoints(table, &ensemble);
        v.trouve = !v.RichEdit1.isEmpty();
        // Line feeds only separate words, so 3 words hold 2 of them, hence the + 1. An empty
        // result is counted as 0 apart, as the formula would give 1.
        v.Edit01 = nombreDeMots(v.trouve ? int(v.RichEdit1.count(QLatin1Char('\n'))) + 1 : 0);
        return v;
    }
    const int i = table.indice(QStringView(plie));
    v.trouve = i >= 0;
    if (v.trouve) {
        v.origine = table.origine(i);
        // Compares the whole value instead of testing one bit: a word that also carries another
        // origin bit gets the plain verdict.
        v.Edit01 = v.origine == DansMesMots ? MotExiste + DansMesMotsSeulement : MotExiste;
        v.RichEdit1 = plie;
    } else {
        v.Edit01 = MotAbsent;
        // The null set makes motsJoints list the whole table, while trouve stays false.
        v.RichEdit1 = motsJoints(table, nullptr);
    }
    return v;
}

} // namespace kelvano
