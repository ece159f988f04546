#pragma once

// The fill's solver, shared by its parts: the set-up of the runs and their
// domains (Preparation.cpp), the domains and their propagation
// (Domaines.cpp), the search and its restarts (Recherche.cpp).
#include "fill/FiltreMots.h"
#include "fill/Hasard.h"
#include "fill/NoyauxBits.h"
#include "fill/Remplissage.h"

#include <QElapsedTimer>
#include <QHash>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kelvano::remplissage {

constexpr std::uint32_t ToutesLettres = (1u << NbLettres) - 1;
constexpr int PositionsMax = 16; // of a run, in the letter caches
// A point of score is worth doubling the words left to the tightest
// crossing, up to that many doublings: past them the crossing is open
// enough and the score decides.
constexpr double PoidsScore = 5;
constexpr double OuvertureSuffisante = 5;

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

// One search on the grid as it stands; "Autre solution" falls back to any
// fill when none avoids every earlier word.
ResultatRemplissage remplirUneFois(const CarteGrille &carte, const TablesMots &tables,
                                   const OptionsRemplissage &options, const FiltreMots &filtre);

} // namespace kelvano::remplissage
