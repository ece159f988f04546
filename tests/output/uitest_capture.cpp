// Snapshot export and printing through the main window's commands.
#include "app/GridRenderer.h"
#include "app/Messages.h"
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "output/Capture.h"
#include "output/FichierBitmap.h"

#include "common/ModalAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>
#include <QtTest>

using namespace kelvano;

namespace {

// Answers a command's windows in order, noting whether the tool bar was
// hidden while each was up.
class Script : public ModalAnswerer
{
public:
    Script(TForm1 &form, QList<ModalStep> etapes) : ModalAnswerer(std::move(etapes))
    {
        observer = [this, &form](QWidget *) { barreMasquee << form.CoolBar1->isHidden(); };
    }
    QList<bool> barreMasquee;
};

// `etape`, on a window that must be a `T`.
template<typename T>
ModalStep sur(ModalStep etape)
{
    return [etape](QWidget *w) {
        if (!qobject_cast<T *>(w))
            QTest::qFail(qPrintable(QStringLiteral("unexpected window \"%1\"").arg(w->windowTitle())),
                         __FILE__, __LINE__);
        etape(w);
    };
}

ModalStep echap()
{
    return sur<QMessageBox>([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
}

ModalStep dialogueImpression(bool accepter)
{
    return sur<QPrintDialog>(accepter ? acceptDialog() : rejectDialog());
}

const QString Confirmer = QStringLiteral("Voulez-vous Sauver l'Image du Mot-Croisé?\n"
                                         "Si Oui, veuillez patienter pendant la sauvegarde.");
const QString ConfirmerImpression = QStringLiteral("Voulez-vous Imprimer l'Image du Mot-Croisé?\n"
                                                   " Si oui, veuillez patienter pendant le procésus.");

// A puzzle with letters, definitions in the first and last cells and
// markers, on a grid of the given size.
void remplir(TForm1 &form, int colonnes, int rangs)
{
    GridDocument &doc = form.document();
    form.Edit2->setText(QString::number(colonnes));
    form.Edit3->setText(QString::number(rangs));
    QCOMPARE(doc.ColCount(), colonnes);
    QCOMPARE(doc.RowCount(), rangs);
    doc.CouleurFond = 0x00FFFF; // yellow, easy to find
    for (int c = 0; c < colonnes; ++c)
        for (int r = 0; r < rangs; ++r)
            doc.setCell(c, r, (c + r) % 3 ? QString(QChar(u'A' + (c * 7 + r) % 26)) : QString());
    doc.setCell(0, 0, QStringLiteral("GRAND\r\nLAC\r\n") + LigneTrait + QStringLiteral("\r\nFLEUVE\r\n"));
    doc.setCell(colonnes - 1, rangs - 1, QStringLiteral("FIN\r\n"));
    auto fleche = [&doc](int genre, int c, int r) {
        TImg f;
        f.Tag = genre;
        f.Left = c * Pas + (genre <= gfDB ? 71 : genre == gfB ? 10 : 40);
        f.Top = r * Pas + (genre == gfD ? 4 : genre == gfDB ? 30 : 71);
        doc.Fleches.append(f);
    };
    fleche(gfD, 0, 0);
    fleche(gfB, 0, 0);
    fleche(gfD, colonnes - 2, rangs - 1); // over the last cell
    form.grid()->repaintAll();
}

QImage enRgb32(const QImage &i) { return i.convertToFormat(QImage::Format_RGB32); }

// The pages and the first picture of a PDF written by Qt: its size in
// pixels, and where the first page places it, in points from the page's
// bottom-left corner.
struct Pdf
{
    int pages = 0;
    QSize image;
    QRectF place;
};

// The content stream of object `numero`, inflated when it is compressed.
QByteArray fluxPdf(const QByteArray &pdf, int numero)
{
    const qsizetype objet = pdf.indexOf("\n" + QByteArray::number(numero) + " 0 obj");
    const qsizetype mot = objet < 0 ? -1 : pdf.indexOf("stream", objet);
    if (mot < 0)
        return {};
    qsizetype debut = mot + 6;
    if (pdf.at(debut) == '\r')
        ++debut;
    if (pdf.at(debut) == '\n')
        ++debut;
    const QByteArray donnees = pdf.mid(debut, pdf.indexOf("endstream", debut) - debut);
    if (!pdf.mid(objet, mot - objet).contains("/FlateDecode"))
        return donnees;
    // qUncompress wants the zlib data after a size, which it grows if too small.
    QByteArray avecTaille(4, '\0');
    qToBigEndian<quint32>(quint32(donnees.size() * 8), avecTaille.data());
    return qUncompress(avecTaille + donnees);
}

// Follows the transformation matrices of a content stream (q, Q, cm) to the
// first picture it draws (Do): the unit square that picture fills.
QRectF placePremiereImage(const QByteArray &contenu)
{
    QTransform ctm;
    QList<QTransform> pile;
    QList<double> nombres;
    for (const QByteArray &mot : contenu.simplified().split(' ')) {
        bool nombre = false;
        const double v = mot.toDouble(&nombre);
        if (nombre) {
            nombres << v;
            continue;
        }
        if (mot == "q") {
            pile << ctm;
        } else if (mot == "Q" && !pile.isEmpty()) {
            ctm = pile.takeLast();
        } else if (mot == "cm" && nombres.size() >= 6) {
            const double *m = nombres.constData() + nombres.size() - 6;
            ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
        } else if (mot == "Do") {
            return ctm.mapRect(QRectF(0, 0, 1, 1));
        }
        if (!mot.startsWith('/'))
            nombres.clear();
    }
    return {};
}

Pdf lirePdf(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    const QString texte = QString::fromLatin1(octets);
    Pdf pdf;
    pdf.pages = int(texte.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    const QRegularExpressionMatch m = QRegularExpression(
        QStringLiteral("/Subtype\\s*/Image[^>]*?/Width\\s+(\\d+)[^>]*?/Height\\s+(\\d+)")).match(texte);
    if (m.hasMatch())
        pdf.image = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    const QRegularExpressionMatch contenu =
        QRegularExpression(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R")).match(texte);
    if (contenu.hasMatch())
        pdf.place = placePremiereImage(fluxPdf(octets, contenu.captured(1).toInt()));
    return pdf;
}

// The printable area of `printer` in PDF points from the page's bottom-left.
QRectF zoneImprimable(const QPrinter &printer)
{
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Point);
    const QRectF zone = printer.pageLayout().paintRect(QPageLayout::Point);
    return QRectF(zone.left(), page.height() - zone.bottom(), zone.width(), zone.height());
}

} // namespace

class UiTestSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tailleEntiere_data();
    void tailleEntiere();
    void commeALEcran();
    void grilleDefilee();
    void imagePosee();
    void exportFichier_data();
    void exportFichier();
    void exportRefuse_data();
    void exportRefuse();
    void exportImpossible();
    void impression_data();
    void impression();
    void impressionRefusee();
    void impressionImpossible();
    void imprimanteEnErreur();
    void impressionPdf_data();
    void impressionPdf();
    void impressionReduite();
    void sansImprimante();

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_ancienDossier;
};

void UiTestSnapshot::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    m_ancienDossier = QDir::currentPath();
    QDir::setCurrent(m_dossier->path());
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::clipboard()->setText(QStringLiteral("avant"));
}

void UiTestSnapshot::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_ancienDossier);
    m_dossier.reset();
}

