// "Case de définition" on one cell: a letter cell becomes a definition cell
// of one blank clue; a definition cell an empty letter cell, its arrows
// going with its clues while other cells' arrows stay.
#include "definitions/BasculeDefinition.h"
#include "definitions/Composer.h"

#include "checker/GrillesVerification.h"

#include <QTest>

using namespace kelvano;

namespace {

// The visible markers, as ajouterFleches writes them: "D 0,0".
QStringList flechesVisibles(const GridDocument &doc)
{
    // Slots are read from 1 to NbFleches() inclusive, and the result keeps slot order, so expected
    // lists must be written in that order.
    QStringList l;
    // Pixel offset of a marker from its cell's top-left corner, indexed by Tag - 1 in the same
    // order as the names below; Tag must therefore be 1 to 4.
    const QPoint decalage[] = {{71, 4}, {71, 30}, {10, 71}, {40, 71}};
    for (int i = 1; i <= doc.NbFleches(); ++i) {
        const TImg &f = doc.Fleches[i];
        if (!f.Visible)
            continue;
        // Undoes the placement on 72-pixel cells: a Tag 3 marker at Left 82, Top 71 loses (10,
        // 71), leaving (72, 0), and reads "B 1,0".
        const QPoint d = decalage[f.Tag - 1];
        l << QStringLiteral("%1 %2,%3%4")
                 .arg(QStringList{"D", "DB", "B", "BD"}.at(f.Tag - 1))
                 .arg((f.Left - d.x()) / 72)
                 .arg((f.Top - d.y()) / 72)
                 .arg(f.SansImage ? QStringLiteral(" 01") : QString());
    }
    return l;
}

} // namespace

class TestDefinitionToggle : public QObject
{
    Q_OBJECT

private slots:
    void toggle_data();
    void toggle();
};

void TestDefinitionToggle::toggle_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fleches");
    // Column first, then row, both from 0.
    QTest::addColumn<QPoint>("cellule");
    // The cell's exact text after the toggle; empty means that a letter cell is expected, and
    // toggle() derives the expected b.definition from it.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("restent");
    QTest::addColumn<int>("retirees");

    QTest::newRow("empty cell") << QStringList{"#..", "..."} << QStringList{"D 0,0"} << QPoint(2, 1)
                                << definitionAEcrire(1) << QStringList{"D 0,0"} << 0;
    QTest::newRow("a letter gives way") << QStringList{"#OR"} << QStringList{"D 0,0"} << QPoint(2, 0)
                                        << definitionAEcrire(1) << QStringList{"D 0,0"} << 0;
    QTest::newRow("an arrow placed from a letter stays") << QStringList{"#OR"} << QStringList{"B 1,0"} << QPoint(1, 0)
                                                         << definitionAEcrire(1) << QStringList{"B 1,0"} << 0;
    // Two of the three markers start at 0,0 and go; the one at 1,1 keeps its place, hence 2.
    QTest::newRow("back to a letter cell, its arrows going")
        << QStringList{"2OR", "O==", "N=="} << QStringList{"D 0,0", "B 0,0", "BD 1,1"} << QPoint(0, 0)
        << QString() << QStringList{"BD 1,1"} << 2;
    // The cell a marker starts from decides: "D 0,0" points at the toggled cell but belongs to its
    // neighbour, while "D 1,0" goes.
    QTest::newRow("an arrow pointing into it stays") << QStringList{"#_R"} << QStringList{"D 0,0", "D 1,0"}
                                                     << QPoint(1, 0) << QString() << QStringList{"D 0,0"} << 1;
    QTest::newRow("a marker that is no arrow stays") << QStringList{"#OR"} << QStringList{"D 0,0 01"} << QPoint(0, 0)
                                                     << QString() << QStringList{"D 0,0 01"} << 0;
    // The hidden marker starts at the toggled cell too, yet only "DB 0,0" counts, so 1 and not 2.
    QTest::newRow("a removed marker is not removed again") << QStringList{"#OR"} << QStringList{"D 0,0 cache", "DB 0,0"}
                                                           << QPoint(0, 0) << QString() << QStringList{} << 1;
}

void TestDefinitionToggle::toggle()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, fleches);
    QFETCH(QPoint, cellule);
    QFETCH(QString, texte);
    QFETCH(QStringList, restent);
    QFETCH(int, retirees);

    GridDocument doc = test::grille(lignes);
    test::ajouterFleches(doc, fleches);
    // Copied before the toggle, which changes doc in place; the checks on slots and other cells
    // compare against it.
    const GridDocument avant = doc;
    // Read after the markers are added, so any already counted as removed by the setup belong to
    // the baseline.
    const int effacees = doc.NbEffacees;
    const BasculeDefinition b = basculerDefinition(doc, cellule.x(), cellule.y());
    QCOMPARE(b.definition, !texte.isEmpty());
    QCOMPARE(doc.cell(cellule.x(), cellule.y()), texte);
    QCOMPARE(flechesVisibles(doc), restent);
    QCOMPARE(b.flechesRetirees, retirees);
    // Removed markers keep their slot, counted as removed.
    QCOMPARE(doc.NbFleches(), avant.NbFleches());
    QCOMPARE(doc.NbEffacees, effacees + retirees);
    // Nothing else moved.
    for (int r = 0; r < doc.RowCount(); ++r)
        for (int c = 0; c < doc.ColCount(); ++c)
            if (QPoint(c, r) != cellule)
                QCOMPARE(doc.cell(c, r), avant.cell(c, r));
}

// The guiless main creates no GUI application, so these tests need no display and must not create
// widgets.
QTEST_GUILESS_MAIN(TestDefinitionToggle)
#include "test_basculedefinition.moc"
