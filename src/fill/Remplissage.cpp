// The automatic fill: runs are variables, their domains bit sets over the
// word table of their length, crossings at empty cells the constraints.
// Arc consistency at the root, then a search that picks the run with the
// fewest words left (weighted by how often it failed), tries words in a
// random order biased towards ordinary words and open crossings, keeps the
// crossing runs consistent after each choice, and on a dead end jumps back to
// the latest choice that caused it (conflict-directed backjumping), so that
// a region that cannot be filled is proved so by its own search. Restarts
// follow the Luby sequence; everything random comes from the seed.
#include "Remplissage.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

namespace kelvano {

namespace {

using Bloc = std::uint64_t;
constexpr std::uint32_t ToutesLettres = (1u << NbLettres) - 1;
constexpr int PositionsMax = 16; // of a run, in the letter caches
constexpr int ScoreUsuel = 5;    // from this score on, a word is drawn first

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
};

// What the search ended on.
enum class Fin { Solution, Impossible, ImpossibleAvecAutres, Limite, Delai, Arret };

class Solveur
{
public:
    Solveur(const CarteGrille &carte, const TablesMots &tables, const OptionsRemplissage &options)
        : m_carte(carte), m_tables(tables), m_options(options), m_hasard(options.graine)
    {
        m_horloge.start();
    }

    ResultatRemplissage resoudre(bool avecEvitements);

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
        // The ordinary words among restants, drawn from first.
        std::vector<Bloc> usuels;
        int nbUsuels = 0;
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
    void preparerNiveau(Niveau &n);
    bool verifierArret(Fin &fin);
    void signalerProgres(bool force);
    void remplirResultat(ResultatRemplissage &r) const;
    void sansSolution(ResultatRemplissage &r, const QString &message, const std::vector<int> &vars);

    const CarteGrille &m_carte;
    const TablesMots &m_tables;
    const OptionsRemplissage &m_options;
    Hasard m_hasard;
    QElapsedTimer m_horloge;
    qint64 m_dernierProgres = -1;

