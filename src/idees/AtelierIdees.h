#pragma once

#include "idees/IdeesDefinitions.h"
#include "idees/MesDefinitions.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

class QThread;

namespace kelvano {

class TForm1;

// The clue workshop of a main window: the ideas service (its files opened
// on first use, never at start), the author's own clues, and a worker
// thread that computes ideas off the keyboard's path. It remembers every
// clue written in the window: after the puzzle changed and the author
// paused, the written clues of complete answers join "Mes définitions"
// (those the dictionaries already give are left out: a clue proposed by
// Kelvano is no clue of the author's).
class AtelierIdees : public QObject
{
    Q_OBJECT
public:
    // The window's workshop, made on first call.
    static AtelierIdees &de(TForm1 &form);

    // The ideas service, opened now if it was not (a French message, once,
    // when some of its files are missing).
    std::shared_ptr<const IdeesDefinitions> idees();
    // The author's clues, read now if they were not.
    MesDefinitions &mesDefinitions();
    // The file of the author's clues, before they are first read (the
    // data folder's by default).
    void utiliserFichier(const QString &chemin);
    // Remembering the clues written, off until the application turns it on
    // (a test's window never writes the author's file).
    void activerRetenue(bool active);

    // Asks for the ideas of `mot` on the worker; ideesPretes() gives them.
    // A newer request makes an older one not computed.
    void demanderIdees(const QString &mot);

    // Remembers the written clues of the puzzle now (see the class), and
    // saves them when there are new ones.
    void retenirMaintenant();
    // Reads the clues of the puzzles of `dossier` into "Mes définitions"
    // and saves them; returns the French report.
    QString importerDossier(const QString &dossier);

    // Pause after the last change before the clues are remembered.
    static constexpr int AttenteRetenueMs = 1500;

signals:
    void ideesPretes(const QString &mot, const QVector<kelvano::Idee> &idees);
    // "Mes définitions" changed: new clues remembered or read in.
    void mesDefinitionsChangees();

private:
    explicit AtelierIdees(TForm1 &form);
    ~AtelierIdees() override;
    void ajouterRetenues(const QVector<DefinitionLue> &nouvelles);
    void retenirAvantDeQuitter();
    void enregistrer();

    TForm1 &m_form;
    std::shared_ptr<IdeesDefinitions> m_idees;
    std::unique_ptr<MesDefinitions> m_mes;
    QThread *m_fil = nullptr;
    QObject *m_travailleur = nullptr; // lives in m_fil
    std::shared_ptr<std::atomic<int>> m_demande;
    QTimer m_retenue;
    QString m_chemin;
    bool m_retenueActive = false;
    bool m_erreurMontree = false;
};

} // namespace kelvano
