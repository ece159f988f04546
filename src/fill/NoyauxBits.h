#pragma once

// The bit-set kernels of the fill's search: a domain is a run of 64-bit
// blocks, one bit per word of its table.
#include <bit>
#include <cstdint>

namespace kelvano::remplissage {

using Bloc = std::uint64_t;

// Bits set in x.
inline int compterBits(Bloc x)
{
#if defined(__POPCNT__) || !(defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)))
    return std::popcount(x);
#else
    // Without the popcnt instruction GCC calls a library routine: slower.
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
#endif
}

// Words in blocks [bas, haut) of `d`.
int compterMots(const Bloc *d, int bas, int haut);
// Words in blocks [bas, haut) of both `a` and `b`.
int compterCommuns(const Bloc *a, const Bloc *b, int bas, int haut);
// Keeps the words of blocks [bas, haut) of `d` that are in one of the k
// masks (with `garder` false, takes them out), counting those left in the
// same pass.
int filtrerMots(Bloc *d, const Bloc *const *masques, int k, bool garder, int bas, int haut);

// Calls f(b) for each block b of [bas, haut) that holds a word, until f
// returns false. A domain of few words is mostly empty blocks: they are
// passed over four at a time.
template <typename F>
void pourBlocsNonVides(const Bloc *d, int bas, int haut, F &&f)
{
    int b = bas;
    for (; b + 4 <= haut; b += 4) {
        if ((d[b] | d[b + 1] | d[b + 2] | d[b + 3]) == 0)
            continue;
        for (int j = b; j < b + 4; ++j) {
            if (d[j] && !f(j))
                return;
        }
    }
    for (; b < haut; ++b) {
        if (d[b] && !f(b))
            return;
    }
}

} // namespace kelvano::remplissage
