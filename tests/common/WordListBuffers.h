#pragma once

// Word-list buffers as the Bds files hold them, for tests that build a
// word index from a handful of words.
#include "dictionary/ListesMots.h"

#include <QStringList>

namespace kelvano::test {

// One word a line, CR LF, each in the list of its length; words of other
// lengths are left out.
inline TListesMots listes(const QStringList &mots)
{
    TListesMots l;
    for (const QString &m : mots) {
        const int k = int(m.size()) - PlusCourtMot;
        if (k >= 0 && k < NbListesMots)
            l[std::size_t(k)] += m.toLatin1() + "\r\n";
    }
    return l;
}

} // namespace kelvano::test
