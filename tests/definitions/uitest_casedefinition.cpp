// "Case de définition" in the window: Ctrl+D, the Édition menu or the grid's
// context menu turns the current cell into a definition cell of one blank
// clue, or back into an empty letter cell, as one undo step; the key writes
// no letter, and the screen marks the clue still to write.
#include "app/GridRenderer.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "definitions/Composer.h"
#include "definitions/Unit2.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

using namespace kelvano;

namespace {

struct Fenetres
{
    TForm1 form;
    TForm2 form2{&form};
    Fenetres()
    {
        form.setSecondaryWindows(&form2, nullptr);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not shown");
        form.SG1->setFocus();
    }
    QAction *commande() const { return form.findChild<QAction *>(QStringLiteral("actionCaseDefinition")); }
    // Every cell's text but the one given.
    QStringList autresCases(QPoint sauf) const
    {
        QStringList t;
        for (int r = 0; r < form.document().RowCount(); ++r)
            for (int c = 0; c < form.document().ColCount(); ++c)
                if (QPoint(c, r) != sauf)
                    t << form.document().cell(c, r);
        return t;
    }
};

// The darkest grey pixel of the cell's top line (the mark's place).
int grisLePlusSombre(const QImage &img, QPoint cellule)
{
    int sombre = 255;
    for (int y = cellule.y() * Pas; y < cellule.y() * Pas + 12; ++y)
        for (int x = cellule.x() * Pas + 4; x < cellule.x() * Pas + LargeurCase - 4; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                sombre = std::min(sombre, qRed(p));
        }
    return sombre;
}

} // namespace

class TestDefinitionCellCommand : public QObject
{
    Q_OBJECT

private slots:
    void shortcut_data();
    void shortcut();
    void arrowsGoWithTheClues();
    void inTheMenus();
    void opensAsOneBlankBox();
    void markedOnScreenOnly();
};

void TestDefinitionCellCommand::shortcut_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("editeur");
    QTest::newRow("empty cell") << QString() << false;
    QTest::newRow("a letter") << QStringLiteral("A") << false;
    QTest::newRow("cell editor open") << QStringLiteral("A") << true;
}

void TestDefinitionCellCommand::shortcut()
{
    QFETCH(QString, texte);
    QFETCH(bool, editeur);
    Fenetres f;
    StringGrid *grille = f.form.SG1;
    const QPoint ici(2, 1);
    f.form.document().setCell(ici.x(), ici.y(), texte);
    f.form.reinitialiserHistorique();
    grille->setCurrentCell(ici.x(), ici.y());
    if (editeur) {
        QTest::keyClick(grille, Qt::Key_F2);
        QVERIFY(grille->editorOpen());
    }
    const QStringList autres = f.autresCases(ici);
    QWidget *cible = QApplication::focusWidget();
    QVERIFY(cible);

    QTest::keyClick(cible, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!grille->editorOpen());
    QCOMPARE(f.form.document().cell(ici.x(), ici.y()), definitionAEcrire(1));
    // No D typed anywhere, and the cursor stays.
    QCOMPARE(f.autresCases(ici), autres);
    QCOMPARE(QPoint(grille->Col(), grille->Row()), ici);
    QUndoStack &pile = f.form.historique().pile();
    QTRY_COMPARE(pile.count(), 1);
    QCOMPARE(pile.undoText(), QStringLiteral("Case de définition"));
    QVERIFY(f.form.estModifie());

    // Again: back to an empty letter cell, one more step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.form.document().cell(ici.x(), ici.y()), QString());
    QTRY_COMPARE(pile.count(), 2);
    QCOMPARE(f.autresCases(ici), autres);

    f.form.annuler();
    QCOMPARE(f.form.document().cell(ici.x(), ici.y()), definitionAEcrire(1));
    f.form.annuler();
    QCOMPARE(f.form.document().cell(ici.x(), ici.y()), texte);
    QVERIFY(!f.form.estModifie());
}

void TestDefinitionCellCommand::arrowsGoWithTheClues()
{
    Fenetres f;
    GridDocument &doc = f.form.document();
    doc.setCell(0, 0, QStringLiteral("LAC\r\n"));
    doc.setCell(1, 0, QStringLiteral("O"));
    doc.setCell(2, 0, QStringLiteral("R"));
    doc.setCell(0, 1, QStringLiteral("MER\r\n"));
    doc.Fleches.append(TImg{gfD, 71, 4, 0, 0, true});          // from LAC's cell
    doc.Fleches.append(TImg{gfD, 71, 72 + 4, 0, 0, true});     // from MER's cell
    f.form.reinitialiserHistorique();
    const GridDocument avant = doc;
    f.form.SG1->setCurrentCell(0, 0);

    f.commande()->trigger();
    QCOMPARE(doc.cell(0, 0), QString());
    QVERIFY(!doc.Fleches[1].Visible);
    QVERIFY(doc.Fleches[2].Visible);
    QCOMPARE(doc.NbEffacees, 1);
    QTRY_COMPARE(f.form.historique().pile().count(), 1);

    // One step brings the clue and its arrow back.
    f.form.annuler();
    QCOMPARE(doc, avant);
}

void TestDefinitionCellCommand::inTheMenus()
{
    Fenetres f;
    QAction *commande = f.commande();
    QVERIFY(commande);
    QCOMPARE(commande->text(), QStringLiteral("&Case de définition"));
    QCOMPARE(commande->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QVERIFY(f.form.menuEdition->actions().contains(commande));
    QVERIFY(f.form.menuContextuel->actions().contains(commande));
    // No other command of the window answers the same keys.
    for (const QAction *a : f.form.findChildren<QAction *>()) {
        if (a == commande)
            continue;
        for (const QKeySequence &k : a->shortcuts())
            QVERIFY2(k != commande->shortcut(), qPrintable(a->text()));
    }
}

// The new cell opens in "Modifier la définition" as one box holding one space.
void TestDefinitionCellCommand::opensAsOneBlankBox()
{
    Fenetres f;
    f.form.SG1->setCurrentCell(1, 1);
    f.commande()->trigger();
    f.form.ModifierDefinitionClick();
    QVERIFY(f.form2.isVisible());
    QStringList boites;
    for (QLineEdit *e : f.form2.edits())
        boites << e->text();
    QCOMPARE(boites, (QStringList{" ", "", "", "", "", "", "", "", ""}));
}

void TestDefinitionCellCommand::markedOnScreenOnly()
{
    Fenetres f;
    StringGrid *grille = f.form.SG1;
    f.form.document().setCell(0, 1, QStringLiteral("LAC\r\n"));
    grille->setCurrentCell(1, 1);
    f.commande()->trigger();
    grille->setCurrentCell(0, 0); // the cell drawn as any other
    grille->repaintAll();
    const QImage ecran = grille->viewport()->grab().toImage();
    const QImage image = GridRenderer::snapshot(f.form.document());
    // A grey mark on screen, none in the picture, nor on a written clue.
    QVERIFY(grisLePlusSombre(ecran, {1, 1}) < 200);
    QCOMPARE(grisLePlusSombre(image, {1, 1}), 0xF5);
    QCOMPARE(grisLePlusSombre(ecran, {0, 1}), grisLePlusSombre(image, {0, 1}));
}

QTEST_MAIN(TestDefinitionCellCommand)
#include "uitest_casedefinition.moc"
