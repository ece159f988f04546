// "Nouvelle grille automatique…": the question about unsaved changes, the
// grid shown as one step of a new history, "Autre grille", the picture, and
// a generated definition cell opened in "Modifier la définition".
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "definitions/Composer.h"
#include "definitions/Unit2.h"
#include "dictionary/Unit3.h"
#include "generation/DialogueGrilleAutomatique.h"

#include "common/ModalAnswerer.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace kelvano;

namespace {

// The main window with its definition window attached. form is declared first because form2 is
// built with its address; members are built in this order and destroyed in reverse.
struct Fenetres
{
    TForm1 form;
    TForm2 form2{&form};
    Fenetres()
    {
        form.setSecondaryWindows(&form2, nullptr);
        form.show();
        // Only a warning: the test goes on even if the window system never exposes the window.
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not shown");
    }
};

// In milliseconds. The waits end as soon as the signal is counted, so only a failing run takes the
// full minute.
constexpr int Attente = 60000; // a loaded machine

// The generator's own grid for these settings.
GridDocument attendue(int rangs, int colonnes, std::uint64_t graine)
{
    GridDocument m;
    m.setRowCount(rangs);
    m.setColCount(colonnes);
    m.Edit3 = QString::number(rangs);
    m.Edit2 = QString::number(colonnes);
    OptionsGeneration o;
    o.graine = graine;
    return genererGrille(m, TablesMots::empruntees(IndexListes), o).document;
}

// The same puzzle: size, cells and arrows (the picture's pixels follow the
// tool bar's boxes once shown).
bool memeGrille(const GridDocument &a, const GridDocument &b)
{
    // The sizes are compared first, so the loops below stay within both grids.
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount() || a.Fleches != b.Fleches)
        return false;
    for (int r = 0; r < a.RowCount(); ++r) {
        for (int c = 0; c < a.ColCount(); ++c) {
            if (a.cell(c, r) != b.cell(c, r))
                return false;
        }
    }
    return true;
}

// No text in any cell and no arrow. Size and picture are not looked at, which lets a grid just
// resized count as empty.
bool vide(const GridDocument &doc)
{
    for (int r = 0; r < doc.RowCount(); ++r) {
        for (int c = 0; c < doc.ColCount(); ++c) {
            if (!doc.cell(c, r).isEmpty())
                return false;
        }
    }
    return doc.NbFleches() == 0;
}

} // namespace

