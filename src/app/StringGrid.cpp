#include "StringGrid.h"

#include "AccessibleGrille.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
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

// The key as a physical key: press and release of one key may carry
// different key codes when a modifier changes in between (Shift+1 on a
// French keyboard), but always the same scan code.
quint64 identiteTouche(const QKeyEvent *e)
{
    if (e->nativeScanCode() != 0)
        return (quint64(1) << 32) | e->nativeScanCode();
    return quint64(quint32(e->key()));
}

QString versEditeur(QString texte)
{
    return texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

CellEditor::CellEditor(StringGrid *grid)
    : QPlainTextEdit(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("InplaceEdit"));
    setAccessibleName(QStringLiteral("Case"));
    // A thin frame in the selection colour shows where typing goes, also on
    // an empty cell.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    setAutoFillBackground(true);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    hide();
}

QString CellEditor::cellText() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void CellEditor::adjustLook()
{
    const GridDocument &doc = m_grid->document();
    const bool definition = estDefinition(cellText());
    const int kind = definition ? 1 : 0;
    QPalette pal = palette();
    const QColor fond = definition ? QColor(versQRgb(doc.CouleurFond)) : QColor(Qt::white);
    const QColor encre = definition ? QColor(Qt::black) : QColor(versQRgb(doc.CouleurTexte));
    if (kind == m_kind && pal.color(QPalette::Base) == fond && pal.color(QPalette::Text) == encre)
        return;
    m_kind = kind;
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        pal.setColor(role, fond);
    pal.setColor(QPalette::Text, encre);
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    setPalette(pal);
    // The type the grid draws the cell with.
    setFont(definition ? GridRenderer::policeDefinition() : GridRenderer::policeLettre());
    // One letter sits in the middle of the cell; definitions start at its top.
    const int haut = definition ? 0
                                : std::max(0, (LargeurCase - QFontMetrics(font()).height()) / 2
                                                  - int(document()->documentMargin()) - frameWidth());
    setViewportMargins(0, haut, 0, 0);
}

bool CellEditor::event(QEvent *e)
{
    // Undo and redo are the puzzle's, not the box's: leave the keys to the
    // window's commands.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)
            || k->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y)) {
            e->ignore();
            return false;
        }
    }
    return QPlainTextEdit::event(e);
}

void CellEditor::keyPressEvent(QKeyEvent *e)
{
    QPlainTextEdit::keyPressEvent(e);
    // The grid already had this key (through its event filter): a key the
    // box does not use must not reach the grid a second time.
    e->accept();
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

    installerAccessibiliteGrille();
    m_editor = new CellEditor(this);
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loadingEditor || !m_editing)
            return;
        m_doc->setCell(m_col, m_row, m_editor->cellText());
        m_editor->adjustLook();
        emit cellEdited(m_col, m_row);
        AccessibleGrille::signalerTexte(this, m_col, m_row);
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
    AccessibleGrille::signalerCaseCourante(this);
}

void StringGrid::setCellText(int col, int row, const QString &texte)
{
    m_doc->setCell(col, row, texte);
    if (editorOpen() && col == m_col && row == m_row)
        loadEditor();
    viewport()->update(QRect(QPoint(col * Pas, row * Pas) - contentOffset(), QSize(Pas, Pas)));
    AccessibleGrille::signalerTexte(this, col, row);
}

bool StringGrid::editorOpen() const
{
    return m_editing;
}

void StringGrid::loadEditor()
{
    m_loadingEditor = true;
    m_editor->setPlainText(versEditeur(m_doc->cell(m_col, m_row)));
    m_editor->adjustLook();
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
    if (!isEnabled())
        return;
    if (!m_editing) {
        m_editing = true;
        placeEditor();
        loadEditor();
        m_editor->show();
        m_editor->raise();
        repaintAll();
    }
    m_editor->setFocus();
}

void StringGrid::closeEditor()
{
    if (!m_editing)
        return;
    m_editing = false;
    // Focus back to the grid before hiding, so that it does not wander to
    // the next control of the window.
    if (m_editor->hasFocus())
        setFocus();
    m_editor->hide();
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
    options.markToWrite = true;
    GridRenderer::drawGrid(p, *m_doc, e->rect().translated(decalage), options);
    dessinerSignalements(p, e->rect().translated(decalage));
}

void StringGrid::setCellulesSignalees(const QVector<QPoint> &cellules)
{
    if (cellules == m_signalees)
        return;
    m_signalees = cellules;
    repaintAll();
}

