#include "FichierBitmap.h"

#include "document/Conversions.h"
#include "document/EcritureFichier.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <climits>

namespace kelvano {

QString erreurCreation(const QString &chemin, const QString &raison)
{
    return messageCreationImpossible(QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath()), raison);
}

QString avecExtensionBmp(const QString &nom)
{
    if (nom.isEmpty() || !QFileInfo(nom).suffix().isEmpty())
        return nom;
    return nom.endsWith(QLatin1Char('.')) ? nom + QStringLiteral("BMP") : nom + QStringLiteral(".BMP");
}

QString ecrireBitmap(const QImage &image, const QString &chemin)
{
    EcritureFichier fichier(chemin);
    if (!fichier.ouvrir())
        return fichier.erreur();
    QImageWriter ecrivain(&fichier, QByteArrayLiteral("bmp"));
    if (!ecrivain.write(image))
        fichier.echouer(QStringLiteral("L'image n'a pas pu être codée en bitmap"));
    if (!fichier.valider())
        return fichier.erreur();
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
