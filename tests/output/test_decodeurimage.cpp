// Decoding the overlay's picture files by extension.
#include "output/DecodeurImage.h"

#include "metafile_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtTest>

using namespace kelvano;
using metafichiers::emfRectangleRouge;
using metafichiers::wmfRectangleRouge;

namespace {

// 8 x 6, left half blue, right half red: the pixel test tells a decoded
// picture from a blank one and from a mirrored one.
QImage bleuRouge()
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255));
    return img;
}

QByteArray encoder(const QImage &img, const QByteArray &format)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, format);
    if (!ecrivain.write(img))
        qWarning() << "cannot write" << format << ecrivain.errorString();
    return octets;
}

bool proche(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestPictureDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decodesRasterFormatsByExtension_data();
    void decodesRasterFormatsByExtension();
    void decodesGifFixture();
    void decodesMetafiles_data();
    void decodesMetafiles();
    void refusesUnknownExtension_data();
    void refusesUnknownExtension();
    void refusesUndecodableData_data();
    void refusesUndecodableData();
};

void TestPictureDecoder::decodesRasterFormatsByExtension_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("jpg") << "jpg" << QByteArray("jpg") << 60;
    QTest::newRow("jpeg") << "jpeg" << QByteArray("jpeg") << 60;
    QTest::newRow("JPG upper case") << "JPG" << QByteArray("jpg") << 60;
    QTest::newRow("bmp") << "bmp" << QByteArray("bmp") << 0;
    QTest::newRow("ico") << "ico" << QByteArray("ico") << 0;
    QTest::newRow("tif") << "tif" << QByteArray("tiff") << 0;
    QTest::newRow("tiff") << "tiff" << QByteArray("tiff") << 0;
    QTest::newRow("png") << "png" << QByteArray("png") << 0;
}

void TestPictureDecoder::decodesRasterFormatsByExtension()
{
    QFETCH(QString, suffixe);
    QFETCH(QByteArray, format);
    QFETCH(int, tolerance);
    const QByteArray octets = encoder(bleuRouge(), format);
    QVERIFY(!octets.isEmpty());
    QString erreur;
    const QImage image = decoderImage(octets, suffixe, &erreur);
    QVERIFY2(!image.isNull(), qPrintable(erreur));
    QCOMPARE(image.size(), QSize(8, 6));
    QVERIFY(proche(image.pixel(1, 3), qRgb(0, 0, 255), tolerance));
    QVERIFY(proche(image.pixel(6, 3), qRgb(255, 0, 0), tolerance));
}

void TestPictureDecoder::decodesGifFixture()
{
    // Qt reads GIF but cannot write it: the fixture was made once with
    // ImageMagick (8 x 6, left half blue, right half red).
    QFile f(QFINDTESTDATA("output/bleu_rouge.gif"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString erreur;
    const QImage image = decoderImage(f.readAll(), QStringLiteral("gif"), &erreur);
    QVERIFY2(!image.isNull(), qPrintable(erreur));
    QCOMPARE(image.size(), QSize(8, 6));
    QCOMPARE(QColor(image.pixel(1, 3)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(6, 3)), QColor(Qt::red));
}

void TestPictureDecoder::decodesMetafiles_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("wmf") << "wmf" << wmfRectangleRouge();
    QTest::newRow("wmf with text") << "wmf" << wmfRectangleRouge(true);
    QTest::newRow("emf") << "emf" << emfRectangleRouge();
}

void TestPictureDecoder::decodesMetafiles()
{
    QFETCH(QString, suffixe);
    QFETCH(QByteArray, octets);
    QString erreur;
    const QImage image = decoderImage(octets, suffixe, &erreur);
    QVERIFY2(!image.isNull(), qPrintable(erreur));
    // Wider than high, as the metafile's frame is.
    QVERIFY2(image.width() > image.height(), qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    const QRgb milieu = image.pixel(image.width() / 2, image.height() / 2);
    QVERIFY2(proche(milieu, qRgb(255, 0, 0), 10), qPrintable(QColor(milieu).name()));
}

void TestPictureDecoder::refusesUnknownExtension_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QString>("message");
    QTest::newRow("xyz") << "xyz" << "Extension de fichier image inconnue (.xyz)";
    QTest::newRow("svg") << "svg" << "Extension de fichier image inconnue (.svg)";
    QTest::newRow("none") << "" << "Extension de fichier image inconnue (.)";
}

void TestPictureDecoder::refusesUnknownExtension()
{
    QFETCH(QString, suffixe);
    QFETCH(QString, message);
    // Even a perfectly good picture is refused when its extension is unknown.
    QString erreur;
    QVERIFY(decoderImage(encoder(bleuRouge(), "png"), suffixe, &erreur).isNull());
    QCOMPARE(erreur, message);
    QVERIFY(!extensionImageConnue(suffixe));
}

void TestPictureDecoder::refusesUndecodableData_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QByteArray>("octets");
    const QByteArray bruit("Ceci n'est pas une image, juste du texte.");
    for (const QString &ext : extensionsImage())
        QTest::newRow(qPrintable(ext + QStringLiteral(" noise"))) << ext << bruit;
    QTest::newRow("empty png") << "png" << QByteArray();
    QTest::newRow("truncated png") << "png" << encoder(bleuRouge(), "png").left(30);
    // The extension decides: PNG bytes are not a bitmap.
    QTest::newRow("png named bmp") << "bmp" << encoder(bleuRouge(), "png");
    QTest::newRow("truncated wmf") << "wmf" << wmfRectangleRouge().left(30);
    QTest::newRow("truncated emf") << "emf" << emfRectangleRouge().left(60);
}

void TestPictureDecoder::refusesUndecodableData()
{
    QFETCH(QString, suffixe);
    QFETCH(QByteArray, octets);
    QString erreur;
    QVERIFY(decoderImage(octets, suffixe, &erreur).isNull());
    QCOMPARE(erreur, QStringLiteral("Image non valide"));
}

QTEST_MAIN(TestPictureDecoder)
#include "test_decodeurimage.moc"
