#include "FichierBitmap.h"

#include "document/Conversions.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <climits>

namespace kelvano {

QString erreurCreation(const QString &chemin, const QString &raisonQt)
{
    return messageCreationImpossible(QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath()),
                                     raisonEchecFichier(chemin, true, raisonQt));
}

QString avecExtensionBmp(const QString &nom)
{
    if (nom.isEmpty() || !QFileInfo(nom).suffix().isEmpty())
        return nom;
    return nom.endsWith(QLatin1Char('.')) ? nom + QStringLiteral("BMP") : nom + QStringLiteral(".BMP");
}

QString ecrireBitmap(const QImage &image, const QString &chemin)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return erreurCreation(chemin, fichier.errorString());
    QImageWriter ecrivain(&fichier, QByteArrayLiteral("bmp"));
    if (!ecrivain.write(image)) {
        fichier.cancelWriting();
        return erreurCreation(chemin, ecrivain.errorString());
    }
    if (!fichier.commit())
        return erreurCreation(chemin, fichier.errorString());
    return QString();
}

QRect rectImpression(const QSize &image, const QSize &imprimable, int resolution)
{
    if (image.isEmpty() || imprimable.isEmpty() || resolution <= 0)
        return QRect();
    // At 1200 dpi, three dots per pixel made a 17 x 10 grid 7.8 cm wide.
    const qint64 echelle = qint64(EchelleImpression) * resolution;
    const QSize voulu(int(std::min<qint64>(image.width() * echelle / ResolutionImpression, INT_MAX)),
                      int(std::min<qint64>(image.height() * echelle / ResolutionImpression, INT_MAX)));
    if (voulu.width() <= imprimable.width() && voulu.height() <= imprimable.height())
        return QRect(QPoint(0, 0), voulu);
    // Too big for the page: shrink the whole picture rather than cut it off.
    return QRect(QPoint(0, 0), image.scaled(imprimable, Qt::KeepAspectRatio));
}

} // namespace kelvano
