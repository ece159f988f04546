/*
 * Turns word lists into per-length tables of sorted A-Z words and answers exact and '?' pattern
 * look-ups on them. construire() starts from raw lists and definirMesMots() from the list words
 * already in the tables; both end in assembler(), which merges in the author's words, allocates
 * one block for the masks, then fills tables, scores and families in that order. The index's
 * tables point into that block, so a rebuild replaces both together. Look-ups by word or pattern
 * fold their argument first and choose the table by the folded length.
 */
#include "IndexMots.h"

#include "dictionary/FormatFamilles.h"
#include "dictionary/PliageMots.h"
#include "dictionary/Verification.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdlib>
#include <new>
#include <numeric>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace kelvano {

namespace {

bool lettreAZ(char c) { return c >= 'A' && c <= 'Z'; }

// Adds a folded word to the per-length letter buffers when it is 2-15 A-Z.
void ajouterMotPlie(const QString &plie, std::array<std::vector<char>, NbListesMots> &parLongueur)
{
    const qsizetype L = plie.size();
    // The length is tested after folding, since that is what gets stored. The buffers have no
    // separators, so a single word of another length would shift every word after it.
    if (L < PlusCourtMot || L > PlusLongMot || !lettresAZ(plie))
        return;
    std::vector<char> &v = parLongueur[std::size_t(L - PlusCourtMot)];
    for (QChar c : plie)
        v.push_back(char(c.unicode()));
}

// Sorts the words of `lettres` (each `L` letters) and drops the repeats.
void trierUniques(std::vector<char> &lettres, int L)
{
    // Words are found by arithmetic alone: word a starts at a * L, so the buffer must hold a whole
    // number of words.
    const std::size_t n = lettres.size() / std::size_t(L);
    auto avant = [&](std::size_t a, std::size_t b) {
        return std::memcmp(lettres.data() + a * L, lettres.data() + b * L, std::size_t(L)) < 0;
    };
    // The comparison is strict, so two equal neighbours count as unsorted and the buffer goes
    // through the path that drops repeats.
    bool trie = true;
    for (std::size_t i = 1; i < n && trie; ++i)
        trie = avant(i - 1, i);
    if (trie)
        return; // the shipped lists are already sorted and unique
    // Places are sorted rather than the words themselves; the letters stay put until they are
    // copied out in order.
    std::vector<std::size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), std::size_t(0));
    std::sort(ordre.begin(), ordre.end(), avant);
    std::vector<char> sortie;
    sortie.reserve(lettres.size());
    for (std::size_t k = 0; k < n; ++k) {
        const char *m = lettres.data() + ordre[k] * L;
        // Equal words are neighbours once sorted, so comparing with the one before is enough: AS,
        // AS, OS keeps the first AS and OS.
        if (k > 0 && std::memcmp(m, lettres.data() + ordre[k - 1] * L, std::size_t(L)) == 0)
            continue;
        sortie.insert(sortie.end(), m, m + L);
    }
    lettres = std::move(sortie);
}

