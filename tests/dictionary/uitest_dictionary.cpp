// The "Dictionnaire" window: layout, entry, checks, placement, loading errors.
#include "app/Unit1.h"
#include "definitions/Unit2.h"
#include "dictionary/DialogueMesMots.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"

#include "common/ModalAnswerer.h"

#include <QtTest>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace kelvano;

namespace {

// Drives the dictionary window as a user would, against small lists in a temporary folder, and
// compares what its controls show and what it writes to disk. initTestCase moves the current
// directory to that folder and points CheminMesMots and CheminMotsExclus into it, and init deletes
// both personal files so that each test starts without them. The tests then build a TForm1 and a
// TForm3, which loads the lists in the background. ListesMots and IndexListes are shared by the
// whole process, so tests that depend on their contents wait for the load or empty them first.
void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    // QVERIFY leaves just this helper when it fails: the test is marked as failed, but its caller
    // carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QByteArray lire(const QString &chemin)
{
    // The marker for a file that cannot be opened keeps it apart from an empty file; tests rely on
    // that to see that a list was emptied and not deleted.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Types `mot` into the entry and runs the check as the user does.
void verifier(TForm3 &form3, const QString &mot)
{
    form3.Edit03->clear();
    // Key by key with its text: QTest::keyClicks knows only ASCII.
    for (QChar c : mot) {
        // The key code is 0 because the line edit inserts the event's text. Going through key
        // events keeps the window's upper-casing and length limit in play, which setText might
        // not.
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form3.Edit03, &appui);
    }
    QTest::mouseClick(form3.Verif, Qt::LeftButton);
}

// The whole verdict shows in its box.
bool verdictLisible(const QLineEdit *e)
{
    // Four pixels are kept back for the margins around the text, so a verdict that just touches
    // the edge counts as cut off.
    return QFontMetrics(e->font()).horizontalAdvance(e->text()) < e->contentsRect().width() - 4;
}

} // namespace

