/*
 * Keeps a side panel listing the grid's problems in step with the document. Document and word
 * changes start a short timer while the panel is open; when it fires, actualiser runs
 * verifierGrille, rebuilds the list if the problems differ, and outlines the cells in error on the
 * grid. Choosing an item highlights its cells through choisir. List items refer to problems by
 * index in m_verification, so the list has to be rebuilt whenever those problems change. Placing
 * arrows edits the document through the form, then checks again if the panel is open.
 */
#include "PanneauVerification.h"

#include "app/Fleches.h"
#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/Unit3.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace kelvano {

namespace {

// An item of the list: a problem, by its place in the check, or the
// heading of a kind.
class ItemProbleme : public QTreeWidgetItem
{
public:
    // The tree is filled only with items of this class, which is what lets the slots static_cast
    // its QTreeWidgetItem pointers without testing them.
    ItemProbleme(const QString &texte, int indice, int genre, QPoint premiere)
        : QTreeWidgetItem(QStringList{texte}, UserType), indice(indice), genre(genre), premiere(premiere)
    {
    }
    const int indice; // -1 for a heading
    const int genre;
    const QPoint premiere;
};

// The list's chosen item, found again after a check by its kind and first
// cell (its text changes as its answer is typed).
struct Choix
{
    int genre = -1;
    QPoint premiere{-1, -1};
    bool groupe = false;
};

} // namespace

PanneauVerification::PanneauVerification(TForm1 *form)
    : QWidget(form), m_form(form)
{
    setObjectName(QStringLiteral("PanneauVerification"));
    setAccessibleName(QStringLiteral("Vérification de la grille"));
    // An explicitly hidden child stays hidden when its parent is shown, so the panel appears only
    // once it is asked for.
    hide();

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);
    Resume = new QLabel(this);
    Resume->setObjectName(QStringLiteral("Resume"));
    Resume->setWordWrap(true);
    colonne->addWidget(Resume);

    Liste = new QTreeWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setAccessibleName(QStringLiteral("Problèmes de la grille"));
    Liste->setHeaderHidden(true);
    Liste->setColumnCount(1);
    Liste->header()->setSectionResizeMode(QHeaderView::Stretch);
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste->setWordWrap(true);
    Liste->setTextElideMode(Qt::ElideNone);
    Liste->setAlternatingRowColors(true);
    Liste->setUniformRowHeights(false);
    colonne->addWidget(Liste, 1);

    BoutonPlacer = new QPushButton(QStringLiteral("Placer les flèches"), this);
    BoutonPlacer->setObjectName(QStringLiteral("BoutonPlacer"));
    BoutonPlacer->setToolTip(QStringLiteral(
        "Place la flèche de chaque mot qui n'en a pas, depuis la case de définition voisine qui a encore une "
        "définition sans flèche"));
    colonne->addWidget(BoutonPlacer);

    // Each start() restarts the single-shot timer, so a burst of changes gives one check: changes
    // at 0, 100 and 200 ms are checked at about 450 ms.
    m_attente.setSingleShot(true);
    m_attente.setInterval(AttenteMs);
    connect(&m_attente, &QTimer::timeout, this, &PanneauVerification::actualiser);
    const auto planifier = [this] {
        if (m_form->panneauOuvert(this))
            m_attente.start();
    };
    connect(form, &TForm1::documentChange, this, planifier);
    connect(form, &TForm1::motsChanges, this, planifier);
    // The signal names the panel being closed, and another panel's closing must leave this one's
    // marks on the grid.
    connect(form, &TForm1::panneauFerme, this, [this](QWidget *panneau) {
        if (panneau == this)
            fermer();
    });
    connect(Liste, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        choisir(item, true);
    });
    // Enter or a double-click goes to the grid, on the problem's first cell.
    connect(Liste, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        choisir(item, true);
        m_form->grid()->setFocus(Qt::OtherFocusReason);
    });
    // Collapsed groups are remembered by kind, not by item, because each rebuild of the list
    // destroys its items. Only headings have children, so only they can get here.
    connect(Liste, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        m_groupesFermes.insert(static_cast<ItemProbleme *>(item)->genre);
    });
    connect(Liste, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        m_groupesFermes.remove(static_cast<ItemProbleme *>(item)->genre);
    });
    connect(BoutonPlacer, &QPushButton::clicked, this, &PanneauVerification::PlacerFlechesClick);
}

// Turns an item into its problem. A null item, a heading (index -1) or an index beyond the current
// results gives null. The pointer leads into m_verification and is good only until the next check
// replaces it.
const Probleme *PanneauVerification::probleme(const QTreeWidgetItem *item) const
{
    const int i = item ? static_cast<const ItemProbleme *>(item)->indice : -1;
    return i >= 0 && i < m_verification.problemes.size() ? &m_verification.problemes[i] : nullptr;
}

