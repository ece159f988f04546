#pragma once

#include "idees/ReponsesGrille.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace kelvano {

class TForm1;

// "Liste des mots": every answer of the grid with its direction (its place
// in the tooltip), its clue (or "à écrire") and its word's status; follows
// the puzzle. A
// click goes to the answer in the grid; a clue is edited in place, written
// into its definition cell as the dialog composes it, one step to undo.
class PanneauListeMots : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauListeMots(TForm1 &form);

    static QString titre();

    void ouvrir();
    // Rebuilds the table from the puzzle (kept for later while a clue is
    // being edited).
    void actualiser();
    // Writes `texte` as the clue of answer `ligne`; false, after saying why,
    // when it cannot be.
    bool modifierDefinition(int ligne, const QString &texte);
    // Selects the answer's first cell and its direction in the grid.
    void allerA(int ligne);
    // Says what the last command did, above the table.
    void annoncer(const QString &texte);

    const QVector<ReponseGrille> &reponses() const { return m_reponses; }

    enum Colonne { ColMot, ColSens, ColDefinition, ColEtat, NbColonnes };

    QLabel *Resume = nullptr;
    QTableWidget *Table = nullptr;

private:
    void planifier();
    void itemModifie(QTableWidgetItem *item);

    TForm1 &m_form;
    QTimer m_minuteur;
    QVector<ReponseGrille> m_reponses;
    bool m_remplissage = false; // the table is being filled, not edited
    QString m_annonce;
};

// The answer's clue as the list shows it: its text, or "à écrire".
QString texteDefinitionListe(const ReponseGrille &r);

} // namespace kelvano
