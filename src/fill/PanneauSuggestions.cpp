#include "PanneauSuggestions.h"

#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/Unit3.h"
#include "app/Messages.h"
#include "fill/PanneauRemplissage.h"
#include "fill/Suggestions.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvano {

QString PanneauSuggestions::titre()
{
    return QStringLiteral("Remplir le mot");
}

PanneauSuggestions::PanneauSuggestions(TForm1 &form)
    : QWidget(&form), m_form(form)
{
    setObjectName(QStringLiteral("PanneauSuggestions"));
    setAccessibleName(titre());
    hide();
    auto *colonne = new QVBoxLayout(this);
    Titre = new QLabel(this);
    Titre->setWordWrap(true);
    Nombre = new QLabel(this);
    Liste = new QListWidget(this);
    Liste->setAccessibleName(QStringLiteral("Mots proposés"));
    Liste->setToolTip(QStringLiteral("Cliquer sur un mot l'écrit dans la grille"));
    colonne->addWidget(Titre);
    colonne->addWidget(Nombre);
    colonne->addWidget(Liste, 1);
    m_minuteur = new QTimer(this);
    m_minuteur->setSingleShot(true);
    m_minuteur->setInterval(0);
    connect(m_minuteur, &QTimer::timeout, this, &PanneauSuggestions::actualiser);
    auto ecrireElement = [this](QListWidgetItem *item) { ecrire(item->data(Qt::UserRole).toString()); };
    Liste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Liste, &QWidget::customContextMenuRequested, this, &PanneauSuggestions::menuMot);
    connect(Liste, &QListWidget::itemClicked, this, ecrireElement);
    connect(Liste, &QListWidget::itemActivated, this, ecrireElement);
    // Follows the selection, the writing direction and the letters typed.
    connect(m_form.grid(), &StringGrid::selectCell, this, &PanneauSuggestions::planifier);
    connect(m_form.grid(), &StringGrid::cellEdited, this, &PanneauSuggestions::planifier);
    connect(m_form.grid(), &StringGrid::keyUp, this, &PanneauSuggestions::planifier);
    connect(m_form.TexteH, &QToolButton::toggled, this, &PanneauSuggestions::planifier);
    // Undo, redo, a puzzle loaded, the author's own words edited.
    connect(&m_form, &TForm1::documentChange, this, &PanneauSuggestions::planifier);
    connect(&m_form, &TForm1::motsChanges, this, &PanneauSuggestions::planifier);
}

void PanneauSuggestions::planifier()
{
    if (m_form.panneauOuvert(this))
        m_minuteur->start();
}

void PanneauSuggestions::actualiser()
{
    m_minuteur->stop();
    attendreIndexListes();
    const GridDocument &doc = m_form.document();
    const bool horizontal = doc.Sens != 0;
    OptionsSuggestions options;
    if (const auto *remplissage = m_form.findChild<PanneauRemplissage *>(QString(), Qt::FindDirectChildrenOnly))
        options.exigence = remplissage->exigence();
    options.exclus = motsExclus(m_form);
    const Suggestions s = suggererMots(CarteGrille(doc), TablesMots::empruntees(IndexListes),
                                       m_form.grid()->Col(), m_form.grid()->Row(), horizontal, 200, options);
    m_emplacement = s.emplacement;
    Liste->clear();
    if (!s.emplacement) {
        Titre->setText(QStringLiteral("La case choisie n'est dans aucun mot %1.")
                           .arg(horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical")));
        Nombre->clear();
        return;
    }
    QString titre = decrireEmplacement(*s.emplacement);
    titre[0] = titre[0].toUpper();
    Titre->setText(QStringLiteral("%1 : « %2 »").arg(titre, s.motif)
                   + (s.complet ? QStringLiteral(" — mot complet : les mots qui iraient à sa place") : QString()));
    if (s.total == 0)
        Nombre->setText(QStringLiteral("Aucun mot ne convient."));
    else if (s.total == 1)
        Nombre->setText(QStringLiteral("1 mot convient."));
    else if (s.total > s.mots.size())
        Nombre->setText(QStringLiteral("%1 mots conviennent ; les %2 meilleurs :").arg(s.total).arg(s.mots.size()));
    else
        Nombre->setText(QStringLiteral("%1 mots conviennent.").arg(s.total));
    for (const Suggestion &m : s.mots) {
        QString texte = QStringLiteral("%1 (%2)").arg(m.mot).arg(m.score);
        if (!m.casses.isEmpty())
            texte += QStringLiteral(" — casse %1").arg(m.casses.join(QStringLiteral(", ")));
        auto *item = new QListWidgetItem(texte, Liste);
        item->setData(Qt::UserRole, m.mot);
        item->setToolTip(QStringLiteral("Score %1 sur 9 (plus il est haut, plus le mot est courant)").arg(m.score)
                         + (m.casses.isEmpty() ? QString()
                                               : QStringLiteral(" ; les mots croisés %1 ne seraient plus des mots")
                                                     .arg(m.casses.join(QStringLiteral(", ")))));
    }
}

void PanneauSuggestions::menuMot(const QPoint &ou)
{
    QListWidgetItem *item = Liste->itemAt(ou);
    if (!item || !m_form.Form3())
        return;
    const QString mot = item->data(Qt::UserRole).toString();
    QMenu menu(this);
    QAction *exclure = menu.addAction(QStringLiteral("Exclure « %1 » du remplissage").arg(mot));
    exclure->setObjectName(QStringLiteral("actionExclureMot"));
    QAction *ecrireMot = menu.addAction(QStringLiteral("Écrire « %1 » dans la grille").arg(mot));
    QAction *choisie = menu.exec(Liste->viewport()->mapToGlobal(ou));
    if (choisie == exclure)
        exclureMot(mot);
    else if (choisie == ecrireMot)
        ecrire(mot);
}

void PanneauSuggestions::exclureMot(const QString &mot)
{
    if (!m_form.Form3())
        return;
    QString message;
    if (!m_form.Form3()->motsExclus().contient(mot) && !m_form.Form3()->basculerExclusion(mot, &message))
        MessagePlain(this, message);
    actualiser();
}

void PanneauSuggestions::ecrire(const QString &mot)
{
    if (!m_emplacement || mot.size() != m_emplacement->longueur)
        return;
    m_form.ecrireMot(*m_emplacement, mot, titre());
    actualiser();
}

} // namespace kelvano
