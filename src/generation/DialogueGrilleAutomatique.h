#pragma once

#include "generation/GenerationGrille.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QThread;

namespace kelvano {

class TForm1;

// Adds "Nouvelle grille automatique…" to `menu` as it stands.
void ajouterCommandeGeneration(TForm1 &form, QMenu *menu);

// Asks about unsaved changes, then opens the dialog.
void nouvelleGrilleAutomatique(TForm1 &form);

// Shows `grille` as a new puzzle that no file holds yet: the undo history
// starts again from its empty cells, the grid itself being its one step.
void afficherGrilleGeneree(TForm1 &form, const GridDocument &grille);

// "Nouvelle grille automatique": the size, an optional picture over a block
// of cells, theme words, the quality level and a seed; "Générer" lays, fills and arrows a whole
// grid on a worker thread and shows it in the main window; "Autre grille"
// does it again with another seed.
class DialogueGrilleAutomatique : public QDialog
{
    Q_OBJECT
public:
    explicit DialogueGrilleAutomatique(TForm1 &form);
    ~DialogueGrilleAutomatique() override;

    void generer();
    void autreGrille();
    void arreter();
    bool enCours() const { return m_fil != nullptr; }

    QSpinBox *Lignes = nullptr;
    QSpinBox *Colonnes = nullptr;
    QGroupBox *Image = nullptr; // checkable: with a picture
    QLineEdit *FichierImage = nullptr;
    QPushButton *ChoisirImage = nullptr;
    QSpinBox *LargeurImage = nullptr;
    QSpinBox *HauteurImage = nullptr;
    QSpinBox *ColonneImage = nullptr;
    QSpinBox *LigneImage = nullptr;
    QLineEdit *Imposes = nullptr;
    QComboBox *Exigence = nullptr; // the fill's quality level
    QLineEdit *Graine = nullptr;
    QPushButton *Generer = nullptr;
    QPushButton *AutreGrille = nullptr;
    QPushButton *Arreter = nullptr;
    QPushButton *Fermer = nullptr;
    QLabel *Etat = nullptr;

signals:
    // A generation ended; a grid made is already shown.
    void termine(kelvano::IssueGeneration issue);

protected:
    void reject() override;

private:
    void choisirImage();
    void recevoir(const ResultatGeneration &r);
    void actualiserBoutons();

    TForm1 &m_form;
    QThread *m_fil = nullptr;
    std::shared_ptr<std::atomic<bool>> m_arret;
    bool m_genere = false;
};

} // namespace kelvano
