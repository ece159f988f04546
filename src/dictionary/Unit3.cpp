#include "Unit3.h"

#include "DialogueMesMots.h"
#include "ResultView.h"

#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/Emplacement.h"
#include "dictionary/PliageMots.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <optional>

namespace kelvano {

TListesMots ListesMots;
IndexMots IndexListes;
QString CheminMesMots;
QString CheminMotsExclus;

ChargementIndex &chargementListes()
{
    static ChargementIndex chargement;
    return chargement;
}

void attendreIndexListes()
{
    ChargementIndex &chargement = chargementListes();
    if (!chargement.enCours())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Said on the window in use when the wait is long enough to be seen.
    QPointer<QLabel> avis;
    QTimer delai;
    delai.setSingleShot(true);
    QObject::connect(&delai, &QTimer::timeout, [&avis] {
        QWidget *fenetre = QApplication::activeWindow();
        if (!fenetre)
            return;
        avis = new QLabel(QStringLiteral("Chargement des listes…"), fenetre);
        avis->setObjectName(QStringLiteral("ChargementListes"));
        avis->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #526876;"
                                           " padding: 6px 12px; }"));
        avis->adjustSize();
        avis->move((fenetre->width() - avis->width()) / 2, (fenetre->height() - avis->height()) / 2);
        avis->show();
    });
    delai.start(150);
    chargement.attendre();
    delete avis;
    QApplication::restoreOverrideCursor();
}

namespace {

// Starts the lists' build once `fenetre` has painted for the first time:
// the build's page faults and reads would otherwise slow the window's own.
class LancementApresPeinture : public QObject
{
public:
    explicit LancementApresPeinture(QWidget *fenetre)
        : QObject(fenetre)
    {
        fenetre->installEventFilter(this);
        // A window never shown (or painted late) does not hold the lists back.
        QTimer::singleShot(DelaiMaxMs, this, [this] { lancer(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { lancer(); });
        return false;
    }

private:
    static constexpr int DelaiMaxMs = 300;

    void lancer()
    {
        chargementListes().lancer();
        deleteLater();
    }
};

// Turns letters to upper case as they are typed or pasted, one character
// for one (so "ß" stays as it is and the length limit holds).
class Majuscules : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texte, int &) const override
    {
        for (QChar &c : texte)
            c = c.toUpper();
        return Acceptable;
    }
};

QFont police(int hauteur, bool gras)
{
    // Where "MS Sans Serif" is missing, a face of Arial's metrics keeps the
    // captions within their labels.
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(hauteur);
    f.setBold(gras);
    return f;
}

QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, const QRect &place,
                  const QColor &couleur, int hauteur)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setFont(police(hauteur, true));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

QPushButton *bouton(QWidget *parent, const QString &nom, const QString &texte, const QRect &place)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    b->setFont(police(11, true));
    b->setAutoDefault(false);
    return b;
}

// The black verdict boxes with bold lime text.
QLineEdit *afficheur(QWidget *parent, const QString &nom, const QString &accessible, const QRect &place)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setAccessibleName(accessible);
    e->setGeometry(place);
    e->setFont(police(11, true));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    e->setPalette(p);
    return e;
}

} // namespace

TForm3::TForm3(TForm1 *form1)
    : QWidget(form1, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_form1(form1)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Dictionnaire"));
    construire();
    FormCreate();
}

