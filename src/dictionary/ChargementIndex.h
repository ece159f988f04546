#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace kelvano {

// Builds something long to build (the word index) on a thread of its own,
// so that the windows show and answer meanwhile; whoever needs the result
// before it is there waits for it with attendre().
class ChargementIndex : public QObject
{
    Q_OBJECT

public:
    ChargementIndex();
    // Waits for a build still running (its result is then dropped).
    ~ChargementIndex() override;

    // Runs `travail` on a new thread; once it is done, `livraison` runs on
    // this object's thread to hand its result over: from the event loop, or
    // from attendre() if that comes first. A build still running is waited
    // for and handed over first.
    // With `differe`, the thread starts only at lancer() or attendre().
    void demarrer(std::function<void()> travail, std::function<void()> livraison, bool differe = false);
    // Starts a deferred build (nothing when there is none or it runs).
    void lancer();
    // A build started and not yet handed over.
    bool enCours() const { return m_thread != nullptr; }
    // Returns once the running build is handed over (at once when there is
    // none). The event loop runs meanwhile without user input: the windows
    // repaint and timers run, the author's clicks and keys wait their turn.
    void attendre();

signals:
    // A build was handed over.
    void livre();

private:
    void livrer();

    std::unique_ptr<QThread> m_thread;
    std::function<void()> m_livraison;
    int m_numero = 0; // the build started last
};

} // namespace kelvano
