#include "FiltreMots.h"

#include "dictionary/PliageMots.h"

#include <algorithm>

namespace kelvano {

FiltreMots::FiltreMots(const TablesMots &tables, Exigence exigence, const QStringList &exclus,
                       std::uint32_t longueurs)
    : m_exigence(exigence)
{
    for (const QString &mot : exclus) {
        const QString plie = plierMotListe(mot);
        if (!plie.isEmpty())
            m_exclus.insert(plie);
    }
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        if (!(longueurs & (1u << L)))
            continue;
        const TableMots &t = tables.table(L);
        const int blocs = t.nbBlocs();
        m_blocs[std::size_t(L)] = blocs;
        std::vector<std::uint64_t> &permis = m_permis[std::size_t(L)];
        permis.assign(t.tous(), t.tous() + blocs);
        std::vector<std::uint64_t> &scores = m_scores[std::size_t(L)];
        scores.assign(std::size_t(blocs) * 9, 0);
        for (int i = 0; i < t.taille(); ++i) {
            const std::uint64_t bit = std::uint64_t(1) << (i % 64);
            for (int s = 1; s <= t.score(i); ++s)
                scores[std::size_t(s - 1) * std::size_t(blocs) + std::size_t(i / 64)] |= bit;
            // A word of two lemmas (LIE: lie, lier) shows that the lists
            // tell lemmas apart; without them every word is its own.
            m_exigenceCompte = m_exigenceCompte || t.familles(i).size() > 1;
            // The author's own words are theirs to place, rare or not.
            if (t.origine(i) & DansMesMots)
                continue;
            const std::uint8_t drapeaux = t.drapeaux(i);
            const bool rare = exigence == Exigence::Ordinaire && (drapeaux & FormeRare);
            m_exigenceCompte = m_exigenceCompte || rare;
            if ((drapeaux & MotGrossier) || rare)
                permis[std::size_t(i / 64)] &= ~bit;
        }
        for (const QString &mot : std::as_const(m_exclus)) {
            if (mot.size() != L)
                continue;
            const int i = t.indice(QStringView(mot));
            if (i >= 0)
                permis[std::size_t(i / 64)] &= ~(std::uint64_t(1) << (i % 64));
        }
    }
}

void FiltreMots::indexerFamilles(const TablesMots &tables)
{
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        const std::vector<std::uint64_t> &permis = m_permis[std::size_t(L)];
        if (permis.empty())
            continue;
        const TableMots &t = tables.table(L);
        std::vector<std::pair<std::uint32_t, int>> paires;
        paires.reserve(std::size_t(t.taille()));
        for (int i = 0; i < t.taille(); ++i) {
            if (!(permis[std::size_t(i / 64)] >> (i % 64) & 1))
                continue;
            for (const std::uint32_t f : t.familles(i))
                paires.emplace_back(f, i);
        }
        std::sort(paires.begin(), paires.end());
        std::vector<std::uint32_t> &familles = m_famillesTriees[std::size_t(L)];
        std::vector<int> &membres = m_membres[std::size_t(L)];
        familles.resize(paires.size());
        membres.resize(paires.size());
        for (std::size_t k = 0; k < paires.size(); ++k) {
            familles[k] = paires[k].first;
            membres[k] = paires[k].second;
        }
    }
}

void FiltreMots::transposer(const TablesMots &tables)
{
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        if (m_permis[std::size_t(L)].empty())
            continue;
        const TableMots &t = tables.table(L);
        const std::size_t n = std::size_t(t.taille());
        std::vector<std::uint8_t> &c = m_colonnes[std::size_t(L)];
        c.resize(n * std::size_t(L));
        for (std::size_t i = 0; i < n; ++i) {
            for (int p = 0; p < L; ++p)
                c[std::size_t(p) * n + i] = std::uint8_t(t.lettre(int(i), p));
        }
        // Only the placeable words: a fill's domains hold no others.
        const int blocs = t.nbBlocs();
        const std::size_t mots = std::size_t(blocs + 63) / 64;
        std::vector<std::uint64_t> &s = m_blocsAvecLettre[std::size_t(L)];
        s.assign(std::size_t(L) * NbLettres * mots, 0);
        const std::uint64_t *permis = m_permis[std::size_t(L)].data();
        for (int p = 0; p < L; ++p) {
            for (int l = 0; l < NbLettres; ++l) {
                const std::uint64_t *m = t.avecLettre(p, l);
                std::uint64_t *r = s.data() + (std::size_t(p) * NbLettres + std::size_t(l)) * mots;
                for (int b = 0; b < blocs; ++b) {
                    if (m[b] & permis[b])
                        r[b / 64] |= std::uint64_t(1) << (b % 64);
                }
            }
        }
    }
}

std::span<const int> FiltreMots::membres(int longueur, std::uint32_t famille) const
{
    if (longueur < PlusCourtMot || longueur > PlusLongMot)
        return {};
    const std::vector<std::uint32_t> &familles = m_famillesTriees[std::size_t(longueur)];
    const auto [debut, fin] = std::equal_range(familles.begin(), familles.end(), famille);
    const int *membres = m_membres[std::size_t(longueur)].data();
    return {membres + (debut - familles.begin()), std::size_t(fin - debut)};
}

const std::uint64_t *FiltreMots::permis(int longueur) const
{
    if (longueur < PlusCourtMot || longueur > PlusLongMot || m_permis[std::size_t(longueur)].empty())
        return nullptr;
    return m_permis[std::size_t(longueur)].data();
}

const std::uint64_t *FiltreMots::auMoins(int longueur, int score) const
{
    if (longueur < PlusCourtMot || longueur > PlusLongMot || score < 1 || score > 9
        || m_scores[std::size_t(longueur)].empty())
        return nullptr;
    return m_scores[std::size_t(longueur)].data() + std::size_t(score - 1) * std::size_t(m_blocs[std::size_t(longueur)]);
}

} // namespace kelvano