// The words of one list buffer: lines of A-Z taken as they are, any other
// line folded (a hand-made list may hold accents or lower case).
void lireListe(const QByteArray &tampon, std::array<std::vector<char>, NbListesMots> &parLongueur)
{
    // Other encodings are decoded whole before splitting, because the byte scan below takes one
    // byte as one character.
    if (codageListe(tampon) != CodageListe::Windows1252) {
        const QString texte = texteListe(tampon);
        for (QStringView ligne : QStringView(texte).split(QLatin1Char('\n')))
            ajouterMotPlie(plierMot(ligne.trimmed()), parLongueur);
        return;
    }
    const char *d = tampon.constData();
    const qsizetype n = tampon.size();
    qsizetype i = 0;
    while (i < n) {
        const char *saut = static_cast<const char *>(std::memchr(d + i, '\n', std::size_t(n - i)));
        qsizetype fin = saut ? saut - d : n;
        const qsizetype suivante = saut ? fin + 1 : n;
        // A CRLF line end leaves a carriage return before the newline; counted as a letter, it
        // would make the length wrong and send the line to the slow path.
        if (fin > i && d[fin - 1] == '\r')
            --fin;
        const qsizetype L = fin - i;
        // Only a line that is entirely A-Z and of a valid length is copied as bytes; an accent, a
        // lower-case letter or a space sends it through folding instead.
        bool simple = L >= PlusCourtMot && L <= PlusLongMot;
        for (qsizetype k = i; simple && k < fin; ++k)
            simple = lettreAZ(d[k]);
        if (simple) {
            std::vector<char> &v = parLongueur[std::size_t(L - PlusCourtMot)];
            // Room is made for the whole buffer at once, or for twice the capacity if that is
            // more, so the many small inserts seldom reallocate.
            if (v.capacity() - v.size() < std::size_t(L))
                v.reserve(std::max(v.capacity() * 2, std::size_t(tampon.size())));
            v.insert(v.end(), d + i, d + fin);
        } else if (L > 0) {
            // A line of the wrong length also comes here, since trimming or folding may change its
            // length; ajouterMotPlie() decides again on the result.
            ajouterMotPlie(plierMot(depuisWindows1252(d + i, L).trimmed()), parLongueur);
        }
        i = suivante;
    }
}

} // namespace

TableMots::TableMots(const TableMots &autre)
    : m_longueur(autre.m_longueur),
      m_taille(autre.m_taille),
      m_blocs(autre.m_blocs),
      m_lettres(autre.m_lettres),
      m_origines(autre.m_origines),
      m_scores(autre.m_scores),
      m_drapeaux(autre.m_drapeaux),
      m_familles(autre.m_familles),
      m_famillesMultiples(autre.m_famillesMultiples),
      m_tous(autre.m_tous)
{
    // A copy lives apart from the index (another thread): it owns its masks.
    if (autre.m_masques) {
        // The size follows from the length and word count copied above, and must match the layout
        // construire() wrote.
        const std::size_t n = tailleMasques(m_longueur, std::size_t(m_taille));
        m_masquesPropres = std::make_unique_for_overwrite<std::uint64_t[]>(n);
        std::copy_n(autre.m_masques, n, m_masquesPropres.get());
        m_masques = m_masquesPropres.get();
    }
}

TableMots &TableMots::operator=(const TableMots &autre)
{
    // Goes through a temporary copy and the move assignment, so the masks are duplicated in one
    // place only, the copy constructor.
    if (this != &autre)
        *this = TableMots(autre);
    return *this;
}

std::size_t TableMots::tailleMasques(int longueur, std::size_t mots)
{
    // One row of bits per position and letter, rounded up to whole blocks: 100 words of 7 letters
    // take 7 * 26 * 2 = 364 blocks.
    return std::size_t(longueur) * NbLettres * ((mots + 63) / 64);
}

