#include "ChargementIndex.h"

#include <QEventLoop>
#include <QThread>

#include <utility>

namespace kelvano {

ChargementIndex::ChargementIndex() = default;

ChargementIndex::~ChargementIndex()
{
    if (m_thread)
        m_thread->wait();
}

void ChargementIndex::demarrer(std::function<void()> travail, std::function<void()> livraison, bool differe)
{
    attendre();
    m_livraison = std::move(livraison);
    m_thread.reset(QThread::create(std::move(travail)));
    // Emitted on the build's thread: queued to this object's. A finish of an
    // earlier build still queued when this one starts must not hand this
    // one over: it would hand over a result not built yet.
    const int numero = ++m_numero;
    connect(m_thread.get(), &QThread::finished, this, [this, numero] {
        if (numero == m_numero)
            livrer();
    });
    if (!differe)
        m_thread->start();
}

void ChargementIndex::lancer()
{
    if (m_thread && !m_thread->isRunning() && !m_thread->isFinished())
        m_thread->start();
}

void ChargementIndex::attendre()
{
    if (!m_thread)
        return;
    lancer();
    if (!m_thread->isFinished()) {
        QEventLoop boucle;
        // Queued as well: a finish between the test and exec() still ends the loop.
        connect(m_thread.get(), &QThread::finished, &boucle, &QEventLoop::quit);
        if (!m_thread->isFinished())
            boucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    livrer();
}

void ChargementIndex::livrer()
{
    // Already handed over (the queued signal after attendre()).
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    // Done before the hand-over runs: a message it shows may let a waiter in.
    if (const std::function<void()> livraison = std::exchange(m_livraison, {}))
        livraison();
    emit livre();
}

} // namespace kelvano