void StringGrid::setCellulesChoisies(const QVector<QPoint> &cellules)
{
    if (cellules == m_choisies)
        return;
    m_choisies = cellules;
    repaintAll();
}

void StringGrid::dessinerSignalements(QPainter &p, const QRect &expose) const
{
    if (m_signalees.isEmpty() && m_choisies.isEmpty())
        return;
    // Opaque frames of four filled strips: a translucent fill costs a blend
    // per pixel, and hundreds of cells may be outlined. The arrows that the
    // frames cross are drawn again on top.
    std::vector<bool> encadree(std::size_t(TailleMax) * TailleMax, false);
    QVector<QRect> bandes;
    auto cadre = [&](QPoint c, int retrait, int epaisseur) {
        const QRect r(c.x() * Pas + retrait, c.y() * Pas + retrait, LargeurCase - 2 * retrait, LargeurCase - 2 * retrait);
        if (!r.intersects(expose) || c.x() < 0 || c.y() < 0 || c.x() >= TailleMax || c.y() >= TailleMax)
            return false;
        encadree[std::size_t(c.y()) * TailleMax + std::size_t(c.x())] = true;
        bandes << QRect(r.left(), r.top(), r.width(), epaisseur)
               << QRect(r.left(), r.bottom() - epaisseur + 1, r.width(), epaisseur)
               << QRect(r.left(), r.top() + epaisseur, epaisseur, r.height() - 2 * epaisseur)
               << QRect(r.right() - epaisseur + 1, r.top() + epaisseur, epaisseur, r.height() - 2 * epaisseur);
        return true;
    };
    // Every strip of one colour in one call.
    auto remplir = [&](const QColor &couleur) {
        if (!bandes.isEmpty()) {
            p.setBrush(couleur);
            p.drawRects(bandes);
            bandes.clear();
        }
    };
    p.save();
    p.setPen(Qt::NoPen);
    for (const QPoint &c : m_signalees)
        cadre(c, 1, 2);
    remplir(QColor(215, 30, 30));
    QVector<QRect> fonds;
    for (const QPoint &c : m_choisies) {
        if (cadre(c, 2, 4))
            fonds << QRect(c.x() * Pas + 6, c.y() * Pas + 6, LargeurCase - 12, LargeurCase - 12);
    }
    QColor choix = palette().color(QPalette::Active, QPalette::Highlight);
    remplir(choix);
    choix.setAlpha(45);
    bandes = fonds;
    remplir(choix);
    p.restore();
    auto dansCadre = [&](int x, int y) {
        const int c = x / Pas;
        const int r = y / Pas;
        return x >= 0 && y >= 0 && c < TailleMax && r < TailleMax && encadree[std::size_t(r) * TailleMax + std::size_t(c)];
    };
    for (int i = 1; i < m_doc->Fleches.size(); ++i) {
        const TImg &f = m_doc->Fleches[i];
        const QImage &img = GridRenderer::imageFleche(f);
        const QRect r = GridRenderer::rectFleche(f);
        if (!f.Visible || img.isNull() || !r.intersects(expose))
            continue;
        if (dansCadre(r.left(), r.top()) || dansCadre(r.right(), r.top()) || dansCadre(r.left(), r.bottom())
            || dansCadre(r.right(), r.bottom()))
            p.drawImage(r.topLeft(), img);
    }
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

void StringGrid::contextMenuEvent(QContextMenuEvent *e)
{
    if (e->reason() == QContextMenuEvent::Mouse) {
        // The menu is about the cell under the mouse: it becomes current.
        // (A mouse's context-menu event comes through the viewport.)
        const QPoint pos = contentFromViewport(e->pos());
        if (GridRenderer::flecheEn(*m_doc, pos) == 0 && pos.x() >= 0 && pos.y() >= 0
            && pos.x() < m_doc->ColCount() * Pas && pos.y() < m_doc->RowCount() * Pas
            && (pos.x() / Pas != m_col || pos.y() / Pas != m_row))
            setCurrentCell(pos.x() / Pas, pos.y() / Pas);
    }
    emit menuContextuel(e->globalPos());
    e->accept();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint pos = contentFromViewport(e->position().toPoint());
    if (const int slot = GridRenderer::flecheEn(*m_doc, pos)) {
        emit flecheDblClick(slot);
        return;
    }
    // Only a double-click on a cell empties the current cell (which its
    // first click made current); one on the empty area beyond the grid would
    // empty a cell the user did not point at.
    if (e->button() == Qt::LeftButton && pos.x() >= 0 && pos.y() >= 0
        && pos.x() < m_doc->ColCount() * Pas && pos.y() < m_doc->RowCount() * Pas)
        emit dblClick();
}

bool StringGrid::moveByKey(int key)
{
    const int pageV = std::max(1, verticalScrollBar()->pageStep());
    int c = m_col;
    int r = m_row;
    switch (key) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Home: c = 0; break;
    case Qt::Key_End: c = m_doc->ColCount() - 1; break;
    case Qt::Key_PageUp: r -= pageV; break;
    case Qt::Key_PageDown: r += pageV; break;
    default: return false;
    }
    c = std::clamp(c, 0, m_doc->ColCount() - 1);
    r = std::clamp(r, 0, m_doc->RowCount() - 1);
    // Against the edge the cell stays, and so does an open editor.
    if (c != m_col || r != m_row)
        setCurrentCell(c, r);
    return true;
}