void TableMots::construire(int longueur, std::vector<char> &&lettres, std::vector<std::uint8_t> &&origines,
                           std::uint64_t *masques)
{
    m_longueur = longueur;
    m_lettres = std::move(lettres);
    // The letters are taken as sorted, unique and A-Z, with one origin per word: the word count
    // comes from the origins, and nothing is checked here.
    m_origines = std::move(origines);
    m_taille = int(m_origines.size());
    m_blocs = (m_taille + 63) / 64;
    m_scores.assign(std::size_t(m_taille), 0);
    m_drapeaux.assign(std::size_t(m_taille), 0);
    // Until the families file says otherwise, each word is its own family,
    // with ids apart from the file's (below 2^30).
    m_familles.resize(std::size_t(m_taille));
    // The length sits above bit 20 and the word's place below it, so word 5 of the 7-letter table
    // gets 0x40700005. The top bit stays clear, so familles() reads it as a single id.
    for (int i = 0; i < m_taille; ++i)
        m_familles[std::size_t(i)] = 0x40000000u | (std::uint32_t(m_longueur) << 20) | std::uint32_t(i);
    m_famillesMultiples.clear();
    m_tous.assign(std::size_t(m_blocs), ~std::uint64_t(0));
    // With 100 words the last block keeps its low 36 bits. A multiple of 64 must skip this: the
    // formula would give 0 and lose the last 64 words, and an empty table has no last block.
    if (m_taille % 64 != 0)
        m_tous.back() = (std::uint64_t(1) << (m_taille % 64)) - 1;
    // Every block of the masks is written below: they need no clearing.
    m_masquesPropres.reset();
    m_masques = masques;
    // Position by position, eight blocks (512 words) at a time: the letters
    // are gathered into 26 x 8 words of bits, then each letter's row gets
    // one whole cache line. Stores scattered over the 26 rows one word at a
    // time would miss the cache and the page tables at every block.
    const std::size_t L = std::size_t(m_longueur);
    constexpr int Tuile = 8;
    for (std::size_t p = 0; p < L; ++p) {
        std::uint64_t *ligne = m_masques + p * NbLettres * std::size_t(m_blocs);
        for (int bloc0 = 0; bloc0 < m_blocs; bloc0 += Tuile) {
            const int blocs = std::min(Tuile, m_blocs - bloc0);
            // Starts at zero for each tile, because the bits are only ever added to it with OR.
            std::array<std::array<std::uint64_t, Tuile>, NbLettres> bits{};
            // Points at letter p of the tile's first word; stepping by L then reads the same
            // position in each following word.
            const char *l = m_lettres.data() + std::size_t(bloc0) * 64 * L + p;
            const int mots = std::min(blocs * 64, m_taille - bloc0 * 64);
            // The letter is used as an index without a test, which is why only A-Z may enter a
            // table.
            for (int k = 0; k < mots; ++k, l += L)
                bits[std::size_t(*l - 'A')][std::size_t(k / 64)] |= std::uint64_t(1) << (k % 64);
            for (std::size_t c = 0; c < NbLettres; ++c)
                std::copy_n(bits[c].data(), blocs, ligne + c * std::size_t(m_blocs) + std::size_t(bloc0));
        }
    }
}

int TableMots::indice(QLatin1StringView mot) const
{
    // The length must match before memcmp reads L letters from `mot`. A table never built has
    // length 0 and finds nothing.
    if (mot.size() != m_longueur || m_taille == 0)
        return -1;
    // The word, if present, lies in [bas, haut); the range shrinks at each turn, down to empty
    // when the word is absent.
    int bas = 0;
    int haut = m_taille;
    const std::size_t L = std::size_t(m_longueur);
    while (bas < haut) {
        const int milieu = bas + (haut - bas) / 2;
        const int c = std::memcmp(m_lettres.data() + std::size_t(milieu) * L, mot.data(), L);
        if (c == 0)
            return milieu;
        if (c < 0)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return -1;
}

int TableMots::indice(QStringView mot) const
{
    if (mot.size() != m_longueur)
        return -1;
    // The length test above keeps the word within this array, as no table is longer than
    // PlusLongMot.
    std::array<char, PlusLongMot> octets{};
    for (qsizetype i = 0; i < mot.size(); ++i) {
        const char16_t c = mot[i].unicode();
        if (c < u'A' || c > u'Z')
            return -1;
        octets[std::size_t(i)] = char(c);
    }
    return indice(QLatin1StringView(octets.data(), mot.size()));
}

void TableMots::filtrer(QStringView motif, EnsembleMots &ensemble) const
{
    // The set is sized even when nothing fits, so a caller can go through nbBlocs() blocks in
    // every case.
    ensemble.assign(std::size_t(m_blocs), 0);
    if (motif.size() != m_longueur)
        return;
    // Starting from m_tous keeps the bits past the last word at zero, so a pattern of '?' alone
    // counts no word that does not exist.
    std::copy(m_tous.begin(), m_tous.end(), ensemble.begin());
    for (int p = 0; p < m_longueur; ++p) {
        const char16_t c = motif[p].unicode();
        if (c == u'?')
            continue;
        if (c < u'A' || c > u'Z') {
            std::fill(ensemble.begin(), ensemble.end(), 0);
            return;
        }
        // Each fixed letter removes the words that lack it there: for A?E the set is cut by the A
        // row of position 0, then by the E row of position 2.
        const std::uint64_t *m = avecLettre(p, c - u'A');
        for (int b = 0; b < m_blocs; ++b)
            ensemble[std::size_t(b)] &= m[b];
    }
}

void IndexMots::construire(const TListesMots &listes, const QStringList &mesMots, const QByteArray &usuels,
                           const QByteArray &familles)
{
    std::array<std::vector<char>, NbListesMots> base;
    for (const QByteArray &tampon : listes)
        lireListe(tampon, base);
    // Sorted only after all the buffers are read, since words of one length may come from several
    // of them; assembler() merges and needs sorted, unique input.
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L)
        trierUniques(base[std::size_t(L - PlusCourtMot)], L);
    // The raw scores and families are kept because definirMesMots() rebuilds the tables and must
    // apply them again.
    m_usuels = usuels;
    m_donneesFamilles = familles;
    m_mesMots = mesMots;
    assembler(std::move(base));
}

