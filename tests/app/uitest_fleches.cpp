// Arrow markers from the tool bar: placement of the four kinds, the
// neighbour test, removal by double-click, the 999 limit, scrolling.
#include "app/GridRenderer.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"

#include "common/ModalAnswerer.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace kelvano;

namespace {

const QString Definition = QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\nMER\r\n");

// Each kind's button, and its place from the cell's top-left pixel.
struct Genre
{
    TGenreFleche genre;
    int dx, dy;
    bool versLaDroite; // the neighbour tested is on the right (else below)
};

const Genre genres[] = {
    {gfD, 71, 4, true}, {gfDB, 71, 30, true}, {gfB, 10, 71, false}, {gfBD, 40, 71, false}};

const Genre &genreDe(int g) { return genres[g - 1]; }

// A pixel of the arrow's solid middle row, in the marker's own coordinates.
QPoint encreDe(int g)
{
    switch (g) {
    case gfD: return {8, 7};
    case gfDB: return {9, 8};
    case gfB: return {9, 8};
    default: return {8, 8};
    }
}

} // namespace

class TestArrows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neighbourTest_data();
    void neighbourTest();
    void lastColumnOrRowPasses_data();
    void lastColumnOrRowPasses();
    void twiceOnOneCellThenDoubleClicks_data();
    void twiceOnOneCellThenDoubleClicks();
    void removeMiddleOfThree();
    void pressOnMarkerIsSwallowed();
    void limitOf999();
    void hitTestingFollowsScrolling();

private:
    QToolButton *bouton(int g) const;
    void placer(int g, int c, int r);
    QPoint versVue(const QPoint &contenu) const;
    QRgb pixelContenu(const QPoint &contenu) const;
    void doubleClic(const QPoint &contenu);

    TForm1 *m_form = nullptr;
};

void TestArrows::init()
{
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_form->Edit2->setText(QStringLiteral("8"));
    m_form->Edit3->setText(QStringLiteral("6"));
    m_form->marquerEnregistre();
    QCOMPARE(m_form->document().NbFleches(), 0);
}

void TestArrows::cleanup()
{
    m_form->marquerEnregistre();
    delete m_form;
    m_form = nullptr;
}

QToolButton *TestArrows::bouton(int g) const
{
    switch (g) {
    case gfD: return m_form->FCD;
    case gfDB: return m_form->FDB;
    case gfB: return m_form->FB;
    default: return m_form->FBD;
    }
}

void TestArrows::placer(int g, int c, int r)
{
    m_form->grid()->setCurrentCell(c, r);
    bouton(g)->click();
}

QPoint TestArrows::versVue(const QPoint &contenu) const
{
    return contenu - m_form->grid()->contentOffset();
}

QRgb TestArrows::pixelContenu(const QPoint &contenu) const
{
    const QImage ecran = m_form->grid()->viewport()->grab().toImage();
    const QPoint p = versVue(contenu) * ecran.devicePixelRatio();
    // Off screen: a colour no drawing uses.
    return ecran.valid(p) ? ecran.pixel(p) : qRgb(1, 2, 3);
}

void TestArrows::doubleClic(const QPoint &contenu)
{
    QTest::mouseDClick(m_form->grid()->viewport(), Qt::LeftButton, {}, versVue(contenu));
}

void TestArrows::neighbourTest_data()
{
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("voisin");      // the cell the arrow points into
    QTest::addColumn<QString>("autreVoisin"); // the neighbour on the other side
    QTest::addColumn<QString>("courante");    // the current cell's own text
    QTest::addColumn<bool>("placee");
    for (const Genre &k : genres) {
        const QByteArray nom = QByteArray("kind ") + QByteArray::number(k.genre) + ": ";
        QTest::newRow(nom + "letter") << int(k.genre) << "A" << "" << "" << true;
        QTest::newRow(nom + "single space") << int(k.genre) << " " << "" << "" << true;
        QTest::newRow(nom + "empty, from a definition") << int(k.genre) << "" << "" << Definition << true;
        QTest::newRow(nom + "definition refuses") << int(k.genre) << Definition << "" << "" << false;
        QTest::newRow(nom + "two characters refuse") << int(k.genre) << "AB" << "" << "" << false;
        QTest::newRow(nom + "definition on the other side") << int(k.genre) << "B" << Definition << "" << true;
    }
}

