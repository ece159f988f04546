#include "TablesMots.h"

namespace kelvano {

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

int scoreMot(const TablesMots &tables, QStringView mot)
{
    const TableMots &t = tables.table(int(mot.size()));
    const int i = t.indice(mot);
    return i < 0 ? ScoreInconnu : t.score(i);
}

} // namespace kelvano
