#include "AccessibleGrille.h"

#include "StringGrid.h"
#include "document/Emplacement.h"
#include "checker/PlaceFleche.h"
#include "checker/VerificationGrille.h"

#include <QAccessibleTableCellInterface>
#include <QWindow>

namespace kelvano {

namespace {

QString descriptionFleche(TGenreFleche genre)
{
    switch (genre) {
    case gfD: return QStringLiteral("flèche à droite, mot horizontal");
    case gfDB: return QStringLiteral("flèche à droite, mot vertical");
    case gfB: return QStringLiteral("flèche en bas, mot vertical");
    case gfBD: return QStringLiteral("flèche en bas, mot horizontal");
    }
    return {};
}

// One cell of the accessible table.
class AccessibleCase : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    AccessibleCase(StringGrid *grille, int col, int row) : m_grille(grille), m_col(col), m_row(row) {}

    bool isValid() const override
    {
        return m_grille && m_col < m_grille->document().ColCount() && m_row < m_grille->document().RowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grille ? m_grille->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grille); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const GridDocument &doc = m_grille->document();
        switch (t) {
        case QAccessible::Name:
            return descriptionCase(doc, m_col, m_row);
        case QAccessible::Description:
            return estDefinition(doc.cell(m_col, m_row))
                       ? QStringLiteral("Case de définition, ligne %1, colonne %2").arg(m_row + 1).arg(m_col + 1)
                       : QStringLiteral("Case de lettre, ligne %1, colonne %2").arg(m_row + 1).arg(m_col + 1);
        case QAccessible::Value:
            return estDefinition(doc.cell(m_col, m_row)) ? QString() : doc.cell(m_col, m_row).trimmed();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QPoint coin = QPoint(m_col * Pas, m_row * Pas) - m_grille->contentOffset();
        QWidget *vue = m_grille->viewport();
        return QRect(vue->mapToGlobal(coin), QSize(LargeurCase, LargeurCase));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool courante = m_grille->Col() == m_col && m_grille->Row() == m_row;
        s.selected = courante;
        s.focused = courante && (m_grille->hasFocus() || m_grille->editorOpen());
        s.readOnly = estDefinition(m_grille->document().cell(m_col, m_row));
        const QRect visible = m_grille->viewport()->rect().translated(m_grille->contentOffset());
        s.invisible = !visible.intersects(QRect(m_col * Pas, m_row * Pas, LargeurCase, LargeurCase));
        s.offscreen = s.invisible;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<StringGrid> m_grille;
    int m_col;
    int m_row;
};

QAccessibleInterface *fabrique(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String("kelvano::StringGrid") && objet && objet->isWidgetType())
        return new AccessibleGrille(static_cast<StringGrid *>(objet));
    return nullptr;
}

} // namespace

QString descriptionCase(const GridDocument &doc, int col, int row)
{
    const QString &texte = doc.cell(col, row);
    QStringList phrases;
    if (!estDefinition(texte)) {
        phrases << (texte.trimmed().isEmpty() ? QStringLiteral("vide") : texte.trimmed());
    } else {
        // Clues as sentences: the lines of a clue joined, clues apart; a
        // placeholder is a clue still to write, as the screen marks it.
        QStringList clues;
        for (const IndiceCase &indice : indicesDefinition(texte))
            clues << (indice.aEcrire ? QStringLiteral("À écrire")
                                     : indice.texte.at(0).toUpper() + indice.texte.mid(1).toLower());
        phrases << QStringLiteral("Définition : %1").arg(clues.isEmpty() ? QStringLiteral("vide")
                                                                          : clues.join(QStringLiteral(". ")));
    }
    QStringList fleches;
    for (int i = 1; i <= doc.NbFleches(); ++i) {
        const TImg &f = doc.Fleches[i];
        if (!f.Visible)
            continue;
        const std::optional<PlaceFleche> place = placeFleche(f);
        if (place && place->cellule == QPoint(col, row))
            fleches << descriptionFleche(TGenreFleche(f.Tag));
    }
    if (!fleches.isEmpty())
        phrases << fleches.join(QStringLiteral(", "));
    return phrases.join(QStringLiteral(". ")) + QLatin1Char('.');
}

AccessibleGrille::AccessibleGrille(StringGrid *grille)
    : QAccessibleWidget(grille, QAccessible::Table)
{
}

AccessibleGrille::~AccessibleGrille()
{
    for (QAccessible::Id id : std::as_const(m_cases))
        QAccessible::deleteAccessibleInterface(id);
}

StringGrid *AccessibleGrille::grille() const
{
    return static_cast<StringGrid *>(widget());
}

void *AccessibleGrille::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleGrille::columnCount() const { return grille()->document().ColCount(); }
int AccessibleGrille::rowCount() const { return grille()->document().RowCount(); }

int AccessibleGrille::childCount() const
{
    return columnCount() * rowCount();
}

QAccessibleInterface *AccessibleGrille::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int cle = row * TailleMax + column;
    if (const auto it = m_cases.constFind(cle); it != m_cases.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *c = new AccessibleCase(grille(), column, row);
    m_cases.insert(cle, QAccessible::registerAccessibleInterface(c));
    return c;
}

QAccessibleInterface *AccessibleGrille::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columnCount(), index % columnCount());
}

int AccessibleGrille::indexOfChild(const QAccessibleInterface *enfant) const
{
    if (!enfant)
        return -1;
    if (const auto *cellule = const_cast<QAccessibleInterface *>(enfant)->tableCellInterface())
        return cellule->rowIndex() * columnCount() + cellule->columnIndex();
    return -1;
}

QAccessibleInterface *AccessibleGrille::focusChild() const
{
    return cellAt(grille()->Row(), grille()->Col());
}

QAccessibleInterface *AccessibleGrille::childAt(int x, int y) const
{
    const QPoint p = grille()->contentFromViewport(grille()->viewport()->mapFromGlobal(QPoint(x, y)));
    if (p.x() < 0 || p.y() < 0)
        return nullptr;
    return cellAt(p.y() / Pas, p.x() / Pas);
}

QList<QAccessibleInterface *> AccessibleGrille::selectedCells() const
{
    if (QAccessibleInterface *c = focusChild())
        return {c};
    return {};
}

QString AccessibleGrille::columnDescription(int column) const
{
    return QStringLiteral("Colonne %1").arg(column + 1);
}

QString AccessibleGrille::rowDescription(int row) const
{
    return QStringLiteral("Ligne %1").arg(row + 1);
}

void AccessibleGrille::modelChange(QAccessibleTableModelChangeEvent *)
{
}

void AccessibleGrille::signalerCaseCourante(StringGrid *grille)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grille);
    if (!table)
        return;
    if (QAccessibleInterface *cellule = table->focusChild()) {
        QAccessibleEvent selection(cellule, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        if (grille->hasFocus()) {
            QAccessibleEvent focus(cellule, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

void AccessibleGrille::signalerTexte(StringGrid *grille, int col, int row)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grille);
    if (!table || !table->tableInterface())
        return;
    if (QAccessibleInterface *cellule = table->tableInterface()->cellAt(row, col)) {
        QAccessibleEvent nom(cellule, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nom);
    }
}

void installerAccessibiliteGrille()
{
    static bool installee = false;
    if (!installee) {
        QAccessible::installFactory(fabrique);
        installee = true;
    }
}

} // namespace kelvano
