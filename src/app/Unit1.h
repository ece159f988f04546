#pragma once

#include "document/GridDocument.h"
#include "document/HistoriqueDocument.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QAction;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace kelvano {

class StringGrid;
class TForm2;
class TForm3;
struct Emplacement;
class TPanImg;
class UpDown;

// The main window: tool bar above, puzzle grid below. It owns the document;
// its handlers carry the system's names. Handlers of each subsystem are
// defined in that subsystem's folder.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The secondary windows, created after the main window.
    void setSecondaryWindows(TForm2 *form2, TForm3 *form3);
    TForm2 *Form2() const { return m_form2; }
    TForm3 *Form3() const { return m_form3; }

    GridDocument &document() { return m_doc; }
    const GridDocument &document() const { return m_doc; }
    StringGrid *grid() const { return SG1; }
    const QString &RepDepart() const { return m_repDepart; }

    // Marks the puzzle as changed since it was last saved or loaded. The
    // changes made to the document within one turn of the event loop (or
    // one keystroke, from its press to its release) make one step of the
    // undo history, named `etape` when given ("Remplir la grille"), else
    // after what changed. A change made from `boite` continues the step of
    // that box's previous change while the author is still editing it.
    // Nothing changed: no step, and the mark stays as it was.
    void marquerModifie(const QString &etape = {}, const QLineEdit *boite = nullptr);
    // The puzzle differs from its file although no step changed it (opened
    // without its picture: a save drops the picture line).
    void marquerDifferentDuFichier();
    // Writes `mot` (A-Z, the run's length) into the run's cells as one step
    // named `etape`. A cell that holds the letter already keeps it as typed,
    // accent included. False when no cell changed.
    bool ecrireMot(const Emplacement &e, const QString &mot, const QString &etape);
    void marquerEnregistre();
    bool estModifie() const { return isWindowModified(); }
    // Records the pending changes as their undo step now rather than at the
    // end of the event-loop turn.
    void validerEtape();
    // A new puzzle in the window (loaded): the undo history starts again.
    void reinitialiserHistorique();
    HistoriqueDocument &historique() { return m_historique; }
    // Undo and redo of the last step (closes the cell editor first).
    void annuler();
    void retablir();
    QAction *actionAnnuler = nullptr, *actionRetablir = nullptr;

    // Opens a puzzle file without asking (command line); false on failure,
    // after showing the error.
    bool ouvrirFichier(const QString &chemin);
    // The puzzle is now that file (loaded or saved): its name in the title,
    // first of the recent puzzles.
    void definirFichierCourant(const QString &chemin);
    // A new puzzle that no file holds yet: no name in the title.
    void oublierFichierCourant();
    const QString &fichierCourant() const { return m_fichierCourant; }
    const QStringList &recents() const { return m_recents; }
    // Opens a recent puzzle; one that no longer exists leaves the list.
    void ouvrirRecent(const QString &chemin);
    // Window place and size, the dialogs' last files and the recent puzzles,
    // kept between runs; writing is enabled by reading them first.
    void lireReglages();
    void ecrireReglages();
    // Asks "Enregistrer les modifications ?" when the puzzle changed;
    // false when the user cancels or a requested save fails.
    bool maybeSave();

    // Puts the document's box texts into the size and picture boxes
    // (each applying its change rule), after a load.
    void appliquerBoites();
    // Shows the overlay from the document's state.
    void actualiserImage();

    // Part of the tool bar, public for the tests and the secondary windows.
    QWidget *CoolBar1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton13 = nullptr, *FSD = nullptr, *Nouveau = nullptr, *Charger = nullptr,
                *Sauver = nullptr, *SauvImg = nullptr, *Imprimer = nullptr, *TexteH = nullptr,
                *TexteV = nullptr, *Definition = nullptr, *FCD = nullptr, *FDB = nullptr,
                *FB = nullptr, *FBD = nullptr, *ToolButton4 = nullptr, *ToolButton14 = nullptr,
                *ToolButton15 = nullptr, *ChargImg = nullptr, *CoulText = nullptr,
                *CoulFond = nullptr;
    QWidget *Panel1 = nullptr, *Panel3 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;             // columns, rows
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr;
    QLineEdit *Edit4 = nullptr, *Edit1 = nullptr, *Edit6 = nullptr, *Edit5 = nullptr; // picture
    UpDown *UpDown4 = nullptr, *UpDown3 = nullptr, *UpDown6 = nullptr, *UpDown5 = nullptr;
    StringGrid *SG1 = nullptr;
    TPanImg *PanImg = nullptr;

    // Panels beside the grid (problems, suggestions...), one tab each,
    // hidden while none is open.
    QTabWidget *PanneauLateral = nullptr;
    void afficherPanneau(QWidget *panneau, const QString &titre);
    void fermerPanneau(QWidget *panneau);
    bool panneauOuvert(const QWidget *panneau) const;

    // The menu bar above the tool bar; new commands go in its menus.
    QMenuBar *BarreMenus = nullptr;
    QMenu *menuFichier = nullptr, *menuRecents = nullptr, *menuEdition = nullptr,
          *menuGrille = nullptr, *menuAide = nullptr;
    QAction *actionSensH = nullptr, *actionSensV = nullptr;
    // The grid's context menu, shown on the cell under the mouse.
    QMenu *menuContextuel = nullptr;
    // One of this window's shortcuts (a menu command's, enabled or not, or
    // a menu's Alt+letter).
    bool estRaccourci(QKeyCombination touches) const;
    // Adds a menu command running `handler`.
    QAction *ajouterCommande(QMenu *menu, const QString &texte, void (TForm1::*handler)(),
                             const QList<QKeySequence> &raccourcis = {});
    QImage Image10; // the last snapshot

    // Colours last confirmed in each colour dialog (black at first).
    QColor ColorDialog1 = Qt::black;
    QColor ColorDialog2 = Qt::black;
    // Last files chosen in the file dialogs.
    QString OpenDialogFile, SaveDialogFile, OpenPictureDialogFile, SavePictureDialogFile;