void TForm3::construire()
{
    // Taller than the lists alone needed, for the row of the author's own
    // words under the result.
    setFixedSize(199, 679);
    setFont(police(11, false));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, fond.color(QPalette::Button));
    setPalette(fond);
    setAutoFillBackground(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 191, 665);
    QPalette argent = Panel1->palette();
    argent.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Panel1->setPalette(argent);
    Panel1->setAutoFillBackground(true);

    Label06 = etiquette(Panel1, QStringLiteral("Label06"),
                        QStringLiteral("Au lieu d'un Mot entrez \" X \" espaces afin de voir tous "
                                       "les mots de\"  X \" lettres. (1/15)"),
                        QRect(13, 10, 168, 39), Qt::black, 11);
    Label04 = etiquette(Panel1, QStringLiteral("Label04"),
                        QStringLiteral("Entrez ci-dessous   un mot à vérifier"),
                        QRect(33, 55, 124, 32), Qt::blue, 13);

    Edit03 = new QLineEdit(QStringLiteral("ESSAI"), Panel1);
    Edit03->setObjectName(QStringLiteral("Edit03"));
    Edit03->setAccessibleName(QStringLiteral("Mot à vérifier"));
    Edit03->setToolTip(QStringLiteral("« ? » remplace une lettre inconnue : A?B?? liste les mots "
                                      "de 5 lettres qui conviennent."));
    Edit03->setGeometry(13, 87, 161, 21);
    Edit03->setMaxLength(PlusLongMot);
    Edit03->setValidator(new Majuscules(Edit03));

    Verif = bouton(Panel1, QStringLiteral("Verif"), QStringLiteral("Lancer la vérification"),
                   QRect(14, 105, 161, 24));
    Button1 = bouton(Panel1, QStringLiteral("Button1"), QStringLiteral("Quitter ce Tableau"),
                     QRect(14, 129, 161, 24));
    Label03 = etiquette(Panel1, QStringLiteral("Label03"),
                        QStringLiteral("Vérification et Taille du mot"), QRect(16, 160, 157, 13),
                        Qt::blue, 11);
    Label03->setWordWrap(false);

    Edit01 = afficheur(Panel1, QStringLiteral("Edit01"), QStringLiteral("Vérification"),
                       QRect(14, 176, 137, 21));
    Edit02 = afficheur(Panel1, QStringLiteral("Edit02"), QStringLiteral("Taille du mot"),
                       QRect(150, 176, 25, 21));

    // Not a rich-text box: a whole list of tens of thousands of lines must
    // show at once, which a text document laying out every paragraph cannot.
    RichEdit1 = new ResultView(Panel1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Résultat"));
    RichEdit1->setGeometry(14, 192, 161, 345);
    RichEdit1->setFont(police(11, true));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    AjouterRetirer = bouton(Panel1, QStringLiteral("AjouterRetirer"), QStringLiteral("Ajouter à Mes mots"),
                            QRect(14, 541, 161, 24));
    ModifierMesMots = bouton(Panel1, QStringLiteral("ModifierMesMots"), QStringLiteral("Modifier Mes mots…"),
                             QRect(14, 565, 161, 24));
    ModifierMesMots->setToolTip(QStringLiteral("Ouvre votre liste « Mes mots », un mot par ligne, pour la "
                                               "modifier."));

    MotifCase = bouton(Panel1, QStringLiteral("MotifCase"), QStringLiteral("Motif de la case"),
                       QRect(14, 589, 161, 24));
    MotifCase->setToolTip(QStringLiteral("Cherche les mots qui conviennent au mot de la grille où se trouve "
                                         "la case choisie, dans le sens d'écriture ; un double-clic sur un "
                                         "mot trouvé l'écrit dans la grille."));

    setTabOrder(Edit01, Edit02);
    setTabOrder(Edit02, RichEdit1);
    setTabOrder(RichEdit1, Verif);
    setTabOrder(Verif, Edit03);
    setTabOrder(Edit03, Button1);
    setTabOrder(Button1, AjouterRetirer);
    setTabOrder(AjouterRetirer, ModifierMesMots);
    ExclureInclure = bouton(Panel1, QStringLiteral("ExclureInclure"), QStringLiteral("Exclure du remplissage"),
                            QRect(14, 613, 161, 24));
    ModifierMotsExclus = bouton(Panel1, QStringLiteral("ModifierMotsExclus"), QStringLiteral("Modifier Mots exclus…"),
                                QRect(14, 637, 161, 24));
    ModifierMotsExclus->setToolTip(QStringLiteral("Ouvre votre liste « Mots exclus », un mot par ligne : le "
                                                  "remplissage ne les place jamais et ne les propose pas."));
    setTabOrder(ModifierMesMots, MotifCase);
    setTabOrder(MotifCase, ExclureInclure);
    setTabOrder(ExclureInclure, ModifierMotsExclus);

    connect(Verif, &QPushButton::clicked, this, &TForm3::VerifClick);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(AjouterRetirer, &QPushButton::clicked, this, &TForm3::AjouterRetirerClick);
    connect(ModifierMesMots, &QPushButton::clicked, this, &TForm3::ModifierMesMotsClick);
    connect(Edit03, &QLineEdit::textChanged, this, &TForm3::majAjouterRetirer);
    connect(Edit03, &QLineEdit::returnPressed, this, &TForm3::VerifClick);
    connect(MotifCase, &QPushButton::clicked, this, &TForm3::MotifCaseClick);
    connect(ExclureInclure, &QPushButton::clicked, this, &TForm3::ExclureInclureClick);
    connect(ModifierMotsExclus, &QPushButton::clicked, this, &TForm3::ModifierMotsExclusClick);
    connect(RichEdit1, &ResultView::ligneActivee, this, &TForm3::ecrireDansGrille);
}

