#include "ResultView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kelvano {

namespace {

constexpr int kMarge = 2;

// What assistive technology sees of the view: a read-only multi-line text
// whose lines, selection and current line it can read. Without it the view
// was an empty area, its words drawn but nowhere given as text.
class ResultViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ResultViewAccessible(ResultView *vue)
        : QAccessibleWidget(vue, QAccessible::EditableText)
    {
    }

    ResultView *vue() const { return static_cast<ResultView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return vue()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // Lines are selected whole: one selection at most, from the start of its
    // first line to the end of its last.
    void selection(int index, int *debut, int *fin) const override
    {
        *debut = *fin = 0;
        if (index != 0 || vue()->debutSelection() < 0)
            return;
        *debut = int(vue()->debutLigne(vue()->debutSelection()));
        *fin = int(vue()->finLigne(vue()->finSelection()));
    }
    int selectionCount() const override { return vue()->debutSelection() < 0 ? 0 : 1; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override
    {
        if (index == 0)
            vue()->selectionnerLignes(-1, -1);
    }
    void setSelection(int index, int debut, int fin) override
    {
        if (index != 0)
            return;
        vue()->selectionnerLignes(vue()->ligneDe(debut), vue()->ligneDe(std::max(debut, fin - 1)));
    }

    int cursorPosition() const override
    {
        const int ligne = vue()->ligneCourante();
        return ligne < 0 ? 0 : int(vue()->debutLigne(ligne));
    }
    void setCursorPosition(int position) override
    {
        const int ligne = vue()->ligneDe(position);
        vue()->selectionnerLignes(ligne, ligne);
        vue()->montrerLigne(ligne);
    }

    QString text(int debut, int fin) const override
    {
        const QString &t = vue()->toPlainText();
        debut = std::clamp(debut, 0, int(t.size()));
        fin = std::clamp(fin, debut, int(t.size()));
        return t.mid(debut, fin - debut);
    }
    int characterCount() const override { return int(vue()->toPlainText().size()); }

    QRect characterRect(int position) const override
    {
        const ResultView *v = vue();
        const int ligne = v->ligneDe(position);
        const QRect r = v->rectLigne(ligne);
        if (r.isNull())
            return {};
        const QFontMetrics fm = v->fontMetrics();
        const QString texte = v->ligne(ligne);
        const int colonne = int(std::clamp<qsizetype>(position - v->debutLigne(ligne), 0, texte.size()));
        const int x = r.left() + fm.horizontalAdvance(texte.left(colonne));
        const int largeur = colonne < texte.size() ? fm.horizontalAdvance(texte.at(colonne)) : 1;
        return QRect(v->viewport()->mapToGlobal(QPoint(x, r.top())), QSize(largeur, r.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const ResultView *v = vue();
        const QPoint local = v->viewport()->mapFromGlobal(point);
        if (!v->viewport()->rect().contains(local))
            return -1;
        const int ligne = v->ligneA(local.y());
        const QString texte = v->ligne(ligne);
        const QFontMetrics fm = v->fontMetrics();
        int colonne = 0;
        while (colonne < texte.size() && kMarge + fm.horizontalAdvance(texte.left(colonne + 1)) <= local.x())
            ++colonne;
        return int(v->debutLigne(ligne)) + colonne;
    }

    void scrollToSubstring(int debut, int) override { vue()->montrerLigne(vue()->ligneDe(debut)); }
    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return QString();
    }
};

QAccessibleInterface *fabriqueAccessible(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String(ResultView::staticMetaObject.className()) && objet && objet->isWidgetType())
        return new ResultViewAccessible(static_cast<ResultView *>(objet));
    return nullptr;
}

} // namespace

ResultView::ResultView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    static const bool fabrique = [] {
        QAccessible::installFactory(fabriqueAccessible);
        return true;
    }();
    Q_UNUSED(fabrique);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    indexer();
}

void ResultView::indexer()
{
    m_debuts.clear();
    m_debuts.push_back(0);
    const QChar *d = m_texte.constData();
    const qsizetype n = m_texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\n'))
            m_debuts.push_back(i + 1);
    }
    m_ancre = m_courant = -1;
    majDefilement();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ResultView::setPlainText(const QString &texte)
{
    const QString avant = m_texte;
    m_texte = texte;
    indexer();
    if (avant != m_texte) {
        QAccessibleTextUpdateEvent e(this, 0, avant, m_texte);
        QAccessible::updateAccessibility(&e);
    }
}

void ResultView::appendPlainText(const QString &ligne)
{
    if (m_texte.isEmpty() && m_debuts.size() == 1)
        setPlainText(ligne);
    else
        setPlainText(m_texte + QLatin1Char('\n') + ligne);
}

void ResultView::clear()
{
    setPlainText(QString());
}

QString ResultView::ligne(int i) const
{
    if (i < 0 || i >= blockCount())
        return QString();
    const qsizetype debut = m_debuts[i];
    const qsizetype fin = i + 1 < blockCount() ? m_debuts[i + 1] - 1 : m_texte.size();
    return m_texte.mid(debut, fin - debut);
}

qsizetype ResultView::debutLigne(int i) const
{
    return m_debuts[std::size_t(std::clamp(i, 0, blockCount() - 1))];
}

qsizetype ResultView::finLigne(int i) const
{
    i = std::clamp(i, 0, blockCount() - 1);
    return i + 1 < blockCount() ? m_debuts[std::size_t(i) + 1] - 1 : m_texte.size();
}

