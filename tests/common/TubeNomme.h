#pragma once

// Named pipes for the tests of what must never wait on one: a reader that
// opens a pipe as a file blocks until a writer comes.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvano::test {

inline bool creerTube(const QString &chemin)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(chemin).constData(), 0600) == 0;
#else
    Q_UNUSED(chemin);
    return false;
#endif
}

// Runs `lecture` (which reads `tube`) in a thread; its result, or nothing
// when it was still waiting after 20 s: the pipe is then opened and closed
// for writing, which frees it, so that the test fails instead of hanging.
template<typename Lecture>
auto sansAttente(const QString &tube, Lecture lecture) -> std::optional<decltype(lecture())>
{
    auto resultat = std::async(std::launch::async, lecture);
    if (resultat.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return resultat.get();
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(tube).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
#endif
    resultat.wait();
    return std::nullopt;
}

// For a reader that must run on this thread (a window's command): while
// alive, a watchdog frees `tube` if it is still waited on after 20 s, so
// that the test fails instead of hanging.
class GardeTube
{
public:
    explicit GardeTube(const QString &tube)
        : m_tube(QFile::encodeName(tube)), m_fil([this] {
              std::unique_lock verrou(m_mutex);
              if (m_fini.wait_for(verrou, std::chrono::seconds(20), [this] { return m_arret; }))
                  return;
              m_libere = true;
#ifdef Q_OS_UNIX
              const int fd = ::open(m_tube.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
#endif
          })
    {
    }
    ~GardeTube() { arreter(); }
    // Stops the watchdog; true when it had to free the pipe.
    bool arreter()
    {
        {
            std::lock_guard verrou(m_mutex);
            m_arret = true;
        }
        m_fini.notify_all();
        if (m_fil.joinable())
            m_fil.join();
        return m_libere;
    }

private:
    QByteArray m_tube;
    std::mutex m_mutex;
    std::condition_variable m_fini;
    bool m_arret = false;
    std::atomic<bool> m_libere{false};
    std::thread m_fil;
};

} // namespace kelvano::test
