#pragma once

#include "fill/Remplissage.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QThread;

namespace kelvano {

class TForm1;

// Adds "Remplir la grille", "Autre solution" and "Remplir le mot" to the
// main window's Grille menu; their panels open beside the grid.
void installerRemplissage(TForm1 &form);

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
    void arreter();
    bool enCours() const { return m_fil != nullptr; }

    QLabel *Etat = nullptr;
    QLabel *Progression = nullptr;
    QPushButton *Arreter = nullptr;
    QPushButton *Autre = nullptr;
    QPushButton *Relancer = nullptr;
    QListWidget *EnCause = nullptr; // the runs that cannot be filled

    static constexpr std::chrono::seconds Delai{60};

signals:
    // The search ended (filled, no fill, time out, stopped); the result is
    // already applied.
    void termine(kelvano::IssueRemplissage issue);

private:
    // Fills `depart`; the letters of `aEffacer` (an earlier fill) go when
    // the new fill is written.
    void lancer(const GridDocument &depart, const OptionsRemplissage &options, const QVector<QPoint> &aEffacer);
    void recevoirProgres(const ProgresRemplissage &p);
    void recevoirResultat(const ResultatRemplissage &r);
    void actualiserBoutons();
    void choisirEnCause(QListWidgetItem *item);

    TForm1 &m_form;
    QThread *m_fil = nullptr;
    std::shared_ptr<std::atomic<bool>> m_arret;
    // The grid when the running fill started, to tell whether the author
    // changed it meanwhile.
    GridDocument m_attendu;
    QVector<QPoint> m_aEffacer;
    std::uint64_t m_graine = 0;
    // The last fill written: its letters (to undo it for "Autre solution")
    // and its words (not to place them again there).
    QVector<QPair<QPoint, QChar>> m_lettres;
    QVector<MotPlace> m_mots;
};

} // namespace kelvano
