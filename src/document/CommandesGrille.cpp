// Saving and loading puzzles from the main window.
#include "CommandesGrille.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/Conversions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace kelvano {

namespace {

const QString FiltreGrille = QStringLiteral("Fichier spécial (*.txt)");
const QString NomParDefaut = QStringLiteral("MonBeauMot.txt");

bool oui(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("KELVANO"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The file dialogs open in the current directory, on the last file chosen
// in them (or the default name).
QString choisirFichier(TForm1 &form, bool sauver)
{
    QFileDialog dialogue(&form, sauver ? QStringLiteral("Sauve...") : QStringLiteral("Charger..."));
    dialogue.setAcceptMode(sauver ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(sauver ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogue.setNameFilter(FiltreGrille);
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    dialogue.setDirectory(QDir::currentPath());
    const QString &dernier = sauver ? form.SaveDialogFile : form.OpenDialogFile;
    dialogue.selectFile(dernier.isEmpty() ? NomParDefaut : dernier);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    (sauver ? form.SaveDialogFile : form.OpenDialogFile) = chemin;
    return chemin;
}

// "Sauver" with its dialog; true once the puzzle is saved.
bool sauverAvecDialogue(TForm1 &form)
{
    bool fait = false;
    runHandler(&form, [&] {
        form.grid()->closeEditor();
        // Empty cells become " " even when the dialog is then cancelled.
        lignesGrille(form.document());
        form.grid()->repaintAll();
        const QString chemin = choisirFichier(form, true);
        if (chemin.isEmpty())
            return;
        const ResultatSauvegarde r = sauverGrille(form, chemin, [&form](const QString &cheminImage) {
            return oui(&form, QStringLiteral("Le fichier \"%1\" existe déjà et ce n'est pas l'image de la grille.\n"
                                             "Le remplacer ?")
                                  .arg(citationChemin(QDir::toNativeSeparators(cheminImage))));
        });
        if (r.etat == EtatSauvegarde::Echec)
            throw KelvanoError(r.erreur);
        if (r.etat == EtatSauvegarde::Annulee) {
            // Also when reached from closing, "Nouveau" or "Charger": the
            // window then stays, and the author must know why.
            MessagePlain(&form, r.erreur);
            return;
        }
        MessagePlain(&form, QStringLiteral("La sauvegarde a bien été effectuée"));
        fait = true;
    });
    return fait;
}

// Offers to open the puzzle without the picture that could not be read.
bool ouvrirSansImage(TForm1 &form, const QString &erreurImage)
{
    QString message = erreurImage;
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return oui(&form, message + QStringLiteral("\n\nOuvrir la grille sans son image ?"));
}

} // namespace

QString chargerGrille(TForm1 &form, const QString &chemin, const QuestionSansImage &sansImage)
{
    LectureGrille lu = lireFichierGrille(chemin, form.document());
    if (!lu.ok)
        return lu.erreur;
    if (!lu.erreurImage.isEmpty()) {
        if (!sansImage)
            return lu.erreurImage;
        if (!sansImage(lu.erreurImage))
            return {};
    }
    form.grid()->closeEditor();
    form.document() = std::move(lu.document);
    form.reinitialiserHistorique();
    form.appliquerBoites();
    form.grid()->repaintAll();
    if (lu.erreurImage.isEmpty())
        form.marquerEnregistre();
    else
        form.marquerDifferentDuFichier();
    // The next save proposes the file the puzzle came from.
    form.SaveDialogFile = QFileInfo(chemin).absoluteFilePath();
    form.definirFichierCourant(chemin);
    return {};
}

ResultatSauvegarde sauverGrille(TForm1 &form, const QString &chemin, const DemandeRemplacement &remplacer)
{
    form.grid()->closeEditor();
    const ResultatSauvegarde r = sauverFichierGrille(form.document(), chemin, remplacer);
    form.grid()->repaintAll();
    if (r.etat == EtatSauvegarde::Faite) {
        form.marquerEnregistre();
        form.definirFichierCourant(chemin);
    }
    return r;
}

void TForm1::SauverClick()
{
    sauverAvecDialogue(*this);
}

void TForm1::ChargerClick()
{
    if (!maybeSave())
        return;
    const QPoint coin(100, 100);
    if (!Confirmation(this,
                      QStringLiteral("Veuillez patienter pendant le chargement\n"
                                     "et la mise en place des cases et images\nou annulez."),
                      &coin))
        return;
    const QString chemin = choisirFichier(*this, false);
    if (chemin.isEmpty())
        return;
    const QString erreur = chargerGrille(*this, chemin, [this](const QString &erreurImage) {
        return ouvrirSansImage(*this, erreurImage);
    });
    if (!erreur.isEmpty())
        ErrorBox(this, erreur);
}

bool TForm1::ouvrirFichier(const QString &chemin)
{
    bool refuse = false;
    const QString erreur = chargerGrille(*this, chemin, [this, &refuse](const QString &erreurImage) {
        refuse = !ouvrirSansImage(*this, erreurImage);
        return !refuse;
    });
    if (refuse)
        return false;
    if (!erreur.isEmpty()) {
        ErrorBox(this, erreur);
        return false;
    }
    OpenDialogFile = QFileInfo(chemin).absoluteFilePath();
    return true;
}

bool TForm1::maybeSave()
{
    if (!isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("KELVANO"),
                    QStringLiteral("Enregistrer les modifications ?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return sauverAvecDialogue(*this);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace kelvano
