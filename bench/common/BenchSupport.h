#pragma once

// What several benchmarks build or measure the same way.
#include "document/Emplacement.h"
#include "checker/PlaceFleche.h"
#include "dictionary/ListesMots.h"
#include "document/GridDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace kelvano::bench {

// The generated word lists, found as the program finds them (the build tree
// mirrors the installed share/kelvano/Bds); empty when they were not built.
inline QString dossierListes()
{
    const QString dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
    return QFileInfo::exists(dossier + QStringLiteral("/10.bd")) ? dossier : QString();
}

// A field of /proc/self/status ("VmRSS:", "VmHWM:"), in kB; -1 without one.
inline long memoireKo(const char *champ)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.startsWith(champ))
            return ligne.mid(int(qstrlen(champ))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A marker of kind `genre` (gfD..gfBD) placed from cell (c, r), as the
// arrow buttons place it.
inline TImg fleche(int genre, int c, int r)
{
    TImg f;
    f.Tag = genre;
    const QPoint place = positionFleche(TGenreFleche(genre), c, r);
    f.Left = place.x();
    f.Top = place.y();
    return f;
}

// An 800 x 600 photograph shown over 8 x 6 cells from column 10, row 12.
inline void poserPhoto(GridDocument &doc)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient degrade(0, 0, 800, 600);
    degrade.setColorAt(0, Qt::darkBlue);
    degrade.setColorAt(1, Qt::yellow);
    p.fillRect(photo.rect(), degrade);
    p.end();
    doc.image.picture = photo;
    doc.image.Shown = true;
    doc.image.Width = 8 * Pas;
    doc.image.Height = 6 * Pas;
    doc.image.Left = 10 * Pas - 71;
    doc.image.Top = 12 * Pas - 30;
}

} // namespace kelvano::bench
