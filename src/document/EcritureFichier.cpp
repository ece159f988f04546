#include "EcritureFichier.h"

#include "document/Conversions.h"
#include "document/LectureFichier.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kelvano {

EcritureFichier::EcritureFichier(const QString &chemin)
    : m_chemin(chemin), m_fichier(chemin)
{
}

EcritureFichier::~EcritureFichier()
{
    if (!m_valide)
        abandonner();
}

void EcritureFichier::echecSysteme(int code)
{
    if (m_raison.isEmpty())
        m_raison = raisonEchecFichier(m_chemin, true, m_fichier, code);
}

void EcritureFichier::echouer(const QString &raison)
{
    if (m_raison.isEmpty())
        m_raison = raison.isEmpty() ? QStringLiteral("Erreur d'écriture sur le disque") : raison;
}

QString EcritureFichier::erreur() const
{
    return messageCreationImpossible(QDir::toNativeSeparators(QFileInfo(m_chemin).absoluteFilePath()), m_raison);
}

bool EcritureFichier::ouvrir()
{
    m_raison.clear();
    m_ecrits = 0;
    m_valide = false;
    // Replacing a pipe or a device by a regular file would break what uses
    // it (as root, /dev/null itself).
    if (const QString special = raisonFichierSpecial(m_chemin); !special.isEmpty()) {
        m_raison = special.startsWith(QLatin1String("Ce n'est pas"))
                       ? special + QStringLiteral(" : il n'est pas remplacé")
                       : special;
        return false;
    }
    // Unbuffered: each write reaches the file at once and its failure is
    // seen there, not at a flush that commit() may not report.
    errno = 0;
    if (!m_fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        echecSysteme(errno);
        return false;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 EcritureFichier::writeData(const char *donnees, qint64 taille)
{
    if (!m_raison.isEmpty() || !m_fichier.isOpen())
        return -1;
    errno = 0;
    const qint64 ecrits = m_fichier.write(donnees, taille);
    if (ecrits != taille) {
        echecSysteme(errno == 0 ? ENOSPC : errno);
        return -1;
    }
    m_ecrits += ecrits;
    return ecrits;
}

bool EcritureFichier::valider()
{
    if (m_valide)
        return true;
    if (!m_fichier.isOpen()) {
        echouer(QString());
        return false;
    }
    errno = 0;
    if (m_raison.isEmpty() && (!m_fichier.flush() || m_fichier.error() != QFileDevice::NoError))
        echecSysteme(errno);
#ifdef Q_OS_UNIX
    // What the system still holds must reach the disk before the old file
    // goes: a full disk can show only here.
    if (m_raison.isEmpty() && ::fsync(m_fichier.handle()) != 0 && errno != EINVAL && errno != EROFS)
        echecSysteme(errno);
#endif
    // Nothing lost on the way.
    if (m_raison.isEmpty() && m_fichier.size() != m_ecrits)
        echecSysteme(ENOSPC);
    if (!m_raison.isEmpty()) {
        abandonner();
        return false;
    }
    errno = 0;
    if (!m_fichier.commit()) {
        echecSysteme(errno);
        QIODevice::close();
        return false;
    }
    m_valide = true;
    QIODevice::close();
    return true;
}

void EcritureFichier::abandonner()
{
    if (m_fichier.isOpen()) {
        // A cancelled commit only removes the temporary file.
        m_fichier.cancelWriting();
        m_fichier.commit();
    }
    if (isOpen())
        QIODevice::close();
}

QString ecrireFichierEntier(const QString &chemin, const QByteArray &octets)
{
    EcritureFichier fichier(chemin);
    if (!fichier.ouvrir())
        return fichier.erreur();
    if (fichier.write(octets) != octets.size() && !fichier.echoue())
        fichier.echouer(QString());
    if (!fichier.valider())
        return fichier.erreur();
    return {};
}

} // namespace kelvano
