#include "app/AvanceCurseur.h"

#include <QTest>

using namespace kelvano;

namespace {

// A grid as a picture, one string per row:
//   '.' empty   '*' the cursor (empty)   '#' a definition of three or more
//   characters   '=' exactly two characters   any other character: a
//   one-character cell holding it.
// Where the cursor must end: '>' (an empty cell), a lower-case letter (a
// cell holding that letter) or '+' (a cell of two characters); none of them
// means the cursor stays. `cols`/`rows` above 0 shrink the grid after
// the picture is laid, keeping the texts beyond the new edge.
struct Grille
{
    GridDocument doc;
    QPoint curseur{-1, -1};
    std::optional<QPoint> attendu;
};

Grille lire(const QStringList &image, int cols, int rows)
{
    Grille g;
    g.doc.setColCount(int(image.first().size()));
    g.doc.setRowCount(int(image.size()));
    for (int r = 0; r < image.size(); ++r) {
        for (int c = 0; c < image[r].size(); ++c) {
            const QChar ch = image[r][c];
            QString texte;
            if (ch == u'#')
                texte = QStringLiteral("LAC\r\n");
            else if (ch == u'=' || ch == u'+')
                texte = QStringLiteral("AB");
            else if (ch == u'*')
                g.curseur = QPoint(c, r);
            else if (ch != u'.' && ch != u'>')
                texte = QString(ch);
            if (ch == u'>' || ch == u'+' || ch.isLower())
                g.attendu = QPoint(c, r);
            g.doc.setCell(c, r, texte);
        }
    }
    if (cols > 0)
        g.doc.setColCount(cols);
    if (rows > 0)
        g.doc.setRowCount(rows);
    return g;
}

} // namespace

class TestCursorAdvance : public QObject
{
    Q_OBJECT

private slots:
    void avance_data();
    void avance();
};

void TestCursorAdvance::avance_data()
{
    QTest::addColumn<QStringList>("image");
    QTest::addColumn<int>("sens");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");

    const auto h = [](const char *nom, const char *ligne, int cols = 0) {
        QTest::newRow(nom) << QStringList{QString::fromLatin1(ligne)} << 1 << cols << 0;
    };
    const auto v = [](const char *nom, QStringList colonne, int rows = 0) {
        QTest::newRow(nom) << colonne << 0 << 0 << rows;
    };

    // Horizontal.
    h("h: letter cell to the right", "*>..");
    h("h: next cell holds a letter", "*a#.");
    h("h: next cell holds a blank", "*> .");
    h("h: jump over one definition", "*#>.");
    h("h: jump over a two-character cell", "*=>.");
    h("h: jump onto a letter", "A*#b.");
    h("h: two definitions ahead, back onto a letter", ">*##");
    h("h: two definitions ahead, back onto an empty cell", ".>*##");
    h("h: two definitions ahead, back onto two characters", "+*##");
    h("h: two definitions ahead, definition behind: stays", "#*##");
    h("h: last column steps back", "..>*");
    h("h: last column steps back onto a letter", "Ab*");
    h("h: next to last column goes forward", "..*a");
    h("h: last column, definition behind: stays", "..#*");
    h("h: jump lands on the last column", "*#>");
    h("h: last two columns, definition at the end", ">*#");
    h("h: column 0, definitions in 1 and 2: stays", "*##.");
    h("h: one-column grid: stays", "*");
    h("h: cells beyond a shrunk grid are not reached", ">*#..", 3);

    // Vertical.
    v("v: letter cell below", {"*", ">", "."});
    v("v: jump over one definition", {"*", "#", ">", ".", "."});
    v("v: jump may land on the row before last", {".", "*", "#", ">", "."});
    v("v: jump never lands on the last row", {">", "*", "#", "."});
    v("v: three rows, definition in row 1: stays", {"*", "#", "."});
    v("v: two definitions below, back onto two characters", {"+", "*", "#", "#", "."});
    v("v: two definitions below, definition above: stays", {"#", "*", "#", "#", "."});
    v("v: last row steps back", {".", ">", "*"});
    v("v: last row, definition above: stays", {".", "#", "*"});
    v("v: row 0, definitions in 1 and 2: stays", {"*", "#", "#", ".", "."});
    v("v: writes down the cursor's own column", {"A*", "#>", ".."});
    v("v: cells below a shrunk grid are not reached", {">", "*", ".", "."}, 2);

    // Neither direction: the cursor stays.
    QTest::newRow("other direction value") << QStringList{"*..."} << 2 << 0 << 0;
}

void TestCursorAdvance::avance()
{
    QFETCH(QStringList, image);
    QFETCH(int, sens);
    QFETCH(int, cols);
    QFETCH(int, rows);
    const Grille g = lire(image, cols, rows);
    QVERIFY2(g.curseur.x() >= 0, "the picture needs a '*'");

    const std::optional<QPoint> obtenu = avancerCurseur(g.doc, g.curseur.x(), g.curseur.y(), sens);
    QCOMPARE(obtenu.has_value(), g.attendu.has_value());
    if (obtenu)
        QCOMPARE(*obtenu, *g.attendu);
}

QTEST_APPLESS_MAIN(TestCursorAdvance)
#include "test_avancecurseur.moc"
