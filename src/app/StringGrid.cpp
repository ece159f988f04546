#include "StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kelvano {

namespace {

bool estToucheLettre(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }

bool produitCaractere(const QKeyEvent *e)
{
    const QString t = e->text();
    return !t.isEmpty() && t.front().unicode() >= 32 && t.front().unicode() != 127;
}

QString versEditeur(QString texte)
{
    return texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

CellEditor::CellEditor(StringGrid *grid)
    : QPlainTextEdit(grid->viewport())
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    hide();
}

QString CellEditor::cellText() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

StringGrid::StringGrid(GridDocument *doc, QWidget *parent)
    : QAbstractScrollArea(parent), m_doc(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(8);
    police.setBold(true);
    setFont(police);

    m_editor = new CellEditor(this);
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loadingEditor || !m_editor->isVisible())
            return;
        m_doc->setCell(m_col, m_row, m_editor->cellText());
        emit cellEdited(m_col, m_row);
    });
    updateScrollBars();
}

QPoint StringGrid::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value() * Pas, verticalScrollBar()->value() * Pas);
}

void StringGrid::updateScrollBars()
{
    // Scrolling goes by whole cells, as the grid shows whole cells from the
    // top-left one.
    const QSize vue = viewport()->size();
    const int colsVisibles = std::max(1, vue.width() / Pas);
    const int rangsVisibles = std::max(1, vue.height() / Pas);
    horizontalScrollBar()->setRange(0, std::max(0, m_doc->ColCount() - colsVisibles));
    horizontalScrollBar()->setPageStep(colsVisibles);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, std::max(0, m_doc->RowCount() - rangsVisibles));
    verticalScrollBar()->setPageStep(rangsVisibles);
    verticalScrollBar()->setSingleStep(1);
}

void StringGrid::sizeChanged()
{
    closeEditor();
    m_col = std::min(m_col, m_doc->ColCount() - 1);
    m_row = std::min(m_row, m_doc->RowCount() - 1);
    updateScrollBars();
    repaintAll();
}

void StringGrid::repaintAll()
{
    viewport()->update();
}

void StringGrid::setCurrentCell(int col, int row)
{
    col = std::clamp(col, 0, m_doc->ColCount() - 1);
    row = std::clamp(row, 0, m_doc->RowCount() - 1);
    emit selectCell(col, row);
    closeEditor();
    m_col = col;
    m_row = row;
    // Scroll the new cell into view.
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    if (col < h->value())
        h->setValue(col);
    else if (col >= h->value() + h->pageStep())
        h->setValue(col - h->pageStep() + 1);
    if (row < v->value())
        v->setValue(row);
    else if (row >= v->value() + v->pageStep())
        v->setValue(row - v->pageStep() + 1);
    repaintAll();
}

void StringGrid::setCellText(int col, int row, const QString &texte)
{
    m_doc->setCell(col, row, texte);
    if (editorOpen() && col == m_col && row == m_row)
        loadEditor();
    viewport()->update(QRect(QPoint(col * Pas, row * Pas) - contentOffset(), QSize(Pas, Pas)));
}

bool StringGrid::editorOpen() const
{
    return m_editor->isVisible();
}

void StringGrid::loadEditor()
{
    m_loadingEditor = true;
    m_editor->setPlainText(versEditeur(m_doc->cell(m_col, m_row)));
    m_editor->selectAll();
    m_loadingEditor = false;
}

void StringGrid::placeEditor()
{
    const QPoint coin = QPoint(m_col * Pas, m_row * Pas) - contentOffset();
    m_editor->setGeometry(QRect(coin, QSize(LargeurCase, LargeurCase)));
}

void StringGrid::openEditor()
{
    if (editorOpen() || !isEnabled())
        return;
    m_editor->setFont(font());
    placeEditor();
    loadEditor();
    m_editor->show();
    m_editor->setFocus();
    repaintAll();
}

void StringGrid::closeEditor()
{
    if (!editorOpen())
        return;
    const bool avaitFocus = m_editor->hasFocus();
    m_editor->hide();
    if (avaitFocus)
        setFocus();
    repaintAll();
}

void StringGrid::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QPoint decalage = contentOffset();
    p.translate(-decalage);
    GridRenderer::Options options;
    options.currentCol = m_col;
    options.currentRow = m_row;
    options.hasFocus = hasFocus() || m_editor->hasFocus();
    options.selectionColor = palette().color(QPalette::Active, QPalette::Highlight);
    if (editorOpen()) {
        options.editingCol = m_col;
        options.editingRow = m_row;
    }
    options.drawOverlay = false; // the overlay is its own widget, above the markers
    GridRenderer::drawGrid(p, *m_doc, e->rect().translated(decalage), options);
}

void StringGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = contentFromViewport(e->position().toPoint());
    setFocus();
    if (GridRenderer::flecheEn(*m_doc, pos) != 0)
        return; // markers take the mouse before the grid
    if (e->button() != Qt::LeftButton)
        return;
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= m_doc->ColCount() * Pas
        || pos.y() >= m_doc->RowCount() * Pas)
        return;
    const int c = pos.x() / Pas;
    const int r = pos.y() / Pas;
    if (c == m_col && r == m_row)
        openEditor();
    else
        setCurrentCell(c, r);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint pos = contentFromViewport(e->position().toPoint());
    if (const int slot = GridRenderer::flecheEn(*m_doc, pos)) {
        emit flecheDblClick(slot);
        return;
    }
    if (e->button() == Qt::LeftButton)
        emit dblClick();
}

bool StringGrid::moveByKey(int key)
{
    const int pageV = std::max(1, verticalScrollBar()->pageStep());
    switch (key) {
    case Qt::Key_Left: setCurrentCell(m_col - 1, m_row); return true;
    case Qt::Key_Right: setCurrentCell(m_col + 1, m_row); return true;
    case Qt::Key_Up: setCurrentCell(m_col, m_row - 1); return true;
    case Qt::Key_Down: setCurrentCell(m_col, m_row + 1); return true;
    case Qt::Key_Home: setCurrentCell(0, m_row); return true;
    case Qt::Key_End: setCurrentCell(m_doc->ColCount() - 1, m_row); return true;
    case Qt::Key_PageUp: setCurrentCell(m_col, m_row - pageV); return true;
    case Qt::Key_PageDown: setCurrentCell(m_col, m_row + pageV); return true;
    default: return false;
    }
}

bool StringGrid::handleKeyPress(QKeyEvent *e, bool fromEditor)
{
    const int key = e->key();
    emit keyDown(key, e->modifiers());

    const bool ouvert = editorOpen();
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return moveByKey(key);
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
        return ouvert ? false : moveByKey(key);
    case Qt::Key_F2:
        openEditor();
        return true;
    case Qt::Key_Return: case Qt::Key_Enter:
        m_keysThatWrote.insert(key);
        if (ouvert)
            closeEditor();
        else
            openEditor();
        return true;
    case Qt::Key_Delete:
        if (ouvert)
            m_keysThatWrote.insert(key);
        return false;
    default:
        break;
    }

    if (estToucheLettre(key))
        m_keysThatWrote.insert(key);
    if (key == Qt::Key_Backspace || produitCaractere(e)) {
        m_keysThatWrote.insert(key);
        if (!ouvert) {
            openEditor();
            if (!fromEditor && editorOpen()) {
                QKeyEvent copie(e->type(), key, e->modifiers(), e->text(), e->isAutoRepeat());
                QApplication::sendEvent(m_editor, &copie);
                return true;
            }
        }
    }
    return false;
}

void StringGrid::handleKeyRelease(QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return; // one release at the end of a held key
    const bool ecrit = m_keysThatWrote.remove(e->key());
    emit keyUp(e->key(), e->modifiers(), ecrit);
}

void StringGrid::keyPressEvent(QKeyEvent *e)
{
    if (!handleKeyPress(e, false))
        e->ignore();
}

void StringGrid::keyReleaseEvent(QKeyEvent *e)
{
    handleKeyRelease(e);
}

bool StringGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (m_editor && (watched == m_editor || watched == m_editor->viewport())) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(e);
            if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
                return false;
            return handleKeyPress(ke, true);
        }
        case QEvent::KeyRelease:
            handleKeyRelease(static_cast<QKeyEvent *>(e));
            return false;
        case QEvent::MouseButtonDblClick:
            emit dblClick();
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            repaintAll();
            return false;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

bool StringGrid::focusNextPrevChild(bool next)
{
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void StringGrid::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    repaintAll();
}

void StringGrid::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    repaintAll();
}

void StringGrid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void StringGrid::scrollContentsBy(int, int)
{
    if (editorOpen())
        placeEditor();
    viewport()->update();
    emit scrolled();
}

} // namespace kelvano
