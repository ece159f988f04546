#include "ControleRemplissage.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "common/AsciiGrid.h"
#include "common/WordListBuffers.h"
#include "dictionary/Unit3.h"
#include "fill/PanneauRemplissage.h"
#include "fill/PanneauSuggestions.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

using namespace kelvano;
using test::listes;
using test::grilleAscii;

namespace {

// Only fill: BAT ORE WED across, BOW ARE TED down.
const QStringList Carre = {"####", "#.A.", "#...", "#..."};
const QStringList MotsCarre = {"BAT", "ORE", "WED", "BOW", "ARE", "TED", "BAS", "ORT", "WEB", "BOA", "ARC"};

QStringList lignes(const GridDocument &doc)
{
    QStringList l;
    for (int r = 0; r < doc.RowCount(); ++r) {
        QString ligne;
        for (int c = 0; c < doc.ColCount(); ++c)
        {
            const QString &texte = doc.cell(c, r);
            ligne += texte.size() >= 2 ? QStringLiteral("#") : texte.isEmpty() ? QStringLiteral(".") : texte;
        }
        l << ligne;
    }
    return l;
}

} // namespace

class TestFenetreRemplissage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;

    PanneauRemplissage *panneau() { return m_form->findChild<PanneauRemplissage *>(); }
    QUndoStack &pile() { return m_form->historique().pile(); }
    void declencher(const char *action) { m_form->findChild<QAction *>(QLatin1String(action))->trigger(); }
    void ouvrir(const QStringList &grille, const QStringList &mots)
    {
        IndexListes.construire(listes(mots));
        m_form = std::make_unique<TForm1>();
        m_form->document() = grilleAscii(grille);
        m_form->appliquerBoites();
        m_form->reinitialiserHistorique();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

private slots:
    void cleanup()
    {
        m_form.reset();
        IndexListes.vider();
    }

    void fillIsOneUndoStep()
    {
        ouvrir(Carre, MotsCarre);
        QStringList auMomentDeLaFin;
        QVERIFY(!m_form->findChild<PanneauRemplissage *>());
        declencher("actionRemplirGrille");
        PanneauRemplissage *p = panneau();
        QVERIFY(p);
        QCOMPARE(m_form->PanneauLateral->currentWidget(), p);
        QCOMPARE(m_form->PanneauLateral->tabText(m_form->PanneauLateral->currentIndex()),
                 QStringLiteral("Remplir la grille"));
        connect(p, &PanneauRemplissage::termine, this, [&] { auMomentDeLaFin = lignes(m_form->document()); });
        QSignalSpy fin(p, &PanneauRemplissage::termine);
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.front().front().value<IssueRemplissage>(), IssueRemplissage::Rempli);
        const QStringList attendu = {"####", "#BAT", "#ORE", "#WED"};
        // Every letter was there when the one slot that writes them ended.
        QCOMPARE(auMomentDeLaFin, attendu);
        QCOMPARE(lignes(m_form->document()), attendu);
        QVERIFY(m_form->estModifie());
        QVERIFY(p->Etat->text().startsWith(QStringLiteral("Grille remplie : 8 cases en ")));
        QVERIFY(!p->enCours());
        QVERIFY(p->Autre->isEnabled());
        QVERIFY(!p->Arreter->isEnabled());
        QTRY_COMPARE(pile().count(), 1);
        QCOMPARE(pile().text(0), QStringLiteral("Remplir la grille"));
        m_form->annuler();
        QCOMPARE(lignes(m_form->document()), Carre);
        m_form->retablir();
        QCOMPARE(lignes(m_form->document()), attendu);
    }

    void noFillSaysWhere()
    {
        ouvrir({"#####", "#..#.", "#..#."}, {"AB", "BA"});
        declencher("actionRemplirGrille");
        QSignalSpy fin(panneau(), &PanneauRemplissage::termine);
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.front().front().value<IssueRemplissage>(), IssueRemplissage::SansSolution);
        PanneauRemplissage *p = panneau();
        QVERIFY2(p->Etat->text().startsWith(QStringLiteral("Pas de remplissage possible. Les 2 mots de la zone "
                                                            "des lignes 2 à 3 et des colonnes 2 à 3")),
                 qPrintable(p->Etat->text()));
        QVERIFY(p->EnCause->isVisible());
        QCOMPARE(p->EnCause->count(), 2);
        QCOMPARE(lignes(m_form->document()), QStringList({"#####", "#..#.", "#..#."}));
        QVERIFY(!m_form->estModifie());
        QCOMPARE(pile().count(), 0);
        // Clicking a run in cause shows it in the grid.
        QListWidgetItem *item = p->EnCause->item(1);
        QTest::mouseClick(p->EnCause->viewport(), Qt::LeftButton, {}, p->EnCause->visualItemRect(item).center());
        const QPoint premiere = item->data(Qt::UserRole).toPoint();
        QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), premiere);
    }

    void stopButton()
    {
        // Twenty separate runs of two letters and fifteen words: no fill,
        // and no quick way to prove it, so the search runs until stopped.
        QStringList grille;
        for (int r = 0; r < 5; ++r)
            grille << "#..#..#..#.." << "############";
        ouvrir(grille, {"AB", "AC", "AD", "AE", "BA", "BC", "BD", "BE", "CA", "CB", "CD", "CE", "DA", "DB", "DC"});
        declencher("actionRemplirGrille");
        PanneauRemplissage *p = panneau();
        QSignalSpy fin(p, &PanneauRemplissage::termine);
        QVERIFY(p->enCours());
        QVERIFY(p->Arreter->isEnabled());
        QVERIFY(!p->Relancer->isEnabled());
        // The grid stays usable meanwhile: the progress comes in.
        QTRY_VERIFY(p->Progression->text().startsWith(QStringLiteral("Cases remplies : ")));
        QVERIFY(p->Progression->text().contains(QStringLiteral(" sur 40 — ")));
        QTest::mouseClick(p->Arreter, Qt::LeftButton);
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.front().front().value<IssueRemplissage>(), IssueRemplissage::Arrete);
        QCOMPARE(p->Etat->text(), QStringLiteral("Remplissage arrêté."));
        QCOMPARE(lignes(m_form->document()), grille);
        QVERIFY(!m_form->estModifie());
    }

    void otherSolution()
    {
        QStringList mots;
        for (QChar a : QStringLiteral("ABCD"))
            for (QChar b : QStringLiteral("ABCD"))
                for (QChar c : QStringLiteral("ABCD"))
                    mots << QString(a) + b + c;
        const QStringList grille = {"####", "#...", "#...", "#..."};
        ouvrir(grille, mots);
        declencher("actionRemplirGrille");
        QSignalSpy fin(panneau(), &PanneauRemplissage::termine);
        QTRY_COMPARE(fin.count(), 1);
        const GridDocument premiere = m_form->document();
        QTest::mouseClick(panneau()->Autre, Qt::LeftButton);
        QTRY_COMPARE(fin.count(), 2);
        QCOMPARE(fin.back().front().value<IssueRemplissage>(), IssueRemplissage::Rempli);
        const GridDocument seconde = m_form->document();
        // Its own step: undoing it brings the first fill back.
        QTRY_COMPARE(pile().count(), 2);
        m_form->annuler();
        QCOMPARE(lignes(m_form->document()), lignes(premiere));
        m_form->retablir();
        QCOMPARE(test::controlerRemplissage(grilleAscii(grille), seconde, IndexListes), QStringList());
        // Every word changed.
        const QStringList a = lignes(premiere), b = lignes(seconde);
        for (int r = 1; r < 4; ++r)
            QVERIFY(a[r] != b[r]);
    }

    // "Vider le mot": the answer through the current cell in the writing
    // direction loses its letters, crossing letters included, as one step.
    void emptyTheWord_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QPoint>("cellule");
        QTest::addColumn<QStringList>("apres");
        const QStringList avant = {"####", "#BAT", "#ORE", "#WED"};
        QTest::newRow("across") << true << QPoint(2, 2) << QStringList{"####", "#BAT", "#...", "#WED"};
        QTest::newRow("down, last cell") << false << QPoint(3, 3) << QStringList{"####", "#BA.", "#OR.", "#WE."};
        QTest::newRow("definition cell: nothing") << true << QPoint(0, 2) << avant;
    }
    void emptyTheWord()
    {
        QFETCH(bool, horizontal);
        QFETCH(QPoint, cellule);
        QFETCH(QStringList, apres);
        const QStringList avant = {"####", "#BAT", "#ORE", "#WED"};
        ouvrir(avant, MotsCarre);
        horizontal ? m_form->TexteHClick() : m_form->TexteVClick();
        m_form->grid()->setCurrentCell(cellule.x(), cellule.y());
        declencher("actionViderMot");
        QCOMPARE(lignes(m_form->document()), apres);
        if (apres == avant) {
            QCOMPARE(pile().count(), 0);
            return;
        }
        QTRY_COMPARE(pile().count(), 1);
        QCOMPARE(pile().text(0), QStringLiteral("Vider le mot"));
        m_form->annuler();
        QCOMPARE(lignes(m_form->document()), avant);
    }

    // "Remplir la sélection": the answers through the selected block are
    // filled, nothing else; one step to undo.
    void fillTheSelection()
    {
        const QStringList grille = {"#####", "#....", "#....", "#...."};
        QStringList mots;
        for (const char *a : {"A", "B", "C", "D"})
            for (const char *b : {"A", "B", "C", "D"})
                for (const char *c : {"A", "B", "C", "D"})
                    mots << QString::fromLatin1(a) + b + c << QString::fromLatin1(a) + b + c + a;
        ouvrir(grille, mots);
        m_form->grid()->setCurrentCell(1, 1);
        m_form->grid()->setCurrentCell(2, 1, true);
        QCOMPARE(m_form->grid()->selection(), QRect(1, 1, 2, 1));
        declencher("actionRemplirSelection");
        QSignalSpy fin(panneau(), &PanneauRemplissage::termine);
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.front().front().value<IssueRemplissage>(), IssueRemplissage::Rempli);
        const QStringList l = lignes(m_form->document());
        // Row 2 and columns 2 and 3 are filled; the other cells stay empty.
        QCOMPARE(l[1].count(QLatin1Char('.')), 0);
        for (int r = 2; r < 4; ++r) {
            QVERIFY2(l[r][1] != QLatin1Char('.') && l[r][2] != QLatin1Char('.'), qPrintable(l.join(' ')));
            QCOMPARE(l[r][3], QLatin1Char('.'));
            QCOMPARE(l[r][4], QLatin1Char('.'));
        }
        QVERIFY(mots.contains(l[1].mid(1)));
        QTRY_COMPARE(pile().count(), 1);
        m_form->annuler();
        QCOMPARE(lignes(m_form->document()), grille);
    }

    // A time-out is not a proof: the panel offers to go on.
    void timeOutOffersToGoOn()
    {
        QStringList grille;
        for (int r = 0; r < 5; ++r)
            grille << "#..#..#..#.." << "############";
        ouvrir(grille, {"AB", "AC", "AD", "BA", "BC", "BD", "CA", "CB", "CD", "DA", "DB", "DC"});
        PanneauRemplissage *p = new PanneauRemplissage(*m_form);
        p->delai = std::chrono::milliseconds(200);
        QSignalSpy fin(p, &PanneauRemplissage::termine);
        p->remplir();
        QVERIFY(!p->Continuer->isVisible());
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.front().front().value<IssueRemplissage>(), IssueRemplissage::DelaiEcoule);
        QVERIFY(p->Continuer->isVisible());
        QVERIFY2(p->Etat->text().contains(QStringLiteral("Ce n'est pas la preuve qu'il n'y en a pas")),
                 qPrintable(p->Etat->text()));
        // The runs it kept failing on are listed, and the grid shows the first.
        QVERIFY2(p->Etat->text().contains(QStringLiteral("Le plus difficile est le mot horizontal")),
                 qPrintable(p->Etat->text()));
        QVERIFY(p->EnCause->isVisible());
        QVERIFY(p->EnCause->count() >= 1);
        const QPoint premier = p->EnCause->item(0)->data(Qt::UserRole).toPoint();
        QCOMPARE(QPoint(m_form->grid()->Col(), m_form->grid()->Row()), premier);
        QCOMPARE(premier.y() % 2, 0); // a row of runs, not one of definition cells
        // Going on: no time limit now, until the author stops it.
        QTest::mouseClick(p->Continuer, Qt::LeftButton);
        QVERIFY(p->enCours());
        QVERIFY(!p->Continuer->isVisible());
        QVERIFY(!p->EnCause->isVisible());
        // It runs past the first limit (its progress says how long).
        auto secondes = [p] {
            const QString t = p->Progression->text().section(QStringLiteral("— "), 1).section(QLatin1Char(' '), 0, 0);
            return QLocale(QLocale::French).toDouble(t);
        };
        QTRY_VERIFY2(secondes() >= 0.4, qPrintable(p->Progression->text() + QLatin1Char('/') + p->Etat->text()));
        QVERIFY(p->enCours());
        p->arreter();
        QTRY_COMPARE(fin.count(), 2);
        QCOMPARE(fin.back().front().value<IssueRemplissage>(), IssueRemplissage::Arrete);
        QCOMPARE(lignes(m_form->document()), grille);
    }

    void suggestionsFollowTheSelection()
    {
        ouvrir({"####", "#...", "#O#N", "#S#E"}, {"DOS", "NOS", "ANE", "UNE", "NIA", "DRU", "DOA", "ZOA", "NOX"});
        m_form->grid()->setCurrentCell(2, 1);
        declencher("actionRemplirMot");
        auto *s = m_form->findChild<PanneauSuggestions *>();
        QVERIFY(s && m_form->panneauOuvert(s));
        auto mots = [s] {
            QStringList l;
            for (int i = 0; i < s->Liste->count(); ++i)
                l << s->Liste->item(i)->data(Qt::UserRole).toString();
            return l;
        };
        QCOMPARE(mots(), QStringList({"DOA", "DRU", "NIA"}));
        QCOMPARE(s->Liste->item(0)->text(), QStringLiteral("DOA (0)"));
        QCOMPARE(s->Titre->text(), QStringLiteral("Mot horizontal qui commence ligne 2, colonne 2 : « ??? »"));
        QCOMPARE(s->Nombre->text(), QStringLiteral("3 mots conviennent."));
        // The selection moves and the writing direction changes: the list follows.
        m_form->TexteVClick();
        m_form->grid()->setCurrentCell(1, 3);
        QTRY_COMPARE(mots(), QStringList({"DOS", "NOS"}));
        m_form->grid()->setCurrentCell(2, 1);
        QTRY_COMPARE(s->Titre->text(), QStringLiteral("La case choisie n'est dans aucun mot vertical."));
        QVERIFY(mots().isEmpty());
        // A click writes the word.
        m_form->TexteHClick();
        QTRY_COMPARE(mots(), QStringList({"DOA", "DRU", "NIA"}));
        QTest::mouseClick(s->Liste->viewport(), Qt::LeftButton, {},
                          s->Liste->visualItemRect(s->Liste->item(2)).center());
        QCOMPARE(lignes(m_form->document()), QStringList({"####", "#NIA", "#O#N", "#S#E"}));
        QVERIFY(m_form->estModifie());
        // Complete now: the words that could take its place.
        QVERIFY(s->Titre->text().endsWith(QStringLiteral("mot complet : les mots qui iraient à sa place")));
        QVERIFY(!mots().contains(QStringLiteral("NIA")));
        QVERIFY(mots().contains(QStringLiteral("DRU")));
        QTRY_COMPARE(pile().count(), 1);
        QCOMPARE(pile().text(0), QStringLiteral("Remplir le mot"));
        // Undone: the list follows the grid back.
        m_form->annuler();
        QTRY_COMPARE(mots(), QStringList({"DOA", "DRU", "NIA"}));
    }
};

QTEST_MAIN(TestFenetreRemplissage)
#include "uitest_panneauremplissage.moc"