void TForm3::FormCreate()
{
    const QString dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
    m_mesMots = MesMots(CheminMesMots.isEmpty() ? MesMots::cheminParDefaut() : CheminMesMots);
    if (const auto message = m_mesMots.charger())
        MessagePlain(nullptr, *message);
    m_motsExclus = MesMots(CheminMotsExclus.isEmpty() ? MesMots::cheminMotsExclus() : CheminMotsExclus,
                           MesMots::NomMotsExclus);
    if (const auto message = m_motsExclus.charger())
        MessagePlain(nullptr, *message);
    // The lists are read and indexed on a thread of their own, so that the
    // main window shows first; they are handed over on this thread.
    struct Lu
    {
        TListesMots listes;
        IndexMots index;
        std::optional<QString> erreur;
    };
    auto lu = std::make_shared<Lu>();
    chargementListes().demarrer(
        [lu, dossier, mots = m_mesMots.mots()] {
            lu->erreur = chargerListesMots(dossier, lu->listes);
            lu->index.construire(lu->listes, mots, lireUsuels(dossier), lireFamilles(dossier));
        },
        [lu] {
            ListesMots = std::move(lu->listes);
            IndexListes = std::move(lu->index);
            if (lu->erreur)
                ErrorBox(nullptr, *lu->erreur);
        },
        true);
    if (m_form1)
        new LancementApresPeinture(m_form1);
    else
        chargementListes().lancer();
    RichEdit1->clear();
    majAjouterRetirer();
}

void TForm3::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TForm3::FormShow()
{
    // Beside the main window's right edge, a little above it.
    const QRect principale = m_form1->frameGeometry();
    QPoint place(principale.left() + principale.width() - 286, principale.top() - 20);
    // Kept on the screen, so that its title bar stays within reach when the
    // main window touches the screen's top or right edge.
    if (const QScreen *ecran = m_form1->screen()) {
        const QRect zone = ecran->availableGeometry();
        const QSize taille = frameGeometry().size();
        place.setX(std::max(zone.left(), std::min(place.x(), zone.right() + 1 - taille.width())));
        place.setY(std::max(zone.top(), std::min(place.y(), zone.bottom() + 1 - taille.height())));
    }
    move(place);
}

void TForm3::VerifClick()
{
    MotCherche = Edit03->text();
    // Looked up as the lists write it: "Élève" as ELEVE.
    if (plierMotListe(MotCherche).size() >= PlusCourtMot) {
        RoutineClick();
    } else {
        afficherVerdict(UneSeuleLettre);
        Edit02->setText(QStringLiteral("0"));
        RichEdit1->clear();
    }
}

void TForm3::RoutineClick()
{
    attendreIndexListes();
    RichEdit1->clear();
    const Verification v = verifierDansIndex(IndexListes, MotCherche);
    if (v.trouve) {
        // The list searched is never shown: the focus goes to the result.
        RichEdit1->setFocus(Qt::OtherFocusReason);
    }
    afficherVerdict(v.Edit01);
    Edit02->setText(v.Edit02);
    RichEdit1->setPlainText(v.RichEdit1);
}

void TForm3::afficherVerdict(const QString &verdict)
{
    // "Ce Mot existe bien!!! (mes mots)" is wider than the box: the type
    // shrinks until the whole verdict shows.
    QFont f = Edit01->font();
    f.setPixelSize(11);
    const int place = Edit01->contentsRect().width() - 2 * 2 - Edit01->textMargins().left()
                      - Edit01->textMargins().right() - 2;
    while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(verdict) > place)
        f.setPixelSize(f.pixelSize() - 1);
    Edit01->setFont(f);
    Edit01->setText(verdict);
    Edit01->setCursorPosition(0);
}

void TForm3::majAjouterRetirer()
{
    QString raison;
    const QString mot = motPersonnel(Edit03->text(), &raison);
    const bool present = !mot.isEmpty() && m_mesMots.contient(mot);
    AjouterRetirer->setText(present ? QStringLiteral("Retirer de Mes mots") : QStringLiteral("Ajouter à Mes mots"));
    AjouterRetirer->setEnabled(!mot.isEmpty());
    AjouterRetirer->setToolTip(mot.isEmpty() ? raison
                               : present ? QStringLiteral("Retire %1 de votre liste « Mes mots ».").arg(mot)
                                         : QStringLiteral("Ajoute %1 à votre liste « Mes mots » : la "
                                                          "vérification et les motifs le trouveront.")
                                               .arg(mot));
    const bool exclu = !mot.isEmpty() && m_motsExclus.contient(mot);
    ExclureInclure->setText(exclu ? QStringLiteral("Ne plus exclure") : QStringLiteral("Exclure du remplissage"));
    ExclureInclure->setEnabled(!mot.isEmpty());
    ExclureInclure->setToolTip(mot.isEmpty() ? raison
                               : exclu ? QStringLiteral("Retire %1 de vos « Mots exclus » : le remplissage "
                                                        "pourra de nouveau le placer.").arg(mot)
                                       : QStringLiteral("Ajoute %1 à vos « Mots exclus » : le remplissage ne le "
                                                        "placera plus et ne le proposera pas ; la vérification "
                                                        "le trouve toujours.").arg(mot));
}

