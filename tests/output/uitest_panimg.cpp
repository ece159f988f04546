// The picture overlay on the main window: the four boxes, choosing and
// removing the picture, its place over the cells when the grid scrolls.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "output/PanImg.h"

#include "common/ModalAnswerer.h"
#include "common/TubeNomme.h"
#include "metafile_fixtures.h"

#include <QAccessible>
#include <QFileDialog>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QToolBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvano;

namespace {

// Answers the windows the picture commands open: message boxes get OK; the
// file dialog chooses `fichier`, or is cancelled when it is empty, and its
// title and filters are noted.
class Repondeur : public ModalAnswerer
{
public:
    QString fichier;
    QString titreDialogue;
    QStringList filtresDialogue;
    int dialogues = 0;

    Repondeur()
    {
        defaultStep = [this](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            if (!d)
                return pressOk()(w);
            ++dialogues;
            titreDialogue = d->windowTitle();
            filtresDialogue = d->nameFilters();
            (fichier.isEmpty() ? rejectDialog() : chooseFile(fichier))(w);
        };
    }
};

QImage uni(const QColor &c, int l = 20, int h = 10)
{
    QImage img(l, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

const QString conseil = QStringLiteral(
    "Entrer une image de taille préférencielle: \nPour Minimum 1 case: 72px sur 72px\n"
    "Pour Maximum 8 cases sur 6 cases: 576px sur 432px\nVoir la notice pour les tailles exactes.");

} // namespace

class TestOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsHiddenWithBoxesAtOne();
    void boxRules_data();
    void boxRules();
    void emptiedBoxKeepsItsDimension();
    void chooseShowsPictureAtTopLeftCell();
    void picturesOfEveryFormatCoverTheirBlock_data();
    void picturesOfEveryFormatCoverTheirBlock();
    void cancelOnFirstUseShowsEmptyPanelAndKeepsName();
    void cancelAfterChoiceKeepsPictureAndName();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void doubleClickRemovesPicture();
    void cancelAfterRemovalNamesNoPicture();
    void loadedDocumentPlacesPanelFromBoxes();
    void boxesNamedForScreenReaders_data();
    void boxesNamedForScreenReaders();

private:
    QString ecrire(const QString &nom, const QImage &img, const char *format);
    QString ecrireOctets(const QString &nom, const QByteArray &octets);
    void placerBloc(int l, int h, int c, int r);
    QRgb pixelContenu(const QPoint &contenu); // what the screen shows there
    QPoint coinAttendu() const;

    TForm1 *m_form = nullptr;
    QTemporaryDir *m_dossier = nullptr;
};

void TestOverlay::init()
{
    m_dossier = new QTemporaryDir;
    QVERIFY(m_dossier->isValid());
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // A grid larger than the window, so that it can scroll.
    m_form->Edit2->setText(QStringLiteral("30"));
    m_form->Edit3->setText(QStringLiteral("30"));
    m_form->marquerEnregistre();
}

void TestOverlay::cleanup()
{
    m_form->marquerEnregistre();
    delete m_form;
    m_form = nullptr;
    delete m_dossier;
}

QString TestOverlay::ecrire(const QString &nom, const QImage &img, const char *format)
{
    const QString chemin = m_dossier->filePath(nom);
    QImageWriter ecrivain(chemin, format);
    if (!ecrivain.write(img))
        qWarning() << ecrivain.errorString();
    return chemin;
}

QString TestOverlay::ecrireOctets(const QString &nom, const QByteArray &octets)
{
    const QString chemin = m_dossier->filePath(nom);
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    return chemin;
}

void TestOverlay::placerBloc(int l, int h, int c, int r)
{
    m_form->Edit4->setText(QString::number(l));
    m_form->Edit1->setText(QString::number(h));
    m_form->Edit6->setText(QString::number(c));
    m_form->Edit5->setText(QString::number(r));
}

QRgb TestOverlay::pixelContenu(const QPoint &contenu)
{
    QWidget *vue = m_form->grid()->viewport();
    const QImage ecran = vue->grab().toImage();
    const QPoint p = contenu - m_form->grid()->contentOffset();
    return ecran.pixel(p * ecran.devicePixelRatio());
}

QPoint TestOverlay::coinAttendu() const
{
    const PictureOverlay &o = m_form->document().image;
    return QPoint(o.Left - 2, o.Top - 43) - m_form->grid()->contentOffset();
}

void TestOverlay::boxesNamedForScreenReaders_data()
{
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("nom");
    QTest::newRow("Edit4") << "Edit4" << "Largeur de l'image, en cases";
    QTest::newRow("Edit1") << "Edit1" << "Hauteur de l'image, en cases";
    QTest::newRow("Edit6") << "Edit6" << "Colonne de l'image";
    QTest::newRow("Edit5") << "Edit5" << "Rangée de l'image";
    QTest::newRow("Edit3") << "Edit3" << "Nombre de rangées";
    QTest::newRow("Edit2") << "Edit2" << "Nombre de colonnes";
}

// What a screen reader says of each box of the tool bar: the picture's
// width, height, column and row, and the grid's size, not a nameless field.
void TestOverlay::boxesNamedForScreenReaders()
{
    QFETCH(QString, boite);
    QFETCH(QString, nom);
    auto *champ = m_form->ToolBar1->findChild<QLineEdit *>(boite);
    QVERIFY(champ);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(champ);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::EditableText);
    QCOMPARE(a->text(QAccessible::Name), nom);
    QCOMPARE(a->text(QAccessible::Value), champ->text());
    // No field of the tool bar is left without a name.
    for (QLineEdit *autre : m_form->ToolBar1->findChildren<QLineEdit *>())
        QVERIFY2(!QAccessible::queryAccessibleInterface(autre)->text(QAccessible::Name).isEmpty(),
                 qPrintable(autre->objectName()));
}

