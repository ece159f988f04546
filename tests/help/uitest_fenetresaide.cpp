// Help that always opens: where the desktop cannot show the help page or
// picture, Kelvano shows them in windows of its own.
#include "app/Unit1.h"
#include "help/FenetresAide.h"

#include "common/ModalAnswerer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace kelvano;

namespace {

QWidget *fenetreOuverte(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nom && w->isVisible())
            return w;
    }
    return nullptr;
}

void fermerFenetresAide()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("Fenetre")))
            w->close();
    }
}

} // namespace

class UiTestHelpWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_depart;
    QString m_ancien;

private slots:
    void initTestCase()
    {
        QFile page(m_depart.filePath(QStringLiteral("Kelvano.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Aide de Kelvano</h1><p>Charger une grille.</p></body></html>");
        page.close();
        QImage grande(3000, 2400, QImage::Format_RGB32);
        grande.fill(Qt::darkGreen);
        QVERIFY(grande.save(m_depart.filePath(QStringLiteral("Image.jpg"))));
        // The help page is looked for in the folder the program starts in.
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_depart.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_ancien); }
    void cleanup()
    {
        fermerFenetresAide();
        definirProgrammeOuverture(QStringLiteral("xdg-open"));
    }

    // xdg-open runs but no browser is set: it exits non-zero.
    void pageWhenTheOpenerFails()
    {
        definirProgrammeOuverture(QStringLiteral("false"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ModalAnswerer aucunMessage;
        form.ToolButton15->click();
        QTRY_VERIFY(fenetreOuverte(QStringLiteral("FenetreAide")));
        auto *page = fenetreOuverte(QStringLiteral("FenetreAide"))->findChild<QTextBrowser *>();
        QVERIFY(page);
        QVERIFY(page->toPlainText().contains(QStringLiteral("Charger une grille.")));
        QVERIFY(aucunMessage.boxes.isEmpty()); // nothing to say: the page is there
    }

    void nothingMoreWhenTheOpenerWorks()
    {
        definirProgrammeOuverture(QStringLiteral("true"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ToolButton15->click();
        // Let the opener end; no window of ours follows.
        QTest::qWait(300);
        QVERIFY(!fenetreOuverte(QStringLiteral("FenetreAide")));
    }

    // The platform has no desktop services at all: the program's message, then the page.
    void pageWhenTheDesktopRefuses()
    {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("needs a platform without desktop services");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openDocument")));
        ModalAnswerer repondeur;
        form.ToolButton15->click();
        QCOMPARE(repondeur.texts(), QStringList{QStringLiteral("Impossible de lancer InternetExplorer.")});
        QVERIFY(fenetreOuverte(QStringLiteral("FenetreAide")));
    }

    // The picture is scaled down to the screen and its window lies on it.
    void pictureFitsTheScreen()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *fenetre = afficherImageAide(&form, m_depart.filePath(QStringLiteral("Image.jpg")));
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        const QRect ecran = form.screen()->availableGeometry();
        QVERIFY2(ecran.contains(fenetre->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(fenetre->x()).arg(fenetre->y()).arg(fenetre->width()).arg(fenetre->height())));
        const QPixmap image = fenetre->findChild<QLabel *>()->pixmap();
        QVERIFY(image.width() < 3000);
        QCOMPARE(image.width() * 4, image.height() * 5); // proportions kept
    }
};

QTEST_MAIN(UiTestHelpWindows)
#include "uitest_fenetresaide.moc"
