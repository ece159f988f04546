// The "Vérification" panel and "Placer les flèches" in the main window:
// picking a problem selects its cells, outlines on screen only, the list
// following the author's typing, arrows placed through the tool bar's code.
#include "app/GridRenderer.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/PanneauVerification.h"
#include "document/HistoriqueDocument.h"
#include "dictionary/Unit3.h"

#include "GrillesVerification.h"
#include "common/ModalAnswerer.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using namespace kelvano;

namespace {

// Flattens the two-level list for comparison: each group's heading, then its problems indented by
// two spaces. A line break within an entry becomes " / " in the copy that text returns, so the
// panel's item is unchanged.
QStringList textesListe(const QTreeWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *g = liste->topLevelItem(i);
        t << g->text(0);
        for (int k = 0; k < g->childCount(); ++k)
            t << QStringLiteral("  ") + g->child(k)->text(0).replace(QLatin1Char('\n'), QLatin1String(" / "));
    }
    return t;
}

} // namespace

// Each test gets a main window of its own from init, loads a grid with ouvrirGrille and then works
// the window's actions, list and keys. The word index outlives these windows: initTestCase fills
// it with a few words and cleanupTestCase empties it. The check that follows typing is delayed, so
// the tests wait for it with the QTRY macros instead of comparing at once.
class TestCheckerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void clickingAProblemSelectsItsCells();
    void outlinesOnScreenOnly();
    void listFollowsTyping();
    void closingThePanelStopsIt();
    void placeArrows();
    void placeArrowsKeepsTheLimit();

private:
    void ouvrirGrille(const QStringList &lignes);
    PanneauVerification *panneau() const { return m_form->findChild<PanneauVerification *>(); }
    QAction *action(const char *nom) const { return m_form->findChild<QAction *>(QLatin1String(nom)); }
    QTreeWidgetItem *itemDe(GenreProbleme genre, int rang = 0) const;
    QRgb pixelEcran(QPoint contenu) const;

    TForm1 *m_form = nullptr;
};

void TestCheckerWindow::initTestCase()
{
    TListesMots listes;
    listes[0] = "NE\r\nON\r\nOR\r\nRE\r\n";
    listes[1] = "LAC\r\nMER\r\nROI\r\n";
    IndexListes.construire(listes);
}

void TestCheckerWindow::cleanupTestCase()
{
    IndexListes.vider();
}

// A QVERIFY that fails here also keeps the test itself from running, so the tests can use the
// panel and the action without testing for null.
void TestCheckerWindow::init()
{
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QVERIFY(panneau());
    QVERIFY(action("actionVerifier"));
    QCOMPARE(action("actionVerifier")->shortcut(), QKeySequence(Qt::Key_F7));
    QVERIFY(m_form->menuGrille->actions().contains(action("actionVerifier")));
    QVERIFY(m_form->menuGrille->actions().contains(action("actionPlacerFleches")));
}

void TestCheckerWindow::cleanup()
{
    m_form->marquerEnregistre();
    delete m_form;
    m_form = nullptr;
}

void TestCheckerWindow::ouvrirGrille(const QStringList &lignes)
{
    m_form->document() = test::grille(lignes);
    m_form->appliquerBoites();
    // The new grid becomes the start of the history and counts as saved. Steps and changes seen
    // later therefore come from the test's own actions, which placeArrows relies on when it
    // expects one step.
    m_form->reinitialiserHistorique(); // as after loading a puzzle
    m_form->marquerEnregistre();
}

QTreeWidgetItem *TestCheckerWindow::itemDe(GenreProbleme genre, int rang) const
{
    QTreeWidget *liste = panneau()->Liste;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = liste->topLevelItem(i);
        for (int k = 0; k < g->childCount(); ++k) {
            const Probleme *p = panneau()->probleme(g->child(k));
            // rang-- is reached just for a problem of the right genre, thanks to the order of the
            // && terms. With rang 1 the first match is passed over and the second returned.
            if (p && p->genre == genre && rang-- == 0)
                return g->child(k);
        }
    }
    return nullptr;
}

// contenu is a point of the whole grid; taking off the scroll offset gives the point in the
// viewport. The point must be in view, since just the viewport is grabbed.
QRgb TestCheckerWindow::pixelEcran(QPoint contenu) const
{
    StringGrid *g = m_form->grid();
    return g->viewport()->grab().toImage().pixel(contenu - g->contentOffset());
}

