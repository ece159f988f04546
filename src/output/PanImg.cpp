// The picture laid over a block of cells.
#include "PanImg.h"

#include "DecodeurImage.h"
#include "app/GridRenderer.h"
#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/Conversions.h"
#include "document/LectureFichier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kelvano {

namespace {

// Box values are meant to be one or two digits; a hand-edited file may hold
// anything, so keep the pixel values far from overflow.
int borne(long long v)
{
    return int(std::clamp(v, -1'000'000LL, 1'000'000LL));
}

int largeurDe(int v) { return borne(v * 72LL); }
int gaucheDe(int v) { return borne(v * 72LL - 71); }
int hautDe(int v) { return borne(v * 72LL - 30); }

struct Regle
{
    QString PictureOverlay::*texte;
    int PictureOverlay::*dimension;
    int (*valeur)(int);
};

const Regle regleEdit4{&PictureOverlay::Edit4, &PictureOverlay::Width, largeurDe};
const Regle regleEdit1{&PictureOverlay::Edit1, &PictureOverlay::Height, largeurDe};
const Regle regleEdit6{&PictureOverlay::Edit6, &PictureOverlay::Left, gaucheDe};
const Regle regleEdit5{&PictureOverlay::Edit5, &PictureOverlay::Top, hautDe};

// One box's change: its text is kept as typed, and only its own dimension
// follows; a text that is not an integer leaves the dimension as it was.
void appliquerRegle(TForm1 &form, QLineEdit *boite, const Regle &regle)
{
    PictureOverlay &o = form.document().image;
    o.*regle.texte = boite->text();
    form.marquerModifie({}, boite);
    runHandler(&form, [&] { o.*regle.dimension = regle.valeur(StrToInt(boite->text())); });
    if (form.PanImg)
        form.PanImg->actualiser();
}

} // namespace

QStringList filtresImage()
{
    struct Format { const char *ext; const char *description; };
    static const Format formats[] = {
        {"jpg", "Fichier image JPEG"}, {"jpeg", "Fichier image JPEG"}, {"gif", "Image GIF"},
        {"bmp", "Bitmaps"}, {"ico", "Icônes"}, {"emf", "Métafichiers évolués"},
        {"wmf", "Métafichiers"}, {"tif", "Images TIFF"}, {"tiff", "Images TIFF"},
        {"png", "Images PNG"},
    };
    QStringList motifs;
    for (const QString &ext : extensionsImage())
        motifs << QStringLiteral("*.") + ext;
    QStringList filtres{QStringLiteral("Tous (%1)").arg(motifs.join(QLatin1Char(' ')))};
    for (const Format &f : formats)
        filtres << QStringLiteral("%1 (*.%2)").arg(QString::fromUtf8(f.description), QLatin1String(f.ext));
    return filtres;
}

QString conseilTailleImage()
{
    return QStringLiteral("Entrer une image de taille préférencielle: \nPour Minimum 1 case: 72px sur 72px\n"
                          "Pour Maximum 8 cases sur 6 cases: 576px sur 432px\n"
                          "Voir la notice pour les tailles exactes.");
}

void chargerImage(TForm1 &form, const QString &chemin)
{
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix();
    // The extension is judged before the file is even opened.
    if (!extensionImageConnue(suffixe))
        throw KelvanoError(messageExtensionInconnue(suffixe));
    QByteArray octets;
    QString erreur;
    if (!lireFichierUtilisateur(chemin, TailleMaxFichierUtilisateur, &octets, &erreur))
        throw KelvanoError(messageOuvertureImpossible(chemin, erreur));
    const QImage image = decoderImage(octets, suffixe, &erreur);
    if (image.isNull())
        throw KelvanoError(messageImageNonValide(chemin));

    GridDocument &doc = form.document();
    PictureOverlay &o = doc.image;
    o.picture = image;
    o.fileBytes = octets; // saved unchanged with the puzzle
    o.fileSuffix = suffixe.toLower();
    // One cell's size at the grid's top-left; the boxes are left as they are.
    o.Left = 0;
    o.Top = 42;
    o.Height = 72;
    o.Width = 72;
    o.Shown = true;
    doc.NomImage = info.fileName();
    form.marquerModifie();
    if (form.PanImg)
        form.PanImg->actualiser();
}

// ---------------------------------------------------------------------------

