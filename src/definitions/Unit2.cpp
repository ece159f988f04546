/*
 * Builds and runs the modeless window in which three clues are typed in nine boxes, previewed and
 * written into the grid's current cell. Box texts go through ComposerDefinition to become the
 * preview, and chargerCellule goes the other way, from a cell's text to the boxes. Three fields
 * are kept in step: the preview's lines, the box texts those lines stand for, and a loaded cell
 * text that is written back untouched while the boxes stay the same. The grid is disabled while
 * the window is open, so both exits, writing and cancelling, enable it again before hiding the
 * window.
 */
#include "Unit2.h"

#include "Composer.h"
#include "PlacementDialogue.h"
#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "help/TextesAide.h"
#include "help/FenetresAide.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QValidator>
#include <QWindow>

namespace kelvano {

namespace {

// Colours of the design, given as 0x00BBGGRR.
QColor couleur(Couleur c) { return QColor(versQRgb(c)); }
// Red is the low byte and blue the high one: 7759954 is 0x766852, so red 82, green 104, blue 118.
// Read as RRGGBB, red and blue would change places.
constexpr Couleur Ardoise = 7759954;    // window
constexpr Couleur GrisClair = 14671839; // panel
constexpr Couleur BleuAcier = 14134404; // labels
constexpr Couleur Rouge213 = 213;
constexpr Couleur Marine = 0x800000;
constexpr Couleur Rouge = 0x0000FF;
constexpr Couleur Vert = 0x008000;
constexpr Couleur CyanClair = 16777098; // clue 1
constexpr Couleur VertPale = 16056308;  // clue 3
constexpr Couleur PresqueBlanc = 16514043;

// MaxCaracteresLigne in Composer.h and the wording of the clue labels state the same limit;
// nothing ties the three together, so they have to change together.
constexpr int LongueurMax = 12;

// Upper-cases what is typed or pasted, keeping the cursor where it was. The
// simple per-character mapping keeps the length (no "ß" turning into "SS").
class Majuscules : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place through the reference. The cursor position can be ignored because
    // the length does not change.
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input)
            c = c.toUpper();
        // No input is refused; the validator serves only to convert.
        return Acceptable;
    }
};

// The families are tried in order until one is installed. The size is in pixels, not points,
// because the widgets have fixed pixel rectangles that the text has to fit.
QFont policeDialogue(bool gras)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
                   QStringLiteral("Liberation Sans")});
    f.setPixelSize(11);
    f.setBold(gras);
    return f;
}

// Changes one role on a copy of the widget's own palette, so its other colours stay. A Window
// colour shows on a plain child widget only if autoFillBackground is on, which the callers set
// themselves.
void colorer(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

// The label is opaque: it paints its own blue background over whatever lies beneath it. The parent
// owns it.
QLabel *creerEtiquette(QWidget *parent, const char *nom, const QString &texte, const QRect &place,
                       const QColor &encre)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(place);
    l->setFont(policeDialogue(true));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, couleur(BleuAcier));
    pal.setColor(QPalette::WindowText, encre);
    l->setPalette(pal);
    return l;
}

QPushButton *creerBouton(QWidget *parent, const char *nom, const QString &texte,
                         const QRect &place, bool gras, const QColor &encre)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(place);
    b->setFont(policeDialogue(gras));
    colorer(b, QPalette::ButtonText, encre);
    // Some captions start with spaces, which a screen reader has no use for.
    b->setAccessibleName(texte.trimmed());
    return b;
}

// The exit buttons' pictures: a green check mark and a red cross.
QIcon imageCoche()
{
    QPixmap pm(16, 16);
    // A new pixmap's content is undefined until it is filled. The strokes stay inside the 16
    // pixels: with a 2.5 pen, the check mark runs from 2.5 - 1.25 = 1.25 to 13.5 + 1.25 = 14.75
    // across.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath trait;
    trait.moveTo(2.5, 8.5);
    trait.lineTo(6.5, 12.5);
    trait.lineTo(13.5, 3.5);
    p.drawPath(trait);
    return QIcon(pm);
}

