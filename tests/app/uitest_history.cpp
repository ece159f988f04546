// Undo, the desktop shortcuts, the file name in the title and the recent
// puzzles, on the real main window.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/CommandesGrille.h"
#include "output/PanImg.h"

#include "common/ModalAnswerer.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace kelvano;

using Commande = std::function<void(kelvano::TForm1 &)>;
Q_DECLARE_METATYPE(Commande)

namespace {

// A key typed on the widget with the keyboard focus, as the keyboard sends it.
void taper(QChar lettre)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    const int code = lettre.toUpper().unicode();
    QKeyEvent appui(QEvent::KeyPress, code, Qt::NoModifier, QString(lettre));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, code, Qt::NoModifier, QString(lettre));
    QApplication::sendEvent(w, &relache);
    QCoreApplication::processEvents(); // the next key comes in a later turn
}

// A shortcut pressed in the active main window.
void raccourci(TForm1 &form, QKeySequence sequence)
{
    const QKeyCombination k = sequence[0];
    QTest::keyClick(&form, k.key(), k.keyboardModifiers());
}

// One key of a real keyboard on the widget with the focus (the grid or its
// editor): press, a turn of the event loop (the author's finger is down a
// while), release, another turn.
void frappeLente(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QVERIFY(QApplication::focusWidget());
    QTest::keyPress(QApplication::focusWidget(), key, mods);
    QCoreApplication::processEvents();
    QVERIFY(QApplication::focusWidget());
    QTest::keyRelease(QApplication::focusWidget(), key, mods);
    QCoreApplication::processEvents();
}

// A shortcut as the fingers make it: the modifiers down, the key down and
// up, the modifiers up, each reaching the widget with the focus.
void raccourciLent(const QKeySequence &sequence)
{
    const QKeyCombination k = sequence[0];
    const Qt::KeyboardModifiers mods = k.keyboardModifiers();
    if (mods & Qt::ControlModifier)
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
    if (mods & Qt::ShiftModifier)
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift, mods);
    frappeLente(k.key(), mods);
    if (mods & Qt::ShiftModifier)
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, mods);
    if (mods & Qt::ControlModifier)
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

QPoint curseur(const TForm1 &form)
{
    return QPoint(form.SG1->Col(), form.SG1->Row());
}


struct Fenetre
{
    TForm1 form;
    Fenetre()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("main window not active");
        form.SG1->setFocus();
    }
};

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

    // Receives what the help command asks the desktop to open.
    QList<QUrl> m_ouverts;

public slots:
    void ouvrir(const QUrl &url) { m_ouverts << url; }