void PanneauVerification::VerifierClick()
{
    m_form->afficherPanneau(this, QStringLiteral("Vérification"));
    actualiser();
    Liste->setFocus(Qt::OtherFocusReason);
}

void PanneauVerification::actualiser()
{
    // This check covers whatever change was waiting, so a pending one would only repeat it.
    m_attente.stop();
    VerificationGrille v = verifierGrille(m_form->document(), IndexListes);
    // A first check that finds nothing equals the empty initial result; without the flag the list
    // would not be filled and the summary would stay blank.
    const bool change = v.problemes != m_verification.problemes || !m_dejaVerifie;
    m_verification = std::move(v);
    m_dejaVerifie = true;
    if (change)
        remplirListe();
    // Only errors are outlined; remarks appear in the list alone.
    QVector<QPoint> signalees;
    for (const Probleme &p : std::as_const(m_verification.problemes))
        if (p.estErreur())
            signalees += p.cellules;
    m_form->grid()->setCellulesSignalees(signalees);
    emit verifie();
}

void PanneauVerification::remplirListe()
{
    // The choice is copied out before the tree is cleared, since clearing deletes the items. It
    // uses the item's own kind and first cell, because its index now refers to the new results.
    Choix choix;
    if (const auto *courant = static_cast<const ItemProbleme *>(Liste->currentItem())) {
        choix.genre = courant->genre;
        choix.groupe = courant->indice < 0;
        choix.premiere = courant->premiere;
    }

    const int erreurs = m_verification.nombreErreurs();
    QString resume = erreurs == 0 ? QStringLiteral("Aucun problème : la grille est prête.")
                                  : pluriel(erreurs, QStringLiteral("problème"), QStringLiteral("problèmes")) + QLatin1Char('.');
    if (IndexListes.nombreMots() == 0)
        resume += QStringLiteral("\nLes listes de mots ne sont pas chargées : aucun mot n'est reconnu.");
    Resume->setText(resume);

    // Items are made outside the tree and handed over at once: each change
    // to an item already in the tree is news for the view.
    QList<QTreeWidgetItem *> groupes;
    ItemProbleme *groupe = nullptr;
    ItemProbleme *retrouve = nullptr;
    // Appends the count to a heading, as in "Mots inconnus (3)". It reads childCount(), so the
    // children must have been added first, and it must run once per group.
    auto fermerGroupe = [&] {
        if (groupe)
            groupe->setText(0, QStringLiteral("%1 (%2)").arg(groupe->text(0)).arg(groupe->childCount()));
    };
    QList<QTreeWidgetItem *> enfants;
    for (int i = 0; i < m_verification.problemes.size(); ++i) {
        const Probleme &p = m_verification.problemes[i];
        const int genre = int(p.genre);
        // A new heading starts whenever the kind changes. This relies on verifierGrille returning
        // the problems sorted by kind; otherwise one kind would get several headings.
        if (!groupe || groupe->genre != genre) {
            // The exchange hands over the finished group's children and leaves the list empty for
            // the next group.
            if (groupe)
                groupe->addChildren(std::exchange(enfants, {}));
            fermerGroupe();
            groupe = new ItemProbleme(titreProblemes(p.genre), -1, genre, {});
            QFont gras = Liste->font();
            gras.setBold(true);
            groupe->setFont(0, gras);
            groupes << groupe;
            if (choix.groupe && choix.genre == genre)
                retrouve = groupe;
        }
        const QPoint premiere = p.cellules.isEmpty() ? QPoint(-1, -1) : p.cellules.front();
        auto *item = new ItemProbleme(p.quoi + QLatin1Char('\n') + p.places.join(QLatin1Char('\n')), i, genre, premiere);
        enfants << item;
        // The first match wins: if an across and a down answer of the same kind start in one cell,
        // the choice falls on whichever is listed first.
        if (!retrouve && !choix.groupe && choix.genre == genre && choix.premiere == premiere)
            retrouve = item;
    }
    if (groupe)
        groupe->addChildren(enfants);
    fermerGroupe();

    // With signals blocked, rebuilding neither alters m_groupesFermes through setExpanded nor
    // moves the grid's current cell through currentItemChanged. The highlight is therefore
    // refreshed by the direct call to choisir at the end.
    const QSignalBlocker bloque(Liste);
    Liste->setUpdatesEnabled(false);
    Liste->clear();
    Liste->addTopLevelItems(groupes);
    // Expansion is state of the view, so it can be set only once the items are in the tree.
    for (QTreeWidgetItem *g : std::as_const(groupes))
        g->setExpanded(!m_groupesFermes.contains(static_cast<ItemProbleme *>(g)->genre));
    // The chosen problem stays chosen while it lasts, without moving the
    // current cell away from where the author is typing.
    Liste->setCurrentItem(retrouve);
    Liste->setUpdatesEnabled(true);
    choisir(retrouve, false);
}

