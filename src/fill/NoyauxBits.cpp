#include "NoyauxBits.h"

namespace kelvano::remplissage {

// Counting the words of a domain is a good part of the search. The x86-64
// baseline lacks the popcnt instruction that nearly every processor has:
// GCC builds both versions and picks one at load time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__POPCNT__)
#define KELVANO_AVEC_POPCNT __attribute__((target_clones("popcnt", "default")))
#else
#define KELVANO_AVEC_POPCNT
#endif

KELVANO_AVEC_POPCNT int compterMots(const Bloc *d, int bas, int haut)
{
    int n = 0;
    for (int b = bas; b < haut; ++b)
        n += std::popcount(d[b]);
    return n;
}

KELVANO_AVEC_POPCNT int compterCommuns(const Bloc *a, const Bloc *b, int bas, int haut)
{
    int n = 0;
    for (int i = bas; i < haut; ++i)
        n += std::popcount(a[i] & b[i]);
    return n;
}

KELVANO_AVEC_POPCNT int filtrerMots(Bloc *d, const Bloc *const *masques, int k, bool garder, int bas, int haut)
{
    int n = 0;
    if (k == 1) {
        const Bloc *m = masques[0];
        if (garder) {
            for (int b = bas; b < haut; ++b) {
                d[b] &= m[b];
                n += std::popcount(d[b]);
            }
        } else {
            for (int b = bas; b < haut; ++b) {
                d[b] &= ~m[b];
                n += std::popcount(d[b]);
            }
        }
        return n;
    }
    for (int b = bas; b < haut; ++b) {
        Bloc m = 0;
        for (int j = 0; j < k; ++j)
            m |= masques[j][b];
        d[b] &= garder ? m : ~m;
        n += std::popcount(d[b]);
    }
    return n;
}

} // namespace kelvano::remplissage
