#include "CommandesPublication.h"

#include "app/Messages.h"
#include "app/Unit1.h"
#include "output/Capture.h"
#include "publishing/DialogueExportPublication.h"
#include "publishing/RenduPublication.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace kelvano {

namespace {

// The last export's choices, kept with the window for the next one and
// for printing.
class MemoirePublication : public QObject
{
    Q_OBJECT
public:
    explicit MemoirePublication(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("memoirePublication"));
    }
    DemandePublication demande;
    QString grille; // the puzzle file whose name the title was made from
};

MemoirePublication &memoirePublication(TForm1 &form)
{
    auto *m = form.findChild<MemoirePublication *>(QStringLiteral("memoirePublication"), Qt::FindDirectChildrenOnly);
    if (!m)
        m = new MemoirePublication(&form);
    return *m;
}

DemandePublication &memoire(TForm1 &form)
{
    return memoirePublication(form).demande;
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
    // An A4 page is headed by the puzzle's name; the title typed (or
    // emptied) last is kept for the same puzzle.
    MemoirePublication &m = memoirePublication(form);
    if (m.grille != form.fichierCourant() || derniere.chemin.isEmpty()) {
        depart.titre = QFileInfo(form.fichierCourant()).completeBaseName();
        m.grille = form.fichierCourant();
    }
    DialogueExportPublication dialogue(form.document(), depart, &form);
    dialogue.definirFichierGrille(form.fichierCourant());
    const int reponse = dialogue.exec();
    // The choices are kept even when cancelled, the file once written.
    const QString chemin = derniere.chemin;
    derniere = dialogue.demande();
    if (reponse != QDialog::Accepted) {
        derniere.chemin = chemin;
        return;
    }
    QStringList noms;
    for (const QString &f : fichiersPublication(derniere))
        noms << QDir::toNativeSeparators(f);
    MessagePlain(&form, (noms.size() > 1 ? QStringLiteral("Fichiers écrits :\n") : QStringLiteral("Fichier écrit :\n"))
                            + noms.join(QLatin1Char('\n')));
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
        imprimerPublication(printer, form.document(), lettres, memoire(form));
    });
}

void imprimerPublication(QPrinter &printer, const GridDocument &doc, bool lettres, const DemandePublication &demande)
{
    DemandePublication d = demande;
    d.contenu = lettres ? ContenuPublication::Solution : ContenuPublication::Vierge;
    d.memePage = false;
    const PagePublication page = pagesPublication(doc, d).constFirst();
    QPainter p;
    if (!p.begin(&printer))
        throw KelvanoError(messageImprimante(printer));
    const double pixelsParMm = printer.resolution() / 25.4;
    const QPageLayout miseEnPage = printer.pageLayout();
    if (d.page == FormatPage::A4) {
        // The sheet as exported, from the paper's corner (the painter starts
        // at the printable area's), shrunk only on smaller paper.
        const QRect papier = miseEnPage.fullRectPixels(printer.resolution());
        const QRect imprimable = miseEnPage.paintRectPixels(printer.resolution());
        const QSizeF taille = page.tailleMm * pixelsParMm;
        // Paper sizes come in whole points: an A4 sheet a fraction of a point
        // short is A4 all the same.
        const double jeu = printer.resolution() / 72.0;
        const double echelle = std::min({1.0, (papier.width() + jeu) / taille.width(),
                                         (papier.height() + jeu) / taille.height()});
        p.translate(-QPointF(imprimable.topLeft() - papier.topLeft()));
        p.scale(pixelsParMm * echelle, pixelsParMm * echelle);
    } else {
        const QRectF place = rectImpressionPublication(page.tailleMm * pixelsParMm,
                                                       QSizeF(printer.width(), printer.height()));
        p.translate(place.topLeft());
        p.scale(place.width() / page.tailleMm.width(), place.height() / page.tailleMm.height());
    }
    dessinerPage(p, page, RenduPublication(doc, d.style));
    if (!p.end())
        throw KelvanoError(messageImprimante(printer));
}

} // namespace kelvano

#include "CommandesPublication.moc"
