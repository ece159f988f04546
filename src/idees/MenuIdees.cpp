/*
 * Builds the definitions menu on the main window and carries out its two commands that are not
 * panels: reading a folder of puzzles and filling in missing clues. The actions capture the form
 * by reference and use it as the connection's context, so they never run once it is gone. Filling
 * computes its proposals from the document, writes them through the grid, marks the change once,
 * then reports in the word list panel.
 */
#include "MenuIdees.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "idees/AtelierIdees.h"
#include "idees/PanneauIdees.h"
#include "idees/PanneauListeMots.h"
#include "idees/Propositions.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace kelvano {

namespace {

// Finds the panel among the form's direct children and creates it only when there is none. Both
// panels pass the form to QWidget as their parent, so the form deletes them and the next call
// finds the same one; no pointer is kept elsewhere.
template<typename Panneau>
Panneau *panneau(TForm1 &form)
{
    auto *p = form.findChild<Panneau *>(QString(), Qt::FindDirectChildrenOnly);
    return p ? p : new Panneau(form);
}

QString listeMots(const QVector<ReponseGrille> &reponses)
{
    QStringList mots;
    for (const ReponseGrille &r : reponses)
        mots << r.mot;
    // Past eight words the rest is only counted: 11 words give eight and "et 3 autres", 9 words
    // give eight and "et 1 autre".
    if (mots.size() > 8) {
        const qsizetype reste = mots.size() - 8;
        mots.resize(8);
        mots << QStringLiteral("et %1 autre%2").arg(reste).arg(reste > 1 ? QStringLiteral("s") : QString());
    }
    return mots.join(QStringLiteral(", "));
}

} // namespace

void installerIdees(TForm1 &form)
{
    AtelierIdees::de(form); // remembers the clues written from now on
    auto *menu = new QMenu(QStringLiteral("&Définitions"), &form);
    menu->setObjectName(QStringLiteral("menuDefinitions"));
    form.BarreMenus->insertMenu(form.menuAide->menuAction(), menu);

    QAction *idees = menu->addAction(PanneauIdees::titre());
    idees->setObjectName(QStringLiteral("actionIdees"));
    idees->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    QObject::connect(idees, &QAction::triggered, &form, [&form] { panneau<PanneauIdees>(form)->ouvrir(); });

    QAction *liste = menu->addAction(PanneauListeMots::titre());
    liste->setObjectName(QStringLiteral("actionListeMots"));
    liste->setShortcut(QKeySequence(Qt::Key_F8));
    QObject::connect(liste, &QAction::triggered, &form, [&form] { panneau<PanneauListeMots>(form)->ouvrir(); });

    QAction *proposer = menu->addAction(QStringLiteral("&Proposer les définitions manquantes"));
    proposer->setObjectName(QStringLiteral("actionProposer"));
    QObject::connect(proposer, &QAction::triggered, &form, [&form] { proposerDefinitionsManquantes(form); });

    menu->addSeparator();
    QAction *lire = menu->addAction(QStringLiteral("Lire les définitions d'un &dossier…"));
    lire->setObjectName(QStringLiteral("actionLireDossier"));
    lire->setToolTip(QStringLiteral("Ajoute à « Mes définitions » les définitions des grilles d'un dossier"));
    QObject::connect(lire, &QAction::triggered, &form, [&form] {
        QSettings reglages;
        const QString cle = QStringLiteral("idees/dossierGrilles");
        const QString dossier = QFileDialog::getExistingDirectory(
            &form, QStringLiteral("Dossier de grilles à lire"), reglages.value(cle, form.RepDepart()).toString());
        // A cancelled dialog returns an empty string; the folder remembered from the last reading
        // then stays.
        if (dossier.isEmpty())
            return;
        reglages.setValue(cle, dossier);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString rapport = AtelierIdees::de(form).importerDossier(dossier);
        QApplication::restoreOverrideCursor();
        MessagePlain(&form, rapport);
    });
}

void proposerDefinitionsManquantes(TForm1 &form)
{
    // Both calls come before form.document() is read, so the proposals are computed on the
    // document as they leave it.
    form.grid()->closeEditor();
    form.validerEtape();
    AtelierIdees &atelier = AtelierIdees::de(form);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Propositions p = proposerDefinitions(form.document(), *atelier.idees(), &atelier.mesDefinitions());
    for (const auto &[cellule, texte] : p.cellules)
        form.grid()->setCellText(cellule.x(), cellule.y(), texte);
    // Marked once after the whole loop, so all the cells share one label, and not at all when
    // nothing was written.
    if (!p.cellules.isEmpty())
        form.marquerModifie(QStringLiteral("Proposer les définitions manquantes"));
    QApplication::restoreOverrideCursor();

    QStringList annonce;
    annonce << (p.faites.isEmpty()       ? QStringLiteral("Aucune définition proposée.")
                : p.faites.size() == 1 ? QStringLiteral("1 définition proposée : relisez-la dans la liste.")
                                       : QStringLiteral("%1 définitions proposées : relisez-les dans la liste.")
                                             .arg(p.faites.size()));
    if (!p.sansIdee.isEmpty())
        annonce << QStringLiteral("Sans idée qui tienne dans sa case : %1.").arg(listeMots(p.sansIdee));
    if (!p.incompletes.isEmpty())
        annonce << QStringLiteral("Mots incomplets : %1.").arg(listeMots(p.incompletes));
    if (!p.sansFleche.isEmpty())
        annonce << QStringLiteral("Sans flèche vers une case de définition : %1.").arg(listeMots(p.sansFleche));
    // The panel is opened first, then given the report, which annoncer puts above the count of
    // words. It is shown even when nothing was proposed, since the report then says why.
    PanneauListeMots *liste = panneau<PanneauListeMots>(form);
    liste->ouvrir();
    liste->annoncer(annonce.join(QLatin1Char('\n')));
}

} // namespace kelvano
