#include "Unit1.h"

#include "AvanceCurseur.h"
#include "ImageList2.h"
#include "Messages.h"
#include "StringGrid.h"
#include "UpDown.h"
#include "document/Emplacement.h"
#include "dictionary/Unit3.h"
#include "output/PanImg.h"

#include <QApplication>
#include <QButtonGroup>
#include <utility>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace kelvano {

namespace {

const QColor couleurFenetre(0x52, 0x68, 0x76); // 7759954 as 0x00BBGGRR

QLineEdit *creerBoite(QWidget *parent, const QString &texte, int taillePolice)
{
    auto *boite = new QLineEdit(texte, parent);
    boite->setMaxLength(2);
    boite->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), boite));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(taillePolice);
    boite->setFont(f);
    boite->setTextMargins(0, 0, 0, 0);
    boite->setAlignment(Qt::AlignCenter);
    return boite;
}

QLabel *creerEtiquette(QWidget *parent, const QString &texte, const QRect &place, int taille = 11)
{
    auto *etiquette = new QLabel(texte, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(taille);
    etiquette->setFont(f);
    etiquette->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    etiquette->setGeometry(place);
    return etiquette;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KELVANO[*]"));
    setWindowIcon(ImageList2(2));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, couleurFenetre);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont police(QStringLiteral("Tahoma"));
    police.setPixelSize(11);
    setFont(police);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    construireBarre();
    colonne->addWidget(CoolBar1);
    construireMenus();

    SG1 = new StringGrid(&m_doc, this);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setAccessibleName(QStringLiteral("Grille"));
    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(SG1, 1);
    PanneauLateral = new QTabWidget(this);
    PanneauLateral->setObjectName(QStringLiteral("PanneauLateral"));
    PanneauLateral->setTabsClosable(true);
    PanneauLateral->setDocumentMode(true);
    PanneauLateral->setFixedWidth(300);
    PanneauLateral->setAutoFillBackground(true);
    PanneauLateral->hide();
    connect(PanneauLateral, &QTabWidget::tabCloseRequested, this, [this](int i) {
        fermerPanneau(PanneauLateral->widget(i));
    });
    centre->addWidget(PanneauLateral);
    colonne->addLayout(centre, 1);
    connect(SG1, &StringGrid::keyDown, this, &TForm1::SG1KeyDown);
    connect(SG1, &StringGrid::keyUp, this, &TForm1::SG1KeyUp);
    connect(SG1, &StringGrid::dblClick, this, &TForm1::SG1DblClick);
    connect(SG1, &StringGrid::selectCell, this, &TForm1::SG1SelectCell);
    connect(SG1, &StringGrid::flecheDblClick, this, &TForm1::FlecheDblClick);
    connect(SG1, &StringGrid::cellEdited, this, [this] { marquerModifie(); });
    connect(SG1, &StringGrid::frappeTerminee, this, &TForm1::validerEtape);
    SG1->setEstRaccourci([this](QKeyCombination touches) { return estRaccourci(touches); });
    connect(SG1, &StringGrid::menuContextuel, this, [this](const QPoint &ecran) { menuContextuel->popup(ecran); });
    SG1->setActionsCase(menuContextuel->actions());
    PanImg = new TPanImg(this); // over the cells and markers, hidden at start

    m_historique.apresChangement = [this] {
        // The step restored the picture's place too: show it as it is.
        afficherBoites();
        if (PanImg)
            PanImg->actualiser();
        SG1->repaintAll();
        emit documentChange();
    };
    connect(&m_historique.pile(), &QUndoStack::cleanChanged, this, &TForm1::actualiserModifie);

    resize(1246, 695);
    SG1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::setSecondaryWindows(TForm2 *form2, TForm3 *form3)
{
    m_form2 = form2;
    m_form3 = form3;
}

QToolButton *TForm1::ajouterBouton(const QString &nom, const QString &legende, const QString &aide,
                                   bool aideVisible, int image, void (TForm1::*handler)())
{
    auto *bouton = new QToolButton(ToolBar1);
    bouton->setObjectName(nom);
    bouton->setText(legende);
    bouton->setIcon(ImageList2(image));
    bouton->setIconSize(QSize(20, 20));
    bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Sized to their caption, as the short arrow captions let the whole bar fit.
    bouton->setMinimumSize(34, 41);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    if (aideVisible)
        bouton->setToolTip(aide);
    bouton->setAccessibleDescription(aide);
    if (handler)
        connect(bouton, &QToolButton::clicked, this, handler);
    ToolBar1->addWidget(bouton);
    return bouton;
}

void TForm1::construireBarre()
{
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto *bande = new QHBoxLayout(CoolBar1);
    bande->setContentsMargins(0, 0, 0, 0);
    CoolBar1->setMinimumHeight(41);

    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #c0c0c0, stop:1 #ffffff);"
        " border: none; spacing: 0px; padding: 0px; }"
        "QToolBar#ToolBar1 QToolButton { color: navy; font-family: Arial; font-size: 11px; padding: 0px 3px; }"
        "QToolBar#ToolBar1 QToolButton:checked { background: #b9d3ee; border: 1px solid #526876; border-radius: 2px; }"
        "QToolBar#ToolBar1::separator { width: 8px; }"
        "QWidget#Panel1, QWidget#Panel3 { background: #526876; }"
        "QWidget#Panel1 QLabel, QWidget#Panel3 QLabel { color: #a6caf0; background: transparent; }"));
    ToolBar1->installEventFilter(this);
    bande->addWidget(ToolBar1);

    ToolButton13 = ajouterBouton(QStringLiteral("ToolButton13"), QStringLiteral("Taille V>"),
                                 QStringLiteral("Aide: Qu'elle Taille de grille ??"), true, 13,
                                 &TForm1::ToolButton13Click);

    // Grid-size boxes: rows on the left, columns on the right.
    Panel1 = new QWidget(ToolBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(94, 41);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Edit3 = creerBoite(Panel1, QStringLiteral("10"), 16);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(8, 3, 23, 26);
    Edit3->setToolTip(QStringLiteral("Nombre de Rangées (max 28)"));
    Edit3->setAccessibleName(QStringLiteral("Nombre de rangées"));
    UpDown2 = new UpDown(Edit3, 3, 30, Panel1);
    UpDown2->setGeometry(31, 3, 15, 26);
    Edit2 = creerBoite(Panel1, QStringLiteral("17"), 16);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(47, 3, 23, 26);
    Edit2->setToolTip(QStringLiteral("Nombre de Colonnes (max 30)"));
    Edit2->setAccessibleName(QStringLiteral("Nombre de colonnes"));
    UpDown1 = new UpDown(Edit2, 3, 30, Panel1);
    UpDown1->setGeometry(70, 3, 15, 26);
    creerEtiquette(Panel1, QStringLiteral("Taille Mot Fleché"), QRect(2, 28, 92, 13));
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    ToolBar1->addWidget(Panel1);

    FSD = ajouterBouton(QStringLiteral("FSD"), QStringLiteral("<Taille H"),
                        QStringLiteral("Aide: Qu'elle Taille de grille ??"), true, 7, &TForm1::FSDClick);
    ToolBar1->addSeparator();
    Nouveau = ajouterBouton(QStringLiteral("Nouveau"), QStringLiteral("Nouveau"), QStringLiteral("Nouveau"),
                            true, 3, &TForm1::NouveauClick);
    Charger = ajouterBouton(QStringLiteral("Charger"), QStringLiteral("Charger"),
                            QStringLiteral("Charger un Mots-fléchés"), true, 4, &TForm1::ChargerClick);
    Sauver = ajouterBouton(QStringLiteral("Sauver"), QStringLiteral("Sauver"),
                           QStringLiteral("Sauver un Mots-fléchés complet"), true, 5, &TForm1::SauverClick);
    SauvImg = ajouterBouton(QStringLiteral("SauvImg"), QStringLiteral("Sauver"),
                            QStringLiteral("Sauver l'image du Mots-fléchés"), false, 20, &TForm1::SauvImgClick);
    ToolBar1->addSeparator();
    Imprimer = ajouterBouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"),
                             QStringLiteral("Imprime le Mots-fléchés"), true, 12, &TForm1::ImprimerClick);
    ToolBar1->addSeparator();
    TexteH = ajouterBouton(QStringLiteral("TexteH"), QStringLiteral("Sens H"),
                           QStringLiteral("Ecrire dans le Sens Horizontal"), true, 0, nullptr);
    TexteV = ajouterBouton(QStringLiteral("TexteV"), QStringLiteral("Sens V"),
                           QStringLiteral("Ecrire dans le sens Vertical"), true, 1, nullptr);
    // The active writing direction shows pressed, one of the two only. The
    // direction follows the pressed state, however it came (a click, or a
    // screen reader's toggle, which sends no click).
    auto *sens = new QButtonGroup(this);
    sens->setExclusive(true);
    for (QToolButton *b : {TexteH, TexteV}) {
        b->setCheckable(true);
        sens->addButton(b);
    }
    connect(TexteH, &QToolButton::toggled, this, [this](bool presse) {
        if (presse)
            TexteHClick();
    });
    connect(TexteV, &QToolButton::toggled, this, [this](bool presse) {
        if (presse)
            TexteVClick();
    });
    ToolBar1->addSeparator();
    Definition = ajouterBouton(QStringLiteral("Definition"), QStringLiteral("Défs"),
                               QStringLiteral("Ecrire une case de Définition"), true, 2, &TForm1::DefinitionClick);
    ToolBar1->addSeparator();
    FCD = ajouterBouton(QStringLiteral("FCD"), QStringLiteral("D"),
                        QStringLiteral("Place 1 Flêche: au centre et à droite de la case"), true, 8, &TForm1::FCDClick);
    FDB = ajouterBouton(QStringLiteral("FDB"), QStringLiteral("DB"),
                        QStringLiteral("Place 1 Flêche: à droite et direction bas de la case"), true, 11, &TForm1::FDBClick);
    FB = ajouterBouton(QStringLiteral("FB"), QStringLiteral("B"),
                       QStringLiteral("Place 1 Flêche: au bas de la case"), true, 9, &TForm1::FBClick);
    FBD = ajouterBouton(QStringLiteral("FBD"), QStringLiteral("BD"),
                        QStringLiteral("Place 1 Flêche: au bas et direction droite de la case"), true, 10, &TForm1::FBDClick);
    ToolBar1->addSeparator();
    ToolButton4 = ajouterBouton(QStringLiteral("ToolButton4"), QStringLiteral("Dico"),
                                QStringLiteral("Dictionnaire"), false, 15, &TForm1::ToolButton4Click);
    ToolBar1->addSeparator();
    ToolButton14 = ajouterBouton(QStringLiteral("ToolButton14"), QStringLiteral("MiniAide"),
                                 QStringLiteral("Mini-Aide sur Flêches"), true, 14, &TForm1::ToolButton14Click);
    ToolButton15 = ajouterBouton(QStringLiteral("ToolButton15"), QStringLiteral("Aide"), QStringLiteral("Aide"),
                                 true, 16, &TForm1::ToolButton15Click);
    auto *diviseur = new QWidget(ToolBar1);
    diviseur->setFixedWidth(15);
    ToolBar1->addWidget(diviseur);
    ChargImg = ajouterBouton(QStringLiteral("ChargImg"), QStringLiteral("+ Image"),
                             QStringLiteral("Charge une image"), false, 17, &TForm1::ChargImgClick);

    // Picture boxes: size in cells, then column and row of the top-left cell.
    Panel3 = new QWidget(ToolBar1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedSize(132, 41);
    Panel3->setAttribute(Qt::WA_StyledBackground);
    struct Boite { QLineEdit **edit; UpDown **spin; const char *nom; const char *accessible; int max; int x;
                   void (TForm1::*change)(); };
    const Boite boites[] = {
        {&Edit4, &UpDown4, "Edit4", "Largeur de l'image, en cases", 8, 2, &TForm1::Edit4Change},
        {&Edit1, &UpDown3, "Edit1", "Hauteur de l'image, en cases", 6, 33, &TForm1::Edit1Change},
        {&Edit6, &UpDown6, "Edit6", "Colonne de l'image", 30, 68, &TForm1::Edit6Change},
        {&Edit5, &UpDown5, "Edit5", "Rangée de l'image", 30, 99, &TForm1::Edit5Change},
    };
    for (const Boite &b : boites) {
        QLineEdit *boite = creerBoite(Panel3, QStringLiteral("1"), 13);
        boite->setObjectName(QLatin1String(b.nom));
        boite->setAccessibleName(QString::fromUtf8(b.accessible));
        boite->setGeometry(b.x, 3, 19, 22);
        *b.edit = boite;
        *b.spin = new UpDown(boite, 1, b.max, Panel3);
        (*b.spin)->setGeometry(b.x + 19, 3, 11, 22);
        connect(boite, &QLineEdit::textChanged, this, b.change);
    }
    creerEtiquette(Panel3, QStringLiteral("Taille. Image"), QRect(0, 26, 66, 14), 9);
    creerEtiquette(Panel3, QStringLiteral("Coord..CR Image"), QRect(64, 26, 68, 14), 9);
    ToolBar1->addWidget(Panel3);
    // Leaving a box ends its editing: its next change is a step of its own.
    for (QLineEdit *boite : {Edit3, Edit2, Edit4, Edit1, Edit6, Edit5})
        connect(boite, &QLineEdit::editingFinished, this, [this, boite] {
            if (m_boiteEnCours == boite)
                m_boiteEnCours = nullptr;
        });

    CoulText = ajouterBouton(QStringLiteral("CoulText"), QStringLiteral("CouleurT"),
                             QStringLiteral("Couleur des gros caractères"), false, 18, &TForm1::CoulTextClick);
    CoulFond = ajouterBouton(QStringLiteral("CoulFond"), QStringLiteral("CouleurF"),
                             QStringLiteral("Couleur de fond des définitions"), false, 19, &TForm1::CoulFondClick);
}

