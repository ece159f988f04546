// What the editor remembers between runs: window place and size, the last
// files of its dialogs, and the recent puzzles. Only the running program
// reads and writes them (the tests build windows that leave them alone).
#include "Unit1.h"

#include "Messages.h"
#include "document/CommandesGrille.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace kelvano {

namespace {

constexpr int MaxRecents = 8;

QSettings reglages()
{
    return QSettings(QStringLiteral("Kelvano"), QStringLiteral("Kelvano"));
}

} // namespace

void TForm1::lireReglages()
{
    m_reglagesActifs = true;
    QSettings s = reglages();
    if (const QByteArray geometrie = s.value(QStringLiteral("fenetre/geometrie")).toByteArray(); !geometrie.isEmpty())
        restoreGeometry(geometrie);
    OpenDialogFile = s.value(QStringLiteral("dialogues/charger")).toString();
    SaveDialogFile = s.value(QStringLiteral("dialogues/sauver")).toString();
    OpenPictureDialogFile = s.value(QStringLiteral("dialogues/image")).toString();
    SavePictureDialogFile = s.value(QStringLiteral("dialogues/sauverImage")).toString();
    m_recents = s.value(QStringLiteral("recents")).toStringList().mid(0, MaxRecents);
    actualiserRecents();
}

void TForm1::ecrireReglages()
{
    if (!m_reglagesActifs)
        return;
    QSettings s = reglages();
    s.setValue(QStringLiteral("fenetre/geometrie"), saveGeometry());
    s.setValue(QStringLiteral("dialogues/charger"), OpenDialogFile);
    s.setValue(QStringLiteral("dialogues/sauver"), SaveDialogFile);
    s.setValue(QStringLiteral("dialogues/image"), OpenPictureDialogFile);
    s.setValue(QStringLiteral("dialogues/sauverImage"), SavePictureDialogFile);
    s.setValue(QStringLiteral("recents"), m_recents);
}

void TForm1::definirFichierCourant(const QString &chemin)
{
    const QString complet = QFileInfo(chemin).absoluteFilePath();
    m_fichierCourant = complet;
    setWindowTitle(QStringLiteral("KELVANO — %1[*]").arg(QFileInfo(complet).fileName()));
    m_recents.removeAll(complet);
    m_recents.prepend(complet);
    while (m_recents.size() > MaxRecents)
        m_recents.removeLast();
    actualiserRecents();
    ecrireReglages();
}

void TForm1::oublierFichierCourant()
{
    m_fichierCourant.clear();
    setWindowTitle(QStringLiteral("KELVANO[*]"));
}

void TForm1::actualiserRecents()
{
    menuRecents->clear();
    for (int i = 0; i < m_recents.size(); ++i) {
        const QString chemin = m_recents.at(i);
        // "&1 MonBeauMot.txt", the folder as a hint.
        QAction *a = menuRecents->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(chemin).fileName()));
        a->setToolTip(QDir::toNativeSeparators(chemin));
        a->setStatusTip(QDir::toNativeSeparators(chemin));
        connect(a, &QAction::triggered, this, [this, chemin] { ouvrirRecent(chemin); });
    }
    menuRecents->setEnabled(!m_recents.isEmpty());
}

void TForm1::ouvrirRecent(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile()) {
        m_recents.removeAll(chemin);
        actualiserRecents();
        ecrireReglages();
        MessagePlain(this, QStringLiteral("Le fichier « %1 » n'existe plus.\nIl est retiré des grilles récentes.")
                               .arg(QDir::toNativeSeparators(chemin)));
        return;
    }
    if (!maybeSave())
        return;
    ouvrirFichier(chemin);
}

} // namespace kelvano
