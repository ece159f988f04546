/*
 * Checks the undo history kept beside a GridDocument that is edited directly. The history is built
 * first, the document is then changed, and enregistrer() compares it with the last known state,
 * pushes a step if something differs and returns whether it did. Undo and redo write back into
 * that same document. absorber() and reinitialiser() accept the current state as the new reference
 * without a step, and the second also empties the pile.
 */
#include "document/HistoriqueDocument.h"

#include <QTest>

#include <functional>

using namespace kelvano;

using Edition = std::function<void(GridDocument &)>;
// Lets QVariant hold the function type, since QTest keeps its table cells in variants. A row can
// then carry the edit itself.
Q_DECLARE_METATYPE(Edition)

namespace {

// A starting puzzle with something of each kind to change. The marker is appended after the
// placeholder, so it lands in slot 1, the one "arrow removed" hides.
GridDocument exemple()
{
    GridDocument doc;
    doc.setCell(0, 0, QStringLiteral("UN\r\n") + LigneTrait + QStringLiteral("\r\nDEUX\r\n"));
    doc.setCell(1, 0, QStringLiteral("A"));
    doc.setCell(2, 0, QStringLiteral("B"));
    doc.Fleches.append(TImg{gfD, 71, 4, 0, 0, true});
    return doc;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRedo_data()
    {
        QTest::addColumn<Edition>("edition");
        // The step name expected. undoRedo() gives enregistrer() no text, so the name has to come
        // from what changed.
        QTest::addColumn<QString>("nom");
        QTest::newRow("letter typed") << Edition([](GridDocument &d) { d.setCell(3, 0, "C"); }) << "Saisie";
        QTest::newRow("letter emptied") << Edition([](GridDocument &d) { d.setCell(1, 0, ""); }) << "Saisie";
        QTest::newRow("definition written")
            << Edition([](GridDocument &d) { d.setCell(0, 2, "TROIS\r\n"); }) << "Définition";
        QTest::newRow("arrow placed")
            << Edition([](GridDocument &d) { d.Fleches.append(TImg{gfB, 10, 71, 0, 0, true}); }) << "Flèches";
        // Removal hides the marker and counts it; the list keeps its length, so undo has to
        // restore both the flag and the counter.
        QTest::newRow("arrow removed") << Edition([](GridDocument &d) {
            d.Fleches[1].Visible = false;
            ++d.NbEffacees;
        }) << "Flèches";
        QTest::newRow("picture chosen") << Edition([](GridDocument &d) {
            d.image.picture = QImage(4, 4, QImage::Format_RGB32);
            d.image.fileBytes = "png";
            d.image.Shown = true;
            d.NomImage = "soleil.png";
        }) << "Image";
        // 3 * 72 - 71 = 145. The typed text and the position change together and must come back
        // together.
        QTest::newRow("picture moved") << Edition([](GridDocument &d) {
            d.image.Edit6 = "3";
            d.image.Left = 3 * 72 - 71;
        }) << "Image";
        QTest::newRow("grid size") << Edition([](GridDocument &d) {
            d.setColCount(5);
            d.Edit2 = "5";
        }) << "Taille de la grille";
        QTest::newRow("colours") << Edition([](GridDocument &d) { d.CouleurFond = 0x00FFFF; }) << "Couleurs";
        // Fills columns 0 to 29 of rows 1 to 10, beyond the 17 by 10 shown, so a step has to cover
        // hidden cells too. Row 0 keeps the example's texts.
        QTest::newRow("fill of 300 cells") << Edition([](GridDocument &d) {
            for (int i = 0; i < 300; ++i)
                d.setCell(i % 30, 1 + i / 30, QString(QChar(u'A' + i % 26)));
        }) << "Cases";
    }
    void undoRedo()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, nom);
        GridDocument doc = exemple();
        HistoriqueDocument historique(doc);
        const GridDocument avant = doc;
        edition(doc);
        const GridDocument apres = doc;
        // Guards the row itself: an edit that changed nothing would let the undo checks pass
        // without proving anything.
        QVERIFY(!(avant == apres));
        int rappels = 0;
        // Counts the callbacks: one for each undo or redo, so three by the end. Recording makes
        // none, because the document already holds the change.
        historique.apresChangement = [&] { ++rappels; };
        QVERIFY(historique.enregistrer());
        QCOMPARE(historique.pile().undoText(), nom);
        QCOMPARE(rappels, 0); // recording changes nothing
        historique.pile().undo();
        QVERIFY(doc == avant);
        historique.pile().redo();
        QVERIFY(doc == apres);
        historique.pile().undo();
        QVERIFY(doc == avant);
        QCOMPARE(rappels, 3);
    }

    void stepsInOrderAndCleanState()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        QVERIFY(!historique.enregistrer()); // nothing changed
        doc.setCell(0, 0, "M");
        historique.enregistrer();
        // Marks position 1 of the pile as saved. Two more steps follow, so two undos come back to
        // it.
        historique.pile().setClean();
        doc.setCell(1, 0, "O");
        historique.enregistrer(QStringLiteral("Remplir le mot"));
        doc.setCell(2, 0, "T");
        historique.enregistrer();
        QCOMPARE(historique.pile().count(), 3);
        // Indexes start at 0, so this is the second step; a text given by the caller replaces the
        // derived name.
        QCOMPARE(historique.pile().text(1), QStringLiteral("Remplir le mot"));
        historique.pile().undo();
        historique.pile().undo();
        QVERIFY(historique.pile().isClean());
        QCOMPARE(doc.cell(0, 0), QStringLiteral("M"));
        QVERIFY(doc.cell(1, 0).isEmpty());
        // A new change after undoing drops the steps that were undone.
        doc.setCell(5, 5, "Z");
        // The pile stands at position 1 here, so the new step replaces the two undone ones and a
        // single undo leads back to the saved state.
        QVERIFY(historique.enregistrer());
        QVERIFY(!historique.pile().canRedo());
        historique.pile().undo();
        QVERIFY(doc.cell(5, 5).isEmpty());
        QCOMPARE(doc.cell(0, 0), QStringLiteral("M"));
    }

    void absorbedChangesAreNoStep()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        doc.setCell(0, 0, "A");
        historique.enregistrer();
        doc.setCell(1, 0, " "); // what a save writes into an empty cell
        // Without this call the next enregistrer() would record the blank as a step of its own.
        historique.absorber();
        QVERIFY(!historique.enregistrer());
        historique.pile().undo();
        QVERIFY(doc.cell(0, 0).isEmpty());
        // A step restores only the cells it changed, so undoing the "A" leaves the absorbed blank
        // in place.
        QCOMPARE(doc.cell(1, 0), QStringLiteral(" "));
    }

    // Steps of one key recorded one after the other are one step: a size
    // typed digit by digit. What comes between, or a save, separates them;
    // typed back to where it started, the step disappears.
    void mergedSteps_data()
    {
        QTest::addColumn<QStringList>("tailles"); // columns typed, step by step ("sep" ends the key)
        QTest::addColumn<bool>("enregistrerEntre");
        QTest::addColumn<int>("etapes");
        QTest::addColumn<int>("apresUneAnnulation"); // columns after one undo
        QTest::newRow("12 typed") << QStringList{"1", "12"} << false << 1 << 17;
        // 17 to 1 and back to 17 adds up to no change, so no step is left.
        QTest::newRow("typed back to the start") << QStringList{"1", "17"} << false << 0 << 17;
        // setColCount(45) already gives 30 columns, so the third entry changes only the text, from
        // "45" to "30", and still joins the same step.
        QTest::newRow("45 held to 30") << QStringList{"4", "45", "30"} << false << 1 << 17;
        QTest::newRow("another key between") << QStringList{"1", "sep", "12"} << false << 2 << 1;
        // Merging into a saved step would change the state that the clean mark stands for, so the
        // second size gets its own step and one undo stops at 1.
        QTest::newRow("saved between") << QStringList{"1", "12"} << true << 2 << 1;
    }
    void mergedSteps()
    {
        QFETCH(QStringList, tailles);
        QFETCH(bool, enregistrerEntre);
        QFETCH(int, etapes);
        QFETCH(int, apresUneAnnulation);
        GridDocument doc;
        doc.setCell(4, 4, "Q");
        HistoriqueDocument historique(doc);
        // Only equality with the previous step's key matters here, not the number. Steps recorded
        // without a key, as in stepsInOrderAndCleanState(), stay separate.
        int cle = 7;
        for (const QString &t : tailles) {
            if (t == QLatin1String("sep")) {
                ++cle;
                continue;
            }
            doc.Edit2 = t;
            doc.setColCount(t.toInt());
            // The empty text leaves the name to be derived, which is checked below.
            historique.enregistrer({}, cle);
            if (enregistrerEntre)
                historique.pile().setClean();
        }
        QCOMPARE(historique.pile().count(), etapes);
        // The reference state has to follow each merge, even when the merged step has vanished.
        QVERIFY(!historique.modifie());
        if (etapes == 0)
            return;
        QCOMPARE(historique.pile().undoText(), QStringLiteral("Taille de la grille"));
        historique.pile().undo();
        QCOMPARE(doc.ColCount(), apresUneAnnulation);
        while (historique.pile().canUndo())
            historique.pile().undo();
        QCOMPARE(doc.ColCount(), 17);
        QCOMPARE(doc.Edit2, QStringLiteral("17"));
        // Column 4 lies outside a grid one column wide, so this letter also shows that resizing
        // through undo loses no text.
        QCOMPARE(doc.cell(4, 4), QStringLiteral("Q"));
        while (historique.pile().canRedo())
            historique.pile().redo();
        QCOMPARE(doc.Edit2, tailles.constLast());
    }

    // Merged steps keep each cell's first state and last state.
    void mergedCells()
    {
        GridDocument doc;
        doc.setCell(0, 0, "A");
        HistoriqueDocument historique(doc);
        doc.setCell(0, 0, "B");
        doc.setCell(1, 0, "C");
        historique.enregistrer({}, 1);
        // The first cell goes A, B, D and merges to A, D. The second goes empty, C, empty, so its
        // undo and redo states are both empty.
        doc.setCell(0, 0, "D");
        doc.setCell(1, 0, "");
        historique.enregistrer({}, 1);
        QCOMPARE(historique.pile().count(), 1);
        historique.pile().undo();
        QCOMPARE(doc.cell(0, 0), QStringLiteral("A"));
        QVERIFY(doc.cell(1, 0).isEmpty());
        historique.pile().redo();
        QCOMPARE(doc.cell(0, 0), QStringLiteral("D"));
        QVERIFY(doc.cell(1, 0).isEmpty());
    }

    // The panel shown empty by a cancelled picture choice is in no file: no
    // change of the puzzle, and no step undoes or redoes it.
    void emptyPanelIsNoChange()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        // The panel is shown while its picture is still null; that pair is what the history must
        // ignore.
        doc.image.Shown = true;
        QVERIFY(!historique.modifie());
        QVERIFY(!historique.enregistrer());
        doc.setCell(0, 0, "A");
        QVERIFY(historique.enregistrer());
        QCOMPARE(historique.pile().undoText(), QStringLiteral("Saisie"));
        doc.setColCount(5);
        doc.Edit2 = "5";
        QVERIFY(historique.enregistrer());
        historique.pile().undo();
        historique.pile().undo();
        QVERIFY(doc.cell(0, 0).isEmpty());
        QCOMPARE(doc.ColCount(), 17);
        // Neither undone step touched the panel, so both must leave the flag as it is instead of
        // restoring an older value.
        QVERIFY(doc.image.Shown);
        historique.pile().redo();
        historique.pile().redo();
        QVERIFY(doc.image.Shown);

        // A picture removed hides the panel, and its undo shows it again.
        doc.image.picture = QImage(4, 4, QImage::Format_RGB32);
        doc.NomImage = "soleil.png";
        QVERIFY(historique.enregistrer());
        doc.image.picture = QImage();
        // Here the flag changes along with the picture, so it belongs to the step and undo has to
        // bring both back.
        doc.image.Shown = false;
        doc.NomImage = "0";
        QVERIFY(historique.enregistrer());
        historique.pile().undo();
        QVERIFY(doc.image.Shown);
        QVERIFY(!doc.image.picture.isNull());
        historique.pile().redo();
        QVERIFY(!doc.image.Shown);
    }

    void pendingChangeIsSeen()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        QVERIFY(!historique.modifie());
        doc.setCell(3, 3, "Z");
        QVERIFY(historique.modifie());
        doc.setCell(3, 3, "");
        // The answer comes from comparing states, not from a flag set by edits: putting the old
        // text back makes the document unchanged again.
        QVERIFY(!historique.modifie());
        doc.CouleurTexte = 0x123456;
        QVERIFY(historique.modifie());
        historique.enregistrer();
        QVERIFY(!historique.modifie());
    }

    void resetForgetsSteps()
    {
        GridDocument doc;
        HistoriqueDocument historique(doc);
        doc.setCell(0, 0, "A");
        historique.enregistrer();
        doc = exemple(); // a puzzle loaded
        // Has to follow the assignment. The history still watches the same object, and without the
        // reset the loaded puzzle would look like one large edit.
        historique.reinitialiser();
        QCOMPARE(historique.pile().count(), 0);
        QVERIFY(!historique.enregistrer());
        QVERIFY(doc == exemple());
    }
};

// QImage works without a GUI application, so the picture rows run under the core one.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_historiquedocument.moc"
