#pragma once

#include "document/GridDocument.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kelvano {

// The one rule for an arrow marker's kind: only the kinds 1 to 4, written as
// the kind lines "1" to "4" exactly, give an arrow. Any other kind line
// ("01", "+1", "7") makes a marker that keeps its Tag but draws nothing,
// announces nothing and is not counted; the reader, the renderer, the hit
// test, the checker and the screen reader all decide here.

// The arrow a grid file's kind line gives, if any.
std::optional<TGenreFleche> genreFleche(QStringView ligneGenre);
// The arrow a marker draws, if any.
std::optional<TGenreFleche> genreFleche(const TImg &f);
// The kind line a marker is written with: its Tag, with a leading zero when
// its Tag is 1 to 4 but it draws no arrow ("01"), so that it reads back the
// same.
QString ligneGenreFleche(const TImg &f);

} // namespace kelvano
