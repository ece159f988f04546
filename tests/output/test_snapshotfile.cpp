// The export file and the printed page's geometry.
#include "output/SnapshotFile.h"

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
    QTest::addColumn<QRect>("attendu");
    // A4 portrait at 600 dpi, less margins: about 4760 x 6800.
    QTest::newRow("17 x 10: trois pixels par pixel") << QSize(1224, 720) << QSize(4760, 6800)
                                                     << QRect(0, 0, 3672, 2160);
    QTest::newRow("juste la place") << QSize(1224, 720) << QSize(3672, 2160) << QRect(0, 0, 3672, 2160);
    QTest::newRow("30 x 30: réduite à la largeur") << QSize(2160, 2160) << QSize(4760, 6800)
                                                   << QRect(0, 0, 4760, 4760);
    QTest::newRow("30 x 10 en paysage: réduite à la largeur") << QSize(2160, 720) << QSize(6000, 4000)
                                                              << QRect(0, 0, 6000, 2000);
    QTest::newRow("3 x 30: réduite à la hauteur") << QSize(216, 2160) << QSize(4760, 6000)
                                                  << QRect(0, 0, 600, 6000);
    QTest::newRow("un pixel de trop") << QSize(1224, 720) << QSize(3671, 4000) << QRect(0, 0, 3671, 2159);
    QTest::newRow("page vide") << QSize(1224, 720) << QSize(0, 0) << QRect();
}

void TestSnapshotFile::rectangle()
{
    QFETCH(QSize, image);
    QFETCH(QSize, page);
    QFETCH(QRect, attendu);
    const QRect r = rectImpression(image, page);
    QCOMPARE(r, attendu);
    if (!r.isNull())
        QVERIFY(QRect(QPoint(0, 0), page).contains(r));
}

QTEST_GUILESS_MAIN(TestSnapshotFile)
#include "test_snapshotfile.moc"
