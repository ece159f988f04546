#pragma once

// Named pipes for the tests of what must never wait on one: a reader that
// opens a pipe as a file blocks until a writer comes.
#include <QFile>
#include <QString>

#include <chrono>
#include <future>
#include <optional>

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

} // namespace kelvano::test
