// Decoding the overlay's picture files by extension.
#include "output/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

using namespace kelvano;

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

struct Flux
{
    QByteArray octets;
    void mot(quint16 v) { octets.append(char(v & 0xFF)).append(char(v >> 8)); }
    void dmot(quint32 v) { mot(quint16(v & 0xFFFF)); mot(quint16(v >> 16)); }
};

// A placeable WMF of 100 x 50 units at 72 units per inch: a red rectangle
// over the whole picture.
QByteArray wmfRectangleRouge()
{
    Flux corps;
    auto enregistrement = [&](quint16 fonction, std::initializer_list<quint16> params) {
        corps.dmot(quint32(3 + params.size()));
        corps.mot(fonction);
        for (quint16 p : params)
            corps.mot(p);
    };
    enregistrement(0x020B, {0, 0});        // SETWINDOWORG y, x
    enregistrement(0x020C, {50, 100});     // SETWINDOWEXT y, x
    enregistrement(0x02FC, {0, 0x00FF, 0x0000, 0}); // CREATEBRUSHINDIRECT solid, red
    enregistrement(0x012D, {0});           // SELECTOBJECT 0
    enregistrement(0x041B, {50, 100, 0, 0}); // RECTANGLE bottom, right, top, left
    enregistrement(0x0000, {});            // EOF

    Flux tete;
    tete.mot(1);      // in memory
    tete.mot(9);      // header words
    tete.mot(0x0300);
    tete.dmot(quint32(9 + corps.octets.size() / 2));
    tete.mot(1);      // objects
    tete.dmot(7);     // largest record, in words
    tete.mot(0);

    Flux place;
    place.dmot(0x9AC6CDD7);
    place.mot(0);
    place.mot(0); place.mot(0); place.mot(100); place.mot(50);
    place.mot(72);
    place.dmot(0);
    quint16 somme = 0;
    for (int i = 0; i < 10; ++i)
        somme ^= qFromLittleEndian<quint16>(place.octets.constData() + 2 * i);
    place.mot(somme);
    return place.octets + tete.octets + corps.octets;
}

// An EMF of 100 x 50 device pixels: a red rectangle over the whole picture.
QByteArray emfRectangleRouge()
{
    Flux corps;
    corps.dmot(39); corps.dmot(24); corps.dmot(1);              // CREATEBRUSHINDIRECT #1
    corps.dmot(0); corps.dmot(0x000000FF); corps.dmot(0);       // solid red
    corps.dmot(37); corps.dmot(12); corps.dmot(1);              // SELECTOBJECT #1
    corps.dmot(43); corps.dmot(24);                              // RECTANGLE
    corps.dmot(0); corps.dmot(0); corps.dmot(99); corps.dmot(49);
    corps.dmot(14); corps.dmot(20); corps.dmot(0); corps.dmot(16); corps.dmot(20); // EOF

    Flux tete;
    tete.dmot(1); tete.dmot(88);
    tete.dmot(0); tete.dmot(0); tete.dmot(99); tete.dmot(49);     // bounds, pixels
    tete.dmot(0); tete.dmot(0); tete.dmot(3125); tete.dmot(1562); // frame, 0.01 mm
    tete.dmot(0x464D4520);                                       // " EMF"
    tete.dmot(0x00010000);
    tete.dmot(quint32(88 + corps.octets.size()));
    tete.dmot(5);                                                // records
    tete.mot(2); tete.mot(0);                                    // handles
    tete.dmot(0); tete.dmot(0); tete.dmot(0);                    // no description, no palette
    tete.dmot(1024); tete.dmot(768);                             // device, pixels
    tete.dmot(320); tete.dmot(240);                              // device, millimetres
    return tete.octets + corps.octets;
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
    QFile f(QFINDTESTDATA("bleu_rouge.gif"));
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
#include "test_picturedecoder.moc"