void TestOverlay::startsHiddenWithBoxesAtOne()
{
    QVERIFY(m_form->PanImg);
    QCOMPARE(m_form->PanImg->parentWidget(), m_form->grid()->viewport());
    QVERIFY(!m_form->PanImg->isVisible());
    for (QLineEdit *b : {m_form->Edit4, m_form->Edit1, m_form->Edit6, m_form->Edit5})
        QCOMPARE(b->text(), QStringLiteral("1"));
    QCOMPARE(m_form->document().NomImage, QStringLiteral("0"));
    QVERIFY(!m_form->PanImg->accessibleName().isEmpty());
}

void TestOverlay::boxRules_data()
{
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("r");
    QTest::addColumn<QRect>("fenetre"); // left, top, width, height in window terms
    QTest::newRow("3 x 2 at column 5 row 4") << 3 << 2 << 5 << 4 << QRect(289, 258, 216, 144);
    QTest::newRow("one cell at 1, 1") << 1 << 1 << 1 << 1 << QRect(1, 42, 72, 72);
    QTest::newRow("largest spinner block") << 8 << 6 << 1 << 1 << QRect(1, 42, 576, 432);
    QTest::newRow("typed zeros") << 0 << 0 << 0 << 0 << QRect(-71, -30, 0, 0);
    QTest::newRow("typed 99 beyond spinners") << 99 << 2 << 99 << 4 << QRect(99 * 72 - 71, 258, 99 * 72, 144);
}

