#include "DialogueGrilleAutomatique.h"

#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/MesMots.h"
#include "dictionary/Unit3.h"
#include "document/FichierGrille.h"
#include "output/PanImg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace kelvano {

namespace {

const QString Titre = QStringLiteral("Nouvelle grille automatique");

QSpinBox *nombre(QWidget *parent, int min, int max, int valeur, const QString &nom)
{
    auto *b = new QSpinBox(parent);
    b->setRange(min, max);
    b->setValue(std::clamp(valeur, min, max));
    b->setAccessibleName(nom);
    return b;
}

QPushButton *bouton(QWidget *parent, const QString &texte, const QString &aide)
{
    auto *b = new QPushButton(texte, parent);
    b->setToolTip(aide);
    b->setAutoDefault(false);
    return b;
}

QString nouvelleGraine()
{
    return QString::number(QRandomGenerator::global()->bounded(1, 1000000));
}

} // namespace

void ajouterCommandeGeneration(TForm1 &form, QMenu *menu)
{
    QAction *action = menu->addAction(QStringLiteral("Nouvelle grille &automatique…"));
    action->setObjectName(QStringLiteral("actionGrilleAutomatique"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QObject::connect(action, &QAction::triggered, &form, [&form] { nouvelleGrilleAutomatique(form); });
}

void nouvelleGrilleAutomatique(TForm1 &form)
{
    if (!form.maybeSave())
        return;
    DialogueGrilleAutomatique dialogue(form);
    dialogue.exec();
}

void afficherGrilleGeneree(TForm1 &form, const GridDocument &grille)
{
    form.grid()->closeEditor();
    GridDocument nouvelle = grille;
    nouvelle.Sens = form.document().Sens;
    // The history starts from the empty grid of that size and picture.
    GridDocument vide = nouvelle;
    vide.clearCells();
    vide.clearFleches();
    form.document() = vide;
    form.reinitialiserHistorique();
    form.oublierFichierCourant();
    form.document() = nouvelle;
    form.appliquerBoites();
    form.grid()->setCurrentCell(0, 0);
    form.grid()->repaintAll();
    form.marquerModifie(Titre);
    form.validerEtape();
}

DialogueGrilleAutomatique::DialogueGrilleAutomatique(TForm1 &form)
    : QDialog(&form), m_form(form)
{
    setObjectName(QStringLiteral("DialogueGrilleAutomatique"));
    setWindowTitle(Titre);
    const GridDocument &doc = form.document();
    auto *colonne = new QVBoxLayout(this);

    auto *taille = new QFormLayout;
    Lignes = nombre(this, 3, TailleMax, doc.RowCount(), QStringLiteral("Lignes"));
    Colonnes = nombre(this, 3, TailleMax, doc.ColCount(), QStringLiteral("Colonnes"));
    taille->addRow(QStringLiteral("&Lignes :"), Lignes);
    taille->addRow(QStringLiteral("&Colonnes :"), Colonnes);
    colonne->addLayout(taille);

    // The picture's block as the picture boxes of the tool bar set it.
    Image = new QGroupBox(QStringLiteral("&Image"), this);
    Image->setCheckable(true);
    Image->setChecked(false);
    auto *image = new QFormLayout(Image);
    auto *fichier = new QHBoxLayout;
    FichierImage = new QLineEdit(Image);
    FichierImage->setAccessibleName(QStringLiteral("Fichier de l'image"));
    ChoisirImage = bouton(Image, QStringLiteral("Choisir…"), QStringLiteral("Choisir le fichier de l'image"));
    fichier->addWidget(FichierImage, 1);
    fichier->addWidget(ChoisirImage);
    auto *etiquette = new QLabel(QStringLiteral("Fic&hier :"), Image);
    etiquette->setBuddy(FichierImage);
    image->addRow(etiquette, fichier);
    const PictureOverlay &o = doc.image;
    LargeurImage = nombre(Image, 1, 8, o.Edit4.toInt(), QStringLiteral("Largeur de l'image, en cases"));
    HauteurImage = nombre(Image, 1, 6, o.Edit1.toInt(), QStringLiteral("Hauteur de l'image, en cases"));
    ColonneImage = nombre(Image, 1, TailleMax, o.Edit6.toInt(), QStringLiteral("Colonne de l'image"));
    LigneImage = nombre(Image, 1, TailleMax, o.Edit5.toInt(), QStringLiteral("Ligne de l'image"));
    auto *bloc = new QHBoxLayout;
    bloc->addWidget(LargeurImage);
    bloc->addWidget(new QLabel(QStringLiteral("cases de large sur"), Image));
    bloc->addWidget(HauteurImage);
    bloc->addWidget(new QLabel(QStringLiteral("de haut"), Image));
    bloc->addStretch();
    image->addRow(QStringLiteral("Taille :"), bloc);
    auto *place = new QHBoxLayout;
    place->addWidget(new QLabel(QStringLiteral("colonne"), Image));
    place->addWidget(ColonneImage);
    place->addWidget(new QLabel(QStringLiteral("ligne"), Image));
    place->addWidget(LigneImage);
    place->addStretch();
    image->addRow(QStringLiteral("Coin haut gauche :"), place);
    colonne->addWidget(Image);

    auto *mots = new QFormLayout;
    Imposes = new QLineEdit(this);
    Imposes->setPlaceholderText(QStringLiteral("MOT, MOT…"));
    Imposes->setToolTip(QStringLiteral("Des mots à placer dans la grille, séparés par des virgules ; "
                                       "un mot d'aucune liste est gardé tel quel"));
    mots->addRow(QStringLiteral("&Mots imposés :"), Imposes);
    Exigence = new QComboBox(this);
    Exigence->addItem(QStringLiteral("Ordinaire : ni forme rare, ni deux mots d'une même famille"),
                      QVariant::fromValue(int(kelvano::Exigence::Ordinaire)));
    Exigence->addItem(QStringLiteral("Large : tous les mots des listes"), QVariant::fromValue(int(kelvano::Exigence::Large)));
    mots->addRow(QStringLiteral("E&xigence :"), Exigence);
    Graine = new QLineEdit(nouvelleGraine(), this);
    Graine->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), Graine));
    Graine->setToolTip(QStringLiteral("La même graine donne la même grille"));
    mots->addRow(QStringLiteral("Grai&ne :"), Graine);
    colonne->addLayout(mots);

    Etat = new QLabel(this);
    Etat->setWordWrap(true);
    Etat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colonne->addWidget(Etat);

    auto *boutons = new QDialogButtonBox(this);
    Generer = bouton(this, QStringLiteral("&Générer"), QStringLiteral("Créer la grille : cases de définition, "
                                                                       "mots et flèches"));
    Generer->setDefault(true);
    AutreGrille = bouton(this, QStringLiteral("&Autre grille"),
                         QStringLiteral("Une autre grille de la même taille, avec une autre graine"));
    Arreter = bouton(this, QStringLiteral("A&rrêter"), QStringLiteral("Arrêter la recherche en cours"));
    Fermer = bouton(this, QStringLiteral("&Fermer"), QStringLiteral("Fermer cette fenêtre"));
    boutons->addButton(Generer, QDialogButtonBox::ActionRole);
    boutons->addButton(AutreGrille, QDialogButtonBox::ActionRole);
    boutons->addButton(Arreter, QDialogButtonBox::ActionRole);
    boutons->addButton(Fermer, QDialogButtonBox::RejectRole);
    colonne->addWidget(boutons);

    connect(ChoisirImage, &QPushButton::clicked, this, &DialogueGrilleAutomatique::choisirImage);
    connect(Generer, &QPushButton::clicked, this, &DialogueGrilleAutomatique::generer);
    connect(AutreGrille, &QPushButton::clicked, this, &DialogueGrilleAutomatique::autreGrille);
    connect(Arreter, &QPushButton::clicked, this, &DialogueGrilleAutomatique::arreter);
    connect(Fermer, &QPushButton::clicked, this, &QDialog::reject);
    actualiserBoutons();
}

