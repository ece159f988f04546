#include "Messages.h"

#include "document/Conversions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPoint>
#include <QShowEvent>

namespace kelvano {

int StrToInt(const QString &texte)
{
    const std::optional<int> v = convertirEntier(texte);
    if (!v)
        throw KelvanoError(messageEntierIncorrect(texte));
    return *v;
}

void MessagePlain(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KELVANO"), message, QMessageBox::Ok, parent);
    // The help texts are laid out line by line: room for the longest line,
    // so that none is wrapped.
    if (auto *texte = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        int largeur = 0;
        for (const QString &ligne : message.split(QLatin1Char('\n')))
            largeur = std::max(largeur, texte->fontMetrics().horizontalAdvance(ligne));
        texte->setMinimumWidth(std::min(largeur + 8, 900));
    }
    box.exec();
}

namespace {
// A message box that moves itself to a fixed screen position once shown.
class PlacedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    QPoint place;
    bool placed = false;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        if (placed)
            move(place);
    }
};
} // namespace

bool Confirmation(QWidget *parent, const QString &message, const QPoint *at)
{
    PlacedMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), message,
                         QMessageBox::Ok | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::No);
    if (at) {
        box.place = *at;
        box.placed = true;
    }
    return box.exec() == QMessageBox::Ok;
}

bool QuestionOuiNon(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("KELVANO"), question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ErrorBox(QWidget *parent, const QString &message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QStringLiteral("KELVANO"), text, QMessageBox::Ok, parent);
    box.exec();
}

void runHandler(QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
    } catch (const KelvanoError &e) {
        ErrorBox(parent, e.message());
    }
}

} // namespace kelvano