void StringGrid::forwardToEditor(QKeyEvent *e)
{
    QKeyEvent copie(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                    e->nativeVirtualKey(), e->nativeModifiers(), e->text(), e->isAutoRepeat(),
                    ushort(e->count()));
    m_forwarding = true;
    QApplication::sendEvent(m_editor, &copie);
    m_forwarding = false;
}

void StringGrid::releasePendingKeys(quint64 sauf, Qt::KeyboardModifiers modifiers)
{
    const auto enAttente = m_keysThatWrote;
    for (auto it = enAttente.cbegin(); it != enAttente.cend(); ++it) {
        if (it.key() == sauf || !m_keysThatWrote.remove(it.key()))
            continue;
        emit keyUp(it.value(), modifiers, true);
    }
}

bool StringGrid::handleKeyPress(QKeyEvent *e)
{
    const int key = e->key();
    const quint64 id = identiteTouche(e);
    const bool imprimable = produitCaractere(e);
    const bool ecrit = estToucheLettre(key) || imprimable || key == Qt::Key_Backspace
                       || key == Qt::Key_Return || key == Qt::Key_Enter
                       || (key == Qt::Key_Delete && editorOpen());
    // Fast typing presses the next key before releasing the previous one:
    // the previous key's advance runs first, or the new letter would land in
    // the cell just typed.
    if (ecrit && !e->isAutoRepeat() && !m_keysThatWrote.isEmpty())
        releasePendingKeys(id, e->modifiers());

    emit keyDown(key, e->modifiers());
    if (ecrit)
        m_keysThatWrote.insert(id, key);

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
        if (ouvert)
            closeEditor();
        else
            openEditor();
        return true;
    default:
        break;
    }

    // Ctrl+letter: SG1KeyDown has written the letter; the editor must not
    // take it as a shortcut (Ctrl+X would cut the letter again).
    if (estToucheLettre(key) && !imprimable)
        return true;
    if ((key == Qt::Key_Backspace || imprimable) && !ouvert) {
        openEditor();
        if (editorOpen())
            forwardToEditor(e);
        return true;
    }
    return false;
}

void StringGrid::handleKeyRelease(QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return; // one release at the end of a held key
    const bool ecrit = m_keysThatWrote.remove(identiteTouche(e)) > 0;
    emit keyUp(e->key(), e->modifiers(), ecrit);
}

void StringGrid::keyPressEvent(QKeyEvent *e)
{
    if (!handleKeyPress(e))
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
            if (m_forwarding || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
                return false;
            return handleKeyPress(ke);
        }
        case QEvent::KeyRelease:
            handleKeyRelease(static_cast<QKeyEvent *>(e));
            return true;
        case QEvent::MouseButtonDblClick:
            emit dblClick();
            return true;
        case QEvent::FocusIn:
            repaintAll();
            return false;
        case QEvent::FocusOut: {
            QWidget *autre = QApplication::focusWidget();
            if (watched == m_editor && autre != this)
                focusLeft(autre, static_cast<QFocusEvent *>(e)->reason());
            repaintAll();
            return false;
        }
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void StringGrid::focusLeft(QWidget *autre, Qt::FocusReason reason)
{
    if (autre == m_editor || autre == this)
        return;
    // Releases of keys held now go elsewhere.
    m_keysThatWrote.clear();
    // Leaving the grid (Tab, a click on another control) closes the editor,
    // its text being already in the cell; a context menu or another
    // application taking the focus for a while does not.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        closeEditor();
}

void StringGrid::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    repaintAll();
}

void StringGrid::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    focusLeft(QApplication::focusWidget(), e->reason());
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
