/*
 * Opens a help file with an outside program and shows it in a window of the program's own when
 * that fails. ouvrirAide takes one of two routes: a QProcess whose exit code is awaited, or
 * QDesktopServices, which answers at once. On failure both lead to afficherRepli, which chooses
 * the picture window or the page window. Those two windows are built by nouvelleFenetre and sized
 * by placerSurEcran.
 */
#include "FenetresAide.h"

#include "app/Messages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvano {

namespace {

// Returned by reference, so that definirProgrammeOuverture writes the same string that ouvrirAide
// reads.
QString &programmeOuverture()
{
    static QString programme = QStringLiteral("xdg-open");
    return programme;
}

bool estImage(const QString &chemin)
{
    // The format is found by reading the file, so a missing or unreadable file counts as no image
    // and goes to the page window.
    return !QImageReader::imageFormat(chemin).isEmpty();
}

void afficherRepli(QWidget *parent, const QString &chemin)
{
    if (estImage(chemin))
        afficherImageAide(parent, chemin);
    else
        afficherPageAide(parent, chemin);
}

// The screen area a window of `parent` opens in.
QRect zoneEcran(QWidget *parent)
{
    // Without a parent the primary screen serves; without any screen the fixed rectangle keeps the
    // later sums valid.
    QScreen *ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Sizes the window to `voulue` within the screen, centred on it.
void placerSurEcran(QWidget *fenetre, QWidget *parent, QSize voulue)
{
    const QRect zone = zoneEcran(parent);
    // Room for the title bar and frame the window manager adds.
    const QSize place = zone.size() - QSize(40, 80);
    // On a 1024 x 768 area, 984 x 688 is left, so a wanted 900 x 800 becomes 900 x 688.
    const QSize taille = voulue.boundedTo(place);
    fenetre->resize(taille);
    // move() places the frame, title bar included, hence the 20 pixels upwards. With 900 x 688 on
    // 1024 x 768 the corner is at (61, 19).
    fenetre->move(zone.center() - QPoint(taille.width() / 2, taille.height() / 2 + 20));
}

QWidget *nouvelleFenetre(QWidget *parent, const QString &titre)
{
    // Qt::Window makes it a separate window although it has a parent, which still owns it and
    // destroys it with itself. With WA_DeleteOnClose, a pointer to it is dead once the user closes
    // it.
    auto *fenetre = new QWidget(parent, Qt::Window);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setWindowTitle(titre);
    auto *colonne = new QVBoxLayout(fenetre);
    colonne->setContentsMargins(0, 0, 0, 0);
    return fenetre;
}

} // namespace

QWidget *afficherPageAide(QWidget *parent, const QString &chemin)
{
    QWidget *fenetre = nouvelleFenetre(parent, QStringLiteral("Aide de Kelvano"));
    fenetre->setObjectName(QStringLiteral("FenetreAide"));
    auto *page = new QTextBrowser(fenetre);
    page->setObjectName(QStringLiteral("PageAide"));
    page->setAccessibleName(QStringLiteral("Page d'aide"));
    page->setOpenExternalLinks(true);
    // The absolute path keeps the page, and the links relative to it, independent of the current
    // directory.
    page->setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
    fenetre->layout()->addWidget(page);
    placerSurEcran(fenetre, parent, QSize(900, 800));
    fenetre->show();
    return fenetre;
}

QWidget *afficherImageAide(QWidget *parent, const QString &chemin)
{
    QWidget *fenetre = nouvelleFenetre(parent, QStringLiteral("Aide : les cases de définition"));
    fenetre->setObjectName(QStringLiteral("FenetreImageAide"));
    auto *etiquette = new QLabel(fenetre);
    etiquette->setObjectName(QStringLiteral("ImageAide"));
    etiquette->setAccessibleName(QStringLiteral("Image d'aide"));
    etiquette->setAlignment(Qt::AlignCenter);
    QImage image(chemin);
    const QRect zone = zoneEcran(parent);
    const QSize place = zone.size() - QSize(40, 80);
    // Pictures are shrunk, not enlarged: 1280 x 810 in a place of 984 x 688 is limited by its
    // width and becomes about 984 x 622.
    if (!image.isNull() && (image.width() > place.width() || image.height() > place.height()))
        image = image.scaled(place, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    etiquette->setPixmap(QPixmap::fromImage(image));
    fenetre->layout()->addWidget(etiquette);
    // An unreadable picture gives an empty label, so the window needs a size of its own.
    placerSurEcran(fenetre, parent, image.isNull() ? QSize(400, 300) : image.size());
    fenetre->show();
    return fenetre;
}

void definirProgrammeOuverture(const QString &programme)
{
    programmeOuverture() = programme;
}

void ouvrirAide(QWidget *parent, const QString &chemin, const QString &messageEchec)
{
    const QString plateforme = QGuiApplication::platformName();
    const bool bureauSansIntegration = plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland"));
    const QString programme = QStandardPaths::findExecutable(programmeOuverture());
    // Another program set by definirProgrammeOuverture is run on every platform, not just on X11
    // and Wayland.
    const bool programmeForce = programmeOuverture() != QLatin1String("xdg-open");
    if ((bureauSansIntegration || programmeForce) && !programme.isEmpty() && QFileInfo::exists(chemin)) {
        // xdg-open says whether a program took the file only by its exit
        // code, which Qt's own opening does not wait for.
        auto *processus = new QProcess(parent);
        // The result comes later, when the window may be gone. The guard then reads null, which
        // zoneEcran accepts as a parent.
        QPointer<QWidget> garde(parent);
        QObject::connect(processus, &QProcess::finished, processus,
                         [processus, garde, chemin](int code, QProcess::ExitStatus etat) {
                             if (etat != QProcess::NormalExit || code != 0)
                                 afficherRepli(garde, chemin);
                             processus->deleteLater();
                         });
        QObject::connect(processus, &QProcess::errorOccurred, processus,
                         [processus, garde, chemin](QProcess::ProcessError erreur) {
                             // A program that fails to start emits no finished(), so the fallback
                             // and the deletion happen here. A crash does emit finished();
                             // handling it here too would open the window twice.
                             if (erreur == QProcess::FailedToStart) {
                                 afficherRepli(garde, chemin);
                                 processus->deleteLater();
                             }
                         });
        processus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus->start(programme, {chemin});
        // The outcome is not known yet, so messageEchec is not shown on this route.
        return;
    }
    // When the file itself is missing, the message is all the user gets, since there is nothing to
    // show in a window.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin))) {
        MessagePlain(parent, messageEchec);
        if (QFileInfo::exists(chemin))
            afficherRepli(parent, chemin);
    }
}

} // namespace kelvano