void UiTestSnapshot::tailleEntiere_data()
{
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("rangs");
    QTest::newRow("17 x 10") << 17 << 10;
    QTest::newRow("30 x 30, plus grande que la fenêtre") << 30 << 30;
    QTest::newRow("30 x 3") << 30 << 3;
}

void UiTestSnapshot::tailleEntiere()
{
    QFETCH(int, colonnes);
    QFETCH(int, rangs);
    remplir(*m_form, colonnes, rangs);
    capturerGrille(*m_form);
    const QImage &image = m_form->Image10;
    QCOMPARE(image.size(), QSize(colonnes * 72, rangs * 72));
    // The last cell, a definition, is there with its background and text.
    const int x = (colonnes - 1) * Pas;
    const int y = (rangs - 1) * Pas;
    QCOMPARE(QColor(image.pixel(x + 60, y + 60)), QColor(Qt::yellow));
    bool texte = false;
    for (int yy = y; yy < y + 15 && !texte; ++yy)
        for (int xx = x + 4; xx < x + 70 && !texte; ++xx)
            texte = qGray(image.pixel(xx, yy)) < 100;
    QVERIFY2(texte, "the last cell's definition text is missing");
    // The last grid lines close the picture on the right and at the bottom.
    QCOMPARE(QColor(image.pixel(image.width() - 1, 10)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(10, image.height() - 1)), QColor(Qt::black));
    // The D marker lying over the last cell shows on its yellow.
    QCOMPARE(QColor(image.pixel((colonnes - 2) * Pas + 71 + 12, (rangs - 1) * Pas + 4 + 7)),
             QColor(Qt::black));
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), enRgb32(image));
}

