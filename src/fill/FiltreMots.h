#pragma once

#include "fill/Remplissage.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvano {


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

    // The ordinary level may leave words out that the large one keeps: the
    // lists flag rare forms, or tell the lemmas of words.
    bool exigenceCompte() const { return m_exigenceCompte; }

    // Indexes the words of each length asked for by lemma family, for
    // membres(); a fill at the ordinary level does, suggestions need not.
    void indexerFamilles(const TablesMots &tables);
    // The placeable words of that length of family `famille`, in table
    // order (empty unless indexerFamilles() was called).
    std::span<const int> membres(int longueur, std::uint32_t famille) const;

    // Copies the letters of the words of each length asked for position by
    // position, for colonne(): a search reading one position of many words
    // then reads consecutive bytes. Marks the blocks for blocsAvecLettre().
    void transposer(const TablesMots &tables);
    // Letter (0..25) at `position` of every word of that length, in table
    // order, or nullptr when transposer() was not called.
    const std::uint8_t *colonne(int longueur, int position) const
    {
        const std::vector<std::uint8_t> &c = m_colonnes[std::size_t(longueur)];
        return c.empty() ? nullptr : c.data() + std::size_t(position) * (c.size() / std::size_t(longueur));
    }

    // One bit per block of that length's word sets: whether the block holds
    // a word with `lettre` at `position`, or nullptr when transposer() was
    // not called. A rare letter's words lie in few blocks.
    const std::uint64_t *blocsAvecLettre(int longueur, int position, int lettre) const
    {
        const std::vector<std::uint64_t> &s = m_blocsAvecLettre[std::size_t(longueur)];
        if (s.empty())
            return nullptr;
        const std::size_t mots = std::size_t(m_blocs[std::size_t(longueur)] + 63) / 64;
        return s.data() + (std::size_t(position) * NbLettres + std::size_t(lettre)) * mots;
    }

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
    // Per length: (family, word) sorted, and the words in that order.
    std::array<std::vector<std::uint32_t>, PlusLongMot + 1> m_famillesTriees;
    std::array<std::vector<int>, PlusLongMot + 1> m_membres;
    std::array<std::vector<std::uint8_t>, PlusLongMot + 1> m_colonnes;
    std::array<std::vector<std::uint64_t>, PlusLongMot + 1> m_blocsAvecLettre;
};

} // namespace kelvano
