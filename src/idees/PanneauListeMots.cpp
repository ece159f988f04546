/*
 * Lists the grid's answers in a table and writes an edited clue back into its definition cell. A
 * refresh fills m_reponses and the rows in the same order, so a row number serves for both.
 * Changes in the document or the word lists plan a refresh by timer; edits go through
 * modifierDefinition, which cuts the text into lines, replaces the clue and marks the document
 * modified. While the table is being filled, m_remplissage keeps the handlers from taking its
 * changes for the author's.
 */
#include "PanneauListeMots.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/VerificationGrille.h"
#include "dictionary/Unit3.h"
#include "idees/AtelierIdees.h"
#include "idees/Decoupage.h"
#include "idees/MesDefinitions.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvano {

namespace {

// The word's status, as the checker sees it: short for the column, in
// full for the tooltip.
std::pair<QString, QString> etatMot(const ReponseGrille &r)
{
    // Each empty cell stands as a question mark in the word, so CH?NT?IT is reported with 2 empty
    // cells. Such a word is never looked up.
    if (!r.complet()) {
        const int vides = int(r.mot.count(QLatin1Char('?')));
        return {QStringLiteral("incomplet"), vides == 1 ? QStringLiteral("Incomplet : 1 case vide")
                                                        : QStringLiteral("Incomplet : %1 cases vides").arg(vides)};
    }
    // A word of exactly PlusLongMot letters is still looked up; one letter more stops here, before
    // the index is asked.
    if (r.mot.size() > PlusLongMot)
        return {QStringLiteral("non vérifiable"),
                QStringLiteral("Non vérifiable : plus de %1 lettres").arg(PlusLongMot)};
    // The origin is a set of bits. A word found in both places is shown as coming from the lists,
    // because that bit is tested first. The index must be ready, which actualiser waits for before
    // it calls this.
    const std::uint8_t origine = IndexListes.origine(r.mot);
    if (origine & DansListes)
        return {QStringLiteral("listes"), QStringLiteral("Dans les listes de mots")};
    if (origine & DansMesMots)
        return {QStringLiteral("Mes mots"), QStringLiteral("Dans Mes mots")};
    return {QStringLiteral("inconnu"), QStringLiteral("Dans aucune liste ni dans Mes mots")};
}

// A clue still to write is edited from an empty box, not from "à écrire".
class EditionDefinition : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget *editeur, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editeur, index);
        auto *ligne = qobject_cast<QLineEdit *>(editeur);
        // Italic is the mark actualiser gives to a definition without lines. Changing that font
        // there would bring the placeholder back into the edit box as if it were a clue.
        if (ligne && index.data(Qt::FontRole).value<QFont>().italic())
            ligne->clear();
    }
};

} // namespace

QString texteDefinitionListe(const ReponseGrille &r)
{
    // itemModifie compares an edited cell with this same text to tell whether anything changed, so
    // the table must show it exactly as returned.
    if (r.lignes.isEmpty())
        return r.parImage ? QStringLiteral("l'image") : QStringLiteral("à écrire");
    return MesDefinitions::texte(r.lignes);
}

QString PanneauListeMots::titre()
{
    return QStringLiteral("Liste des mots");
}

PanneauListeMots::PanneauListeMots(TForm1 &form)
    : QWidget(&form), m_form(form)
{
    setObjectName(QStringLiteral("PanneauListeMots"));
    setAccessibleName(titre());
    hide();
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);
    Resume = new QLabel(this);
    Resume->setObjectName(QStringLiteral("Resume"));
    Resume->setWordWrap(true);
    colonne->addWidget(Resume);
    Table = new QTableWidget(0, NbColonnes, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(titre());
    Table->setToolTip(QStringLiteral("Cliquer sur un mot le choisit dans la grille ; un double-clic sur sa "
                                     "définition la modifie"));
    Table->setHorizontalHeaderLabels(
        {QStringLiteral("Mot"), QStringLiteral("Sens"), QStringLiteral("Définition"), QStringLiteral("État")});
    Table->verticalHeader()->hide();
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setAlternatingRowColors(true);
    // A single click is left out, since it selects the answer in the grid. These triggers act only
    // on cells flagged editable, which actualiser grants to the definitions of linked answers.
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    Table->setWordWrap(true);
    // The general mode comes first: it applies to all the columns and would undo the stretch given
    // to the definitions.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setSectionResizeMode(ColDefinition, QHeaderView::Stretch);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->setItemDelegateForColumn(ColDefinition, new EditionDefinition(Table));
    colonne->addWidget(Table, 1);

    m_minuteur.setSingleShot(true);
    m_minuteur.setInterval(0);
    connect(&m_minuteur, &QTimer::timeout, this, &PanneauListeMots::actualiser);
    connect(&m_form, &TForm1::documentChange, this, &PanneauListeMots::planifier);
    connect(&m_form, &TForm1::motsChanges, this, &PanneauListeMots::planifier);
    connect(Table, &QTableWidget::itemChanged, this, &PanneauListeMots::itemModifie);
    // A click on the row that is already current changes no cell, so currentCellChanged stays
    // silent; this connection still brings the grid back to the answer.
    connect(Table, &QTableWidget::cellClicked, this, [this](int ligne, int) { allerA(ligne); });
    // Covers moves with the keyboard. Going to another column of the same row is ignored, and so
    // are the moves made by a refresh.
    connect(Table, &QTableWidget::currentCellChanged, this, [this](int ligne, int, int ancienne, int) {
        if (ligne != ancienne && !m_remplissage)
            allerA(ligne);
    });
}

