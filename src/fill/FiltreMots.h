#pragma once

#include "fill/Remplissage.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvano {

// A word's flags and lemma families as the lists give them (none until the
// lists carry them).
constexpr std::uint8_t DrapeauFormeRare = 1;
constexpr std::uint8_t DrapeauGrossier = 2;
std::uint8_t drapeauxMot(const TableMots &t, int i);
std::span<const std::uint32_t> famillesMot(const TableMots &t, int i);

// The words a fill may place and suggest, by length, as bit sets over each
// table: not excluded by the author ("Mots exclus"), not a shipped vulgar
// word, and at the ordinary level not a rare form, unless the author's own
// words hold it. Also the words of each length by score, for the search's
// value ordering. Built once per fill or suggestion, for the lengths asked.
class FiltreMots
{
public:
    FiltreMots() = default;
    FiltreMots(const TablesMots &tables, Exigence exigence, const QStringList &exclus,
               std::uint32_t longueurs = ToutesLongueurs);

    Exigence exigence() const { return m_exigence; }
    // No two answers of one lemma (the ordinary level).
    bool famillesDistinctes() const { return m_exigence == Exigence::Ordinaire; }

    // The placeable words of that length (the table's nbBlocs() blocks), or
    // nullptr for a length not asked for.
    const std::uint64_t *permis(int longueur) const;
    bool permet(int longueur, int i) const
    {
        const std::uint64_t *p = permis(longueur);
        return p && (p[i / 64] >> (i % 64) & 1);
    }
    // The words of that length scoring at least `score` (1 to 9), or nullptr.
    const std::uint64_t *auMoins(int longueur, int score) const;

    // The ordinary level left words out that the large one keeps: some are
    // rare forms, or some words have lemma families.
    bool exigenceCompte() const { return m_exigenceCompte; }

    // The folded A-Z forms of the excluded words.
    const QSet<QString> &exclus() const { return m_exclus; }

private:
    Exigence m_exigence = Exigence::Ordinaire;
    bool m_exigenceCompte = false;
    QSet<QString> m_exclus;
    std::array<std::vector<std::uint64_t>, PlusLongMot + 1> m_permis;
    // Per length, 9 sets one after the other: score >= 1, >= 2 ... >= 9.
    std::array<std::vector<std::uint64_t>, PlusLongMot + 1> m_scores;
    std::array<int, PlusLongMot + 1> m_blocs{};
};

} // namespace kelvano
