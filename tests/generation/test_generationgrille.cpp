// Whole arrow-words generated on the real lists: the conventions over a
// table of sizes, pictures and seeds; the checker's view of them; seeds;
// theme words; the layout alone, laid again around a zone.
#include "ReglesMotsFleches.h"
#include "common/AsciiGrid.h"

#include "checker/VerificationGrille.h"
#include "definitions/Composer.h"
#include "generation/Annonce.h"
#include "generation/Disposition.h"
#include "generation/GenerationGrille.h"

#include <QTest>

using namespace kelvano;

namespace {

// Makes the empty document a generation starts from. The size is written twice, as counts and as
// text, rows in Edit3 and columns in Edit2. bloc is in cells, column first; the default empty
// rectangle means no picture.
GridDocument modele(int rangs, int colonnes, const QRect &bloc = {})
{
    GridDocument doc;
    doc.setRowCount(rangs);
    doc.setColCount(colonnes);
    doc.Edit3 = QString::number(rangs);
    doc.Edit2 = QString::number(colonnes);
    if (!bloc.isEmpty()) {
        doc.NomImage = QStringLiteral("image.png");
        doc.image.picture = QImage(16, 16, QImage::Format_RGB32);
        doc.image.picture.fill(Qt::blue);
        placerImageEnCases(doc, bloc);
    }
    return doc;
}

// A layout from a picture: '#' definition, '.' letter, '*' picture.
Disposition disposition(const QStringList &lignes)
{
    // Two passes, because the Disposition takes its picture block when it is built. The stars are
    // united into their bounding rectangle: stars at (1,0) and (2,1) give columns 1 to 2 and rows
    // 0 to 1, so a picture must be drawn as a full rectangle. With no star the block stays null.
    QRect bloc;
    for (int r = 0; r < lignes.size(); ++r) {
        for (int c = 0; c < lignes[r].size(); ++c) {
            if (lignes[r][c] == QLatin1Char('*'))
                bloc |= QRect(c, r, 1, 1);
        }
    }
    // The first line sets the width, so there must be at least one line and all must have the same
    // length.
    Disposition d(int(lignes.front().size()), int(lignes.size()), bloc);
    for (int r = 0; r < lignes.size(); ++r) {
        for (int c = 0; c < lignes[r].size(); ++c) {
            // Strings are indexed row first, the layout column first. Any character but '#' and
            // '*' counts as a letter.
            if (lignes[r][c] != QLatin1Char('*'))
                d.definir(c, r, lignes[r][c] == QLatin1Char('#') ? GenreCase::Definition : GenreCase::Lettre);
        }
    }
    return d;
}

} // namespace

// The word index is loaded once in initTestCase and shared by the tests that generate. Those build
// a model with modele, pass it through generer or straight to genererGrille, then check the
// outcome and, for a finished grid, the rules in test::reglesMotsFleches. The layout tests at the
// end need no words: they draw layouts as text or ask disposer for one.
class TestGenerationGrille : public QObject
{
    Q_OBJECT

    IndexMots m_index;

    // Sets only the seed and the theme words; every other option keeps its default. Tests of the
    // stop flag or the delay therefore call genererGrille themselves.
    ResultatGeneration generer(const GridDocument &m, std::uint64_t graine, const QStringList &imposes = {})
    {
        OptionsGeneration o;
        o.graine = graine;
        o.imposes = imposes;
        return genererGrille(m, TablesMots::empruntees(m_index), o);
    }

private slots:
    void initTestCase()
    {
        const auto erreur = chargerIndexMots(m_index);
        // The load result comes first, so the nine-letter table is looked at only after a load
        // without error. A skip raised here skips every test of the class, the layout ones
        // included.
        if (erreur || m_index.table(9).estVide())
            QSKIP("the word lists are not generated");
    }

