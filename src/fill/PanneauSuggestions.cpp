#include "PanneauSuggestions.h"

#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/Unit3.h"
#include "fill/Suggestions.h"

#include <QLabel>
#include <QListWidget>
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
    auto ecrireElement = [this](QListWidgetItem *item) { ecrire(item->text()); };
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
    const Suggestions s = suggererMots(CarteGrille(doc), TablesMots::empruntees(IndexListes),
                                       m_form.grid()->Col(), m_form.grid()->Row(), horizontal);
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
    Titre->setText(QStringLiteral("%1 : « %2 »").arg(titre, s.motif));
    if (s.total == 0)
        Nombre->setText(QStringLiteral("Aucun mot ne convient."));
    else if (s.total == 1)
        Nombre->setText(QStringLiteral("1 mot convient."));
    else if (s.total > s.mots.size())
        Nombre->setText(QStringLiteral("%1 mots conviennent ; les %2 meilleurs :").arg(s.total).arg(s.mots.size()));
    else
        Nombre->setText(QStringLiteral("%1 mots conviennent.").arg(s.total));
    for (const Suggestion &m : s.mots)
        Liste->addItem(m.mot);
}

void PanneauSuggestions::ecrire(const QString &mot)
{
    if (!m_emplacement || mot.size() != m_emplacement->longueur)
        return;
    m_form.ecrireMot(*m_emplacement, mot, titre());
    actualiser();
}

} // namespace kelvano
