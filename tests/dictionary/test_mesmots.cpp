// The author's own word list: folding of what is typed, reading and
// writing the file, and the files that cannot be read or written.
#include "dictionary/MesMots.h"

#include <QtTest>

using namespace kelvano;

namespace {

void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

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
        QTest::newRow("apostrophe joined") << "Aujourd'hui" << "AUJOURDHUI" << "";
        QTest::newRow("hyphen joined") << "Saint-Malo" << "SAINTMALO" << "";
        QTest::newRow("fifteen letters") << "parallélépipède" << "PARALLELEPIPEDE" << "";
        QTest::newRow("two letters") << "oc" << "OC" << "";
        QTest::newRow("empty") << "" << "" << "Aucun mot";
        QTest::newRow("blank") << "   " << "" << "Aucun mot";
        QTest::newRow("one letter") << "é" << "" << "« é » n'a qu'une lettre : un mot en a de 2 à 15.";
        QTest::newRow("only joiners") << "'-'" << "" << "« '-' » n'a aucune lettre";
        QTest::newRow("one letter after joining") << "l'" << "" << "« l' » n'a qu'une lettre";
        QTest::newRow("sixteen letters") << "abcdefghijklmnop" << ""
                                         << "« abcdefghijklmnop » a 16 lettres : un mot en a de 2 à 15.";
        QTest::newRow("ligature makes it too long") << "œœœœœœœœ" << "" << "a 16 lettres";
        QTest::newRow("digit") << "B2B" << "" << "« B2B » contient « 2 » : un mot ne s'écrit qu'avec les lettres A à Z";
        QTest::newRow("space inside") << "en vue" << "" << "contient une espace";
        QTest::newRow("dot") << "etc." << "" << "contient « . »";
        QTest::newRow("greek") << "αβ" << "" << "« αβ » contient « α »";
        QTest::newRow("long text quoted short")
            << QString(60, u'x') + u'!' << "" << "« " + QString(39, u'x') + "… » contient « ! »";
    }
    void motPersonnel()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, mot);
        QFETCH(QString, raison);
        QString pourquoi = QStringLiteral("stale");
        QCOMPARE(kelvano::motPersonnel(saisie, &pourquoi), mot);
        if (mot.isEmpty())
            QVERIFY2(pourquoi.contains(raison), qPrintable(pourquoi));
        else
            QVERIFY(pourquoi.isEmpty());
    }

    void ajouterRetirer()
    {
        MesMots m(QStringLiteral("/nonexistent/mesmots.txt"));
        QString raison;
        QVERIFY(m.ajouter(u"Élève", &raison));
        QVERIFY(m.ajouter(u"st"));
        QVERIFY(m.ajouter(u"Zorglub"));
        QCOMPARE(m.mots(), QStringList({"ELEVE", "ST", "ZORGLUB"}));
        QVERIFY(m.contient(u"eleve"));
        QVERIFY(m.contient(u"ÉLÈVE"));
        QVERIFY(!m.contient(u"ELEV"));

        QVERIFY(!m.ajouter(u"ELEVE", &raison));
        QCOMPARE(raison, QStringLiteral("ELEVE est déjà dans « Mes mots »."));
        QVERIFY(!m.ajouter(u"x", &raison));
        QVERIFY(raison.contains(QStringLiteral("une lettre")));
        QCOMPARE(m.mots().size(), 3);

        QVERIFY(m.retirer(u"élève"));
        QVERIFY(!m.retirer(u"élève"));
        QVERIFY(!m.retirer(u"x"));
        QCOMPARE(m.mots(), QStringList({"ST", "ZORGLUB"}));
    }

    void fichierAbsent()
    {
        QTemporaryDir tmp;
        MesMots m(tmp.filePath(QStringLiteral("sous-dossier/mesmots.txt")));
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
        ecrire(chemin, "\xEF\xBB\xBF" "zorglub\r\n\r\nÉlève\r\n  st  \r\neleve\r\nAujourd’hui");
        MesMots m(chemin);
        QCOMPARE(m.charger(), std::nullopt);
        QCOMPARE(m.mots(), QStringList({"AUJOURDHUI", "ELEVE", "ST", "ZORGLUB"}));
        QVERIFY(m.ajouter(u"Kelvano"));
        QCOMPARE(m.enregistrer(), std::nullopt);
        QCOMPARE(lire(chemin), QByteArray("AUJOURDHUI\nELEVE\nKELVANO\nST\nZORGLUB\n"));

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
            avant = QByteArray(5 * 1024 * 1024, 'A');
            ecrire(chemin, avant);
        }
        MesMots m(chemin);
        QVERIFY(m.ajouter(u"avant"));
        const auto message = m.charger();
        QVERIFY(message);
        QVERIFY2(message->startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ")
                                         .arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(*message));
        QVERIFY(message->contains(dossier ? QStringLiteral("Accès refusé") : QStringLiteral("trop volumineux")));
        QVERIFY(message->endsWith(QStringLiteral("la liste « Mes mots » est vide, et le fichier ne sera pas remplacé.")));
        QVERIFY(m.mots().isEmpty());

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
        QCOMPARE(m.charger(), std::nullopt);
        QVERIFY(m.ajouter(u"st"));
        const auto message = m.enregistrer();
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("Impossible de créer le fichier \"%1\". Le chemin d'accès spécifié "
                                          "est introuvable").arg(QDir::toNativeSeparators(chemin)));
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
        QCOMPARE(m.mots(), QStringList({"COEUR", "QQN", "ST"}));
    }

    void dansLeDossierDeDonnees()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(QFileInfo(MesMots::cheminParDefaut()).absolutePath(), QFileInfo(dossier).absoluteFilePath());
        QCOMPARE(MesMots().chemin(), MesMots::cheminParDefaut());
    }
};

QTEST_GUILESS_MAIN(TestMesMots)
#include "test_mesmots.moc"
