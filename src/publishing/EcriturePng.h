#pragma once

class QIODevice;
class QImage;

namespace kelvano {

// Writes `image` (Format_RGB32) into `sortie` as an 8-bit RGB PNG with its
// resolution, at zlib's fastest level and with the one cheap "Sub" filter:
// a page of flat colour and sharp lines compresses about as well, and a
// 5315 x 5315 page is written in a fraction of the time libpng's adaptive
// filters take through QImageWriter. False when libpng or the device fails.
bool ecrirePng(QIODevice &sortie, const QImage &image);

} // namespace kelvano
