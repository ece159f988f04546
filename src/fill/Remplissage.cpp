// The automatic fill: runs are variables, their domains bit sets over the
// word table of their length, crossings at empty cells the constraints.
// Arc consistency at the root, then a search that picks the run with the
// fewest words left (weighted by how often it failed), tries the
// best-scored words that leave their crossings open first, keeps the
// crossing runs consistent after each choice, and on a dead end jumps back to
// the latest choice that caused it (conflict-directed backjumping), so that
// a region that cannot be filled is proved so by its own search. Restarts
// follow the Luby sequence and keep what was learned: the runs' failure
// weights, and the word each run last took, tried first again. A word
// placed takes from the other runs itself and, at the ordinary level, the
// other forms of its lemmas. Everything random comes from the seed. Theme
// words are placed first, as if the author had typed them; an improvement
// pass then re-fills the neighbourhoods of the weakest words.
#include "Remplissage.h"

#include "dictionary/PliageMots.h"
#include "fill/FiltreMots.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace kelvano {

namespace {

using Bloc = std::uint64_t;
constexpr std::uint32_t ToutesLettres = (1u << NbLettres) - 1;
constexpr int PositionsMax = 16; // of a run, in the letter caches
// A point of score is worth doubling the words left to the tightest
// crossing, up to that many doublings: past them the crossing is open
// enough and the score decides.
constexpr double PoidsScore = 5;
constexpr double OuvertureSuffisante = 5;
// From this score on, a word is one an ordinary reader knows.
constexpr int ScoreUsuel = 5;

inline int compterBits(Bloc x)
{
#if defined(__POPCNT__) || !(defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)))
    return std::popcount(x);
#else
    // Without the popcnt instruction GCC calls a library routine: slower.
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
#endif
}

// Counting the words of a domain is a good part of the search. The x86-64
// baseline lacks the popcnt instruction that nearly every processor has:
// GCC builds both versions and picks one at load time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__POPCNT__)
#define KELVANO_AVEC_POPCNT __attribute__((target_clones("popcnt", "default")))
#else
#define KELVANO_AVEC_POPCNT
#endif

// Words in blocks [bas, haut) of `d`.
KELVANO_AVEC_POPCNT int compterMots(const Bloc *d, int bas, int haut)
{
    int n = 0;
    for (int b = bas; b < haut; ++b)
        n += std::popcount(d[b]);
    return n;
}

// Words in blocks [bas, haut) of both `a` and `b`.
KELVANO_AVEC_POPCNT int compterCommuns(const Bloc *a, const Bloc *b, int bas, int haut)
{
    int n = 0;
    for (int i = bas; i < haut; ++i)
        n += std::popcount(a[i] & b[i]);
    return n;
}

// Keeps the words of blocks [bas, haut) of `d` that are in one of the k
// masks (with `garder` false, takes them out), counting those left in the
// same pass.
KELVANO_AVEC_POPCNT int filtrerMots(Bloc *d, const Bloc *const *masques, int k, bool garder, int bas, int haut)
{
    int n = 0;
    if (k == 1) {
        const Bloc *m = masques[0];
        if (garder) {
            for (int b = bas; b < haut; ++b) {
                d[b] &= m[b];
                n += std::popcount(d[b]);
            }
        } else {
            for (int b = bas; b < haut; ++b) {
                d[b] &= ~m[b];
                n += std::popcount(d[b]);
            }
        }
        return n;
    }
    for (int b = bas; b < haut; ++b) {
        Bloc m = 0;
        for (int j = 0; j < k; ++j)
            m |= masques[j][b];
        d[b] &= garder ? m : ~m;
        n += std::popcount(d[b]);
    }
    return n;
}

// Calls f(b) for each block b of [bas, haut) that holds a word, until f
// returns false. A domain of few words is mostly empty blocks: they are
// passed over four at a time.
template <typename F>
void pourBlocsNonVides(const Bloc *d, int bas, int haut, F &&f)
{
    int b = bas;
    for (; b + 4 <= haut; b += 4) {
        if ((d[b] | d[b + 1] | d[b + 2] | d[b + 3]) == 0)
            continue;
        for (int j = b; j < b + 4; ++j) {
            if (d[j] && !f(j))
                return;
        }
    }
    for (; b < haut; ++b) {
        if (d[b] && !f(b))
            return;
    }
}

// splitmix64: the same sequence on every platform and compiler, unlike the
// standard distributions.
class Hasard
{
public:
    explicit Hasard(std::uint64_t graine) : m_etat(graine) {}
    std::uint64_t suivant()
    {
        std::uint64_t z = (m_etat += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, n).
    std::uint64_t entier(std::uint64_t n) { return n == 0 ? 0 : suivant() % n; }
    // In [0, 1).
    double reel() { return double(suivant() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t m_etat;
};

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: restart limits that keep the
// search complete while giving short runs most of the time.
std::int64_t luby(std::int64_t i)
{
    std::int64_t taille = 1, puissance = 0;
    while (taille < i + 1) {
        ++puissance;
        taille = 2 * taille + 1;
    }
    while (taille - 1 != i) {
        taille = (taille - 1) / 2;
        --puissance;
        i = i % taille;
    }
    return std::int64_t(1) << puissance;
}

// A crossing at an empty cell: this run's position `ici` is the other run's
// position `la`.
struct Arc
{
    int autre;
    int ici;
    int la;
};

struct Variable
{
    Emplacement emplacement;
    const TableMots *table = nullptr;
    int longueur = 0;
    int blocs = 0;
    std::size_t debut = 0; // of its domain in m_dom
    std::vector<Arc> arcs;
    std::vector<int> vides; // its empty cells (grid cell numbers)
    int composante = -1;
    // To be filled; otherwise a run crossing the zone filled, which must
    // keep a word but is left as it is.
    bool actif = true;
};

// "la zone des lignes 3 à 8 et des colonnes 2 à 9" (or "de la ligne 3"):
// the block the runs span.
QString decrireZone(const QVector<Emplacement> &zone)
{
    int ligneMin = 1000, ligneMax = -1, colMin = 1000, colMax = -1;
    for (const Emplacement &e : zone) {
        const QPoint fin = e.cellule(e.longueur - 1);
        ligneMin = std::min(ligneMin, e.row);
        ligneMax = std::max(ligneMax, fin.y());
        colMin = std::min(colMin, e.col);
        colMax = std::max(colMax, fin.x());
    }
    const QString lignes = ligneMin == ligneMax ? QStringLiteral("de la ligne %1").arg(ligneMin + 1)
                                                : QStringLiteral("des lignes %1 à %2").arg(ligneMin + 1).arg(ligneMax + 1);
    const QString colonnes = colMin == colMax ? QStringLiteral("de la colonne %1").arg(colMin + 1)
                                              : QStringLiteral("des colonnes %1 à %2").arg(colMin + 1).arg(colMax + 1);
    return QStringLiteral("la zone %1 et %2").arg(lignes, colonnes);
}

// Key of a run in hashes: its first cell and direction.
using CleEmplacement = QPair<QPoint, bool>;
inline CleEmplacement cle(const Emplacement &e) { return {e.premiere(), e.horizontal}; }

// What the search ended on.
enum class Fin { Solution, Impossible, ImpossibleAvecAutres, Limite, Delai, Arret };

class Solveur
{
public:
    // `planchers`: the lowest score each run (by key) may take.
    Solveur(const CarteGrille &carte, const TablesMots &tables, const OptionsRemplissage &options,
            const FiltreMots &filtre, const QHash<CleEmplacement, int> &planchers = {})
        : m_carte(carte), m_tables(tables), m_options(options), m_filtre(filtre), m_planchers(planchers),
          m_hasard(options.graine)
    {
        m_horloge.start();
    }

    ResultatRemplissage resoudre(bool avecEvitements);
    // The grid passes the first look and arc consistency (no search).
    bool coherent()
    {
        ResultatRemplissage r;
        return preparer(r, false) && racine(r);
    }

private:
    // Per level of the search: the run chosen, its words not tried yet, the
    // levels that explain its failures so far.
    struct Niveau
    {
        int var = -1;
        std::size_t debutTraces = 0;
        int bas = 0; // restants[0] is block `bas` of the run's table
        std::vector<Bloc> restants;
        int nbRestants = 0;
        std::vector<Bloc> conflit;
        bool prepare = false;
        std::vector<std::array<int, NbLettres>> comptes; // per arc, words of the other run by letter
        // The words of restants, best first (only the head is sorted), and
        // the next one to try.
        std::vector<std::pair<float, int>> ordre;
        std::size_t prochain = 0;
        std::size_t tries = 0;
    };

    struct Trace
    {
        int var;
        int sauvePrecedent;
        std::size_t archive;
        int compte;
        int bas;
        int haut;
        std::uint32_t version;
        std::size_t archiveLettres;
    };

    bool preparer(ResultatRemplissage &r, bool avecEvitements);
    bool racine(ResultatRemplissage &r);
    Fin chercher(const std::vector<int> &vars, std::int64_t limiteEchecs);
    Fin resoudreComposante(const std::vector<int> &vars);

    Bloc *dom(int x) { return m_dom.data() + m_vars[std::size_t(x)].debut; }
    const Bloc *dom(int x) const { return m_dom.data() + m_vars[std::size_t(x)].debut; }
    Bloc *raisons(int x) { return m_raisons.data() + std::size_t(x) * std::size_t(m_W); }
    // Counts the words of x and narrows its block bounds.
    void recompter(int x);
    // The same, the count known: n words.
    void fixerCompte(int x, int n);
    std::uint32_t lettresA(int x, int position);
    void sauver(int x);
    void restaurer(std::size_t marque);
    // Keeps the words of x with a letter of `permises` at `position`; the
    // levels (or runs, at the root) of `raison` and the bit `enPlus` explain
    // the loss. True when words were removed.
    bool reduire(int x, int position, std::uint32_t permises, const Bloc *raison, int enPlus);
    bool retirerMot(int x, int mot, int enPlus);
    // Arc consistency from the runs in m_file; false and m_vide set on a wipe-out.
    bool propager(bool aLaRacine);
    void enFile(int x);
    bool affecter(int x, int mot, int niveau);
    void desaffecter(int x);
    int choisirVariable(const std::vector<int> &vars);
    int choisirValeur(Niveau &n);
    void retirerDuNiveau(Niveau &n, int mot);
    // The level of the word that took one of the lemmas of `mot` (-1: a word
    // of the grid), or -2 when none did.
    int familleEnConflit(const TableMots &t, int mot) const;
    void preparerNiveau(Niveau &n);
    bool verifierArret(Fin &fin);
    void signalerProgres(bool force);
    void remplirResultat(ResultatRemplissage &r) const;
    void sansSolution(ResultatRemplissage &r, const QString &message, const std::vector<int> &vars);
    // The runs the search failed on most, and those crossing them that
    // failed often too: where the grid is hardest to fill.
    std::vector<int> zoneDifficile(const std::vector<int> &vars) const;

    const CarteGrille &m_carte;
    const TablesMots &m_tables;
    const OptionsRemplissage &m_options;
    const FiltreMots &m_filtre;
    const QHash<CleEmplacement, int> &m_planchers;
    Hasard m_hasard;
    QElapsedTimer m_horloge;
    qint64 m_dernierProgres = -1;

    std::vector<Variable> m_vars;
    // Lemma families taken, with the level that took each (-1: the grid's
    // own words), and those each run's word took.
    std::unordered_map<std::uint32_t, int> m_famillesPrises;
    std::vector<std::vector<std::uint32_t>> m_famillesDe;
    std::vector<std::vector<int>> m_parLongueur; // variables by length
    std::vector<Bloc> m_dom;
    std::vector<int> m_compte;
    // Blocks outside [m_bas, m_haut) of a domain are empty: the words are
    // sorted, so the letters fixed first keep a domain within a few blocks.
    std::vector<int> m_bas;
    std::vector<int> m_haut;
    // The letters each position of a domain holds, exact while the entry's
    // version is the domain's, else an upper bound (domains only shrink
    // until restored, and a restore brings the entries of then back).
    std::vector<std::uint32_t> m_lettresCache;
    std::vector<std::uint32_t> m_versionCache;
    std::vector<std::uint32_t> m_version;
    std::uint32_t m_prochaineVersion = 1;
    std::vector<std::uint32_t> m_archiveLettres;
    // Per run, position and letter: the word last found with that letter
    // there, tried first next time (its own bit is in the domain's cache
    // lines; the letter masks are not), then its block.
    std::vector<std::uint32_t> m_residus;
    int m_W = 1; // blocks of a set of variables or levels
    std::vector<Bloc> m_raisons;
    std::vector<int> m_mot;       // the word given, or -1
    std::vector<int> m_sauve;     // the level x was last saved at
    std::vector<double> m_poids;  // how often x failed
    // The word each run last took: after a restart it is tried first, so
    // that the search comes back to where it got to.
    std::vector<int> m_phase;
    std::vector<std::uint8_t> m_dansFile;
    std::vector<int> m_file;
    int m_vide = -1;
    int m_niveau = -1; // the level being explored, -1 at the root
    std::vector<Trace> m_traces;
    std::vector<Bloc> m_archive;
    std::vector<Niveau> m_niveaux;
    int m_base = 0; // levels taken by the components already filled
    std::vector<std::uint8_t> m_impliques; // runs that failed in the search

    std::vector<int> m_parCase; // how many assigned runs cover the cell
    int m_casesRemplies = 0;
    int m_casesVides = 0;

    qint64 m_noeuds = 0;
    qint64 m_echecs = 0;
    int m_redemarrages = 0;
    qint64 m_prochainControle = 0;
};

void Solveur::recompter(int x)
{
    fixerCompte(x, compterMots(dom(x), m_bas[std::size_t(x)], m_haut[std::size_t(x)]));
}

void Solveur::fixerCompte(int x, int n)
{
    const Bloc *d = dom(x);
    int bas = m_bas[std::size_t(x)];
    int haut = m_haut[std::size_t(x)];
    while (bas < haut && d[bas] == 0)
        ++bas;
    while (haut > bas && d[haut - 1] == 0)
        --haut;
    m_compte[std::size_t(x)] = n;
    m_bas[std::size_t(x)] = bas;
    m_haut[std::size_t(x)] = haut;
    m_version[std::size_t(x)] = m_prochaineVersion++;
}

std::uint32_t Solveur::lettresA(int x, int position)
{
    const Variable &v = m_vars[std::size_t(x)];
    const TableMots &t = *v.table;
    if (m_mot[std::size_t(x)] >= 0)
        return 1u << t.lettre(m_mot[std::size_t(x)], position);
    const std::size_t k = std::size_t(x) * PositionsMax + std::size_t(position);
    if (m_versionCache[k] == m_version[std::size_t(x)])
        return m_lettresCache[k];
    const Bloc *d = dom(x);
    const int bas = m_bas[std::size_t(x)];
    const int haut = m_haut[std::size_t(x)];
    const std::uint32_t possibles = m_lettresCache[k];
    std::uint32_t lettres = 0;
    if (m_compte[std::size_t(x)] <= 2 * (haut - bas)) {
        // Few words: read their letters.
        const std::uint8_t *col = m_filtre.colonne(v.longueur, position);
        pourBlocsNonVides(d, bas, haut, [&](int b) {
            for (Bloc bits = d[b]; bits != 0; bits &= bits - 1) {
                const int i = b * 64 + std::countr_zero(bits);
                lettres |= 1u << (col ? col[i] : t.lettre(i, position));
            }
            return lettres != possibles;
        });
    } else {
        std::uint32_t *residus = m_residus.data() + k * NbLettres;
        for (std::uint32_t r = possibles; r != 0; r &= r - 1) {
            const int c = std::countr_zero(r);
            const std::uint32_t residu = residus[c];
            const int bloc = int(residu / 64);
            if (bloc >= bas && bloc < haut && (d[bloc] >> (residu % 64) & 1)) {
                lettres |= 1u << c;
                continue;
            }
            const Bloc *m = t.avecLettre(position, c);
            if (bloc >= bas && bloc < haut) {
                if (const Bloc avec = d[bloc] & m[bloc]) {
                    lettres |= 1u << c;
                    residus[c] = std::uint32_t(bloc * 64 + std::countr_zero(avec));
                    continue;
                }
            }
            // Only the blocks that hold such words: a rare letter's lie in
            // few, and proving it gone is most of the work.
            const Bloc *blocs = m_filtre.blocsAvecLettre(v.longueur, position, c);
            if (!blocs) {
                for (int b = bas; b < haut; ++b) {
                    if (const Bloc avec = d[b] & m[b]) {
                        lettres |= 1u << c;
                        residus[c] = std::uint32_t(b * 64 + std::countr_zero(avec));
                        break;
                    }
                }
                continue;
            }
            const int dernier = (haut - 1) / 64;
            for (int w = bas / 64; w <= dernier; ++w) {
                Bloc bits = blocs[w];
                if (w == bas / 64)
                    bits &= ~Bloc(0) << (bas % 64);
                if (w == dernier && haut % 64 != 0)
                    bits &= ~(~Bloc(0) << (haut % 64));
                for (; bits != 0; bits &= bits - 1) {
                    const int b = w * 64 + std::countr_zero(bits);
                    if (const Bloc avec = d[b] & m[b]) {
                        lettres |= 1u << c;
                        residus[c] = std::uint32_t(b * 64 + std::countr_zero(avec));
                        w = dernier;
                        break;
                    }
                }
            }
        }
    }
    m_versionCache[k] = m_version[std::size_t(x)];
    m_lettresCache[k] = lettres;
    return lettres;
}

void Solveur::sauver(int x)
{
    if (m_niveau < 0 || m_sauve[std::size_t(x)] == m_niveau)
        return;
    // Only the blocks within the bounds: outside them the domain stays empty.
    const int bas = m_bas[std::size_t(x)];
    const int haut = m_haut[std::size_t(x)];
    Trace t{x, m_sauve[std::size_t(x)], m_archive.size(), m_compte[std::size_t(x)], bas, haut,
            m_version[std::size_t(x)], m_archiveLettres.size()};
    m_archive.insert(m_archive.end(), dom(x) + bas, dom(x) + haut);
    m_archive.insert(m_archive.end(), raisons(x), raisons(x) + m_W);
    const std::size_t k = std::size_t(x) * PositionsMax;
    const std::size_t L = std::size_t(m_vars[std::size_t(x)].longueur);
    m_archiveLettres.insert(m_archiveLettres.end(), m_lettresCache.begin() + std::ptrdiff_t(k),
                            m_lettresCache.begin() + std::ptrdiff_t(k + L));
    m_archiveLettres.insert(m_archiveLettres.end(), m_versionCache.begin() + std::ptrdiff_t(k),
                            m_versionCache.begin() + std::ptrdiff_t(k + L));
    m_traces.push_back(t);
    m_sauve[std::size_t(x)] = m_niveau;
}

void Solveur::restaurer(std::size_t marque)
{
    while (m_traces.size() > marque) {
        const Trace &t = m_traces.back();
        const std::size_t n = std::size_t(t.haut - t.bas);
        std::copy_n(m_archive.data() + t.archive, n, dom(t.var) + t.bas);
        std::copy_n(m_archive.data() + t.archive + n, m_W, raisons(t.var));
        m_compte[std::size_t(t.var)] = t.compte;
        m_bas[std::size_t(t.var)] = t.bas;
        m_haut[std::size_t(t.var)] = t.haut;
        m_version[std::size_t(t.var)] = t.version;
        const std::size_t k = std::size_t(t.var) * PositionsMax;
        const std::size_t L = std::size_t(m_vars[std::size_t(t.var)].longueur);
        std::copy_n(m_archiveLettres.data() + t.archiveLettres, L, m_lettresCache.data() + k);
        std::copy_n(m_archiveLettres.data() + t.archiveLettres + L, L, m_versionCache.data() + k);
        m_archiveLettres.resize(t.archiveLettres);
        m_sauve[std::size_t(t.var)] = t.sauvePrecedent;
        m_archive.resize(t.archive);
        m_traces.pop_back();
    }
}

bool Solveur::reduire(int x, int position, std::uint32_t permises, const Bloc *raison, int enPlus)
{
    const Variable &v = m_vars[std::size_t(x)];
    const TableMots &t = *v.table;
    Bloc *d = dom(x);
    const std::uint32_t presentes = lettresA(x, position);
    const std::uint32_t retirees = presentes & ~permises;
    if (retirees == 0)
        return false;
    sauver(x);
    const std::uint32_t gardees = presentes & permises;
    const int bas = m_bas[std::size_t(x)];
    const int haut = m_haut[std::size_t(x)];
    if (m_compte[std::size_t(x)] <= 4 * (haut - bas)) {
        const std::uint8_t *col = m_filtre.colonne(v.longueur, position);
        int otes = 0;
        pourBlocsNonVides(d, bas, haut, [&](int b) {
            for (Bloc bits = d[b]; bits != 0; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                const int c = col ? col[b * 64 + i] : t.lettre(b * 64 + i, position);
                if (!(gardees & (1u << c))) {
                    d[b] &= ~(Bloc(1) << i);
                    ++otes;
                }
            }
            return true;
        });
        fixerCompte(x, m_compte[std::size_t(x)] - otes);
    } else {
        // Through the masks of the fewer letters, kept or taken out.
        const bool garder = compterBits(gardees) < compterBits(retirees);
        std::array<const Bloc *, NbLettres> masques;
        int k = 0;
        for (std::uint32_t l = garder ? gardees : retirees; l != 0; l &= l - 1)
            masques[std::size_t(k++)] = t.avecLettre(position, std::countr_zero(l));
        fixerCompte(x, filtrerMots(d, masques.data(), k, garder, bas, haut));
    }
    Bloc *r = raisons(x);
    if (raison) {
        for (int w = 0; w < m_W; ++w)
            r[w] |= raison[w];
    }
    if (enPlus >= 0)
        r[enPlus / 64] |= Bloc(1) << (enPlus % 64);
    return true;
}

bool Solveur::retirerMot(int x, int mot, int enPlus)
{
    Bloc *d = dom(x);
    const Bloc bit = Bloc(1) << (mot % 64);
    if (!(d[mot / 64] & bit))
        return false;
    sauver(x);
    d[mot / 64] &= ~bit;
    --m_compte[std::size_t(x)];
    m_version[std::size_t(x)] = m_prochaineVersion++;
    if (enPlus >= 0)
        raisons(x)[enPlus / 64] |= Bloc(1) << (enPlus % 64);
    return true;
}

void Solveur::enFile(int x)
{
    if (!m_dansFile[std::size_t(x)]) {
        m_dansFile[std::size_t(x)] = 1;
        m_file.push_back(x);
    }
}

bool Solveur::propager(bool aLaRacine)
{
    bool ok = true;
    std::size_t tete = 0;
    while (tete < m_file.size()) {
        const int x = m_file[tete++];
        m_dansFile[std::size_t(x)] = 0;
        if (!ok)
            continue;
        const bool affectee = m_mot[std::size_t(x)] >= 0;
        for (const Arc &a : m_vars[std::size_t(x)].arcs) {
            if (m_mot[std::size_t(a.autre)] >= 0)
                continue;
            // At the root the reasons are runs; in the search, levels. An
            // assigned run's letters are explained by its own level alone.
            const Bloc *raison = nullptr;
            int enPlus = -1;
            if (aLaRacine) {
                raison = raisons(x);
                enPlus = x;
            } else if (affectee) {
                enPlus = m_niveau;
            } else {
                raison = raisons(x);
            }
            if (!reduire(a.autre, a.la, lettresA(x, a.ici), raison, enPlus))
                continue;
            if (m_compte[std::size_t(a.autre)] == 0) {
                m_vide = a.autre;
                ok = false;
                break;
            }
            enFile(a.autre);
        }
    }
    m_file.clear();
    return ok;
}

bool Solveur::affecter(int x, int mot, int niveau)
{
    m_mot[std::size_t(x)] = mot;
    for (int c : m_vars[std::size_t(x)].vides) {
        if (m_parCase[std::size_t(c)]++ == 0)
            ++m_casesRemplies;
    }
    ++m_noeuds;
    const Variable &v = m_vars[std::size_t(x)];
    if (m_filtre.famillesDistinctes()) {
        std::vector<std::uint32_t> &prises = m_famillesDe[std::size_t(x)];
        prises.clear();
        for (const std::uint32_t f : v.table->familles(mot)) {
            if (m_famillesPrises.try_emplace(f, niveau).second)
                prises.push_back(f);
        }
    }
    // No word twice: the others of its length lose it; at the ordinary
    // level, the others lose every word of its lemmas as well.
    auto retirer = [&](int longueur, int i) {
        for (int y : m_parLongueur[std::size_t(longueur)]) {
            if (y == x || m_mot[std::size_t(y)] >= 0)
                continue;
            if (retirerMot(y, i, niveau)) {
                if (m_compte[std::size_t(y)] == 0) {
                    m_vide = y;
                    for (int z : m_file)
                        m_dansFile[std::size_t(z)] = 0;
                    m_file.clear();
                    return false;
                }
                enFile(y);
            }
        }
        return true;
    };
    if (!retirer(v.longueur, mot))
        return false;
    if (m_filtre.famillesDistinctes()) {
        for (const std::uint32_t f : v.table->familles(mot)) {
            for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
                if (m_parLongueur[std::size_t(L)].empty())
                    continue;
                for (const int i : m_filtre.membres(L, f)) {
                    if (!retirer(L, i))
                        return false;
                }
            }
        }
    }
    enFile(x);
    return propager(false);
}

void Solveur::desaffecter(int x)
{
    m_mot[std::size_t(x)] = -1;
    for (const std::uint32_t f : m_famillesDe[std::size_t(x)])
        m_famillesPrises.erase(f);
    m_famillesDe[std::size_t(x)].clear();
    for (int c : m_vars[std::size_t(x)].vides) {
        if (--m_parCase[std::size_t(c)] == 0)
            --m_casesRemplies;
    }
}

int Solveur::choisirVariable(const std::vector<int> &vars)
{
    int meilleure = -1;
    double cle = 0;
    int degre = 0;
    for (int x : vars) {
        if (m_mot[std::size_t(x)] >= 0 || !m_vars[std::size_t(x)].actif)
            continue;
        const double c = double(m_compte[std::size_t(x)]) / (1.0 + m_poids[std::size_t(x)]);
        int d = 0;
        for (const Arc &a : m_vars[std::size_t(x)].arcs)
            d += m_mot[std::size_t(a.autre)] < 0;
        if (meilleure < 0 || c < cle || (c == cle && d > degre)) {
            meilleure = x;
            cle = c;
            degre = d;
        }
    }
    return meilleure;
}

void Solveur::preparerNiveau(Niveau &n)
{
    // Counts the words of each free crossing run by letter at the crossing,
    // and drops at once the words whose letter no crossing word has.
    const Variable &v = m_vars[std::size_t(n.var)];
    const TableMots &t = *v.table;
    n.comptes.resize(v.arcs.size());
    for (std::size_t k = 0; k < v.arcs.size(); ++k) {
        const Arc &a = v.arcs[k];
        std::array<int, NbLettres> &compte = n.comptes[k];
        compte.fill(0);
        if (m_mot[std::size_t(a.autre)] >= 0)
            continue;
        const Variable &w = m_vars[std::size_t(a.autre)];
        const TableMots &tw = *w.table;
        const Bloc *d = dom(a.autre);
        const int bas = m_bas[std::size_t(a.autre)];
        const int haut = m_haut[std::size_t(a.autre)];
        if (m_compte[std::size_t(a.autre)] <= 8 * (haut - bas)) {
            const std::uint8_t *col = m_filtre.colonne(w.longueur, a.la);
            pourBlocsNonVides(d, bas, haut, [&](int b) {
                for (Bloc bits = d[b]; bits != 0; bits &= bits - 1) {
                    const int i = b * 64 + std::countr_zero(bits);
                    ++compte[std::size_t(col ? col[i] : tw.lettre(i, a.la))];
                }
                return true;
            });
        } else {
            const std::uint32_t possibles = lettresA(a.autre, a.la);
            for (std::uint32_t r = possibles; r != 0; r &= r - 1) {
                const int c = std::countr_zero(r);
                const Bloc *m = tw.avecLettre(a.la, c);
                compte[std::size_t(c)] = compterCommuns(d, m, bas, haut);
            }
        }
        std::uint32_t absentes = 0;
        for (int c = 0; c < NbLettres; ++c) {
            if (compte[std::size_t(c)] == 0)
                absentes |= 1u << c;
        }
        bool retire = false;
        for (std::uint32_t r = absentes & lettresA(n.var, a.ici); r != 0; r &= r - 1) {
            const Bloc *m = t.avecLettre(a.ici, std::countr_zero(r)) + n.bas;
            for (std::size_t b = 0; b < n.restants.size(); ++b) {
                if (n.restants[b] & m[b]) {
                    retire = true;
                    n.restants[b] &= ~m[b];
                }
            }
        }
        if (retire) {
            const Bloc *r = raisons(a.autre);
            for (int w = 0; w < m_W; ++w)
                n.conflit[std::size_t(w)] |= r[w];
        }
    }
    n.nbRestants = compterMots(n.restants.data(), 0, int(n.restants.size()));
    // Every word is weighed: its score, and what it leaves its crossings.
    // A grid that makes the search restart gets the open words more and
    // more: finding a fill comes first, and the improvement pass raises the
    // scores afterwards.
    const double poids = PoidsScore / (1.0 + m_redemarrages);
    std::array<std::array<float, NbLettres>, PositionsMax> journal{};
    std::array<std::uint8_t, PositionsMax> croisee{};
    for (std::size_t k = 0; k < v.arcs.size(); ++k) {
        const Arc &a = v.arcs[k];
        if (m_mot[std::size_t(a.autre)] >= 0)
            continue;
        croisee[std::size_t(a.ici)] = 1;
        for (int c = 0; c < NbLettres; ++c) {
            const int nb = n.comptes[k][std::size_t(c)];
            journal[std::size_t(a.ici)][std::size_t(c)] = nb > 0 ? float(std::log2(double(nb))) : -100.0f;
        }
    }
    n.ordre.clear();
    n.ordre.reserve(std::size_t(n.nbRestants));
    for (std::size_t b = 0; b < n.restants.size(); ++b) {
        for (Bloc bits = n.restants[b]; bits != 0; bits &= bits - 1) {
            const int mot = (n.bas + int(b)) * 64 + std::countr_zero(bits);
            double somme = 0;
            double minimum = 20;
            for (int p = 0; p < v.longueur; ++p) {
                if (!croisee[std::size_t(p)])
                    continue;
                const double l = journal[std::size_t(p)][std::size_t(t.lettre(mot, p))];
                somme += l;
                minimum = std::min(minimum, l);
            }
            const double valeur = poids * t.score(mot) + std::min(minimum, OuvertureSuffisante) + 0.1 * somme
                                  + 2 * m_hasard.reel();
            n.ordre.emplace_back(float(mot == m_phase[std::size_t(n.var)] ? valeur + 1000 : valeur), mot);
        }
    }
    n.prochain = 0;
    n.tries = 0;
    n.prepare = true;
}

int Solveur::familleEnConflit(const TableMots &t, int mot) const
{
    if (!m_filtre.famillesDistinctes() || m_famillesPrises.empty())
        return -2;
    for (const std::uint32_t f : t.familles(mot)) {
        const auto it = m_famillesPrises.find(f);
        if (it != m_famillesPrises.end())
            return it->second;
    }
    return -2;
}

void Solveur::retirerDuNiveau(Niveau &n, int mot)
{
    const std::size_t bloc = std::size_t(mot / 64 - n.bas);
    const Bloc bit = Bloc(1) << (mot % 64);
    if (!(n.restants[bloc] & bit))
        return;
    n.restants[bloc] &= ~bit;
    --n.nbRestants;
}

int Solveur::choisirValeur(Niveau &n)
{
    if (!n.prepare)
        preparerNiveau(n);
    const Variable &v = m_vars[std::size_t(n.var)];
    const TableMots &t = *v.table;
    constexpr std::size_t ParTri = 32;
    while (n.nbRestants > 0) {
        if (n.prochain >= n.tries) {
            // The next few best, sorted only when needed.
            const std::size_t fin = std::min(n.ordre.size(), n.tries + ParTri);
            if (n.tries >= fin)
                break;
            std::partial_sort(n.ordre.begin() + std::ptrdiff_t(n.tries), n.ordre.begin() + std::ptrdiff_t(fin),
                              n.ordre.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
            n.tries = fin;
        }
        const int mot = n.ordre[n.prochain++].second;
        if (!(n.restants[std::size_t(mot / 64 - n.bas)] >> (mot % 64) & 1))
            continue;
        const int niveau = familleEnConflit(t, mot);
        retirerDuNiveau(n, mot);
        if (niveau != -2) {
            // Its lemma is taken: by the grid's own words, or by the
            // word of that level, which then explains the loss.
            if (niveau >= 0)
                n.conflit[std::size_t(niveau / 64)] |= Bloc(1) << (niveau % 64);
            continue;
        }
        return mot;
    }
    return -1;
}

bool Solveur::verifierArret(Fin &fin)
{
    if (m_noeuds < m_prochainControle)
        return false;
    m_prochainControle = m_noeuds + 64;
    if (m_options.noeudsMax > 0 && m_noeuds >= m_options.noeudsMax) {
        fin = Fin::Delai;
        return true;
    }
    if (m_options.arret && m_options.arret->load(std::memory_order_relaxed)) {
        fin = Fin::Arret;
        return true;
    }
    if (m_horloge.elapsed() >= m_options.delai.count()) {
        fin = Fin::Delai;
        return true;
    }
    signalerProgres(false);
    return false;
}

void Solveur::signalerProgres(bool force)
{
    if (!m_options.progres)
        return;
    const qint64 t = m_horloge.elapsed();
    if (!force && m_dernierProgres >= 0 && t - m_dernierProgres < 100)
        return;
    m_dernierProgres = t;
    m_options.progres(ProgresRemplissage{m_casesRemplies, m_casesVides, t});
}

Fin Solveur::chercher(const std::vector<int> &vars, std::int64_t limiteEchecs)
{
    std::int64_t echecs = 0;
    int d = m_base;
    bool choisir = true;
    while (true) {
        Fin fin;
        if (verifierArret(fin))
            return fin;
        if (choisir) {
            const int x = choisirVariable(vars);
            if (x < 0)
                return Fin::Solution;
            Niveau &n = m_niveaux[std::size_t(d)];
            n.var = x;
            n.debutTraces = m_traces.size();
            n.bas = m_bas[std::size_t(x)];
            n.restants.assign(dom(x) + n.bas, dom(x) + m_haut[std::size_t(x)]);
            n.conflit.assign(raisons(x), raisons(x) + m_W);
            n.prepare = false;
        }
        Niveau &n = m_niveaux[std::size_t(d)];
        const int x = n.var;
        const int mot = choisirValeur(n);
        if (mot < 0) {
            // Every word failed: back to the latest level that explains it.
            ++m_echecs;
            ++echecs;
            m_impliques[std::size_t(x)] = 1;
            m_poids[std::size_t(x)] += 1;
            int h = -1;
            for (int w = m_W - 1; w >= 0 && h < 0; --w) {
                if (n.conflit[std::size_t(w)])
                    h = w * 64 + 63 - std::countl_zero(n.conflit[std::size_t(w)]);
            }
            if (h < 0)
                return Fin::Impossible;
            if (h < m_base)
                return Fin::ImpossibleAvecAutres;
            Niveau &cible = m_niveaux[std::size_t(h)];
            for (int w = 0; w < m_W; ++w)
                cible.conflit[std::size_t(w)] |= n.conflit[std::size_t(w)];
            cible.conflit[std::size_t(h / 64)] &= ~(Bloc(1) << (h % 64));
            for (int k = d - 1; k >= h; --k)
                desaffecter(m_niveaux[std::size_t(k)].var);
            restaurer(cible.debutTraces);
            d = h;
            m_niveau = d;
            choisir = false;
            if (echecs > limiteEchecs)
                return Fin::Limite;
            continue;
        }
        m_niveau = d;
        if (!affecter(x, mot, d)) {
            ++m_echecs;
            ++echecs;
            const int y = m_vide;
            m_impliques[std::size_t(y)] = 1;
            m_poids[std::size_t(y)] += 1;
            const Bloc *r = raisons(y);
            for (int w = 0; w < m_W; ++w)
                n.conflit[std::size_t(w)] |= r[w];
            n.conflit[std::size_t(d / 64)] &= ~(Bloc(1) << (d % 64));
            restaurer(n.debutTraces);
            desaffecter(x);
            choisir = false;
            continue;
        }
        m_phase[std::size_t(x)] = mot;
        ++d;
        choisir = true;
    }
}

Fin Solveur::resoudreComposante(const std::vector<int> &vars)
{
    const std::size_t marque = m_traces.size();
    for (std::int64_t essai = 0;; ++essai) {
        // Long enough runs that a region with no fill is usually proved so
        // within one (a proof needs the whole run); fills rarely restart.
        const Fin fin = chercher(vars, std::max<std::int64_t>(1, m_options.echecsParEssai) * luby(essai));
        if (fin != Fin::Limite)
            return fin;
        // Restart from where this component began.
        for (int x : vars) {
            if (m_mot[std::size_t(x)] >= 0)
                desaffecter(x);
        }
        restaurer(marque);
        ++m_redemarrages;
    }
}

void Solveur::sansSolution(ResultatRemplissage &r, const QString &message, const std::vector<int> &vars)
{
    r.issue = IssueRemplissage::SansSolution;
    r.message = message;
    r.enCause.clear();
    for (int x : vars)
        r.enCause.append(m_vars[std::size_t(x)].emplacement);
}

std::vector<int> Solveur::zoneDifficile(const std::vector<int> &vars) const
{
    int pire = -1;
    for (const int x : vars) {
        if (m_poids[std::size_t(x)] > 0 && (pire < 0 || m_poids[std::size_t(x)] > m_poids[std::size_t(pire)]))
            pire = x;
    }
    if (pire < 0)
        return {};
    // A quarter of the worst run's failures: enough to leave out the runs
    // that failed now and then elsewhere. Parallel runs of a hard block
    // cross through another run, hence two steps.
    const double seuil = m_poids[std::size_t(pire)] / 4;
    std::vector<int> zone{pire};
    std::vector<std::uint8_t> pris(m_vars.size(), 0);
    pris[std::size_t(pire)] = 1;
    auto prendre = [&](int y) {
        if (!pris[std::size_t(y)] && m_poids[std::size_t(y)] >= seuil) {
            pris[std::size_t(y)] = 1;
            zone.push_back(y);
        }
    };
    for (std::size_t i = 0; i < zone.size(); ++i) {
        for (const Arc &a : m_vars[std::size_t(zone[i])].arcs) {
            prendre(a.autre);
            for (const Arc &b : m_vars[std::size_t(a.autre)].arcs)
                prendre(b.autre);
        }
    }
    std::stable_sort(zone.begin(), zone.end(),
                     [&](int a, int b) { return m_poids[std::size_t(a)] > m_poids[std::size_t(b)]; });
    return zone;
}

bool Solveur::preparer(ResultatRemplissage &r, bool avecEvitements)
{
    const QVector<Emplacement> tous = emplacements(m_carte);
    const int colonnes = m_carte.colonnes();
    const std::size_t nbCases = std::size_t(colonnes) * std::size_t(m_carte.rangs());
    const bool parZone = !m_options.zone.isEmpty();
    std::vector<std::uint8_t> dansZone(nbCases, 0);
    for (const QPoint &p : m_options.zone) {
        if (m_carte.dansGrille(p.x(), p.y()))
            dansZone[std::size_t(p.y()) * std::size_t(colonnes) + std::size_t(p.x())] = 1;
    }
    auto numero = [&](QPoint p) { return std::size_t(p.y()) * std::size_t(colonnes) + std::size_t(p.x()); };
    // Words already complete in the grid, by length.
    std::array<QHash<int, Emplacement>, PlusLongMot + 1> complets;
    m_parLongueur.assign(PlusLongMot + 1, {});
    bool doublon = false;
    // The incomplete runs, whether each is to be filled, and the empty
    // cells the filled ones cover.
    std::vector<std::pair<Emplacement, bool>> incomplets;
    std::vector<std::uint8_t> caseActive(nbCases, 0);
    for (const Emplacement &e : tous) {
        const QString motif = motifEmplacement(m_carte, e);
        const TableMots &t = m_tables.table(e.longueur);
        if (!motif.contains(QLatin1Char('?'))) {
            if (e.longueur > PlusLongMot)
                continue; // cannot be checked: left as it is
            const int i = t.indice(QStringView(motif));
            if (i < 0) {
                // A name the author typed: theirs to keep.
                r.inconnus.append(e);
                continue;
            }
            auto &dejaVus = complets[std::size_t(e.longueur)];
            if (dejaVus.contains(i) && !doublon) {
                sansSolution(r, QStringLiteral("Le mot « %1 » est déjà deux fois dans la grille (%2, et %3).")
                                    .arg(motif, decrireEmplacement(dejaVus.value(i)), decrireEmplacement(e)), {});
                r.enCause = {dejaVus.value(i), e};
                doublon = true;
            }
            dejaVus.insert(i, e);
            if (m_filtre.famillesDistinctes()) {
                for (const std::uint32_t f : t.familles(i))
                    m_famillesPrises.try_emplace(f, -1);
            }
            continue;
        }
        bool actif = !parZone;
        for (int i = 0; i < e.longueur && !actif; ++i)
            actif = dansZone[numero(e.cellule(i))] != 0;
        if (actif) {
            for (int i = 0; i < e.longueur; ++i) {
                const QPoint p = e.cellule(i);
                if (m_carte.lettre(p.x(), p.y()) == QLatin1Char('?'))
                    caseActive[numero(p)] = 1;
            }
        }
        incomplets.emplace_back(e, actif);
    }
    if (doublon)
        return false;

    // The run of each direction through each cell, when it is a variable:
    // the runs to fill, and those crossing them at a cell they fill.
    std::vector<std::array<int, 2>> parCase(nbCases, {-1, -1});
    for (const auto &[e, actif] : incomplets) {
        Variable v;
        v.emplacement = e;
        v.actif = actif;
        bool touche = actif;
        for (int i = 0; i < e.longueur; ++i) {
            const QPoint p = e.cellule(i);
            if (m_carte.lettre(p.x(), p.y()) == QLatin1Char('?')) {
                v.vides.push_back(int(numero(p)));
                touche = touche || caseActive[numero(p)];
            }
        }
        if (!touche)
            continue;
        v.table = &m_tables.table(e.longueur);
        v.longueur = e.longueur;
        v.blocs = v.table->nbBlocs();
        const int x = int(m_vars.size());
        for (int i = 0; i < e.longueur; ++i)
            parCase[numero(e.cellule(i))][e.horizontal ? 0 : 1] = x;
        if (e.longueur <= PlusLongMot)
            m_parLongueur[std::size_t(e.longueur)].push_back(x);
        m_vars.push_back(std::move(v));
    }
    // Crossings at empty cells.
    for (std::size_t c = 0; c < parCase.size(); ++c) {
        const int h = parCase[c][0];
        const int v = parCase[c][1];
        if (h < 0 || v < 0)
            continue;
        const QPoint p(int(c) % colonnes, int(c) / colonnes);
        if (m_carte.lettre(p.x(), p.y()) != QLatin1Char('?'))
            continue;
        // Runs left as they are constrain only the runs filled.
        if (!m_vars[std::size_t(h)].actif && !m_vars[std::size_t(v)].actif)
            continue;
        const int i = m_vars[std::size_t(h)].emplacement.position(p);
        const int j = m_vars[std::size_t(v)].emplacement.position(p);
        m_vars[std::size_t(h)].arcs.push_back(Arc{v, i, j});
        m_vars[std::size_t(v)].arcs.push_back(Arc{h, j, i});
    }
    m_casesVides = int(std::count(caseActive.begin(), caseActive.end(), 1));
    m_parCase.assign(nbCases, 0);

    // Domains: the placeable words fitting the run's letters, less the
    // complete words.
    const int n = int(m_vars.size());
    m_W = std::max(1, (n + 63) / 64);
    std::size_t taille = 0;
    for (Variable &v : m_vars) {
        v.debut = taille;
        taille += std::size_t(v.blocs);
    }
    m_dom.assign(taille, 0);
    m_compte.assign(std::size_t(n), 0);
    m_bas.assign(std::size_t(n), 0);
    m_haut.assign(std::size_t(n), 0);
    m_version.assign(std::size_t(n), 0);
    m_versionCache.assign(std::size_t(n) * PositionsMax, 0);
    m_lettresCache.assign(std::size_t(n) * PositionsMax, ToutesLettres);
    m_residus.assign(std::size_t(n) * PositionsMax * NbLettres, ~std::uint32_t(0));
    m_archive.reserve(4 * taille);
    m_raisons.assign(std::size_t(n) * std::size_t(m_W), 0);
    m_mot.assign(std::size_t(n), -1);
    m_sauve.assign(std::size_t(n), -1);
    m_poids.assign(std::size_t(n), 0);
    m_phase.assign(std::size_t(n), -1);
    m_dansFile.assign(std::size_t(n), 0);
    m_impliques.assign(std::size_t(n), 0);
    m_famillesDe.assign(std::size_t(n), {});
    m_niveaux.resize(std::size_t(n));
    QHash<CleEmplacement, QString> eviter;
    if (avecEvitements) {
        for (const MotPlace &m : m_options.eviter)
            eviter.insert(cle(m.emplacement), m.mot);
    }
    EnsembleMots ensemble;
    // Per length, the letters each position of the placeable words can take.
    std::array<std::array<std::uint32_t, PositionsMax>, PlusLongMot + 1> lettresLibres{};
    for (int x = 0; x < n; ++x) {
        const Variable &v = m_vars[std::size_t(x)];
        const QString motif = motifEmplacement(m_carte, v.emplacement);
        v.table->filtrer(motif, ensemble);
        Bloc *d = dom(x);
        std::copy(ensemble.begin(), ensemble.end(), d);
        bool libre = std::all_of(motif.cbegin(), motif.cend(), [](QChar c) { return c == QLatin1Char('?'); });
        if (const Bloc *permis = m_filtre.permis(v.longueur)) {
            for (int b = 0; b < v.blocs; ++b)
                d[b] &= permis[b];
        }
        // The lemmas of the grid's own words are taken.
        for (auto f = m_famillesPrises.cbegin(); f != m_famillesPrises.cend(); ++f) {
            for (const int i : m_filtre.membres(v.longueur, f->first)) {
                if (d[i / 64] >> (i % 64) & 1) {
                    d[i / 64] &= ~(Bloc(1) << (i % 64));
                    libre = false;
                }
            }
        }
        const auto plancher = m_planchers.constFind(cle(v.emplacement));
        if (plancher != m_planchers.cend() && *plancher > 0) {
            libre = false;
            const Bloc *auMoins = m_filtre.auMoins(v.longueur, std::min(*plancher, 9));
            for (int b = 0; b < v.blocs; ++b)
                d[b] &= auMoins ? auMoins[b] : 0;
        }
        if (v.longueur <= PlusLongMot) {
            const auto &pris = complets[std::size_t(v.longueur)];
            libre = libre && pris.isEmpty();
            for (auto it = pris.cbegin(); it != pris.cend(); ++it)
                d[it.key() / 64] &= ~(Bloc(1) << (it.key() % 64));
        }
        m_haut[std::size_t(x)] = v.blocs;
        recompter(x);
        const auto evite = eviter.constFind(cle(v.emplacement));
        if (evite != eviter.cend() && m_compte[std::size_t(x)] > 1) {
            const int i = v.table->indice(QStringView(*evite));
            if (i >= 0 && (d[i / 64] >> (i % 64) & 1)) {
                d[i / 64] &= ~(Bloc(1) << (i % 64));
                recompter(x);
                libre = false;
            }
        }
        // The letters each position can take, which every later look
        // narrows; runs with no letter yet share them.
        if (v.longueur <= PlusLongMot) {
            std::array<std::uint32_t, PositionsMax> &debut = lettresLibres[std::size_t(v.longueur)];
            for (int p = 0; p < v.longueur; ++p) {
                const std::size_t k = std::size_t(x) * PositionsMax + std::size_t(p);
                if (libre && debut[std::size_t(p)] != 0) {
                    m_lettresCache[k] = debut[std::size_t(p)];
                    m_versionCache[k] = m_version[std::size_t(x)];
                } else if (libre) {
                    debut[std::size_t(p)] = lettresA(x, p);
                }
            }
        }
        if (m_compte[std::size_t(x)] == 0) {
            const QString ou = decrireEmplacement(v.emplacement);
            if (v.longueur > PlusLongMot)
                sansSolution(r, QStringLiteral("Le mot de %1 cases (%2) est plus long que les mots des listes "
                                               "(%3 lettres au plus).")
                                    .arg(v.longueur).arg(ou).arg(PlusLongMot), {x});
            else
                sansSolution(r, QStringLiteral("Aucun mot des listes ne convient au %1 (« %2 »).")
                                    .arg(ou, motif), {x});
            return false;
        }
    }
    return true;
}

bool Solveur::racine(ResultatRemplissage &r)
{
    // Arc consistency over the whole grid; the reasons kept are the runs
    // whose words removed others, so that a wipe-out names its region.
    m_niveau = -1;
    for (int x = 0; x < int(m_vars.size()); ++x)
        enFile(x);
    if (propager(true)) {
        std::fill(m_raisons.begin(), m_raisons.end(), 0);
        return true;
    }
    const int y = m_vide;
    std::vector<int> zone{y};
    const Bloc *raison = raisons(y);
    for (int x = 0; x < int(m_vars.size()); ++x) {
        if (x != y && (raison[x / 64] >> (x % 64) & 1))
            zone.push_back(x);
    }
    const Variable &v = m_vars[std::size_t(y)];
    const QString motif = motifEmplacement(m_carte, v.emplacement);
    if (zone.size() == 1)
        sansSolution(r, QStringLiteral("Aucun mot des listes ne convient au %1 (« %2 »).")
                            .arg(decrireEmplacement(v.emplacement), motif), zone);
    else
        sansSolution(r, QStringLiteral("Aucun mot des listes ne convient au %1 (« %2 ») avec les mots "
                                       "qui le croisent : les %3 mots de cette zone ne peuvent pas être "
                                       "remplis ensemble.")
                            .arg(decrireEmplacement(v.emplacement), motif)
                            .arg(zone.size()), zone);
    return false;
}

void Solveur::remplirResultat(ResultatRemplissage &r) const
{
    r.issue = IssueRemplissage::Rempli;
    std::vector<std::uint8_t> fait(m_parCase.size(), 0);
    const int colonnes = m_carte.colonnes();
    for (const Variable &v : m_vars) {
        const int mot = m_mot[std::size_t(&v - m_vars.data())];
        if (mot < 0)
            continue; // a run crossing the zone filled
        const QLatin1StringView lettres = v.table->mot(mot);
        r.mots.append(MotPlace{v.emplacement, QString(lettres)});
        for (int c : v.vides) {
            if (fait[std::size_t(c)])
                continue;
            fait[std::size_t(c)] = 1;
            const QPoint p(c % colonnes, c / colonnes);
            r.lettres.append({p, QChar(lettres[v.emplacement.position(p)])});
        }
    }
}

ResultatRemplissage Solveur::resoudre(bool avecEvitements)
{
    ResultatRemplissage r;
    auto finir = [&](ResultatRemplissage &res) -> ResultatRemplissage & {
        res.noeuds = m_noeuds;
        res.echecs = m_echecs;
        res.redemarrages = m_redemarrages;
        res.millisecondes = m_horloge.elapsed();
        return res;
    };
    if (!preparer(r, avecEvitements) || !racine(r))
        return finir(r);

    // Runs that share no empty cell, directly or through others, are filled
    // (and proved unfillable) apart; the largest region first.
    const int n = int(m_vars.size());
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    auto chef = [&](int x) {
        while (parent[std::size_t(x)] != x)
            x = parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
        return x;
    };
    for (int x = 0; x < n; ++x) {
        for (const Arc &a : m_vars[std::size_t(x)].arcs)
            parent[std::size_t(chef(x))] = chef(a.autre);
    }
    // Only the runs to fill are chosen; the others of their region follow.
    QHash<int, std::vector<int>> groupes;
    std::vector<int> actives;
    for (int x = 0; x < n; ++x) {
        if (m_vars[std::size_t(x)].actif) {
            groupes[chef(x)].push_back(x);
            actives.push_back(x);
        }
    }
    std::vector<std::vector<int>> composantes;
    for (auto &g : groupes)
        composantes.push_back(std::move(g));
    std::sort(composantes.begin(), composantes.end(), [](const auto &a, const auto &b) {
        return a.size() != b.size() ? a.size() > b.size() : a.front() < b.front();
    });

    signalerProgres(true);
    const std::size_t marqueRacine = m_traces.size();
    for (std::size_t k = 0; k < composantes.size(); ++k) {
        const std::vector<int> &vars = composantes[k];
        std::fill(m_impliques.begin(), m_impliques.end(), 0);
        Fin fin = resoudreComposante(vars);
        if (fin == Fin::Solution) {
            m_base += int(vars.size());
            continue;
        }
        if (fin == Fin::ImpossibleAvecAutres) {
            // The words the regions filled before took may be in the way:
            // this region alone first, then, if it can be filled, every
            // region again as one.
            for (int x = 0; x < n; ++x) {
                if (m_mot[std::size_t(x)] >= 0)
                    desaffecter(x);
            }
            restaurer(marqueRacine);
            m_base = 0;
            std::fill(m_impliques.begin(), m_impliques.end(), 0);
            fin = resoudreComposante(vars);
            if (fin == Fin::Solution) {
                for (int x : vars)
                    desaffecter(x);
                restaurer(marqueRacine);
                composantes = {actives};
                k = std::size_t(-1);
                continue;
            }
        }
        if (fin == Fin::Delai || fin == Fin::Arret) {
            if (fin == Fin::Arret) {
                r.issue = IssueRemplissage::Arrete;
                r.message = QStringLiteral("Remplissage arrêté.");
                return finir(r);
            }
            // remplirGrille() words the message: the delay it was given,
            // and this zone.
            r.issue = IssueRemplissage::DelaiEcoule;
            for (const int x : zoneDifficile(vars))
                r.enCause.append(m_vars[std::size_t(x)].emplacement);
            return finir(r);
        }
        // Proved: this region cannot be filled whatever the others hold.
        std::vector<int> zone;
        for (int x : vars) {
            if (m_impliques[std::size_t(x)])
                zone.push_back(x);
        }
        if (zone.empty())
            zone = vars;
        sansSolution(r, {}, zone);
        r.message = QStringLiteral("Les %1 mots de %2 ne peuvent pas être remplis ensemble : aucune combinaison "
                                   "de mots des listes ne s'y croise (voir le %3).")
                        .arg(zone.size())
                        .arg(decrireZone(r.enCause), decrireEmplacement(r.enCause.front()));
        return finir(r);
    }
    signalerProgres(true);
    remplirResultat(r);
    return finir(r);
}

} // namespace

TablesMots TablesMots::empruntees(const IndexMots &index)
{
    TablesMots t;
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L)
        t.m_tables[std::size_t(L - PlusCourtMot)] = std::shared_ptr<const TableMots>(std::shared_ptr<void>(),
                                                                                    &index.table(L));
    return t;
}

TablesMots TablesMots::copiees(const IndexMots &index, std::uint32_t longueurs)
{
    TablesMots t;
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        if (longueurs & (1u << L))
            t.m_tables[std::size_t(L - PlusCourtMot)] = std::make_shared<const TableMots>(index.table(L));
    }
    return t;
}

const TableMots &TablesMots::table(int longueur) const
{
    static const TableMots vide;
    if (longueur < PlusCourtMot || longueur > PlusLongMot || !m_tables[std::size_t(longueur - PlusCourtMot)])
        return vide;
    return *m_tables[std::size_t(longueur - PlusCourtMot)];
}

std::uint32_t longueursEmplacements(const CarteGrille &carte)
{
    std::uint32_t longueurs = 0;
    for (const Emplacement &e : emplacements(carte)) {
        if (e.longueur <= PlusLongMot)
            longueurs |= 1u << e.longueur;
    }
    return longueurs;
}

QString decrireEmplacement(const Emplacement &e)
{
    return QStringLiteral("mot %1 qui commence ligne %2, colonne %3")
        .arg(e.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
        .arg(e.row + 1)
        .arg(e.col + 1);
}

QString nomExigence(Exigence exigence)
{
    return exigence == Exigence::Large ? QStringLiteral("large") : QStringLiteral("ordinaire");
}

std::optional<Exigence> exigenceNommee(QStringView nom)
{
    for (const Exigence e : {Exigence::Ordinaire, Exigence::Large}) {
        if (nom.compare(nomExigence(e), Qt::CaseInsensitive) == 0)
            return e;
    }
    return std::nullopt;
}

namespace {

using Delai = std::chrono::milliseconds;

Delai reste(const OptionsRemplissage &options, const QElapsedTimer &horloge)
{
    return std::max(Delai(0), options.delai - Delai(horloge.elapsed()));
}

// One search on the grid as it stands; "Autre solution" falls back to any
// fill when none avoids every earlier word.
ResultatRemplissage remplirUneFois(const CarteGrille &carte, const TablesMots &tables,
                                   const OptionsRemplissage &options, const FiltreMots &filtre)
{
    ResultatRemplissage r = Solveur(carte, tables, options, filtre).resoudre(true);
    if (r.issue == IssueRemplissage::SansSolution && !options.eviter.isEmpty()) {
        OptionsRemplissage sans = options;
        sans.eviter.clear();
        sans.delai = std::max(Delai(0), options.delai - Delai(r.millisecondes));
        r = Solveur(carte, tables, sans, filtre).resoudre(false);
    }
    return r;
}

bool dansLaZone(const Emplacement &e, const QVector<QPoint> &zone)
{
    if (zone.isEmpty())
        return true;
    for (int i = 0; i < e.longueur; ++i) {
        if (zone.contains(e.cellule(i)))
            return true;
    }
    return false;
}

int scoreMot(const TablesMots &tables, const QString &mot)
{
    const TableMots &t = tables.table(int(mot.size()));
    const int i = t.indice(QStringView(mot));
    return i < 0 ? 0 : t.score(i);
}

// Theme words: each written into a run of its length that can take it, as
// if the author had typed it, then the fill. Placements that leave no fill
// are tried again elsewhere, a few times; words that no run takes are
// named. `carte` receives the grid the fill started from.
ResultatRemplissage remplirAvecImposes(CarteGrille &carte, const TablesMots &tables,
                                       const OptionsRemplissage &options, const FiltreMots &filtre,
                                       const QElapsedTimer &horloge)
{
    QStringList mots;
    QStringList refuses;
    for (const QString &saisi : options.imposes) {
        const QString mot = plierMotListe(saisi);
        if (mot.size() < PlusCourtMot || mot.size() > PlusLongMot || !lettresAZ(mot))
            refuses << saisi.trimmed();
        else if (!mots.contains(mot))
            mots << mot;
    }
    // The longest first: fewer runs can take them.
    std::stable_sort(mots.begin(), mots.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QVector<Emplacement> runs = emplacements(carte);
    Hasard hasard(options.graine ^ 0x5DEECE66DULL);
    constexpr int Essais = 6;
    ResultatRemplissage r;
    const CarteGrille depart = carte;
    for (int essai = 0; essai <= Essais; ++essai) {
        // The last try places nothing: a fill without the theme words.
        const bool sansMots = essai == Essais;
        CarteGrille grille = depart;
        QVector<MotPlace> places;
        QStringList rates = refuses;
        for (const QString &mot : std::as_const(mots)) {
            if (sansMots) {
                rates << mot;
                continue;
            }
            std::vector<Emplacement> candidats;
            bool dejaLa = false;
            for (const Emplacement &e : runs) {
                if (e.longueur != mot.size())
                    continue;
                const QString motif = motifEmplacement(grille, e);
                if (motif == mot) {
                    places.append(MotPlace{e, mot});
                    dejaLa = true;
                    break;
                }
                bool va = motif.contains(QLatin1Char('?')) && dansLaZone(e, options.zone);
                for (int i = 0; i < e.longueur && va; ++i)
                    va = motif[i] == QLatin1Char('?') || motif[i] == mot[i];
                if (va)
                    candidats.push_back(e);
            }
            if (dejaLa)
                continue;
            for (std::size_t i = candidats.size(); i > 1; --i)
                std::swap(candidats[i - 1], candidats[std::size_t(hasard.entier(i))]);
            bool place = false;
            // A few runs at most: each look is a whole-grid consistency check.
            for (std::size_t k = 0; k < candidats.size() && k < 12 && !place; ++k) {
                CarteGrille avec = grille;
                const Emplacement &e = candidats[k];
                for (int i = 0; i < e.longueur; ++i)
                    avec.definirLettre(e.cellule(i).x(), e.cellule(i).y(), mot[i]);
                OptionsRemplissage o = options;
                if (Solveur(avec, tables, o, filtre).coherent()) {
                    grille = avec;
                    places.append(MotPlace{e, mot});
                    place = true;
                }
            }
            if (!place)
                rates << mot;
        }
        OptionsRemplissage o = options;
        o.delai = reste(options, horloge);
        r = remplirUneFois(grille, tables, o, filtre);
        if (r.issue == IssueRemplissage::SansSolution && !sansMots && !places.isEmpty()
            && reste(options, horloge) > Delai(0))
            continue;
        carte = grille;
        r.imposesPlaces = places;
        r.imposesNonPlaces = rates;
        break;
    }
    return r;
}

// The improvement pass: the weakest word the fill placed, with the words
// crossing it, is filled again with a better word and no worse crossing
// words than that better score, everything else of the grid as it is; each
// success raises the grid's scores from the bottom. Only cells the fill
// wrote change.
void ameliorer(const CarteGrille &depart, const TablesMots &tables, const OptionsRemplissage &options,
               const FiltreMots &filtre, ResultatRemplissage &r)
{
    // Below this score a word is worth replacing; the budget goes first to
    // the weakest words.
    constexpr int ScoreVise = 6;
    // The pass is bounded by words placed rather than by the clock, so that
    // the same seed gives the same grid on any machine: per region tried
    // (the wider ones can take long to prove they have no better fill), and
    // for all the wider ones together. The clock only caps the whole pass.
    // Each word placed costs more in a large grid: the budgets are for a
    // grid of up to 80 words and shrink beyond.
    constexpr std::int64_t NoeudsParRegion = 4000;
    constexpr std::int64_t NoeudsParRegionLarge = 600;
    constexpr std::int64_t NoeudsRegionsLarges = 2000;
    std::int64_t noeudsLarges = 0;
    QElapsedTimer horloge;
    horloge.start();
    CarteGrille courante = depart;
    QHash<QPoint, int> ecrites; // cell -> its place in r.lettres
    for (int i = 0; i < r.lettres.size(); ++i) {
        const auto &[p, lettre] = r.lettres[i];
        courante.definirLettre(p.x(), p.y(), lettre);
        ecrites.insert(p, i);
    }
    const QVector<Emplacement> runs = emplacements(courante);
    const double echelle = std::min(1.0, 80.0 / double(std::max<qsizetype>(1, runs.size())));
    auto budget = [&](std::int64_t noeuds) { return std::max<std::int64_t>(64, std::llround(double(noeuds) * echelle)); };
    auto aEcrit = [&](const Emplacement &e) {
        for (int i = 0; i < e.longueur; ++i) {
            if (ecrites.contains(e.cellule(i)))
                return true;
        }
        return false;
    };
    // The score each run was tried at, with its crossings freed (rayon 1),
    // then with theirs as well (rayon 2): a word in a tight corner may need
    // its neighbours' neighbours to change.
    std::array<QHash<CleEmplacement, int>, 2> essayes;
    for (int tour = 0;; ++tour) {
        if (horloge.elapsed() >= options.amelioration.count()
            || (options.arret && options.arret->load(std::memory_order_relaxed)))
            break;
        // Words of four letters or more first: a reader notices them more
        // than the short ones, whose scores say less.
        const Emplacement *faible = nullptr;
        int scoreFaible = ScoreVise;
        int rayon = 0;
        std::tuple<int, bool, int> rang{2, true, ScoreVise};
        // Wider regions cost more: only within their budget, so that a
        // plain fill stays quick.
        const bool large = noeudsLarges < budget(NoeudsRegionsLarges);
        for (const Emplacement &e : runs) {
            if (e.longueur > PlusLongMot || !aEcrit(e))
                continue;
            const int s = scoreMot(tables, motifEmplacement(courante, e));
            if (s >= ScoreVise)
                continue;
            // The wider region only for the words a reader would not know.
            const int rayons = large && e.longueur >= 4 && s < ScoreUsuel ? 2 : 1;
            for (int k = 0; k < rayons; ++k) {
                const std::tuple<int, bool, int> ici{k, e.longueur < 4 || s >= ScoreUsuel, s};
                if (ici < rang && essayes[std::size_t(k)].value(cle(e), -1) != s) {
                    faible = &e;
                    scoreFaible = s;
                    rayon = k + 1;
                    rang = ici;
                    break;
                }
            }
        }
        if (!faible)
            break;
        essayes[std::size_t(rayon - 1)].insert(cle(*faible), scoreFaible);
        // The weak word and the words crossing it (and theirs), freed where
        // the fill wrote.
        CarteGrille copie = courante;
        QVector<Emplacement> region{*faible};
        for (qsizetype debut = 0, etape = 0; etape < rayon; ++etape) {
            const qsizetype fin = region.size();
            for (qsizetype k = debut; k < fin; ++k) {
                const Emplacement e = region[k];
                for (int i = 0; i < e.longueur; ++i) {
                    const QPoint p = e.cellule(i);
                    if (!ecrites.contains(p))
                        continue;
                    const auto croise = emplacementEn(courante, p.x(), p.y(), !e.horizontal);
                    if (croise && !region.contains(*croise))
                        region.append(*croise);
                }
            }
            debut = fin;
        }
        for (const Emplacement &e : std::as_const(region)) {
            for (int i = 0; i < e.longueur; ++i) {
                const QPoint p = e.cellule(i);
                if (ecrites.contains(p))
                    copie.definirLettre(p.x(), p.y(), QLatin1Char('?'));
            }
        }
        QHash<CleEmplacement, int> planchers;
        for (const Emplacement &e : runs) {
            const QString avant = motifEmplacement(courante, e);
            if (e.longueur > PlusLongMot || !motifEmplacement(copie, e).contains(QLatin1Char('?')))
                continue;
            // The others may change, but an ordinary word stays one.
            const int s = e == *faible ? scoreFaible + 1
                                       : std::min(scoreMot(tables, avant), std::max(scoreFaible + 1, ScoreUsuel));
            planchers.insert(cle(e), s);
        }
        OptionsRemplissage o;
        o.graine = options.graine + std::uint64_t(tour) + 1;
        o.delai = std::max(Delai(0), options.amelioration - Delai(horloge.elapsed()));
        o.noeudsMax = budget(rayon == 1 ? NoeudsParRegion : NoeudsParRegionLarge);
        o.arret = options.arret;
        o.zone = options.zone;
        o.exigence = options.exigence;
        const ResultatRemplissage nouveau = Solveur(copie, tables, o, filtre, planchers).resoudre(false);
        if (rayon > 1)
            noeudsLarges += nouveau.noeuds;
        if (nouveau.issue != IssueRemplissage::Rempli)
            continue;
        for (const auto &[p, lettre] : nouveau.lettres) {
            courante.definirLettre(p.x(), p.y(), lettre);
            r.lettres[ecrites.value(p)].second = lettre;
        }
        ++r.ameliores;
    }
}

// The word of every run that had an empty cell and is complete now.
QVector<MotPlace> motsPlaces(const CarteGrille &avant, const QVector<QPair<QPoint, QChar>> &lettres)
{
    CarteGrille apres = avant;
    for (const auto &[p, lettre] : lettres)
        apres.definirLettre(p.x(), p.y(), lettre);
    QVector<MotPlace> mots;
    for (const Emplacement &e : emplacements(avant)) {
        if (!motifEmplacement(avant, e).contains(QLatin1Char('?')))
            continue;
        const QString mot = motifEmplacement(apres, e);
        if (!mot.contains(QLatin1Char('?')))
            mots.append(MotPlace{e, mot});
    }
    return mots;
}

} // namespace

ResultatRemplissage remplirGrille(const CarteGrille &carte, const TablesMots &tables,
                                  const OptionsRemplissage &options)
{
    QElapsedTimer horloge;
    horloge.start();
    FiltreMots filtre(tables, options.exigence, options.exclus, longueursEmplacements(carte));
    if (filtre.famillesDistinctes() && filtre.exigenceCompte())
        filtre.indexerFamilles(tables);
    filtre.transposer(tables);
    // The grid the search starts from: the author's, with the theme words.
    CarteGrille depart = carte;
    ResultatRemplissage r = options.imposes.isEmpty() ? remplirUneFois(carte, tables, options, filtre)
                                                      : remplirAvecImposes(depart, tables, options, filtre, horloge);
    if (r.issue == IssueRemplissage::Rempli && options.amelioration > Delai(0))
        ameliorer(depart, tables, options, filtre, r);
    if (r.issue == IssueRemplissage::Rempli) {
        // The theme words' letters, where the author's grid was empty.
        for (const MotPlace &m : std::as_const(r.imposesPlaces)) {
            for (int i = 0; i < m.emplacement.longueur; ++i) {
                const QPoint p = m.emplacement.cellule(i);
                if (carte.lettre(p.x(), p.y()) == QLatin1Char('?'))
                    r.lettres.append({p, m.mot[i]});
            }
        }
        r.mots = motsPlaces(carte, r.lettres);
        QStringList notes;
        for (const Emplacement &e : std::as_const(r.inconnus))
            notes << QStringLiteral("Le mot « %1 » (%2) n'est dans aucune liste : il est gardé tel quel.")
                         .arg(motifEmplacement(carte, e), decrireEmplacement(e));
        if (!r.imposesNonPlaces.isEmpty())
            notes << QStringLiteral("%1 pas pu être placé%2 : %3.")
                         .arg(r.imposesNonPlaces.size() == 1 ? QStringLiteral("Ce mot imposé n'a")
                                                             : QStringLiteral("Ces mots imposés n'ont"),
                              r.imposesNonPlaces.size() == 1 ? QString() : QStringLiteral("s"),
                              r.imposesNonPlaces.join(QStringLiteral(", ")));
        r.message = notes.join(QLatin1Char(' '));
    } else if (r.issue == IssueRemplissage::SansSolution && filtre.exigenceCompte()) {
        r.message += QStringLiteral(" (Exigence ordinaire : ni forme rare, ni deux mots d'une même famille ; "
                                    "l'exigence large les permet.)");
    }
    if (r.issue == IssueRemplissage::DelaiEcoule) {
        r.message = QStringLiteral("Aucun remplissage trouvé dans le délai de %1 s.")
                        .arg(QLocale(QLocale::French).toString(double(options.delai.count()) / 1000.0));
        if (!r.enCause.isEmpty()) {
            const QString premier = decrireEmplacement(r.enCause.front());
            const QString lieu = r.enCause.size() == 1
                                     ? QStringLiteral("le %1").arg(premier)
                                     : QStringLiteral("%1 (voir le %2)").arg(decrireZone(r.enCause), premier);
            r.message += QStringLiteral(" Le plus difficile est %1 : c'est là qu'une case de définition de plus "
                                        "aiderait le plus.")
                             .arg(lieu);
        }
    }
    r.millisecondes = horloge.elapsed();
    return r;
}

void appliquerRemplissage(GridDocument &doc, const ResultatRemplissage &resultat)
{
    for (const auto &[p, lettre] : resultat.lettres)
        doc.setCell(p.x(), p.y(), QString(lettre));
}

} // namespace kelvano