QIcon imageCroix()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return QIcon(pm);
}

} // namespace

// The window flags give a title bar without a close box. form1 is the parent, so it owns this
// window, and it must not be null: the exits and the placement reach the grid through it.
TForm2::TForm2(TForm1 *form1)
    : QWidget(form1, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_form1(form1)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Dialogue des définitions"));
    // There is no layout: the children have absolute rectangles, so a change of size or font means
    // moving them by hand.
    setFixedSize(348, 379);
    setFont(policeDialogue(false));
    setAutoFillBackground(true);
    colorer(this, QPalette::Window, couleur(Ardoise));

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(8, 8, 333, 363);
    Panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel->setLineWidth(1);
    Panel->setAutoFillBackground(true);
    colorer(Panel, QPalette::Window, couleur(GrisClair));
    // Panel is a plain QFrame, so its mouse presses are caught in eventFilter instead of in an
    // override.
    Panel->installEventFilter(this);

    // Created before BitBtn1, since a later sibling is stacked above an earlier one and the button
    // has to stay on top.
    Label10 = creerEtiquette(
        Panel, "Label10",
        QStringLiteral("             ?  AVEZ-VOUS D'ABORD CLIQUE sur la case                   ou vous "
                       "allez écrire vos définitions ?            Si Oui, commencez par la Définition "
                       "n°1, puis 2 puis 3."),
        QRect(8, 13, 320, 39), couleur(Rouge213));
    Label10->setWordWrap(true);
    // The help button sits over the label's first spaces.
    BitBtn1 = creerBouton(Panel, "BitBtn1", QStringLiteral("Aide"), QRect(6, 5, 41, 25), false,
                          Qt::black);

    const QString consigne = QStringLiteral("Définition %1  1 à 3 lignes de 12 lettres maximum");
    Label20 = creerEtiquette(Panel, "Label20", consigne.arg(1), QRect(17, 71, 73, 55), Qt::black);
    Label30 = creerEtiquette(Panel, "Label30", consigne.arg(2), QRect(17, 137, 73, 55), Qt::black);
    Label40 = creerEtiquette(Panel, "Label40", consigne.arg(3), QRect(17, 200, 73, 55), Qt::black);
    for (QLabel *l : {Label20, Label30, Label40})
        l->setWordWrap(true);

    // `edit` is the address of the member pointer, which lets the loop below fill Edit1 to Edit9.
    // The rows must stay in this order, three to a clue, because the line number is counted and
    // not stored.
    struct Boite { QLineEdit **edit; const char *nom; int top; int clue; };
    const Boite boites[] = {
        {&Edit1, "Edit1", 63, 1},  {&Edit2, "Edit2", 84, 1},  {&Edit3, "Edit3", 104, 1},
        {&Edit4, "Edit4", 132, 2}, {&Edit5, "Edit5", 152, 2}, {&Edit6, "Edit6", 172, 2},
        {&Edit7, "Edit7", 200, 3}, {&Edit8, "Edit8", 220, 3}, {&Edit9, "Edit9", 240, 3},
    };
    QFont policeBoite(QStringLiteral("Courier New"));
    policeBoite.setStyleHint(QFont::TypeWriter);
    policeBoite.setPixelSize(11);
    // One validator serves the nine boxes. A QLineEdit does not take ownership of its validator,
    // so the window is its parent.
    auto *majuscules = new Majuscules(this);
    int ligne = 0;
    for (const Boite &b : boites) {
        auto *e = new QLineEdit(Panel);
        e->setObjectName(QLatin1String(b.nom));
        e->setGeometry(96, b.top, 92, 22);
        e->setFont(policeBoite);
        e->setMaxLength(LongueurMax);
        e->setValidator(majuscules);
        if (b.clue == 1)
            colorer(e, QPalette::Base, couleur(CyanClair));
        else if (b.clue == 3)
            colorer(e, QPalette::Base, couleur(VertPale));
        ligne = ligne % 3 + 1;
        e->setAccessibleName(QStringLiteral("Définition %1, ligne %2").arg(b.clue).arg(ligne));
        *b.edit = e;
    }

    // The rules between clues are one-pixel-high widgets set in the gaps: Edit3 ends at 104 + 22 =
    // 126, the first rule is at 129 and Edit4 starts at 132.
    Shape1 = new QWidget(Panel);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(98, 129, 89, 1);
    Shape2 = new QWidget(Panel);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(98, 196, 89, 1);
    for (QWidget *s : {Shape1, Shape2}) {
        s->setAutoFillBackground(true);
        colorer(s, QPalette::Window, Qt::black);
    }

    Label55 = creerEtiquette(
        Panel, "Label55",
        QStringLiteral("5 Lignes de textes MAXIMUM peuvent être écrites soit un total de 6 lignes "
                       "traits compris, avec les 3 définitions les autres ne seront pas conservées."),
        QRect(193, 61, 132, 118), couleur(Marine));
    Label55->setWordWrap(true);
    Label55->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created after Label55, which reaches down to 61 + 118 = 179 and would otherwise cover this
    // caption at 170.
    Label60 = creerEtiquette(Panel, "Label60", QStringLiteral("Témoin"), QRect(238, 170, 42, 13),
                             couleur(Rouge));

    // The preview: shown centred, never typed into; its lines are kept aside
    // so that what is written is exactly what was composed.
    Memo = new QTextEdit(Panel);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(216, 185, 89, 81);
    Memo->setReadOnly(true);
    Memo->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo->setFocusPolicy(Qt::NoFocus);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo->document()->setDocumentMargin(1);
    QFont policeTemoin;
    policeTemoin.setFamilies({QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans Narrow"),
                              QStringLiteral("DejaVu Sans Condensed")});
    policeTemoin.setPixelSize(8);
    Memo->setFont(policeTemoin);
    {
        QPalette pal = Memo->palette();
        pal.setColor(QPalette::Base, couleur(PresqueBlanc));
        pal.setColor(QPalette::Text, Qt::black);
        Memo->setPalette(pal);
    }
    Memo->setToolTip(QStringLiteral("Témoin"));
    Memo->setAccessibleName(QStringLiteral("Témoin"));

    valide = creerBouton(Panel, "valide", QStringLiteral("Valider/vérifier si correct"),
                         QRect(17, 272, 170, 25), true, couleur(Marine));
    efface = creerBouton(Panel, "efface", QStringLiteral("Effacer si erreur"), QRect(184, 272, 122, 25),
                         true, couleur(Vert));
    Oui = creerBouton(Panel, "Oui", QStringLiteral("      Ecrire sur votre grille et Sortir"),
                      QRect(17, 296, 289, 25), true, couleur(Marine));
    Oui->setIcon(imageCoche());
    Oui->setIconSize(QSize(16, 16));
    Annule = creerBouton(Panel, "Annule", QStringLiteral("      Ou Annuler et Sortir sans écrire"),
                         QRect(17, 320, 289, 25), true, couleur(Rouge));
    Annule->setIcon(imageCroix());
    Annule->setIconSize(QSize(16, 16));

    // Typing starts in the first box; the help button comes last.
    QWidget *ordre[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9,
                        valide, efface, Oui, Annule, BitBtn1};
    // Each call places one widget right after the one before it, so the pairs have to be linked
    // from first to last.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(valide, &QPushButton::clicked, this, &TForm2::valideClick);
    connect(efface, &QPushButton::clicked, this, &TForm2::effaceClick);
    connect(Oui, &QPushButton::clicked, this, &TForm2::OuiClick);
    connect(Annule, &QPushButton::clicked, this, &TForm2::AnnuleClick);
}

