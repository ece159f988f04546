#pragma once

#include "dictionary/ChargementIndex.h"
#include "dictionary/MesMots.h"
#include "dictionary/IndexMots.h"
#include "dictionary/ListesMots.h"
#include "dictionary/Verification.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvano {

class ResultView;
class TForm1;

// The word lists, one raw buffer per length, read once at start-up and
// released when the main window closes. They belong to this module rather
// than to the window.
extern TListesMots ListesMots;
// The lookup service built from them (and the author's own words): what
// the grid checker and the automatic fill look words up in. Both are read
// and built off the UI thread while the windows show: whatever uses them
// in the windows calls attendreIndexListes() first.
extern IndexMots IndexListes;
// Returns once the lists and the index are there, "Chargement des listes…"
// said on the window meanwhile if it lasts.
void attendreIndexListes();
// The build of the lists and the index started by the dictionary window.
ChargementIndex &chargementListes();
// Where the author's own words are kept: MesMots::cheminParDefaut() when
// empty. Tests point it at a file of their own.
extern QString CheminMesMots;
// Where the author's banned words are kept: MesMots::cheminMotsExclus()
// when empty.
extern QString CheminMotsExclus;

// The dictionary window "Dictionnaire": checks a word against the list of
// its length, lists every word of a length, or the words matching a
// pattern where '?' stands for any letter.
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(TForm1 *form1);

    // Releases the word lists and hides the window.
    void Quitter();

    QWidget *Panel1 = nullptr;
    QLabel *Label06 = nullptr;
    QLabel *Label04 = nullptr;
    QLineEdit *Edit03 = nullptr;
    QPushButton *Verif = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *Label03 = nullptr;
    QLineEdit *Edit01 = nullptr;
    QLineEdit *Edit02 = nullptr;
    ResultView *RichEdit1 = nullptr;
    // Adds the entry's word to the author's own words, or removes it when
    // it is there; then checks it again.
    QPushButton *AjouterRetirer = nullptr;
    // Opens the author's own words as a plain list.
    QPushButton *ModifierMesMots = nullptr;
    // Puts the pattern of the grid's current answer into the entry.
    QPushButton *MotifCase = nullptr;
    // Bans the entry's word from the fill and the suggestions ("Mots
    // exclus"), or lifts the ban; opens the banned words as a plain list.
    QPushButton *ExclureInclure = nullptr;
    QPushButton *ModifierMotsExclus = nullptr;

    // The word being looked up, as the entry held it.
    QString MotCherche;

    // The author's own words, read when the window is created.
    MesMots &mesMots() { return m_mesMots; }
    // The author's banned words, read when the window is created.
    MesMots &motsExclus() { return m_motsExclus; }
    // Bans `mot` or lifts its ban, saves the list; false with a French
    // message when the word is no word or the list cannot be saved.
    bool basculerExclusion(const QString &mot, QString *message = nullptr);

public slots:
    void VerifClick();
    void RoutineClick();
    void Button1Click();
    void AjouterRetirerClick();
    void ModifierMesMotsClick();
    void MotifCaseClick();
    void ExclureInclureClick();
    void ModifierMotsExclusClick();
    // Writes a word of the results into the grid's current answer.
    void ecrireDansGrille(const QString &mot);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void construire();
    void majAjouterRetirer();
    // The author's own words changed: looked up, checked and shown anew.
    void mesMotsChanges();
    void afficherVerdict(const QString &verdict);

    TForm1 *m_form1;
    MesMots m_mesMots{QString()};
    MesMots m_motsExclus{QString(), MesMots::NomMotsExclus};
};

} // namespace kelvano
