#pragma once

// A families file (Bds/familles.bin) for a handful of words, as the
// word-list generator writes it: each word's flags and lemma families.
#include "dictionary/FormatFamilles.h"
#include "dictionary/ListesMots.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace kelvano::test {

// `mots`: the lists' words (as given to listes()); `familles`: the lemma ids
// of some words (the others get an id of their own); `drapeaux`: their
// DrapeauMot bits.
inline QByteArray donneesFamilles(const QStringList &mots, const QHash<QString, QList<std::uint32_t>> &familles,
                                  const QHash<QString, std::uint8_t> &drapeaux = {})
{
    std::array<QStringList, NbListesMots> parLongueur;
    for (const QString &m : mots) {
        const int k = int(m.size()) - PlusCourtMot;
        if (k >= 0 && k < NbListesMots && !parLongueur[std::size_t(k)].contains(m))
            parLongueur[std::size_t(k)] << m;
    }
    QByteArray entete(familles::Magie, sizeof familles::Magie);
    QByteArray corps;
    auto u32 = [](QByteArray &b, std::uint32_t v) { b.append(reinterpret_cast<const char *>(&v), 4); };
    std::uint32_t propre = 1000000;
    for (QStringList &liste : parLongueur) {
        liste.sort();
        familles::Empreinte empreinte;
        QByteArray octets, ids, reserve;
        std::vector<std::uint32_t> pool;
        for (const QString &m : std::as_const(liste)) {
            const QByteArray l = m.toLatin1();
            empreinte.ajouter(l.constData(), std::size_t(l.size()));
            octets.append(char(drapeaux.value(m, 0)));
            const QList<std::uint32_t> f = familles.value(m, {propre++});
            if (f.size() == 1) {
                u32(ids, f.front());
            } else {
                u32(ids, 0x80000000u | std::uint32_t(pool.size()));
                pool.push_back(std::uint32_t(f.size()));
                pool.insert(pool.end(), f.begin(), f.end());
            }
        }
        while (octets.size() % 4)
            octets.append('\0');
        for (std::uint32_t v : pool)
            u32(reserve, v);
        u32(entete, std::uint32_t(liste.size()));
        u32(entete, std::uint32_t(pool.size()));
        entete.append(reinterpret_cast<const char *>(&empreinte.valeur), 8);
        corps += octets + ids + reserve;
    }
    return entete + corps;
}

} // namespace kelvano::test
