// The one way Kelvano replaces a file, seen through every writer that uses
// it: on a full disk the old file stays as it was and the author reads why
// in French; a pipe, a device or a folder is never replaced by a file.
#include "document/EcritureFichier.h"

#include "common/AsciiGrid.h"
#include "common/DisquePlein.h"
#include "dictionary/MesMots.h"
#include "document/Conversions.h"
#include "document/FichierGrille.h"
#include "document/FormatGrille.h"
#include "output/FichierBitmap.h"
#include "publishing/Publication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace kelvano;

namespace {

// Makes the file writers fail in chosen ways and checks the message and the files left behind. The
// enumerator selects the writer: ajouterEcrivains turns the values into test rows, nomCible gives
// each a target name, and ecrireAvec runs it and returns its message, empty on success. The old
// content has to be in place before the write, because verifierEchec then compares the target with
// it byte for byte and lists the folder. The last tests go below the writers, to the wording of
// system errors and to EcritureFichier itself, whose new content counts only once valider has
// succeeded.
enum class Ecrivain { Entier, Grille, ImageDeLaGrille, Bitmap, Png, Svg, Pdf, MesMots };

// 15 bytes repeated 40 times, 600 in all: small enough for one 4 KiB block of the little disk, and
// made of plain words on separate lines so that MesMots can load it as a list.
const QByteArray Ancien = QByteArray("ANCIEN\nCONTENU\n").repeated(40);

// A file that cannot be opened gives a marker text instead of empty bytes, so a vanished file does
// not pass for an empty one.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// Goes through QFile alone, so that preparing the old file does not rely on the writer under test.
bool ecrireBrut(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// A puzzle whose file takes some kilobytes: 20 x 20 cells, half of them
// definitions.
GridDocument grandeGrille()
{
    QStringList rangs;
    for (int r = 0; r < 20; ++r)
        rangs << QStringLiteral("#A").repeated(10);
    GridDocument doc = test::grilleAscii(rangs);
    // Even columns hold the definition cells: 10 columns of 20 rows with 24 characters each make
    // 4800 characters, more than the 4096 bytes that limiteDeTaille allows.
    for (int c = 0; c < doc.ColCount(); c += 2)
        for (int r = 0; r < doc.RowCount(); ++r)
            doc.setCell(c, r, QStringLiteral("UNE LONGUE\r\nDEFINITION\r\n"));
    return doc;
}

// Writes with `ecrivain` onto `cible`; the message, empty on success.
QString ecrireAvec(Ecrivain ecrivain, const QString &cible)
{
    switch (ecrivain) {
    case Ecrivain::Entier:
        return ecrireFichierEntier(cible, QByteArray(200 * 1024, 'n'));
    case Ecrivain::Grille: {
        GridDocument doc = grandeGrille();
        return sauverFichierGrille(doc, cible, {}).erreur;
    }
    case Ecrivain::ImageDeLaGrille: {
        // The picture goes first: the puzzle beside it is never written.
        GridDocument doc = test::grilleAscii({"**.", "**."});
        // Noise: its PNG cannot be small.
        QImage image(300, 300, QImage::Format_RGB32);
        // A fixed seed gives the same noise at each run. The product wraps modulo 2^32, and the
        // shift drops the low bits, the least random of such a generator, leaving 24 bits for red,
        // green and blue. 90000 pixels of 3 bytes are about 270 KB that PNG can hardly shrink.
        quint32 graine = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, (graine = graine * 1664525u + 1013904223u) >> 8);
        doc.image.picture = image;
        // The picture takes the name of the target, so the old file at stake is the picture's and
        // the puzzle goes to grille.txt in the same folder.
        doc.NomImage = QFileInfo(cible).fileName();
        const QString grille = QFileInfo(cible).absoluteDir().filePath(QStringLiteral("grille.txt"));
        const QString erreur = sauverFichierGrille(doc, grille, [](const QString &) { return true; }).erreur;
        // This text takes the place of the writer's message and does not start as verifierEchec
        // requires, so a puzzle saved without its picture fails the test.
        if (QFile::exists(grille))
            return QStringLiteral("the puzzle was written without its picture");
        return erreur;
    }
    case Ecrivain::Bitmap: {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        return ecrireBitmap(image, cible);
    }
    case Ecrivain::Png:
    case Ecrivain::Svg:
    case Ecrivain::Pdf: {
        const GridDocument doc = grandeGrille();
        DemandePublication demande;
        demande.format = ecrivain == Ecrivain::Png   ? FormatPublication::Png
                         : ecrivain == Ecrivain::Svg ? FormatPublication::Svg
                                                     : FormatPublication::Pdf;
        demande.contenu = ContenuPublication::Solution;
        demande.resolution = 100;
        demande.chemin = cible;
        return exporterPublication(doc, demande);
    }
    case Ecrivain::MesMots: {
        MesMots mots(cible);
        // A value returned by charger means failure; the old file has to load as a word list
        // before the new words are added.
        if (mots.charger())
            return QStringLiteral("the old list did not read");
        // Every three-letter word: some 70 KB.
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = 'A'; b <= 'Z'; ++b)
                for (char c = 'A'; c <= 'Z'; ++c)
                    mots.ajouter(QString(QLatin1Char(a)) + QLatin1Char(b) + QLatin1Char(c));
        return mots.enregistrer().value_or(QString());
    }
    }
    return {};
}

