#pragma once

#include "GridRenderer.h"
#include "document/GridDocument.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPlainTextEdit>
#include <QHash>
#include <QVector>

#include <functional>

class QAction;

namespace kelvano {

class CellEditor;

// The owner-drawn grid `SG1`: 71-pixel cells, 1-pixel lines, no header
// rows or columns, one current cell, an in-place cell editor, arrow markers
// drawn over the cells. It draws and edits the document it is given.
class StringGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit StringGrid(GridDocument *doc, QWidget *parent = nullptr);

    GridDocument &document() { return *m_doc; }
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Makes (col, row) current: closes the editor, scrolls it into view,
    // repaints. Out-of-range positions are clamped into the grid. The
    // selection shrinks to that cell, unless `etendre` keeps its other
    // corner (a drag or a Shift+click).
    void setCurrentCell(int col, int row, bool etendre = false);
    // The selected block of cells, from its anchor to the current cell; one
    // cell when nothing more is selected.
    QRect selection() const;

    // Writes a cell's text and redraws it; an open editor on that cell takes
    // the new text, all selected.
    void setCellText(int col, int row, const QString &texte);

    // Applies a change of ColCount/RowCount made on the document.
    void sizeChanged();
    // Repaints the whole grid at once.
    void repaintAll();

    // A key that wrote into the cell is still held: its keystroke is not over.
    bool frappeEnCours() const { return !m_keysThatWrote.isEmpty(); }

    // Tells whether a key combination is one of the window's shortcuts:
    // such a key never writes into the grid nor moves its cursor, also when
    // its command is disabled.
    void setEstRaccourci(std::function<bool(QKeyCombination)> estRaccourci)
    {
        m_estRaccourci = std::move(estRaccourci);
    }
    bool estRaccourci(const QKeyEvent *e) const;

    // The commands on the current cell (the window's), offered by the
    // context menu of the cell editor beside the editor's own.
    void setActionsCase(const QList<QAction *> &actions) { m_actionsCase = actions; }
    const QList<QAction *> &actionsCase() const { return m_actionsCase; }

    bool editorOpen() const;
    void openEditor();
    void closeEditor();
    CellEditor *editor() const { return m_editor; }

    // Cells outlined over the drawing (the grid checker's problems), and the
    // cells of the problem chosen in its list, shown highlighted. Screen
    // only: snapshots and prints draw the document alone.
    void setCellulesSignalees(const QVector<QPoint> &cellules);
    void setCellulesChoisies(const QVector<QPoint> &cellules);
    const QVector<QPoint> &cellulesSignalees() const { return m_signalees; }
    const QVector<QPoint> &cellulesChoisies() const { return m_choisies; }

    // The top-left of the grid's content in viewport coordinates.
    QPoint contentOffset() const;
    QPoint contentFromViewport(const QPoint &p) const { return p + contentOffset(); }

signals:
    // Raised before the grid handles the key (letters are written there).
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // Raised on release; `wrote` tells that the key wrote into the cell.
    void keyUp(int key, Qt::KeyboardModifiers modifiers, bool wrote);
    // The last key that wrote was released (or its release will not come):
    // the keystroke is over.
    void frappeTerminee();
    void dblClick();
    void selectCell(int col, int row);
    // A double-click on the visible marker in slot `slot`.
    void flecheDblClick(int slot);
    // The user changed the current cell's text through the editor.
    void cellEdited(int col, int row);
    void scrolled();
    // The context menu was asked for on the current cell, at this screen point.
    void menuContextuel(const QPoint &ecran);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class CellEditor;
    void updateScrollBars();
    void placeEditor();
    void loadEditor();
    // Shared by the grid and its editor: true when the event was consumed.
    bool handleKeyPress(QKeyEvent *e);
    void handleKeyRelease(QKeyEvent *e);
    bool moveByKey(int key);
    // Hands a key press the grid received to the freshly opened editor.
    void forwardToEditor(QKeyEvent *e);
    // Runs the release of writing keys still held, except `sauf`.
    void releasePendingKeys(quint64 sauf, Qt::KeyboardModifiers modifiers);
    // The keyboard focus went from the grid and its editor to `autre`.
    void focusLeft(QWidget *autre, Qt::FocusReason reason);

    GridDocument *m_doc;
    int m_col = 0;
    int m_row = 0;
    QPoint m_ancre; // the selection's other corner
    CellEditor *m_editor = nullptr;
    bool m_editing = false;
    bool m_loadingEditor = false;
    bool m_forwarding = false;
    void dessinerSignalements(QPainter &p, const QRect &expose) const;
    QVector<QPoint> m_signalees;
    QVector<QPoint> m_choisies;
    // Keys pressed that wrote into the cell and are not released yet, by
    // physical key (scan code when known), with their key code.
    QHash<quint64, int> m_keysThatWrote;
    std::function<bool(QKeyCombination)> m_estRaccourci;
    QList<QAction *> m_actionsCase;
};

// The in-place editor: a multi-line box with a thin frame over the current cell.
// A letter shows in the grid's letter size, a definition in its small type.
class CellEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CellEditor(StringGrid *grid);
    // The editor's text with line breaks as the cell stores them (CR LF).
    QString cellText() const;
    // Font, colours and vertical place for the kind of text it now holds.
    void adjustLook();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    StringGrid *m_grid;
    int m_kind = -1; // 0 letter, 1 definition, -1 not set yet
};

} // namespace kelvano
