#pragma once

#include <cstdint>

namespace kelvano {

// splitmix64, the one source of chance of the fill, the layout and the
// generation: the same draws on every platform and compiler, unlike the
// standard distributions, so that a seed gives the same grid everywhere.
class Hasard
{
public:
    explicit Hasard(std::uint64_t graine) : m_etat(graine) {}
    std::uint64_t suivant()
    {
        m_etat += Pas;
        return melanger(m_etat);
    }
    // In [0, n).
    std::uint64_t entier(std::uint64_t n) { return n == 0 ? 0 : suivant() % n; }
    // In [0, 1).
    double reel() { return double(suivant() >> 11) * 0x1.0p-53; }

    // Draw n (from 0) of a generator seeded with `graine`, without drawing
    // the ones before: a seed of its own for each use of one seed.
    static std::uint64_t tirage(std::uint64_t graine, std::uint64_t n) { return melanger(graine + Pas * (n + 1)); }

private:
    static constexpr std::uint64_t Pas = 0x9E3779B97F4A7C15ULL;
    static std::uint64_t melanger(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t m_etat;
};

} // namespace kelvano
