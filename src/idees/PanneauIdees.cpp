/*
 * Shows ideas for the answer at the grid's current cell and puts the chosen one into the
 * definitions dialog. Signals from the grid, the direction button and the document restart a
 * zero-delay timer; its refresh finds the answer, updates the labels and requests ideas when the
 * word changed. The reply comes by signal and is accepted only if its word is still m_motDemande.
 * Each row holds an index into m_idees, so the list and that vector are emptied and filled
 * together.
 */
#include "PanneauIdees.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/VerificationGrille.h"
#include "definitions/Unit2.h"
#include "idees/AtelierIdees.h"
#include "idees/Decoupage.h"
#include "idees/MesDefinitions.h"
#include "dictionary/PliageMots.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvano {

namespace {

// The answer through (c, r) in the writing direction, or the other one when
// the cell is in no answer that way; on a definition cell, the answer shown
// before if the cell announces it, else the first it announces.
std::optional<ReponseGrille> reponseEn(const GridDocument &doc, int c, int r, bool horizontal,
                                       const std::optional<ReponseGrille> &avant)
{
    // The answers are read afresh on each call, so even when `avant` decides the slot, the answer
    // returned carries the present letters and clue.
    const QVector<ReponseGrille> reponses = reponsesGrille(doc);
    const QPoint cellule(c, r);
    if (estDefinition(doc.cell(c, r))) {
        const ReponseGrille *premiere = nullptr;
        for (const ReponseGrille &x : reponses) {
            if (x.caseDefinition != cellule)
                continue;
            // A definition cell can announce several answers. Keeping the one already shown
            // prevents the panel from jumping to the first when the author comes from the second.
            if (avant && x.emplacement == avant->emplacement)
                return x;
            if (!premiere)
                premiere = &x;
        }
        if (premiere)
            return *premiere;
        // Still the answer whose idea opened this cell's dialog.
        if (avant) {
            for (const ReponseGrille &x : reponses) {
                if (x.emplacement == avant->emplacement)
                    return x;
            }
        }
        return std::nullopt;
    }
    // With `horizontal` true, an across answer through the cell wins and a down one is taken only
    // if there is none. A negative position means the cell lies outside that slot.
    for (const bool sens : {horizontal, !horizontal}) {
        for (const ReponseGrille &x : reponses) {
            if (x.emplacement.horizontal == sens && x.emplacement.position(cellule) >= 0)
                return x;
        }
    }
    return std::nullopt;
}

// A long definition wraps in its column: the height of its row is measured
// at the column's width (a tree view measures it unbounded otherwise).
class IdeeRepliee : public QStyledItemDelegate
{
public:
    explicit IdeeRepliee(QTreeView *vue) : QStyledItemDelegate(vue), m_vue(vue) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // The column's width decides where the text wraps; the height is only made large enough
        // not to limit the lines.
        o.rect = QRect(0, 0, m_vue->header()->sectionSize(index.column()), 10000);
        o.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(o, index);
    }

private:
    QTreeView *m_vue;
};

} // namespace

QString PanneauIdees::titre()
{
    return QStringLiteral("Idées de définitions");
}

