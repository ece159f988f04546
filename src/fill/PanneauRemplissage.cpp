#include "PanneauRemplissage.h"

#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/Unit3.h"
#include "fill/PanneauSuggestions.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvano {

namespace {

const QString TitreRemplir = QStringLiteral("Remplir la grille");

QString secondes(qint64 millisecondes)
{
    return QLocale(QLocale::French).toString(double(millisecondes) / 1000.0, 'f', 1) + QStringLiteral(" s");
}

QPushButton *bouton(QWidget *parent, const QString &texte, const QString &aide)
{
    auto *b = new QPushButton(texte, parent);
    b->setToolTip(aide);
    b->setAccessibleDescription(aide);
    return b;
}

bool videOuBlanc(const QString &texte) { return texte.isEmpty() || texte == QLatin1String(" "); }

// The cells inside the grid, to tell whether the author changed the grid.
bool memesCases(const GridDocument &a, const GridDocument &b)
{
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount() || !(a.image == b.image))
        return false;
    for (int r = 0; r < a.RowCount(); ++r) {
        for (int c = 0; c < a.ColCount(); ++c) {
            if (a.cell(c, r) != b.cell(c, r) && !(videOuBlanc(a.cell(c, r)) && videOuBlanc(b.cell(c, r))))
                return false;
        }
    }
    return true;
}

template<typename Panneau>
Panneau *panneau(TForm1 &form)
{
    auto *p = form.findChild<Panneau *>(QString(), Qt::FindDirectChildrenOnly);
    return p ? p : new Panneau(form);
}

} // namespace

QStringList motsExclus(TForm1 &form)
{
    return form.Form3() ? form.Form3()->motsExclus().mots() : QStringList();
}

bool viderMot(TForm1 &form)
{
    const GridDocument &doc = form.document();
    const CarteGrille carte(doc);
    const std::optional<Emplacement> e = emplacementEn(carte, form.grid()->Col(), form.grid()->Row(), doc.Sens != 0);
    if (!e)
        return false;
    form.grid()->closeEditor();
    bool vide = false;
    for (int i = 0; i < e->longueur; ++i) {
        const QPoint p = e->cellule(i);
        if (videOuBlanc(doc.cell(p.x(), p.y())))
            continue;
        form.grid()->setCellText(p.x(), p.y(), QString());
        vide = true;
    }
    if (vide)
        form.marquerModifie(QStringLiteral("Vider le mot"));
    return vide;
}

void installerRemplissage(TForm1 &form)
{
    QMenu *menu = form.menuGrille;
    menu->addSeparator();
    QAction *remplir = menu->addAction(TitreRemplir + QStringLiteral("…"));
    remplir->setObjectName(QStringLiteral("actionRemplirGrille"));
    remplir->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    QObject::connect(remplir, &QAction::triggered, &form, [&form] { panneau<PanneauRemplissage>(form)->remplir(); });
    QAction *autre = menu->addAction(QStringLiteral("Autre solution"));
    autre->setObjectName(QStringLiteral("actionAutreSolution"));
    QObject::connect(autre, &QAction::triggered, &form,
                     [&form] { panneau<PanneauRemplissage>(form)->autreSolution(); });
    QAction *selection = menu->addAction(QStringLiteral("Remplir la sélection"));
    selection->setObjectName(QStringLiteral("actionRemplirSelection"));
    selection->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    selection->setToolTip(QStringLiteral("Remplit les cases vides des mots qui passent par les cases choisies "
                                         "(Maj+clic ou glisser pour en choisir plusieurs) ; le reste de la grille "
                                         "ne change pas."));
    QObject::connect(selection, &QAction::triggered, &form,
                     [&form] { panneau<PanneauRemplissage>(form)->remplirSelection(); });
    QAction *mot = menu->addAction(PanneauSuggestions::titre());
    mot->setObjectName(QStringLiteral("actionRemplirMot"));
    mot->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    QObject::connect(mot, &QAction::triggered, &form, [&form] {
        PanneauSuggestions *p = panneau<PanneauSuggestions>(form);
        form.afficherPanneau(p, PanneauSuggestions::titre());
        p->actualiser();
    });
    QAction *vider = new QAction(QStringLiteral("Vider le mot"), &form);
    vider->setObjectName(QStringLiteral("actionViderMot"));
    vider->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    vider->setToolTip(QStringLiteral("Efface les lettres du mot de la case choisie, dans le sens d'écriture"));
    QObject::connect(vider, &QAction::triggered, &form, [&form] { viderMot(form); });
    form.menuEdition->addSeparator();
    form.menuEdition->addAction(vider);
    form.menuContextuel->addSeparator();
    form.menuContextuel->addAction(vider);
    form.menuContextuel->addAction(selection);
    form.menuContextuel->addAction(mot);
}

