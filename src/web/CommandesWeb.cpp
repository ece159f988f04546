#include "CommandesWeb.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/Conversions.h"
#include "document/FichierGrille.h"
#include "document/LectureFichier.h"
#include "ipuz/Ipuz.h"
#include "publishing/ReservesPublication.h"
#include "web/PageWeb.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace kelvano {

namespace {

void ajouter(TForm1 &form, QMenu *menu, const QString &texte, const QString &aide, const QString &nom,
             void (*commande)(TForm1 &))
{
    QAction *action = menu->addAction(texte);
    action->setObjectName(nom);
    action->setToolTip(aide);
    action->setStatusTip(aide);
    QObject::connect(action, &QAction::triggered, &form, [&form, commande] { commande(form); });
}

// The puzzle's name: its file's, or none yet.
QString nomGrille(const TForm1 &form)
{
    return QFileInfo(form.fichierCourant()).completeBaseName();
}

// Asks where to write, proposing the puzzle's name with `suffixe` beside it.
QString choisirSortie(TForm1 &form, const QString &titre, const QString &filtre, const QString &suffixe)
{
    QFileDialog dialogue(&form, titre);
    dialogue.setObjectName(QStringLiteral("DialogueSortieWeb"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(filtre);
    dialogue.setDefaultSuffix(suffixe);
    const QFileInfo grille(form.fichierCourant());
    dialogue.setDirectory(form.fichierCourant().isEmpty() ? QDir::currentPath() : grille.absolutePath());
    dialogue.selectFile((nomGrille(form).isEmpty() ? QStringLiteral("grille") : nomGrille(form)) + QLatin1Char('.')
                        + suffixe);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}

void ecrire(TForm1 &form, const QString &chemin, const std::function<QString()> &exporter)
{
    if (const QString refus = refusSortieSurGrille(chemin, form.fichierCourant(), form.document()); !refus.isEmpty()) {
        ErrorBox(&form, refus);
        return;
    }
    if (const QString erreur = exporter(); !erreur.isEmpty()) {
        ErrorBox(&form, erreur);
        return;
    }
    MessagePlain(&form, QStringLiteral("Fichier écrit :\n") + QDir::toNativeSeparators(chemin));
}

} // namespace

void ajouterCommandesWeb(TForm1 &form, QMenu *menu)
{
    ajouter(form, menu, QStringLiteral("Exporter pour le &web…"),
            QStringLiteral("Une page web à résoudre dans un navigateur, en un seul fichier"),
            QStringLiteral("actionExporterWeb"), &exporterPourLeWeb);
    ajouter(form, menu, QStringLiteral("Exporter…"),
            QStringLiteral("La grille au format ipuz (mots fléchés), pour d'autres logiciels de grilles"),
            QStringLiteral("actionExporterIpuz"), &exporterIpuz);
    ajouter(form, menu, QStringLiteral("Importer un fichier ip&uz…"),
            QStringLiteral("Ouvre des mots fléchés au format ipuz"), QStringLiteral("actionImporterIpuz"),
            &importerIpuz);
}

void exporterPourLeWeb(TForm1 &form)
{
    form.grid()->closeEditor();
    const GridDocument &doc = form.document();
    if (const QStringList vides = casesSansLettre(doc); !vides.isEmpty()) {
        MessagePlain(&form, pageWeb(doc, QString()).erreur);
        return;
    }
    if (const QStringList reserves = reservesPublication(doc); !reserves.isEmpty()
        && !QuestionOuiNon(&form, texteReserves(reserves) + QStringLiteral("\n\nExporter la page quand même ?")))
        return;
    const QString chemin =
        choisirSortie(form, QStringLiteral("Exporter pour le web"), QStringLiteral("Page web (*.html)"),
                      QStringLiteral("html"));
    if (chemin.isEmpty())
        return;
    ecrire(form, chemin, [&] { return exporterPageWeb(form.document(), nomGrille(form), chemin); });
}

void exporterIpuz(TForm1 &form)
{
    form.grid()->closeEditor();
    const QString chemin = choisirSortie(form, QStringLiteral("Exporter au format ipuz"),
                                         QStringLiteral("Mots fléchés ipuz (*.ipuz)"), QStringLiteral("ipuz"));
    if (chemin.isEmpty())
        return;
    ecrire(form, chemin, [&] { return exporterIpuz(form.document(), nomGrille(form), chemin); });
}

void importerIpuz(TForm1 &form)
{
    if (!form.maybeSave())
        return;
    QFileDialog dialogue(&form, QStringLiteral("Importer un fichier ipuz"));
    dialogue.setObjectName(QStringLiteral("DialogueImportIpuz"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilters({QStringLiteral("Mots fléchés ipuz (*.ipuz)"), QStringLiteral("Tous les fichiers (*)")});
    dialogue.setDirectory(QDir::currentPath());
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    QByteArray octets;
    QString raison;
    if (!lireFichierUtilisateur(chemin, TailleMaxFichierUtilisateur, &octets, &raison)) {
        ErrorBox(&form, messageOuvertureImpossible(chemin, raison));
        return;
    }
    LectureIpuz lu = lireIpuz(octets);
    if (!lu.ok) {
        ErrorBox(&form, lu.erreur);
        return;
    }
    form.grid()->closeEditor();
    lu.document.Sens = form.document().Sens;
    form.document() = std::move(lu.document);
    form.reinitialiserHistorique();
    form.oublierFichierCourant();
    form.appliquerBoites();
    form.grid()->repaintAll();
    // No puzzle file holds it yet: closing asks to save it.
    form.marquerDifferentDuFichier();
}

} // namespace kelvano