PanneauIdees::PanneauIdees(TForm1 &form)
    : QWidget(&form), m_form(form)
{
    setObjectName(QStringLiteral("PanneauIdees"));
    setAccessibleName(titre());
    hide();
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);
    Titre = new QLabel(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    Titre->setWordWrap(true);
    Definition = new QLabel(this);
    Definition->setObjectName(QStringLiteral("Definition"));
    Definition->setWordWrap(true);
    Etat = new QLabel(this);
    Etat->setObjectName(QStringLiteral("Etat"));
    Etat->setWordWrap(true);
    Liste = new QTreeWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setAccessibleName(titre());
    Liste->setToolTip(QStringLiteral("Cliquer sur une idée l'écrit dans le dialogue des définitions, à la place "
                                     "de la définition de ce mot"));
    Liste->setColumnCount(2);
    Liste->setHeaderLabels({QStringLiteral("Idée"), QStringLiteral("Source")});
    Liste->setRootIsDecorated(false);
    Liste->setAlternatingRowColors(true);
    Liste->setWordWrap(true);
    Liste->setTextElideMode(Qt::ElideNone);
    Liste->setUniformRowHeights(false);
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The idea takes all the width the source leaves. With wrapping on, no elision and no
    // horizontal scroll bar, a long idea grows downwards instead of being cut.
    Liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Liste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Liste->header()->setStretchLastSection(false);
    Liste->setItemDelegate(new IdeeRepliee(Liste));
    // A long definition wraps: its row grows with the column.
    connect(Liste->header(), &QHeaderView::sectionResized, Liste, [this] { Liste->doItemsLayout(); });
    colonne->addWidget(Titre);
    colonne->addWidget(Definition);
    colonne->addWidget(Etat);
    colonne->addWidget(Liste, 1);

    m_minuteur.setSingleShot(true);
    // A zero interval fires when control returns to the event loop, and starting the timer again
    // only restarts it. One key press that raises several of the signals below therefore costs a
    // single refresh.
    m_minuteur.setInterval(0);
    connect(&m_minuteur, &QTimer::timeout, this, &PanneauIdees::actualiser);
    auto choisir = [this](QTreeWidgetItem *item) {
        // No item gives -1, which the range check refuses along with an index past the end of
        // m_idees.
        const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
        if (i >= 0 && i < m_idees.size())
            appliquer(m_idees[i]);
    };
    connect(Liste, &QTreeWidget::itemClicked, this, choisir);
    connect(Liste, &QTreeWidget::itemActivated, this, choisir);
    // Follows the selection, the writing direction, the letters and the clues.
    connect(m_form.grid(), &StringGrid::selectCell, this, &PanneauIdees::planifier);
    connect(m_form.grid(), &StringGrid::cellEdited, this, &PanneauIdees::planifier);
    connect(m_form.grid(), &StringGrid::keyUp, this, &PanneauIdees::planifier);
    connect(m_form.TexteH, &QToolButton::toggled, this, &PanneauIdees::planifier);
    connect(&m_form, &TForm1::documentChange, this, &PanneauIdees::planifier);
    AtelierIdees &atelier = AtelierIdees::de(m_form);
    connect(&atelier, &AtelierIdees::ideesPretes, this, &PanneauIdees::recevoir);
    connect(&atelier, &AtelierIdees::mesDefinitionsChangees, this, [this] {
        m_motDemande.clear(); // asked again with the new clues
        planifier();
    });
}

void PanneauIdees::ouvrir()
{
    m_form.afficherPanneau(this, titre());
    // While the panel is closed planifier does nothing, so the list may be out of date. Forgetting
    // the word makes actualiser ask again even for the same answer.
    m_motDemande.clear();
    actualiser();
}

void PanneauIdees::planifier()
{
    if (m_form.panneauOuvert(this))
        m_minuteur.start();
}

void PanneauIdees::actualiser()
{
    // When ouvrir calls this directly a refresh may already be pending; it would only repeat the
    // work.
    m_minuteur.stop();
    const GridDocument &doc = m_form.document();
    const bool horizontal = doc.Sens != 0;
    // The previous answer is passed in as the preferred one for a definition cell, then replaced
    // by the result.
    m_reponse = reponseEn(doc, m_form.grid()->Col(), m_form.grid()->Row(), horizontal, m_reponse);
    if (!m_reponse) {
        Titre->setText(QStringLiteral("La case choisie n'est dans aucun mot."));
        Definition->clear();
        Etat->clear();
        Liste->clear();
        m_idees.clear();
        // With no word awaited, a reply still on its way is dropped by recevoir, and coming back
        // to the same answer asks again.
        m_motDemande.clear();
        return;
    }
    const ReponseGrille &r = *m_reponse;
    Titre->setText(QStringLiteral("%1 (%2)").arg(r.mot, texteEmplacement(r.emplacement)));
    // The image is considered only for an answer without an arrow; a linked one shows its clue or
    // that it is still to write.
    if (!r.lie() && r.parImage)
        Definition->setText(QStringLiteral("Définition : l'image."));
    else if (!r.lie())
        Definition->setText(QStringLiteral("Aucune flèche ne relie ce mot à une définition."));
    else if (r.aEcrire())
        Definition->setText(QStringLiteral("Définition à écrire."));
    else
        Definition->setText(QStringLiteral("Définition : %1").arg(MesDefinitions::texte(r.lignes)));
    if (!r.complet()) {
        Etat->setText(QStringLiteral("Le mot n'est pas complet : ses idées viendront quand toutes ses lettres "
                                     "seront écrites."));
        Liste->clear();
        m_idees.clear();
        m_motDemande.clear();
        return;
    }
    // Moving along the same answer keeps its list and sends no new request. The labels above were
    // refreshed first, because the clue can change while the word does not.
    if (r.mot == m_motDemande)
        return;
    // Set before the request, because recevoir compares the reply with it.
    m_motDemande = r.mot;
    // Another answer's ideas must not be chosen for this one.
    Liste->clear();
    m_idees.clear();
    Etat->setText(QStringLiteral("Recherche des idées…"));
    AtelierIdees::de(m_form).demanderIdees(r.mot);
}