void TForm3::AjouterRetirerClick()
{
    QString raison;
    const QString mot = motPersonnel(Edit03->text(), &raison);
    if (mot.isEmpty()) {
        MessagePlain(this, raison);
        return;
    }
    if (!m_mesMots.retirer(mot))
        m_mesMots.ajouter(mot);
    mesMotsChanges();
    if (const auto erreur = m_mesMots.enregistrer()) {
        MessagePlain(this, *erreur + QStringLiteral(".\nVos mots valent jusqu'à la fermeture de Kelvano, mais "
                                                    "ne sont pas enregistrés."));
    }
    VerifClick();
}

bool TForm3::basculerExclusion(const QString &saisie, QString *message)
{
    QString raison;
    const QString mot = motPersonnel(saisie, &raison);
    if (mot.isEmpty()) {
        if (message)
            *message = raison;
        return false;
    }
    if (!m_motsExclus.retirer(mot))
        m_motsExclus.ajouter(mot);
    emit m_form1->motsChanges();
    majAjouterRetirer();
    if (const auto erreur = m_motsExclus.enregistrer()) {
        if (message)
            *message = *erreur + QStringLiteral(".\nVos mots exclus valent jusqu'à la fermeture de Kelvano, "
                                                "mais ne sont pas enregistrés.");
        return false;
    }
    return true;
}

void TForm3::ExclureInclureClick()
{
    QString message;
    if (!basculerExclusion(Edit03->text(), &message))
        MessagePlain(this, message);
}

void TForm3::ModifierMotsExclusClick()
{
    DialogueMesMots dialogue(m_motsExclus, this);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    emit m_form1->motsChanges();
    majAjouterRetirer();
}

void TForm3::mesMotsChanges()
{
    attendreIndexListes();
    IndexListes.definirMesMots(m_mesMots.mots());
    emit m_form1->motsChanges();
    majAjouterRetirer();
}

void TForm3::ModifierMesMotsClick()
{
    DialogueMesMots dialogue(m_mesMots, this);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    mesMotsChanges();
}

void TForm3::Button1Click()
{
    hide();
}

void TForm3::Quitter()
{
    // A build still running would hand its lists over afterwards.
    chargementListes().attendre();
    for (QByteArray &liste : ListesMots)
        liste = QByteArray();
    IndexListes.vider();
    hide();
}

namespace {

// The answer through the grid's current cell in the writing direction.
std::optional<Emplacement> emplacementCourant(TForm1 &form)
{
    const CarteGrille carte(form.document());
    return emplacementEn(carte, form.grid()->Col(), form.grid()->Row(), form.document().Sens != 0);
}

const QString PasDeMot = QStringLiteral("La case choisie n'appartient à aucun mot de la grille dans le sens "
                                        "d'écriture (Sens H ou Sens V).");

} // namespace

void TForm3::MotifCaseClick()
{
    const std::optional<Emplacement> e = emplacementCourant(*m_form1);
    if (!e) {
        MessagePlain(this, PasDeMot);
        return;
    }
    if (e->longueur > PlusLongMot) {
        MessagePlain(this, QStringLiteral("Ce mot de la grille a %1 lettres : les listes s'arrêtent à %2.")
                               .arg(e->longueur).arg(PlusLongMot));
        return;
    }
    Edit03->setText(motifEmplacement(CarteGrille(m_form1->document()), *e));
    VerifClick();
}

void TForm3::ecrireDansGrille(const QString &mot)
{
    const std::optional<Emplacement> e = emplacementCourant(*m_form1);
    if (!e) {
        MessagePlain(this, PasDeMot);
        return;
    }
    if (mot.size() != e->longueur) {
        MessagePlain(this, QStringLiteral("« %1 » a %2 lettres ; le mot de la grille en a %3.")
                               .arg(mot).arg(mot.size()).arg(e->longueur));
        return;
    }
    m_form1->ecrireMot(*e, mot, QStringLiteral("Mot du dictionnaire"));
}

} // namespace kelvano
