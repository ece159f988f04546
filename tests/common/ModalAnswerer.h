#pragma once

// Answers the modal windows a command opens while a test runs it: message
// boxes, file dialogs, colour dialogs... A command's exec() blocks the test,
// so a timer looks at the active modal window from inside that nested event
// loop and hands each new one to the next step.
//
//     ModalAnswerer answerer({clickButton("Non"), chooseFile(path)});
//     form.Charger->click();
//     QVERIFY(answerer.done());
//
// With no steps given, or once they are used up, each message box is
// answered with OK (defaultStep; any other window then fails the test and is
// closed, rather than leaving the command hanging). Only one answerer may be
// alive at a time: two would race for the same windows.

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

// What one window is answered with.
using ModalStep = std::function<void(QWidget *)>;

namespace modal_detail {

// A step met a window it cannot answer: the test fails, and the window is
// closed so that the command returns instead of hanging.
inline void failAndClose(QWidget *w, const QString &why)
{
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

} // namespace modal_detail

// Clicks the window's button with this caption ('&' ignored).
inline ModalStep clickButton(const QString &caption)
{
    return [caption](QWidget *w) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text().remove(QLatin1Char('&')) == caption) {
                b->click();
                return;
            }
        modal_detail::failAndClose(w, QStringLiteral("no button \"%1\" in \"%2\"").arg(caption, w->windowTitle()));
    };
}

// Presses a message box's standard button, whatever its caption.
inline ModalStep pressButton(QMessageBox::StandardButton which)
{
    return [which](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (QAbstractButton *b = box ? box->button(which) : nullptr)
            b->click();
        else
            modal_detail::failAndClose(w, QStringLiteral("no such button in \"%1\"").arg(w->windowTitle()));
    };
}

inline ModalStep pressOk() { return pressButton(QMessageBox::Ok); }

// Chooses `path` in a file dialog and accepts it as the dialog's own button
// does (QFileDialog checks the name before closing).
inline ModalStep chooseFile(const QString &path)
{
    return [path](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        if (!d)
            return modal_detail::failAndClose(w, QStringLiteral("not a file dialog: \"%1\"").arg(w->windowTitle()));
        d->selectFile(path);
        static_cast<QDialog *>(d)->accept(); // QFileDialog::accept is protected
    };
}

// Sets the colour in a colour dialog and accepts it.
inline ModalStep chooseColour(const QColor &colour)
{
    return [colour](QWidget *w) {
        auto *d = qobject_cast<QColorDialog *>(w);
        if (!d)
            return modal_detail::failAndClose(w, QStringLiteral("not a colour dialog: \"%1\"").arg(w->windowTitle()));
        d->setCurrentColor(colour);
        d->accept();
    };
}

// Accepts or cancels a dialog as it stands.
inline ModalStep acceptDialog()
{
    return [](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->accept();
        else
            modal_detail::failAndClose(w, QStringLiteral("not a dialog: \"%1\"").arg(w->windowTitle()));
    };
}

inline ModalStep rejectDialog()
{
    return [](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            modal_detail::failAndClose(w, QStringLiteral("not a dialog: \"%1\"").arg(w->windowTitle()));
    };
}

class ModalAnswerer
{
public:
    // What a message box showed.
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };

    explicit ModalAnswerer(QList<ModalStep> steps = {}) : m_steps(std::move(steps))
    {
        if (s_alive)
            QTest::qFail("two ModalAnswerers alive at once", __FILE__, __LINE__);
        s_alive = true;
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(5);
    }
    ~ModalAnswerer() { s_alive = false; }
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    // Every step was used.
    bool done() const { return m_steps.isEmpty(); }

    // Every message box met, in order (the test may clear it between commands).
    QList<Box> boxes;
    QStringList texts() const
    {
        QStringList t;
        for (const Box &b : boxes)
            t << b.text;
        return t;
    }

    // Answers the windows met once the steps are used up.
    ModalStep defaultStep = pressOk();
    // Runs first on every window met, for tests that note more than the boxes.
    ModalStep observer;

private:
    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        // A window its step left open is not answered again.
        if (!w || w == m_answered)
            return;
        m_answered = w;
        if (auto *box = qobject_cast<QMessageBox *>(w))
            boxes.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
        if (observer)
            observer(w);
        const ModalStep step = m_steps.isEmpty() ? defaultStep : m_steps.takeFirst();
        step(w);
        // Closed: the same dialog may be shown again later and is answered then.
        if (m_answered && !m_answered->isVisible())
            m_answered = nullptr;
    }

    QList<ModalStep> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
    static inline bool s_alive = false;
};