void PanneauIdees::recevoir(const QString &mot, const QVector<Idee> &idees)
{
    // If CHANTAIT was asked for and the author has moved to another word since, the ideas for
    // CHANTAIT are ignored here.
    if (mot != m_motDemande)
        return;
    // The answer's own clue is no idea for it.
    const QString actuelle = m_reponse ? plierMot(MesDefinitions::texte(m_reponse->lignes)) : QString();
    m_idees.clear();
    // Both texts are folded before they are compared, and an answer without a clue filters nothing
    // out.
    for (const Idee &i : idees) {
        if (actuelle.isEmpty() || plierMot(i.texte) != actuelle)
            m_idees << i;
    }
    Liste->clear();
    QList<QTreeWidgetItem *> items;
    // Numbered after the filtering, so the stored index fits m_idees and not the vector received.
    for (int i = 0; i < m_idees.size(); ++i) {
        auto *item = new QTreeWidgetItem(QStringList{m_idees[i].texte, m_idees[i].libelleSource()});
        item->setData(0, Qt::UserRole, i);
        item->setToolTip(0, m_idees[i].texte);
        items << item;
    }
    Liste->addTopLevelItems(items);
    Etat->setText(m_idees.isEmpty() ? QStringLiteral("Aucune idée pour ce mot.")
                                    : m_idees.size() == 1 ? QStringLiteral("1 idée :")
                                                          : QStringLiteral("%1 idées :").arg(m_idees.size()));
    emit ideesAffichees();
}

void PanneauIdees::appliquer(const Idee &idee)
{
    if (!m_reponse)
        return;
    // A copy, because moving in the grid and opening the dialog may lead to a refresh that
    // replaces m_reponse.
    const ReponseGrille r = *m_reponse;
    const GridDocument &doc = m_form.document();
    QPoint cellule;
    int indice = 0;
    if (r.lie()) {
        cellule = *r.caseDefinition;
        indice = r.indiceDefinition;
    } else {
        // No arrow yet: the definition cell just before the answer takes it
        // as a new clue.
        const QPoint avant = r.emplacement.premiere() - (r.emplacement.horizontal ? QPoint(1, 0) : QPoint(0, 1));
        // For an across answer whose first cell is (3, 2) the cell before is (2, 2), for a down
        // one (3, 1). A start on the first column or row gives -1, outside the grid.
        const bool dansGrille = avant.x() >= 0 && avant.y() >= 0;
        const QString texte = dansGrille ? doc.cell(avant.x(), avant.y()) : QString();
        const int clues = int(definitionsCase(texte).size());
        // A cell takes three clues at most, numbered 0 to 2. With two already there the new one
        // gets index 2; with three there are no boxes left for it.
        if (!dansGrille || !estDefinition(texte) || clues >= 3) {
            MessagePlain(&m_form, QStringLiteral("Aucune flèche ne relie %1 à une case de définition : placez d'abord "
                                                 "sa flèche, puis choisissez l'idée.")
                                      .arg(r.mot));
            return;
        }
        cellule = avant;
        indice = clues;
    }
    // The lines are taken before the current cell moves, as `idee` may be an element of m_idees,
    // which a refresh empties.
    QStringList lignes = idee.lignesDialogue(3);
    // An idea too long for the dialog is cut without a real limit on lines and only its first
    // three are kept.
    if (lignes.isEmpty())
        lignes = decouperDefinition(idee.texte, 99).mid(0, 3); // the author shortens it
    // The two dialog handlers take no cell, so the current one is set before either is called.
    m_form.grid()->setCurrentCell(cellule.x(), cellule.y());
    if (estDefinition(doc.cell(cellule.x(), cellule.y())))
        m_form.ModifierDefinitionClick();
    else
        m_form.DefinitionClick();
    TForm2 *dialogue = m_form.Form2();
    // Nothing is written unless the dialog is there and visible after the call.
    if (!dialogue || !dialogue->isVisible())
        return;
    const auto boites = dialogue->edits();
    // Each clue owns three boxes in a row: index 1 fills boxes 3, 4 and 5. value(k) is empty past
    // the last line, which wipes what the old clue left in the remaining boxes.
    for (int k = 0; k < 3; ++k)
        boites[std::size_t(indice * 3 + k)]->setText(lignes.value(k));
    dialogue->valideClick();
    // The focus ends on the clue's first box, where the author can go on editing.
    boites[std::size_t(indice * 3)]->setFocus();
}

} // namespace kelvano
