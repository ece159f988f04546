// The set-up of a fill: the runs with an empty cell become the variables
// (those through the zone to fill, and those crossing them), the crossings
// at empty cells their constraints, the placeable words that fit their
// letters their domains; the words already complete are taken, and arc
// consistency at the root names the region it empties, if any.
#include "fill/MessagesRemplissage.h"
#include "fill/Solveur.h"

#include <algorithm>

namespace kelvano::remplissage {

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
                sansSolution(r, messageMotDeuxFois(motif, dejaVus.value(i), e), {});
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
            sansSolution(r, v.longueur > PlusLongMot ? messageTropLong(v.emplacement)
                                                     : messageAucunMot(v.emplacement, motif), {x});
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
    sansSolution(r, zone.size() == 1 ? messageAucunMot(v.emplacement, motif)
                                     : messageAucunMotAvecCroisements(v.emplacement, motif, qsizetype(zone.size())),
                 zone);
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

} // namespace kelvano::remplissage
