// The author's own clues: remembered once per answer, read back, joined to
// what another run wrote meanwhile, and never written over a file that
// could not be read.
#include "idees/MesDefinitions.h"

#include "common/FichiersTest.h"

#include <QtTest>

using namespace kelvano;

namespace {

using test::ecrire;
using test::lire;

} // namespace

// ajouter and texte work in memory; the other tests load or save through temporary paths, and
// compare both the messages returned and the bytes left on disk. The rule behind the failure cases
// is that charger() and enregistrer() report trouble by a message, while the clues in memory stay
// usable.
class TestMesDefinitions : public QObject
{
    Q_OBJECT
private slots:
    void ajouter()
    {
        MesDefinitions m(QStringLiteral("/nonexistent/mesdefinitions.txt"));
        // True means that a new clue was stored. The word is folded to ETE, so the spellings below
        // all reach the same entry.
        QVERIFY(m.ajouter(u"Été", {"SAISON", "CHAUDE"}));
        // The same clue of the same answer, however it is cut or spaced.
        QVERIFY(!m.ajouter(u"ETE", {"  SAISON CHAUDE "}));
        // Case is ignored in the clue as well, and the first version stays as it was cut: the list
        // read below still has SAISON and CHAUDE in capitals on two lines.
        QVERIFY(!m.ajouter(u"ete", {"saison", "chaude"}));
        // Blank lines are dropped before storing, which leaves the single line CANICULE.
        QVERIFY(m.ajouter(u"ETE", {"  ", "CANICULE", ""}));
        QVERIFY(m.ajouter(u"Chantait", {"FREDONNAIT"}));
        // No clue, no word.
        QVERIFY(!m.ajouter(u"ETE", {" ", ""}));
        QVERIFY(!m.ajouter(u"", {"RIEN"}));
        QVERIFY(!m.ajouter(u"B2B", {"RIEN"}));
        // Two clues for ETE and one for CHANTAIT; the refused ones leave no trace.
        QCOMPARE(m.nombre(), 3);
        QCOMPARE(m.definitions(u"été"), (QVector<QStringList>{{"SAISON", "CHAUDE"}, {"CANICULE"}}));
        QCOMPARE(m.definitions(u"CHANTAIT"), (QVector<QStringList>{{"FREDONNAIT"}}));
        QVERIFY(m.definitions(u"CHANTA").isEmpty());
    }

