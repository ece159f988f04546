#pragma once

// The layout of Bds/lexique.bin, shared by the word-list generator that
// writes it and Lexique that maps it (native byte order, uint32 unless
// said):
//
//   8 bytes  Magie
//   nEtiquettes nLemmes nFormes tailleTexte
//   etiquettes[nEtiquettes + 1]   offsets of the tag texts in texte
//   lemmes[nLemmes + 1]           offsets of the lemmas, sorted by their
//                                 folded spelling, then as written (UTF-8)
//   formesDuLemme[nLemmes + 1]    lemma l's forms are the form ids
//                                 formesDuLemme[l] .. formesDuLemme[l + 1]
//   formes[nFormes + 1]           offsets of the forms as written
//   etiquetteDeForme[nFormes]     each form's tags
//   parPlie[nFormes]              form ids sorted by folded form, then id
//   texte[tailleTexte]            UTF-8, no terminators

#include <cstddef>

namespace kelvano::lexique {

inline constexpr char Magie[8] = {'K', 'V', 'L', 'E', 'X', '0', '1', '\n'};
inline constexpr std::size_t TailleEntete = 8 + 4 * 4;

} // namespace kelvano::lexique