// TForm3 takes its lists from the Bds folder of the current directory at the time it is built.
// Tests that need other lists change the directory before the constructor and put it back straight
// after.
class UiTestDictionary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // The directory of the process before the tests, restored by cleanupTestCase.
    QString m_avant;
    // Path of the author's own words. One test puts a folder there on purpose and has to remove it
    // itself.
    QString m_mesMots;
    QString m_motsExclus;

    // A Bds folder in `dossier` with small lists, without `sauf`.
    void ecrireListes(const QString &dossier, int sauf = 0)
    {
        // mkpath makes the missing parents too and succeeds when the folder is already there, so
        // the same folder can be filled again.
        QVERIFY(QDir().mkpath(dossier + QStringLiteral("/Bds")));
        // Lengths 2, 5 and 7 get the words the tests ask for; any other length gets one word made
        // of Z, such as twelve of them in 12.bd. MAISON sits in the five-letter file to show that
        // a line is filed by its own length.
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            QByteArray contenu;
            if (n == 2)
                contenu = "AH\r\nAI\r\nOU\r\n";
            else if (n == 5)
                contenu = "ABBES\r\nAUBES\r\nESSAI\r\nMAISON\r\n";
            else if (n == 7)
                contenu = "BATEAUX\r\nCHATEAU\r\n";
            else
                contenu = QByteArray(n, 'Z') + "\r\n";
            // The default for sauf is 0, which is no word length, so every file is written unless
            // a test names one.
            if (n != sauf)
                ecrire(dossier + QStringLiteral("/Bds/%1.bd").arg(n), contenu);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        ecrireListes(m_tmp.path());
        m_avant = QDir::currentPath();
        // This has to come before any TForm3 is built, or the window would look for its lists
        // elsewhere.
        QDir::setCurrent(m_tmp.path());
        m_mesMots = m_tmp.filePath(QStringLiteral("mesmots.txt"));
        // The window reads and saves through these two globals, so pointing them into the
        // temporary folder keeps the tests away from the user's own lists.
        CheminMesMots = m_mesMots;
        m_motsExclus = m_tmp.filePath(QStringLiteral("motsexclus.txt"));
        CheminMotsExclus = m_motsExclus;
    }
    void cleanupTestCase() { QDir::setCurrent(m_avant); }
    // Qt Test calls this before each test function and each data row. Without it, words added by
    // one test would be read back by the window of the next.
    void init()
    {
        // The result is ignored since the file is often not there. This does not delete a folder
        // of that name.
        QFile::remove(m_mesMots);
        QFile::remove(m_motsExclus);
    }

    void miseEnPage()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        QCOMPARE(form3.windowTitle(), QStringLiteral("Dictionnaire"));
        // Building the window must not show it; it opens from the button of the main window.
        QVERIFY(!form3.isVisible());
        // Taller than the lists alone needed: the rows of the author's own
        // words and of the grid's pattern lie under the result; everything
        // above them is in place.
        QCOMPARE(form3.size(), QSize(199, 679));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(form3.minimumSize(), form3.maximumSize());
        const Qt::WindowFlags drapeaux = form3.windowFlags();
        QVERIFY(drapeaux & Qt::CustomizeWindowHint);
        QVERIFY(drapeaux & Qt::WindowTitleHint);
        // With no close button in the title bar, the window is left through Button1.
        QVERIFY(!(drapeaux & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(form3.Panel1->geometry(), QRect(8, 8, 191, 665));
        QCOMPARE(form3.Panel1->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));

        QCOMPARE(form3.Label06->text(),
                 QStringLiteral("Au lieu d'un Mot entrez \" X \" espaces afin de voir tous les mots "
                                "de\"  X \" lettres. (1/15)"));
        QCOMPARE(form3.Label06->geometry(), QRect(13, 10, 168, 39));
        QCOMPARE(form3.Label04->text(), QStringLiteral("Entrez ci-dessous   un mot à vérifier"));
        QCOMPARE(form3.Label04->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form3.Label04->font().pixelSize(), 13);
        QVERIFY(form3.Label04->font().bold());
        QCOMPARE(form3.Label03->text(), QStringLiteral("Vérification et Taille du mot"));
        QCOMPARE(form3.Label03->geometry(), QRect(16, 160, 157, 13));
        // The window opens with a word already in the entry, so a check can be run without typing;
        // the tooltip tested further down names the same word.
        QCOMPARE(form3.Edit03->text(), QStringLiteral("ESSAI"));
        QCOMPARE(form3.Edit03->geometry(), QRect(13, 87, 161, 21));
        QCOMPARE(form3.Verif->text(), QStringLiteral("Lancer la vérification"));
        QCOMPARE(form3.Verif->geometry(), QRect(14, 105, 161, 24));
        QCOMPARE(form3.Button1->text(), QStringLiteral("Quitter ce Tableau"));
        QCOMPARE(form3.Button1->geometry(), QRect(14, 129, 161, 24));
        for (QLineEdit *e : {form3.Edit01, form3.Edit02}) {
            QVERIFY(e->text().isEmpty());
            QCOMPARE(e->palette().color(QPalette::Base), QColor(Qt::black));
            QCOMPARE(e->palette().color(QPalette::Text), QColor(0x00, 0xFF, 0x00));
            QVERIFY(e->font().bold());
        }
        QCOMPARE(form3.Edit01->geometry(), QRect(14, 176, 137, 21));
        QCOMPARE(form3.Edit02->geometry(), QRect(150, 176, 25, 21));
        QCOMPARE(form3.RichEdit1->geometry(), QRect(14, 192, 161, 345));
        QVERIFY(form3.RichEdit1->font().bold());
        // The scroll bar shows even for an empty result, so the width left for the words does not
        // change with their number.
        QCOMPARE(form3.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(form3.RichEdit1->toPlainText().isEmpty());
        // The author's own words, under the result.
        QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Ajouter à Mes mots"));
        QCOMPARE(form3.AjouterRetirer->geometry(), QRect(14, 541, 161, 24));
        QVERIFY(form3.AjouterRetirer->isEnabled());
        // The tooltip is built from the current entry, so it already names ESSAI before any check
        // is run.
        QCOMPARE(form3.AjouterRetirer->toolTip(),
                 QStringLiteral("Ajoute ESSAI à votre liste « Mes mots » : la vérification et les motifs le trouveront."));
        QCOMPARE(form3.ModifierMesMots->text(), QStringLiteral("Modifier Mes mots…"));
        QCOMPARE(form3.ModifierMesMots->geometry(), QRect(14, 565, 161, 24));
        QVERIFY(!form3.ModifierMesMots->toolTip().isEmpty());
        // The banned words, at the bottom.
        QCOMPARE(form3.ExclureInclure->text(), QStringLiteral("Exclure du remplissage"));
        QCOMPARE(form3.ExclureInclure->geometry(), QRect(14, 613, 161, 24));
        QCOMPARE(form3.ModifierMotsExclus->text(), QStringLiteral("Modifier Mots exclus…"));
        QCOMPARE(form3.ModifierMotsExclus->geometry(), QRect(14, 637, 161, 24));
        // A button's geometry is in its parent's coordinates, hence the comparison with the
        // panel's own rect, which starts at 0,0, and not with its place in the window.
        for (QPushButton *b : form3.findChildren<QPushButton *>())
            QVERIFY2(form3.Panel1->rect().contains(b->geometry()), qPrintable(b->objectName()));

        // Tab order, over the window's own controls.
        const QList<QWidget *> controles = {form3.Edit01, form3.Edit02, form3.RichEdit1, form3.Verif,
                                            form3.Edit03, form3.Button1, form3.AjouterRetirer,
                                            form3.ModifierMesMots, form3.MotifCase, form3.ExclureInclure,
                                            form3.ModifierMotsExclus};
        // Walks the focus chain to the next control of the list, passing over inner widgets such
        // as viewports and scroll bars. The chain is a ring, so the loop ends as long as one
        // listed control belongs to it.
        auto suivant = [&](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!controles.contains(w));
            return w;
        };
        // Compares neighbours, ten pairs for eleven controls; what follows the last one is left
        // open.
        for (int i = 0; i + 1 < controles.size(); ++i)
            QCOMPARE(suivant(controles[i]), controles[i + 1]);
    }

    void saisieEnMajusculesEtLimitee()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        form3.Edit03->clear();
        // Typed characters, accented ones included.
        for (QChar c : QStringLiteral("élève a?b")) {
            QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form3.Edit03, &appui);
        }
        // Upper-casing keeps the accents, the space and the '?'; folding to A-Z happens at the
        // check and not in the entry.
        QCOMPARE(form3.Edit03->text(), QStringLiteral("ÉLÈVE A?B"));
        form3.Edit03->clear();
        // Twenty letters typed, fifteen kept: the entry stops at the longest word length, here
        // after O.
        QTest::keyClicks(form3.Edit03, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(form3.Edit03->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    }

    void verifications_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1");
        // Whether the check moves the focus from the entry to the result. The rows expect it for a
        // word found or a pattern with matches.
        QTest::addColumn<bool>("focusQuitte");
        // The word column is empty here because the test leaves the starting entry alone for this
        // row, which it knows by its name. The row called empty has the same value but clears the
        // entry.
        QTest::newRow("ESSAI at start") << QString() << "Ce Mot existe bien!!!" << "5" << "ESSAI" << true;
        // MAISON, a line of 6 letters in the 5-letter file, is a 6-letter word.
        QTest::newRow("not found") << "ESSAY" << "Ce Mot n'existe pas!!!" << "5"
                                   << "ABBES\nAUBES\nESSAI" << false;
        QTest::newRow("two spaces") << "  " << "Ce Mot n'existe pas!!!" << "2" << "AH\nAI\nOU" << false;
        // The longest list holds one word of fifteen Z, so the listing is that word.
        QTest::newRow("fifteen spaces") << QString(15, u' ') << "Ce Mot n'existe pas!!!" << "15"
                                        << QString(15, u'Z') << false;
        QTest::newRow("one letter") << "A" << "Une seule lettre!!!" << "0" << "" << false;
        QTest::newRow("empty") << "" << "Une seule lettre!!!" << "0" << "" << false;
        QTest::newRow("pattern") << "A?BES" << "2 mots" << "5" << "ABBES\nAUBES" << true;
        QTest::newRow("pattern, none") << "Q?BES" << "Aucun mot" << "5" << "" << false;
    }
    void verifications()
    {
        QFETCH(QString, mot);
        QFETCH(QString, edit01);
        QFETCH(QString, edit02);
        QFETCH(QString, richEdit1);
        QFETCH(bool, focusQuitte);
        TForm1 form1;
        TForm3 form3(&form1);
        form3.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        // The tag is compared, not the word, since two rows have an empty word and just one of
        // them may keep the starting entry.
        if (QTest::currentDataTag() != QByteArray("ESSAI at start")) {
            form3.Edit03->clear();
            QTest::keyClicks(form3.Edit03, mot);
        }
        // The focus is put on the entry first, so that a change after the click can be laid to the
        // check.
        form3.Edit03->setFocus();
        QCOMPARE(form3.focusWidget(), form3.Edit03);
        QTest::mouseClick(form3.Verif, Qt::LeftButton);
        QCOMPARE(form3.Edit01->text(), edit01);
        QCOMPARE(form3.Edit02->text(), edit02);
        QCOMPARE(form3.RichEdit1->toPlainText(), richEdit1);
        QCOMPARE(form3.MotCherche, form3.Edit03->text());
        // After a miss the test asks just that the result did not take the focus; where it went
        // instead is not checked.
        if (focusQuitte)
            QCOMPARE(form3.focusWidget(), form3.RichEdit1);
        else
            QVERIFY(form3.focusWidget() != form3.RichEdit1);
    }

    // Accented entries are looked up as the lists write them, on the real
    // lists; the entry keeps what was typed.
    void motsAccentues_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1");
        QTest::newRow("ÉLÈVE") << "élève" << "5" << "ELEVE";
        QTest::newRow("ÉTÉ") << "été" << "3" << "ETE";
        QTest::newRow("GARÇON") << "garçon" << "6" << "GARCON";
        QTest::newRow("CHÂTEAU") << "château" << "7" << "CHATEAU";
        // Four characters typed, five letters looked up, and the length shown is that of the
        // folded word.
        QTest::newRow("CŒUR") << "cœur" << "5" << "COEUR";
        // Nine characters typed, eight letters looked up: the hyphen goes and Ê becomes E.
        QTest::newRow("PEUT-ÊTRE") << "peut-être" << "8" << "PEUTETRE";
    }
    void motsAccentues()
    {
        QFETCH(QString, mot);
        QFETCH(QString, edit02);
        QFETCH(QString, richEdit1);
        // No Bds here: the lists the build generated, as installed.
        QTemporaryDir ailleurs;
        // An empty folder as current directory sends the window to the installed lists. The
        // directory goes back right after the constructor, so the folder must be settled by then
        // even if the files are still being read.
        QDir::setCurrent(ailleurs.path());
        TForm1 form1;
        TForm3 form3(&form1);
        QDir::setCurrent(m_tmp.path());
        // The lists are read on another thread; the index has to be complete before its size is
        // tested.
        attendreIndexListes();
        // The small test list for this length has one word, so a count this high proves that the
        // installed lists were loaded.
        QVERIFY(IndexListes.table(10).taille() > 10000);
        verifier(form3, mot);
        QCOMPARE(form3.Edit03->text(), mot.toUpper());
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        QCOMPARE(form3.Edit02->text(), edit02);
        QCOMPARE(form3.RichEdit1->toPlainText(), richEdit1);
    }

    // A word banned from the fill: written to its own file, still found by
    // the check, kept across a restart, allowed again.
    void motsExclusDepuisLaFenetre()
    {
        {
            // This pair lives in a block of its own so that both windows are destroyed before the
            // second pair is built, as at a restart. What the second pair knows must then come
            // from the file.
            TForm1 form1;
            TForm3 form3(&form1);
            // Set up before the click, since a spy records just the signals sent after it was
            // made.
            QSignalSpy changes(&form1, &TForm1::motsChanges);
            verifier(form3, QStringLiteral("château"));
            QCOMPARE(form3.ExclureInclure->text(), QStringLiteral("Exclure du remplissage"));
            QTest::mouseClick(form3.ExclureInclure, Qt::LeftButton);
            // The typed word was château; the file gets the folded form, one word to a line.
            QCOMPARE(lire(m_motsExclus), QByteArray("CHATEAU\n"));
            // One click, one signal: listeners on the main window are told once for each change.
            QCOMPARE(changes.count(), 1);
            QCOMPARE(form3.ExclureInclure->text(), QStringLiteral("Ne plus exclure"));
            QCOMPARE(form3.motsExclus().mots(), QStringList{"CHATEAU"});
            verifier(form3, QStringLiteral("CHATEAU"));
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
            // Banning a word leaves the other personal list alone, and its file is not even
            // created.
            QVERIFY(!QFile::exists(m_mesMots));
        }
        TForm1 form1;
        TForm3 form3(&form1);
        QCOMPARE(form3.motsExclus().mots(), QStringList{"CHATEAU"});
        verifier(form3, QStringLiteral("CHATEAU"));
        QCOMPARE(form3.ExclureInclure->text(), QStringLiteral("Ne plus exclure"));
        QTest::mouseClick(form3.ExclureInclure, Qt::LeftButton);
        // The file must still exist with nothing in it; a deleted one would read as <absent> and
        // fail here.
        QCOMPARE(lire(m_motsExclus), QByteArray());
        QVERIFY(form3.motsExclus().mots().isEmpty());
    }

    // Added from the window, found by checks and patterns, kept across a
    // restart, removed again.
    void mesMotsDepuisLaFenetre()
    {
        {
            TForm1 form1;
            TForm3 form3(&form1);
            form3.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form3));
            verifier(form3, QStringLiteral("Zorglub"));
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot n'existe pas!!!"));
            QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Ajouter à Mes mots"));
            QTest::mouseClick(form3.AjouterRetirer, Qt::LeftButton);
            QCOMPARE(lire(m_mesMots), QByteArray("ZORGLUB\n"));
            // The verdict changes with the click itself; no second check is run in between.
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!! (mes mots)"));
            // The longest verdict shown in this test, so the one most likely to be cut off in the
            // narrow box.
            QVERIFY(verdictLisible(form3.Edit01));
            QCOMPARE(form3.Edit02->text(), QStringLiteral("7"));
            QCOMPARE(form3.RichEdit1->toPlainText(), QStringLiteral("ZORGLUB"));
            QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Retirer de Mes mots"));
            // The flag stands alone here, so the word comes from the personal list and from no
            // other.
            QCOMPARE(int(IndexListes.origine(u"ZORGLUB")), int(DansMesMots));

            verifier(form3, QStringLiteral("ZORGL?B"));
            QCOMPARE(form3.Edit01->text(), QStringLiteral("1 mot"));
            QCOMPARE(form3.RichEdit1->toPlainText(), QStringLiteral("ZORGLUB"));
            // Seven spaces list the shipped words and the personal one together, in alphabetical
            // order.
            verifier(form3, QString(7, u' '));
            QCOMPARE(form3.RichEdit1->toPlainText(), QStringLiteral("BATEAUX\nCHATEAU\nZORGLUB"));

            // A listed word added too is still told as listed.
            verifier(form3, QStringLiteral("ESSAI"));
            QTest::mouseClick(form3.AjouterRetirer, Qt::LeftButton);
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
            QVERIFY(verdictLisible(form3.Edit01));
            // ESSAI was added second but comes first: the file is written in order, not as the
            // words were entered.
            QCOMPARE(lire(m_mesMots), QByteArray("ESSAI\nZORGLUB\n"));
        }
        // A new start reads them back.
        TForm1 form1;
        TForm3 form3(&form1);
        // Typed in lower case and still found, since the entry is upper-cased before the check.
        verifier(form3, QStringLiteral("zorglub"));
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!! (mes mots)"));
        QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Retirer de Mes mots"));
        QTest::mouseClick(form3.AjouterRetirer, Qt::LeftButton);
        // Removing the word redoes the check at once, as adding it did, so the verdict never lags
        // behind the button.
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot n'existe pas!!!"));
        QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Ajouter à Mes mots"));
        QCOMPARE(lire(m_mesMots), QByteArray("ESSAI\n"));
        // An origin of 0 means that the word is in neither the shipped lists nor the personal one.
        QCOMPARE(int(IndexListes.origine(u"ZORGLUB")), 0);
        // The shipped lists are untouched.
        QCOMPARE(lire(m_tmp.filePath(QStringLiteral("Bds/7.bd"))), QByteArray("BATEAUX\r\nCHATEAU\r\n"));
    }

    // Only a word of 2 to 15 letters can be added; the button says why not.
    void ajoutImpossible_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("raison");
        // The reason is compared as the start of the tooltip, so the window may add more after it.
        QTest::newRow("one letter") << "A" << "« A » n'a qu'une lettre : un mot en a de 2 à 15.";
        QTest::newRow("spaces") << "   " << "Aucun mot n'est donné.";
        QTest::newRow("pattern") << "A?B" << "« A?B » contient « ? »";
    }
    void ajoutImpossible()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, raison);
        TForm1 form1;
        TForm3 form3(&form1);
        // No check is run here: the button follows the text of the entry, even when it is set by
        // code.
        form3.Edit03->setText(saisie);
        QVERIFY(!form3.AjouterRetirer->isEnabled());
        QVERIFY2(form3.AjouterRetirer->toolTip().startsWith(raison), qPrintable(form3.AjouterRetirer->toolTip()));
        // Any word of allowed length turns the button on again; it need not be in a list.
        form3.Edit03->setText(QStringLiteral("AB"));
        QVERIFY(form3.AjouterRetirer->isEnabled());
    }

    // The plain list: a line that is no word keeps the dialog open and
    // changes nothing; a good list is kept, saved and looked up.
    void dialogueMesMots()
    {
        // Written before the window is built, because the constructor reads it. The lower-case
        // line also shows that words are folded on reading: the dialog opens with ZORGLUB.
        ecrire(m_mesMots, "zorglub\n");
        TForm1 form1;
        TForm3 form3(&form1);
        // Collects the text found in the dialog each time a step gets it, to prove what the user
        // would see.
        QStringList vu;
        // Makes one step that notes the dialog's text, replaces it and presses Enregistrer. texte
        // is captured by value because the step runs after this call has returned; vu is a local
        // of the test and is captured by reference.
        auto editer = [&](const QString &texte) -> ModalStep {
            return [&, texte](QWidget *w) {
                auto *d = qobject_cast<DialogueMesMots *>(w);
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QStringLiteral("Mes mots"));
                vu << d->Liste->toPlainText();
                d->Liste->setPlainText(texte);
                // Queued: the message box it may open is answered by the
                // next step, which a click from inside this step would block.
                QMetaObject::invokeMethod(d->Enregistrer, &QPushButton::click, Qt::QueuedConnection);
            };
        };
        {
            // Three steps in order: a bad list is saved, the message box is accepted, and the
            // dialog, still open, gets a good list. The blank lines in the second text must be
            // passed over.
            ModalAnswerer guetteur({editer(QStringLiteral("st\nx\nQqn")), pressOk(), editer(QStringLiteral("st\n\nQqn\n"))});
            QTest::mouseClick(form3.ModifierMesMots, Qt::LeftButton);
            QVERIFY(guetteur.done());
            // The second text is the rejected one exactly as typed, so a mistake does not cost the
            // user the other lines.
            QCOMPARE(vu, QStringList({"ZORGLUB", "st\nx\nQqn"}));
            // Lines are counted from 1: x stands on the second line.
            QCOMPARE(guetteur.texts(), QStringList{QStringLiteral("Une ligne n'est pas un mot : corrigez-la ou "
                                                                  "effacez-la.\nLigne 2 : « x » n'a qu'une lettre : "
                                                                  "un mot en a de 2 à 15.")});
            // The saved words come out in capitals and in order, whatever the order of the lines.
            QCOMPARE(form3.mesMots().mots(), QStringList({"QQN", "ST"}));
            QCOMPARE(lire(m_mesMots), QByteArray("QQN\nST\n"));
            verifier(form3, QStringLiteral("st"));
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!! (mes mots)"));
            QCOMPARE(form3.AjouterRetirer->text(), QStringLiteral("Retirer de Mes mots"));
        }
        // ZORGLUB was not in the saved text: the dialog replaces the whole list, so the word must
        // leave the index as well.
        QCOMPARE(int(IndexListes.origine(u"ZORGLUB")), 0);

        // Cancelled: nothing changes.
        ModalAnswerer annule({[](QWidget *w) {
            auto *d = qobject_cast<DialogueMesMots *>(w);
            QVERIFY(d);
            // A valid word, so a list that changed here could be blamed on Annuler alone.
            d->Liste->setPlainText(QStringLiteral("autre"));
            d->Annuler->click();
        }});
        QTest::mouseClick(form3.ModifierMesMots, Qt::LeftButton);
        QVERIFY(annule.done());
        QCOMPARE(form3.mesMots().mots(), QStringList({"QQN", "ST"}));
        QCOMPARE(lire(m_mesMots), QByteArray("QQN\nST\n"));
    }

    // A personal list that cannot be read: told at start, the window works,
    // and the file is never replaced.
    void mesMotsIllisibles()
    {
        // A folder in the place of the file makes every attempt to open it fail, whatever the
        // rights of the user running the tests.
        QVERIFY(QDir().mkpath(m_mesMots));
        TForm1 form1;
        // Made before the window because its constructor already shows the message; a box with
        // nobody to answer it would block the test.
        ModalAnswerer guetteur;
        TForm3 form3(&form1);
        const QString chemin = QDir::toNativeSeparators(m_mesMots);
        QCOMPARE(guetteur.texts(), QStringList{QStringLiteral("Impossible d'ouvrir le fichier \"%1\". Accès refusé.\n"
                                                              "Vos mots n'ont pas été lus : la liste « Mes mots » "
                                                              "est vide, et le fichier ne sera pas remplacé.")
                                                   .arg(chemin)});
        QCOMPARE(guetteur.boxes.first().icon, QMessageBox::NoIcon);
        // Forgets the message from the start, so that the count further down is about the failed
        // save alone.
        guetteur.boxes.clear();
        verifier(form3, QStringLiteral("ESSAI"));
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        verifier(form3, QStringLiteral("ZORGLUB"));
        QTest::mouseClick(form3.AjouterRetirer, Qt::LeftButton);
        // One message for the failed save, and its ending tells that the words are not saved.
        QCOMPARE(guetteur.texts().size(), 1);
        QVERIFY2(guetteur.texts().first().endsWith(QStringLiteral("ne sont pas enregistrés.")),
                 qPrintable(guetteur.texts().first()));
        // Kept for the session all the same.
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!! (mes mots)"));
        // The folder is still there, so nothing was written over the unreadable list.
        QVERIFY(QFileInfo(m_mesMots).isDir());
        // init cannot remove a folder with QFile::remove; left behind, it would make the later
        // tests fail.
        QVERIFY(QDir(m_mesMots).removeRecursively());
    }

    void placementEtOuverture()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        // This test has no TForm2 to give, so nullptr takes its place; form3 is what the Dico
        // button opens.
        form1.setSecondaryWindows(nullptr, &form3);
        form1.setGeometry(100, 50, 500, 300);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        const QRect ecran = form1.screen()->availableGeometry();
        // The positions below need room, or the window would be pushed back to stay on the screen
        // and miss the expected point.
        if (!ecran.contains(QRect(0, 0, 600, 600)))
            QSKIP("screen too small");
        // The expected corner, worked out from the main window's frame each time it is called. For
        // a frame at 100,50 and 500 wide this gives 100 + 500 - 286 = 314 and 50 - 20 = 30.
        auto attendu = [&] {
            const QRect p = form1.frameGeometry();
            return QPoint(p.left() + p.width() - 286, p.top() - 20);
        };

        form1.ToolButton4->click(); // "Dico"
        QVERIFY(form3.isVisible());
        QVERIFY(!form3.isModal());
        // Retried because a window manager may apply a move some time after show returns.
        QTRY_COMPARE(form3.frameGeometry().topLeft(), attendu());

        // Pressing "Dico" again leaves it where the user put it.
        form3.move(20, 30);
        QTRY_COMPARE(form3.frameGeometry().topLeft(), QPoint(20, 30));
        form1.ToolButton4->click();
        QVERIFY(form3.isVisible());
        QCOMPARE(form3.frameGeometry().topLeft(), QPoint(20, 30));

        // Leaving and reopening: placed again, last result kept.
        QTest::mouseClick(form3.Verif, Qt::LeftButton);
        QTest::mouseClick(form3.Button1, Qt::LeftButton);
        QVERIFY(!form3.isVisible());
        // move places the frame, not the client area, so the frame's corner can be awaited at
        // exactly this point before Dico is pressed.
        form1.move(80, 41);
        QTRY_COMPARE(form1.frameGeometry().topLeft(), QPoint(80, 41));
        form1.ToolButton4->click();
        QVERIFY(form3.isVisible());
        QTRY_COMPARE(form3.frameGeometry().topLeft(), attendu());
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        QCOMPARE(form3.RichEdit1->toPlainText(), QStringLiteral("ESSAI"));

        // Against the screen's top and right edges it stays on the screen.
        form3.hide();
        // Without a limit the dictionary would land at right - 100 + 400 - 286, or 14 pixels past
        // the right edge, and 20 pixels above the top. Both directions are thus put to the test.
        form1.setGeometry(ecran.right() - 100, ecran.top(), 400, 200);
        QTRY_COMPARE(form1.frameGeometry().top(), ecran.top());
        form1.ToolButton4->click();
        // QRect::right is the last pixel inside, hence the + 1 before the window's width is taken
        // off.
        QTRY_COMPARE(form3.frameGeometry().topLeft(),
                     QPoint(ecran.right() + 1 - form3.frameGeometry().width(), ecran.top()));
    }

    void fichierManquantAuDemarrage()
    {
        QTemporaryDir autre;
        // All the files but 7.bd, so that there are good lists on both sides of the missing one.
        ecrireListes(autre.path(), 7);
        QDir::setCurrent(autre.path());
        TForm1 form1;
        // Has to exist before the load can fail, as it answers and records the message box.
        ModalAnswerer guetteur;
        TForm3 form3(&form1);
        QDir::setCurrent(m_tmp.path());
        // Built as an absolute path with native separators, the way the message names the file.
        const QString chemin = QDir::toNativeSeparators(QDir(autre.path()).absoluteFilePath(QStringLiteral("Bds/7.bd")));
        // Said once the lists are read, after the windows showed.
        QTRY_COMPARE(guetteur.texts(), QStringList{QStringLiteral("Impossible d'ouvrir le fichier \"%1\". "
                                                              "Le fichier spécifié est introuvable.")
                                                   .arg(chemin)});
        form3.Edit03->setText(QStringLiteral("AI"));
        form3.VerifClick();
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        // After the failure the shorter list of two letters still answers, but 12.bd does not,
        // although it was written. Asking for all words of seven letters also shows an empty
        // result.
        for (const QString &mot : {QStringLiteral("CHATEAU"), QString(12, u'Z'), QString(7, u' ')}) {
            form3.Edit03->setText(mot);
            form3.VerifClick();
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot n'existe pas!!!"));
            QCOMPARE(form3.Edit02->text(), QString::number(mot.size()));
            QVERIFY(form3.RichEdit1->toPlainText().isEmpty());
        }
    }

    // The lists are read and indexed off the window's thread: the windows
    // are made and shown before the index is there, and a check asked for
    // at once waits for it.
    void listesLuesApresLaFenetre()
    {
        // The index outlives the windows, so words from an earlier test would spoil the zero count
        // below.
        IndexListes.vider();
        TForm1 form1;
        TForm2 form2(&form1);
        TForm3 form3(&form1);
        form1.setSecondaryWindows(&form2, &form3);
        // No waiting between the constructors and this line: a load done inside them would already
        // be over here.
        QVERIFY(chargementListes().enCours());
        QCOMPARE(IndexListes.nombreMots(), 0);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        form3.Edit03->setText(QStringLiteral("AUBES"));
        // The check has to wait for the load itself; without that it would search an empty index
        // and miss AUBES.
        form3.VerifClick();
        QVERIFY(!chargementListes().enCours());
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        // The raw texts are filled along with the index built from them.
        QVERIFY(!ListesMots[3].isEmpty());
        QVERIFY(IndexListes.nombreMots() > 0);
    }

    void quitterLibereLesListes()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        // Waits for the load, and the next check sees a filled list, so the empty lists at the end
        // are the work of Quitter.
        attendreIndexListes();
        QVERIFY(!ListesMots[3].isEmpty());
        form3.show();
        form3.Quitter();
        QVERIFY(!form3.isVisible());
        // Every list has to be freed, not just those the window has shown.
        for (const QByteArray &liste : ListesMots)
            QVERIFY(liste.isEmpty());
    }

    void listeEntiereDefilable()
    {
        QTemporaryDir grand;
        ecrireListes(grand.path());
        // AAAAAAAAAA, AAAAAAAAAB... in order.
        auto mot = [](int i) {
            // Writes i in base 26 from the last letter backwards, with A as zero: 27 gives
            // AAAAAAAABB. Numbers below 5000 touch the last three places at most, and rising
            // numbers give words in alphabetical order.
            QByteArray m(10, 'A');
            for (int k = 9; i > 0; --k, i /= 26)
                m[k] = char('A' + i % 26);
            return m;
        };
        QByteArray dix;
        for (int i = 0; i < 5000; ++i)
            dix += mot(i) + "\r\n";
        // Replaces the one-word file ecrireListes made, and must happen before the window starts
        // to read.
        ecrire(grand.filePath(QStringLiteral("Bds/10.bd")), dix);
        QDir::setCurrent(grand.path());
        TForm1 form1;
        TForm3 form3(&form1);
        QDir::setCurrent(m_tmp.path());
        form3.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        form3.Edit03->setText(QString(10, u' '));
        form3.VerifClick();
        ResultView *vue = form3.RichEdit1;
        // All 5000 words are in the view; the listing is not cut at some maximum.
        QCOMPARE(vue->blockCount(), 5000);
        // The last word, number 4999, is 7 × 676 + 10 × 26 + 7, so it ends in HKH.
        QCOMPARE(vue->ligne(4999), QString::fromLatin1(mot(4999)));
        // The scroll bar counts lines, so its maximum is the number of words less those that fit
        // in the view.
        QVERIFY(vue->verticalScrollBar()->maximum() > 4900);
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_End);
        // End moves the selection to the last line, counted from 0, and the view must follow it.
        QCOMPARE(vue->finSelection(), 4999);
        QVERIFY(vue->premiereLigneVisible() > 4900);
        QTest::keyClick(vue, Qt::Key_Home);
        QCOMPARE(vue->premiereLigneVisible(), 0);
        // Home left the selection on the first line; Shift with Down stretches it over the second,
        // and the selected text joins both with a line break.
        QTest::keyClick(vue, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(vue->texteSelectionne(), QStringLiteral("AAAAAAAAAA\nAAAAAAAAAB"));
    }
};

// Unlike the tests without windows, this one needs a QApplication, which QTEST_MAIN creates
// because QtWidgets is in use.
QTEST_MAIN(UiTestDictionary)
#include "uitest_dictionary.moc"