void UiTestSnapshot::commeALEcran()
{
    remplir(*m_form, 17, 10);
    StringGrid *grille = m_form->grid();
    grille->setCurrentCell(16, 9);
    grille->setCurrentCell(0, 0);
    QCOMPARE(grille->contentOffset(), QPoint(0, 0));
    QWidget *vue = grille->viewport();
    const QImage ecran = enRgb32(vue->grab().toImage());
    capturerGrille(*m_form);
    const QImage image = enRgb32(m_form->Image10);
    int comparees = 0;
    for (int c = 0; c < 17; ++c) {
        for (int r = 0; r < 10; ++r) {
            const QRect cellule(c * Pas, r * Pas, Pas, Pas);
            if ((c == 0 && r == 0) || !QRect(QPoint(0, 0), ecran.size()).contains(cellule))
                continue; // the current cell is marked on screen only
            QVERIFY2(ecran.copy(cellule) == image.copy(cellule),
                     qPrintable(QStringLiteral("cell %1, %2 differs from the screen").arg(c).arg(r)));
            ++comparees;
        }
    }
    QVERIFY2(comparees >= 100, qPrintable(QString::number(comparees)));
}

void UiTestSnapshot::grilleDefilee()
{
    remplir(*m_form, 30, 30);
    capturerGrille(*m_form);
    const QImage avant = m_form->Image10;
    m_form->grid()->setCurrentCell(29, 29);
    QVERIFY(m_form->grid()->contentOffset() != QPoint(0, 0));
    capturerGrille(*m_form);
    QCOMPARE(m_form->Image10, avant);
}

void UiTestSnapshot::imagePosee()
{
    remplir(*m_form, 17, 10);
    // A 3 x 2-cell picture from column 4, row 2 (counted from 1).
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    GridDocument &doc = m_form->document();
    doc.image.picture = photo;
    doc.image.Shown = true;
    m_form->Edit4->setText(QStringLiteral("3"));
    m_form->Edit1->setText(QStringLiteral("2"));
    m_form->Edit6->setText(QStringLiteral("4"));
    m_form->Edit5->setText(QStringLiteral("2"));
    m_form->actualiserImage();
    auto *panneau = m_form->findChild<QWidget *>(QStringLiteral("PanImg"));
    QVERIFY(panneau && panneau->isVisible());
    const QRect place = panneau->geometry();
    const QRect bloc(3 * Pas - 1, 1 * Pas - 1, 3 * Pas, 2 * Pas);

    m_form->grid()->setCurrentCell(16, 9);
    m_form->grid()->setCurrentCell(0, 0);
    const QImage ecran = enRgb32(m_form->grid()->viewport()->grab().toImage());
    QVERIFY(ecran.rect().contains(bloc));
    Script script(*m_form, {pressOk(), chooseFile(m_dossier->filePath(QStringLiteral("p.bmp")))});
    m_form->SauvImgClick();
    QVERIFY(script.done());
    const QImage image = enRgb32(m_form->Image10);
    QCOMPARE(QColor(image.pixel(bloc.center())), QColor(Qt::red));
    QCOMPARE(image.copy(bloc), ecran.copy(bloc));
    // Around the block, the cells are those of the screen too.
    const QRect autour = bloc.adjusted(-Pas, 0, Pas, Pas);
    QCOMPARE(image.copy(autour), ecran.copy(autour));
    // Back at its place after the command.
    QCOMPARE(panneau->geometry(), place);
}

