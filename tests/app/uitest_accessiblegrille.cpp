// The grid as assistive technology reads it: a table of cells, each saying
// its letter or its clues and arrows, the current cell focused.
#include "app/AccessibleGrille.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include "common/AsciiGrid.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace kelvano;

namespace {

const QString DeuxDefinitions = QStringLiteral("GRAND\r\nLAC\r\n") + LigneTrait + QStringLiteral("\r\n  \r\nFLEUVE\r\n");

} // namespace

class UiTestGridAccessible : public QObject
{
    Q_OBJECT

private slots:
    void cellDescriptions_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("fleches"); // kinds placed from the cell
        QTest::addColumn<QString>("attendu");
        QTest::newRow("letter") << "A" << QList<int>{} << "A.";
        QTest::newRow("empty") << "" << QList<int>{} << "vide.";
        QTest::newRow("saved empty") << " " << QList<int>{} << "vide.";
        QTest::newRow("clues as sentences, blank line dropped")
            << DeuxDefinitions << QList<int>{gfD, gfB}
            << "Définition : Grand lac. Fleuve. flèche à droite, mot horizontal, flèche en bas, mot vertical.";
        QTest::newRow("bent arrows") << "NOTE\r\n" << QList<int>{gfDB, gfBD}
                                     << "Définition : Note. flèche à droite, mot vertical, flèche en bas, mot horizontal.";
        QTest::newRow("a clue to write") << "  \r\n" << QList<int>{gfD} << "Définition : À écrire. flèche à droite, mot horizontal.";
        QTest::newRow("a clue written, one to write")
            << "LAC\r\n" + LigneTrait + "\r\n?\r\n" << QList<int>{} << "Définition : Lac. À écrire.";
    }
    void cellDescriptions()
    {
        QFETCH(QString, texte);
        QFETCH(QList<int>, fleches);
        QFETCH(QString, attendu);
        GridDocument doc = test::grilleAscii({"....", "...."});
        doc.setCell(1, 0, texte);
        const QPoint decalage[] = {{}, {71, 4}, {71, 30}, {10, 71}, {40, 71}};
        for (int g : fleches)
            doc.Fleches.append(TImg{g, 1 * Pas + decalage[g].x(), decalage[g].y(), 0, 0, true});
        // A marker of another cell and a removed one say nothing here.
        doc.Fleches.append(TImg{gfD, 2 * Pas + 71, 4, 0, 0, true});
        doc.Fleches.append(TImg{gfB, 1 * Pas + 10, 71, 0, 0, false});
        QCOMPARE(descriptionCase(doc, 1, 0), attendu);
    }

    void table()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.document().setCell(2, 1, DeuxDefinitions);
        form.document().setCell(3, 1, QStringLiteral("R"));
        QAccessibleInterface *grille = QAccessible::queryAccessibleInterface(form.SG1);
        QVERIFY(grille);
        QCOMPARE(grille->role(), QAccessible::Table);
        QCOMPARE(grille->text(QAccessible::Name), QStringLiteral("Grille"));
        QAccessibleTableInterface *t = grille->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(t->columnCount(), 17);
        QCOMPARE(grille->childCount(), 170);

        QAccessibleInterface *lettre = t->cellAt(1, 3);
        QVERIFY(lettre);
        QCOMPARE(lettre->role(), QAccessible::Cell);
        QCOMPARE(lettre->text(QAccessible::Name), QStringLiteral("R."));
        QCOMPARE(lettre->text(QAccessible::Description), QStringLiteral("Case de lettre, ligne 2, colonne 4"));
        QCOMPARE(lettre->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(lettre->tableCellInterface()->columnIndex(), 3);
        QCOMPARE(grille->indexOfChild(lettre), 1 * 17 + 3);
        QCOMPARE(grille->child(1 * 17 + 3), lettre); // one identity per cell
        QVERIFY(t->cellAt(1, 2)->text(QAccessible::Description).startsWith(QStringLiteral("Case de définition")));
        QVERIFY(!t->cellAt(10, 0));

        // The current cell is the focused, selected one.
        form.SG1->setFocus();
        form.SG1->setCurrentCell(3, 1);
        QCOMPARE(grille->focusChild(), lettre);
        QVERIFY(lettre->state().focused);
        QVERIFY(lettre->state().selected);
        QVERIFY(!t->cellAt(0, 0)->state().focused);
        QCOMPARE(t->selectedCells(), QList<QAccessibleInterface *>{lettre});

        // The table follows the grid's size.
        form.Edit2->setText(QStringLiteral("3"));
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(grille->childCount(), 30);
        QVERIFY(!lettre->isValid()); // its column is gone
    }
};

QTEST_MAIN(UiTestGridAccessible)
#include "uitest_accessiblegrille.moc"
