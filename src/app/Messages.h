#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;
class QPoint;

namespace kelvano {

// An error raised by a handler with the platform's French wording; shown in
// the standard error box, the handler being abandoned at that point.
class KelvanoError : public std::runtime_error
{
public:
    explicit KelvanoError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Integer conversion of a box's text; throws KelvanoError with the
// conversion message when the text is not an integer.
int StrToInt(const QString &texte);

// The plain message box: title "KELVANO", no icon, one OK button.
void MessagePlain(QWidget *parent, const QString &message);
// The confirmation box: OK and No, OK the default, No on Escape. True on OK.
// When `at` is given the box's top-left corner is placed there.
bool Confirmation(QWidget *parent, const QString &message, const QPoint *at = nullptr);
// A question with Oui and Non, Non the default and on Escape. True on Oui.
bool QuestionOuiNon(QWidget *parent, const QString &question);
// The standard error box: title "KELVANO", error icon, one OK, the message
// with a full stop added.
void ErrorBox(QWidget *parent, const QString &message);

// Runs a handler body; a KelvanoError it throws is shown in the error box.
void runHandler(QWidget *parent, const std::function<void()> &body);

} // namespace kelvano