void IndexMots::definirMesMots(const QStringList &mesMots)
{
    // The lists' words are those of the tables that do not come from the
    // author alone.
    std::array<std::vector<char>, NbListesMots> base;
    for (std::size_t k = 0; k < m_tables.size(); ++k) {
        const TableMots &t = m_tables[k];
        std::vector<char> &v = base[k];
        v.reserve(t.m_lettres.size());
        for (int i = 0; i < t.taille(); ++i) {
            // A word that is both in the lists and the author's own has both bits and is kept.
            // Going in table order leaves the words sorted and unique, as assembler() needs.
            if (t.origine(i) & DansListes)
                v.insert(v.end(), t.mot(i).data(), t.mot(i).data() + t.longueur());
        }
    }
    m_mesMots = mesMots;
    assembler(std::move(base));
}

void IndexMots::vider()
{
    m_mesMots.clear();
    m_usuels.clear();
    m_donneesFamilles.clear();
    // Assembling from nothing leaves each table with its length but no words, and releases the
    // mask block.
    assembler({});
}

void IndexMots::assembler(std::array<std::vector<char>, NbListesMots> &&base)
{
    std::array<std::vector<char>, NbListesMots> personnels;
    // The author's words are folded again at each assembly, from the list as given; those that do
    // not fold to 2-15 letters drop out here.
    for (const QString &mot : std::as_const(m_mesMots))
        ajouterMotPlie(plierMot(mot.trimmed()), personnels);
    std::array<std::vector<char>, NbListesMots> lettres;
    std::array<std::vector<std::uint8_t>, NbListesMots> origines;
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        const std::size_t k = std::size_t(L - PlusCourtMot);
        trierUniques(personnels[k], L);
        const std::vector<char> &a = base[k];
        const std::vector<char> &b = personnels[k];
        // With no word of the author's in this length, the list's letters are moved over as they
        // are instead of merged.
        if (b.empty()) {
            origines[k].assign(a.size() / std::size_t(L), DansListes);
            lettres[k] = std::move(base[k]);
            continue;
        }
        // Merge the two sorted sequences, noting where each word comes from.
        lettres[k].reserve(a.size() + b.size());
        origines[k].reserve((a.size() + b.size()) / std::size_t(L));
        std::size_t i = 0, j = 0;
        while (i < a.size() || j < b.size()) {
            // Negative takes from the lists, positive from the author's words, zero from both at
            // once. Lists AS, OS and own words OS, UT give AS with origin 1, OS with 3 and UT with
            // 2.
            int c;
            if (i >= a.size())
                c = 1;
            else if (j >= b.size())
                c = -1;
            else
                c = std::memcmp(a.data() + i, b.data() + j, std::size_t(L));
            std::uint8_t origine = 0;
            const char *m = nullptr;
            if (c <= 0) {
                m = a.data() + i;
                origine |= DansListes;
                i += std::size_t(L);
            }
            if (c >= 0) {
                m = b.data() + j;
                origine |= DansMesMots;
                j += std::size_t(L);
            }
            lettres[k].insert(lettres[k].end(), m, m + L);
            origines[k].push_back(origine);
        }
    }

    // One block for every table's masks, on 2 MiB boundaries: the system
    // then backs it with large pages, and filling ~15 MB costs a handful of
    // page faults instead of thousands.
    std::array<std::size_t, NbListesMots> debut{};
    std::size_t total = 0;
    for (std::size_t k = 0; k < lettres.size(); ++k) {
        // Counted in 64-bit blocks, not bytes, so it can be added directly to the block's pointer
        // below.
        debut[k] = total;
        total += TableMots::tailleMasques(int(k) + PlusCourtMot, origines[k].size());
    }
    constexpr std::size_t Alignement = std::size_t(2) << 20;
    // Rounded up to whole 2 MiB units, since aligned_alloc() expects a size that is a multiple of
    // the alignment: 3 MiB of masks takes 4 MiB.
    const std::size_t octets = std::max<std::size_t>(1, (total * sizeof(std::uint64_t) + Alignement - 1)
                                                            / Alignement) * Alignement;
    // This frees the previous block while the tables still point into it; their masks must not be
    // read until construire() has given each its new place.
    m_masques.reset(total == 0 ? nullptr : static_cast<std::uint64_t *>(std::aligned_alloc(Alignement, octets)));
    if (total != 0 && !m_masques)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (m_masques)
        madvise(m_masques.get(), octets, MADV_HUGEPAGE);