int ResultView::ligneDe(qsizetype position) const
{
    // The last line starting at or before `position`.
    const auto apres = std::upper_bound(m_debuts.begin(), m_debuts.end(), std::max<qsizetype>(position, 0));
    return std::max(0, int(apres - m_debuts.begin()) - 1);
}

QRect ResultView::rectLigne(int i) const
{
    if (i < premiereLigneVisible() || i > premiereLigneVisible() + lignesVisibles())
        return {};
    return QRect(kMarge, kMarge + (i - premiereLigneVisible()) * hauteurLigne(),
                 viewport()->width() - kMarge, hauteurLigne());
}

void ResultView::montrerLigne(int i)
{
    QScrollBar *barre = verticalScrollBar();
    if (i < barre->value())
        barre->setValue(i);
    else if (i >= barre->value() + lignesVisibles())
        barre->setValue(i - lignesVisibles() + 1);
}

void ResultView::signalerSelection()
{
    const bool choix = m_ancre >= 0;
    QAccessibleTextSelectionEvent selection(this, choix ? int(debutLigne(debutSelection())) : -1,
                                            choix ? int(finLigne(finSelection())) : -1);
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent curseur(this, m_courant < 0 ? 0 : int(debutLigne(m_courant)));
    QAccessible::updateAccessibility(&curseur);
}

int ResultView::hauteurLigne() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int ResultView::lignesVisibles() const
{
    return std::max(1, (viewport()->height() - kMarge) / hauteurLigne());
}

int ResultView::premiereLigneVisible() const
{
    return verticalScrollBar()->value();
}

void ResultView::majDefilement()
{
    const int page = lignesVisibles();
    verticalScrollBar()->setRange(0, std::max(0, blockCount() - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
}

int ResultView::debutSelection() const
{
    return m_ancre < 0 ? -1 : std::min(m_ancre, m_courant);
}

int ResultView::finSelection() const
{
    return m_ancre < 0 ? -1 : std::max(m_ancre, m_courant);
}

QString ResultView::texteSelectionne() const
{
    if (m_ancre < 0)
        return QString();
    const qsizetype debut = m_debuts[debutSelection()];
    const int fin = finSelection();
    const qsizetype finTexte = fin + 1 < blockCount() ? m_debuts[fin + 1] - 1 : m_texte.size();
    return m_texte.mid(debut, finTexte - debut);
}

void ResultView::selectionnerLignes(int de, int a)
{
    if (m_texte.isEmpty() || de < 0) {
        m_ancre = m_courant = -1;
    } else {
        m_ancre = std::clamp(de, 0, blockCount() - 1);
        m_courant = std::clamp(a, 0, blockCount() - 1);
    }
    viewport()->update();
    signalerSelection();
}

void ResultView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setFont(font());
    const QFontMetrics fm = fontMetrics();
    const int h = hauteurLigne();
    const int premiere = premiereLigneVisible();
    const int derniere = std::min(blockCount() - 1, premiere + lignesVisibles());
    const int selDebut = debutSelection(), selFin = finSelection();
    const int largeur = viewport()->width();
    for (int i = premiere; i <= derniere; ++i) {
        const int y = kMarge + (i - premiere) * h;
        const bool choisie = i >= selDebut && i <= selFin && selDebut >= 0;
        if (choisie)
            p.fillRect(QRect(0, y, largeur, h), palette().color(QPalette::Highlight));
        p.setPen(palette().color(choisie ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(QPoint(kMarge, y + fm.ascent()), ligne(i));
    }
}

void ResultView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    majDefilement();
}

void ResultView::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        majDefilement();
}

int ResultView::ligneA(int y) const
{
    return std::clamp(premiereLigneVisible() + (y - kMarge) / hauteurLigne(), 0, blockCount() - 1);
}

void ResultView::allerA(int ligne, bool etendre)
{
    if (m_texte.isEmpty())
        return;
    ligne = std::clamp(ligne, 0, blockCount() - 1);
    if (!etendre || m_ancre < 0)
        m_ancre = ligne;
    m_courant = ligne;
    montrerLigne(ligne);
    viewport()->update();
    signalerSelection();
}

void ResultView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        allerA(ligneA(e->position().toPoint().y()), e->modifiers() & Qt::ShiftModifier);
}

void ResultView::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() & Qt::LeftButton)
        allerA(ligneA(e->position().toPoint().y()), true);
}

void ResultView::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy)) {
        if (m_ancre >= 0)
            QGuiApplication::clipboard()->setText(texteSelectionne());
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectionnerLignes(0, blockCount() - 1);
        return;
    }
    const bool etendre = e->modifiers() & Qt::ShiftModifier;
    const int courant = m_courant < 0 ? premiereLigneVisible() - 1 : m_courant;
    switch (e->key()) {
    case Qt::Key_Up: allerA(courant - 1, etendre); return;
    case Qt::Key_Down: allerA(courant + 1, etendre); return;
    case Qt::Key_PageUp: allerA(courant - lignesVisibles(), etendre); return;
    case Qt::Key_PageDown: allerA(courant + lignesVisibles(), etendre); return;
    case Qt::Key_Home: allerA(0, etendre); return;
    case Qt::Key_End: allerA(blockCount() - 1, etendre); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

} // namespace kelvano
