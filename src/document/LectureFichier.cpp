#include "LectureFichier.h"

#include "document/Conversions.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvano {

namespace {

const QString TropVolumineux = QStringLiteral("Le fichier est trop volumineux");

#ifdef Q_OS_UNIX
// Why a file of this kind is neither read nor replaced; empty for a regular file.
QString raisonType(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("Accès refusé");
    if (S_ISFIFO(mode))
        return QStringLiteral("Ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Ce n'est pas un fichier ordinaire mais un périphérique");
    if (S_ISSOCK(mode))
        return QStringLiteral("Ce n'est pas un fichier ordinaire mais une prise réseau (socket)");
    return QStringLiteral("Ce n'est pas un fichier ordinaire");
}
#endif

} // namespace

QString raisonFichierSpecial(const QString &chemin)
{
#ifdef Q_OS_UNIX
    struct stat s;
    if (::stat(QFile::encodeName(chemin).constData(), &s) != 0)
        return {};
    return raisonType(s.st_mode);
#else
    const QFileInfo info(chemin);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? QStringLiteral("Accès refusé") : QStringLiteral("Ce n'est pas un fichier ordinaire");
#endif
}

bool lireFichierUtilisateur(const QString &chemin, qint64 tailleMax, QByteArray *octets, QString *raison)
{
    octets->clear();
#ifdef Q_OS_UNIX
    const QByteArray nom = QFile::encodeName(chemin);
    auto echec = [&](int code) {
        *raison = raisonEchecFichier(chemin, false, code);
        return false;
    };
    struct stat s;
    if (::stat(nom.constData(), &s) != 0)
        return echec(errno);
    if (const QString type = raisonType(s.st_mode); !type.isEmpty()) {
        *raison = type;
        return false;
    }
    // Non-blocking: should it have become a pipe since, opening it does not
    // wait for a writer.
    const int fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return echec(errno);
    struct Fermeture
    {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    if (::fstat(fd, &s) != 0)
        return echec(errno);
    if (const QString type = raisonType(s.st_mode); !type.isEmpty()) {
        *raison = type;
        return false;
    }
    if (s.st_size > tailleMax) {
        *raison = TropVolumineux;
        return false;
    }
    // The size known, then whatever a growing file may still hold, up to
    // one byte past the limit.
    QByteArray lu(qsizetype(s.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == lu.size()) {
            if (total > tailleMax)
                break;
            lu.resize(qsizetype(std::min<qint64>(tailleMax + 1, qint64(total) * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, lu.data() + total, size_t(lu.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return echec(errno);
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > tailleMax) {
        *raison = TropVolumineux;
        return false;
    }
    lu.truncate(total);
    *octets = std::move(lu);
    return true;
#else
    if (const QString type = raisonFichierSpecial(chemin); !type.isEmpty()) {
        *raison = type;
        return false;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        *raison = raisonEchecFichier(chemin, false, f);
        return false;
    }
    *octets = f.read(tailleMax + 1);
    if (f.error() != QFileDevice::NoError) {
        *raison = raisonEchecFichier(chemin, false, f);
        return false;
    }
    if (octets->size() > tailleMax) {
        octets->clear();
        *raison = TropVolumineux;
        return false;
    }
    return true;
#endif
}

} // namespace kelvano