void TestOverlay::boxRules()
{
    QFETCH(int, l);
    QFETCH(int, h);
    QFETCH(int, c);
    QFETCH(int, r);
    QFETCH(QRect, fenetre);
    Repondeur repondeur;
    // A box only applies its rule when its text changes: start elsewhere.
    placerBloc(2, 2, 2, 2);
    placerBloc(l, h, c, r);
    const PictureOverlay &o = m_form->document().image;
    QCOMPARE(QRect(o.Left, o.Top, o.Width, o.Height), fenetre);
    QCOMPARE(o.Edit4, QString::number(l));
    QCOMPARE(o.Edit1, QString::number(h));
    QCOMPARE(o.Edit6, QString::number(c));
    QCOMPARE(o.Edit5, QString::number(r));
    QVERIFY(m_form->estModifie());
    QVERIFY(repondeur.boxes.isEmpty());
    // The rules apply while hidden; once shown the panel lies on its block in
    // the grid's content, and keeps to it when the grid scrolls.
    QVERIFY(!m_form->PanImg->isVisible());
    m_form->ChargImgClick(); // cancelled: the empty white panel shows
    QVERIFY(m_form->PanImg->isVisible());
    QCOMPARE(m_form->PanImg->geometry(), QRect(fenetre.topLeft() - QPoint(2, 43), fenetre.size()));
    m_form->grid()->horizontalScrollBar()->setValue(3);
    m_form->grid()->verticalScrollBar()->setValue(2);
    QCOMPARE(m_form->grid()->contentOffset(), QPoint(3 * 72, 2 * 72));
    QCOMPARE(m_form->PanImg->geometry(),
             QRect(fenetre.topLeft() - QPoint(2, 43) - QPoint(3 * 72, 2 * 72), fenetre.size()));
    QCOMPARE(m_form->PanImg->Image3->geometry(), QRect(QPoint(0, 0), fenetre.size()));
}

void TestOverlay::emptiedBoxKeepsItsDimension()
{
    Repondeur repondeur;
    placerBloc(3, 2, 5, 4);
    m_form->marquerEnregistre();
    const PictureOverlay avant = m_form->document().image;
    struct Cas { QLineEdit *boite; QString PictureOverlay::*texte; };
    for (const Cas &cas : {Cas{m_form->Edit4, &PictureOverlay::Edit4}, Cas{m_form->Edit1, &PictureOverlay::Edit1},
                           Cas{m_form->Edit6, &PictureOverlay::Edit6}, Cas{m_form->Edit5, &PictureOverlay::Edit5}}) {
        repondeur.boxes.clear();
        cas.boite->clear();
        QCOMPARE(repondeur.texts(), QStringList{QStringLiteral("'' n'est pas une valeur entière correcte.")});
        QCOMPARE(repondeur.boxes.first().icon, QMessageBox::Critical);
        const PictureOverlay &o = m_form->document().image;
        QCOMPARE(QRect(o.Left, o.Top, o.Width, o.Height), QRect(avant.Left, avant.Top, avant.Width, avant.Height));
        QCOMPARE(o.*cas.texte, QString()); // the file stores the box as it is
    }
    // Typing the value again applies it; the other boxes are still empty and
    // their dimensions untouched.
    repondeur.boxes.clear();
    m_form->Edit4->setText(QStringLiteral("5"));
    QVERIFY(repondeur.boxes.isEmpty());
    const PictureOverlay &o = m_form->document().image;
    QCOMPARE(QRect(o.Left, o.Top, o.Width, o.Height), QRect(289, 258, 360, 144));
    QVERIFY(m_form->estModifie());
}

