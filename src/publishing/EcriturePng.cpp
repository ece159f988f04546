/*
 * Encodes a 32-bit RGB image as an 8-bit RGB PNG, sent row by row to a device through libpng.
 * ecrirePng() owns the libpng structures and frees them whatever the outcome; coder() makes the
 * calls in the order libpng needs. A failed write in ecrireOctets() jumps back to coder(), which
 * returns false.
 */
#include "EcriturePng.h"

#include <QIODevice>
#include <QImage>

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace kelvano {

namespace {

// A short write counts as failure. png_error() does not return.
void ecrireOctets(png_structp png, png_bytep donnees, png_size_t taille)
{
    auto *sortie = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (sortie->write(reinterpret_cast<const char *>(donnees), qint64(taille)) != qint64(taille))
        png_error(png, "write failed");
}

// Given explicitly because a null flush function makes libpng treat the device as a FILE.
void viderRien(png_structp) {}

// libpng reports errors by longjmp: this frame holds no C++ object whose
// destructor a jump would skip.
bool coder(png_structp png, png_infop info, const QImage &image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // RGB32 rows are B, G, R, 0xFF in memory on little-endian machines, and
    // 0xFF, R, G, B on big-endian ones.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // A pixel stored as 30 20 10 FF is written as 10 20 30.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool ecrirePng(QIODevice &sortie, const QImage &image)
{
    // Other formats are refused, not converted, before any byte is written.
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &sortie, &ecrireOctets, &viderRien);
        ok = coder(png, info, image);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

} // namespace kelvano
