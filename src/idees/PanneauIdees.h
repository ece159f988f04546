#pragma once

#include "idees/IdeesDefinitions.h"
#include "idees/ReponsesGrille.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvano {

class TForm1;

// "Idées de définitions": beside the grid, the ideas of clues for the
// answer through the current cell in the writing direction (on a definition
// cell, for the answer its clue announces), computed off the keyboard's
// path. A click on an idea opens the definitions dialog on that answer's
// definition cell with the idea in the place of its clue.
class PanneauIdees : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauIdees(TForm1 &form);

    static QString titre();

    // Shows the panel and follows the current answer.
    void ouvrir();
    // Finds the current answer now and asks for its ideas when it changed.
    void actualiser();
    // Opens the definitions dialog with `idee` in the place of the answer's clue.
    void appliquer(const Idee &idee);

    const std::optional<ReponseGrille> &reponse() const { return m_reponse; }
    const QVector<Idee> &idees() const { return m_idees; }

    QLabel *Titre = nullptr;
    QLabel *Definition = nullptr;
    QLabel *Etat = nullptr;
    QTreeWidget *Liste = nullptr;

signals:
    // The ideas of the current answer are shown.
    void ideesAffichees();

private:
    void planifier();
    void recevoir(const QString &mot, const QVector<Idee> &idees);

    TForm1 &m_form;
    QTimer m_minuteur;
    std::optional<ReponseGrille> m_reponse;
    QString m_motDemande; // the answer whose ideas are awaited or shown
    QVector<Idee> m_idees;
};

} // namespace kelvano