void TestOverlay::chooseShowsPictureAtTopLeftCell()
{
    placerBloc(3, 2, 5, 4);
    m_form->marquerEnregistre();
    const QString chemin = ecrire(QStringLiteral("rouge.png"), uni(Qt::red), "png");
    Repondeur repondeur;
    repondeur.fichier = chemin;
    m_form->ChargImgClick();

    QCOMPARE(repondeur.texts(), QStringList{conseil});
    QCOMPARE(repondeur.boxes.first().icon, QMessageBox::NoIcon);
    QCOMPARE(repondeur.dialogues, 1);
    QCOMPARE(repondeur.titreDialogue, QStringLiteral("Charger une image de Mot-Croisé"));
    QCOMPARE(repondeur.filtresDialogue,
             QStringList({QStringLiteral("Tous (*.jpg *.jpeg *.gif *.bmp *.ico *.emf *.wmf *.tif *.tiff *.png)"),
                          QStringLiteral("Fichier image JPEG (*.jpg)"), QStringLiteral("Fichier image JPEG (*.jpeg)"),
                          QStringLiteral("Image GIF (*.gif)"), QStringLiteral("Bitmaps (*.bmp)"),
                          QStringLiteral("Icônes (*.ico)"), QStringLiteral("Métafichiers évolués (*.emf)"),
                          QStringLiteral("Métafichiers (*.wmf)"), QStringLiteral("Images TIFF (*.tif)"),
                          QStringLiteral("Images TIFF (*.tiff)"), QStringLiteral("Images PNG (*.png)")}));

    const GridDocument &doc = m_form->document();
    QCOMPARE(doc.NomImage, QStringLiteral("rouge.png"));
    QCOMPARE(QRect(doc.image.Left, doc.image.Top, doc.image.Width, doc.image.Height), QRect(0, 42, 72, 72));
    QVERIFY(doc.image.Shown);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(doc.image.fileBytes, f.readAll());
    QCOMPARE(doc.image.fileSuffix, QStringLiteral("png"));
    QCOMPARE(m_form->OpenPictureDialogFile, chemin);
    // The boxes are not changed by the choice.
    QCOMPARE(m_form->Edit4->text(), QStringLiteral("3"));
    QCOMPARE(m_form->Edit5->text(), QStringLiteral("4"));
    QVERIFY(m_form->estModifie());

    QVERIFY(m_form->PanImg->isVisible());
    QCOMPARE(m_form->PanImg->geometry(), QRect(-2, -1, 72, 72));
    // Cell (0, 0) is covered by the picture, cell (1, 0) is not.
    QCOMPARE(QColor(pixelContenu(QPoint(35, 35))), QColor(Qt::red));
    QCOMPARE(QColor(pixelContenu(QPoint(72 + 35, 35))), QColor(Qt::white));
}

void TestOverlay::picturesOfEveryFormatCoverTheirBlock_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("format"); // empty: the bytes are in `octets`
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("jpg") << "p.jpg" << QByteArray("jpg") << QByteArray();
    QTest::newRow("jpeg") << "p.jpeg" << QByteArray("jpg") << QByteArray();
    QTest::newRow("bmp") << "p.bmp" << QByteArray("bmp") << QByteArray();
    QTest::newRow("ico") << "p.ico" << QByteArray("ico") << QByteArray();
    QTest::newRow("tif") << "p.tif" << QByteArray("tiff") << QByteArray();
    QTest::newRow("tiff") << "p.tiff" << QByteArray("tiff") << QByteArray();
    QTest::newRow("png") << "p.png" << QByteArray("png") << QByteArray();
    QFile gif(QFINDTESTDATA("output/bleu_rouge.gif"));
    gif.open(QIODevice::ReadOnly);
    QTest::newRow("gif") << "p.gif" << QByteArray() << gif.readAll();
    QTest::newRow("wmf") << "p.wmf" << QByteArray() << metafichiers::wmfRectangleRouge();
    QTest::newRow("emf") << "p.emf" << QByteArray() << metafichiers::emfRectangleRouge();
}

void TestOverlay::picturesOfEveryFormatCoverTheirBlock()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, octets);
    const QString chemin = format.isEmpty() ? ecrireOctets(nom, octets)
                                            : ecrire(nom, uni(Qt::red, 30, 20), format.constData());
    Repondeur repondeur;
    chargerImage(*m_form, chemin);
    QCOMPARE(m_form->document().NomImage, nom);
    placerBloc(3, 2, 5, 4);
    QVERIFY(repondeur.boxes.isEmpty());

    // The block is columns 4..6, rows 3..4 of the content (counted from 0),
    // with the grid lines between them and the line just before it.
    const QRect bloc(4 * 72 - 1, 3 * 72 - 1, 216, 144);
    for (const QPoint &defilement : {QPoint(0, 0), QPoint(2, 1)}) {
        m_form->grid()->horizontalScrollBar()->setValue(defilement.x());
        m_form->grid()->verticalScrollBar()->setValue(defilement.y());
        QCOMPARE(m_form->PanImg->geometry(), bloc.translated(-m_form->grid()->contentOffset()));
        // Right half of the block: red in every fixture (the GIF's left half
        // is blue); outside the block: the empty white cells.
        const QRgb dedans = pixelContenu(QPoint(6 * 72 + 35, 4 * 72 + 35));
        QVERIFY2(qRed(dedans) > 200 && qGreen(dedans) < 60 && qBlue(dedans) < 60, qPrintable(QColor(dedans).name()));
        QCOMPARE(QColor(pixelContenu(QPoint(7 * 72 + 35, 4 * 72 + 35))), QColor(Qt::white));
        QCOMPARE(QColor(pixelContenu(QPoint(6 * 72 + 35, 5 * 72 + 35))), QColor(Qt::white));
    }
}

