// Ideas of clues: the ranking and the sources on small files, then the
// dictionaries the build indexes (thesaurus, Littré, lexicon) on common
// answers: synonyms in the answer's own form, a definition, the author's
// clue first, and never an idea that gives the answer away.
#include "dictionary/ListesMots.h"
#include "common/FichiersTest.h"
#include "idees/IdeesDefinitions.h"
#include "idees/MesDefinitions.h"

#include <QtTest>

using namespace kelvano;

namespace {

using test::ecrire;

// "Canicule (synonyme)".
QStringList decrire(const QVector<Idee> &idees)
{
    // Text and source go into one string, so a single list comparison checks wording, source label
    // and rank together.
    QStringList l;
    for (const Idee &i : idees)
        l << QStringLiteral("%1 (%2)").arg(i.texte, i.libelleSource());
    return l;
}

QStringList textes(const QVector<Idee> &idees)
{
    QStringList l;
    for (const Idee &i : idees)
        l << i.texte;
    return l;
}

// The installed data, as the editor finds it beside the program.
const IdeesDefinitions &installees()
{
    // Loaded at the first call and shared by the later tests. The call must come from a running
    // test, because applicationDirPath() needs the application object that the test main creates.
    // A load that leaves estCharge() false is tried again at the next call.
    static IdeesDefinitions idees;
    if (!idees.estCharge()) {
        // An error is only a warning here: charger() can report one missing file and still have
        // loaded the others, as rangEtSources shows.
        const std::optional<QString> erreur =
            idees.charger(dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath()));
        if (erreur)
            qWarning("%s", qPrintable(*erreur));
    }
    return idees;
}

} // namespace

// rangEtSources and lignesDialogue bring their own data, so they can compare whole results. The
// other tests go through installees() and need the dictionaries of the build; they check that some
// ideas are present, that the sources come in order, or that certain words are absent, and so do
// not depend on the complete list.
class TestIdeesDefinitions : public QObject
{
    Q_OBJECT
private slots:
    // Without the lexicon: the answer's own entries, ranked and filtered.
    void rangEtSources()
    {
        QTemporaryDir dossier;
        ecrire(dossier.filePath(QStringLiteral("synonymes.txt")),
               "ETE\tété\tNom\tcanicule\tchaleurs\tbeaux jours\tété indien\tcanicule\n"
               "MER\tmer\tNom\tocéan\n");
        ecrire(dossier.filePath(QStringLiteral("littre.txt")),
               "ETE\tété\ts. m.\tLa saison qui suit le printemps et précède l'automne\tL'été de la vie\t"
               "Un des noms de la belle saison\t"
               "Temps de la moisson, quand le blé est mûr et que les paysans le coupent\n");
        // Ends in CR LF where the two files above end in LF, so both line ends are read in one
        // load.
        ecrire(dossier.filePath(QStringLiteral("usuels.txt")), "CANICULE\t3\r\nCHALEURS\t6\r\n");
        IdeesDefinitions idees;
        const std::optional<QString> manque = idees.charger(dossier.path());
        // The message names the missing lexicon but does not stop the load: the ideas compared
        // below come from the files that were found.
        QVERIFY(manque);
        QVERIFY2(manque->contains(QStringLiteral("lexique.bin")), qPrintable(*manque));

        // The file does not exist and is never saved here; the clues live in memory only.
        MesDefinitions mes(dossier.filePath(QStringLiteral("mesdefinitions.txt")));
        QVERIFY(mes.ajouter(u"ETE", {"SAISON", "CHAUDE"}));
        QVERIFY(mes.ajouter(u"ETE", {"CANICULE"}));
        // ajouter() accepts such a clue all the same; it is idees() that leaves it out of the
        // list.
        QVERIFY(mes.ajouter(u"ETE", {"BEL ÉTÉ"})); // gives the answer away
        // The second entry belongs to another answer and must not show up for ETE. The third
        // field, the grid's path, becomes the source label.
        const QVector<DefinitionLue> lues{{"ETE", {"BEAU", "TEMPS"}, "2023/grille4.txt"},
                                          {"MER", {"OCÉAN"}, "grille1.txt"}};

        // Asked as "été" but stored under ETE: case and accents of the answer do not count.
        // Repeats are found without regard to case too, so the author's "CANICULE" hides both
        // "canicule" entries of the thesaurus, and the higher source keeps the idea.
        QCOMPARE(decrire(idees.idees(u"été", &mes, &lues)),
                 (QStringList{
                     "SAISON CHAUDE (mes définitions)",
                     "CANICULE (mes définitions)",
                     "BEAU TEMPS (2023/grille4.txt)",
                     // Ordinary first, then the thesaurus' order; the own
                     // clue's Canicule once; "été indien" holds the answer.
                     "Chaleurs (synonyme)",
                     "Beaux jours (synonyme)",
                     // Without its article; the sense naming the answer left out.
                     "Saison qui suit le printemps et précède l'automne (Littré)",
                     "Un des noms de la belle saison (Littré)", // "Un des" keeps its "Un"
                     "Temps de la moisson, quand le blé est mûr et que les paysans le coupent (Littré)",
                 }));
        // The last argument caps the list. Three synonyms and three senses of ETE pass the filter,
        // so it is the cap that brings the count down to 2.
        QCOMPARE(idees.idees(u"ETE", nullptr, nullptr, 2).size(), 2);
        QVERIFY(idees.idees(u"ZZZ").isEmpty());
        QVERIFY(idees.idees(u"").isEmpty());
        // A digit makes the answer no word: no ideas, and no error.
        QVERIFY(idees.idees(u"B2B").isEmpty());
        QCOMPARE(idees.idees(u"mer").front().texte, QStringLiteral("Océan"));
    }

