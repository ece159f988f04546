/*
 * Looks up clue ideas for a word on a worker thread and keeps the clues written in the grid in a
 * personal store. A request is numbered, queued to the worker and answered by ideesPretes, unless
 * a newer one has replaced it. Separately, document changes restart a timer; when it runs out,
 * clues missing from the store go to the worker, which drops those the dictionaries already give,
 * and the rest come back to be added and saved. The worker is handed copies and a shared
 * dictionary service, so the store itself is changed outside it.
 */
#include "AtelierIdees.h"

#include "app/Messages.h"
#include "app/Unit1.h"
#include "dictionary/ListesMots.h"
#include "dictionary/PliageMots.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace kelvano {

// Finds the form's workshop among its direct children or creates it there. The form owns it as a
// child, so callers do not delete it.
AtelierIdees &AtelierIdees::de(TForm1 &form)
{
    auto *a = form.findChild<AtelierIdees *>(QString(), Qt::FindDirectChildrenOnly);
    return a ? *a : *new AtelierIdees(form);
}

AtelierIdees::AtelierIdees(TForm1 &form)
    : QObject(&form), m_form(form), m_demande(std::make_shared<std::atomic<int>>(0))
{
    setObjectName(QStringLiteral("AtelierIdees"));
    m_fil = new QThread(this);
    m_fil->setObjectName(QStringLiteral("Idées de définitions"));
    // Has no parent because Qt refuses to move an object with a parent to another thread. It does
    // no work of its own: it is the target that makes queued functions run on the worker thread,
    // and it is deleted when that thread finishes.
    m_travailleur = new QObject;
    m_travailleur->moveToThread(m_fil);
    connect(m_fil, &QThread::finished, m_travailleur, &QObject::deleteLater);
    m_fil->start(QThread::LowPriority);

    m_retenue.setSingleShot(true);
    m_retenue.setInterval(AttenteRetenueMs);
    connect(&m_retenue, &QTimer::timeout, this, &AtelierIdees::retenirMaintenant);
    // The last clues typed before the window closes are not lost.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AtelierIdees::retenirAvantDeQuitter);
    // Restarting pushes the deadline back on each change, so the clues are looked at once the
    // changes pause.
    connect(&form, &TForm1::documentChange, this, [this] {
        if (m_retenueActive)
            m_retenue.start();
    });
}

AtelierIdees::~AtelierIdees()
{
    // Raising the counter makes queued requests return without a lookup. The wait() is needed
    // because queued functions hold this; one already running is left to finish.
    m_demande->fetch_add(1); // what is queued is no longer wanted
    m_fil->quit();
    m_fil->wait();
}

std::shared_ptr<const IdeesDefinitions> AtelierIdees::idees()
{
    // Loaded at first use. A loading error is logged and the object is kept, so loading is not
    // tried again.
    if (!m_idees) {
        m_idees = std::make_shared<IdeesDefinitions>();
        const QString dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
        if (const std::optional<QString> erreur = m_idees->charger(dossier))
            qWarning("%s", qPrintable(*erreur));
    }
    return m_idees;
}

MesDefinitions &AtelierIdees::mesDefinitions()
{
    if (!m_mes) {
        m_mes = std::make_unique<MesDefinitions>(m_chemin.isEmpty() ? MesDefinitions::cheminParDefaut() : m_chemin);
        if (const std::optional<QString> erreur = m_mes->charger()) {
            // Set here too, so that after a failed load enregistrer does not show a second
            // message.
            m_erreurMontree = true;
            MessagePlain(&m_form, *erreur);
        }
    }
    return *m_mes;
}

// The store is dropped, and the next mesDefinitions() loads the new file. References obtained
// earlier from mesDefinitions() are invalid after this.
void AtelierIdees::utiliserFichier(const QString &chemin)
{
    m_chemin = chemin;
    m_mes.reset();
}

// Switching off cancels a pending wait. Switching on starts nothing by itself; the next change of
// the document does.
void AtelierIdees::activerRetenue(bool active)
{
    m_retenueActive = active;
    if (!active)
        m_retenue.stop();
}

