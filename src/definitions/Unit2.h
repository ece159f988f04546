#pragma once

#include <QWidget>

namespace kelvano {

class TForm1;

// The definitions dialog "Dialogue des définitions".
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(TForm1 *form1);
};

} // namespace kelvano