    // Ten cases with three seeds each, then two large grids with one seed each: 32 rows.
    void regles_data()
    {
        QTest::addColumn<int>("rangs");
        QTest::addColumn<int>("colonnes");
        QTest::addColumn<QRect>("bloc");
        QTest::addColumn<int>("graine");
        // The size reads rows then columns, but the rectangle reads column, row, width, height. In
        // the 11x16 case {12, 0, 4, 3} covers columns 12 to 15, up to the right edge, and rows 0
        // to 2.
        struct Cas
        {
            int rangs, colonnes;
            QRect bloc;
            const char *quoi;
        };
        const Cas cas[] = {
            {10, 17, {}, "10x17"},
            {17, 10, {}, "17x10"},
            {15, 11, {}, "15x11"},
            {18, 13, {}, "18x13"},
            {7, 7, {}, "7x7"},
            {8, 30, {}, "8x30"},
            {10, 17, {0, 0, 3, 2}, "10x17, picture in the corner"},
            {12, 12, {4, 3, 3, 3}, "12x12, picture inside"},
            {11, 16, {12, 0, 4, 3}, "11x16, picture top right"},
            {13, 10, {0, 9, 4, 4}, "13x10, picture bottom left"},
        };
        for (const Cas &c : cas) {
            for (int graine : {1, 2, 3})
                QTest::addRow("%s, seed %d", c.quoi, graine) << c.rangs << c.colonnes << c.bloc << graine;
        }
        QTest::newRow("30x30") << 30 << 30 << QRect() << 7;
        QTest::newRow("30x30, picture") << 30 << 30 << QRect(10, 12, 8, 6) << 8;
    }

