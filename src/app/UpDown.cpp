/*
 * Steps a number held in a line edit up or down with two small buttons. A step takes the box's
 * text as its starting point if it parses as an integer, otherwise the last position kept here,
 * and writes the result back only if the text differs.
 */
#include "UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvano {

UpDown::UpDown(QLineEdit *associate, int min, int max, QWidget *parent)
    : QWidget(parent), m_associate(associate), m_min(min), m_max(max), m_position(min)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *haut = new QToolButton(this);
    auto *bas = new QToolButton(this);
    haut->setArrowType(Qt::UpArrow);
    bas->setArrowType(Qt::DownArrow);
    haut->setAccessibleName(QStringLiteral("Augmenter"));
    bas->setAccessibleName(QStringLiteral("Diminuer"));
    for (QToolButton *b : {haut, bas}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setMaximumWidth(15);
        layout->addWidget(b);
    }
    connect(haut, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(bas, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::step(int delta)
{
    // The spinner follows what was typed in its box, when that is a number.
    bool ok = false;
    const int valeur = m_associate->text().toInt(&ok);
    if (ok)
        m_position = std::clamp(valeur, m_min, m_max);
    // The typed value was clamped before the step, so with a range of 1 to 50 a typed 500 steps
    // down to 49, and a step up at 50 stays at 50.
    m_position = std::clamp(m_position + delta, m_min, m_max);
    const QString texte = QString::number(m_position);
    if (m_associate->text() != texte)
        m_associate->setText(texte);
}

} // namespace kelvano
