#include "FiltreMots.h"

#include "dictionary/PliageMots.h"

namespace kelvano {

std::uint8_t drapeauxMot(const TableMots &, int) { return 0; }

std::span<const std::uint32_t> famillesMot(const TableMots &, int) { return {}; }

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
            m_exigenceCompte = m_exigenceCompte || !famillesMot(t, i).empty();
            // The author's own words are theirs to place, rare or not.
            if (t.origine(i) & DansMesMots)
                continue;
            const std::uint8_t drapeaux = drapeauxMot(t, i);
            const bool rare = exigence == Exigence::Ordinaire && (drapeaux & DrapeauFormeRare);
            m_exigenceCompte = m_exigenceCompte || rare;
            if ((drapeaux & DrapeauGrossier) || rare)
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
