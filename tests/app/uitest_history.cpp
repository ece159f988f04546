// Undo, the desktop shortcuts, the file name in the title and the recent
// puzzles, on the real main window.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/CommandesGrille.h"

#include "common/ModalAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace kelvano;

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
        if (modifie)
            f.form.marquerModifie();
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
};

QTEST_MAIN(TestHistoryWindow)
#include "uitest_history.moc"
