#pragma once

#include "document/Emplacement.h"
#include "dictionary/IndexMots.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>

namespace kelvano {

// The word tables a fill reads, by length. Borrowed from an index (which
// must then outlive the fill and stay unchanged while it runs), or copied
// from it, so that a fill can run on another thread while the author's own
// words change the index.
class TablesMots
{
public:
    TablesMots() = default;
    static TablesMots empruntees(const IndexMots &index);
    // Copies only the lengths `longueurs` (bit L set for length L).
    static TablesMots copiees(const IndexMots &index, std::uint32_t longueurs);
    const TableMots &table(int longueur) const;

private:
    std::array<std::shared_ptr<const TableMots>, NbListesMots> m_tables;
};

// Bit L set for every length L of run in the grid (what a fill may look up).
std::uint32_t longueursEmplacements(const CarteGrille &carte);

// From this score on, a word is one an ordinary reader knows.
constexpr int ScoreUsuel = 5;
// What scoreMot() gives a word in no list: below every listed word, whose
// scores go from 0 (no sign) to 9.
constexpr int ScoreInconnu = -1;

// The lists' score of an A-Z word, or ScoreInconnu when no table holds it.
int scoreMot(const TablesMots &tables, QStringView mot);

} // namespace kelvano