void TestArrows::neighbourTest()
{
    QFETCH(int, genre);
    QFETCH(QString, voisin);
    QFETCH(QString, autreVoisin);
    QFETCH(QString, courante);
    QFETCH(bool, placee);
    const Genre &k = genreDe(genre);
    GridDocument &doc = m_form->document();
    const int c = 2, r = 3;
    doc.setCell(c, r, courante);
    doc.setCell(k.versLaDroite ? c + 1 : c, k.versLaDroite ? r : r + 1, voisin);
    doc.setCell(k.versLaDroite ? c : c + 1, k.versLaDroite ? r + 1 : r, autreVoisin);
    ModalAnswerer repondeur;
    placer(genre, c, r);

    QVERIFY(repondeur.boxes.isEmpty()); // refused silently
    QCOMPARE(doc.NbFleches(), placee ? 1 : 0);
    QCOMPARE(m_form->estModifie(), placee);
    if (!placee)
        return;
    const TImg &f = doc.Fleches[1];
    QCOMPARE(f.Tag, genre);
    QCOMPARE(QPoint(f.Left, f.Top), QPoint(c * 72 + k.dx, r * 72 + k.dy));
    QCOMPARE(f.Idx, 0);
    QVERIFY(f.Visible);
    QCOMPARE(doc.NbEffacees, 0);
    // Drawn above the cells, whatever they hold.
    QCOMPARE(QColor(pixelContenu(QPoint(f.Left, f.Top) + encreDe(genre))), QColor(Qt::black));
}

void TestArrows::lastColumnOrRowPasses_data()
{
    QTest::addColumn<int>("genre");
    for (const Genre &k : genres)
        QTest::newRow(QByteArray::number(k.genre).constData()) << int(k.genre);
}

void TestArrows::lastColumnOrRowPasses()
{
    QFETCH(int, genre);
    const Genre &k = genreDe(genre);
    GridDocument &doc = m_form->document();
    const int c = k.versLaDroite ? doc.ColCount() - 1 : 2;
    const int r = k.versLaDroite ? 2 : doc.RowCount() - 1;
    // A definition kept beyond the edge from a larger size is no neighbour.
    doc.setCell(k.versLaDroite ? c + 1 : c, k.versLaDroite ? r : r + 1, Definition);
    placer(genre, c, r);
    QCOMPARE(doc.NbFleches(), 1);
    const TImg &f = doc.Fleches[1];
    QCOMPARE(QPoint(f.Left, f.Top), QPoint(c * 72 + k.dx, r * 72 + k.dy));
    // It covers the last grid line and sticks out past it.
    const QPoint dehors = QPoint(f.Left, f.Top)
                          + (genre == gfD ? QPoint(14, 7) : genre == gfDB ? QPoint(14, 8) : QPoint(9, 10));
    QVERIFY(k.versLaDroite ? dehors.x() >= doc.ColCount() * 72 : dehors.y() >= doc.RowCount() * 72);
    QCOMPARE(QColor(pixelContenu(dehors)), QColor(Qt::black));
}

void TestArrows::twiceOnOneCellThenDoubleClicks_data()
{
    lastColumnOrRowPasses_data();
}

void TestArrows::twiceOnOneCellThenDoubleClicks()
{
    QFETCH(int, genre);
    GridDocument &doc = m_form->document();
    doc.setCell(1, 1, QStringLiteral("Z"));
    placer(genre, 1, 1);
    bouton(genre)->click();
    QCOMPARE(doc.NbFleches(), 2);
    QCOMPARE(doc.Fleches[1], doc.Fleches[2]);
    m_form->marquerEnregistre();

    const QPoint sur = QPoint(doc.Fleches[1].Left, doc.Fleches[1].Top) + encreDe(genre);
    doubleClic(sur);
    QVERIFY(doc.Fleches[1].Visible);
    QVERIFY(!doc.Fleches[2].Visible); // the later one lies on top
    QCOMPARE(doc.NbEffacees, 1);
    QVERIFY(m_form->estModifie());
    QCOMPARE(QColor(pixelContenu(sur)), QColor(Qt::black)); // the other still shows

    doubleClic(sur);
    QVERIFY(!doc.Fleches[1].Visible);
    QCOMPARE(doc.NbEffacees, 2);
    QCOMPARE(doc.NbFleches(), 2);
    QVERIFY(QColor(pixelContenu(sur)) != QColor(Qt::black));
    // The double-clicks went to the markers, not to the grid (which would
    // empty the current cell).
    QCOMPARE(doc.cell(1, 1), QStringLiteral("Z"));
}

