#include "PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace kelvano {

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

QImage decoderImage(const QByteArray &octets, const QString &suffixe, QString *erreur)
{
    const QString ext = suffixe.toLower();
    if (!extensionImageConnue(ext)) {
        if (erreur)
            *erreur = QStringLiteral("Extension de fichier image inconnue (.%1)").arg(suffixe);
        return {};
    }
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    const QByteArray format = ext == QLatin1String("jpeg") ? QByteArray("jpg")
                              : ext == QLatin1String("tif") ? QByteArray("tiff")
                                                             : ext.toLatin1();
    QImageReader lecteur(&tampon, format);
    QImage image = lecteur.read();
    if (image.isNull() && erreur)
        *erreur = QStringLiteral("Image non valide (%1)").arg(lecteur.errorString());
    return image;
}

} // namespace kelvano