void TForm1::afficherPanneau(QWidget *panneau, const QString &titre)
{
    if (PanneauLateral->indexOf(panneau) < 0)
        PanneauLateral->addTab(panneau, titre);
    PanneauLateral->setCurrentWidget(panneau);
    PanneauLateral->show();
}

void TForm1::fermerPanneau(QWidget *panneau)
{
    const int i = PanneauLateral->indexOf(panneau);
    if (i < 0)
        return;
    PanneauLateral->removeTab(i);
    panneau->hide();
    emit panneauFerme(panneau);
    if (PanneauLateral->count() == 0)
        PanneauLateral->hide();
}

bool TForm1::panneauOuvert(const QWidget *panneau) const
{
    return PanneauLateral->isVisible() && PanneauLateral->indexOf(const_cast<QWidget *>(panneau)) >= 0;
}

void TForm1::marquerModifie(const QString &etape, const QLineEdit *boite)
{
    if (m_nomEtape.isEmpty())
        m_nomEtape = etape;
    if (boite) {
        if (boite != m_boiteEnCours) {
            m_boiteEnCours = boite;
            ++m_fusionBoite;
        }
        m_fusionEtape = m_fusionBoite;
    }
    if (!m_etapeEnAttente) {
        m_etapeEnAttente = true;
        // Everything one command changes makes one step; a keystroke's step
        // waits for its key's release (SG1 says when no key is held).
        QTimer::singleShot(0, this, [this] {
            if (!SG1->frappeEnCours())
                validerEtape();
        });
    }
    actualiserModifie();
}