#endif
    for (std::size_t k = 0; k < lettres.size(); ++k)
        m_tables[k].construire(int(k) + PlusCourtMot, std::move(lettres[k]), std::move(origines[k]),
                               m_masques.get() + debut[k]);

    // Scores: "WORD<TAB>score" lines; unknown words and bad lines are skipped.
    // The file is sorted like the tables: each table is walked once beside
    // it (a binary search per line would miss the cache at every step);
    // a line out of order falls back to the binary search.
    std::array<int, NbListesMots> curseurs{};
    const char *d = m_usuels.constData();
    const qsizetype n = m_usuels.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype fin = i;
        while (fin < n && d[fin] != '\n')
            ++fin;
        qsizetype tab = i;
        while (tab < fin && d[tab] != '\t')
            ++tab;
        const qsizetype L = tab - i;
        if (tab < fin && L >= PlusCourtMot && L <= PlusLongMot) {
            int score = 0;
            // Capped at each digit, so a long number cannot overflow: 12 becomes 9. A line with no
            // digit after the tab scores 0.
            for (qsizetype k = tab + 1; k < fin && d[k] >= '0' && d[k] <= '9'; ++k)
                score = std::min(9, score * 10 + (d[k] - '0'));
            TableMots &t = m_tables[std::size_t(L - PlusCourtMot)];
            int &c = curseurs[std::size_t(L - PlusCourtMot)];
            const char *mot = d + i;
            auto compare = [&](int k) { return std::memcmp(t.m_lettres.data() + std::size_t(k) * std::size_t(L), mot, std::size_t(L)); };
            int indice = -1;
            // The cursor has already passed this word's place, so the line is out of order or
            // repeated. The cursor stays put, and a repeated word takes the score of its last
            // line.
            if (c > 0 && compare(c - 1) >= 0) {
                indice = t.indice(QLatin1StringView(mot, L));
            } else {
                // Table words passed over here have no line of their own and keep score 0. A line
                // sorting after every word takes the cursor to the end; later lines that sort no
                // higher than the last word then use the binary search.
                while (c < t.m_taille && compare(c) < 0)
                    ++c;
                if (c < t.m_taille && compare(c) == 0)
                    indice = c++;
            }
            if (indice >= 0)
                t.m_scores[std::size_t(indice)] = std::uint8_t(score);
        }
        i = fin + 1;
    }
    // Comes last because the fingerprint check reads the letters and origins of the finished
    // tables.
    appliquerFamilles();
}