PanneauRemplissage::PanneauRemplissage(TForm1 &form)
    : QWidget(&form), m_form(form)
{
    setObjectName(QStringLiteral("PanneauRemplissage"));
    setAccessibleName(TitreRemplir);
    hide();
    auto *colonne = new QVBoxLayout(this);
    Etat = new QLabel(this);
    Etat->setWordWrap(true);
    Etat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Progression = new QLabel(this);
    colonne->addWidget(Etat);
    colonne->addWidget(Progression);
    auto *choix = new QFormLayout;
    Exigences = new QComboBox(this);
    Exigences->addItem(QStringLiteral("Ordinaire"), int(Exigence::Ordinaire));
    Exigences->addItem(QStringLiteral("Large"), int(Exigence::Large));
    Exigences->setToolTip(QStringLiteral("Ordinaire : ni forme rare (passé simple, imparfait du subjonctif) sauf "
                                         "dans « Mes mots », ni deux mots d'une même famille (IRA et IRAI). Large : "
                                         "tous les mots des listes. Les mots exclus ne sont jamais placés."));
    Exigences->setAccessibleDescription(Exigences->toolTip());
    MotsImposes = new QLineEdit(this);
    MotsImposes->setPlaceholderText(QStringLiteral("MOT, MOT…"));
    MotsImposes->setToolTip(QStringLiteral("Mots à placer dans la grille, chacun dans un mot de sa longueur "
                                           "(séparés par des virgules ou des espaces)"));
    MotsImposes->setAccessibleDescription(MotsImposes->toolTip());
    choix->addRow(QStringLiteral("&Exigence :"), Exigences);
    choix->addRow(QStringLiteral("Mots &imposés :"), MotsImposes);
    colonne->addLayout(choix);
    auto *ligne = new QHBoxLayout;
    Arreter = bouton(this, QStringLiteral("Arrêter"), QStringLiteral("Arrêter la recherche en cours"));
    Relancer = bouton(this, QStringLiteral("Remplir"), QStringLiteral("Remplir les cases vides de la grille"));
    Autre = bouton(this, QStringLiteral("Autre solution"),
                   QStringLiteral("Remplacer le dernier remplissage par un autre"));
    ligne->addWidget(Arreter);
    ligne->addWidget(Relancer);
    ligne->addWidget(Autre);
    colonne->addLayout(ligne);
    Continuer = bouton(this, QStringLiteral("Continuer la recherche"),
                       QStringLiteral("Reprendre la même recherche sans limite de temps (Arrêter l'interrompt)"));
    Continuer->hide();
    colonne->addWidget(Continuer);
    EnCause = new QListWidget(this);
    EnCause->setAccessibleName(QStringLiteral("Mots en cause"));
    EnCause->setToolTip(QStringLiteral("Cliquer sur un mot le montre dans la grille"));
    EnCause->hide();
    colonne->addWidget(EnCause, 1);
    colonne->addStretch();
    connect(Arreter, &QPushButton::clicked, this, &PanneauRemplissage::arreter);
    connect(Relancer, &QPushButton::clicked, this, &PanneauRemplissage::remplir);
    connect(Autre, &QPushButton::clicked, this, &PanneauRemplissage::autreSolution);
    connect(Continuer, &QPushButton::clicked, this, &PanneauRemplissage::continuer);
    connect(EnCause, &QListWidget::itemClicked, this, &PanneauRemplissage::choisirEnCause);
    connect(&m_form, &TForm1::panneauFerme, this, [this](QWidget *p) {
        if (p == this)
            arreter();
    });
    actualiserBoutons();
}

PanneauRemplissage::~PanneauRemplissage()
{
    if (m_fil) {
        m_arret->store(true);
        m_fil->wait();
        delete m_fil;
    }
}

