#pragma once

#include <QWidget>

namespace kelvano {

class TForm1;

// The dictionary window "Dictionnaire".
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(TForm1 *form1);
    // Releases the word lists and hides the window.
    void Quitter();
};

} // namespace kelvano