void TForm1::marquerDifferentDuFichier()
{
    m_modifieHorsHistorique = true;
    actualiserModifie();
}

bool TForm1::ecrireMot(const Emplacement &e, const QString &mot, const QString &etape)
{
    const CarteGrille carte(m_doc);
    SG1->closeEditor();
    bool ecrit = false;
    for (int i = 0; i < e.longueur; ++i) {
        const QPoint p = e.cellule(i);
        if (carte.lettre(p.x(), p.y()) == mot.at(i))
            continue;
        SG1->setCellText(p.x(), p.y(), QString(mot.at(i)));
        ecrit = true;
    }
    if (ecrit)
        marquerModifie(etape);
    return ecrit;
}

void TForm1::validerEtape()
{
    if (!m_etapeEnAttente)
        return;
    m_etapeEnAttente = false;
    const int fusion = std::exchange(m_fusionEtape, -1);
    const bool enregistre = m_historique.enregistrer(std::exchange(m_nomEtape, QString()), fusion);
    // Any other step ends the editing of a box.
    if (enregistre && fusion < 0)
        m_boiteEnCours = nullptr;
    if (enregistre)
        emit documentChange();
    actualiserModifie();
}

void TForm1::marquerEnregistre()
{
    validerEtape();
    // What the save wrote into the empty cells belongs to no step.
    m_historique.absorber();
    m_historique.pile().setClean();
    m_modifieHorsHistorique = false;
    actualiserModifie();
}