void AtelierIdees::demanderIdees(const QString &mot)
{
    // fetch_add gives the old value, hence the + 1. If the counter was 4, this request is 5; a
    // later one makes the counter 6, and request 5 gives up when it sees that.
    const int numero = m_demande->fetch_add(1) + 1;
    std::shared_ptr<const IdeesDefinitions> service = idees();
    // A copy: the store's lists are shared until one side changes them.
    const MesDefinitions mes = mesDefinitions();
    const std::shared_ptr<std::atomic<int>> demande = m_demande;
    QMetaObject::invokeMethod(m_travailleur, [this, numero, mot, service, mes, demande] {
        if (demande->load() != numero)
            return;
        const QVector<Idee> liste = service->idees(mot, &mes);
        // Checked again because the lookup takes time. An answer already queued to the window is
        // still emitted if a newer request follows; mot tells which word it belongs to.
        if (demande->load() != numero)
            return;
        // Run by the window's thread; dropped with the workshop.
        QMetaObject::invokeMethod(this, [this, mot, liste] { emit ideesPretes(mot, liste); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

namespace {

// The written clues not yet in `mes`.
QVector<DefinitionLue> nonRetenues(const GridDocument &doc, const MesDefinitions &mes)
{
    QVector<DefinitionLue> nouvelles;
    for (const DefinitionLue &d : definitionsEcrites(doc)) {
        // Clues are compared as one joined text without regard to case, so one that differs from a
        // stored clue just by its capitals is not kept again.
        const QString texte = MesDefinitions::texte(d.lignes);
        bool connue = false;
        for (const QStringList &l : mes.definitions(d.mot))
            connue = connue || MesDefinitions::texte(l).compare(texte, Qt::CaseInsensitive) == 0;
        if (!connue)
            nouvelles << d;
    }
    return nouvelles;
}

// Those the dictionaries do not give already.
QVector<DefinitionLue> propres(const IdeesDefinitions &idees, const QVector<DefinitionLue> &definitions)
{
    QVector<DefinitionLue> liste;
    for (const DefinitionLue &d : definitions) {
        // Both sides are folded by plierMot before comparing. The lookup is made without the
        // personal store, so it is the dictionaries' ideas that count.
        const QString texte = plierMot(MesDefinitions::texte(d.lignes));
        bool donnee = false;
        for (const Idee &i : idees.idees(d.mot))
            donnee = donnee || plierMot(i.texte) == texte;
        if (!donnee)
            liste << d;
    }
    return liste;
}

} // namespace

void AtelierIdees::retenirMaintenant()
{
    m_retenue.stop();
    // The document and the store are read here, before anything is queued, so the worker receives
    // a finished list and touches neither.
    const QVector<DefinitionLue> nouvelles = nonRetenues(m_form.document(), mesDefinitions());
    if (nouvelles.isEmpty())
        return;
    // The dictionaries' check runs on the worker: it reads the lexicon.
    std::shared_ptr<const IdeesDefinitions> service = idees();
    QMetaObject::invokeMethod(m_travailleur, [this, service, nouvelles] {
        const QVector<DefinitionLue> liste = propres(*service, nouvelles);
        if (!liste.isEmpty())
            QMetaObject::invokeMethod(this, [this, liste] { ajouterRetenues(liste); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void AtelierIdees::retenirAvantDeQuitter()
{
    // A timer still running means changes not yet examined; otherwise there is nothing left to do.
    if (!m_retenueActive || !m_retenue.isActive())
        return;
    m_retenue.stop();
    const QVector<DefinitionLue> nouvelles = nonRetenues(m_form.document(), mesDefinitions());
    // Done directly rather than through the worker: an answer queued back to the window might not
    // be delivered once the application is quitting.
    if (!nouvelles.isEmpty())
        ajouterRetenues(propres(*idees(), nouvelles));
}

void AtelierIdees::ajouterRetenues(const QVector<DefinitionLue> &nouvelles)
{
    if (nouvelles.isEmpty())
        return;
    MesDefinitions &mes = mesDefinitions();
    int ajoutees = 0;
    for (const DefinitionLue &d : nouvelles)
        ajoutees += mes.ajouter(d.mot, d.lignes) ? 1 : 0;
    // ajouter reports whether it took the clue. If none was taken, the file is not rewritten and
    // listeners are not told.
    if (ajoutees == 0)
        return;
    enregistrer();
    emit mesDefinitionsChangees();
}

void AtelierIdees::enregistrer()
{
    if (const std::optional<QString> erreur = mesDefinitions().enregistrer()) {
        // Said once: the author is typing, and the clues stay in memory.
        if (!m_erreurMontree)
            MessagePlain(&m_form, *erreur);
        m_erreurMontree = true;
    }
}

// Adds the clues of a folder's grids to the store and returns the report to show. A failed save
// goes into that report, not into a message box as in enregistrer.
QString AtelierIdees::importerDossier(const QString &dossier)
{
    const LectureDossier lu = lireDefinitionsDossier(dossier);
    MesDefinitions &mes = mesDefinitions();
    int ajoutees = 0;
    for (const DefinitionLue &d : lu.definitions)
        ajoutees += mes.ajouter(d.mot, d.lignes) ? 1 : 0;
    QString rapport;
    // Each arg() fills the lowest number left, wherever it occurs, so %4 puts the plural on two
    // words at once. With 3 grids, 12 clues and 1 new one: "3 grilles lues : 12 définitions
    // trouvées, dont 1 nouvelle".
    if (lu.grilles == 0)
        rapport = QStringLiteral("Aucune grille n'a été trouvée dans le dossier \"%1\".")
                      .arg(QDir::toNativeSeparators(dossier));
    else
        rapport = QStringLiteral("%1 lue%2 : %3 définition%4 trouvée%4, dont %5 nouvelle%6 dans « Mes définitions ».")
                      .arg(lu.grilles == 1 ? QStringLiteral("1 grille") : QStringLiteral("%1 grilles").arg(lu.grilles))
                      .arg(lu.grilles == 1 ? QString() : QStringLiteral("s"))
                      .arg(lu.definitions.size())
                      .arg(lu.definitions.size() > 1 ? QStringLiteral("s") : QString())
                      .arg(ajoutees)
                      .arg(ajoutees > 1 ? QStringLiteral("s") : QString());
    if (!lu.erreurs.isEmpty())
        rapport += QStringLiteral("\n%1 fichier%2 laissé%2 de côté (pas une grille lisible).")
                       .arg(lu.erreurs.size())
                       .arg(lu.erreurs.size() > 1 ? QStringLiteral("s") : QString());
    // The signal is sent even when saving fails, because the store in memory has changed all the
    // same.
    if (ajoutees > 0) {
        if (const std::optional<QString> erreur = mes.enregistrer())
            rapport += QLatin1Char('\n') + *erreur;
        emit mesDefinitionsChangees();
    }
    return rapport;
}

} // namespace kelvano