void TestCheckerWindow::clickingAProblemSelectsItsCells()
{
    // LAX is no word; MER comes twice, NE too (a remark); the fifth row's
    // answer has no arrow.
    ouvrirGrille({"#LAX==", "======", "#MER=.", "======", "#MER==", "======", "#NE===", "======", "#NE==="});
    test::ajouterFleches(m_form->document(), {"D 0,0", "D 0,2", "D 0,6", "D 0,8"});
    // Starts at a cell that is the first of no problem tested below, so the first selection has to
    // move the cursor.
    m_form->grid()->setCurrentCell(4, 4);

    action("actionVerifier")->trigger();
    QVERIFY(m_form->panneauOuvert(panneau()));
    // Groups without a problem have no heading, and each heading gives its count. The second MER
    // shows up three times: as an answer without arrow, through its clue without arrow, and as a
    // repeat.
    QCOMPARE(textesListe(panneau()->Liste),
             (QStringList{"Mots inconnus (1)", "  LAX / ligne 1, colonne 2, horizontal",
                          "Mots sans flèche (1)", "  MER / ligne 5, colonne 2, horizontal",
                          "Définitions et flèches (1)", "  1 définition et aucune flèche / ligne 5, colonne 1",
                          "Cases isolées (1)", "  vide / ligne 3, colonne 6",
                          "Mots en double (1)", "  MER, 2 fois / ligne 3, colonne 2, horizontal / ligne 5, colonne 2, horizontal",
                          "Mots de deux lettres en double, tolérés (1)",
                          "  NE, 2 fois / ligne 7, colonne 2, horizontal / ligne 9, colonne 2, horizontal"}));
    // The remark is listed, not counted, nor outlined.
    QCOMPARE(panneau()->Resume->text(), QStringLiteral("5 problèmes."));
    QVERIFY(!m_form->grid()->cellulesSignalees().contains(QPoint(1, 6)));

    QTreeWidget *liste = panneau()->Liste;
    const struct { GenreProbleme genre; QPoint courante; QVector<QPoint> cellules; } cas[] = {
        {GenreProbleme::MotInconnu, {1, 0}, {{1, 0}, {2, 0}, {3, 0}}},
        {GenreProbleme::MotEnDouble, {1, 2}, {{1, 2}, {2, 2}, {3, 2}, {1, 4}, {2, 4}, {3, 4}}},
        {GenreProbleme::CaseIsolee, {5, 2}, {{5, 2}}},
        {GenreProbleme::MotCourtEnDouble, {1, 6}, {{1, 6}, {2, 6}, {1, 8}, {2, 8}}},
    };
    for (const auto &c : cas) {
        QTreeWidgetItem *item = itemDe(c.genre);
        QVERIFY(item);
        // The click below goes to a point of the viewport, so the entry must be scrolled into view
        // first.
        liste->scrollToItem(item);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
        QCOMPARE(liste->currentItem(), item);
        QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), c.courante);
        QCOMPARE(m_form->grid()->cellulesChoisies(), c.cellules);
    }

    // Enter takes the author to the grid, on the problem's first cell.
    QTreeWidgetItem *inconnu = itemDe(GenreProbleme::MotInconnu);
    // The cursor still stands at column 1, row 6 from the last case, so reaching 1,0 shows that it
    // moved.
    liste->setCurrentItem(inconnu);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), QPoint(1, 0));
    QTRY_VERIFY(m_form->grid()->hasFocus());
}

void TestCheckerWindow::outlinesOnScreenOnly()
{
    ouvrirGrille({"#LAX", "====", "#OR="});
    GridDocument &doc = m_form->document();
    // The B marker below L has no picture (a kind line such as "01"): the
    // arrows redrawn over the frames must leave it unseen, and it is no
    // arrow for the checker either.
    test::ajouterFleches(doc, {"D 0,0", "D 0,2", "B 1,0"});
    // last is the B marker just added; this flag sets it apart from a visible arrow.
    doc.Fleches.last().SansImage = true;
    // Keeps the cursor away from the two cells whose pixels are read.
    m_form->grid()->setCurrentCell(0, 1);
    const QImage avant = GridRenderer::snapshot(doc);
    StringGrid *grille = m_form->grid();
    const QRect sansImage = GridRenderer::rectFleche(doc.Fleches.last()).translated(-grille->contentOffset());
    const QImage sousMarqueur = grille->viewport()->grab().toImage().copy(sansImage);
    // Inside the frame of a problem cell (LAX's first letter), and of a sound one (OR's).
    const QPoint cadreLax(72 + 2, 36);
    // Row 2 starts at 2 * 72 = 144, so this is the point of the O cell that matches the first one:
    // two pixels in from the left edge, at half height, y = 180.
    const QPoint cadreOr(72 + 2, 2 * 72 + 36);
    // Both cells are expected to share this background before the check, so the colour serves for
    // OR as well.
    const QRgb fond = pixelEcran(cadreLax);

    action("actionVerifier")->trigger();
    QCOMPARE(m_form->grid()->cellulesSignalees(), (QVector<QPoint>{{1, 0}, {2, 0}, {3, 0}}));
    // Bounds rather than an exact colour: much red and little green are enough for the outline.
    QTRY_VERIFY(qRed(pixelEcran(cadreLax)) > 150 && qGreen(pixelEcran(cadreLax)) < 120);
    QCOMPARE(pixelEcran(cadreOr), fond);
    QCOMPARE(grille->viewport()->grab().toImage().copy(sansImage), sousMarqueur);
    // The document's own drawing must be unchanged, pixel for pixel: the outlines belong to the
    // window.
    QCOMPARE(GridRenderer::snapshot(doc), avant);
}