void PanneauRemplissage::actualiserBoutons()
{
    Arreter->setEnabled(enCours());
    Relancer->setEnabled(!enCours());
    Autre->setEnabled(!enCours() && !m_mots.isEmpty());
}

Exigence PanneauRemplissage::exigence() const
{
    return Exigence(Exigences->currentData().toInt());
}

OptionsRemplissage PanneauRemplissage::optionsChoisies()
{
    OptionsRemplissage options;
    options.graine = m_graine;
    options.exigence = exigence();
    options.exclus = motsExclus(m_form);
    static const QRegularExpression separateurs(QStringLiteral("[,;\\s]+"));
    options.imposes = MotsImposes->text().split(separateurs, Qt::SkipEmptyParts);
    return options;
}

void PanneauRemplissage::remplir()
{
    m_form.afficherPanneau(this, TitreRemplir);
    if (enCours())
        return;
    m_lettres.clear();
    m_mots.clear();
    m_graine = QRandomGenerator::global()->generate64();
    lancer(m_form.document(), optionsChoisies(), {});
}

void PanneauRemplissage::remplirSelection()
{
    m_form.afficherPanneau(this, TitreRemplir);
    if (enCours())
        return;
    m_lettres.clear();
    m_mots.clear();
    m_graine = QRandomGenerator::global()->generate64();
    OptionsRemplissage options = optionsChoisies();
    const QRect choix = m_form.grid()->selection();
    for (int r = choix.top(); r <= choix.bottom(); ++r) {
        for (int c = choix.left(); c <= choix.right(); ++c)
            options.zone.append(QPoint(c, r));
    }
    lancer(m_form.document(), options, {});
}

void PanneauRemplissage::continuer()
{
    m_form.afficherPanneau(this, TitreRemplir);
    if (enCours())
        return;
    OptionsRemplissage options = m_options;
    options.graine = ++m_graine;
    // No limit: the author stops it.
    options.delai = std::chrono::hours(24 * 365);
    lancer(m_depart, options, m_aEffacer);
}

void PanneauRemplissage::autreSolution()
{
    m_form.afficherPanneau(this, TitreRemplir);
    if (enCours())
        return;
    if (m_mots.isEmpty()) {
        remplir();
        return;
    }
    // The grid as it was before the last fill, when its letters are still
    // there; else the grid as it is, still avoiding the words of then.
    GridDocument depart = m_form.document();
    bool intact = true;
    for (const auto &[p, lettre] : std::as_const(m_lettres))
        intact = intact && depart.cell(p.x(), p.y()) == QString(lettre);
    QVector<QPoint> aEffacer;
    if (intact) {
        for (const auto &[p, lettre] : std::as_const(m_lettres)) {
            depart.setCell(p.x(), p.y(), QString());
            aEffacer.append(p);
        }
    }
    OptionsRemplissage options = optionsChoisies();
    options.graine = ++m_graine;
    options.eviter = m_mots;
    lancer(depart, options, aEffacer);
}

void PanneauRemplissage::arreter()
{
    if (m_arret)
        m_arret->store(true);
}

void PanneauRemplissage::lancer(const GridDocument &depart, const OptionsRemplissage &options,
                                const QVector<QPoint> &aEffacer)
{
    attendreIndexListes();
    m_attendu = m_form.document();
    m_aEffacer = aEffacer;
    m_depart = depart;
    m_options = options;
    Continuer->hide();
    const CarteGrille carte(depart);
    // Copies, so that the author's own words can change the index meanwhile.
    const TablesMots tables = TablesMots::copiees(IndexListes, longueursEmplacements(carte));
    m_arret = std::make_shared<std::atomic<bool>>(false);
    EnCause->clear();
    EnCause->hide();
    Etat->setText(QStringLiteral("Recherche d'un remplissage…"));
    Progression->clear();

    OptionsRemplissage o = options;
    if (o.delai == OptionsRemplissage().delai)
        o.delai = delai;
    o.arret = m_arret.get();
    // The filler calls back on its own thread: hand over to this one.
    o.progres = [this](const ProgresRemplissage &p) {
        QMetaObject::invokeMethod(this, [this, p] { recevoirProgres(p); }, Qt::QueuedConnection);
    };
    auto arret = m_arret; // kept alive with the thread
    m_fil = QThread::create([this, carte, tables, o, arret] {
        const ResultatRemplissage r = remplirGrille(carte, tables, o);
        QMetaObject::invokeMethod(this, [this, r] { recevoirResultat(r); }, Qt::QueuedConnection);
    });
    m_fil->setObjectName(QStringLiteral("Remplissage"));
    m_fil->start(QThread::LowPriority);
    actualiserBoutons();
}