    std::vector<Variable> m_vars;
    // By length, the words of the table ordinary enough to be drawn first
    // (empty when the table tells no word from another).
    std::array<std::vector<Bloc>, PlusLongMot + 1> m_usuels;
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
    // Per run, position and letter: the block a word with that letter was
    // last found in, tried first next time.
    std::vector<std::uint16_t> m_residus;
    int m_W = 1; // blocks of a set of variables or levels
    std::vector<Bloc> m_raisons;
    std::vector<int> m_mot;       // the word given, or -1
    std::vector<int> m_sauve;     // the level x was last saved at
    std::vector<double> m_poids;  // how often x failed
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
    const Bloc *d = dom(x);
    int bas = m_bas[std::size_t(x)];
    int haut = m_haut[std::size_t(x)];
    int n = 0;
    for (int b = bas; b < haut; ++b)
        n += compterBits(d[b]);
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
        for (int b = bas; b < haut && lettres != possibles; ++b) {
            for (Bloc bits = d[b]; bits != 0; bits &= bits - 1)
                lettres |= 1u << t.lettre(b * 64 + std::countr_zero(bits), position);
        }
    } else {
        std::uint16_t *residus = m_residus.data() + k * NbLettres;
        for (std::uint32_t r = possibles; r != 0; r &= r - 1) {
            const int c = std::countr_zero(r);
            const Bloc *m = t.avecLettre(position, c);
            const int residu = residus[c];
            if (residu >= bas && residu < haut && (d[residu] & m[residu])) {
                lettres |= 1u << c;
                continue;
            }
            for (int b = bas; b < haut; ++b) {
                if (d[b] & m[b]) {
                    lettres |= 1u << c;
                    residus[c] = std::uint16_t(b);
                    break;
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
        for (int b = bas; b < haut; ++b) {
            for (Bloc bits = d[b]; bits != 0; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                if (!(gardees & (1u << t.lettre(b * 64 + i, position))))
                    d[b] &= ~(Bloc(1) << i);
            }
        }
    } else if (compterBits(retirees) <= compterBits(gardees)) {
        for (std::uint32_t r = retirees; r != 0; r &= r - 1) {
            const Bloc *m = t.avecLettre(position, std::countr_zero(r));
            for (int b = bas; b < haut; ++b)
                d[b] &= ~m[b];
        }
    } else {
        std::array<const Bloc *, NbLettres> masques;
        int k = 0;
        for (std::uint32_t g = gardees; g != 0; g &= g - 1)
            masques[std::size_t(k++)] = t.avecLettre(position, std::countr_zero(g));
        for (int b = bas; b < haut; ++b) {
            Bloc m = 0;
            for (int j = 0; j < k; ++j)
                m |= masques[std::size_t(j)][b];
            d[b] &= m;
        }
    }
    recompter(x);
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
    // No word twice: the others of its length lose it.
    const Variable &v = m_vars[std::size_t(x)];
    for (int y : m_parLongueur[std::size_t(v.longueur)]) {
        if (y == x || m_mot[std::size_t(y)] >= 0)
            continue;
        if (retirerMot(y, mot, niveau)) {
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
    enFile(x);
    return propager(false);
}

void Solveur::desaffecter(int x)
{
    m_mot[std::size_t(x)] = -1;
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
        if (m_mot[std::size_t(x)] >= 0)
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
            for (int b = bas; b < haut; ++b) {
                for (Bloc bits = d[b]; bits != 0; bits &= bits - 1)
                    ++compte[std::size_t(tw.lettre(b * 64 + std::countr_zero(bits), a.la))];
            }
        } else {
            const std::uint32_t possibles = lettresA(a.autre, a.la);
            for (std::uint32_t r = possibles; r != 0; r &= r - 1) {
                const int c = std::countr_zero(r);
                const Bloc *m = tw.avecLettre(a.la, c);
                int s = 0;
                for (int b = bas; b < haut; ++b)
                    s += compterBits(d[b] & m[b]);
                compte[std::size_t(c)] = s;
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
    n.nbRestants = 0;
    for (Bloc b : n.restants)
        n.nbRestants += compterBits(b);
    n.nbUsuels = 0;
    const std::vector<Bloc> &usuels = m_usuels[std::size_t(v.longueur)];
    if (!usuels.empty()) {
        n.usuels.resize(n.restants.size());
        for (std::size_t b = 0; b < n.restants.size(); ++b) {
            n.usuels[b] = n.restants[b] & usuels[std::size_t(n.bas) + b];
            n.nbUsuels += compterBits(n.usuels[b]);
        }
    }
    n.prepare = true;
}

int Solveur::choisirValeur(Niveau &n)
{
    if (!n.prepare)
        preparerNiveau(n);
    if (n.nbRestants == 0)
        return -1;
    const Variable &v = m_vars[std::size_t(n.var)];
    const TableMots &t = *v.table;
    constexpr int Echantillon = 24;
    std::array<int, 2 * Echantillon> candidats;
    int nb = 0;
    const int nbBlocs = int(n.restants.size());
    // Draws `k` of the `total` words of `ensemble` (all of them when they
    // are no more), uniformly, through block counts.
    auto tirer = [&](const std::vector<Bloc> &ensemble, int total, int k) {
        if (total <= k) {
            for (int b = 0; b < nbBlocs; ++b) {
                for (Bloc bits = ensemble[std::size_t(b)]; bits != 0; bits &= bits - 1)
                    candidats[std::size_t(nb++)] = (n.bas + b) * 64 + std::countr_zero(bits);
            }
            return;
        }
        std::array<std::uint64_t, Echantillon> rangs;
        for (int j = 0; j < k; ++j)
            rangs[std::size_t(j)] = m_hasard.entier(std::uint64_t(total));
        std::sort(rangs.begin(), rangs.begin() + k);
        std::uint64_t vus = 0;
        int j = 0;
        const int premier = nb;
        for (int b = 0; b < nbBlocs && j < k; ++b) {
            const Bloc bits = ensemble[std::size_t(b)];
            const int p = compterBits(bits);
            while (j < k && rangs[std::size_t(j)] < vus + std::uint64_t(p)) {
                Bloc reste = bits;
                for (std::uint64_t r = rangs[std::size_t(j)] - vus; r > 0; --r)
                    reste &= reste - 1;
                const int mot = (n.bas + b) * 64 + std::countr_zero(reste);
                if (nb == premier || candidats[std::size_t(nb - 1)] != mot)
                    candidats[std::size_t(nb++)] = mot;
                ++j;
            }
            vus += std::uint64_t(p);
        }
    };
    if (n.nbRestants <= Echantillon) {
        tirer(n.restants, n.nbRestants, Echantillon);
    } else {
        // Half the draw among the ordinary words, when there are some.
        if (n.nbUsuels > 0)
            tirer(n.usuels, n.nbUsuels, Echantillon / 2);
        tirer(n.restants, n.nbRestants, Echantillon);
    }
    // The word leaving its crossings the most words, ordinary words first,
    // with some noise so that restarts and seeds differ.
    int meilleur = -1;
    double valeurMax = 0;
    for (int i = 0; i < nb; ++i) {
        const int mot = candidats[std::size_t(i)];
        double somme = 0;
        double minimum = 20;
        for (std::size_t k = 0; k < v.arcs.size(); ++k) {
            const Arc &a = v.arcs[k];
            if (m_mot[std::size_t(a.autre)] >= 0)
                continue;
            const double l = std::log2(double(n.comptes[k][std::size_t(t.lettre(mot, a.ici))]));
            somme += l;
            minimum = std::min(minimum, l);
        }
        const double valeur = somme + 2 * minimum + 1.5 * t.score(mot) + 4 * m_hasard.reel();
        if (meilleur < 0 || valeur > valeurMax) {
            meilleur = mot;
            valeurMax = valeur;
        }
    }
    const std::size_t bloc = std::size_t(meilleur / 64 - n.bas);
    const Bloc bit = Bloc(1) << (meilleur % 64);
    n.restants[bloc] &= ~bit;
    --n.nbRestants;
    if (n.nbUsuels > 0 && (n.usuels[bloc] & bit)) {
        n.usuels[bloc] &= ~bit;
        --n.nbUsuels;
    }
    return meilleur;
}

bool Solveur::verifierArret(Fin &fin)
{
    if (m_noeuds < m_prochainControle)
        return false;
    m_prochainControle = m_noeuds + 64;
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
        const Fin fin = chercher(vars, 512 * luby(essai));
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

bool Solveur::preparer(ResultatRemplissage &r, bool avecEvitements)
{
    const QVector<Emplacement> tous = emplacements(m_carte);
    const int colonnes = m_carte.colonnes();
    // The run of each direction through each cell, when it is a variable.
    std::vector<std::array<int, 2>> parCase(std::size_t(colonnes) * std::size_t(m_carte.rangs()), {-1, -1});
    // Words already complete in the grid, by length.
    std::array<QHash<int, Emplacement>, PlusLongMot + 1> complets;
    m_parLongueur.assign(PlusLongMot + 1, {});
    QVector<Emplacement> inconnus; // complete runs that are not words
    bool doublon = false;
    for (const Emplacement &e : tous) {
        const QString motif = motifEmplacement(m_carte, e);
        const TableMots &t = m_tables.table(e.longueur);
        if (!motif.contains(QLatin1Char('?'))) {
            if (e.longueur > PlusLongMot)
                continue; // cannot be checked: left as it is
            const int i = t.indice(QStringView(motif));
            if (i < 0) {
                inconnus.append(e);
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
            continue;
        }
        Variable v;
        v.emplacement = e;
        v.table = &t;
        v.longueur = e.longueur;
        v.blocs = t.nbBlocs();
        const int x = int(m_vars.size());
        for (int i = 0; i < e.longueur; ++i) {
            const QPoint p = e.cellule(i);
            const int c = p.y() * colonnes + p.x();
            parCase[std::size_t(c)][e.horizontal ? 0 : 1] = x;
            if (m_carte.lettre(p.x(), p.y()) == QLatin1Char('?'))
                v.vides.push_back(c);
        }
        if (e.longueur <= PlusLongMot)
            m_parLongueur[std::size_t(e.longueur)].push_back(x);
        m_vars.push_back(std::move(v));
    }
    if (!inconnus.isEmpty()) {
        const Emplacement &e = inconnus.front();
        QString message = QStringLiteral("Le mot « %1 » (%2) n'est pas dans les listes")
                              .arg(motifEmplacement(m_carte, e), decrireEmplacement(e));
        if (inconnus.size() == 2)
            message += QStringLiteral(", ni le mot « %1 »").arg(motifEmplacement(m_carte, inconnus.back()));
        else if (inconnus.size() > 2)
            message += QStringLiteral(", ni %1 autres mots complets").arg(inconnus.size() - 1);
        sansSolution(r, message + QStringLiteral(" : la grille ne peut pas être remplie sans %1 (ou %2 à "
                                                 "« Mes mots »).")
                                      .arg(inconnus.size() == 1 ? QStringLiteral("le changer")
                                                                : QStringLiteral("les changer"),
                                           inconnus.size() == 1 ? QStringLiteral("l'ajouter")
                                                                : QStringLiteral("les ajouter")),
                     {});
        r.enCause = inconnus;
        return false;
    }
    if (doublon)
        return false;
    // Crossings at empty cells.
    for (std::size_t c = 0; c < parCase.size(); ++c) {
        const int h = parCase[c][0];
        const int v = parCase[c][1];
        if (h < 0 || v < 0)
            continue;
        const QPoint p(int(c) % colonnes, int(c) / colonnes);
        if (m_carte.lettre(p.x(), p.y()) != QLatin1Char('?'))
            continue;
        const int i = m_vars[std::size_t(h)].emplacement.position(p);
        const int j = m_vars[std::size_t(v)].emplacement.position(p);
        m_vars[std::size_t(h)].arcs.push_back(Arc{v, i, j});
        m_vars[std::size_t(v)].arcs.push_back(Arc{h, j, i});
    }
    std::array<bool, PlusLongMot + 1> vus{};
    for (const Variable &v : m_vars) {
        if (v.longueur > PlusLongMot || vus[std::size_t(v.longueur)])
            continue;
        vus[std::size_t(v.longueur)] = true;
        std::vector<Bloc> &usuels = m_usuels[std::size_t(v.longueur)];
        usuels.assign(std::size_t(v.blocs), 0);
        bool aucun = true;
        for (int i = 0; i < v.table->taille(); ++i) {
            if (v.table->score(i) >= ScoreUsuel) {
                usuels[std::size_t(i / 64)] |= Bloc(1) << (i % 64);
                aucun = false;
            }
        }
        if (aucun)
            usuels.clear();
    }
    std::vector<std::uint8_t> caseVide(parCase.size(), 0);
    for (const Variable &v : m_vars) {
        for (int c : v.vides)
            caseVide[std::size_t(c)] = 1;
    }
    m_casesVides = int(std::count(caseVide.begin(), caseVide.end(), 1));
    m_parCase.assign(parCase.size(), 0);

    // Domains: the words fitting the run's letters, less the complete words.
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
    m_residus.assign(std::size_t(n) * PositionsMax * NbLettres, 0);
    m_archive.reserve(4 * taille);
    m_raisons.assign(std::size_t(n) * std::size_t(m_W), 0);
    m_mot.assign(std::size_t(n), -1);
    m_sauve.assign(std::size_t(n), -1);
    m_poids.assign(std::size_t(n), 0);
    m_dansFile.assign(std::size_t(n), 0);
    m_impliques.assign(std::size_t(n), 0);
    m_niveaux.resize(std::size_t(n));
    QHash<QPair<QPoint, bool>, QString> eviter;
    if (avecEvitements) {
        for (const MotPlace &m : m_options.eviter)
            eviter.insert({m.emplacement.premiere(), m.emplacement.horizontal}, m.mot);
    }
    EnsembleMots ensemble;
    std::array<std::array<std::uint32_t, PositionsMax>, PlusLongMot + 1> lettresLibres{};
    for (int x = 0; x < n; ++x) {
        const Variable &v = m_vars[std::size_t(x)];
        const QString motif = motifEmplacement(m_carte, v.emplacement);
        v.table->filtrer(motif, ensemble);
        std::copy(ensemble.begin(), ensemble.end(), dom(x));
        if (v.longueur <= PlusLongMot) {
            const auto &pris = complets[std::size_t(v.longueur)];
            for (auto it = pris.cbegin(); it != pris.cend(); ++it)
                dom(x)[it.key() / 64] &= ~(Bloc(1) << (it.key() % 64));
        }
        m_haut[std::size_t(x)] = v.blocs;
        recompter(x);
        const auto evite = eviter.constFind({v.emplacement.premiere(), v.emplacement.horizontal});
        if (evite != eviter.cend() && m_compte[std::size_t(x)] > 1) {
            const int i = v.table->indice(QStringView(*evite));
            if (i >= 0)
                retirerMot(x, i, -1);
        }
        // The letters each position can take, which every later look
        // narrows; runs with no letter yet share them.
        if (v.longueur <= PlusLongMot) {
            const bool libre = m_compte[std::size_t(x)] == v.table->taille();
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
    QHash<int, std::vector<int>> groupes;
    for (int x = 0; x < n; ++x)
        groupes[chef(x)].push_back(x);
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
                std::vector<int> toutes(static_cast<std::size_t>(n));
                std::iota(toutes.begin(), toutes.end(), 0);
                composantes = {toutes};
                k = std::size_t(-1);
                continue;
            }
        }
        if (fin == Fin::Delai || fin == Fin::Arret) {
            r.issue = fin == Fin::Delai ? IssueRemplissage::DelaiEcoule : IssueRemplissage::Arrete;
            r.message = fin == Fin::Delai
                            ? QStringLiteral("Aucun remplissage trouvé dans le délai de %1 s.")
                                  .arg(QLocale(QLocale::French).toString(double(m_options.delai.count()) / 1000.0))
                            : QStringLiteral("Remplissage arrêté.");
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
        int ligneMin = 1000, ligneMax = -1, colMin = 1000, colMax = -1;
        for (int x : zone) {
            const Emplacement &e = m_vars[std::size_t(x)].emplacement;
            const QPoint fin = e.cellule(e.longueur - 1);
            ligneMin = std::min(ligneMin, e.row);
            ligneMax = std::max(ligneMax, fin.y());
            colMin = std::min(colMin, e.col);
            colMax = std::max(colMax, fin.x());
        }
        sansSolution(r, QStringLiteral("Les %1 mots de la zone des lignes %2 à %3 et des colonnes %4 à %5 "
                                       "ne peuvent pas être remplis ensemble : aucune combinaison de mots "
                                       "des listes ne s'y croise (voir le %6).")
                            .arg(zone.size())
                            .arg(ligneMin + 1)
                            .arg(ligneMax + 1)
                            .arg(colMin + 1)
                            .arg(colMax + 1)
                            .arg(decrireEmplacement(m_vars[std::size_t(zone.front())].emplacement)),
                     zone);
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

ResultatRemplissage remplirGrille(const CarteGrille &carte, const TablesMots &tables,
                                  const OptionsRemplissage &options)
{
    ResultatRemplissage r = Solveur(carte, tables, options).resoudre(true);
    if (r.issue == IssueRemplissage::SansSolution && !options.eviter.isEmpty()) {
        // No fill avoids every earlier word: any fill will do.
        OptionsRemplissage sans = options;
        sans.eviter.clear();
        sans.delai = std::max(std::chrono::milliseconds(0), options.delai - std::chrono::milliseconds(r.millisecondes));
        r = Solveur(carte, tables, sans).resoudre(false);
    }
    return r;
}

void appliquerRemplissage(GridDocument &doc, const ResultatRemplissage &resultat)
{
    for (const auto &[p, lettre] : resultat.lettres)
        doc.setCell(p.x(), p.y(), QString(lettre));
}

} // namespace kelvano
