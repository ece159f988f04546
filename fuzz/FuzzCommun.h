#pragma once

// What the fuzz targets share: failing loudly, the puzzle read from the
// input, and a small word index.
#include "dictionary/IndexMots.h"
#include "dictionary/ListesMots.h"
#include "document/FormatGrille.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kelvano::fuzz {

// A finding: libFuzzer keeps the input that led here.
[[noreturn]] inline void echec(const char *quoi)
{
    std::fprintf(stderr, "finding: %s\n", quoi);
    std::abort();
}

inline QByteArray octetsEntree(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A deterministic value from the input, for choices (seed, format).
inline std::uint64_t empreinte(const uint8_t *data, size_t size)
{
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// A small index, built once: a few words of each length from 2 to 7
// letters, so that fills find words and fail quickly alike.
inline const IndexMots &petitIndex()
{
    static const IndexMots index = [] {
        TListesMots listes;
        const char *mots[] = {
            "AB", "AC", "BA", "CA", "ET", "EN", "LE", "LA", "OR", "RA", "TA", "TE", "SA", "SE", "ES", "AS",
            "ART", "BAT", "CAR", "ETE", "LAC", "MER", "ORE", "RAT", "SEL", "TAS", "TER", "ARE", "ERE", "OSE",
            "ABRI", "AMER", "BRAS", "CAPE", "ETRE", "LAME", "MARE", "RAME", "SALE", "TASE", "OSER", "ERSE",
            "ARBRE", "CARTE", "ETALE", "MARES", "RATES", "SALER", "TERRE", "OSERA",
            "ABRITE", "CARTES", "ETALER", "MATELAS", "RETARDE", "SALERAS",
        };
        for (const char *mot : mots)
            listes[std::size_t(qstrlen(mot) - PlusCourtMot)] += QByteArray(mot) + "\r\n";
        IndexMots i;
        i.construire(listes, {QStringLiteral("Kelvano"), QStringLiteral("qi")});
        return i;
    }();
    return index;
}

} // namespace kelvano::fuzz