void TestCheckerWindow::listFollowsTyping()
{
    ouvrirGrille({"#L.C"});
    test::ajouterFleches(m_form->document(), {"D 0,0"});
    action("actionVerifier")->trigger();
    QCOMPARE(panneau()->verification().lignes(),
             QStringList{"Mot incomplet : L?C, 1 mot possible (ligne 1, colonne 2, horizontal)"});
    // Made after the first check, so it counts the later ones alone.
    QSignalSpy verifie(panneau(), &PanneauVerification::verifie);

    StringGrid *grille = m_form->grid();
    grille->setCurrentCell(2, 0);
    grille->setFocus();
    QTest::keyClick(grille, Qt::Key_X);
    QCOMPARE(m_form->document().cell(2, 0), QStringLiteral("X"));
    // Checked again a moment after the change, not at each key.
    QCOMPARE(verifie.count(), 0);
    QTRY_COMPARE(verifie.count(), 1);
    QCOMPARE(panneau()->verification().lignes(),
             QStringList{"Mot inconnu : LXC (ligne 1, colonne 2, horizontal)"});
    QCOMPARE(textesListe(panneau()->Liste).first(), QStringLiteral("Mots inconnus (1)"));

    // A choice stays while its problem lasts, without moving the cursor.
    QTreeWidgetItem *item = itemDe(GenreProbleme::MotInconnu);
    panneau()->Liste->setCurrentItem(item);
    // The cursor is put on another cell than the problem's first one, so a renewed selection that
    // moved it would be noticed.
    grille->setCurrentCell(3, 0);
    grille->setCellText(3, 0, QStringLiteral("D"));
    m_form->marquerModifie();
    QTRY_COMPARE(verifie.count(), 2);
    QCOMPARE(panneau()->verification().lignes(),
             QStringList{"Mot inconnu : LXD (ligne 1, colonne 2, horizontal)"});
    QVERIFY(panneau()->Liste->currentItem());
    QCOMPARE(grille->cellulesChoisies(), (QVector<QPoint>{{1, 0}, {2, 0}, {3, 0}}));
    QCOMPARE(QPoint(grille->Col(), grille->Row()), QPoint(3, 0));

    // Fixed: the list empties and says so.
    grille->setCellText(2, 0, QStringLiteral("A"));
    grille->setCellText(3, 0, QStringLiteral("C"));
    // Two cells changed before one marquerModifie: the count is expected to go from 2 to 3.
    m_form->marquerModifie();
    QTRY_COMPARE(verifie.count(), 3);
    QCOMPARE(panneau()->Liste->topLevelItemCount(), 0);
    QCOMPARE(panneau()->Resume->text(), QStringLiteral("Aucun problème : la grille est prête."));
    QVERIFY(grille->cellulesSignalees().isEmpty());
    QVERIFY(grille->cellulesChoisies().isEmpty());
}

void TestCheckerWindow::closingThePanelStopsIt()
{
    ouvrirGrille({"#LAX"});
    action("actionVerifier")->trigger();
    panneau()->Liste->setCurrentItem(itemDe(GenreProbleme::MotInconnu));
    // Both marks must be there first, or finding none after the closing would prove nothing.
    QVERIFY(!m_form->grid()->cellulesSignalees().isEmpty());
    QVERIFY(!m_form->grid()->cellulesChoisies().isEmpty());

    m_form->fermerPanneau(panneau());
    QVERIFY(m_form->grid()->cellulesSignalees().isEmpty());
    QVERIFY(m_form->grid()->cellulesChoisies().isEmpty());
    // Waiting for this signal shows that the change did reach the window; the panel must then have
    // no check pending and the grid no new outlines.
    QSignalSpy change(m_form, &TForm1::documentChange);
    m_form->grid()->setCellText(3, 0, QStringLiteral("C"));
    m_form->marquerModifie();
    QTRY_COMPARE(change.count(), 1);
    QVERIFY(!panneau()->attenteEnCours());
    QVERIFY(m_form->grid()->cellulesSignalees().isEmpty());
}

