// The menu bar: the tool bar's commands under desktop menus with their usual
// shortcuts, and the commands that have no tool-bar button.
#include "Unit1.h"

#include "checker/PanneauVerification.h"
#include "fill/PanneauRemplissage.h"
#include "idees/MenuIdees.h"
#include "generation/DialogueGrilleAutomatique.h"
#include "publishing/CommandesPublication.h"
#include "web/CommandesWeb.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUndoStack>

namespace kelvano {

QAction *TForm1::ajouterCommande(QMenu *menu, const QString &texte, void (TForm1::*handler)(),
                                 const QList<QKeySequence> &raccourcis)
{
    QAction *action = menu->addAction(texte);
    action->setShortcuts(raccourcis);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TForm1::construireMenus()
{
    // First, so that the subsystems can add their commands to it.
    menuContextuel = new QMenu(this);
    ajouterCommande(menuContextuel, QStringLiteral("Modifier la définition…"), &TForm1::ModifierDefinitionClick);
    ajouterCommande(menuContextuel, QStringLiteral("Nouvelle définition…"), &TForm1::DefinitionClick);

    BarreMenus = new QMenuBar(this);
    BarreMenus->setObjectName(QStringLiteral("BarreMenus"));
    layout()->setMenuBar(BarreMenus);

    menuFichier = BarreMenus->addMenu(QStringLiteral("&Fichier"));
    ajouterCommande(menuFichier, QStringLiteral("&Nouveau"), &TForm1::NouveauClick, {QKeySequence::New});
    ajouterCommandeGeneration(*this, menuFichier);
    ajouterCommande(menuFichier, QStringLiteral("&Charger…"), &TForm1::ChargerClick, {QKeySequence::Open});
    menuRecents = menuFichier->addMenu(QStringLiteral("Grilles &récentes"));
    menuRecents->setToolTipsVisible(true);
    menuRecents->setEnabled(false);
    ajouterCommande(menuFichier, QStringLiteral("&Sauver"), &TForm1::SauverClick, {QKeySequence::Save});
    menuFichier->addSeparator();
    ajouterCommande(menuFichier, QStringLiteral("Sauver l'&image…"), &TForm1::SauvImgClick);
    ajouterCommandeExportation(*this, menuFichier);
    ajouterCommande(menuFichier, QStringLiteral("Im&primer…"), &TForm1::ImprimerClick, {QKeySequence::Print});
    ajouterCommandesImpression(*this, menuFichier);
    menuFichier->addSeparator();
    ajouterCommandesWeb(*this, menuFichier);
    menuFichier->addSeparator();
    QAction *quitter = menuFichier->addAction(QStringLiteral("&Quitter"));
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, &QWidget::close);

    menuEdition = BarreMenus->addMenu(QStringLiteral("&Édition"));
    actionAnnuler = ajouterCommande(menuEdition, QStringLiteral("&Annuler"), &TForm1::annuler,
                                    {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    actionRetablir = ajouterCommande(menuEdition, QStringLiteral("&Rétablir"), &TForm1::retablir,
                                     {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QUndoStack *pile = &m_historique.pile();
    auto nommer = [](QAction *action, const QString &verbe, const QString &etape) {
        action->setText(etape.isEmpty() ? verbe : QStringLiteral("%1 : %2").arg(verbe, etape));
    };
    connect(pile, &QUndoStack::canUndoChanged, actionAnnuler, &QAction::setEnabled);
    connect(pile, &QUndoStack::canRedoChanged, actionRetablir, &QAction::setEnabled);
    connect(pile, &QUndoStack::undoTextChanged, actionAnnuler,
            [this, nommer](const QString &t) { nommer(actionAnnuler, QStringLiteral("&Annuler"), t); });
    connect(pile, &QUndoStack::redoTextChanged, actionRetablir,
            [this, nommer](const QString &t) { nommer(actionRetablir, QStringLiteral("&Rétablir"), t); });
    actionAnnuler->setEnabled(false);
    actionRetablir->setEnabled(false);
    menuEdition->addSeparator();
    ajouterCommande(menuEdition, QStringLiteral("&Définition…"), &TForm1::DefinitionClick);
    ajouterCommande(menuEdition, QStringLiteral("&Modifier la définition…"), &TForm1::ModifierDefinitionClick,
                    {QKeySequence(Qt::CTRL | Qt::Key_E)});
    QAction *caseDefinition = ajouterCommande(menuEdition, QStringLiteral("&Case de définition"),
                                              &TForm1::CaseDefinitionClick, {QKeySequence(Qt::CTRL | Qt::Key_D)});
    caseDefinition->setObjectName(QStringLiteral("actionCaseDefinition"));
    caseDefinition->setToolTip(QStringLiteral("Fait de la case une case de définition, avec une définition à écrire, "
                                                "ou la remet en case de lettre vide avec ses flèches retirées"));
    menuContextuel->addAction(caseDefinition);
    ajouterCommande(menuEdition, QStringLiteral("Couleur des &lettres…"), &TForm1::CoulTextClick);
    ajouterCommande(menuEdition, QStringLiteral("Couleur de &fond des définitions…"), &TForm1::CoulFondClick);

    menuGrille = BarreMenus->addMenu(QStringLiteral("&Grille"));
    // Exclusive, the direction following the checked one (see TexteH).
    auto *sens = new QActionGroup(this);
    actionSensH = menuGrille->addAction(QStringLiteral("Écrire à l'&horizontale"));
    actionSensV = menuGrille->addAction(QStringLiteral("Écrire à la &verticale"));
    for (QAction *a : {actionSensH, actionSensV}) {
        a->setCheckable(true);
        sens->addAction(a);
    }
    connect(actionSensH, &QAction::toggled, this, [this](bool coche) {
        if (coche)
            TexteHClick();
    });
    connect(actionSensV, &QAction::toggled, this, [this](bool coche) {
        if (coche)
            TexteVClick();
    });
    menuGrille->addSeparator();
    QMenu *fleches = menuGrille->addMenu(QStringLiteral("&Flèche"));
    ajouterCommande(fleches, QStringLiteral("D : au centre et à droite de la case"), &TForm1::FCDClick);
    ajouterCommande(fleches, QStringLiteral("DB : à droite et direction bas"), &TForm1::FDBClick);
    ajouterCommande(fleches, QStringLiteral("B : au bas de la case"), &TForm1::FBClick);
    ajouterCommande(fleches, QStringLiteral("BD : au bas et direction droite"), &TForm1::FBDClick);
    ajouterCommande(menuGrille, QStringLiteral("&Image…"), &TForm1::ChargImgClick);
    menuGrille->addSeparator();
    ajouterCommande(menuGrille, QStringLiteral("&Dictionnaire"), &TForm1::ToolButton4Click);
    installerVerification(*this);
    installerRemplissage(*this);

    menuAide = BarreMenus->addMenu(QStringLiteral("&Aide"));
    ajouterCommande(menuAide, QStringLiteral("&Aide"), &TForm1::ToolButton15Click, {QKeySequence::HelpContents});
    ajouterCommande(menuAide, QStringLiteral("&Mini-aide sur les flèches"), &TForm1::ToolButton14Click);
    ajouterCommande(menuAide, QStringLiteral("Taille de la grille (&lignes)"), &TForm1::ToolButton13Click);
    ajouterCommande(menuAide, QStringLiteral("Taille de la grille (&colonnes)"), &TForm1::FSDClick);
    installerIdees(*this);


    actualiserSens();
}

bool TForm1::estRaccourci(QKeyCombination touches) const
{
    const QKeySequence sequence(touches);
    for (QAction *menu : BarreMenus->actions())
        if (QKeySequence::mnemonic(menu->text()) == sequence)
            return true;
    for (const QAction *action : findChildren<QAction *>()) {
        // Only this window's commands: the secondary windows are its
        // children too.
        const QObject *o = action->parent();
        while (o && !(o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow()
                      && !qobject_cast<const QMenu *>(o)))
            o = o->parent();
        if (o != this)
            continue;
        for (const QKeySequence &raccourci : action->shortcuts())
            if (raccourci == sequence)
                return true;
    }
    return false;
}

void TForm1::actualiserSens()
{
    // In an exclusive group, checking one unchecks the other.
    const bool horizontal = m_doc.Sens != 0;
    (horizontal ? TexteH : TexteV)->setChecked(true);
    (horizontal ? actionSensH : actionSensV)->setChecked(true);
}

} // namespace kelvano
