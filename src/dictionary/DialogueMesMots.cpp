/*
 * Edits a word list as plain text and commits it only when every line passes. The constructor
 * fills the editor from a MesMots held by reference, which must therefore outlive the dialog.
 * accept() reads the text back, tries it on a copy, then assigns that copy to the caller's list
 * and saves it. Nothing reaches the caller's list before that assignment, so reject() has nothing
 * to undo.
 */
#include "DialogueMesMots.h"

#include "dictionary/MesMots.h"

#include "app/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvano {

DialogueMesMots::DialogueMesMots(MesMots &mesMots, QWidget *parent)
    : QDialog(parent)
    , m_mesMots(mesMots)
{
    setObjectName(QStringLiteral("DialogueMesMots"));
    setWindowTitle(m_mesMots.nom());
    setModal(true);

    // Both lists share this dialog; the name of the list alone decides which help text is shown.
    const bool exclus = m_mesMots.nom() == MesMots::NomMotsExclus;
    Aide = new QLabel(exclus ? QStringLiteral("Les mots que le remplissage ne place jamais et ne propose pas, un "
                                              "par ligne : de 2 à 15 lettres, accents, traits d'union et "
                                              "apostrophes permis. La vérification les trouve toujours.")
                             : QStringLiteral("Vos propres mots, un par ligne : de 2 à 15 lettres, accents, traits "
                                              "d'union et apostrophes permis. La vérification et les motifs les "
                                              "trouvent comme ceux des listes."),
                      this);
    Aide->setWordWrap(true);
    Liste = new QPlainTextEdit(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setAccessibleName(m_mesMots.nom());
    Liste->setAccessibleDescription(QStringLiteral("Un mot par ligne"));
    // Without wrapping, one line on screen is one line of the text that accept() reads back.
    Liste->setLineWrapMode(QPlainTextEdit::NoWrap);
    Liste->setPlainText(m_mesMots.mots().join(QLatin1Char('\n')));
    Aide->setBuddy(Liste);

    Enregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);
    Enregistrer->setObjectName(QStringLiteral("Enregistrer"));
    Enregistrer->setToolTip(QStringLiteral("Garde cette liste et l'enregistre dans votre dossier de données."));
    Enregistrer->setDefault(true);
    Annuler = new QPushButton(QStringLiteral("Annuler"), this);
    Annuler->setObjectName(QStringLiteral("Annuler"));
    Annuler->setToolTip(QStringLiteral("Ferme sans rien changer."));
    connect(Enregistrer, &QPushButton::clicked, this, &DialogueMesMots::accept);
    connect(Annuler, &QPushButton::clicked, this, &DialogueMesMots::reject);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Enregistrer);
    boutons->addWidget(Annuler);
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(Aide);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(boutons);
    resize(300, 380);
    Liste->setFocus();
}

void DialogueMesMots::accept()
{
    // The text is tried on a copy, so the early return below leaves m_mesMots as it was.
    MesMots essai = m_mesMots;
    const QStringList ignores = essai.remplacer(Liste->toPlainText());
    if (!ignores.isEmpty()) {
        QString message = ignores.size() == 1
                              ? QStringLiteral("Une ligne n'est pas un mot : corrigez-la ou effacez-la.")
                              : QStringLiteral("%1 lignes ne sont pas des mots : corrigez-les ou effacez-les.")
                                    .arg(ignores.size());
        // At most ten refused lines are quoted: with 12, ten are shown and the ellipsis stands for
        // the other two; with exactly 10 there is no ellipsis.
        for (qsizetype i = 0; i < std::min<qsizetype>(ignores.size(), 10); ++i)
            message += QLatin1Char('\n') + ignores[i];
        if (ignores.size() > 10)
            message += QStringLiteral("\n…");
        MessagePlain(this, message);
        // Returning without QDialog::accept() keeps the dialog open with the typed text still in
        // it.
        return;
    }
    m_mesMots = essai;
    // A failed save does not bring the old list back: the new words are already in memory, and the
    // dialog still closes as accepted.
    if (const auto erreur = m_mesMots.enregistrer()) {
        MessagePlain(this, *erreur + QStringLiteral(".\nVos mots valent jusqu'à la fermeture de Kelvano, mais "
                                                    "ne sont pas enregistrés."));
    }
    QDialog::accept();
}

} // namespace kelvano