void TestOverlay::cancelOnFirstUseShowsEmptyPanelAndKeepsName()
{
    Repondeur repondeur;
    m_form->ChargImgClick();
    QCOMPARE(repondeur.texts(), QStringList{conseil});
    QCOMPARE(repondeur.dialogues, 1);
    QVERIFY(m_form->PanImg->isVisible());
    QCOMPARE(m_form->PanImg->geometry(), QRect(-2, -1, 73, 73)); // design place and size
    QCOMPARE(QColor(pixelContenu(QPoint(35, 35))), QColor(Qt::white));
    QVERIFY(m_form->document().image.picture.isNull());
    // Never the empty text: the next save would name a picture.
    QCOMPARE(m_form->document().NomImage, QStringLiteral("0"));
    QVERIFY(!m_form->estModifie());
}

void TestOverlay::cancelAfterChoiceKeepsPictureAndName()
{
    Repondeur repondeur;
    repondeur.fichier = ecrire(QStringLiteral("bleu.bmp"), uni(Qt::blue), "bmp");
    m_form->ChargImgClick();
    QCOMPARE(m_form->document().NomImage, QStringLiteral("bleu.bmp"));
    placerBloc(2, 2, 1, 1);
    const PictureOverlay avant = m_form->document().image;
    repondeur.fichier.clear();
    m_form->ChargImgClick();
    QCOMPARE(repondeur.dialogues, 2);
    QCOMPARE(m_form->document().NomImage, QStringLiteral("bleu.bmp"));
    QCOMPARE(m_form->document().image, avant);
    QVERIFY(m_form->PanImg->isVisible());
}

void TestOverlay::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown extension") << "dessin.xyz" << QByteArray("x")
                                       << "Extension de fichier image inconnue (.xyz).";
    QTest::newRow("svg is not offered") << "dessin.svg" << QByteArray("<svg/>")
                                        << "Extension de fichier image inconnue (.svg).";
    // Named: the author sees which file it was. @ stands for the file's path.
    QTest::newRow("not a picture") << "faux.png" << QByteArray("pas une image") << "Image non valide : \"@\".";
    QTest::newRow("not a metafile") << "faux.wmf" << QByteArray(64, 'z') << "Image non valide : \"@\".";
    QTest::newRow("named pipe") << "tube.png" << QByteArray()
                                << "Impossible d'ouvrir le fichier \"@\". Ce n'est pas un fichier ordinaire mais un "
                                   "tube nommé (FIFO).";
}

void TestOverlay::refusedFileChangesNothing()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    Repondeur repondeur;
    repondeur.fichier = ecrire(QStringLiteral("vert.png"), uni(Qt::green), "png");
    m_form->ChargImgClick();
    placerBloc(2, 1, 3, 3);
    m_form->marquerEnregistre();
    const GridDocument avant = m_form->document();

    repondeur.boxes.clear();
    if (nom.startsWith(QLatin1String("tube"))) {
        repondeur.fichier = m_dossier->filePath(nom);
        if (!test::creerTube(repondeur.fichier))
            QSKIP("no named pipes here");
    } else {
        repondeur.fichier = ecrireOctets(nom, octets);
    }
    message.replace(QLatin1Char('@'), repondeur.fichier);
    {
        // Reading a pipe as a file would wait forever for a writer.
        test::GardeTube garde(repondeur.fichier);
        m_form->ChargImgClick();
        QVERIFY2(!garde.arreter(), "the picture command waited on a named pipe");
    }
    QCOMPARE(repondeur.texts(), QStringList({conseil, message}));
    QCOMPARE(repondeur.boxes.last().icon, QMessageBox::Critical);
    QVERIFY(m_form->document() == avant);
    QVERIFY(m_form->PanImg->isVisible());
    QVERIFY(!m_form->estModifie());
}

