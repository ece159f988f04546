#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kelvano {

class MesMots;

// "Mes mots" (or "Mots exclus"): the list as plain text, one word a line, to edit
// freely. "Enregistrer" keeps the new list only when every line is a word
// (otherwise it says which lines are not, and the dialog stays open), and
// writes the file; "Annuler" leaves the list as it was.
class DialogueMesMots : public QDialog
{
    Q_OBJECT
public:
    DialogueMesMots(MesMots &mesMots, QWidget *parent);

    QLabel *Aide = nullptr;
    QPlainTextEdit *Liste = nullptr;
    QPushButton *Enregistrer = nullptr;
    QPushButton *Annuler = nullptr;

public slots:
    void accept() override;

private:
    MesMots &m_mesMots;
};

} // namespace kelvano
