#include "GenreFleche.h"

namespace kelvano {

namespace {

bool genreConnu(int tag) { return tag >= gfD && tag <= gfBD; }

} // namespace

std::optional<TGenreFleche> genreFleche(QStringView ligneGenre)
{
    if (ligneGenre.size() != 1)
        return std::nullopt;
    const int tag = ligneGenre.front().unicode() - '0';
    return genreConnu(tag) ? std::optional(TGenreFleche(tag)) : std::nullopt;
}

std::optional<TGenreFleche> genreFleche(const TImg &f)
{
    return genreConnu(f.Tag) && !f.SansImage ? std::optional(TGenreFleche(f.Tag)) : std::nullopt;
}

QString ligneGenreFleche(const TImg &f)
{
    const QString tag = QString::number(f.Tag);
    return genreConnu(f.Tag) && f.SansImage ? QLatin1Char('0') + tag : tag;
}

} // namespace kelvano