void TForm1::reinitialiserHistorique()
{
    m_etapeEnAttente = false;
    m_nomEtape.clear();
    m_boiteEnCours = nullptr;
    m_fusionEtape = -1;
    m_modifieHorsHistorique = false;
    m_historique.reinitialiser();
    actualiserModifie();
    emit documentChange();
}

void TForm1::actualiserModifie()
{
    setWindowModified(!m_historique.pile().isClean() || m_modifieHorsHistorique
                      || (m_etapeEnAttente && m_historique.modifie()));
}

void TForm1::annuler()
{
    SG1->closeEditor();
    validerEtape();
    m_boiteEnCours = nullptr;
    m_historique.pile().undo();
}

void TForm1::retablir()
{
    SG1->closeEditor();
    validerEtape();
    m_boiteEnCours = nullptr;
    m_historique.pile().redo();
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    FormActivate();
}

void TForm1::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    if (m_active)
        return;
    m_active = true;
    m_repDepart = QDir::currentPath();
    m_doc.Sens = 1;
    m_doc.clearFleches();
    m_doc.NbEffacees = 0;
    runHandler(this, [this] {
        m_doc.setColCount(StrToInt(Edit2->text()));
        m_doc.setRowCount(StrToInt(Edit3->text()));
    });
    m_doc.CouleurTexte = CouleurTexteDefaut;
    m_doc.CouleurFond = CouleurFondDefaut;
    m_doc.NomImage = QStringLiteral("0");
    actualiserSens();
    SG1->sizeChanged();
    // The puzzle's start: the first step is undone back to this.
    m_historique.reinitialiser();
}

