#pragma once

#include "fill/Remplissage.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QThread;

namespace kelvano {

class TForm1;

// Adds "Remplir la grille", "Autre solution", "Remplir la sélection" and
// "Remplir le mot" to the main window's Grille menu (their panels open
// beside the grid), "Vider le mot" to its Édition menu, and the commands
// on parts of the grid to the grid's context menu.
void installerRemplissage(TForm1 &form);

// "Vider le mot": empties the letter cells of the answer through the current
// cell in the writing direction, as one step to undo. False when the cell
// is in no answer or the answer is empty already.
bool viderMot(TForm1 &form);

// The author's banned words ("Mots exclus"), empty without a dictionary window.
QStringList motsExclus(TForm1 &form);

// "Remplir la grille": fills the grid on a worker thread (the filler gets
// its own copy of the grid and of the word tables), shows the progress and
// lets the author stop it; the letters are written in one go, one step to
// undo. Says where the grid cannot be filled, or that time ran out.
class PanneauRemplissage : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauRemplissage(TForm1 &form);
    ~PanneauRemplissage() override;

    void remplir();
    // A different fill of the grid the last fill started from.
    void autreSolution();
    // Fills only the empty cells of the answers through the selected cells.
    void remplirSelection();
    // After a time-out: the same search again, without a time limit (the
    // author stops it).
    void continuer();
    void arreter();
    // The quality level chosen in the panel ("Exigence").
    Exigence exigence() const;
    bool enCours() const { return m_fil != nullptr; }

    QLabel *Etat = nullptr;
    QLabel *Progression = nullptr;
    QPushButton *Arreter = nullptr;
    QPushButton *Autre = nullptr;
    QPushButton *Relancer = nullptr;
    QPushButton *Continuer = nullptr;
    QComboBox *Exigences = nullptr;
    // Theme words, separated by commas or spaces.
    QLineEdit *MotsImposes = nullptr;
    QListWidget *EnCause = nullptr; // the runs that cannot be filled, or that time ran out on

    // How long a search runs before the author is asked to go on.
    std::chrono::milliseconds delai = std::chrono::seconds(60);

signals:
    // The search ended (filled, no fill, time out, stopped); the result is
    // already applied.
    void termine(kelvano::IssueRemplissage issue);

private:
    // Fills `depart`; the letters of `aEffacer` (an earlier fill) go when
    // the new fill is written.
    void lancer(const GridDocument &depart, const OptionsRemplissage &options, const QVector<QPoint> &aEffacer);
    // The panel's choices (level, theme words, banned words) and a new seed.
    OptionsRemplissage optionsChoisies();
    void recevoirProgres(const ProgresRemplissage &p);
    void recevoirResultat(const ResultatRemplissage &r);
    void actualiserBoutons();
    // Lists the runs to look at, and goes to the first.
    void montrerEnCause(const QVector<Emplacement> &enCause);
    void choisirEnCause(QListWidgetItem *item);

    TForm1 &m_form;
    QThread *m_fil = nullptr;
    std::shared_ptr<std::atomic<bool>> m_arret;
    // The grid when the running fill started, to tell whether the author
    // changed it meanwhile.
    GridDocument m_attendu;
    QVector<QPoint> m_aEffacer;
    // The last search, for "Continuer".
    GridDocument m_depart;
    OptionsRemplissage m_options;
    std::uint64_t m_graine = 0;
    // The last fill written: its letters (to undo it for "Autre solution")
    // and its words (not to place them again there).
    QVector<QPair<QPoint, QChar>> m_lettres;
    QVector<MotPlace> m_mots;
};

} // namespace kelvano
