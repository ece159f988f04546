#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace kelvano {

// The printed page's scale: three printer dots per picture pixel at 300 dpi,
// so one picture pixel is 1/100 inch whatever the printer's resolution.
constexpr int EchelleImpression = 3;
constexpr int ResolutionImpression = 300;

// "Impossible de créer le fichier "<full path>". <raison>", `raison` in French.
QString erreurCreation(const QString &chemin, const QString &raison);

// The export dialog's default extension: a name typed without one gets ".BMP".
QString avecExtensionBmp(const QString &nom);

// Writes `image` to `chemin` as a Windows bitmap, whatever the name's
// extension, replacing any file of that name only once the whole file is
// written. Returns the error text ("Impossible de créer le fichier ...")
// or an empty string on success.
QString ecrireBitmap(const QImage &image, const QString &chemin);

// Where a picture of `image` pixels goes on a page whose printable area is
// `imprimable` device pixels of a printer of `resolution` dots per inch:
// from its top-left corner, at 1/100 inch per picture pixel, or the largest
// proportional size that fits when that is too big.
QRect rectImpression(const QSize &image, const QSize &imprimable, int resolution);

} // namespace kelvano
