#pragma once

// Two ways to make writes fail for want of room, for the tests of every
// writer: a small tmpfs mounted on a folder and filled up (a real full
// disk; needs root, as in CI), and a limit on the size of the files this
// process writes (EFBIG; works for any user).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/resource.h>
#endif

namespace kelvano::test {

// A tmpfs of `taille` bytes mounted on `dossier` while alive, then filled
// until only `libre` bytes are left (in a file named "remplissage").
class DisquePlein
{
public:
    DisquePlein(const QString &dossier, qint64 taille, qint64 libre)
        : m_dossier(dossier)
    {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(taille);
        if (::mount("tmpfs", QFile::encodeName(dossier).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_raison = QStringLiteral("a tmpfs cannot be mounted here (%1): it needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_monte = true;
        QFile remplissage(QDir(dossier).filePath(QStringLiteral("remplissage")));
        if (!remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            m_raison = QStringLiteral("cannot fill the tmpfs");
            return;
        }
        const QByteArray bloc(4096, 'x');
        while (remplissage.write(bloc) == bloc.size()) {
        }
        remplissage.close();
        // Give back what should stay free.
        if (!remplissage.resize(std::max<qint64>(0, remplissage.size() - libre)))
            m_raison = QStringLiteral("cannot free room on the tmpfs");
#else
        Q_UNUSED(taille);
        Q_UNUSED(libre);
        m_raison = QStringLiteral("tmpfs needs Linux");
#endif
    }
    ~DisquePlein()
    {
#ifdef Q_OS_LINUX
        if (m_monte)
            ::umount2(QFile::encodeName(m_dossier).constData(), MNT_DETACH);
#endif
    }
    DisquePlein(const DisquePlein &) = delete;
    DisquePlein &operator=(const DisquePlein &) = delete;

    // Empty when the full disk is in place; else why not (for QSKIP).
    const QString &raison() const { return m_raison; }

private:
    QString m_dossier;
    QString m_raison;
    bool m_monte = false;
};

// While alive, no file this process writes grows past `taille` bytes.
class LimiteTailleFichier
{
public:
    explicit LimiteTailleFichier(qint64 taille)
    {
#ifdef Q_OS_LINUX
        // The signal would end the process; the write fails with EFBIG instead.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_avant);
        rlimit limite = m_avant;
        limite.rlim_cur = rlim_t(taille);
        m_active = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
#else
        Q_UNUSED(taille);
#endif
    }
    ~LimiteTailleFichier()
    {
#ifdef Q_OS_LINUX
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
#endif
    }
    LimiteTailleFichier(const LimiteTailleFichier &) = delete;
    LimiteTailleFichier &operator=(const LimiteTailleFichier &) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
#ifdef Q_OS_LINUX
    rlimit m_avant{};
    void (*m_signal)(int) = SIG_DFL;
#endif
};

} // namespace kelvano::test