void TestArrows::removeMiddleOfThree()
{
    GridDocument &doc = m_form->document();
    placer(gfD, 1, 1);
    placer(gfB, 3, 3);
    placer(gfBD, 5, 2);
    QCOMPARE(doc.NbFleches(), 3);
    const TImg deuxieme = doc.Fleches[2];
    const QPoint sur = QPoint(deuxieme.Left, deuxieme.Top) + encreDe(gfB);
    doubleClic(sur);
    QCOMPARE(doc.NbFleches(), 3);
    QCOMPARE(doc.NbEffacees, 1);
    QVERIFY(doc.Fleches[1].Visible);
    QVERIFY(!doc.Fleches[2].Visible);
    QVERIFY(doc.Fleches[3].Visible);
    // The hidden marker keeps its slot, kind and place.
    QCOMPARE(doc.Fleches[2].Tag, int(gfB));
    QCOMPARE(QPoint(doc.Fleches[2].Left, doc.Fleches[2].Top), QPoint(deuxieme.Left, deuxieme.Top));
    // Neither drawn nor clickable any more.
    QCOMPARE(QColor(pixelContenu(sur)), QColor(Qt::white));
    QCOMPARE(GridRenderer::flecheEn(doc, sur), 0);
    // A new marker takes the next slot, not the freed one.
    placer(gfD, 0, 0);
    QCOMPARE(doc.NbFleches(), 4);
}

void TestArrows::pressOnMarkerIsSwallowed()
{
    GridDocument &doc = m_form->document();
    placer(gfD, 2, 3);
    const TImg &f = doc.Fleches[1];
    // The arrow overlaps cell (3, 3); a click on it does not select that cell.
    const QPoint sur(f.Left + 10, f.Top + 7);
    QCOMPARE(sur.x() / 72, 3);
    QTest::mouseClick(m_form->grid()->viewport(), Qt::LeftButton, {}, versVue(sur));
    QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), QPoint(2, 3));
    // Just beside the marker the grid gets the click.
    QTest::mouseClick(m_form->grid()->viewport(), Qt::LeftButton, {}, versVue(QPoint(f.Left + 30, f.Top + 7)));
    QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), QPoint(3, 3));
}

void TestArrows::limitOf999()
{
    GridDocument &doc = m_form->document();
    m_form->grid()->setCurrentCell(0, 0);
    for (int i = 0; i < MaxFleches; ++i)
        m_form->FB->click();
    QCOMPARE(doc.NbFleches(), 999);
    m_form->marquerEnregistre();

    ModalAnswerer repondeur;
    m_form->FCD->click();
    QCOMPARE(doc.NbFleches(), 999);
    QCOMPARE(repondeur.texts(), QStringList{QStringLiteral("La grille ne peut contenir que 999 flèches au maximum.")});
    QCOMPARE(repondeur.boxes.first().icon, QMessageBox::NoIcon);
    QCOMPARE(repondeur.boxes.first().title, QStringLiteral("KELVANO"));
    QVERIFY(!m_form->estModifie());

    // Removing a marker frees no slot.
    doubleClic(QPoint(doc.Fleches[999].Left, doc.Fleches[999].Top) + encreDe(gfB));
    QCOMPARE(doc.NbEffacees, 1);
    repondeur.boxes.clear();
    m_form->FBD->click();
    QCOMPARE(doc.NbFleches(), 999);
    QCOMPARE(repondeur.boxes.size(), 1);

    // A definition neighbour still refuses silently, before the limit.
    repondeur.boxes.clear();
    doc.setCell(1, 0, Definition);
    m_form->FCD->click();
    QVERIFY(repondeur.boxes.isEmpty());
}

void TestArrows::hitTestingFollowsScrolling()
{
    m_form->Edit2->setText(QStringLiteral("30"));
    m_form->Edit3->setText(QStringLiteral("30"));
    GridDocument &doc = m_form->document();
    placer(gfDB, 20, 15);
    QScrollBar *h = m_form->grid()->horizontalScrollBar();
    m_form->grid()->verticalScrollBar()->setValue(10);
    h->setValue(10);
    QCOMPARE(m_form->grid()->contentOffset(), QPoint(720, 720));
    const QPoint sur = QPoint(doc.Fleches[1].Left, doc.Fleches[1].Top) + encreDe(gfDB);
    QCOMPARE(QColor(pixelContenu(sur)), QColor(Qt::black));

    // One more column scrolled: the marker moves with its cell.
    const QPoint ancienneVue = versVue(sur);
    h->setValue(11);
    QCOMPARE(versVue(sur), ancienneVue - QPoint(72, 0));
    QTest::mouseDClick(m_form->grid()->viewport(), Qt::LeftButton, {}, ancienneVue);
    QVERIFY(doc.Fleches[1].Visible);
    QCOMPARE(doc.NbEffacees, 0);
    QCOMPARE(QColor(pixelContenu(sur)), QColor(Qt::black));

    doubleClic(sur);
    QVERIFY(!doc.Fleches[1].Visible);
    QCOMPARE(doc.NbEffacees, 1);
}

QTEST_MAIN(TestArrows)
#include "uitest_fleches.moc"
