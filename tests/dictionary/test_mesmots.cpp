// The author's own word list: folding of what is typed, reading and
// writing the file, and the files that cannot be read or written.
#include "dictionary/MesMots.h"

#include "common/FichiersTest.h"
#include "common/TubeNomme.h"

#include <QStringEncoder>
#include <QtTest>

using namespace kelvano;

namespace {

using test::ecrire;
using test::lire;

} // namespace

// Tests of the personal word list held by MesMots. Typed text and file lines are folded to the
// letters A to Z before they are kept or compared. The list lives in memory until enregistrer
// writes it, and what charger met in the file decides whether that write is allowed. Both return a
// message on trouble and nothing on success, though charger may return one and still keep the
// words it could read.
class TestMesMots : public QObject
{
    Q_OBJECT
private slots:
    void motPersonnel_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("raison"); // part of the reason when refused
        QTest::newRow("accents") << "Élève" << "ELEVE" << "";
        QTest::newRow("ligature") << "cœur" << "COEUR" << "";
        QTest::newRow("blanks around") << "  st \t" << "ST" << "";
        // Apostrophes and hyphens are dropped, not treated as separators, and don't count towards
        // the length.
        QTest::newRow("apostrophe joined") << "Aujourd'hui" << "AUJOURDHUI" << "";
        QTest::newRow("hyphen joined") << "Saint-Malo" << "SAINTMALO" << "";
        QTest::newRow("fifteen letters") << "parallélépipède" << "PARALLELEPIPEDE" << "";
        QTest::newRow("two letters") << "oc" << "OC" << "";
        QTest::newRow("empty") << "" << "" << "Aucun mot";
        QTest::newRow("blank") << "   " << "" << "Aucun mot";
        // The reason quotes the text as typed, é and not E, so that the author recognises it.
        QTest::newRow("one letter") << "é" << "" << "« é » n'a qu'une lettre : un mot en a de 2 à 15.";
        QTest::newRow("only joiners") << "'-'" << "" << "« '-' » n'a aucune lettre";
        // The length is taken once the apostrophe is gone, which leaves a single letter.
        QTest::newRow("one letter after joining") << "l'" << "" << "« l' » n'a qu'une lettre";
        QTest::newRow("sixteen letters") << "abcdefghijklmnop" << ""
                                         << "« abcdefghijklmnop » a 16 lettres : un mot en a de 2 à 15.";
        // Eight characters typed, but each œ becomes OE: 8 x 2 = 16 letters, one over the limit.
        // The length is that of the folded word.
        QTest::newRow("ligature makes it too long") << "œœœœœœœœ" << "" << "a 16 lettres";
        QTest::newRow("digit") << "B2B" << "" << "« B2B » contient « 2 » : un mot ne s'écrit qu'avec les lettres A à Z";
        QTest::newRow("space inside") << "en vue" << "" << "contient une espace";
        QTest::newRow("dot") << "etc." << "" << "contient « . »";
        // Both letters are foreign; the reason names the first.
        QTest::newRow("greek") << "αβ" << "" << "« αβ » contient « α »";
        // The text has 61 characters and the quotation keeps 39 of them plus an ellipsis. The
        // exclamation mark lies beyond the cut, yet it is still found, and it is reported rather
        // than the excessive length.
        QTest::newRow("long text quoted short")
            << QString(60, u'x') + u'!' << "" << "« " + QString(39, u'x') + "… » contient « ! »";
    }
    void motPersonnel()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, mot);
        QFETCH(QString, raison);
        // A preset value shows that success clears the reason instead of leaving the previous one.
        QString pourquoi = QStringLiteral("stale");
        // Qualified because the slot of the same name hides the free function inside this class.
        QCOMPARE(kelvano::motPersonnel(saisie, &pourquoi), mot);
        if (mot.isEmpty())
            QVERIFY2(pourquoi.contains(raison), qPrintable(pourquoi));
        else
            QVERIFY(pourquoi.isEmpty());
    }

    void ajouterRetirer()
    {
        // The path leads nowhere, which is no obstacle: adding and removing work on the list in
        // memory, and this test neither loads nor saves.
        MesMots m(QStringLiteral("/nonexistent/mesmots.txt"));
        QString raison;
        QVERIFY(m.ajouter(u"Élève", &raison));
        QVERIFY(m.ajouter(u"st"));
        QVERIFY(m.ajouter(u"Zorglub"));
        QCOMPARE(m.mots(), QStringList({"ELEVE", "ST", "ZORGLUB"}));
        // The word looked up is folded like an added one, so any spelling matches; it must match
        // whole, so ELEV does not find ELEVE.
        QVERIFY(m.contient(u"eleve"));
        QVERIFY(m.contient(u"ÉLÈVE"));
        QVERIFY(!m.contient(u"ELEV"));

        // A duplicate is refused with the folded word in the reason, since ELEVE was typed as
        // Élève the first time.
        QVERIFY(!m.ajouter(u"ELEVE", &raison));
        QCOMPARE(raison, QStringLiteral("ELEVE est déjà dans « Mes mots »."));
        QVERIFY(!m.ajouter(u"x", &raison));
        QVERIFY(raison.contains(QStringLiteral("une lettre")));
        QCOMPARE(m.mots().size(), 3);

        QVERIFY(m.retirer(u"élève"));
        // Removing a word that is no longer there, or a text that can't be a word, returns false
        // and changes nothing.
        QVERIFY(!m.retirer(u"élève"));
        QVERIFY(!m.retirer(u"x"));
        QCOMPARE(m.mots(), QStringList({"ST", "ZORGLUB"}));
    }

    void fichierAbsent()
    {
        QTemporaryDir tmp;
        MesMots m(tmp.filePath(QStringLiteral("sous-dossier/mesmots.txt")));
        // Added before the load to show that charger replaces the list instead of merging into it.
        // An absent file is an empty list, not an error.
        QVERIFY(m.ajouter(u"reste"));
        QCOMPARE(m.charger(), std::nullopt);
        QVERIFY(m.mots().isEmpty());
        // The first save creates the folder.
        QVERIFY(m.ajouter(u"st"));
        QCOMPARE(m.enregistrer(), std::nullopt);
        QCOMPARE(lire(m.chemin()), QByteArray("ST\n"));
    }

    // What another editor may have written: BOM, CR LF, lower case,
    // accents, duplicates once folded, blank lines.
    void allerRetour()
    {
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        // Five lines with text give four words, as Élève and eleve fold to the same one. The last
        // line has no line end and uses a typographic apostrophe, which is dropped like the plain
        // one.
        ecrire(chemin, "\xEF\xBB\xBF" "zorglub\r\n\r\nÉlève\r\n  st  \r\neleve\r\nAujourd’hui");
        MesMots m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        QCOMPARE(m.mots(), QStringList({"AUJOURDHUI", "ELEVE", "ST", "ZORGLUB"}));
        QVERIFY(m.ajouter(u"Kelvano"));
        QCOMPARE(m.enregistrer(), std::nullopt);
        // Saving normalises the file: folded words in alphabetical order, LF line ends and no byte
        // order mark. KELVANO takes its sorted place, not the end.
        QCOMPARE(lire(chemin), QByteArray("AUJOURDHUI\nELEVE\nKELVANO\nST\nZORGLUB\n"));

        // A second object has only the disk to read from, so equality shows that the file carries
        // the whole list.
        MesMots relu(chemin);
        QCOMPARE(relu.charger(), std::nullopt);
        QCOMPARE(relu.mots(), m.mots());
    }

    void lignesQuiNeSontPasDesMots()
    {
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        ecrire(chemin, "oc\nx\nB2B\nst\n");
        MesMots m(chemin);
        // A message here doesn't mean that the load failed: the valid lines are in the list.
        // Unlike lines that can't be decoded, these don't block the next save.
        const auto message = m.charger();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Dans le fichier \"%1\", 2 lignes ne sont pas des mots")
                                         .arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(*message));
        QVERIFY(message->contains(QStringLiteral("\nLigne 2 : « x » n'a qu'une lettre")));
        QVERIFY(message->contains(QStringLiteral("\nLigne 3 : « B2B » contient « 2 »")));
        QCOMPARE(m.mots(), QStringList({"OC", "ST"}));
        // The good ones are kept; saving drops the others, as announced.
        QCOMPARE(m.enregistrer(), std::nullopt);
        QCOMPARE(lire(chemin), QByteArray("OC\nST\n"));
    }

    // Files written by other editors: every word kept, read in its own
    // encoding as the word lists are, and kept by the next save.
    void encodages_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        // The words are chosen for their letters: œ is byte 9C in Windows-1252 but a control code
        // in Latin-1, so confusing the two would lose the last word.
        const QString texte = QStringLiteral("Élève\r\nçà\r\nNoël\r\nœuf\r\n");
        QStringEncoder cp1252("windows-1252");
        QStringEncoder utf16le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QStringEncoder utf16be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        // Without a mark the encoding has to be told from the bytes. In the Windows-1252 rows, É
        // is the byte C9 followed by a plain l, which is not valid UTF-8.
        QTest::newRow("UTF-8 without a mark") << texte.toUtf8();
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
        QTest::newRow("UTF-16LE with its mark") << QByteArray(utf16le.encode(texte));
        QTest::newRow("UTF-16BE with its mark") << QByteArray(utf16be.encode(texte));
        QTest::newRow("Windows-1252") << QByteArray(cp1252.encode(texte));
        // CR alone must also end a line, otherwise the four words would run together.
        QTest::newRow("Windows-1252, lone CR") << QByteArray(cp1252.encode(QString(texte).replace("\r\n", "\r")));
    }
    void encodages()
    {
        QFETCH(QByteArray, contenu);
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        ecrire(chemin, contenu);
        MesMots m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        QCOMPARE(m.mots(), QStringList({"CA", "ELEVE", "NOEL", "OEUF"}));
        QVERIFY(m.ajouter(u"Zorglub"));
        QCOMPARE(m.enregistrer(), std::nullopt);
        // Nothing of the first encoding remains: the folded words are plain ASCII, whatever the
        // file was written in.
        QCOMPARE(lire(chemin), QByteArray("CA\nELEVE\nNOEL\nOEUF\nZORGLUB\n"));
    }

    // Lines that cannot be read as text: the file is kept whole, whatever
    // is added, and the author told which lines; the words read still count.
    void lignesIllisibles_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("detail");
        // The size is given because the text contains a NUL, where a QByteArray built from a bare
        // literal would stop. The 12 bytes are three for the first line, six for the second and
        // three for the last.
        QTest::newRow("binary (NUL)") << QByteArray("oc\nab\0cd\nst\n", 12) << "Ligne 2 : caractère de contrôle U+0000";
        QTest::newRow("control character") << QByteArray("oc\n\x01\x02\nst\n") << "Ligne 2 : caractère de contrôle U+0001";
        // The E9 bytes rule out UTF-8, so the file is read as Windows-1252, where 81 has no
        // character assigned.
        QTest::newRow("byte of no Windows-1252 character")
            << QByteArray("oc\n\x81\xE9t\xE9\nst\n") << "Ligne 2 : caractère de contrôle U+0081";
        // C3 announces a second byte that the parenthesis can't be. The mark settles the encoding,
        // so there is no falling back to Windows-1252, in which C3 would be a readable letter.
        QTest::newRow("bad UTF-8 after its mark")
            << QByteArray("\xEF\xBB\xBFoc\n\xC3(\nst\n") << "Ligne 2 : octets qui ne forment aucun caractère";
        // Two bytes of mark, six characters of two bytes, then one byte alone: 15. The x lacks its
        // second half.
        QTest::newRow("UTF-16 cut in a character")
            << QByteArray("\xFF\xFEo\0c\0\n\0s\0t\0\n\0x", 15) << "Ligne 3 : octets qui ne forment aucun caractère";
        // The bytes 00 D8 form the unit D800, the first half of a pair, and a line feed follows
        // instead of the second half.
        QTest::newRow("UTF-16 lone surrogate")
            << QByteArray("\xFF\xFEo\0c\0\n\0\x00\xD8\n\0s\0t\0\n\0", 18)
            << "Ligne 2 : octets qui ne forment aucun caractère";
    }
    void lignesIllisibles()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, detail);
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        ecrire(chemin, contenu);
        MesMots m(chemin);
        const auto message = m.charger();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Dans le fichier \"%1\", une ligne ne peut pas être lue")
                                         .arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(*message));
        QVERIFY2(message->contains(QStringLiteral("le fichier ne sera pas remplacé")), qPrintable(*message));
        QVERIFY2(message->contains(QLatin1Char('\n') + detail), qPrintable(*message));
        QCOMPARE(m.mots(), QStringList({"OC", "ST"}));

        // Adding still works, because the refusal concerns the file and not the list in memory.
        QVERIFY(m.ajouter(u"nouveau"));
        const auto refus = m.enregistrer();
        QVERIFY(refus);
        QVERIFY2(refus->startsWith(QStringLiteral("Impossible de créer le fichier")), qPrintable(*refus));
        QVERIFY2(refus->contains(QStringLiteral("n'a pas pu être lu entièrement")), qPrintable(*refus));
        // Compared byte for byte: the unreadable line must survive exactly as it was.
        QCOMPARE(lire(chemin), contenu);
    }

    // A link is never followed to replace a file chosen elsewhere: the
    // words are read through it, a save is refused and says why.
    void lienSymbolique()
    {
        QTemporaryDir tmp;
        const QString cible = tmp.filePath(QStringLiteral("ailleurs.txt"));
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        ecrire(cible, "oc\nst\n");
        // The target comes first and the link's own name second.
        QVERIFY(QFile::link(cible, chemin));
        MesMots m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        QCOMPARE(m.mots(), QStringList({"OC", "ST"}));
        QVERIFY(m.ajouter(u"nouveau"));
        const auto refus = m.enregistrer();
        QVERIFY(refus);
        QCOMPARE(*refus, QStringLiteral("Impossible de créer le fichier \"%1\". C'est un lien symbolique vers \"%2\" : "
                                        "il n'est pas suivi. Remplacez le lien par le fichier lui-même pour y "
                                        "enregistrer vos mots")
                             .arg(QDir::toNativeSeparators(chemin), QDir::toNativeSeparators(cible)));
        // Both ends are checked: the target keeps its old content, and the link has not been
        // replaced by an ordinary file.
        QCOMPARE(lire(cible), QByteArray("oc\nst\n"));
        QVERIFY(QFileInfo(chemin).isSymLink());
    }

    // A named pipe is neither waited on nor replaced.
    void tubeNomme()
    {
        QTemporaryDir tmp;
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        if (!test::creerTube(chemin))
            QSKIP("no named pipes here");
        MesMots m(chemin);
        // Opening a pipe for reading normally blocks until someone writes to it, so the load runs
        // under a guard. The result is nested: the outer level tells whether charger came back at
        // all, the inner one is its message.
        const auto lu = test::sansAttente(chemin, [&m] { return m.charger(); });
        QVERIFY2(lu, "reading Mes mots waited on a named pipe");
        const std::optional<QString> &message = *lu;
        QVERIFY(message);
        QVERIFY2(message->contains(QStringLiteral("Ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)")),
                 qPrintable(*message));
        QVERIFY(m.ajouter(u"st"));
        // A message means that the save was refused, so a true value is the expected outcome here.
        QVERIFY(m.enregistrer());
        // Existing without being a regular file shows that the pipe is still in place.
        QVERIFY(QFileInfo(chemin).exists() && !QFileInfo(chemin).isFile());
    }

    // A file that cannot be read: empty list, a message, and never
    // replaced by a save (its words would be lost).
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
        const QString chemin = tmp.filePath(QStringLiteral("mesmots.txt"));
        QByteArray avant;
        if (dossier) {
            QVERIFY(QDir().mkpath(chemin));
        } else {
            // 5 MiB of a single letter, without a line end. The expected reason is the size of the
            // file, not a word that is too long.
            avant = QByteArray(5 * 1024 * 1024, 'A');
            ecrire(chemin, avant);
        }
        MesMots m(chemin);
        // This word must vanish: a failed load empties the list rather than leaving the earlier
        // content.
        QVERIFY(m.ajouter(u"avant"));
        const auto message = m.charger();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ")
                                         .arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(*message));
        QVERIFY(message->contains(dossier ? QStringLiteral("Accès refusé") : QStringLiteral("trop volumineux")));
        QVERIFY(message->endsWith(QStringLiteral("la liste « Mes mots » est vide, et le fichier ne sera pas remplacé.")));
        QVERIFY(m.mots().isEmpty());

        // Changing the list after the failed load doesn't lift the ban on saving.
        QVERIFY(m.ajouter(u"apres"));
        const auto refus = m.enregistrer();
        QVERIFY(refus);
        QVERIFY2(refus->startsWith(QStringLiteral("Impossible de créer le fichier")), qPrintable(*refus));
        if (dossier)
            QVERIFY(QFileInfo(chemin).isDir());
        else
            QCOMPARE(lire(chemin), avant);
    }

    void enregistrementImpossible()
    {
        QTemporaryDir tmp;
        // The folder to hold the file is a file.
        ecrire(tmp.filePath(QStringLiteral("bloque")), "x");
        const QString chemin = tmp.filePath(QStringLiteral("bloque/mesmots.txt"));
        MesMots m(chemin);
        // A parent that is not a folder counts as an absent file when loading, so the trouble only
        // shows at the save.
        QCOMPARE(m.charger(), std::nullopt);
        QVERIFY(m.ajouter(u"st"));
        const auto message = m.enregistrer();
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("Impossible de créer le fichier \"%1\". Le chemin d'accès spécifié "
                                          "est introuvable").arg(QDir::toNativeSeparators(chemin)));
        // The failed save costs nothing in memory, and the file standing in the way is left as it
        // was.
        QCOMPARE(m.mots(), QStringList({"ST"}));
        QCOMPARE(lire(tmp.filePath(QStringLiteral("bloque"))), QByteArray("x"));
    }

    void remplacerParUneListe()
    {
        MesMots m(QStringLiteral("/nonexistent/mesmots.txt"));
        QVERIFY(m.ajouter(u"ancien"));
        const QStringList ignores = m.remplacer(QStringLiteral("st\n\nqqn\ncœur\n1er\nST\n"));
        QCOMPARE(ignores, QStringList({"Ligne 5 : « 1er » contient « 1 » : un mot ne s'écrit qu'avec les "
                                       "lettres A à Z (accents, traits d'union et apostrophes permis)."}));
        // The earlier word is gone, as the text replaces the list even when some of its lines are
        // ignored.
        QCOMPARE(m.mots(), QStringList({"COEUR", "QQN", "ST"}));
    }

    void dansLeDossierDeDonnees()
    {
        // Test mode must be on before the paths are asked for; it moves the standard locations
        // away from the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(QFileInfo(MesMots::cheminParDefaut()).absolutePath(), QFileInfo(dossier).absoluteFilePath());
        // Only paths are compared; neither charger nor enregistrer is called on the default file.
        QCOMPARE(MesMots().chemin(), MesMots::cheminParDefaut());
    }
};

QTEST_GUILESS_MAIN(TestMesMots)
#include "test_mesmots.moc"