TImage3::TImage3(TForm1 *form, TPanImg *panneau)
    : QWidget(panneau), m_form(form)
{
    setObjectName(QStringLiteral("Image3"));
    setAccessibleName(QStringLiteral("Image"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage3::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const GridDocument &doc = m_form->document();
    p.fillRect(rect(), Qt::white);
    // The renderer works in the grid's content coordinates.
    p.translate(-doc.image.contentLeft(), -doc.image.contentTop());
    GridRenderer::drawOverlay(p, doc);
}

void TImage3::mousePressEvent(QMouseEvent *e)
{
    // The window moves once the mouse is dragged: starting the system move
    // on the press itself would swallow the double-click that removes the
    // picture.
    m_appuye = e->button() == Qt::LeftButton;
    m_appui = e->globalPosition().toPoint();
    e->accept();
}

void TImage3::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    if (!m_appuye || !(e->buttons() & Qt::LeftButton))
        return;
    if ((e->globalPosition().toPoint() - m_appui).manhattanLength() < QApplication::startDragDistance())
        return;
    m_appuye = false;
    m_form->Image3MouseDown();
}

void TImage3::mouseReleaseEvent(QMouseEvent *e)
{
    m_appuye = false;
    e->accept();
}

void TImage3::mouseDoubleClickEvent(QMouseEvent *e)
{
    m_appuye = false;
    e->accept();
    if (e->button() == Qt::LeftButton)
        m_form->Image3DblClick();
}

TPanImg::TPanImg(TForm1 *form)
    : QWidget(form->grid()->viewport()), m_form(form)
{
    setObjectName(QStringLiteral("PanImg"));
    setAccessibleName(QStringLiteral("Image de la grille"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    Image3 = new TImage3(form, this);
    connect(form->grid(), &StringGrid::scrolled, this, &TPanImg::actualiser);
    actualiser();
}

void TPanImg::actualiser()
{
    const PictureOverlay &o = m_form->document().image;
    const QPoint coin = QPoint(o.contentLeft(), o.contentTop()) - m_form->grid()->contentOffset();
    setGeometry(coin.x(), coin.y(), std::clamp(o.Width, 0, QWIDGETSIZE_MAX),
                std::clamp(o.Height, 0, QWIDGETSIZE_MAX));
    setVisible(o.Shown);
    raise(); // above the cell editor too
    Image3->update();
}

void TPanImg::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Image3->setGeometry(rect());
}

// ---------------------------------------------------------------------------

void TForm1::ChargImgClick()
{
    // The panel shows first, empty if no picture was loaded yet, and stays
    // shown whatever the dialog's outcome.
    m_doc.image.Shown = true;
    if (PanImg)
        PanImg->actualiser();
    MessagePlain(this, conseilTailleImage());

    QFileDialog dialogue(this, QStringLiteral("Charger une image de Mot-Croisé"));
    dialogue.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilters(filtresImage());
    dialogue.setDirectory(OpenPictureDialogFile.isEmpty() ? QDir::currentPath()
                                                          : QFileInfo(OpenPictureDialogFile).absolutePath());
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return; // NomImage keeps naming the picture shown, or "0" if none
    OpenPictureDialogFile = dialogue.selectedFiles().constFirst();
    runHandler(this, [this] { chargerImage(*this, OpenPictureDialogFile); });
}

void TForm1::Edit4Change() { appliquerRegle(*this, Edit4, regleEdit4); }
void TForm1::Edit1Change() { appliquerRegle(*this, Edit1, regleEdit1); }
void TForm1::Edit6Change() { appliquerRegle(*this, Edit6, regleEdit6); }
void TForm1::Edit5Change() { appliquerRegle(*this, Edit5, regleEdit5); }

void TForm1::Image3DblClick()
{
    // Each box whose text changes applies its rule: 72 x 72 at left 1, top 42.
    for (QLineEdit *boite : {Edit4, Edit1, Edit6, Edit5})
        boite->setText(QStringLiteral("1"));
    PictureOverlay &o = m_doc.image;
    o.Width = 72;
    o.Height = 72;
    o.Shown = false;
    o.picture = QImage();
    o.fileBytes.clear();
    o.fileSuffix.clear();
    // No picture left: the next save must not name one.
    m_doc.NomImage = QStringLiteral("0");
    marquerModifie();
    if (PanImg)
        PanImg->actualiser();
}

void TForm1::actualiserImage()
{
    // After a load the boxes hold the file's texts; the place and size follow
    // them, each text that is an integer applying its rule.
    PictureOverlay &o = m_doc.image;
    for (const Regle *regle : {&regleEdit6, &regleEdit5, &regleEdit4, &regleEdit1})
        if (const std::optional<int> v = convertirEntier(o.*regle->texte))
            o.*regle->dimension = regle->valeur(*v);
    if (PanImg)
        PanImg->actualiser();
}

} // namespace kelvano
