// Saving and loading the largest puzzle: 30 x 30 definition cells of seven
// lines with accents and separators, and 999 markers; and reading files of
// the largest size accepted (64 MB) that are no puzzle at all, which must
// answer at once.
#include "document/FormatGrille.h"
#include "document/FichierGrille.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace kelvano;

namespace {

GridDocument grandeGrille()
{
    GridDocument doc;
    doc.setColCount(30);
    doc.setRowCount(30);
    doc.Edit2 = doc.Edit3 = QStringLiteral("30");
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 30; ++r)
            doc.setCell(c, r, QStringLiteral("ÉTÉ%1\r\nINDIEN\r\n%2\r\n  \r\nMÈRE\r\n%2\r\nPÔLE NORD\r\n")
                                  .arg(c * 30 + r)
                                  .arg(LigneTrait));
    for (int i = 0; i < MaxFleches; ++i)
        doc.Fleches.append(TImg{1 + i % 4, (i % 30) * 72 + 71, (i / 30 % 30) * 72 + 4, 0, 0, i % 7 != 0});
    doc.NbEffacees = MaxFleches / 7;
    return doc;
}

} // namespace

class BenchGridFile : public QObject
{
    Q_OBJECT

private slots:
    void ecrire()
    {
        GridDocument doc = grandeGrille();
        QByteArray octets;
        QBENCHMARK {
            octets = ecrireGrille(doc);
        }
        QVERIFY(octets.size() > 50000);
    }

    void lire()
    {
        GridDocument doc = grandeGrille();
        const QByteArray octets = ecrireGrille(doc);
        LectureGrille lu;
        QBENCHMARK {
            lu = lireGrille(octets, GridDocument());
        }
        QVERIFY(lu.ok);
        QCOMPARE(lu.document.NbFleches(), MaxFleches);
    }

    // From the disk to the message the window shows, as "Charger" does.
    // The file is `debut`, then `motif` over and over up to 64 MB (random
    // bytes when `motif` is empty).
    void fichierDe64Mo_data()
    {
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<QByteArray>("motif");
        const QByteArray entete("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
        QTest::newRow("une seule ligne de chiffres") << QByteArray() << QByteArray("1234567890");
        QTest::newRow("une seule ligne de lettres") << QByteArray() << QByteArray("KELVANO ");
        QTest::newRow("lignes de 1") << QByteArray() << QByteArray("1\r\n");
        QTest::newRow("fins de ligne seules") << QByteArray() << QByteArray("\n");
        QTest::newRow("une définition sans fin") << entete << QByteArray("\xC9T\xC9\r\n");
        QTest::newRow("un nom d'image sans fin") << entete + "X\r\n" << QByteArray("IMAGE");
        QTest::newRow("octets quelconques") << QByteArray() << QByteArray();
    }

    void fichierDe64Mo()
    {
        QFETCH(QByteArray, debut);
        QFETCH(QByteArray, motif);
        constexpr qsizetype Taille = 64 * 1024 * 1024;
        QByteArray octets = debut;
        if (motif.isEmpty()) {
            octets.resize(Taille);
            QRandomGenerator graine(64);
            graine.fillRange(reinterpret_cast<quint32 *>(octets.data()), Taille / 4);
            // No NUL, which would end the text at once.
            octets.replace('\0', 'x');
        } else {
            octets += motif.repeated((Taille - debut.size()) / motif.size() + 1);
            octets.truncate(Taille);
        }
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("enorme.txt"));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(octets), Taille);
        }
        octets = QByteArray();
        LectureGrille lu;
        QBENCHMARK {
            lu = lireFichierGrille(chemin, GridDocument());
        }
        const QString message = lu.ok ? lu.erreurImage : lu.erreur;
        std::printf("  -> %s\n", qPrintable(message.left(200)));
        QVERIFY(message.size() < 400);
    }

    void sauverEtChargerSurDisque()
    {
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("grande.txt"));
        GridDocument doc = grandeGrille();
        LectureGrille lu;
        QBENCHMARK {
            QCOMPARE(sauverFichierGrille(doc, chemin, {}).etat, EtatSauvegarde::Faite);
            lu = lireFichierGrille(chemin, GridDocument());
        }
        QVERIFY(lu.ok);
    }
};

QTEST_MAIN(BenchGridFile)
#include "bench_gridfile.moc"
