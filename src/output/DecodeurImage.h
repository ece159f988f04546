#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace kelvano {

// The picture formats the overlay accepts, by lower-case extension.
QStringList extensionsImage();
bool extensionImageConnue(const QString &suffixe);

// "Extension de fichier image inconnue (.%s)", the extension cut as a
// message quotes a text.
QString messageExtensionInconnue(const QString &suffixe);

// "Image non valide : "<chemin>"", the path cut as a message quotes it.
QString messageImageNonValide(const QString &chemin);

// Decodes a picture file's bytes, the format chosen by the file's extension
// (as the overlay loads it). On failure returns a null image and sets
// `erreur` to the French message to show, e.g.
// "Extension de fichier image inconnue (.xyz)".
QImage decoderImage(const QByteArray &octets, const QString &suffixe, QString *erreur);

} // namespace kelvano