signals:
    // A side panel was closed by the author or by fermerPanneau().
    void panneauFerme(QWidget *panneau);
    // The puzzle changed: a step recorded, undone or redone, or a new puzzle.
    void documentChange();
    // The words looked up changed: the author edited their own words.
    void motsChanges();

public slots:
    // Start-up and main window.
    void FormActivate();
    void Edit2Change();
    void Edit3Change();
    void CoulTextClick();
    void CoulFondClick();
    void SG1SelectCell(int col, int row);
    void ToolBar1MouseDown();
    void Image3MouseDown();
    void NouveauClick();
    // Letter entry.
    void TexteHClick();
    void TexteVClick();
    void SG1KeyDown(int key, Qt::KeyboardModifiers shift);
    void SG1KeyUp(int key, Qt::KeyboardModifiers shift, bool wrote);
    void SG1DblClick();
    // Arrow markers.
    void FCDClick();
    void FDBClick();
    void FBClick();
    void FBDClick();
    void FlecheDblClick(int slot);
    // Definitions.
    void DefinitionClick();
    // Opens the definitions dialog on the current definition cell's clues.
    void ModifierDefinitionClick();
    // "Case de définition": the current cell becomes a definition cell of
    // one blank clue, or a definition cell an empty letter cell; one step.
    void CaseDefinitionClick();
    // Grid file.
    void SauverClick();
    void ChargerClick();
    // Picture overlay.
    void ChargImgClick();
    void Edit4Change();
    void Edit1Change();
    void Edit6Change();
    void Edit5Change();
    void Image3DblClick();
    // Snapshot and printing.
    void SauvImgClick();
    void ImprimerClick();
    // Dictionary.
    void ToolButton4Click();
    // Help.
    void ToolButton13Click();
    void FSDClick();
    void ToolButton14Click();
    void ToolButton15Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void construireBarre();
    void construireMenus();
    // Shows the writing direction as the checked one of "Sens H" / "Sens V".
    void actualiserSens();
    QToolButton *ajouterBouton(const QString &nom, const QString &legende, const QString &aide,
                               bool aideVisible, int image, void (TForm1::*handler)());
    void changerTaille(QLineEdit *boite, bool colonnes);
    void demarrerDeplacement();

    void actualiserModifie();
    // Puts the document's box texts into the boxes, applying no rule.
    void afficherBoites();
    void actualiserRecents();

    GridDocument m_doc;
    HistoriqueDocument m_historique{m_doc};
    bool m_etapeEnAttente = false;
    QString m_nomEtape;
    // The box being edited, whose changes make one step, and that step's key.
    const QLineEdit *m_boiteEnCours = nullptr;
    int m_fusionBoite = 0;
    int m_fusionEtape = -1;
    // Differs from its file with no step to undo (marquerDifferentDuFichier).
    bool m_modifieHorsHistorique = false;
    QString m_repDepart;
    QString m_fichierCourant;
    QStringList m_recents;
    bool m_reglagesActifs = false;
    bool m_active = false;
    TForm2 *m_form2 = nullptr;
    TForm3 *m_form3 = nullptr;
};

} // namespace kelvano