// The calling _data method adds the ecrivain column first, since each row here streams one value
// into it. Row names read like "full disk, Mes mots".
void ajouterEcrivains(const char *cause)
{
    const QList<std::pair<const char *, Ecrivain>> ecrivains = {
        {"whole bytes", Ecrivain::Entier},
        {"puzzle (Sauver, --remplir)", Ecrivain::Grille},
        {"puzzle's picture", Ecrivain::ImageDeLaGrille},
        {"snapshot BMP", Ecrivain::Bitmap},
        {"PNG export", Ecrivain::Png},
        {"SVG export", Ecrivain::Svg},
        {"PDF export", Ecrivain::Pdf},
        {"Mes mots", Ecrivain::MesMots},
    };
    for (const auto &[nom, ecrivain] : ecrivains)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(cause), QLatin1String(nom))))
            << ecrivain;
}

QString nomCible(Ecrivain ecrivain)
{
    switch (ecrivain) {
    case Ecrivain::Grille:
        return QStringLiteral("grille.txt");
    case Ecrivain::ImageDeLaGrille:
        return QStringLiteral("image.png");
    case Ecrivain::Bitmap:
        return QStringLiteral("instantane.bmp");
    case Ecrivain::Png:
        return QStringLiteral("export.png");
    case Ecrivain::Svg:
        return QStringLiteral("export.svg");
    case Ecrivain::Pdf:
        return QStringLiteral("export.pdf");
    case Ecrivain::MesMots:
        return QStringLiteral("mesmots.txt");
    case Ecrivain::Entier:
        break;
    }
    return QStringLiteral("fichier.dat");
}

// What a failed write must leave: the old file as it was, no temporary
// file beside it, and a French message naming the file and the reason.
void verifierEchec(const QString &message, const QString &cible, const QString &raison,
                   const QStringList &autresFichiers)
{
    // A failed check returns from this helper only, not from the calling test, so callers keep it
    // as their last step.
    QVERIFY2(message.startsWith(QStringLiteral("Impossible de créer le fichier \"%1\". ")
                                    .arg(QDir::toNativeSeparators(cible))),
             qPrintable(message));
    QVERIFY2(message.contains(raison), qPrintable(message));
    // Words of the English system and Qt messages; one of them in the text means a reason went
    // through untranslated.
    for (const char *anglais : {"error", "Error", "No space", "File ", "denied", "Unknown"})
        QVERIFY2(!message.contains(QLatin1String(anglais)), qPrintable(message));
    QCOMPARE(lire(cible), Ancien);
    QStringList attendus = autresFichiers;
    attendus << QFileInfo(cible).fileName();
    attendus.sort();
    // Hidden is needed to catch a temporary file whose name starts with a dot.
    QCOMPARE(QDir(QFileInfo(cible).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System), attendus);
}

} // namespace