void UiTestSnapshot::exportFichier_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("bmp") << QStringLiteral("grille.bmp") << QStringLiteral("grille.bmp");
    QTest::newRow("jpg reste un bitmap") << QStringLiteral("grille.jpg") << QStringLiteral("grille.jpg");
    QTest::newRow("sans extension") << QStringLiteral("grille") << QStringLiteral("grille.BMP");
}

void UiTestSnapshot::exportFichier()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    remplir(*m_form, 17, 10);
    const QString chemin = m_dossier->filePath(nom);
    Script script(*m_form, {pressOk(), chooseFile(chemin)});
    m_form->SauvImgClick();
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{Confirmer});
    QCOMPARE(script.barreMasquee, (QList<bool>{true, true}));
    QVERIFY(!m_form->CoolBar1->isHidden());

    const QString attendu = m_dossier->filePath(fichier);
    QVERIFY2(QFile::exists(attendu), qPrintable(QDir(m_dossier->path()).entryList().join(u',')));
    QFile f(attendu);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("BM"));
    f.close();
    QImageReader lecteur(attendu);
    lecteur.setDecideFormatFromContent(true);
    QCOMPARE(lecteur.format(), QByteArray("bmp"));
    const QImage lue = lecteur.read();
    QCOMPARE(lue.size(), QSize(1224, 720));
    QCOMPARE(enRgb32(lue), enRgb32(GridRenderer::snapshot(m_form->document())));
    QCOMPARE(enRgb32(m_form->Image10), enRgb32(lue));
    QCOMPARE(enRgb32(QApplication::clipboard()->image()), enRgb32(lue));
    QCOMPARE(m_form->SavePictureDialogFile, attendu);
}

void UiTestSnapshot::exportRefuse_data()
{
    QTest::addColumn<bool>("confirme");
    QTest::newRow("Non à la confirmation (Echap)") << false;
    QTest::newRow("dialogue de fichier annulé") << true;
}

