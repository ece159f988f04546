// The dictionary working with the grid: Enter checks, the pattern of the
// current answer, a double-clicked word written into the grid.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/PanneauVerification.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"

#include "common/AsciiGrid.h"
#include "common/ModalAnswerer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace kelvano;

// Drives the main window and the dictionary window together on small grids and checks what passes
// between them, from the typed pattern to the undo stack. Each test builds its own Fenetres from
// rows of text, where # is a definition cell and a dot an empty one, then acts on the widgets and
// reads back fields, cells or checker lines. The word lists come from a temporary folder that
// initTestCase makes the current directory, so the expected counts depend on the few words written
// there.
class UiTestDictionaryGrid : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_avant;

    struct Fenetres
    {
        // Declared before form3, which takes its address; members are destroyed in reverse order,
        // so form3 goes first.
        TForm1 form1;
        TForm3 form3{&form1};
        explicit Fenetres(const QStringList &grille)
        {
            form1.setSecondaryWindows(nullptr, &form3);
            form1.document() = test::grilleAscii(grille);
            form1.appliquerBoites();
            // The grid was put straight into the document, so the history starts afresh from it;
            // the tests below expect exactly one entry after one written word.
            form1.reinitialiserHistorique();
            form1.show();
            form3.show();
        }
        // Double-clicks the result line holding `mot`.
        void doubleCliquer(const QString &mot)
        {
            const QStringList lignes = form3.RichEdit1->toPlainText().split(QLatin1Char('\n'));
            const int i = int(lignes.indexOf(mot));
            // Stops here when the word is not listed, before rectLigne is asked for line -1; the
            // message shows what was listed instead.
            QVERIFY2(i >= 0, qPrintable(lignes.join(u' ')));
            QTest::mouseDClick(form3.RichEdit1->viewport(), Qt::LeftButton, {},
                               form3.RichEdit1->rectLigne(i).center());
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("Bds"))));
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            QFile f(m_tmp.filePath(QStringLiteral("Bds/%1.bd").arg(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (n == 4)
                f.write("CAPE\r\nCARE\r\nCURE\r\nLAME\r\n");
            else if (n == 3)
                f.write("ARC\r\nBAC\r\n");
        }
        m_avant = QDir::currentPath();
        QDir::setCurrent(m_tmp.path());
        CheminMesMots = m_tmp.filePath(QStringLiteral("mesmots.txt"));
    }
    void cleanupTestCase() { QDir::setCurrent(m_avant); }

    void enterRunsTheCheck()
    {
        Fenetres f({"#...."});
        f.form3.Edit03->setText(QStringLiteral("CARE"));
        QTest::keyClick(f.form3.Edit03, Qt::Key_Return);
        QCOMPARE(f.form3.Edit01->text(), MotExiste);
        QCOMPARE(f.form3.RichEdit1->toPlainText(), QStringLiteral("CARE"));
    }

    void patternOfTheCurrentAnswer_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("across") << true << "CA?E" << "2 mots" << "CAPE\nCARE";
        QTest::newRow("down") << false << "AR?" << "1 mot" << "ARC";
    }
    void patternOfTheCurrentAnswer()
    {
        QFETCH(bool, horizontal);
        QFETCH(QString, motif);
        QFETCH(QString, verdict);
        QFETCH(QString, resultat);
        // Across, the current cell is the A at column 2, row 0, whose run is C, A, empty, E, hence
        // CA?E. Down, it is the R below, and the run A, R, empty gives AR?, which ARC matches and
        // BAC does not.
        Fenetres f({"#CA.E", "##R##", "##.##"});
        f.form1.document().Sens = horizontal ? 1 : 0;
        f.form1.SG1->setCurrentCell(2, horizontal ? 0 : 1);
        f.form3.MotifCase->click();
        QCOMPARE(f.form3.Edit03->text(), motif);
        QCOMPARE(f.form3.Edit01->text(), verdict);
        QCOMPARE(f.form3.RichEdit1->toPlainText(), resultat);
    }

    void doubleClickWritesTheWord()
    {
        Fenetres f({"#CA.E", "#####"});
        f.form1.SG1->setCurrentCell(3, 0);
        f.form3.MotifCase->click();
        f.doubleCliquer(QStringLiteral("CAPE"));
        QCOMPARE(f.form1.document().cell(3, 0), QStringLiteral("P"));
        QVERIFY(f.form1.isWindowModified());
        // Retried rather than compared at once, since the entry may reach the stack only when
        // events are processed.
        QTRY_COMPARE(f.form1.historique().pile().count(), 1);
        f.form1.annuler();
        QVERIFY(f.form1.document().cell(3, 0).isEmpty());
    }

    // Letters already in place stay as typed (an accent is kept), and a word
    // that is already there changes nothing, not even the modified mark.
    void lettersInPlaceStay()
    {
        Fenetres f({"#CÂ.E", "#####"});
        f.form1.SG1->setCurrentCell(3, 0);
        f.form3.MotifCase->click();
        QCOMPARE(f.form3.Edit03->text(), QStringLiteral("CA?E"));
        f.doubleCliquer(QStringLiteral("CAPE"));
        QCOMPARE(f.form1.document().cell(2, 0), QStringLiteral("Â"));
        QCOMPARE(f.form1.document().cell(3, 0), QStringLiteral("P"));
        QTRY_COMPARE(f.form1.historique().pile().count(), 1);

        // Clears the modified mark left by the first double-click, so that the second one is
        // judged alone.
        f.form1.marquerEnregistre();
        f.doubleCliquer(QStringLiteral("CAPE"));
        // Lets pending events run, so that a late history entry would be seen by the count below.
        QTest::qWait(0);
        QVERIFY(!f.form1.isWindowModified());
        QCOMPARE(f.form1.historique().pile().count(), 1);
    }

    void refusedWhenTheLengthDiffers()
    {
        Fenetres f({"#....", "#####"});
        f.form1.SG1->setCurrentCell(1, 0);
        // Three unknown letters list both ARC and BAC, while the current answer of the grid is 4
        // cells long.
        f.form3.Edit03->setText(QStringLiteral("???"));
        f.form3.Verif->click();
        // Must exist before the double-click: a modal box would otherwise hold the test until
        // someone closed it.
        ModalAnswerer repondeur;
        f.doubleCliquer(QStringLiteral("ARC"));
        QCOMPARE(repondeur.texts(), QStringList{"« ARC » a 3 lettres ; le mot de la grille en a 4."});
        QVERIFY(f.form1.document().cell(1, 0).isEmpty());
    }

    void noAnswerAtTheCell()
    {
        // The A has a definition on either side and one below, so it forms no run of two letters
        // in either direction.
        Fenetres f({"#A#B", "####"});
        f.form1.SG1->setCurrentCell(1, 0);
        ModalAnswerer repondeur;
        f.form3.MotifCase->click();
        QCOMPARE(repondeur.boxes.size(), 1);
        QVERIFY(repondeur.boxes.front().text.startsWith(QStringLiteral("La case choisie n'appartient à aucun mot")));
    }

    // A word added to or removed from Mes mots is judged at once by the open
    // checker, without waiting for the next change of the grid.
    void checkerFollowsMesMots()
    {
        // Starts without a personal list, so that ZORG, absent from the 4-letter list too, is
        // unknown at the first check.
        QFile::remove(CheminMesMots);
        Fenetres f({"#ZORG"});
        auto *panneau = f.form1.findChild<PanneauVerification *>();
        QVERIFY(panneau);
        panneau->VerifierClick();
        const QString inconnu = QStringLiteral("Mot inconnu : ZORG (ligne 1, colonne 2, horizontal)");
        QVERIFY(panneau->verification().lignes().contains(inconnu));

        // Connected after the manual check, so it counts only the checks that follow a change of
        // the list.
        QSignalSpy verifie(panneau, &PanneauVerification::verifie);
        f.form3.Edit03->setText(QStringLiteral("zorg"));
        f.form3.AjouterRetirer->click();
        QTRY_COMPARE(verifie.count(), 1);
        QVERIFY(!panneau->verification().lignes().contains(inconnu));

        f.form3.AjouterRetirer->click();
        QTRY_COMPARE(verifie.count(), 2);
        QVERIFY(panneau->verification().lignes().contains(inconnu));
    }
};

QTEST_MAIN(UiTestDictionaryGrid)
#include "uitest_dictionarygrid.moc"
