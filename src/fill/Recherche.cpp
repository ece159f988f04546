// The search: the run with the fewest words left (weighted by how often it
// failed) first, the best-scored words that leave their crossings open
// tried first, and on a dead end a jump back to the latest choice that
// caused it (conflict-directed backjumping), so that a region that cannot
// be filled is proved so by its own search. Restarts follow the Luby
// sequence and keep what was learned: the runs' failure weights, and the
// word each run last took, tried first again.
#include "fill/MessagesRemplissage.h"
#include "fill/Solveur.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvano::remplissage {

namespace {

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

} // namespace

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
                r.message = messageArrete();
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
        r.message = messageZoneSansRemplissage(r.enCause);
        return finir(r);
    }
    signalerProgres(true);
    remplirResultat(r);
    return finir(r);
}

ResultatRemplissage remplirUneFois(const CarteGrille &carte, const TablesMots &tables,
                                   const OptionsRemplissage &options, const FiltreMots &filtre)
{
    ResultatRemplissage r = Solveur(carte, tables, options, filtre).resoudre(true);
    if (r.issue == IssueRemplissage::SansSolution && !options.eviter.isEmpty()) {
        OptionsRemplissage sans = options;
        sans.eviter.clear();
        sans.delai = std::max(std::chrono::milliseconds(0), options.delai - std::chrono::milliseconds(r.millisecondes));
        r = Solveur(carte, tables, sans, filtre).resoudre(false);
    }
    return r;
}

} // namespace kelvano::remplissage