void PanneauListeMots::ouvrir()
{
    m_form.afficherPanneau(this, titre());
    actualiser();
}

void PanneauListeMots::planifier()
{
    // A closed panel does no work; ouvrir refreshes it anyway.
    if (m_form.panneauOuvert(this))
        m_minuteur.start();
}

void PanneauListeMots::annoncer(const QString &texte)
{
    // Kept in a member, so later refreshes still show it above the count, including one put off
    // because a clue is being typed.
    m_annonce = texte;
    actualiser();
}

void PanneauListeMots::actualiser()
{
    m_minuteur.stop();
    // The delegate's editor lives in the viewport while a clue is typed.
    if (Table->viewport()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
        // A clue is being typed: the list follows once it is written.
        m_minuteur.start(200);
        return;
    }
    // The words' status needs the lists.
    attendreIndexListes();
    m_reponses = reponsesGrille(m_form.document());
    const int courante = Table->currentRow();
    // Changing an item's text, flags or font emits itemChanged, and removing rows can move the
    // current cell. Without this flag a refresh would be taken for edits and would move the grid's
    // selection.
    m_remplissage = true;
    // Fewer answers delete the surplus rows with their items; more answers add rows without items,
    // which the loop creates.
    Table->setRowCount(int(m_reponses.size()));
    int aEcrire = 0;
    for (int i = 0; i < m_reponses.size(); ++i) {
        const ReponseGrille &r = m_reponses[i];
        aEcrire += r.aEcrire() ? 1 : 0;
        const auto [etat, etatComplet] = etatMot(r);
        const QString sens = r.emplacement.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
        // These texts must stand in the order of the column constants, since the loop below uses
        // one index for both.
        const QString textes[NbColonnes] = {
            r.mot,
            r.emplacement.horizontal ? QStringLiteral("→") : QStringLiteral("↓"),
            texteDefinitionListe(r),
            etat,
        };
        for (int c = 0; c < NbColonnes; ++c) {
            QTableWidgetItem *item = Table->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                Table->setItem(i, c, item);
            }
            item->setText(textes[c]);
            Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Without an arrow there is no definition cell to write to, so the clue cannot be
            // edited.
            if (c == ColDefinition && r.lie())
                drapeaux |= Qt::ItemIsEditable;
            item->setFlags(drapeaux);
            QFont police = item->font();
            // Covers "à écrire" and "l'image" alike, both shown when there are no lines;
            // EditionDefinition relies on it.
            police.setItalic(c == ColDefinition && r.lignes.isEmpty());
            item->setFont(police);
        }
        Table->item(i, ColMot)->setToolTip(texteEmplacement(r.emplacement));
        // The arrow is read out as its word.
        Table->item(i, ColSens)->setData(Qt::AccessibleTextRole, sens);
        Table->item(i, ColSens)->setToolTip(sens);
        Table->item(i, ColDefinition)
            ->setToolTip(r.lie() ? QStringLiteral("Double-cliquer pour modifier la définition")
                                 : QStringLiteral("Aucune flèche ne relie ce mot à une case de définition"));
        Table->item(i, ColEtat)->setToolTip(etatComplet);
    }
    // The row is restored by number and only if it still exists. The flag is still up, so the grid
    // does not follow.
    if (courante >= 0 && courante < Table->rowCount())
        Table->setCurrentCell(courante, Table->currentColumn());
    m_remplissage = false;
    QString resume = m_reponses.size() == 1 ? QStringLiteral("1 mot") : QStringLiteral("%1 mots").arg(m_reponses.size());
    // Twelve answers with one clue missing read "12 mots, 1 définition à écrire."
    resume += aEcrire == 0 ? QStringLiteral(", toutes les définitions sont écrites.")
                           : aEcrire == 1 ? QStringLiteral(", 1 définition à écrire.")
                                          : QStringLiteral(", %1 définitions à écrire.").arg(aEcrire);
    if (!m_annonce.isEmpty())
        resume = m_annonce + QLatin1Char('\n') + resume;
    Resume->setText(resume);
}