    void texte_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("one") << QStringList{"CANICULE"} << "CANICULE";
        QTest::newRow("spaces between lines") << QStringList{"SAISON", "CHAUDE"} << "SAISON CHAUDE";
        // A line's final hyphen joins directly to the next line, with no space put between.
        QTest::newRow("hyphen at a line's end") << QStringList{"PEUT-", "ÊTRE"} << "PEUT-ÊTRE";
    }
    void texte()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QString, texte);
        QCOMPARE(MesDefinitions::texte(lignes), texte);
    }

    void allerRetour()
    {
        QTemporaryDir tmp;
        // The subfolder does not exist yet: enregistrer() has to create it.
        const QString chemin = tmp.filePath(QStringLiteral("sous-dossier/mesdefinitions.txt"));
        MesDefinitions m(chemin);
        QCOMPARE(m.charger(), std::nullopt); // missing: empty, no message
        QVERIFY(m.ajouter(u"ETE", {"SAISON", "CHAUDE"}));
        QVERIFY(m.ajouter(u"CHEVAUX", {"ÉTALONS"}));
        QVERIFY(m.ajouter(u"ETE", {"CANICULE"}));
        QCOMPARE(m.enregistrer(), std::nullopt);
        // Answers are sorted, but the clues of one answer keep the order they were added in:
        // CHEVAUX, added second, comes first, and SAISON stays before CANICULE. Each line of a
        // clue is one tab-separated field, so its cut survives the round trip.
        QCOMPARE(lire(chemin), QByteArray("CHEVAUX\tÉTALONS\nETE\tSAISON\tCHAUDE\nETE\tCANICULE\n"));

        MesDefinitions relu(chemin);
        QCOMPARE(relu.charger(), std::nullopt);
        QCOMPARE(relu.nombre(), 3);
        QCOMPARE(relu.definitions(u"ETE"), m.definitions(u"ETE"));
        QCOMPARE(relu.definitions(u"CHEVAUX"), QVector<QStringList>{{"ÉTALONS"}});
    }

    // What another editor or another run wrote: BOM, CR LF, blank lines,
    // lines without a clue, a word written with its accents.
    void lireUnFichierEcritAilleurs()
    {
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesdefinitions.txt"));
        // Only two lines hold a word and a clue. The BOM must not stick to the first word, or
        // "été" would not be found under ETE; SEUL has no field, and the first MER line has only
        // empty ones.
        ecrire(chemin, "\xEF\xBB\xBF" "été\tSAISON\r\n\r\nSEUL\r\nMER\t\t\r\nMER\tOCÉAN\tBLEU\r\n");
        MesDefinitions m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        QCOMPARE(m.nombre(), 2);
        QCOMPARE(m.definitions(u"ETE"), QVector<QStringList>{{"SAISON"}});
        QCOMPARE(m.definitions(u"MER"), (QVector<QStringList>{{"OCÉAN", "BLEU"}}));
    }

    // Another run added clues since this one read the file: a save keeps
    // them, never writing fewer than the file holds.
    void enregistrerGardeLeFichier()
    {
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesdefinitions.txt"));
        ecrire(chemin, "ETE\tSAISON\n");
        MesDefinitions m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        // Written behind the back of m, which at this point knows only SAISON.
        ecrire(chemin, "ETE\tSAISON\nMER\tOCÉAN\n");
        QVERIFY(m.ajouter(u"ETE", {"CANICULE"}));
        QCOMPARE(m.enregistrer(), std::nullopt);
        // The save joins file and memory: SAISON, known to both, is written once, the new clue
        // follows it, and MER survives.
        QCOMPARE(lire(chemin), QByteArray("ETE\tSAISON\nETE\tCANICULE\nMER\tOCÉAN\n"));
        // The joined clues are in memory too, not just on disk.
        QCOMPARE(m.definitions(u"MER"), QVector<QStringList>{{"OCÉAN"}});
        QCOMPARE(m.nombre(), 3);
    }

    void fichierIllisible_data()
    {
        QTest::addColumn<bool>("dossier");
        QTest::newRow("a folder of that name") << true;
        QTest::newRow("too large") << false;
    }
    void fichierIllisible()
    {
        QFETCH(bool, dossier);
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesdefinitions.txt"));
        QByteArray avant;
        if (dossier) {
            QVERIFY(QDir().mkpath(chemin));
        } else {
            // A well-formed line of 17 MiB, so its size is the only ground for refusing it.
            avant = "ETE\t" + QByteArray(17 * 1024 * 1024, 'A') + '\n';
            ecrire(chemin, avant);
        }
        MesDefinitions m(chemin);
        const auto message = m.charger();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ")
                                         .arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(*message));
        QVERIFY(m.estVide());
        QVERIFY(m.ajouter(u"MER", {"OCÉAN"}));
        // Saving is refused after a failed load; otherwise the single MER clue would replace
        // everything the unread file holds.
        const auto refus = m.enregistrer();
        QVERIFY(refus);
        QVERIFY2(refus->startsWith(QStringLiteral("Impossible de créer le fichier")), qPrintable(*refus));
        if (dossier)
            QVERIFY(QFileInfo(chemin).isDir());
        else
            QCOMPARE(lire(chemin).size(), avant.size());
    }

    void enregistrementImpossible()
    {
        QTemporaryDir tmp;
        // A plain file sits where the folder should be, so the folder cannot be created. Loading
        // still counts as a missing file and gives no message.
        ecrire(tmp.filePath(QStringLiteral("bloque")), "x");
        MesDefinitions m(tmp.filePath(QStringLiteral("bloque/mesdefinitions.txt")));
        QCOMPARE(m.charger(), std::nullopt);
        QVERIFY(m.ajouter(u"MER", {"OCÉAN"}));
        const auto message = m.enregistrer();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Impossible de créer le fichier")), qPrintable(*message));
        // The clue stays in memory after the failed save, so a later save can still write it.
        QCOMPARE(m.nombre(), 1);
        QCOMPARE(lire(tmp.filePath(QStringLiteral("bloque"))), QByteArray("x"));
    }

    void dansLeDossierDeDonnees()
    {
        // Must come before either path is asked for: test mode moves the standard locations away
        // from the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(QFileInfo(MesDefinitions::cheminParDefaut()).absolutePath(), QFileInfo(dossier).absoluteFilePath());
    }
};

QTEST_GUILESS_MAIN(TestMesDefinitions)
#include "test_mesdefinitions.moc"
