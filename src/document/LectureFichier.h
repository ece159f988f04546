#pragma once

#include <QByteArray>
#include <QString>

namespace kelvano {

// No puzzle or overlay picture comes near this; it stops a huge file from
// filling the memory.
constexpr qint64 TailleMaxFichierUtilisateur = 64 * 1024 * 1024;

// Reads a file the user named (a puzzle, its picture, a word list of the
// author's) whole. Only a regular file is read: a named pipe or a device
// could block forever or never end, so it is refused before anything waits
// on it (checked before opening, opened non-blocking, checked again once
// open). Returns false with, in `raison`, why in French (to follow
// "Impossible d'ouvrir le fichier ..."); a file of more than `tailleMax`
// bytes is refused as too large.
bool lireFichierUtilisateur(const QString &chemin, qint64 tailleMax, QByteArray *octets, QString *raison);

// Why `chemin`, which exists, is not a file that can be read or replaced
// (a folder, a named pipe, a device...); empty for a regular file or a
// path that names nothing. Links are followed.
QString raisonFichierSpecial(const QString &chemin);

} // namespace kelvano
