#pragma once

#include "checker/VerificationGrille.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvano {

class TForm1;

// The "Vérification" panel beside the grid: the problems of the grid grouped
// by kind, each group with its count. Picking a problem makes its first cell
// current and highlights its cells; while the panel is open every problem's
// cells are outlined on the grid and the list follows the author's changes,
// checked again a moment after the last one.
class PanneauVerification : public QWidget
{
    Q_OBJECT

public:
    explicit PanneauVerification(TForm1 *form);

    // "Vérifier la grille": opens the panel (or brings it forward) and checks.
    void VerifierClick();
    // "Placer les flèches": places the arrow of every answer that lacks one
    // from a definition cell beside it that has a clue left without an
    // arrow (flechesAPlacer), and reports the others.
    void PlacerFlechesClick();
    // Checks the grid now and shows the result.
    void actualiser();

    const VerificationGrille &verification() const { return m_verification; }
    // The problem an item of the list stands for; null for a group heading.
    const Probleme *probleme(const QTreeWidgetItem *item) const;

    QLabel *Resume = nullptr;
    QTreeWidget *Liste = nullptr;
    QPushButton *BoutonPlacer = nullptr;

    // A check is due, the author having changed the grid a moment ago.
    bool attenteEnCours() const { return m_attente.isActive(); }
    // How long the panel waits after a change before checking again.
    static constexpr int AttenteMs = 250;

signals:
    // The list shows a fresh check.
    void verifie();

private:
    void remplirListe();
    void choisir(QTreeWidgetItem *item, bool deplacer);
    void fermer();

    TForm1 *m_form;
    QTimer m_attente;
    VerificationGrille m_verification;
    bool m_dejaVerifie = false; // the list shows a check (maybe of no problem)
    QSet<int> m_groupesFermes; // kinds whose group the author collapsed
};

// Creates the panel and adds "Vérifier la grille" (F7) and "Placer les
// flèches" to the main window's Grille menu.
void installerVerification(TForm1 &form);

} // namespace kelvano