// The index is the contract with Composer.h: box i goes with entry i of the text arrays, both when
// composing and when loading.
std::array<QLineEdit *, 9> TForm2::edits() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
}

// The test is for null, not for empty: null means that no loaded text stands behind the preview.
QString TForm2::texteApercu() const
{
    return m_texteCharge.isNull() ? texteDefinition(m_apercu) : m_texteCharge;
}

// Showing new lines also drops the loaded text, so a caller that wants to keep one has to set it
// after this call.
void TForm2::afficherApercu(const QStringList &lignes)
{
    m_apercu = lignes;
    m_texteCharge = QString();
    Memo->setPlainText(lignes.join(QLatin1Char('\n')));
    // setPlainText replaces the whole document, so the centring is applied again to its blocks
    // each time.
    QTextCursor tout(Memo->document());
    tout.select(QTextCursor::Document);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    tout.mergeBlockFormat(centre);
    Memo->viewport()->update();
}

std::array<QString, 9> TForm2::textes() const
{
    std::array<QString, 9> t;
    const auto boites = edits();
    for (std::size_t i = 0; i < boites.size(); ++i)
        t[i] = boites[i]->text();
    return t;
}

void TForm2::valideClick()
{
    const std::array<QString, 9> avant = textes();
    const DefinitionComposee r = ComposerDefinition(avant);
    const auto boites = edits();
    // Only boxes the composition changed are written, because setText moves the cursor to the end
    // and clears the undo history.
    for (std::size_t i = 0; i < boites.size(); ++i)
        if (r.textes[i] != avant[i])
            boites[i]->setText(r.textes[i]);
    afficherApercu(r.lignes);
    // The texts after composition are kept, not those read before it. Otherwise a box that was
    // just rewritten would look like new typing to OuiClick.
    m_textesApercu = r.textes;
}

