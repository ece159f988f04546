#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvano {

// One raw buffer per word length: buffer k holds the file of k + 2 letters.
constexpr int PlusCourtMot = 2;
constexpr int PlusLongMot = 15;
constexpr int NbListesMots = PlusLongMot - PlusCourtMot + 1;
using TListesMots = std::array<QByteArray, NbListesMots>;

// The folder the lists are read from: "Bds" in the current directory when
// it exists; else the lists installed with the program
// (<program>/../share/kelvano/Bds, then <program>/Bds); else the current
// directory's "Bds" all the same, so that the failure names it.
QString dossierListesMots(const QString &repCourant, const QString &repProgramme);

// Bit n set: the list of n letters (all of them by default).
constexpr std::uint32_t ToutesLongueurs = ((1u << (PlusLongMot + 1)) - 1) & ~((1u << PlusCourtMot) - 1);

// Reads <dossier>/2.bd ... <dossier>/15.bd whole into `listes`, in that
// order. The first file that cannot be read stops the sequence: it and the
// longer lengths stay empty and the French error text is returned. Only
// the lengths of `longueurs` are read (a fill needs only its grid's).
std::optional<QString> chargerListesMots(const QString &dossier, TListesMots &listes,
                                         std::uint32_t longueurs = ToutesLongueurs);

} // namespace kelvano
