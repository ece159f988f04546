#pragma once

// The layout of Bds/familles.bin, shared by the word-list generator that
// writes it and the word index that reads it (native byte order: the file
// is made by the build on the machine that uses it).
//
//   8 bytes   Magie
//   for each length 2..15: uint32 words, uint32 pool entries, uint64
//             empreinte() of that list's words
//   for each length 2..15:
//     uint8   DrapeauMot bits per word, padded with zeros to 4 bytes
//     uint32  per word: a family id, or FamillesMultiples | place in the
//             pool of a count followed by that many ids
//     uint32  the pool
//
// A word of the lists is given by its place in its length's list (sorted,
// A-Z); the fingerprint ties the file to the lists it was made for.

#include <cstddef>
#include <cstdint>

namespace kelvano::familles {

inline constexpr char Magie[8] = {'K', 'V', 'F', 'A', 'M', '0', '1', '\n'};
inline constexpr std::size_t TailleEntete = 8 + 14 * 16;

// FNV-1a over the letters of a list's words, one after the other.
struct Empreinte
{
    std::uint64_t valeur = 0xcbf29ce484222325ull;
    void ajouter(const char *lettres, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            valeur ^= std::uint8_t(lettres[i]);
            valeur *= 0x100000001b3ull;
        }
    }
};

constexpr std::size_t arrondi4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

} // namespace kelvano::familles
