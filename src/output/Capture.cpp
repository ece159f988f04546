// Snapshot export and printing.
#include "Capture.h"

#include "app/GridRenderer.h"
#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/Conversions.h"
#include "output/FichierBitmap.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>

namespace kelvano {

namespace {

// Owns the window's printer: a child object, released with the window.
class PorteImprimante : public QObject
{
    Q_OBJECT
public:
    explicit PorteImprimante(QObject *parent)
        : QObject(parent), printer(QPrinter::HighResolution)
    {
        setObjectName(QStringLiteral("imprimante"));
    }
    QPrinter printer;
};

// SavePictureDialog1: the chosen name, or empty when cancelled.
QString choisirFichierImage(TForm1 &form)
{
    QFileDialog dialogue(&form, QStringLiteral("Sauver une Image de Mot-Croisé"));
    dialogue.setObjectName(QStringLiteral("SavePictureDialog1"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters({QStringLiteral("Fichier Image (*.bmp)"), QStringLiteral("Bitmaps(*.bmp)")});
    dialogue.setDefaultSuffix(QStringLiteral("BMP"));
    if (form.SavePictureDialogFile.isEmpty())
        dialogue.setDirectory(QDir::currentPath());
    else
        dialogue.selectFile(form.SavePictureDialogFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    // Whatever the dialog did with the suffix, a bare name gets ".BMP".
    const QString nom = avecExtensionBmp(dialogue.selectedFiles().constFirst());
    form.SavePictureDialogFile = nom;
    return nom;
}

} // namespace

QString messageImprimante(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    {
        const QString fichier = printer.outputFileName();
        const bool dossier = QFileInfo(QFileInfo(fichier).absolutePath()).isDir();
        return erreurCreation(fichier, dossier ? QStringLiteral("Accès refusé") : raisonEchecFichier(fichier, true, ENOENT));
    }
    // No printer at all: Qt falls back on a PDF printer that has no file.
    if (printer.printerName().isEmpty())
        return QStringLiteral("Il n'y a pas d'imprimante par défaut actuellement sélectionnée");
    return QStringLiteral("L'imprimante sélectionnée n'est pas valide");
}

BarreMasquee::BarreMasquee(TForm1 &form)
    : m_form(form), m_dejaMasquee(form.CoolBar1->isHidden())
{
    const QPoint avant = form.SG1->mapTo(&form, QPoint(0, 0));
    form.CoolBar1->hide();
    if (form.layout())
        form.layout()->activate();
    // An overlay placed in window coordinates follows the grid up; one that
    // lives inside the grid moves with it by itself.
    QWidget *panneau = form.findChild<QWidget *>(QStringLiteral("PanImg"));
    if (panneau && panneau != form.SG1 && !form.SG1->isAncestorOf(panneau)) {
        m_panneau = panneau;
        m_placePanneau = panneau->pos();
        panneau->move(panneau->pos() + form.SG1->mapTo(&form, QPoint(0, 0)) - avant);
    }
}

BarreMasquee::~BarreMasquee()
{
    if (!m_dejaMasquee)
        m_form.CoolBar1->show();
    if (m_form.layout())
        m_form.layout()->activate();
    if (m_panneau)
        m_panneau->move(m_placePanneau);
}

QPrinter &PrinterSetupDialog1(TForm1 &form)
{
    auto *porte = form.findChild<PorteImprimante *>(QStringLiteral("imprimante"),
                                                    Qt::FindDirectChildrenOnly);
    if (!porte)
        porte = new PorteImprimante(&form);
    return porte->printer;
}

void capturerGrille(TForm1 &form)
{
    // Rendered from the document, not grabbed from the window: the whole
    // grid whatever the window's size and scroll.
    const QImage image = GridRenderer::snapshot(form.document());
    QGuiApplication::clipboard()->setImage(image);
    form.Image10 = image;
}

void imprimerImage(QPrinter &printer, const QImage &image)
{
    QPainter p;
    if (!p.begin(&printer))
        throw KelvanoError(messageImprimante(printer));
    const QRect cible = rectImpression(image.size(), QSize(printer.width(), printer.height()),
                                       printer.resolution());
    // Shrunk below one dot per pixel, lines and letters would drop out.
    if (cible.width() < image.width())
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(cible, image);
    if (!p.end())
        throw KelvanoError(messageImprimante(printer));
}

bool imprimerFichier(QPrinter &printer, const QString &chemin)
{
    if (!QFileInfo::exists(chemin))
        return false;
    QImageReader lecteur(chemin);
    const QImage image = lecteur.read();
    if (image.isNull())
        return false;
    imprimerImage(printer, image);
    return true;
}

void TForm1::SauvImgClick()
{
    runHandler(this, [this] {
        const BarreMasquee masque(*this);
        if (!Confirmation(this, QStringLiteral("Voulez-vous Sauver l'Image du Mot-Croisé?\n"
                                               "Si Oui, veuillez patienter pendant la sauvegarde.")))
            return;
        const QString nom = choisirFichierImage(*this);
        if (nom.isEmpty())
            return;
        capturerGrille(*this);
        const QString erreur = ecrireBitmap(Image10, nom);
        if (!erreur.isEmpty())
            throw KelvanoError(erreur);
    });
}

void TForm1::ImprimerClick()
{
    runHandler(this, [this] {
        QPrinter &printer = PrinterSetupDialog1(*this);
        {
            // Its answer does not matter: whatever printer it leaves selected is used.
            QPrintDialog dialogue(&printer, this);
            dialogue.setObjectName(QStringLiteral("PrinterSetupDialog1"));
            dialogue.exec();
        }
        const BarreMasquee masque(*this);
        if (!Confirmation(this, QStringLiteral("Voulez-vous Imprimer l'Image du Mot-Croisé?\n"
                                               " Si oui, veuillez patienter pendant le procésus.")))
            return;
        capturerGrille(*this);
        const QString erreur = ecrireBitmap(Image10, NomFichierImpression);
        if (!erreur.isEmpty())
            throw KelvanoError(erreur);
        imprimerFichier(printer, NomFichierImpression);
    });
}

} // namespace kelvano

#include "Capture.moc"
