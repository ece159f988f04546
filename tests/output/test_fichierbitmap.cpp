// The export file and the printed page's geometry.
#include "output/FichierBitmap.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvano;

class TestSnapshotFile : public QObject
{
    Q_OBJECT

private slots:
    void extension_data();
    void extension();
    void bitmapQuelQueSoitLeNom();
    void fichierRemplace();
    void creationImpossible();
    void rectangle_data();
    void rectangle();
};

void TestSnapshotFile::extension_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("sans extension") << "/tmp/grille" << "/tmp/grille.BMP";
    QTest::newRow("point final") << "/tmp/grille." << "/tmp/grille.BMP";
    QTest::newRow("bmp") << "/tmp/grille.bmp" << "/tmp/grille.bmp";
    QTest::newRow("jpg gardé") << "/tmp/grille.jpg" << "/tmp/grille.jpg";
    QTest::newRow("point dans le dossier") << "/tmp/v1.2/grille" << "/tmp/v1.2/grille.BMP";
    QTest::newRow("vide") << "" << "";
}

void TestSnapshotFile::extension()
{
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    QCOMPARE(avecExtensionBmp(nom), attendu);
}

void TestSnapshotFile::bitmapQuelQueSoitLeNom()
{
    QTemporaryDir dossier;
    QImage image(144, 72, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(71, 10, qRgb(0, 0, 0));
    image.setPixel(100, 50, qRgb(255, 255, 0));
    for (const QString &nom : {QStringLiteral("a.jpg"), QStringLiteral("a.png"), QStringLiteral("a.BMP")}) {
        const QString chemin = dossier.filePath(nom);
        QCOMPARE(ecrireBitmap(image, chemin), QString());
        QImageReader lecteur(chemin);
        lecteur.setDecideFormatFromContent(true);
        QCOMPARE(lecteur.format(), QByteArray("bmp"));
        QCOMPARE(lecteur.read().convertToFormat(QImage::Format_RGB32), image);
    }
}

void TestSnapshotFile::fichierRemplace()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("IMP.bmp"));
    QFile vieux(chemin);
    QVERIFY(vieux.open(QIODevice::WriteOnly));
    vieux.write(QByteArray(100000, 'x'));
    vieux.close();
    QImage image(72, 72, QImage::Format_RGB32);
    image.fill(Qt::red);
    QCOMPARE(ecrireBitmap(image, chemin), QString());
    QCOMPARE(QImage(chemin).convertToFormat(QImage::Format_RGB32), image);
    QVERIFY(QFileInfo(chemin).size() < 100000);
}

void TestSnapshotFile::creationImpossible()
{
    QTemporaryDir dossier;
    QImage image(72, 72, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString absent = dossier.filePath(QStringLiteral("absent/x.bmp"));
    QCOMPARE(ecrireBitmap(image, absent),
             QStringLiteral("Impossible de créer le fichier \"%1\". Le chemin d'accès spécifié est introuvable")
                 .arg(QDir::toNativeSeparators(absent)));
    // A folder of that name is in the way.
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("pris.bmp")));
    const QString pris = dossier.filePath(QStringLiteral("pris.bmp"));
    QCOMPARE(ecrireBitmap(image, pris),
             QStringLiteral("Impossible de créer le fichier \"%1\". Accès refusé").arg(QDir::toNativeSeparators(pris)));
    // A relative name is reported with its full path.
    const QString ici = QDir::currentPath();
    QDir::setCurrent(dossier.path());
    const QString message = ecrireBitmap(image, QStringLiteral("pris.bmp"));
    QDir::setCurrent(ici);
    QVERIFY2(message.contains(QDir::toNativeSeparators(pris)), qPrintable(message));
}

void TestSnapshotFile::rectangle_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QRect>("attendu");
    // Printable area of A4 portrait less 10-point margins: 8.0 x 11.4 inches.
    auto a4 = [](int dpi) { return QSize(575 * dpi / 72, 822 * dpi / 72); };
    QTest::newRow("5 x 4 à 300 dpi: trois points par pixel") << QSize(360, 288) << a4(300) << 300
                                                             << QRect(0, 0, 1080, 864);
    QTest::newRow("5 x 4 à 600 dpi: six points par pixel") << QSize(360, 288) << a4(600) << 600
                                                           << QRect(0, 0, 2160, 1728);
    QTest::newRow("5 x 4 à 1200 dpi: douze points par pixel") << QSize(360, 288) << a4(1200) << 1200
                                                              << QRect(0, 0, 4320, 3456);
    QTest::newRow("5 x 4 à 72 dpi") << QSize(360, 288) << a4(72) << 72 << QRect(0, 0, 259, 207);
    QTest::newRow("juste la place") << QSize(1224, 720) << QSize(3672, 2160) << 300 << QRect(0, 0, 3672, 2160);
    QTest::newRow("un pixel de trop") << QSize(1224, 720) << QSize(3671, 4000) << 300 << QRect(0, 0, 3671, 2159);
    // 12.24 inches wide: the whole width of the page, whatever the resolution.
    QTest::newRow("17 x 10 à 300 dpi: toute la largeur") << QSize(1224, 720) << a4(300) << 300
                                                         << QRect(0, 0, 2395, 1408);
    QTest::newRow("17 x 10 à 1200 dpi: toute la largeur") << QSize(1224, 720) << a4(1200) << 1200
                                                          << QRect(0, 0, 9583, 5637);
    QTest::newRow("30 x 30: réduite à la largeur") << QSize(2160, 2160) << QSize(4760, 6800) << 600
                                                   << QRect(0, 0, 4760, 4760);
    QTest::newRow("30 x 10 en paysage: réduite à la largeur") << QSize(2160, 720) << QSize(6000, 4000) << 600
                                                              << QRect(0, 0, 6000, 2000);
    QTest::newRow("3 x 30: réduite à la hauteur") << QSize(216, 2160) << QSize(4760, 6000) << 600
                                                  << QRect(0, 0, 600, 6000);
    QTest::newRow("page vide") << QSize(1224, 720) << QSize(0, 0) << 300 << QRect();
    QTest::newRow("sans résolution") << QSize(1224, 720) << a4(300) << 0 << QRect();
}

void TestSnapshotFile::rectangle()
{
    QFETCH(QSize, image);
    QFETCH(QSize, page);
    QFETCH(int, resolution);
    QFETCH(QRect, attendu);
    const QRect r = rectImpression(image, page, resolution);
    QCOMPARE(r, attendu);
    if (!r.isNull())
        QVERIFY(QRect(QPoint(0, 0), page).contains(r));
}

QTEST_GUILESS_MAIN(TestSnapshotFile)
#include "test_fichierbitmap.moc"
