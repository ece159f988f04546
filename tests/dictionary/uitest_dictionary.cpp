// The "Dictionnaire" window: layout, entry, checks, placement, loading errors.
#include "app/Unit1.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"

#include "common/ModalAnswerer.h"

#include <QtTest>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace kelvano;

namespace {

void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

class UiTestDictionary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_avant;

    // A Bds folder in `dossier` with small lists, without `sauf`.
    void ecrireListes(const QString &dossier, int sauf = 0)
    {
        QVERIFY(QDir().mkpath(dossier + QStringLiteral("/Bds")));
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
        QDir::setCurrent(m_tmp.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_avant); }

    void miseEnPage()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        QCOMPARE(form3.windowTitle(), QStringLiteral("Dictionnaire"));
        QVERIFY(!form3.isVisible());
        QCOMPARE(form3.size(), QSize(199, 559));
        QCOMPARE(form3.minimumSize(), form3.maximumSize());
        const Qt::WindowFlags drapeaux = form3.windowFlags();
        QVERIFY(drapeaux & Qt::CustomizeWindowHint);
        QVERIFY(drapeaux & Qt::WindowTitleHint);
        QVERIFY(!(drapeaux & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(form3.Panel1->geometry(), QRect(8, 8, 191, 545));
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
        QCOMPARE(form3.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(form3.RichEdit1->toPlainText().isEmpty());

        // Tab order, over the window's own controls.
        const QList<QWidget *> controles = {form3.Edit01, form3.Edit02, form3.RichEdit1,
                                            form3.Verif, form3.Edit03, form3.Button1};
        auto suivant = [&](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!controles.contains(w));
            return w;
        };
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
        QCOMPARE(form3.Edit03->text(), QStringLiteral("ÉLÈVE A?B"));
        form3.Edit03->clear();
        QTest::keyClicks(form3.Edit03, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(form3.Edit03->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    }

    void verifications_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("edit01");
        QTest::addColumn<QString>("edit02");
        QTest::addColumn<QString>("richEdit1");
        QTest::addColumn<bool>("focusQuitte");
        QTest::newRow("ESSAI at start") << QString() << "Ce Mot existe bien!!!" << "5" << "ESSAI" << true;
        QTest::newRow("not found") << "ESSAY" << "Ce Mot n'existe pas!!!" << "5"
                                   << "ABBES\nAUBES\nESSAI\nMAISON" << false;
        QTest::newRow("two spaces") << "  " << "Ce Mot n'existe pas!!!" << "2" << "AH\nAI\nOU" << false;
        QTest::newRow("fifteen spaces") << QString(15, u' ') << "Ce Mot n'existe pas!!!" << "15"
                                        << QString(15, u'Z') << false;
        QTest::newRow("one letter") << "A" << "Une seule lettre!!!" << "0" << "" << false;
        QTest::newRow("empty") << "" << "Une seule lettre!!!" << "0" << "" << false;
        QTest::newRow("pattern") << "A?BES" << "Ce Mot existe bien!!!" << "5" << "ABBES\nAUBES" << true;
        QTest::newRow("pattern, none") << "Q?BES" << "Ce Mot n'existe pas!!!" << "5" << "" << false;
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
        if (QTest::currentDataTag() != QByteArray("ESSAI at start")) {
            form3.Edit03->clear();
            QTest::keyClicks(form3.Edit03, mot);
        }
        form3.Edit03->setFocus();
        QCOMPARE(form3.focusWidget(), form3.Edit03);
        QTest::mouseClick(form3.Verif, Qt::LeftButton);
        QCOMPARE(form3.Edit01->text(), edit01);
        QCOMPARE(form3.Edit02->text(), edit02);
        QCOMPARE(form3.RichEdit1->toPlainText(), richEdit1);
        QCOMPARE(form3.MotCherche, form3.Edit03->text());
        if (focusQuitte)
            QCOMPARE(form3.focusWidget(), form3.RichEdit1);
        else
            QVERIFY(form3.focusWidget() != form3.RichEdit1);
    }

    void placementEtOuverture()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        form1.setSecondaryWindows(nullptr, &form3);
        form1.setGeometry(100, 50, 500, 300);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        const QRect ecran = form1.screen()->availableGeometry();
        if (!ecran.contains(QRect(0, 0, 600, 600)))
            QSKIP("screen too small");
        auto attendu = [&] {
            const QRect p = form1.frameGeometry();
            return QPoint(p.left() + p.width() - 286, p.top() - 20);
        };

        form1.ToolButton4->click(); // "Dico"
        QVERIFY(form3.isVisible());
        QVERIFY(!form3.isModal());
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
        form1.move(80, 41);
        QTRY_COMPARE(form1.frameGeometry().topLeft(), QPoint(80, 41));
        form1.ToolButton4->click();
        QVERIFY(form3.isVisible());
        QTRY_COMPARE(form3.frameGeometry().topLeft(), attendu());
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        QCOMPARE(form3.RichEdit1->toPlainText(), QStringLiteral("ESSAI"));

        // Against the screen's top and right edges it stays on the screen.
        form3.hide();
        form1.setGeometry(ecran.right() - 100, ecran.top(), 400, 200);
        QTRY_COMPARE(form1.frameGeometry().top(), ecran.top());
        form1.ToolButton4->click();
        QTRY_COMPARE(form3.frameGeometry().topLeft(),
                     QPoint(ecran.right() + 1 - form3.frameGeometry().width(), ecran.top()));
    }

    void fichierManquantAuDemarrage()
    {
        QTemporaryDir autre;
        ecrireListes(autre.path(), 7);
        QDir::setCurrent(autre.path());
        TForm1 form1;
        ModalAnswerer guetteur;
        TForm3 form3(&form1);
        QDir::setCurrent(m_tmp.path());
        const QString chemin = QDir::toNativeSeparators(QDir(autre.path()).absoluteFilePath(QStringLiteral("Bds/7.bd")));
        QCOMPARE(guetteur.texts(), QStringList{QStringLiteral("Impossible d'ouvrir le fichier \"%1\". "
                                                              "Le fichier spécifié est introuvable.")
                                                   .arg(chemin)});
        form3.Edit03->setText(QStringLiteral("AI"));
        form3.VerifClick();
        QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
        for (const QString &mot : {QStringLiteral("CHATEAU"), QString(12, u'Z'), QString(7, u' ')}) {
            form3.Edit03->setText(mot);
            form3.VerifClick();
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot n'existe pas!!!"));
            QCOMPARE(form3.Edit02->text(), QString::number(mot.size()));
            QVERIFY(form3.RichEdit1->toPlainText().isEmpty());
        }
    }

    void quitterLibereLesListes()
    {
        TForm1 form1;
        TForm3 form3(&form1);
        QVERIFY(!ListesMots[3].isEmpty());
        form3.show();
        form3.Quitter();
        QVERIFY(!form3.isVisible());
        for (const QByteArray &liste : ListesMots)
            QVERIFY(liste.isEmpty());
    }

    void listeEntiereDefilable()
    {
        QTemporaryDir grand;
        ecrireListes(grand.path());
        QByteArray dix;
        for (int i = 0; i < 5000; ++i)
            dix += QByteArray::number(1000000000 + i) + "\r\n";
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
        QCOMPARE(vue->blockCount(), 5000);
        QCOMPARE(vue->ligne(4999), QStringLiteral("1000004999"));
        QVERIFY(vue->verticalScrollBar()->maximum() > 4900);
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_End);
        QCOMPARE(vue->finSelection(), 4999);
        QVERIFY(vue->premiereLigneVisible() > 4900);
        QTest::keyClick(vue, Qt::Key_Home);
        QCOMPARE(vue->premiereLigneVisible(), 0);
        QTest::keyClick(vue, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(vue->texteSelectionne(), QStringLiteral("1000000000\n1000000001"));
    }
};

QTEST_MAIN(UiTestDictionary)
#include "uitest_dictionary.moc"
