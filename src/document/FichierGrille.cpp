#include "FichierGrille.h"

#include "document/Conversions.h"
#include "document/EcritureFichier.h"
#include "document/LectureFichier.h"
#include "output/DecodeurImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kelvano {

namespace {

bool lireTout(const QString &chemin, QByteArray *octets, QString *erreur)
{
    QString raison;
    if (!lireFichierUtilisateur(chemin, TailleMaxFichierUtilisateur, octets, &raison)) {
        *erreur = messageOuvertureImpossible(chemin, raison);
        return false;
    }
    return true;
}

// The bytes of the overlay's picture file: as it was loaded, or encoded in
// the format its name gives when only the decoded picture is known.
QByteArray octetsImage(const GridDocument &doc)
{
    if (!doc.image.fileBytes.isEmpty())
        return doc.image.fileBytes;
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, QFileInfo(doc.NomImage).suffix().toLower().toLatin1());
    if (!ecrivain.write(doc.image.picture))
        return {};
    return octets;
}

} // namespace

bool memeFichier(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath()))
        return true;
    if (!fa.exists() || !fb.exists())
        return false;
#ifdef Q_OS_UNIX
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

QString refusSortieSurGrille(const QString &sortie, const QString &cheminGrille, const GridDocument &doc)
{
    if (cheminGrille.isEmpty())
        return {};
    const QString affiche = citationChemin(QDir::toNativeSeparators(QFileInfo(sortie).absoluteFilePath()));
    if (memeFichier(sortie, cheminGrille))
        return QStringLiteral("Impossible de créer le fichier \"%1\" : c'est le fichier de la grille. "
                              "Choisissez un autre nom")
            .arg(affiche);
    if (doc.NomImage != QLatin1String("0") && nomImageValide(nomSansDossier(doc.NomImage))) {
        const QString image = QFileInfo(cheminGrille).absoluteDir().filePath(nomSansDossier(doc.NomImage));
        if (memeFichier(sortie, image))
            return QStringLiteral("Impossible de créer le fichier \"%1\" : c'est l'image de la grille. "
                                  "Choisissez un autre nom")
                .arg(affiche);
    }
    return {};
}

QString messageGrilleSurSonImage(const QString &chemin)
{
    return QStringLiteral("Impossible d'enregistrer la grille sous \"%1\" : ce fichier est son image. "
                          "Choisissez un autre nom")
        .arg(citationChemin(QDir::toNativeSeparators(chemin)));
}

QString messageImageNonRemplacee(const QString &cheminImage)
{
    return QStringLiteral("La grille n'a pas été sauvegardée : le fichier \"%1\" n'a pas été remplacé par "
                          "son image.\nEnregistrez-la dans un autre dossier, ou acceptez de remplacer ce fichier.")
        .arg(citationChemin(QDir::toNativeSeparators(cheminImage)));
}

QString chargerImageGrille(GridDocument &doc, const QString &dossier)
{
    const QString chemin = QDir(dossier).filePath(doc.NomImage);
    QByteArray octets;
    QString erreur;
    if (!lireTout(chemin, &octets, &erreur))
        return erreur;
    const QString suffixe = QFileInfo(doc.NomImage).suffix();
    QImage image = decoderImage(octets, suffixe, &erreur);
    if (image.isNull())
        return extensionImageConnue(suffixe) ? messageImageNonValide(QDir::toNativeSeparators(chemin)) : erreur;
    doc.image.picture = image;
    doc.image.fileBytes = octets;
    doc.image.fileSuffix = suffixe.toLower();
    doc.image.Shown = true;
    return {};
}

LectureGrille lireFichierGrille(const QString &chemin, const GridDocument &courant)
{
    LectureGrille resultat;
    QByteArray octets;
    if (!lireTout(chemin, &octets, &resultat.erreur))
        return resultat;
    resultat = lireGrille(octets, courant);
    if (!resultat.ok && resultat.erreur == messageFichierVide())
        resultat.erreur = messageFichierVide(QDir::toNativeSeparators(chemin));
    if (resultat.ok && resultat.document.NomImage != QLatin1String("0")) {
        const QString erreur = chargerImageGrille(resultat.document, QFileInfo(chemin).absolutePath());
        if (!erreur.isEmpty()) {
            // The puzzle itself is sound; whether to open it without its
            // picture is the author's call.
            resultat.erreurImage = erreur;
            resultat.document.NomImage = QStringLiteral("0");
            resultat.document.image.Shown = false;
            resultat.document.image.picture = QImage();
            resultat.document.image.fileBytes.clear();
            resultat.document.image.fileSuffix.clear();
        }
    }
    return resultat;
}

ResultatSauvegarde sauverFichierGrille(GridDocument &doc, const QString &chemin,
                                       const DemandeRemplacement &remplacer)
{
    ResultatSauvegarde resultat;
    const QByteArray octets = ecrireGrille(doc);

    // The picture goes first, so that a written puzzle never names a
    // picture that is not there.
    if (doc.NomImage != QLatin1String("0") && aUneImage(doc) && nomImageValide(doc.NomImage)) {
        const QString cheminImage = QFileInfo(chemin).absoluteDir().filePath(doc.NomImage);
        // The puzzle's text would replace its own picture.
        if (memeFichier(chemin, cheminImage)) {
            resultat.erreur = messageGrilleSurSonImage(chemin);
            return resultat;
        }
        const QByteArray image = octetsImage(doc);
        if (image.isEmpty()) {
            resultat.erreur = messageCreationImpossible(cheminImage, QStringLiteral("Image non enregistrable"));
            return resultat;
        }
        bool aEcrire = true;
        QFileInfo existant(cheminImage);
        if (existant.exists()) {
            QByteArray present;
            QString raison;
            const bool identique = lireFichierUtilisateur(cheminImage, image.size(), &present, &raison)
                                   && present == image;
            if (identique) {
                aEcrire = false;
            } else if (!remplacer || !remplacer(cheminImage)) {
                resultat.etat = EtatSauvegarde::Annulee;
                resultat.erreur = messageImageNonRemplacee(cheminImage);
                return resultat;
            }
        }
        if (aEcrire) {
            resultat.erreur = ecrireFichierEntier(cheminImage, image);
            if (!resultat.erreur.isEmpty())
                return resultat;
        }
    }

    resultat.erreur = ecrireFichierEntier(chemin, octets);
    resultat.etat = resultat.erreur.isEmpty() ? EtatSauvegarde::Faite : EtatSauvegarde::Echec;
    return resultat;
}

} // namespace kelvano