// Highlights the cells of a problem, or those of all the children when the item is a heading. A
// null item leaves the cells empty, which clears the highlight. The current cell moves only if
// deplacer is true and there is a cell to go to.
void PanneauVerification::choisir(QTreeWidgetItem *item, bool deplacer)
{
    StringGrid *grille = m_form->grid();
    QVector<QPoint> cellules;
    if (const Probleme *p = probleme(item)) {
        cellules = p->cellules;
    } else if (item) {
        for (int i = 0; i < item->childCount(); ++i)
            if (const Probleme *q = probleme(item->child(i)))
                cellules += q->cellules;
    }
    grille->setCellulesChoisies(cellules);
    if (deplacer && !cellules.isEmpty())
        grille->setCurrentCell(cellules.front().x(), cellules.front().y());
}

void PanneauVerification::fermer()
{
    // A check left pending would outline the cells again after the panel has closed.
    m_attente.stop();
    m_form->grid()->setCellulesSignalees({});
    m_form->grid()->setCellulesChoisies({});
}

// Works through the plan flechesAPlacer draws up from the grid as it stands before any arrow is
// added. Entries without a kind already carry their reason; the others are tried one by one, and a
// refusal is given a reason here.
void PanneauVerification::PlacerFlechesClick()
{
    GridDocument &doc = m_form->document();
    const QVector<FlecheAPlacer> liste = flechesAPlacer(doc);
    int placees = 0;
    QStringList restees;
    bool plein = false;
    for (const FlecheAPlacer &f : liste) {
        if (!f.genre) {
            restees << f.texte();
            continue;
        }
        // Once the table is known to be full, the remaining arrows are no longer tried and go
        // straight to the refused ones.
        if (!plein && placerFleche(*m_form, *f.genre, f.depuis.x(), f.depuis.y()) > 0) {
            ++placees;
            continue;
        }
        // The tool bar's code said why, once: the table is full.
        plein = plein || doc.NbFleches() >= MaxFleches;
        FlecheAPlacer refusee = f;
        refusee.raison = plein ? QStringLiteral("la grille a déjà %1 flèches").arg(MaxFleches)
                               : QStringLiteral("la case voisine est une case de définition");
        restees << refusee.texte();
    }
    // The whole batch is marked as one change, and a run that placed nothing leaves the document
    // unmarked.
    if (placees > 0)
        m_form->marquerModifie(QStringLiteral("Placer les flèches"));

    QString message;
    if (liste.isEmpty()) {
        message = QStringLiteral("Chaque mot de la grille a déjà sa flèche.");
    } else {
        message = placees == 0 ? QStringLiteral("Aucune flèche placée.")
                               : pluriel(placees, QStringLiteral("flèche placée."), QStringLiteral("flèches placées."));
        if (!restees.isEmpty()) {
            // Caps the message's length: with 15 answers left over, 12 are listed, followed by "…
            // et 3 autres."
            constexpr int Montrees = 12;
            message += QStringLiteral("\n\n%1 :\n")
                           .arg(pluriel(int(restees.size()), QStringLiteral("mot reste sans flèche"),
                                       QStringLiteral("mots restent sans flèche")));
            message += restees.mid(0, Montrees).join(QLatin1Char('\n'));
            if (restees.size() > Montrees)
                message += QStringLiteral("\n… et %1 autres.").arg(restees.size() - Montrees);
        }
    }
    // The menu command also works with the panel closed; checking then would put outlines on the
    // grid with no panel to explain them.
    if (m_form->panneauOuvert(this))
        actualiser();
    MessagePlain(m_form, message);
}

void installerVerification(TForm1 &form)
{
    // The form is the panel's parent and deletes it, so the pointer need not be kept, and m_form
    // stays valid for the panel's lifetime.
    auto *panneau = new PanneauVerification(&form);
    form.menuGrille->addSeparator();
    QAction *verifier = form.menuGrille->addAction(QStringLiteral("Vérifier la &grille"));
    verifier->setObjectName(QStringLiteral("actionVerifier"));
    verifier->setShortcut(QKeySequence(Qt::Key_F7));
    QObject::connect(verifier, &QAction::triggered, panneau, &PanneauVerification::VerifierClick);
    QAction *placer = form.menuGrille->addAction(QStringLiteral("&Placer les flèches"));
    placer->setObjectName(QStringLiteral("actionPlacerFleches"));
    QObject::connect(placer, &QAction::triggered, panneau, &PanneauVerification::PlacerFlechesClick);
}

} // namespace kelvano