DialogueGrilleAutomatique::~DialogueGrilleAutomatique()
{
    if (m_fil) {
        m_arret->store(true);
        m_fil->wait();
        delete m_fil;
    }
}

void DialogueGrilleAutomatique::actualiserBoutons()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Generer, Lignes, Colonnes, Image, Imposes, Exigence, Graine})
        w->setEnabled(!enCours());
    AutreGrille->setEnabled(!enCours() && m_genere);
    Arreter->setEnabled(enCours());
}

void DialogueGrilleAutomatique::reject()
{
    arreter();
    if (m_fil) {
        m_fil->wait();
        delete m_fil;
        m_fil = nullptr;
    }
    QDialog::reject();
}

void DialogueGrilleAutomatique::choisirImage()
{
    QFileDialog dialogue(this, QStringLiteral("Image de la grille"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilters(filtresImage());
    const QString dernier = FichierImage->text().isEmpty() ? m_form.OpenPictureDialogFile : FichierImage->text();
    dialogue.setDirectory(dernier.isEmpty() ? QDir::currentPath() : QFileInfo(dernier).absolutePath());
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    FichierImage->setText(QDir::toNativeSeparators(dialogue.selectedFiles().constFirst()));
    Image->setChecked(true);
}

void DialogueGrilleAutomatique::autreGrille()
{
    Graine->setText(nouvelleGraine());
    generer();
}

void DialogueGrilleAutomatique::arreter()
{
    if (m_arret)
        m_arret->store(true);
}

void DialogueGrilleAutomatique::generer()
{
    if (enCours())
        return;
    const int rangs = Lignes->value();
    const int colonnes = Colonnes->value();
    GridDocument modele;
    modele.setRowCount(rangs);
    modele.setColCount(colonnes);
    modele.Edit3 = QString::number(rangs);
    modele.Edit2 = QString::number(colonnes);
    modele.CouleurTexte = m_form.document().CouleurTexte;
    modele.CouleurFond = m_form.document().CouleurFond;
    if (Image->isChecked()) {
        const QRect bloc(ColonneImage->value() - 1, LigneImage->value() - 1, LargeurImage->value(),
                         HauteurImage->value());
        if (bloc.right() >= colonnes || bloc.bottom() >= rangs) {
            Etat->setText(QStringLiteral("L'image doit tenir dans la grille : elle irait jusqu'à la colonne %1 "
                                         "et la ligne %2.")
                              .arg(bloc.right() + 1)
                              .arg(bloc.bottom() + 1));
            return;
        }
        const QFileInfo fichier(QDir::fromNativeSeparators(FichierImage->text().trimmed()));
        if (FichierImage->text().trimmed().isEmpty()) {
            Etat->setText(QStringLiteral("Choisissez le fichier de l'image, ou décochez « Image »."));
            return;
        }
        modele.NomImage = fichier.fileName();
        if (const QString erreur = chargerImageGrille(modele, fichier.absolutePath()); !erreur.isEmpty()) {
            Etat->setText(erreur);
            return;
        }
        placerImageEnCases(modele, bloc);
    }
    OptionsGeneration options;
    options.graine = Graine->text().toULongLong();
    for (const QString &saisie : Imposes->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (saisie.trimmed().isEmpty())
            continue;
        QString raison;
        const QString mot = motPersonnel(saisie.trimmed(), &raison);
        if (mot.isEmpty()) {
            Etat->setText(QStringLiteral("Mot imposé « %1 » : %2").arg(saisie.trimmed(), raison));
            return;
        }
        options.imposes << mot;
    }
    if (const QString erreur = verifierImposes(options.imposes, colonnes, rangs); !erreur.isEmpty()) {
        Etat->setText(erreur);
        return;
    }
    options.exigence = kelvano::Exigence(Exigence->currentData().toInt());
    // The author's banned words are never placed; a list that cannot be
    // read leaves none out.
    MesMots exclus(MesMots::cheminMotsExclus(), MesMots::NomMotsExclus);
    if (!exclus.charger())
        options.exclus = exclus.mots();
    std::uint32_t longueurs = longueursGeneration(colonnes, rangs);
    for (const QString &mot : std::as_const(options.imposes))
        longueurs |= 1u << mot.size();
    // Copies, so that the author's own words can change meanwhile.
    attendreIndexListes();
    const TablesMots tables = TablesMots::copiees(IndexListes, longueurs);
    m_arret = std::make_shared<std::atomic<bool>>(false);
    options.arret = m_arret.get();
    auto arret = m_arret; // kept alive with the thread
    Etat->setText(QStringLiteral("Recherche d'une grille…"));
    m_fil = QThread::create([this, modele, tables, options, arret] {
        const ResultatGeneration r = genererGrille(modele, tables, options);
        QMetaObject::invokeMethod(this, [this, r] { recevoir(r); }, Qt::QueuedConnection);
    });
    m_fil->setObjectName(QStringLiteral("Generation"));
    m_fil->start(QThread::LowPriority);
    actualiserBoutons();
}

void DialogueGrilleAutomatique::recevoir(const ResultatGeneration &r)
{
    if (!m_fil)
        return; // closed meanwhile
    m_fil->wait();
    delete m_fil;
    m_fil = nullptr;
    if (r.issue == IssueGeneration::Generee) {
        afficherGrilleGeneree(m_form, r.document);
        m_genere = true;
        int definitions = 0;
        for (int rr = 0; rr < r.document.RowCount(); ++rr) {
            for (int c = 0; c < r.document.ColCount(); ++c)
                definitions += estDefinition(r.document.cell(c, rr));
        }
        Etat->setText(QStringLiteral("Grille de %1 × %2 générée en %3 s : %4 cases de définition, "
                                     "%5 définitions à écrire.")
                          .arg(r.document.RowCount())
                          .arg(r.document.ColCount())
                          .arg(QLocale(QLocale::French).toString(double(r.millisecondes) / 1000.0, 'f', 1))
                          .arg(definitions)
                          .arg(r.document.NbFleches()));
    } else {
        Etat->setText(r.message);
    }
    actualiserBoutons();
    emit termine(r.issue);
}

} // namespace kelvano