void TestCheckerWindow::placeArrows()
{
    // OR has a definition cell on both sides, each with its clue free: the
    // left one announces an across answer. NE has one cell before it; LAC's
    // has no clue.
    ouvrirGrille({"=#=#", "#OR=", "====", "#NE=", "====", "L===", "A===", "C==="});
    GridDocument &doc = m_form->document();
    action("actionVerifier")->trigger();
    QCOMPARE(panneau()->verification().problemes.front().genre, GenreProbleme::MotSansFleche);

    {
        // Has to exist before the command runs, since it collects the text of the message the
        // command shows.
        ModalAnswerer repondeur;
        action("actionPlacerFleches")->trigger();
        QCOMPARE(repondeur.texts(),
                 QStringList{QStringLiteral("2 flèches placées.\n\n1 mot reste sans flèche :\n"
                                            "LAC (ligne 6, colonne 1, vertical) : la case de définition au-dessus "
                                            "(ligne 5, colonne 1) n'a plus de définition sans flèche")});
    }
    QCOMPARE(doc.NbFleches(), 2);
    // The first arrow is at index 1 of Fleches, not 0. x = 71 is the right edge of column 0; y is
    // the row's top plus 4, so 72 + 4 = 76 for OR and 3 * 72 + 4 = 220 for NE.
    QCOMPARE(doc.Fleches[1], (TImg{gfD, 71, 72 + 4, 0, 0, true}));
    QCOMPARE(doc.Fleches[2], (TImg{gfD, 71, 3 * 72 + 4, 0, 0, true}));
    QVERIFY(m_form->estModifie());
    // One step of the history, named after the command.
    QUndoStack &pile = m_form->historique().pile();
    // Both arrows make one step, so one undo takes them back together. The step may be recorded
    // after the command returns, hence the wait.
    QTRY_COMPARE(pile.count(), 1);
    QCOMPARE(pile.undoText(), QStringLiteral("Placer les flèches"));
    // The open panel shows what is left.
    const QStringList sansFleche = panneau()->verification().lignes().filter(QStringLiteral("Mot sans flèche"));
    QCOMPARE(sansFleche, QStringList{"Mot sans flèche : LAC (ligne 6, colonne 1, vertical)"});

    // The author writes a clue above LAC and places its arrow: nothing is
    // left to place.
    m_form->grid()->setCellText(0, 4, QStringLiteral("OUTIL\r\n"));
    // The arrow is placed from the current cell, so the cell has to be chosen before the click.
    m_form->grid()->setCurrentCell(0, 4);
    m_form->FB->click();
    ModalAnswerer repondeur;
    action("actionPlacerFleches")->trigger();
    QCOMPARE(repondeur.texts(), QStringList{QStringLiteral("Chaque mot de la grille a déjà sa flèche.")});
    QCOMPARE(doc.NbFleches(), 3);
}

void TestCheckerWindow::placeArrowsKeepsTheLimit()
{
    // OR and NE each need an arrow and each have a clue free, so the limit alone decides that one
    // of them goes without.
    ouvrirGrille({"#OR", "===", "#NE"});
    GridDocument &doc = m_form->document();
    // 998 slots used, most of them removed markers: room for one arrow.
    for (int i = 0; i < MaxFleches - 1; ++i)
        doc.Fleches.append(TImg{gfB, 10, 71, 0, 0, false});

    ModalAnswerer repondeur;
    action("actionPlacerFleches")->trigger();
    // Hidden markers keep their slots: 998 of them and the arrow for OR make 999.
    QCOMPARE(doc.NbFleches(), MaxFleches);
    QCOMPARE(doc.Fleches.last(), (TImg{gfD, 71, 4, 0, 0, true}));
    // The limit is announced first, then the usual result, which names the limit as the reason for
    // NE.
    QCOMPARE(repondeur.texts(),
             (QStringList{QStringLiteral("La grille ne peut contenir que 999 flèches au maximum."),
                          QStringLiteral("1 flèche placée.\n\n1 mot reste sans flèche :\n"
                                         "NE (ligne 3, colonne 2, horizontal) : la grille a déjà 999 flèches")}));
}

QTEST_MAIN(TestCheckerWindow)
#include "uitest_panneauverification.moc"