void PanneauListeMots::itemModifie(QTableWidgetItem *item)
{
    if (m_remplissage || item->column() != ColDefinition)
        return;
    const int ligne = item->row();
    const QString texte = item->text();
    // Text equal to what the row shows means nothing was changed. An empty box left on a clue
    // still to write does differ from "à écrire": it goes on as an empty clue, and the refresh
    // then restores the placeholder.
    if (ligne < 0 || ligne >= m_reponses.size() || texte == texteDefinitionListe(m_reponses[ligne]))
        return;
    modifierDefinition(ligne, texte);
    // Planned even when the change was refused, so the cell returns to what the document holds.
    planifier();
}

bool PanneauListeMots::modifierDefinition(int ligne, const QString &texte)
{
    if (ligne < 0 || ligne >= m_reponses.size())
        return false;
    // A copy, because a message box lets pending events run and a refresh replaces m_reponses.
    const ReponseGrille r = m_reponses[ligne];
    if (!r.lie()) {
        MessagePlain(&m_form, QStringLiteral("Aucune flèche ne relie %1 à une case de définition : placez d'abord "
                                             "sa flèche.").arg(r.mot));
        return false;
    }
    const QPoint c = *r.caseDefinition;
    const QString avant = m_form.document().cell(c.x(), c.y());
    // The placeholder typed by hand counts as no clue. An empty clue leaves `lignes` empty and
    // skips the check of the space left.
    const bool vide = texte.trimmed().isEmpty() || texte.trimmed() == QLatin1String("à écrire");
    QStringList lignes;
    if (!vide) {
        // The room depends on the cell's present text and on which of its clues this is. No lines
        // back means the text does not fit, and the cell is left as it was.
        const int place = lignesDisponibles(avant, r.indiceDefinition);
        lignes = decouperDefinition(texte, place);
        if (lignes.isEmpty()) {
            MessagePlain(&m_form, QStringLiteral("« %1 » ne tient pas dans la case : il y reste %2 ligne%3 de 12 "
                                                 "caractères au plus pour cette définition.")
                                      .arg(texte.simplified())
                                      .arg(place)
                                      .arg(place > 1 ? QStringLiteral("s") : QString()));
            return false;
        }
    }
    // No value means the cell cannot be rewritten with the new clue; the author is sent to the
    // dialog and nothing changes.
    const std::optional<QString> apres = remplacerDefinition(avant, r.indiceDefinition, lignes);
    if (!apres) {
        MessagePlain(&m_form, QStringLiteral("La case de définition (%1) contient des lignes que le dialogue ne "
                                             "peut pas reprendre : modifiez-la avec « Modifier la définition ».")
                                  .arg(texteCase(c)));
        return false;
    }
    // The same content counts as success but leaves no modification behind.
    if (*apres == avant)
        return true;
    // The grid's own editor is closed before the cell's text is replaced, and the document is
    // marked only once the new text is in.
    m_form.grid()->closeEditor();
    m_form.grid()->setCellText(c.x(), c.y(), *apres);
    m_form.marquerModifie(QStringLiteral("Modifier la définition"));
    return true;
}

void PanneauListeMots::allerA(int ligne)
{
    if (ligne < 0 || ligne >= m_reponses.size())
        return;
    const Emplacement &e = m_reponses[ligne].emplacement;
    // The cell alone would not be enough: where an across and a down answer cross, the writing
    // direction tells which one is meant.
    if (e.horizontal)
        m_form.TexteHClick();
    else
        m_form.TexteVClick();
    m_form.grid()->setCurrentCell(e.col, e.row);
}

} // namespace kelvano