void TForm1::changerTaille(QLineEdit *boite, bool colonnes)
{
    (colonnes ? m_doc.Edit2 : m_doc.Edit3) = boite->text();
    runHandler(this, [&] {
        if (StrToInt(boite->text()) > TailleMax)
            boite->setText(QString::number(TailleMax)); // runs this handler again with 30
        const int v = StrToInt(boite->text());
        const int avant = colonnes ? m_doc.ColCount() : m_doc.RowCount();
        if (colonnes)
            m_doc.setColCount(v);
        else
            m_doc.setRowCount(v);
        if ((colonnes ? m_doc.ColCount() : m_doc.RowCount()) != avant)
            SG1->sizeChanged();
    });
    // The box's text is part of the puzzle even when the size stays.
    marquerModifie({}, boite);
}

void TForm1::Edit2Change() { changerTaille(Edit2, true); }
void TForm1::Edit3Change() { changerTaille(Edit3, false); }

void TForm1::afficherBoites()
{
    const std::pair<QLineEdit *, QString> boites[] = {
        {Edit3, m_doc.Edit3}, {Edit2, m_doc.Edit2}, {Edit4, m_doc.image.Edit4},
        {Edit1, m_doc.image.Edit1}, {Edit6, m_doc.image.Edit6}, {Edit5, m_doc.image.Edit5}};
    for (const auto &[boite, texte] : boites) {
        const QSignalBlocker bloque(boite);
        boite->setText(texte);
    }
    SG1->sizeChanged();
}