class TestEcritureFichier : public QObject
{
    Q_OBJECT

private slots:
    // A tmpfs of 256 KiB filled up but for the old file and 4 KiB: each
    // writer starts, the disk fills up on the way.
    void disquePlein_data()
    {
        QTest::addColumn<Ecrivain>("ecrivain");
        ajouterEcrivains("full disk");
    }
    void disquePlein()
    {
        QFETCH(Ecrivain, ecrivain);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString dossier = tmp.filePath(QStringLiteral("petit"));
        QVERIFY(QDir().mkdir(dossier));
        const QString cible = QDir(dossier).filePath(nomCible(ecrivain));
        // Declared after tmp, so it is destroyed before the folder it sits on is removed. The 8192
        // bytes left free are two blocks of 4 KiB: the 600 bytes of the old file take one, and the
        // writer gets the other.
        test::DisquePlein disque(dossier, 256 * 1024, 8192);
        if (!disque.raison().isEmpty())
            QSKIP(qPrintable(disque.raison()));
        // Written after the small disk is in place, so the old file lies on it and not in the
        // folder underneath.
        QVERIFY(ecrireBrut(cible, Ancien));
        const QString message = ecrireAvec(ecrivain, cible);
        verifierEchec(message, cible, QStringLiteral("Espace insuffisant sur le disque"),
                      {QStringLiteral("remplissage")});
    }

    // The same through a limit on the size of a file (any user): the write
    // fails with EFBIG after some bytes went through.
    void limiteDeTaille_data()
    {
        QTest::addColumn<Ecrivain>("ecrivain");
        ajouterEcrivains("size limit");
    }
    void limiteDeTaille()
    {
        QFETCH(Ecrivain, ecrivain);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString cible = tmp.filePath(nomCible(ecrivain));
        QVERIFY(ecrireBrut(cible, Ancien));
        // Outside the block, so that the limit is lifted before the message and the files are
        // examined.
        QString message;
        {
            // The old file, 600 bytes, is written beforehand and lies under the limit; the output
            // of each writer must exceed 4096 bytes for this test to hold.
            test::LimiteTailleFichier limite(4096);
            if (!limite.active())
                QSKIP("the file size limit cannot be set here");
            message = ecrireAvec(ecrivain, cible);
        }
        verifierEchec(message, cible, QStringLiteral("Fichier trop volumineux pour le disque"), {});
    }

