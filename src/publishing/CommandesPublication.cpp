#include "CommandesPublication.h"

#include "app/Messages.h"
#include "app/Unit1.h"
#include "output/Capture.h"
#include "publishing/DialogueExportPublication.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvano {

namespace {

// The last export's choices, kept with the window for the next one and
// for the cell size of printing.
class MemoirePublication : public QObject
{
    Q_OBJECT
public:
    explicit MemoirePublication(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("memoirePublication"));
    }
    DemandePublication demande;
};

DemandePublication &memoire(TForm1 &form)
{
    auto *m = form.findChild<MemoirePublication *>(QStringLiteral("memoirePublication"), Qt::FindDirectChildrenOnly);
    if (!m)
        m = new MemoirePublication(&form);
    return m->demande;
}

QAction *ajouter(TForm1 &form, QMenu *menu, const QString &texte, const QString &aide,
                 const std::function<void()> &commande)
{
    QAction *action = menu->addAction(texte);
    action->setToolTip(aide);
    action->setStatusTip(aide);
    QObject::connect(action, &QAction::triggered, &form, commande);
    return action;
}

} // namespace

void ajouterCommandeExportation(TForm1 &form, QMenu *menu)
{
    ajouter(form, menu, QStringLiteral("E&xporter pour publication…"),
            QStringLiteral("La grille vierge et la solution en PDF, PNG ou SVG"),
            [&form] { exporterPourPublication(form); });
}

void ajouterCommandesImpression(TForm1 &form, QMenu *menu)
{
    ajouter(form, menu, QStringLiteral("Imprimer la grille &vierge…"),
            QStringLiteral("Imprime la grille sans ses lettres"),
            [&form] { imprimerPourPublication(form, false); });
    ajouter(form, menu, QStringLiteral("Imprimer la so&lution…"),
            QStringLiteral("Imprime la grille avec ses lettres"),
            [&form] { imprimerPourPublication(form, true); });
}

void exporterPourPublication(TForm1 &form)
{
    DemandePublication &derniere = memoire(form);
    DemandePublication depart = derniere;
    // The first export is named after the puzzle's file, when it has one.
    if (depart.chemin.isEmpty())
        depart.chemin = form.fichierCourant();
    DialogueExportPublication dialogue(form.document(), depart, &form);
    dialogue.definirFichierGrille(form.fichierCourant());
    const int reponse = dialogue.exec();
    // The choices are kept even when cancelled, the file once written.
    const QString chemin = derniere.chemin;
    derniere = dialogue.demande();
    if (reponse != QDialog::Accepted)
        derniere.chemin = chemin;
}

void imprimerPourPublication(TForm1 &form, bool lettres)
{
    runHandler(&form, [&form, lettres] {
        QPrinter &printer = PrinterSetupDialog1(form);
        QPrintDialog dialogue(&printer, &form);
        dialogue.setObjectName(QStringLiteral("ImpressionPublication"));
        dialogue.setWindowTitle(lettres ? QStringLiteral("Imprimer la solution")
                                        : QStringLiteral("Imprimer la grille vierge"));
        if (dialogue.exec() != QDialog::Accepted)
            return;
        imprimerPublication(printer, form.document(), lettres, memoire(form).tailleCaseMm);
    });
}

void imprimerPublication(QPrinter &printer, const GridDocument &doc, bool lettres, double tailleCaseMm)
{
    QPainter p;
    if (!p.begin(&printer))
        throw KelvanoError(messageImprimante(printer));
    const double pointsParMm = printer.resolution() / 25.4;
    const QSizeF grille = tailleGrilleMm(doc, tailleCaseMm) * pointsParMm;
    const QRectF place = rectImpressionPublication(grille, QSizeF(printer.width(), printer.height()));
    p.translate(place.topLeft());
    p.scale(place.width() / (doc.ColCount() * Pas), place.height() / (doc.RowCount() * Pas));
    dessinerPublication(p, doc, lettres);
    if (!p.end())
        throw KelvanoError(messageImprimante(printer));
}

} // namespace kelvano

#include "CommandesPublication.moc"
