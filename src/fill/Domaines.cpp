// The solver's domains: each run's words as a bit set over its table,
// narrowed by the letters its crossings can still take, saved before a
// change and restored on the way back, with the levels that explain each
// loss; and the arc consistency that carries a choice through the grid.
#include "fill/Solveur.h"

#include <algorithm>

namespace kelvano::remplissage {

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

} // namespace kelvano::remplissage
