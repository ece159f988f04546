#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace kelvano {

class StringGrid;

// The grid `SG1` as assistive technology sees it: a table of rows and
// columns whose cells read as their letter, or as a definition's clues in
// sentences with its arrows; the current cell is the focused one.
class AccessibleGrille : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleGrille(StringGrid *grille);
    ~AccessibleGrille() override;

    StringGrid *grille() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *enfant) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override;

    // Tells assistive technology that the current cell moved, or that a
    // cell's text changed.
    static void signalerCaseCourante(StringGrid *grille);
    static void signalerTexte(StringGrid *grille, int col, int row);

private:
    // Cells are made on demand and kept, by position in the full 30 x 30
    // store, so that each keeps one identity while the grid lives.
    mutable QHash<int, QAccessible::Id> m_cases;
};

// What a cell says: its letter ("A", "vide"), or a definition's clues as
// sentences followed by its arrows. Widget-free so the wording is tested alone.
QString descriptionCase(const class GridDocument &doc, int col, int row);

// Installs the factory that gives StringGrid its accessible table.
void installerAccessibiliteGrille();

} // namespace kelvano
