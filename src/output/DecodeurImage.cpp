#include "DecodeurImage.h"

#include "document/Conversions.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdlib>

namespace kelvano {

namespace {

const QString TexteImageNonValide = QStringLiteral("Image non valide");

// Metafiles carry no pixel size of their own that fits the overlay; they are
// drawn at their natural size, held to a sane range since the overlay
// stretches the result anyway.
constexpr int CoteMaxMetafichier = 2048;

QImage rendreSvg(const QByteArray &svg)
{
    QSvgRenderer rendu(svg);
    if (!rendu.isValid())
        return {};
    QSizeF taille = rendu.defaultSize();
    if (taille.isEmpty())
        taille = rendu.viewBoxF().size();
    if (taille.isEmpty())
        return {};
    if (taille.width() > CoteMaxMetafichier || taille.height() > CoteMaxMetafichier)
        taille.scale(CoteMaxMetafichier, CoteMaxMetafichier, Qt::KeepAspectRatio);
    const QSize pixels(std::max(1, qRound(taille.width())), std::max(1, qRound(taille.height())));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    rendu.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    return image;
}

// WMF through libwmf's SVG device: its raster devices mis-fill shapes.
QByteArray wmfVersSvg(const QByteArray &octets)
{
    if (octets.isEmpty())
        return {};
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long drapeaux = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR
                                   | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, drapeaux, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    // libwmf reads from a buffer it does not own; keep our copy alive.
    QByteArray copie = octets;
    QByteArray svg;
    wmfD_Rect cadre{};
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copie.data()), long(copie.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &cadre) == wmf_E_None) {
            wmf_svg_t *svgDev = WMF_SVG_GetData(api);
            svgDev->out = wmf_stream_create(api, nullptr);
            svgDev->Description = const_cast<char *>("Kelvano");
            svgDev->bbox = cadre;
            unsigned int largeur = 0, hauteur = 0;
            wmf_display_size(api, &largeur, &hauteur, 72, 72);
            svgDev->width = largeur;
            svgDev->height = hauteur;
            svgDev->flags |= WMF_SVG_INLINE_IMAGES;
            const bool joue = wmf_play(api, 0, &cadre) == wmf_E_None;
            char *tampon = nullptr;
            unsigned long longueur = 0;
            wmf_stream_destroy(api, svgDev->out, &tampon, &longueur);
            if (joue && tampon)
                svg = QByteArray(tampon, qsizetype(longueur));
            if (tampon)
                wmf_free(api, tampon);
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

QByteArray emfVersSvg(const QByteArray &octets)
{
    if (octets.isEmpty())
        return {};
    QByteArray copie = octets;
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char *sortie = nullptr;
    size_t longueur = 0;
    const int ok = emf2svg(copie.data(), size_t(copie.size()), &sortie, &longueur, &options);
    QByteArray svg;
    if (ok && sortie)
        svg = QByteArray(sortie, qsizetype(longueur));
    std::free(sortie);
    return svg;
}

} // namespace

QStringList extensionsImage()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("bmp"), QStringLiteral("ico"),  QStringLiteral("emf"),
            QStringLiteral("wmf"), QStringLiteral("tif"),  QStringLiteral("tiff"),
            QStringLiteral("png")};
}

bool extensionImageConnue(const QString &suffixe)
{
    return extensionsImage().contains(suffixe.toLower());
}

QString messageExtensionInconnue(const QString &suffixe)
{
    return QStringLiteral("Extension de fichier image inconnue (.%1)").arg(citation(suffixe));
}

QString messageImageNonValide(const QString &chemin)
{
    return QStringLiteral("%1 : \"%2\"").arg(TexteImageNonValide, citationChemin(chemin));
}

QImage decoderImage(const QByteArray &octets, const QString &suffixe, QString *erreur)
{
    const QString ext = suffixe.toLower();
    if (!extensionImageConnue(ext)) {
        if (erreur)
            *erreur = messageExtensionInconnue(suffixe);
        return {};
    }
    QImage image;
    if (ext == QLatin1String("wmf")) {
        image = rendreSvg(wmfVersSvg(octets));
    } else if (ext == QLatin1String("emf")) {
        image = rendreSvg(emfVersSvg(octets));
    } else {
        QBuffer tampon;
        tampon.setData(octets);
        tampon.open(QIODevice::ReadOnly);
        const QByteArray format = ext == QLatin1String("jpeg") ? QByteArray("jpg")
                                  : ext == QLatin1String("tif") ? QByteArray("tiff")
                                                                 : ext.toLatin1();
        QImageReader lecteur(&tampon, format);
        // The extension alone decides the format: a PNG named .bmp is not
        // a bitmap.
        lecteur.setAutoDetectImageFormat(false);
        image = lecteur.read();
    }
    if (image.isNull() && erreur)
        *erreur = TexteImageNonValide;
    return image;
}

} // namespace kelvano