    void lignesDialogue_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("lignes"); // an own clue's lines
        QTest::addColumn<int>("lignesMax");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("synonym") << "Fredonnait" << QStringList{} << 3 << QStringList{"FREDONNAIT"};
        QTest::newRow("own lines kept") << "SAISON CHAUDE" << QStringList{"SAISON", "CHAUDE"} << 3
                                        << QStringList{"SAISON", "CHAUDE"};
        QTest::newRow("own lines upper-cased") << "Beau temps" << QStringList{"Beau", "temps"} << 3
                                               << QStringList{"BEAU", "TEMPS"};
        // Two stored lines do not fit in one, so the text is cut afresh; its 13 characters are one
        // more than the 12 a line takes, and an empty list says that the idea does not fit.
        QTest::newRow("own lines cut again when fewer are left")
            << "SAISON CHAUDE" << QStringList{"SAISON", "CHAUDE"} << 1 << QStringList{};
        // The stored line has 15 characters and is set aside for the idea's text, whose 12 just
        // fill one line.
        QTest::newRow("own lines too long, cut again") << "BELLE SAISON" << QStringList{"BELLE SAISON DE"} << 3
                                                       << QStringList{"BELLE SAISON"};
        // 49 characters cannot go into three lines of 12, which hold 36 at the most.
        QTest::newRow("too long") << "Saison qui suit le printemps et précède l'automne" << QStringList{} << 3
                                  << QStringList{};
    }
    void lignesDialogue()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, lignes);
        QFETCH(int, lignesMax);
        QFETCH(QStringList, attendu);
        // The source is the same in all rows; what varies is whether the idea brings lines of its
        // own.
        Idee i{texte, SourceIdee::MesDefinitions, {}, lignes};
        QCOMPARE(i.lignesDialogue(lignesMax), attendu);
    }

    // The dictionaries indexed by the build.
    void ideesAttendues_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QStringList>("attendues");
        // The synonyms are expected in the answer's tense and person, since a clue has to agree
        // with its answer.
        QTest::newRow("verb, imperfect") << "CHANTAIT" << QStringList{"Fredonnait", "Chantonnait"};
        QTest::newRow("verb definition in the answer's form") << "CHANTAIT" << QStringList{"Faisait entendre un chant"};
        QTest::newRow("plural noun") << "CHEVAUX" << QStringList{"Coursiers", "Étalons"};
        // Typed without accents, the answer must still reach the entries of "été"; the row "île"
        // tries the opposite way.
        QTest::newRow("accented answer") << "ETE" << QStringList{"Canicule", "Saison qui suit le printemps et précède l'automne"};
        QTest::newRow("infinitive") << "AIMER" << QStringList{"Adorer", "Éprouver la passion de l'amour"};
        QTest::newRow("noun") << "MER" << QStringList{"Océan"};
        QTest::newRow("written accented") << "île" << QStringList{"Espace de terre entouré d'eau de tous côtés"};
    }
    void ideesAttendues()
    {
        QFETCH(QString, mot);
        QFETCH(QStringList, attendues);
        // Only presence is checked, not rank or completeness; a failure prints the whole list
        // obtained.
        const QStringList obtenues = textes(installees().idees(mot));
        for (const QString &a : attendues)
            QVERIFY2(obtenues.contains(a), qPrintable(QStringLiteral("%1 not in: %2").arg(a, obtenues.join(" | "))));
    }

    void monIdeeDabord()
    {
        // Neither charger() nor enregistrer() is called, so the path is never touched.
        MesDefinitions mes(QStringLiteral("/nonexistent/mesdefinitions.txt"));
        QVERIFY(mes.ajouter(u"CHEVAUX", {"BÊTES DE", "SOMME"}));
        const QVector<Idee> idees = installees().idees(u"CHEVAUX", &mes);
        QVERIFY(idees.size() > 2);
        QCOMPARE(idees.front().texte, QStringLiteral("BÊTES DE SOMME"));
        QCOMPARE(idees.front().libelleSource(), QStringLiteral("mes définitions"));
        // Synonyms before definitions.
        qsizetype dernierSynonyme = -1, premiereDefinition = -1;
        // One pass keeps the last synonym's place and the first definition's; comparing the two
        // proves that no synonym comes after a definition.
        for (qsizetype i = 0; i < idees.size(); ++i) {
            if (idees[i].source == SourceIdee::Synonyme)
                dernierSynonyme = i;
            if (idees[i].source == SourceIdee::Littre && premiereDefinition < 0)
                premiereDefinition = i;
        }
        // Place 0 is the author's clue, so a synonym has to be further on; -1, no synonym at all,
        // fails as well.
        QVERIFY(dernierSynonyme > 0);
        // Also fails when there is no definition, as -1 is never greater.
        QVERIFY(premiereDefinition > dernierSynonyme);
    }

    // No idea holds the answer, nor another form of its lemma.
    void rienQuiTrahisse_data()
    {
        QTest::addColumn<QString>("mot");
        // Ideas are lower-cased before the comparison, so the entries here must be in lower case.
        // The first one is also handed to trahit().
        QTest::addColumn<QStringList>("interdits"); // words, any case
        QTest::newRow("ETE") << "ETE" << QStringList{"été", "étés", "ete"};
        // The answer is both a noun and a form of "porter", so the forms of both lemmas are
        // barred.
        QTest::newRow("PORTE") << "PORTE" << QStringList{"porte", "portes", "porter", "porté", "portée", "portait"};
        QTest::newRow("CHEVAL") << "CHEVAL" << QStringList{"cheval", "chevaux"};
        QTest::newRow("AIMER") << "AIMER" << QStringList{"aimer", "aime", "aimé", "aimait"};
        QTest::newRow("MER") << "MER" << QStringList{"mer", "mers"};
        QTest::newRow("ROI") << "ROI" << QStringList{"roi", "rois"};
        QTest::newRow("OUI") << "OUI" << QStringList{"oui"};
        QTest::newRow("CHANTAIT") << "CHANTAIT" << QStringList{"chanter", "chantait", "chante", "chantaient"};
        // "ai" and "eu" look nothing like the answer: comparing spellings would miss them, only
        // the lemma links them.
        QTest::newRow("AVOIR") << "AVOIR" << QStringList{"avoir", "ai", "as", "avait", "eu"};
    }
    void rienQuiTrahisse()
    {
        QFETCH(QString, mot);
        QFETCH(QStringList, interdits);
        const QVector<Idee> idees = installees().idees(mot);
        // Without this, an empty list would pass the loop below with nothing checked.
        QVERIFY2(!idees.isEmpty(), qPrintable(mot));
        // The Unicode option makes é a letter; without it "été" would be split into "t" and never
        // match. An apostrophe does split, so "l'été" yields "été".
        static const QRegularExpression nonLettre(QStringLiteral("[^\\w]+"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
        for (const Idee &i : idees) {
            // Whole words are compared, so "amer" would not count against MER.
            for (const QString &m : i.texte.toLower().split(nonLettre, Qt::SkipEmptyParts))
                QVERIFY2(!interdits.contains(m), qPrintable(QStringLiteral("%1: %2").arg(mot, i.texte)));
        }
        // The filter is also asked directly, to show that it refuses the first barred word itself.
        QVERIFY(installees().trahit(mot, interdits.front()));
    }
};

QTEST_GUILESS_MAIN(TestIdeesDefinitions)
#include "test_ideesdefinitions.moc"
