#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kelvano {

// An up-down spinner attached to the right of a one-line box: each step
// reads the box's value, moves it by one inside [min, max] and writes it
// back into the box, which then runs its change handler. Typed values are
// not held to the range.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(QLineEdit *associate, int min, int max, QWidget *parent = nullptr);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

private:
    void step(int delta);
    QLineEdit *m_associate;
    int m_min;
    int m_max;
    int m_position;
};

} // namespace kelvano