void TForm2::chargerCellule(const QString &texte)
{
    const DefinitionDecomposee d = DecomposerDefinition(texte);
    const std::array<QLineEdit *, 9> boites = edits();
    for (std::size_t i = 0; i < boites.size(); ++i)
        boites[i]->setText(d.textes[i]);
    QString lignes = texte;
    lignes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The final line break ends the last line and does not start another: "AB\r\nCD\r\n" becomes
    // "AB\nCD" and splits into two lines, where keeping it would add an empty third.
    if (lignes.endsWith(QLatin1Char('\n')))
        lignes.chop(1);
    // Must come before the loaded text is stored, since afficherApercu resets it.
    afficherApercu(lignes.split(QLatin1Char('\n')));
    // Written back unchanged unless the author changes a box.
    m_texteCharge = texte;
    m_textesApercu = d.textes;
}

void TForm2::effaceClick()
{
    afficherApercu({});
    for (QLineEdit *e : edits())
        e->clear();
    // Null strings compare equal to the empty texts of cleared boxes, so OuiClick finds nothing
    // left to compose.
    m_textesApercu = {};
}

void TForm2::OuiClick()
{
    // Text typed since the preview was made is composed first, as
    // "Valider" would: nothing typed is lost by not validating.
    if (textes() != m_textesApercu)
        valideClick();
    // Read after the possible composition above, which replaces the preview and drops the loaded
    // text.
    const QString texte = texteApercu();
    if (texte.isEmpty()) {
        MessagePlain(this, QStringLiteral("Vous n'avez écrit aucune définition ?\n\nSolutions:\n"
                                          "1-Ecrivez vos définitions.\nou\n2-Cliquez sur Annuler et Sortir..."));
        // The window stays open and the grid disabled, so the author can go on typing.
        return;
    }
    // Typed lines past the cell's five are not written: the author says so.
    if (m_texteCharge.isNull()) {
        // Composed again because valideClick keeps the lines but not the omitted ones. A loaded
        // text skips this check, being written back whole.
        QStringList omises = ComposerDefinition(textes()).omises;
        // A blank line would be invisible in the message, so it is named instead.
        for (QString &t : omises)
            if (t.trimmed().isEmpty())
                t = QStringLiteral("(ligne blanche)");
        if (!omises.isEmpty()
            && !QuestionOuiNon(this, QStringLiteral("Ces lignes ne tiennent pas dans la case (5 lignes de texte au "
                                         "plus) et ne seront pas écrites :\n\n%1\n\nÉcrire la définition "
                                         "sans elles ?")
                              .arg(omises.join(QLatin1Char('\n')))))
            return;
    }
    // The target is the grid's current cell at this moment, not one remembered at opening; the
    // disabled grid keeps the author from selecting another meanwhile.
    StringGrid *SG1 = m_form1->grid();
    SG1->setEnabled(true);
    SG1->setCellText(SG1->Col(), SG1->Row(), texte);
    m_form1->marquerModifie();
    hide();
}