private slots:
    void typingIsOneStepPerLetter()
    {
        Fenetre f;
        TForm1 &form = f.form;
        QUndoStack &pile = form.historique().pile();
        for (QChar c : QStringLiteral("mot"))
            taper(c);
        QTRY_COMPARE(pile.count(), 3);
        QCOMPARE(form.document().cell(2, 0), QStringLiteral("T"));
        QVERIFY(form.isWindowModified());
        QCOMPARE(form.actionAnnuler->text(), QStringLiteral("&Annuler : Saisie"));

        raccourci(form, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(form.document().cell(2, 0).isEmpty());
        QCOMPARE(form.document().cell(1, 0), QStringLiteral("O"));
        raccourci(form, QKeySequence(Qt::CTRL | Qt::Key_Z));
        raccourci(form, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(form.document().cell(0, 0).isEmpty());
        // Back to the state of the start: nothing left to save.
        QVERIFY(!form.isWindowModified());
        QVERIFY(!form.actionAnnuler->isEnabled());

        raccourci(form, QKeySequence(Qt::CTRL | Qt::Key_Y));
        raccourci(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(form.document().cell(1, 0), QStringLiteral("O"));
        QVERIFY(form.document().cell(2, 0).isEmpty());
        QVERIFY(form.isWindowModified());
    }

    // In the open cell editor too, Ctrl+Z undoes the puzzle's last step.
    void undoFromTheCellEditor()
    {
        Fenetre f;
        TForm1 &form = f.form;
        taper(QLatin1Char('x'));
        QTRY_COMPARE(form.historique().pile().count(), 1);
        form.SG1->setCurrentCell(0, 0);
        form.SG1->openEditor();
        QVERIFY(form.SG1->editor()->hasFocus());
        QTest::keyClick(form.SG1->editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form.document().cell(0, 0).isEmpty());
        QVERIFY(!form.isWindowModified());
    }

    // Commands of the tool bar are undone through the same history.
    void commandsAreUndone()
    {
        Fenetre f;
        TForm1 &form = f.form;
        const GridDocument depart = form.document();

        // Each command is its own turn of the event loop, as when clicked.
        QUndoStack &pile = form.historique().pile();
        form.FCD->click();
        QCOMPARE(form.document().NbFleches(), 1);
        QTRY_COMPARE(pile.count(), 1);
        form.Edit2->setText(QStringLiteral("9"));
        QCOMPARE(form.document().ColCount(), 9);
        QTRY_COMPARE(pile.count(), 2);
        {
            ModalAnswerer answerer({chooseColour(Qt::yellow)});
            form.CoulFond->click();
            QVERIFY(answerer.done());
        }
        QTRY_COMPARE(pile.count(), 3);
        QCOMPARE(form.actionAnnuler->text(), QStringLiteral("&Annuler : Couleurs"));

        form.annuler();
        QCOMPARE(form.document().CouleurFond, depart.CouleurFond);
        form.annuler();
        QCOMPARE(form.document().ColCount(), 17);
        QCOMPARE(form.Edit2->text(), QStringLiteral("17")); // the box shows the size again
        form.annuler();
        QCOMPARE(form.document().NbFleches(), 0);
        QVERIFY(form.document() == depart);
        QVERIFY(!form.isWindowModified());
    }

    void savingAndLoading()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Essai.txt"));
        Fenetre f;
        TForm1 &form = f.form;
        QCOMPARE(form.windowTitle(), QStringLiteral("KELVANO[*]"));
        taper(QLatin1Char('a'));
        taper(QLatin1Char('b'));
        form.validerEtape();
        QCOMPARE(sauverGrille(form, chemin, {}).etat, EtatSauvegarde::Faite);
        QCOMPARE(form.windowTitle(), QStringLiteral("KELVANO — Essai.txt[*]"));
        QCOMPARE(form.recents().value(0), QFileInfo(chemin).absoluteFilePath());
        QVERIFY(!form.isWindowModified());

        // Undo past the save marks the puzzle modified; redo back to it does not.
        form.annuler();
        QVERIFY(form.isWindowModified());
        form.retablir();
        QVERIFY(!form.isWindowModified());

        Fenetre autre;
        autre.form.FCD->click();
        autre.form.validerEtape();
        QVERIFY(chargerGrille(autre.form, chemin).isEmpty());
        QCOMPARE(autre.form.historique().pile().count(), 0); // a load starts a new history
        QCOMPARE(autre.form.document().cell(1, 0), QStringLiteral("B"));
        QCOMPARE(autre.form.windowTitle(), QStringLiteral("KELVANO — Essai.txt[*]"));
        QVERIFY(!autre.form.isWindowModified());
    }

    void recentPuzzles()
    {
        QTemporaryDir dossier;
        Fenetre f;
        TForm1 &form = f.form;
        QStringList chemins;
        for (int i = 0; i < 10; ++i) {
            chemins.prepend(dossier.filePath(QStringLiteral("G%1.txt").arg(i)));
            QCOMPARE(sauverGrille(form, chemins.front(), {}).etat, EtatSauvegarde::Faite);
        }
        QCOMPARE(form.recents(), chemins.mid(0, 8)); // the last eight, newest first
        QCOMPARE(form.menuRecents->actions().size(), 8);
        QCOMPARE(form.menuRecents->actions().at(0)->text(), QStringLiteral("&1 G9.txt"));

        // A recent file that is gone is removed with a message.
        QFile::remove(chemins.at(1));
        {
            ModalAnswerer answerer;
            form.menuRecents->actions().at(1)->trigger();
            QCOMPARE(answerer.boxes.size(), 1);
            QVERIFY(answerer.boxes.front().text.contains(QStringLiteral("G8.txt")));
        }
        QVERIFY(!form.recents().contains(chemins.at(1)));
        QCOMPARE(form.menuRecents->actions().size(), 7);

        // One that exists opens.
        form.document().setCell(5, 5, QStringLiteral("Z"));
        form.marquerModifie();
        {
            ModalAnswerer answerer({clickButton(QStringLiteral("Non"))}); // don't save the changes
            form.menuRecents->actions().at(2)->trigger();
            QVERIFY(answerer.done());
        }
        QCOMPARE(form.document().cell(5, 5), QStringLiteral(" ")); // as saved
        QCOMPARE(form.fichierCourant(), QFileInfo(chemins.at(3)).absoluteFilePath());
        QVERIFY(!form.isWindowModified());
    }

    // The shortcuts run the tool bar's commands, with their questions.
    void shortcuts_data()
    {
        QTest::addColumn<QKeySequence>("touches");
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<QString>("question");
        QTest::newRow("Ctrl+O loads") << QKeySequence(QKeySequence::Open) << false
                                      << QStringLiteral("Veuillez patienter pendant le chargement");
        QTest::newRow("Ctrl+O asks to save first") << QKeySequence(QKeySequence::Open) << true
                                                   << QStringLiteral("Enregistrer les modifications ?");
        QTest::newRow("Ctrl+P prints") << QKeySequence(QKeySequence::Print) << false
                                       << QStringLiteral("imprim");
        QTest::newRow("Ctrl+N starts anew") << QKeySequence(QKeySequence::New) << true
                                            << QStringLiteral("Enregistrer les modifications ?");
    }
    void shortcuts()
    {
        QFETCH(QKeySequence, touches);
        QFETCH(bool, modifie);
        QFETCH(QString, question);
        Fenetre f;
        if (modifie) {
            f.form.document().setCell(0, 0, QStringLiteral("Z"));
            f.form.marquerModifie();
        }
        ModalAnswerer answerer;
        answerer.defaultStep = [](QWidget *w) {
            // Decline whatever is asked: Cancel, else No (never "don't save":
            // "Nouveau" would then start another program).
            auto *box = qobject_cast<QMessageBox *>(w);
            QAbstractButton *b = box ? box->button(QMessageBox::Cancel) : nullptr;
            if (box && !b)
                b = box->button(QMessageBox::No);
            if (b)
                b->click();
            else if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        };
        raccourci(f.form, touches);
        QVERIFY(!answerer.boxes.isEmpty());
        QVERIFY2(answerer.boxes.front().text.contains(question, Qt::CaseInsensitive),
                 qPrintable(answerer.boxes.front().text));
        QVERIFY(f.form.isVisible());
    }

    void saveShortcutOpensTheSaveDialog()
    {
        Fenetre f;
        QString titre;
        ModalAnswerer answerer;
        answerer.defaultStep = [&titre](QWidget *w) {
            titre = w->windowTitle();
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        };
        raccourci(f.form, QKeySequence(QKeySequence::Save));
        QCOMPARE(titre, QStringLiteral("Sauve..."));
    }

    // The active writing direction shows pressed, from the start.
    void writingDirectionShows()
    {
        Fenetre f;
        TForm1 &form = f.form;
        QVERIFY(form.TexteH->isChecked());
        QVERIFY(!form.TexteV->isChecked());
        QVERIFY(form.actionSensH->isChecked());
        form.TexteV->click();
        QCOMPARE(int(form.document().Sens), 0);
        QVERIFY(!form.TexteH->isChecked());
        QVERIFY(form.TexteV->isChecked());
        QVERIFY(form.actionSensV->isChecked());
        form.TexteV->click(); // pressing it again keeps it pressed
        QVERIFY(form.TexteV->isChecked());
        form.actionSensH->trigger();
        QCOMPARE(int(form.document().Sens), 1);
        QVERIFY(form.TexteH->isChecked());
        QVERIFY(!form.TexteV->isChecked());
    }

    // Alt+F opens the Fichier menu and writes nothing into the grid.
    void altLetterOpensTheMenu()
    {
        Fenetre f;
        QTest::keyClick(f.form.SG1, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(f.form.menuFichier->isVisible());
        f.form.menuFichier->hide();
        QVERIFY(f.form.document().cell(0, 0).isEmpty());
    }

    void f1OpensTheHelpPage()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ouvrir");
        Fenetre f;
        raccourci(f.form, QKeySequence(Qt::Key_F1));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(m_ouverts.size(), 1);
        QVERIFY(m_ouverts.front().toLocalFile().endsWith(QStringLiteral("Kelvano.html")));
    }

    // One keystroke, however long the key is held, is one step; undoing it
    // gives the cell back exactly as it was, and the release of the undo
    // key changes nothing (undo is never stuck).
    void keystrokeIsOneStep_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<bool>("editeur"); // the cell editor open before the key
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("majuscule");
        QTest::addColumn<QString>("apres");
        QTest::newRow("letter, empty cell") << "" << false << int(Qt::Key_X) << false << "X";
        QTest::newRow("letter over a lower-case letter") << "b" << false << int(Qt::Key_X) << false << "X";
        QTest::newRow("letter over a definition") << "LAC\r\n" << false << int(Qt::Key_X) << false << "X";
        QTest::newRow("capital with Shift") << "" << false << int(Qt::Key_X) << true << "X";
        QTest::newRow("digit") << "Q" << false << int(Qt::Key_7) << false << "7";
        QTest::newRow("Backspace") << "Q" << false << int(Qt::Key_Backspace) << false << "";
        QTest::newRow("letter in the open editor") << "q" << true << int(Qt::Key_X) << false << "X";
    }
    void keystrokeIsOneStep()
    {
        QFETCH(QString, avant);
        QFETCH(bool, editeur);
        QFETCH(int, touche);
        QFETCH(bool, majuscule);
        QFETCH(QString, apres);
        Fenetre f;
        TForm1 &form = f.form;
        QUndoStack &pile = form.historique().pile();
        form.document().setCell(2, 0, avant);
        form.reinitialiserHistorique();
        form.SG1->setCurrentCell(2, 0);
        if (editeur) {
            form.SG1->openEditor();
            QVERIFY(form.SG1->editor()->hasFocus());
        }
        const Qt::KeyboardModifiers mods = majuscule ? Qt::ShiftModifier : Qt::NoModifier;
        if (majuscule)
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift, mods);
        frappeLente(Qt::Key(touche), mods);
        if (majuscule) {
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, mods);
            QCoreApplication::processEvents();
        }
        QCOMPARE(form.document().cell(2, 0), apres);
        QCOMPARE(curseur(form), QPoint(3, 0));
        QCOMPARE(pile.count(), 1);
        QVERIFY(form.isWindowModified());

        // Ctrl+Z as typed, the cell current again.
        form.SG1->setCurrentCell(2, 0);
        raccourciLent(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(form.document().cell(2, 0), avant);
        QCOMPARE(pile.count(), 1);
        QCOMPARE(pile.index(), 0);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(curseur(form), QPoint(2, 0));
        raccourciLent(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(form.document().cell(2, 0), apres);
        QCOMPARE(pile.index(), 1);
        QCOMPARE(curseur(form), QPoint(2, 0));
    }

    // A shortcut writes nothing and leaves the cursor, also when its command
    // is disabled (nothing to undo or redo): in the grid and in its editor.
    void disabledShortcutsWriteNothing_data()
    {
        QTest::addColumn<QKeySequence>("touches");
        QTest::addColumn<bool>("editeur");
        for (const bool editeur : {false, true}) {
            const char *ou = editeur ? ", editor open" : ", grid";
            QTest::addRow("Ctrl+Z%s", ou) << QKeySequence(Qt::CTRL | Qt::Key_Z) << editeur;
            QTest::addRow("Ctrl+Y%s", ou) << QKeySequence(Qt::CTRL | Qt::Key_Y) << editeur;
            QTest::addRow("Ctrl+Shift+Z%s", ou) << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << editeur;
            QTest::addRow("Ctrl+E disabled%s", ou) << QKeySequence(Qt::CTRL | Qt::Key_E) << editeur;
        }
    }
    void disabledShortcutsWriteNothing()
    {
        QFETCH(QKeySequence, touches);
        QFETCH(bool, editeur);
        Fenetre f;
        TForm1 &form = f.form;
        // Any command may be disabled: its key must not fall through to the grid.
        for (QAction *a : form.findChildren<QAction *>())
            if (a->shortcuts().contains(touches))
                a->setEnabled(false);
        form.document().setCell(1, 1, QStringLiteral("A"));
        form.reinitialiserHistorique();
        form.SG1->setCurrentCell(1, 1);
        if (editeur)
            form.SG1->openEditor();
        raccourciLent(touches);
        QCOMPARE(form.document().cell(1, 1), QStringLiteral("A"));
        QCOMPARE(curseur(form), QPoint(1, 1));
        QCOMPARE(form.historique().pile().count(), 0);
        QVERIFY(!form.isWindowModified());
        if (editeur)
            QCOMPARE(form.SG1->editor()->toPlainText(), QStringLiteral("A"));
    }

    // One key, one command: two commands on one shortcut would leave Qt to
    // run neither ("Ambiguous shortcut").
    void shortcutsAreUnique()
    {
        Fenetre f;
        QHash<QKeySequence, QString> commandes;
        QStringList doubles;
        int raccourcis = 0;
        for (QAction *a : f.form.findChildren<QAction *>()) {
            for (const QKeySequence &touches : a->shortcuts()) {
                ++raccourcis;
                const QString nom = a->text().remove(QLatin1Char('&'));
                const auto deja = commandes.constFind(touches);
                if (deja != commandes.cend() && *deja != nom)
                    doubles << QStringLiteral("%1 : %2 / %3").arg(touches.toString(), *deja, nom);
                commandes.insert(touches, nom);
            }
        }
        // The menus' commands are all there: undo, the fill, the clue workshop, generation.
        QVERIFY2(raccourcis > 15, qPrintable(QString::number(raccourcis)));
        for (const QKeySequence &attendu :
             {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
              QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)})
            QVERIFY2(commandes.contains(attendu), qPrintable(attendu.toString()));
        QVERIFY2(doubles.isEmpty(), qPrintable(doubles.join(QLatin1Char('\n'))));
    }

    // No change, no step and no modified mark.
    void noChangeNoStep_data()
    {
        QTest::addColumn<Commande>("commande");
        QTest::newRow("same letter colour again") << Commande([](TForm1 &form) {
            ModalAnswerer answerer({chooseColour(QColor(versQRgb(form.document().CouleurTexte)))});
            form.CoulText->click();
            QVERIFY(answerer.done());
        });
        QTest::newRow("same background colour again") << Commande([](TForm1 &form) {
            ModalAnswerer answerer({chooseColour(QColor(versQRgb(form.document().CouleurFond)))});
            form.CoulFond->click();
            QVERIFY(answerer.done());
        });
        QTest::newRow("size typed as it was") << Commande([](TForm1 &form) {
            form.Edit2->setFocus();
            form.Edit2->selectAll();
            QTest::keyClick(form.Edit2, Qt::Key_1);
            QCoreApplication::processEvents();
            QCOMPARE(form.document().ColCount(), 1);
            QTest::keyClick(form.Edit2, Qt::Key_7);
        });
        QTest::newRow("letter typed over itself") << Commande([](TForm1 &form) {
            form.document().setCell(0, 0, QStringLiteral("K"));
            form.reinitialiserHistorique();
            form.SG1->setFocus();
            frappeLente(Qt::Key_K);
        });
        QTest::newRow("arrows placed with the table full") << Commande([](TForm1 &form) {
            // An answer without its arrow, and 999 markers already (removed ones count).
            GridDocument &doc = form.document();
            doc.Edit2 = QStringLiteral("3");
            doc.Edit3 = QStringLiteral("1");
            doc.setColCount(3);
            doc.setRowCount(1);
            form.appliquerBoites();
            doc.setCell(0, 0, QStringLiteral("DEF\r\n"));
            doc.setCell(1, 0, QStringLiteral("O"));
            doc.setCell(2, 0, QStringLiteral("R"));
            for (int i = 0; i < MaxFleches; ++i)
                doc.Fleches.append(TImg{gfB, 5 * 72, 9 * 72 - 2, 0, 0, false});
            doc.NbEffacees = MaxFleches;
            form.reinitialiserHistorique();
            ModalAnswerer answerer;
            form.findChild<QAction *>(QStringLiteral("actionPlacerFleches"))->trigger();
            QVERIFY(!answerer.boxes.isEmpty());
        });
    }
    void noChangeNoStep()
    {
        QFETCH(Commande, commande);
        Fenetre f;
        TForm1 &form = f.form;
        commande(form);
        QCoreApplication::processEvents();
        QCOMPARE(form.historique().pile().count(), 0);
        QVERIFY(!form.isWindowModified());
        QVERIFY(!form.estModifie());
        QVERIFY(!form.actionAnnuler->isEnabled());
    }

    // A cancelled picture choice shows the empty panel; that is no change,
    // and the next step is about what it changes only.
    void cancelledPictureKeepsTheHistoryTrue()
    {
        Fenetre f;
        TForm1 &form = f.form;
        {
            ModalAnswerer answerer({pressOk(), rejectDialog()});
            form.ChargImg->click();
            QVERIFY(answerer.done());
        }
        QVERIFY(form.PanImg->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(form.historique().pile().count(), 0);
        QVERIFY(!form.isWindowModified());

        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.SG1->setCurrentCell(4, 4);
        form.SG1->setFocus();
        frappeLente(Qt::Key_A);
        QCOMPARE(form.historique().pile().count(), 1);
        QCOMPARE(form.actionAnnuler->text(), QStringLiteral("&Annuler : Saisie"));
        form.annuler();
        QVERIFY(form.document().cell(4, 4).isEmpty());
        QVERIFY(form.PanImg->isVisible());
        QVERIFY(!form.isWindowModified());
    }

    // A size typed digit by digit is one step, while the author stays in
    // the box; leaving it ends the step.
    void sizeTypedIsOneStep_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<bool>("quitter"); // the box left between the digits
        QTest::addColumn<int>("etapes");
        QTest::newRow("columns") << "Edit2" << false << 1;
        QTest::newRow("rows") << "Edit3" << false << 1;
        QTest::newRow("picture column") << "Edit6" << false << 1;
        QTest::newRow("columns, left between the digits") << "Edit2" << true << 2;
    }
    void sizeTypedIsOneStep()
    {
        QFETCH(QString, boite);
        QFETCH(bool, quitter);
        QFETCH(int, etapes);
        Fenetre f;
        TForm1 &form = f.form;
        auto *edit = form.findChild<QLineEdit *>(boite);
        QVERIFY(edit);
        const GridDocument depart = form.document();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_1);
        QCoreApplication::processEvents();
        if (quitter) {
            form.SG1->setFocus();
            edit->setFocus();
            edit->end(false);
        }
        QTest::keyClick(edit, Qt::Key_2);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QUndoStack &pile = form.historique().pile();
        QCOMPARE(pile.count(), etapes);
        if (boite == QLatin1String("Edit2"))
            QCOMPARE(form.document().ColCount(), 12);
        for (int i = 0; i < etapes; ++i)
            form.annuler();
        QVERIFY(form.document() == depart);
        QCOMPARE(edit->text(), QLatin1String(boite == QLatin1String("Edit2") ? "17" : boite == QLatin1String("Edit3") ? "10" : "1"));
        QVERIFY(!form.isWindowModified());
        form.retablir();
        QCOMPARE(edit->text(), quitter ? QStringLiteral("1") : QStringLiteral("12"));
    }

    // "Sens H" and "Sens V": exactly one pressed, and the direction follows
    // it however it was pressed: a click, a screen reader's toggle, the menu.
    void writingDirectionFollowsTheToggle_data()
    {
        QTest::addColumn<Commande>("basculer");
        QTest::addColumn<int>("sens");
        QTest::newRow("Sens V toggled by a screen reader") << Commande([](TForm1 &form) {
            QAccessibleInterface *bouton = QAccessible::queryAccessibleInterface(form.TexteV);
            QVERIFY(bouton && bouton->actionInterface());
            QVERIFY(bouton->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            bouton->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }) << 0;
        QTest::newRow("Sens H toggled by a screen reader, from V") << Commande([](TForm1 &form) {
            form.TexteV->click();
            QAccessibleInterface *bouton = QAccessible::queryAccessibleInterface(form.TexteH);
            bouton->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }) << 1;
        QTest::newRow("Sens V pressed by a screen reader") << Commande([](TForm1 &form) {
            QAccessibleInterface *bouton = QAccessible::queryAccessibleInterface(form.TexteV);
            bouton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_VERIFY(form.TexteV->isChecked()); // an animated click
        }) << 0;
        QTest::newRow("menu item toggled") << Commande([](TForm1 &form) { form.actionSensV->toggle(); }) << 0;
        QTest::newRow("Sens V clicked") << Commande([](TForm1 &form) { form.TexteV->click(); }) << 0;
    }
    void writingDirectionFollowsTheToggle()
    {
        QFETCH(Commande, basculer);
        QFETCH(int, sens);
        Fenetre f;
        TForm1 &form = f.form;
        basculer(form);
        QCOMPARE(int(form.document().Sens), sens);
        QCOMPARE(form.TexteH->isChecked(), sens == 1);
        QCOMPARE(form.TexteV->isChecked(), sens == 0);
        QCOMPARE(form.actionSensH->isChecked(), sens == 1);
        QCOMPARE(form.actionSensV->isChecked(), sens == 0);
        // Toggling the pressed one again leaves it pressed.
        QToolButton *presse = sens ? form.TexteH : form.TexteV;
        QAccessible::queryAccessibleInterface(presse)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QVERIFY(presse->isChecked());
        QCOMPARE(int(form.document().Sens), sens);
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "uitest_history.moc"