    // What is not a regular file is never replaced by one: a pipe a program
    // reads, a device (as root, /dev/null itself), a folder.
    void fichiersSpeciaux_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("raison");
        QTest::newRow("named pipe") << "fifo" << "Ce n'est pas un fichier ordinaire mais un tube nommé (FIFO) : il "
                                                 "n'est pas remplacé";
        QTest::newRow("device") << "/dev/null" << "Ce n'est pas un fichier ordinaire mais un périphérique : il n'est "
                                                  "pas remplacé";
        QTest::newRow("link to a device") << "lien" << "mais un périphérique : il n'est pas remplacé";
        QTest::newRow("folder") << "dossier" << "Accès refusé";
    }
    void fichiersSpeciaux()
    {
        QFETCH(QString, genre);
        QFETCH(QString, raison);
        QTemporaryDir tmp;
        QString cible = tmp.filePath(QStringLiteral("sortie.txt"));
        if (genre == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
            // Nobody reads this pipe, and opening one for writing waits for a reader: a writer has
            // to refuse before it opens the target, or the test would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(cible).constData(), 0600), 0);
#else
            QSKIP("no named pipes here");
#endif
        } else if (genre == QLatin1String("lien")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), cible));
        } else if (genre == QLatin1String("dossier")) {
            QVERIFY(QDir().mkdir(cible));
        } else {
            // The device row holds its own path, so /dev/null itself is the target and tmp stays
            // empty.
            cible = genre;
        }
        const QFileInfo avant(cible);
        for (Ecrivain ecrivain : {Ecrivain::Entier, Ecrivain::Grille, Ecrivain::Bitmap, Ecrivain::Svg}) {
            const QString message = ecrireAvec(ecrivain, cible);
            QVERIFY2(message.startsWith(QStringLiteral("Impossible de créer le fichier \"")), qPrintable(message));
            QVERIFY2(message.endsWith(raison), qPrintable(message));
        }
        const QFileInfo apres(cible);
        QVERIFY(apres.exists());
        // isFile follows links, so for the link row it is the device at its end that must still
        // not be a regular file.
        QVERIFY(!apres.isFile());
        QCOMPARE(apres.isDir(), avant.isDir());
        QCOMPARE(apres.isSymLink(), avant.isSymLink());
        if (cible.startsWith(QLatin1String("/dev/")))
            return;
        // Nothing left beside it.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("sortie.txt")});
    }

    // The system's reasons in French, never Qt's English text.
    void raisons_data()
    {
        QTest::addColumn<QString>("nom"); // relative to a fresh folder
        QTest::addColumn<QString>("raison");
        // 304 characters, over the 255 bytes that common file systems allow for a name.
        QTest::newRow("file name too long") << QString(300, u'n') + QStringLiteral(".txt")
                                            << "Le nom du fichier est trop long";
        QTest::newRow("missing folder") << "absent/grille.txt" << "Le chemin d'accès spécifié est introuvable";
        // The test creates fichier as a regular file, so the path fails on its first part although
        // that name exists.
        QTest::newRow("a file for a folder") << "fichier/grille.txt" << "Le chemin d'accès spécifié est introuvable";
    }
    void raisons()
    {
        QFETCH(QString, nom);
        QFETCH(QString, raison);
        QTemporaryDir tmp;
        QVERIFY(ecrireBrut(tmp.filePath(QStringLiteral("fichier")), "x"));
        const QString chemin = tmp.filePath(nom);
        const QString message = ecrireFichierEntier(chemin, "contenu");
        QVERIFY2(message.endsWith(QStringLiteral(". ") + raison), qPrintable(message));
        // Reading names the same cause.
        const LectureGrille lu = lireFichierGrille(chemin, GridDocument());
        QVERIFY(!lu.ok);
        QVERIFY2(lu.erreur.endsWith(QStringLiteral(". ") + raison), qPrintable(lu.erreur));
    }

    void raisonsSysteme_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("raison");
        QTest::newRow("ENOSPC") << ENOSPC << "Espace insuffisant sur le disque";
        QTest::newRow("EDQUOT") << EDQUOT << "Quota d'espace disque dépassé";
        QTest::newRow("EACCES") << EACCES << "Accès refusé";
        QTest::newRow("EROFS") << EROFS << "Le disque est en lecture seule";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Le nom du fichier est trop long";
        QTest::newRow("EIO") << EIO << "Erreur d'entrée-sortie sur le disque";
    }
    void raisonsSysteme()
    {
        QFETCH(int, code);
        QFETCH(QString, raison);
        QCOMPARE(raisonErreurSysteme(code), raison);
        // Found back from the text Qt makes of the code.
        QCOMPARE(codeErreurSysteme(qt_error_string(code)), code);
    }

    // A link is written through: its target replaced in its own folder,
    // the link left a link.
    void lienSuivi()
    {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkdir(tmp.filePath(QStringLiteral("ailleurs"))));
        const QString cible = tmp.filePath(QStringLiteral("ailleurs/vrai.txt"));
        const QString lien = tmp.filePath(QStringLiteral("lien.txt"));
        QVERIFY(ecrireBrut(cible, Ancien));
        QVERIFY(QFile::link(cible, lien));
        QCOMPARE(ecrireFichierEntier(lien, "nouveau"), QString());
        // Renaming a new file onto the link's own path would have turned it into a regular file.
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(lire(cible), QByteArray("nouveau"));
    }

    // An encoder's own failure also leaves the old file.
    void echecDeLEncodeur()
    {
        QTemporaryDir tmp;
        const QString cible = tmp.filePath(QStringLiteral("f.dat"));
        QVERIFY(ecrireBrut(cible, Ancien));
        {
            // The block ends the object's life before the folder is examined, so what its
            // destructor does is counted in.
            EcritureFichier fichier(cible);
            QVERIFY(fichier.ouvrir());
            QCOMPARE(fichier.write("debut"), 5);
            fichier.echouer(QStringLiteral("Codage impossible"));
            // After echouer nothing more is accepted, and valider must refuse although 5 bytes had
            // been written.
            QCOMPARE(fichier.write("suite"), -1);
            QVERIFY(!fichier.valider());
            QCOMPARE(fichier.erreur(), QStringLiteral("Impossible de créer le fichier \"%1\". Codage impossible")
                                           .arg(QDir::toNativeSeparators(cible)));
        }
        QCOMPARE(lire(cible), Ancien);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.dat")});
        // Given up without a word: the same.
        {
            EcritureFichier fichier(cible);
            QVERIFY(fichier.ouvrir());
            // No valider call: destruction alone must drop the new bytes.
            fichier.write("moitie");
        }
        QCOMPARE(lire(cible), Ancien);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.dat")});
    }
};

QTEST_MAIN(TestEcritureFichier)
#include "test_ecriturefichier.moc"