// Each test opens its own Fenetres and drives the dialogue through its widgets. Generation ends
// later, in the event loop, so tests spy on termine before clicking and wait for it before reading
// the form's document. The result is compared with a grid computed apart by attendue.
class TestDialogueGrilleAutomatique : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here skips all the tests of the class.
        if (chargerIndexMots(IndexListes) || IndexListes.table(9).estVide())
            QSKIP("the word lists are not generated");
    }

    // The index is global and outlives the test object, so it is emptied by hand after the last
    // test.
    void cleanupTestCase() { IndexListes.vider(); }

    // In the Fichier menu, after the question Nouveau and Charger ask.
    void demandeDAbord()
    {
        Fenetres f;
        QAction *action = f.form.findChild<QAction *>(QStringLiteral("actionGrilleAutomatique"));
        QVERIFY(action);
        QVERIFY(f.form.menuFichier->actions().contains(action));
        // The ampersand marking the menu shortcut is removed before the comparison.
        QCOMPARE(action->text().remove(QLatin1Char('&')), QStringLiteral("Nouvelle grille automatique…"));
        // A cell is filled, then marked and recorded as a step, so that the form has a change
        // worth asking about.
        f.form.SG1->setCellText(1, 1, QStringLiteral("A"));
        f.form.marquerModifie();
        f.form.validerEtape();
        {
            // Set up before trigger(), which does not return while the modal question is open.
            ModalAnswerer answerer({clickButton(QStringLiteral("Annuler"))});
            action->trigger();
            QVERIFY(answerer.done());
        }
        QCOMPARE(f.form.document().cell(1, 1), QStringLiteral("A"));
        bool ouvert = false;
        {
            // The answers are used in order: "Non" to the question, then a step that notes the
            // type of the next window and closes it.
            ModalAnswerer answerer({clickButton(QStringLiteral("Non")), [&ouvert](QWidget *w) {
                                        ouvert = qobject_cast<DialogueGrilleAutomatique *>(w) != nullptr;
                                        qobject_cast<QDialog *>(w)->reject();
                                    }});
            action->trigger();
            QVERIFY(answerer.done());
        }
        QVERIFY(ouvert);
        // Refusing to save does not clear the grid by itself.
        QCOMPARE(f.form.document().cell(1, 1), QStringLiteral("A")); // closed without generating
    }

    void genereEtAutreGrille()
    {
        Fenetres f;
        DialogueGrilleAutomatique d(f.form);
        QSignalSpy termine(&d, &DialogueGrilleAutomatique::termine);
        // There must be a first grid before another one can be asked for.
        QVERIFY(!d.AutreGrille->isEnabled());
        d.Lignes->setValue(9);
        d.Colonnes->setValue(11);
        d.Graine->setText(QStringLiteral("5"));
        d.Generer->click();
        QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, Attente);
        QCOMPARE(termine.at(0).at(0).value<IssueGeneration>(), IssueGeneration::Generee);
        // Rows, columns and seed as typed in the dialogue: the window must show exactly what the
        // generator gives for them.
        const GridDocument attendu = attendue(9, 11, 5);
        QVERIFY(memeGrille(f.form.document(), attendu));
        QVERIFY(d.Etat->text().startsWith(QStringLiteral("Grille de 9 × 11 générée")));

        // Unsaved, no file, one step that undoes to the empty grid.
        QVERIFY(f.form.estModifie());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("KELVANO[*]"));
        QUndoStack &pile = f.form.historique().pile();
        QCOMPARE(pile.count(), 1);
        QCOMPARE(pile.undoText(), QStringLiteral("Nouvelle grille automatique"));
        // Undoing removes the cells and arrows but keeps the new size: 11 columns, not those of
        // the grid before.
        f.form.annuler();
        QVERIFY(vide(f.form.document()));
        QCOMPARE(f.form.document().ColCount(), 11);
        f.form.retablir();
        QVERIFY(memeGrille(f.form.document(), attendu));

        QVERIFY(d.AutreGrille->isEnabled());
        d.AutreGrille->click();
        QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 2, Attente);
        // The dialogue writes the new seed in its field, which is what lets the expected grid be
        // computed on the next line.
        QVERIFY(d.Graine->text() != QLatin1String("5"));
        const GridDocument autre = attendue(9, 11, d.Graine->text().toULongLong());
        QVERIFY(memeGrille(f.form.document(), autre));
        QVERIFY(!memeGrille(autre, attendu));
        // Still one step: the second grid does not pile up on the first. pile refers to the same
        // stack throughout.
        QCOMPARE(pile.count(), 1);
    }

    void image()
    {
        QTemporaryDir dossier;
        QImage photo(30, 20, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QVERIFY(photo.save(dossier.filePath(QStringLiteral("photo.png"))));
        Fenetres f;
        DialogueGrilleAutomatique d(f.form);
        QSignalSpy termine(&d, &DialogueGrilleAutomatique::termine);
        d.Lignes->setValue(10);
        d.Colonnes->setValue(12);
        d.Image->setChecked(true);
        d.FichierImage->setText(dossier.filePath(QStringLiteral("photo.png")));
        d.LargeurImage->setValue(3);
        d.HauteurImage->setValue(2);
        // Positions are typed from 1. A width of 3 from column 11 would need columns 11 to 13 of
        // 12.
        d.ColonneImage->setValue(11); // past the last column
        d.LigneImage->setValue(1);
        d.Generer->click();
        // The refusal comes within the click: nothing is running, so there is no signal to wait
        // for.
        QVERIFY(!d.enCours());
        QVERIFY2(d.Etat->text().contains(QLatin1String("tenir dans la grille")), qPrintable(d.Etat->text()));
        // Columns 10 to 12: the last place where the picture fits.
        d.ColonneImage->setValue(10);
        d.Generer->click();
        QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, Attente);
        const GridDocument &doc = f.form.document();
        QVERIFY(doc.image.Shown);
        // Back to counting from 0: column 10 and row 1 become 9 and 0.
        QCOMPARE(blocImageCases(doc), QRect(9, 0, 3, 2));
        // The name alone, without the folder.
        QCOMPARE(doc.NomImage, QStringLiteral("photo.png"));
        QCOMPARE(f.form.Edit6->text(), QStringLiteral("10"));
        // The six cells under the picture must hold no text.
        for (int r = 0; r < 2; ++r) {
            for (int c = 9; c < 12; ++c)
                QVERIFY(doc.cell(c, r).isEmpty());
        }
    }

    // A clue still to write opens as blank boxes and is written back as it was.
    void definitionAEcrire()
    {
        Fenetres f;
        DialogueGrilleAutomatique d(f.form);
        QSignalSpy termine(&d, &DialogueGrilleAutomatique::termine);
        // Only the seed is set; the size stays at the dialogue's own default.
        d.Graine->setText(QStringLiteral("8"));
        d.Generer->click();
        QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, Attente);
        // Qualified because the slot of the same name hides the function.
        const QString deux = kelvano::definitionAEcrire(2);
        QCOMPARE(f.form.document().cell(0, 0), deux); // the corner announces two answers
        // The click handler works on the current cell, so the corner is selected first.
        f.form.SG1->setCurrentCell(0, 0);
        f.form.ModifierDefinitionClick();
        QVERIFY(f.form2.isVisible());
        QStringList boites;
        for (QLineEdit *e : f.form2.edits())
            boites << e->text();
        // Nine boxes: the single spaces in the first and the fourth stand for the two blank clues.
        QCOMPARE(boites, (QStringList{" ", "", "", " ", "", "", "", "", ""}));
        QCOMPARE(f.form2.texteApercu(), deux);
        // Confirmed without typing anything: the cell must come back character for character.
        f.form2.valide->click();
        f.form2.Oui->click();
        QCOMPARE(f.form.document().cell(0, 0), deux);
    }
};

// The tests open real windows, which need a full widget application.
QTEST_MAIN(TestDialogueGrilleAutomatique)
#include "uitest_dialoguegrilleautomatique.moc"
