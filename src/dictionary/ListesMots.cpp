/*
 * Finds the folder of the word lists and reads the files of the wanted lengths whole into memory,
 * one buffer per length. The folder found by the first function is meant for the second, which
 * tests each file itself, so a folder that does not exist shows up as an error on the first file
 * read.
 */
#include "ListesMots.h"

#include "document/Conversions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvano {

QString dossierListesMots(const QString &repCourant, const QString &repProgramme)
{
    const QString courant = QDir(repCourant).filePath(QStringLiteral("Bds"));
    if (QFileInfo(courant).isDir())
        return courant;
    const QDir programme(repProgramme);
    for (const QString &installe : {programme.filePath(QStringLiteral("../share/kelvano/Bds")),
                                    programme.filePath(QStringLiteral("Bds"))}) {
        if (QFileInfo(installe).isDir())
            return QDir::cleanPath(installe);
    }
    return courant;
}

std::optional<QString> chargerListesMots(const QString &dossier, TListesMots &listes, std::uint32_t longueurs)
{
    // Empties every length, even those not asked for, so nothing from an earlier load remains.
    for (QByteArray &liste : listes)
        liste.clear();
    for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
        if (!(longueurs & (1u << n)))
            continue;
        const QString chemin = QDir(dossier).filePath(QStringLiteral("%1.bd").arg(n));
        QFile fichier(chemin);
        const QString complet = QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath());
        // A folder of that name opens on some systems but cannot be read.
        if (QFileInfo(chemin).isDir() || !fichier.open(QIODevice::ReadOnly))
            return messageOuvertureImpossible(complet, raisonEchecFichier(chemin, false, fichier));
        // One read of the file's size (readAll goes by small chunks), then
        // whatever a growing file may still hold.
        QByteArray contenu(fichier.size(), Qt::Uninitialized);
        // The buffer starts uninitialized, so a short read must be cut to the bytes received.
        const qint64 lus = fichier.read(contenu.data(), contenu.size());
        if (lus >= 0) {
            contenu.truncate(lus);
            if (lus == fichier.size())
                contenu += fichier.readAll();
        }
        // Tested after readAll() too, which reports a failure through error() and not through its
        // result.
        if (lus < 0 || fichier.error() != QFileDevice::NoError)
            return messageOuvertureImpossible(complet, raisonEchecFichier(chemin, false, fichier));
        // Stored once the read has succeeded, so a failed length stays empty. The list of 7
        // letters goes to index 5.
        listes[n - PlusCourtMot] = std::move(contenu);
    }
    return std::nullopt;
}

} // namespace kelvano