void IndexMots::appliquerFamilles()
{
    namespace F = familles;
    const QByteArray &d = m_donneesFamilles;
    // Without a full header and the right mark, the tables keep the defaults from construire(): no
    // flags, each word its own family.
    if (d.size() < qsizetype(F::TailleEntete) || std::memcmp(d.constData(), F::Magie, sizeof F::Magie) != 0)
        return;
    struct Longueur
    {
        std::uint32_t mots, reserve;
        std::uint64_t empreinte;
    };
    std::array<Longueur, NbListesMots> entete;
    std::memcpy(entete.data(), d.constData() + sizeof F::Magie, sizeof entete);
    std::size_t place = F::TailleEntete;
    for (std::size_t k = 0; k < m_tables.size(); ++k) {
        const Longueur &e = entete[k];
        const std::size_t drapeaux = place;
        // The flags are padded to a multiple of 4: for 5 words they take 8 bytes, and the ids
        // follow in 20 bytes.
        const std::size_t ids = drapeaux + F::arrondi4(e.mots);
        const std::size_t reserve = ids + std::size_t(e.mots) * 4;
        // Moved on before any test of this length, so a length skipped below does not upset where
        // the next one is read.
        place = reserve + std::size_t(e.reserve) * 4;
        if (place > std::size_t(d.size()))
            return; // a cut file: what follows is not there
        // Only for the lists it was made for: the same words, in the same order.
        TableMots &t = m_tables[k];
        const std::size_t L = std::size_t(t.m_longueur);
        F::Empreinte empreinte;
        std::uint32_t nListes = 0;
        for (int i = 0; i < t.m_taille; ++i) {
            // The author's own words are left out of the fingerprint, so adding some does not make
            // the file look foreign.
            if (t.m_origines[std::size_t(i)] & DansListes) {
                empreinte.ajouter(t.m_lettres.data() + std::size_t(i) * L, L);
                ++nListes;
            }
        }
        // Only this length is skipped; its words keep their defaults and the other lengths are
        // still tried.
        if (nListes != e.mots || empreinte.valeur != e.empreinte)
            continue;
        t.m_famillesMultiples.resize(e.reserve);
        std::memcpy(t.m_famillesMultiples.data(), d.constData() + reserve, std::size_t(e.reserve) * 4);
        std::uint32_t j = 0;
        bool valide = true;
        for (int i = 0; i < t.m_taille && valide; ++i) {
            if (!(t.m_origines[std::size_t(i)] & DansListes))
                continue;
            std::uint32_t f;
            // Copied out byte by byte because the byte array gives no promise of alignment for a
            // 32-bit read.
            std::memcpy(&f, d.constData() + ids + std::size_t(j) * 4, 4);
            // A place in the pool must leave room for its count and ids.
            if (f & TableMots::FamillesMultiples) {
                const std::uint32_t p = f & ~TableMots::FamillesMultiples;
                // The subtraction cannot wrap, as p < e.reserve is tested first. In a pool of 10,
                // a count at place 7 may be at most 2, for places 8 and 9.
                valide = p < e.reserve && t.m_famillesMultiples[p] >= 1
                         && t.m_famillesMultiples[p] <= e.reserve - p - 1;
            }
            t.m_drapeaux[std::size_t(i)] = std::uint8_t(d[qsizetype(drapeaux + j)]);
            t.m_familles[std::size_t(i)] = f;
            // j counts list words only, while i also passes over the author's own; the file has no
            // entry for those.
            ++j;
        }
        if (!valide) {
            // A damaged table: back to no families and no flags.
            std::fill(t.m_drapeaux.begin(), t.m_drapeaux.end(), 0);
            // Must give the same ids as construire(), so that a word still shares its family with
            // no other.
            for (int i = 0; i < t.m_taille; ++i)
                t.m_familles[std::size_t(i)] = 0x40000000u | (std::uint32_t(L) << 20) | std::uint32_t(i);
            t.m_famillesMultiples.clear();
        }
    }
}