// Leaves the cell as it was. The boxes are emptied first, so no typed text or loaded text outlives
// a cancel.
void TForm2::AnnuleClick()
{
    effaceClick();
    m_form1->grid()->setEnabled(true);
    hide();
}

void TForm2::BitBtn1Click()
{
    // The help picture, looked up in the current directory at the time of
    // the press, then beside the program.
    const QString image = cheminImageAide(QDir::currentPath(), QCoreApplication::applicationDirPath());
    ouvrirAide(this, image, QStringLiteral("Impossible de lancer l'exploreur."));
}

void TForm2::FormShow()
{
    // Beside the cell being clued, on its screen, never over it (nor over
    // the cells the author is looking at around it, as far as the screen
    // has room). move() places the frame.
    const StringGrid *SG1 = m_form1->grid();
    // The cell's position in the grid's content, less the scroll offset, gives its place in the
    // viewport, which is then mapped to the screen.
    const QPoint coin = SG1->viewport()->mapToGlobal(QPoint(SG1->Col() * Pas, SG1->Row() * Pas)
                                                     - SG1->contentOffset());
    const QRect cellule(coin, QSize(LargeurCase, LargeurCase));
    const QScreen *ecran = QGuiApplication::screenAt(cellule.center());
    // screenAt gives null when the cell's centre lies on no screen, for instance when it is
    // scrolled out of sight past the edge.
    if (!ecran)
        ecran = m_form1->screen();
    // Until the window has been shown once its frame is not known: a title
    // bar's height stands for it.
    QSize cadre = frameGeometry().size();
    // Equal sizes mean that no decoration has been measured yet. Without the allowance, the title
    // bar would be left out when fitting the window on the screen.
    if (cadre == size())
        cadre += QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    move(placementDialogue(cellule, cadre, ecran->availableGeometry()));
}

void TForm2::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Placing the window then would undo a move made by the author.
    if (!e->spontaneous())
        FormShow();
}

void TForm2::closeEvent(QCloseEvent *e)
{
    // A close from the window manager (there is no close box) must not leave
    // the grid disabled: it cancels like the cancel button.
    AnnuleClick();
    e->accept();
}

void TForm2::PanelMouseDown()
{
    // windowHandle is null until the native window exists. The window system then carries out the
    // drag itself, so no mouse moves are tracked here.
    if (QWindow *fenetre = windowHandle())
        fenetre->startSystemMove();
}

bool TForm2::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Panel && e->type() == QEvent::MouseButtonPress) {
        // The position is relative to Panel, the widget that received the press, which is the
        // coordinate system childAt expects.
        const auto *me = static_cast<QMouseEvent *>(e);
        // Labels let presses through; only a free spot of the panel drags.
        if (!Panel->childAt(me->position().toPoint())) {
            PanelMouseDown();
            // The press is used up by the drag and does not go on to the panel.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace kelvano
