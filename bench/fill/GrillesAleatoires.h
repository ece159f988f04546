#pragma once

// Arrow-word layouts drawn at random, as ASCII pictures (see
// tests/common/AsciiGrid.h): definition cells on every other cell of the
// first row and column, others scattered at about one cell in `unSur`,
// no run longer than `plusLong`, and every letter cell in an across and a
// down run (fully crossed). The same seed gives the same layout.
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvano::bench {

inline QStringList grilleAleatoire(int colonnes, int rangs, int unSur, int plusLong, std::uint64_t graine)
{
    std::uint64_t etat = graine * 0x9E3779B97F4A7C15ULL + 1;
    auto hasard = [&](std::uint64_t n) {
        etat ^= etat << 13;
        etat ^= etat >> 7;
        etat ^= etat << 17;
        return etat % n;
    };
    std::vector<std::vector<char>> g(std::size_t(rangs), std::vector<char>(std::size_t(colonnes), '.'));
    auto at = [&](int c, int r) -> char & { return g[std::size_t(r)][std::size_t(c)]; };
    for (int c = 0; c < colonnes; c += 2)
        at(c, 0) = '#';
    for (int r = 0; r < rangs; r += 2)
        at(0, r) = '#';
    for (int r = 1; r < rangs; ++r) {
        for (int c = 1; c < colonnes; ++c) {
            if (hasard(std::uint64_t(unSur)) == 0)
                at(c, r) = '#';
        }
    }
    auto lettre = [&](int c, int r) { return c >= 0 && r >= 0 && c < colonnes && r < rangs && at(c, r) == '.'; };
    for (bool change = true; change;) {
        change = false;
        // Runs too long get a definition cell about their middle.
        for (int sens = 0; sens < 2; ++sens) {
            const int lignes = sens == 0 ? rangs : colonnes;
            const int longueur = sens == 0 ? colonnes : rangs;
            for (int l = 0; l < lignes; ++l) {
                int debut = 0;
                for (int i = 0; i <= longueur; ++i) {
                    const bool ouverte = i < longueur && (sens == 0 ? lettre(i, l) : lettre(l, i));
                    if (ouverte)
                        continue;
                    if (i - debut > plusLong) {
                        const int k = debut + 2 + int(hasard(std::uint64_t(i - debut - 4)));
                        (sens == 0 ? at(k, l) : at(l, k)) = '#';
                        change = true;
                    }
                    debut = i + 1;
                }
            }
        }
        // A letter in a run of one cell is crossed by nothing that way.
        for (int r = 0; r < rangs; ++r) {
            for (int c = 0; c < colonnes; ++c) {
                if (!lettre(c, r))
                    continue;
                const bool h = lettre(c - 1, r) || lettre(c + 1, r);
                const bool v = lettre(c, r - 1) || lettre(c, r + 1);
                if (!h || !v) {
                    at(c, r) = '#';
                    change = true;
                }
            }
        }
    }
    QStringList lignes;
    for (const auto &ligne : g)
        lignes << QString::fromLatin1(ligne.data(), qsizetype(ligne.size()));
    return lignes;
}

} // namespace kelvano::bench