void TForm1::appliquerBoites()
{
    afficherBoites();
    actualiserImage();
}

void TForm1::CoulTextClick()
{
    const QColor c = QColorDialog::getColor(ColorDialog1, this);
    if (!c.isValid())
        return;
    ColorDialog1 = c;
    m_doc.CouleurTexte = depuisQRgb(c.rgb());
    SG1->repaintAll();
    marquerModifie();
}

void TForm1::CoulFondClick()
{
    const QColor c = QColorDialog::getColor(ColorDialog2, this);
    if (!c.isValid())
        return;
    ColorDialog2 = c;
    m_doc.CouleurFond = depuisQRgb(c.rgb());
    SG1->repaintAll();
    marquerModifie();
}

void TForm1::SG1SelectCell(int, int)
{
    SG1->repaintAll();
}

void TForm1::demarrerDeplacement()
{
    if (QWindow *fenetre = windowHandle())
        fenetre->startSystemMove();
}

void TForm1::ToolBar1MouseDown() { demarrerDeplacement(); }
void TForm1::Image3MouseDown() { demarrerDeplacement(); }

bool TForm1::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == ToolBar1 && e->type() == QEvent::MouseButtonPress) {
        ToolBar1MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::keyPressEvent(QKeyEvent *e)
{
    // FormKeyDown: only when the window itself, no control, has the focus.
    if (QApplication::focusWidget() == this)
        demarrerDeplacement();
    else
        QWidget::keyPressEvent(e);
}

void TForm1::NouveauClick()
{
    if (!maybeSave())
        return;
    // Our own executable by its absolute path, whatever the current directory.
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath())) {
        setWindowModified(false);
        close();
    } else {
        MessagePlain(this, QStringLiteral("Impossible de lancer l'exploreur."));
    }
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (!maybeSave()) {
        e->ignore();
        return;
    }
    ecrireReglages();
    if (m_form3)
        m_form3->Quitter();
    e->accept();
}

void TForm1::TexteHClick()
{
    m_doc.Sens = 1;
    actualiserSens();
}

void TForm1::TexteVClick()
{
    m_doc.Sens = 0;
    actualiserSens();
}

void TForm1::SG1KeyDown(int key, Qt::KeyboardModifiers)
{
    const int c = SG1->Col();
    const int r = SG1->Row();
    const QString &texte = m_doc.cell(c, r);
    if (estDefinition(texte) || key < Qt::Key_A || key > Qt::Key_Z)
        return;
    const QString lettre(QChar(u'A' + (key - Qt::Key_A)));
    if (texte != lettre)
        marquerModifie();
    SG1->setCellText(c, r, lettre);
}

void TForm1::SG1KeyUp(int, Qt::KeyboardModifiers, bool wrote)
{
    // Only the release of a key that wrote ends its keystroke: the release
    // of a modifier, an arrow or a shortcut changes nothing, so that undo
    // is never followed by a change of its own.
    if (!wrote)
        return;
    const int c = SG1->Col();
    const int r = SG1->Row();
    const QString texte = m_doc.cell(c, r);
    QString majuscules = texte;
    for (QChar &ch : majuscules)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    if (majuscules != texte)
        marquerModifie();
    SG1->setCellText(c, r, majuscules);
    // Only a key that wrote into the cell (or Enter) moves the cursor on:
    // releasing Shift after a capital, or an arrow key, must not skip a cell.
    if (const auto suivante = avancerCurseur(m_doc, c, r, m_doc.Sens))
        SG1->setCurrentCell(suivante->x(), suivante->y());
}

void TForm1::SG1DblClick()
{
    const int c = SG1->Col();
    const int r = SG1->Row();
    if (!m_doc.cell(c, r).isEmpty())
        marquerModifie();
    SG1->setCellText(c, r, QString());
}

} // namespace kelvano