    // Every rule of an arrow-word, and the checker finds nothing to say but
    // the clues to write.
    void regles()
    {
        QFETCH(int, rangs);
        QFETCH(int, colonnes);
        QFETCH(QRect, bloc);
        QFETCH(int, graine);
        // Kept apart from the result, so that the picture of the generated document can be
        // compared with the one asked for.
        const GridDocument m = modele(rangs, colonnes, bloc);
        const ResultatGeneration r = generer(m, std::uint64_t(graine));
        QVERIFY2(r.issue == IssueGeneration::Generee, qPrintable(r.message));
        const GridDocument &doc = r.document;
        QCOMPARE(doc.RowCount(), rangs);
        QCOMPARE(doc.ColCount(), colonnes);
        QCOMPARE(doc.image, m.image);
        QCOMPARE(blocImageCases(doc), bloc);
        // Both lists are joined, so one failure shows every fault of the grid at once.
        const QStringList fautes = test::reglesMotsFleches(doc, m_index) + test::qualiteMotsFleches(doc, m_index);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));

        // Nothing to say but the clues to write, one for each arrow.
        const VerificationGrille v = verifierGrille(doc, m_index);
        // The count and the kind are checked together: as many problems as arrows, and below, none
        // of another kind.
        QCOMPARE(v.problemes.size(), doc.NbFleches());
        for (const Probleme &p : v.problemes)
            QVERIFY2(p.genre == GenreProbleme::DefinitionAEcrire, qPrintable(p.texte()));
    }

    // The conventions' check finds a fault planted in a good grid.
    void fautes_data()
    {
        // The number selects the case in the switch of fautes(); the text is a fragment expected
        // among the faults reported.
        QTest::addColumn<int>("faute");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("arrow removed") << 0 << QStringLiteral("has 0 arrows");
        QTest::newRow("arrow of the wrong kind") << 1 << QStringLiteral("arrow");
        QTest::newRow("arrow doubled") << 2 << QStringLiteral("has 2 arrows");
        QTest::newRow("clue written") << 3 << QStringLiteral("blank clues");
        QTest::newRow("letter changed") << 4 << QStringLiteral("is not a word");
        QTest::newRow("first row") << 5 << QStringLiteral("alternation");
        QTest::newRow("letter under the picture") << 6 << QStringLiteral("under the picture");
    }

    void fautes()
    {
        QFETCH(int, faute);
        QFETCH(QString, attendu);
        // The same size, picture and seed for each row. The cells used below depend on them: the
        // picture covers columns 14 to 16 and rows 4 to 5.
        const ResultatGeneration r = generer(modele(10, 17, QRect(14, 4, 3, 2)), 2);
        QCOMPARE(int(r.issue), int(IssueGeneration::Generee));
        GridDocument doc = r.document;
        // The grid must be faultless before the change, otherwise a fault already there could pass
        // for the planted one.
        QVERIFY(test::reglesMotsFleches(doc, m_index).isEmpty());
        switch (faute) {
        case 0: doc.Fleches.removeLast(); break;
        // Picks whichever of the two kinds the arrow does not have, so the change is real whatever
        // the grid.
        case 1: doc.Fleches[1].Tag = doc.Fleches[1].Tag == gfD ? gfDB : gfD; break;
        case 2: doc.Fleches.append(doc.Fleches[1]); break;
        // A written clue, the separator, then a blank one: a single written clue is enough to be
        // reported.
        case 3: doc.setCell(0, 0, QStringLiteral("LAC\r\n") + LigneTrait + QStringLiteral("\r\n  \r\n")); break;
        // X replaces a Q already there, so the letter always changes.
        case 4: doc.setCell(1, 1, doc.cell(1, 1) == QLatin1String("Q") ? QStringLiteral("X") : QStringLiteral("Q")); break;
        // Definitions stand on the even columns of the first row, so one at column 1 touches its
        // neighbour at column 0.
        case 5: doc.setCell(1, 0, definitionAEcrire(1)); break;
        // Column 15, row 4 lies inside the picture's block.
        case 6: doc.setCell(15, 4, QStringLiteral("A")); break;
        }
        // One change may bring several faults, so the expected fragment is searched in the whole
        // list rather than compared with it.
        const QStringList trouvees = test::reglesMotsFleches(doc, m_index);
        QVERIFY2(trouvees.join(QLatin1Char('\n')).contains(attendu), qPrintable(trouvees.join(QLatin1Char('\n'))));
    }

    void graines()
    {
        // One model for the three runs, so the seed is the only thing that differs.
        const GridDocument m = modele(10, 17);
        const ResultatGeneration a = generer(m, 11);
        const ResultatGeneration b = generer(m, 11);
        const ResultatGeneration c = generer(m, 12);
        QCOMPARE(int(a.issue), int(IssueGeneration::Generee));
        QCOMPARE(int(c.issue), int(IssueGeneration::Generee));
        QVERIFY(a.document == b.document);
        QVERIFY(!(a.document == c.document));
    }

    // Each theme word is an answer of its own, where the result says.
    void imposes()
    {
        const QStringList mots = {QStringLiteral("VACANCES"), QStringLiteral("SOLEIL"), QStringLiteral("MER")};
        const ResultatGeneration r = generer(modele(12, 14), 5, mots);
        QVERIFY2(r.issue == IssueGeneration::Generee, qPrintable(r.message));
        QCOMPARE(r.placesImposes.size(), mots.size());
        const CarteGrille carte(r.document);
        // Every answer place of the finished grid. Finding the reported place among them shows
        // that the theme word fills an answer whole, not a part of a longer one.
        const QVector<Emplacement> tous = emplacements(carte);
        for (qsizetype i = 0; i < mots.size(); ++i) {
            QVERIFY(tous.contains(r.placesImposes[i]));
            // The letters are read back from the grid; placesImposes follows the order of the
            // words given.
            QCOMPARE(motifEmplacement(carte, r.placesImposes[i]), mots[i]);
        }
        const QStringList fautes = test::reglesMotsFleches(r.document, m_index);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    }

    void refus_data()
    {
        QTest::addColumn<int>("rangs");
        QTest::addColumn<int>("colonnes");
        QTest::addColumn<QStringList>("imposes");
        QTest::addColumn<QString>("message");
        // Too small for 80 % of the letters in two answers with the first
        // row and column alternating, or for 30 % of definition cells at most.
        QTest::newRow("3x3") << 3 << 3 << QStringList() << QStringLiteral("3 × 3");
        QTest::newRow("4x4") << 4 << 4 << QStringList() << QStringLiteral("4 × 4");
        QTest::newRow("3x30") << 3 << 30 << QStringList() << QStringLiteral("3 × 30");
        // 16 letters, against 9 columns and 8 rows; the message must name the word.
        QTest::newRow("word too long") << 8 << 9 << QStringList{QStringLiteral("ANTICONSTITUTION")}
                                       << QStringLiteral("ANTICONSTITUTION");
        // 9 letters, exactly the number of columns: the edge case beside the 16 letters above.
        QTest::newRow("word longer than the grid") << 8 << 9 << QStringList{QStringLiteral("CHOCOLATS")}
                                                   << QStringLiteral("trop long");
        QTest::newRow("word twice") << 10 << 10 << QStringList{QStringLiteral("MER"), QStringLiteral("MER")}
                                    << QStringLiteral("deux fois");
    }

    void refus()
    {
        QFETCH(int, rangs);
        QFETCH(int, colonnes);
        QFETCH(QStringList, imposes);
        QFETCH(QString, message);
        // The refusal must be Impossible, not a delay run out, and its message must say why.
        const ResultatGeneration r = generer(modele(rangs, colonnes), 1, imposes);
        QCOMPARE(int(r.issue), int(IssueGeneration::Impossible));
        QVERIFY2(r.message.contains(message), qPrintable(r.message));
    }

    void arretEtDelai()
    {
        OptionsGeneration o;
        // Raised before the call, so the run finds the stop already asked for. The options hold
        // only a pointer, and the flag must live as long as the call.
        std::atomic<bool> arret = true;
        o.arret = &arret;
        const TablesMots tables = TablesMots::empruntees(m_index);
        QCOMPARE(int(genererGrille(modele(10, 17), tables, o).issue), int(IssueGeneration::Arretee));
        // The flag is still true: left in place, it would stop the second run too, and hide the
        // outcome of the delay.
        o.arret = nullptr;
        // Zero is a delay already over, not the absence of a limit.
        o.delai = std::chrono::milliseconds(0);
        const ResultatGeneration r = genererGrille(modele(10, 17), tables, o);
        QCOMPARE(int(r.issue), int(IssueGeneration::DelaiEcoule));
        QVERIFY2(r.message.contains(QStringLiteral("délai")), qPrintable(r.message));
    }

    // The arrows of a layout: the cell before the answer in its direction,
    // else the one beside it along an edge.
    void annonces()
    {
        const Disposition d = disposition({
            "#.#.",
            "....",
            "#...",
            ".#..",
        });
        const QVector<Annonce> a = annoncesDisposition(d);
        // Each entry gives the answer (true for across, then column, row and length), its
        // definition cell and its arrow. Row 1 is all letters and has no cell on its left, so
        // (0,0) above announces it with gfBD, down then right. Lone letters, such as (0,3) across,
        // make no answer. Order counts: across by rows, then down by columns.
        const QVector<Annonce> attendues = {
            {{true, 0, 1, 4}, {0, 0}, gfBD},  {{true, 1, 2, 3}, {0, 2}, gfD},  {{true, 2, 3, 2}, {1, 3}, gfD},
            {{false, 1, 0, 3}, {0, 0}, gfDB}, {{false, 2, 1, 3}, {2, 0}, gfB}, {{false, 3, 0, 4}, {2, 0}, gfDB},
        };
        QCOMPARE(a, attendues);
    }

    void dispositionValide_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("longueurMax");
        QTest::addColumn<bool>("valide");
        // The longest answers have 7 letters, such as rows 1 and 5. The same layout is thus valid
        // with a maximum of 9 and refused with 6.
        const QStringList bonne = {
            "#.#.#.#",
            ".......",
            "#..#...",
            "....#..",
            "#......",
            ".......",
            "#..#...",
        };
        QTest::newRow("valid") << bonne << 9 << true;
        QTest::newRow("answer too long") << bonne << 6 << false;
        QStringList l = bonne;
        l[0][2] = QLatin1Char('.');
        QTest::newRow("first row not alternating") << l << 9 << false;
        // Each case starts again from the good layout, so it carries its own change alone.
        l = bonne;
        // The bottom right corner has no cell on its right or below, so no answer could start from
        // it.
        l[6][6] = QLatin1Char('#');
        QTest::newRow("definition announcing nothing") << l << 9 << false;
        l = bonne;
        // Column 1 is all letters, so (1,4) keeps its answer down and loses only the one across.
        l[4][2] = QLatin1Char('#'); // (1,4) between two definitions
        QTest::newRow("letter in one answer inside") << l << 9 << false;
        l = bonne;
        // (4,6) keeps its answer across, columns 4 to 6, but the new definition is just above it
        // and nothing lies below.
        l[5][4] = QLatin1Char('#'); // (4,6) then in no answer down
        QTest::newRow("letter in one answer on the last row") << l << 9 << false;
    }

    void dispositionValide()
    {
        QFETCH(QStringList, lignes);
        QFETCH(int, longueurMax);
        QFETCH(bool, valide);
        // The qualification is needed: the slot of the same name hides the function inside the
        // class.
        QCOMPARE(kelvano::dispositionValide(disposition(lignes), longueurMax), valide);
    }

    // A zone laid again keeps every other cell and the rules.
    void redisposer()
    {
        OptionsDisposition o;
        o.graine = 3;
        // Columns first, then rows: 17 wide and 12 high, as in the loops below.
        const std::optional<Disposition> d = disposer(Disposition(17, 12), o);
        QVERIFY(d);
        QVERIFY(kelvano::dispositionValide(*d, o.longueurMax));
        // Columns 5 to 10 and rows 4 to 8, away from the four edges.
        const QRect zone(5, 4, 6, 5);
        // redisposer changes the layout it is given, so the first one is kept for the comparison.
        Disposition e = *d;
        o.graine = 4;
        QVERIFY(kelvano::redisposer(e, zone, o));
        QVERIFY(kelvano::dispositionValide(e, o.longueurMax));
        // Without this flag, a call that changed nothing would pass every other check.
        bool change = false;
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 17; ++c) {
                if (zone.contains(c, r))
                    change = change || e.genre(c, r) != d->genre(c, r);
                else
                    QCOMPARE(e.genre(c, r), d->genre(c, r));
            }
        }
        QVERIFY(change);
    }
};

// No window is opened, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestGenerationGrille)
#include "test_generationgrille.moc"