void PanneauRemplissage::recevoirProgres(const ProgresRemplissage &p)
{
    if (!enCours())
        return;
    Progression->setText(QStringLiteral("Cases remplies : %1 sur %2 — %3")
                             .arg(p.casesRemplies)
                             .arg(p.casesVides)
                             .arg(secondes(p.millisecondes)));
}

void PanneauRemplissage::recevoirResultat(const ResultatRemplissage &r)
{
    m_fil->wait();
    delete m_fil;
    m_fil = nullptr;
    Progression->clear();
    switch (r.issue) {
    case IssueRemplissage::Rempli: {
        if (!memesCases(m_attendu, m_form.document())) {
            Etat->setText(QStringLiteral("La grille a changé pendant la recherche : rien n'a été écrit. "
                                         "Relancez « Remplir la grille »."));
            break;
        }
        if (!m_aEffacer.isEmpty() && r.mots == m_mots) {
            Etat->setText(QStringLiteral("Aucune autre solution trouvée : le remplissage reste le même."));
            break;
        }
        if (r.lettres.isEmpty() && m_aEffacer.isEmpty()) {
            Etat->setText(QStringLiteral("La grille n'a aucune case vide à remplir."));
            break;
        }
        // In one go, so that it makes one step to undo: the letters of the
        // fill replaced, then the new ones, then the mark.
        for (const QPoint &p : std::as_const(m_aEffacer))
            m_form.grid()->setCellText(p.x(), p.y(), QString());
        for (const auto &[p, lettre] : r.lettres)
            m_form.grid()->setCellText(p.x(), p.y(), QString(lettre));
        m_form.marquerModifie(TitreRemplir);
        m_lettres = r.lettres;
        m_mots = r.mots;
        QString texte = QStringLiteral("Grille remplie : %1 cases en %2.")
                            .arg(r.lettres.size())
                            .arg(secondes(r.millisecondes));
        if (!r.imposesPlaces.isEmpty()) {
            QStringList places;
            for (const MotPlace &m : r.imposesPlaces)
                places << m.mot;
            texte += QStringLiteral(" Mots imposés placés : %1.").arg(places.join(QStringLiteral(", ")));
        }
        if (!r.message.isEmpty())
            texte += QLatin1Char(' ') + r.message;
        Etat->setText(texte);
        break;
    }
    case IssueRemplissage::SansSolution:
        Etat->setText(QStringLiteral("Pas de remplissage possible. ") + r.message);
        montrerEnCause(r.enCause);
        break;
    case IssueRemplissage::DelaiEcoule:
        Etat->setText(r.message + QStringLiteral(" Ce n'est pas la preuve qu'il n'y en a pas : « Continuer la "
                                                 "recherche » la poursuit sans limite de temps ; ou placez quelques "
                                                 "mots à la main."));
        // Where the search kept failing.
        montrerEnCause(r.enCause);
        Continuer->show();
        break;
    case IssueRemplissage::Arrete:
        Etat->setText(r.message);
        break;
    }
    actualiserBoutons();
    emit termine(r.issue);
}

void PanneauRemplissage::montrerEnCause(const QVector<Emplacement> &enCause)
{
    for (const Emplacement &e : enCause) {
        auto *item = new QListWidgetItem(decrireEmplacement(e), EnCause);
        item->setData(Qt::UserRole, QPoint(e.col, e.row));
    }
    EnCause->setVisible(!enCause.isEmpty());
    if (!enCause.isEmpty())
        m_form.grid()->setCurrentCell(enCause.front().col, enCause.front().row);
}

void PanneauRemplissage::choisirEnCause(QListWidgetItem *item)
{
    const QPoint p = item->data(Qt::UserRole).toPoint();
    m_form.grid()->setCurrentCell(p.x(), p.y());
}

} // namespace kelvano