const TableMots &IndexMots::table(int longueur) const
{
    // Shared by all calls and never changed, so the returned reference stays valid for lengths
    // outside the range.
    static const TableMots vide;
    if (longueur < PlusCourtMot || longueur > PlusLongMot)
        return vide;
    return m_tables[std::size_t(longueur - PlusCourtMot)];
}

std::uint8_t IndexMots::origine(QStringView mot) const
{
    const QString plie = plierMot(mot);
    const TableMots &t = table(int(plie.size()));
    const int i = t.indice(QStringView(plie));
    return i < 0 ? 0 : t.origine(i);
}

std::uint8_t IndexMots::drapeaux(QStringView mot) const
{
    const QString plie = plierMot(mot);
    const TableMots &t = table(int(plie.size()));
    const int i = t.indice(QStringView(plie));
    return i < 0 ? 0 : t.drapeaux(i);
}

std::vector<std::uint32_t> IndexMots::familles(QStringView mot) const
{
    const QString plie = plierMot(mot);
    const TableMots &t = table(int(plie.size()));
    const int i = t.indice(QStringView(plie));
    // Only a word outside the index gives an empty result; one without known lemma still has its
    // own id.
    if (i < 0)
        return {};
    const std::span<const std::uint32_t> f = t.familles(i);
    return {f.begin(), f.end()};
}

bool IndexMots::memeFamille(QStringView a, QStringView b) const
{
    // A word outside the index has no families, so it matches nothing, not even itself.
    const std::vector<std::uint32_t> fa = familles(a);
    const std::vector<std::uint32_t> fb = familles(b);
    for (std::uint32_t f : fa) {
        if (std::find(fb.begin(), fb.end(), f) != fb.end())
            return true;
    }
    return false;
}

int IndexMots::compter(QStringView motif) const
{
    const QString plie = plierMot(motif);
    const TableMots &t = table(int(plie.size()));
    EnsembleMots ensemble;
    // A pattern whose length has no table leaves the set empty, and the count is 0.
    t.filtrer(plie, ensemble);
    int n = 0;
    for (std::uint64_t b : ensemble)
        n += std::popcount(b);
    return n;
}

QStringList IndexMots::correspondances(QStringView motif, int maximum) const
{
    const QString plie = plierMot(motif);
    const TableMots &t = table(int(plie.size()));
    EnsembleMots ensemble;
    t.filtrer(plie, ensemble);
    QStringList mots;
    for (std::size_t b = 0; b < ensemble.size(); ++b) {
        // bits & (bits - 1) clears the lowest set bit, so words come out in table order, which is
        // alphabetical.
        for (std::uint64_t bits = ensemble[b]; bits != 0; bits &= bits - 1) {
            // Tested before adding, so a maximum of 0 gives an empty list.
            if (maximum >= 0 && mots.size() >= maximum)
                return mots;
            // Block 2, bit 5 is word 2 * 64 + 5 = 133.
            mots << QString(t.mot(int(b * 64) + std::countr_zero(bits)));
        }
    }
    return mots;
}

int IndexMots::nombreMots() const
{
    int n = 0;
    for (const TableMots &t : m_tables)
        n += t.taille();
    return n;
}

std::optional<QString> chargerIndexMots(IndexMots &index, const QStringList &mesMots, std::uint32_t longueurs)
{
    const QString dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
    TListesMots listes;
    const std::optional<QString> erreur = chargerListesMots(dossier, listes, longueurs);
    // Built even when a list could not be read: the index then holds what was loaded, and the
    // message goes back to the caller.
    index.construire(listes, mesMots, lireUsuels(dossier), lireFamilles(dossier));
    return erreur;
}

QByteArray lireUsuels(const QString &dossier)
{
    QFile fichier(QDir(dossier).filePath(NomFichierUsuels));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QByteArray lireFamilles(const QString &dossier)
{
    QFile fichier(QDir(dossier).filePath(NomFichierFamilles));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace kelvano
