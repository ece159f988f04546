// The help buttons of the main window as the user meets them.
#include "app/Unit1.h"
#include "help/TextesAide.h"

#include "common/ModalAnswerer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kelvano;

namespace {

// Receives the URLs the program asks the desktop to open.
class Navigateur : public QObject
{
    Q_OBJECT
public:
    // URLs in the order received, repeats kept, so a test can check both how many requests were
    // made and where each one pointed.
    QList<QUrl> ouvertes;
public slots:
    // Called by name through the meta-object system: it has to stay a slot taking one QUrl, and
    // its name must match the string given to setUrlHandler in pageAide().
    void ouvrir(const QUrl &url) { ouvertes << url; }
};

} // namespace

class UiTestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void pageAide();
    void navigateurAbsent();
};

void UiTestHelpCommands::messages_data()
{
    // The first column holds a button's objectName, not its caption; the caption serves as the row
    // name. messages() finds the button by that name.
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("texte");
    QTest::newRow("Taille V>") << "ToolButton13" << texteTailleSuivante();
    QTest::newRow("<Taille H") << "FSD" << texteTaillePrecedente();
    QTest::newRow("MiniAide") << "ToolButton14" << texteMiniAide();
}

void UiTestHelpCommands::messages()
{
    QFETCH(QString, bouton);
    QFETCH(QString, texte);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *b = form.findChild<QToolButton *>(bouton);
    QVERIFY(b);
    for (int fois = 0; fois < 2; ++fois) { // the same text on every press
        // A new answerer for each press, in place before the click, so that the count of boxes
        // starts again from zero and must be exactly 1 both times.
        ModalAnswerer repondeur;
        b->click();
        QCOMPARE(repondeur.boxes.size(), 1);
        const ModalAnswerer::Box &vue = repondeur.boxes.first();
        QCOMPARE(vue.title, QStringLiteral("KELVANO"));
        QCOMPARE(vue.text, texte);
        QCOMPARE(vue.buttons, 1);
        QCOMPARE(vue.icon, QMessageBox::NoIcon);
    }
}

void UiTestHelpCommands::pageAide()
{
    QTemporaryDir depart, ailleurs;
    const QString ici = QDir::currentPath();
    // Must come before the form is built: the form takes its start folder, RepDepart(), from the
    // current folder of that moment.
    QDir::setCurrent(depart.path());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.RepDepart(), depart.path());

    Navigateur navigateur;
    // From here QDesktopServices hands file: URLs to the slot instead of the desktop, so no
    // browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &navigateur, "ouvrir");
    form.ToolButton15->click();
    // Moving elsewhere does not change where the page is looked for.
    QDir::setCurrent(ailleurs.path());
    form.ToolButton15->click();
    // URL handlers are shared by the whole process. Left in place, this one would catch the
    // request in navigateurAbsent(), which needs it to fail.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir::setCurrent(ici);

    const QUrl attendue = QUrl::fromLocalFile(depart.path() + QStringLiteral("/Kelvano.html"));
    // Two presses give two equal URLs, both under depart, although the second was made while
    // ailleurs was the current folder.
    QCOMPARE(navigateur.ouvertes, (QList<QUrl>{attendue, attendue}));
}

void UiTestHelpCommands::navigateurAbsent()
{
    // The headless platform has no desktop services: nothing can show the page.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs a platform without desktop services");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The expected warning has to be announced before the click that causes it; Qt Test also fails
    // the test if no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openDocument")));
    ModalAnswerer repondeur;
    form.ToolButton15->click();
    QCOMPARE(repondeur.boxes.size(), 1);
    QCOMPARE(repondeur.boxes.first().title, QStringLiteral("KELVANO"));
    QCOMPARE(repondeur.boxes.first().text, QStringLiteral("Impossible de lancer InternetExplorer."));
}

QTEST_MAIN(UiTestHelpCommands)
#include "uitest_helpcommands.moc"