void UiTestSnapshot::exportRefuse()
{
    QFETCH(bool, confirme);
    remplir(*m_form, 17, 10);
    Script script(*m_form, confirme ? QList<ModalStep>{pressOk(), sur<QFileDialog>(rejectDialog())}
                                    : QList<ModalStep>{echap()});
    m_form->SauvImgClick();
    QVERIFY(script.done());
    QVERIFY(!m_form->CoolBar1->isHidden());
    QCOMPARE(QDir(m_dossier->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
    QVERIFY(m_form->Image10.isNull());
}

void UiTestSnapshot::exportImpossible()
{
    remplir(*m_form, 17, 10);
    const QString chemin = m_dossier->filePath(QStringLiteral("absent/grille.bmp"));
    Script script(*m_form, {pressOk(), chooseFile(chemin), pressOk()});
    m_form->SauvImgClick();
    QVERIFY(script.done());
    QCOMPARE(script.texts().size(), 2);
    QCOMPARE(script.texts().at(1), QStringLiteral("Impossible de créer le fichier \"%1\". "
                                                   "Le chemin d'accès spécifié est introuvable.")
                                        .arg(QDir::toNativeSeparators(chemin)));
    // The error box comes once the tool bar is back.
    QCOMPARE(script.barreMasquee, (QList<bool>{true, true, false}));
    QVERIFY(!m_form->CoolBar1->isHidden());
    QVERIFY(!QFile::exists(chemin));
}

void UiTestSnapshot::impression_data()
{
    QTest::addColumn<bool>("accepter");
    QTest::newRow("dialogue d'impression accepté") << true;
    QTest::newRow("dialogue d'impression annulé, on imprime quand même") << false;
}

void UiTestSnapshot::impression()
{
    QFETCH(bool, accepter);
    remplir(*m_form, 17, 10);
    // A stale file of that name is replaced.
    QFile vieux(QStringLiteral("IMP.bmp"));
    QVERIFY(vieux.open(QIODevice::WriteOnly));
    vieux.write("vieux");
    vieux.close();
    const QString pdf = m_dossier->filePath(QStringLiteral("grille.pdf"));
    PrinterSetupDialog1(*m_form).setOutputFileName(pdf);
    Script script(*m_form, {dialogueImpression(accepter), pressOk()});
    m_form->ImprimerClick();
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{ConfirmerImpression});
    // The tool bar goes only after the printer-setup dialog.
    QCOMPARE(script.barreMasquee, (QList<bool>{false, true}));
    QVERIFY(!m_form->CoolBar1->isHidden());

    const QImage imp(m_dossier->filePath(QStringLiteral("IMP.bmp")), "bmp");
    QCOMPARE(imp.size(), QSize(1224, 720));
    QCOMPARE(enRgb32(imp), enRgb32(GridRenderer::snapshot(m_form->document())));
    QCOMPARE(enRgb32(QApplication::clipboard()->image()), enRgb32(imp));

    const Pdf lu = lirePdf(pdf);
    QCOMPARE(lu.pages, 1);
    QCOMPARE(lu.image, QSize(1224, 720));
    // 12.24 inches at 1/100 inch per pixel: the whole printable width.
    const QRectF zone = zoneImprimable(PrinterSetupDialog1(*m_form));
    QVERIFY2(qAbs(lu.place.width() - zone.width()) < 0.5, qPrintable(QString::number(lu.place.width())));
}

void UiTestSnapshot::impressionRefusee()
{
    remplir(*m_form, 17, 10);
    const QString pdf = m_dossier->filePath(QStringLiteral("grille.pdf"));
    PrinterSetupDialog1(*m_form).setOutputFileName(pdf);
    Script script(*m_form, {dialogueImpression(true), pressButton(QMessageBox::No)});
    m_form->ImprimerClick();
    QVERIFY(script.done());
    QVERIFY(!m_form->CoolBar1->isHidden());
    QVERIFY(!QFile::exists(QStringLiteral("IMP.bmp")));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
}

void UiTestSnapshot::impressionImpossible()
{
    remplir(*m_form, 17, 10);
    // A folder in the way: "IMP.bmp" cannot be written, whoever runs the test.
    QVERIFY(QDir(m_dossier->path()).mkdir(QStringLiteral("IMP.bmp")));
    const QString pdf = m_dossier->filePath(QStringLiteral("grille.pdf"));
    PrinterSetupDialog1(*m_form).setOutputFileName(pdf);
    Script script(*m_form, {dialogueImpression(false), pressOk(), pressOk()});
    m_form->ImprimerClick();
    QVERIFY(script.done());
    QCOMPARE(script.texts().size(), 2);
    QCOMPARE(script.texts().at(1),
             QStringLiteral("Impossible de créer le fichier \"%1\". Accès refusé.")
                 .arg(QDir::toNativeSeparators(m_dossier->filePath(QStringLiteral("IMP.bmp")))));
    QVERIFY(!m_form->CoolBar1->isHidden());
    QVERIFY(!QFile::exists(pdf));
}

void UiTestSnapshot::imprimanteEnErreur()
{
    remplir(*m_form, 17, 10);
    const QString pdf = m_dossier->filePath(QStringLiteral("absent/grille.pdf"));
    PrinterSetupDialog1(*m_form).setOutputFileName(pdf);
    Script script(*m_form, {dialogueImpression(false), pressOk(), pressOk()});
    m_form->ImprimerClick();
    QVERIFY(script.done());
    QCOMPARE(script.texts().size(), 2);
    QCOMPARE(script.texts().at(1), QStringLiteral("Impossible de créer le fichier \"%1\". "
                                                   "Le chemin d'accès spécifié est introuvable.")
                                        .arg(QDir::toNativeSeparators(pdf)));
    QCOMPARE(script.barreMasquee.last(), false);
    QVERIFY(!m_form->CoolBar1->isHidden());
    // The snapshot was taken and saved before the printer failed.
    QVERIFY(QFile::exists(QStringLiteral("IMP.bmp")));
}

void UiTestSnapshot::impressionPdf_data()
{
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("rangs");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QSizeF>("taille"); // points; empty: the printable width
    // 360 x 288 pixels at 1/100 inch: 3.6 x 2.88 inches, 259.2 x 207.36 points.
    for (int dpi : {1200, 600, 300, 72})
        QTest::addRow("5 x 4 à %d dpi", dpi) << 5 << 4 << dpi << QSizeF(259.2, 207.36);
    // 12.24 inches wide: shrunk to the page's width, 7.8 cm at 1200 dpi before.
    for (int dpi : {1200, 600, 300})
        QTest::addRow("17 x 10 à %d dpi", dpi) << 17 << 10 << dpi << QSizeF();
}

// The printed size does not depend on the printer's resolution: the grid
// placed in a PDF printed through Qt's own PDF printer, as "Imprimer dans
// un fichier (PDF)" does.
void UiTestSnapshot::impressionPdf()
{
    QFETCH(int, colonnes);
    QFETCH(int, rangs);
    QFETCH(int, resolution);
    QFETCH(QSizeF, taille);
    remplir(*m_form, colonnes, rangs);
    capturerGrille(*m_form);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_dossier->filePath(QStringLiteral("taille.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(resolution);
    imprimerImage(printer, m_form->Image10);

    const Pdf lu = lirePdf(pdf);
    QCOMPARE(lu.pages, 1);
    const QRectF zone = zoneImprimable(printer);
    if (taille.isEmpty())
        taille = QSizeF(zone.width(), zone.width() * rangs / colonnes);
    QVERIFY2(qAbs(lu.place.width() - taille.width()) < 0.5 && qAbs(lu.place.height() - taille.height()) < 0.5,
             qPrintable(QStringLiteral("placed %1 x %2 pt").arg(lu.place.width()).arg(lu.place.height())));
    // From the top-left corner of the printable area.
    QVERIFY(qAbs(lu.place.left() - zone.left()) < 0.5);
    QVERIFY(qAbs(lu.place.bottom() - zone.bottom()) < 0.5);
}

void UiTestSnapshot::impressionReduite()
{
    // A 30 x 30 grid at 300 dpi needs 6480 printer pixels a side: more than
    // an A4 page; the whole grid is printed, smaller.
    remplir(*m_form, 30, 30);
    capturerGrille(*m_form);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_dossier->filePath(QStringLiteral("reduite.pdf"));
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    imprimerImage(printer, m_form->Image10);
    const Pdf lu = lirePdf(pdf);
    QCOMPARE(lu.pages, 1);
    QCOMPARE(lu.image, QSize(2160, 2160));
    const QRect cible = rectImpression(m_form->Image10.size(), QSize(printer.width(), printer.height()),
                                       printer.resolution());
    QVERIFY(cible.width() < 6480);
    QCOMPARE(cible.width(), cible.height());
    QVERIFY(cible.width() == printer.width() || cible.height() == printer.height());
}

void UiTestSnapshot::sansImprimante()
{
    // What the printer-setup dialog leaves when cancelled on a machine
    // without any printer.
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.printerName().isEmpty())
        QSKIP("this machine has a printer");
    QImage image(216, 216, QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
        imprimerImage(printer, image);
        QFAIL("printing without a printer went through");
    } catch (const KelvanoError &e) {
        QCOMPARE(e.message(), QStringLiteral("Il n'y a pas d'imprimante par défaut actuellement sélectionnée"));
    }
    QCOMPARE(QDir(m_dossier->path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(UiTestSnapshot)
#include "uitest_capture.moc"
