#include "ResultView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kelvano {

namespace {
constexpr int kMarge = 2;
}

ResultView::ResultView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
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
    m_texte = texte;
    indexer();
}

void ResultView::appendPlainText(const QString &ligne)
{
    if (m_texte.isEmpty() && m_debuts.size() == 1)
        m_texte = ligne;
    else
        m_texte += QLatin1Char('\n') + ligne;
    indexer();
}

void ResultView::clear()
{
    m_texte.clear();
    indexer();
}

QString ResultView::ligne(int i) const
{
    if (i < 0 || i >= blockCount())
        return QString();
    const qsizetype debut = m_debuts[i];
    const qsizetype fin = i + 1 < blockCount() ? m_debuts[i + 1] - 1 : m_texte.size();
    return m_texte.mid(debut, fin - debut);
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
    QScrollBar *barre = verticalScrollBar();
    if (ligne < barre->value())
        barre->setValue(ligne);
    else if (ligne >= barre->value() + lignesVisibles())
        barre->setValue(ligne - lignesVisibles() + 1);
    viewport()->update();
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