void TestOverlay::doubleClickRemovesPicture()
{
    Repondeur repondeur;
    repondeur.fichier = ecrire(QStringLiteral("rouge.jpg"), uni(Qt::red), "jpg");
    m_form->ChargImgClick();
    placerBloc(3, 2, 5, 4);
    m_form->marquerEnregistre();
    QVERIFY(m_form->PanImg->isVisible());

    // Cell (5, 3) lies under the picture: the double-click goes to the
    // picture, not to the grid.
    m_form->grid()->setCurrentCell(5, 3);
    m_form->document().setCell(5, 3, QStringLiteral("A"));
    QTest::mouseDClick(m_form->PanImg->Image3, Qt::LeftButton, {}, QPoint(100, 60));

    const GridDocument &doc = m_form->document();
    QVERIFY(!m_form->PanImg->isVisible());
    for (QLineEdit *b : {m_form->Edit4, m_form->Edit1, m_form->Edit6, m_form->Edit5})
        QCOMPARE(b->text(), QStringLiteral("1"));
    QCOMPARE(QRect(doc.image.Left, doc.image.Top, doc.image.Width, doc.image.Height), QRect(1, 42, 72, 72));
    QVERIFY(!doc.image.Shown);
    QVERIFY(doc.image.picture.isNull());
    QVERIFY(doc.image.fileBytes.isEmpty());
    QCOMPARE(doc.NomImage, QStringLiteral("0"));
    QCOMPARE(doc.cell(5, 3), QStringLiteral("A"));
    QVERIFY(m_form->estModifie());
    QVERIFY(repondeur.boxes.size() == 1); // only the advice of the first choice

    // Choosing again shows it at one cell's size at the top-left.
    repondeur.fichier = ecrire(QStringLiteral("bleu.png"), uni(Qt::blue), "png");
    m_form->ChargImgClick();
    QVERIFY(m_form->PanImg->isVisible());
    QCOMPARE(m_form->PanImg->geometry(), QRect(-2, -1, 72, 72));
    QCOMPARE(doc.NomImage, QStringLiteral("bleu.png"));
}

void TestOverlay::cancelAfterRemovalNamesNoPicture()
{
    Repondeur repondeur;
    repondeur.fichier = ecrire(QStringLiteral("rouge.png"), uni(Qt::red), "png");
    m_form->ChargImgClick();
    m_form->Image3DblClick();
    QCOMPARE(m_form->document().NomImage, QStringLiteral("0"));
    // The dialog still remembers rouge.png, but its picture is gone: a save
    // must not name it.
    repondeur.fichier.clear();
    m_form->ChargImgClick();
    QCOMPARE(m_form->document().NomImage, QStringLiteral("0"));
    QVERIFY(m_form->document().image.picture.isNull());
}

void TestOverlay::loadedDocumentPlacesPanelFromBoxes()
{
    // What the grid file reader leaves: the box texts, the picture, shown.
    GridDocument &doc = m_form->document();
    doc.image.Edit4 = QStringLiteral("3");
    doc.image.Edit1 = QStringLiteral("2");
    doc.image.Edit6 = QStringLiteral("5");
    doc.image.Edit5 = QStringLiteral("4");
    doc.image.picture = uni(Qt::red);
    doc.image.Shown = true;
    doc.NomImage = QStringLiteral("rouge.png");
    m_form->appliquerBoites();
    QCOMPARE(m_form->Edit4->text(), QStringLiteral("3"));
    QCOMPARE(QRect(doc.image.Left, doc.image.Top, doc.image.Width, doc.image.Height), QRect(289, 258, 216, 144));
    QVERIFY(m_form->PanImg->isVisible());
    QCOMPARE(m_form->PanImg->geometry(), QRect(287, 215, 216, 144));
    QCOMPARE(QColor(pixelContenu(QPoint(5 * 72 + 35, 3 * 72 + 35))), QColor(Qt::red));
}

QTEST_MAIN(TestOverlay)
#include "uitest_panimg.moc"
