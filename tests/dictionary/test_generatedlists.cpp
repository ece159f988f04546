// The word lists and ordinary-word scores as the build generates them from
// Debian's dictionaries: what they must hold, what they must not, and the
// shape of every line; the words' flags and lemma families as the index
// reads them, and the morphological lexicon. Found as the program finds
// them (the build tree mirrors the installed share/kelvano/Bds).
#include "dictionary/IndexMots.h"
#include "dictionary/Lexique.h"
#include "dictionary/ListesMots.h"

#include <QtTest>

#include <array>

using namespace kelvano;

// Loads the generated word data once, then checks it from two sides: the raw bytes of the list and
// score files, and the answers of the index and lexicon classes that read the same data.
// initTestCase must succeed first, since the later slots only read the members it fills and Qt
// Test runs none of them if it fails. A slot whose name ends in _data supplies rows to the slot of
// the same name without the suffix, which runs once per row. A few words therefore get tested both
// in the files and through the index.
class TestGeneratedLists : public QObject
{
    Q_OBJECT

    QString m_dossier;
    // Indexed directly by word length, hence the extra slot; entries below PlusCourtMot stay
    // empty. Splitting a file after its last line break also leaves an empty string in the set,
    // which does no harm because lookups go by a word of the matching length.
    std::array<QSet<QByteArray>, PlusLongMot + 1> m_mots;
    // Holds only the words of usuels.txt. value() gives 0 for any other word, and the tests rely
    // on that 0 to mean "not scored".
    QHash<QByteArray, int> m_scores;
    IndexMots m_index;
    Lexique m_lexique;

    // Returns the bytes untouched: the file is not opened in text mode, so CR LF survives for the
    // line shape checks. A file that cannot be opened reads as empty, so callers have to test for
    // emptiness themselves.
    static QByteArray lire(const QString &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

private slots:
    void initTestCase()
    {
        // Needs the application object, which the main macro at the end creates before any slot
        // runs.
        m_dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
        // One file stands for the whole folder here. Stopping now, with the folder in the message,
        // gives one clear failure instead of one for nearly every row that follows.
        QVERIFY2(QFileInfo::exists(m_dossier + QStringLiteral("/2.bd")),
                 qPrintable(QStringLiteral("no generated lists in %1").arg(m_dossier)));
        // No shape check at this point: trimmed() drops the CR, and a missing file only leaves its
        // set without words. formeDesLignes then reports that length by name.
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            for (const QByteArray &ligne : lire(m_dossier + QStringLiteral("/%1.bd").arg(n)).split('\n'))
                m_mots[n].insert(ligne.trimmed());
        }
        // Lines without exactly two fields are skipped quietly, among them the empty piece after
        // the last line break. formeDesScores reads the file again and is the one that rejects
        // malformed lines.
        for (const QByteArray &ligne : lire(m_dossier + QStringLiteral("/usuels.txt")).split('\n')) {
            const QList<QByteArray> champs = ligne.trimmed().split('\t');
            if (champs.size() == 2)
                m_scores.insert(champs[0], champs[1].toInt());
        }
        // The result holds a message on failure and nothing on success, hence the negated test;
        // value_or keeps the message expression valid when there is no error.
        const auto erreur = chargerIndexMots(m_index);
        QVERIFY2(!erreur, qPrintable(erreur.value_or(QString())));
        QVERIFY2(m_lexique.charger(m_dossier), qPrintable(m_lexique.errorString()));
    }

    // Every line: exactly the list's length, A-Z only, CR LF, in strictly
    // rising order (so sorted and unique).
    void formeDesLignes_data()
    {
        // One row per length, so a bad line in one list does not hide the state of the others.
        QTest::addColumn<int>("longueur");
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n)
            QTest::addRow("%d.bd", n) << n;
    }
    // Treats the list as fixed-width records of longueur + 2 bytes rather than splitting it, so a
    // line of the wrong length shows up as a shifted record. The checks on the ending and the
    // total size come first because the reads below depend on them.
    void formeDesLignes()
    {
        QFETCH(int, longueur);
        const QByteArray contenu = lire(m_dossier + QStringLiteral("/%1.bd").arg(longueur));
        QVERIFY2(contenu.endsWith("\r\n"), "empty or unterminated list");
        // A list of 5-letter words has 7 bytes per line, so 700 bytes make 100 lines. A whole
        // number of records also keeps the reads of l[longueur + 1] inside the buffer on the last
        // line.
        QVERIFY(contenu.size() % (longueur + 2) == 0);
        QByteArray precedent;
        const qsizetype lignes = contenu.size() / (longueur + 2);
        for (qsizetype i = 0; i < lignes; ++i) {
            // With longueur 2, the third line (i = 2) starts at byte 2 * 4 = 8. Messages print i +
            // 1, the line number an editor shows.
            const char *l = contenu.constData() + i * (longueur + 2);
            const QByteArray mot(l, longueur);
            for (char c : mot)
                QVERIFY2(c >= 'A' && c <= 'Z', qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(QLatin1String(mot))));
            QVERIFY2(l[longueur] == '\r' && l[longueur + 1] == '\n', qPrintable(QStringLiteral("line %1").arg(i + 1)));
            // The comparison is by bytes, which is alphabetical order once the letters are known
            // to be A-Z. Being strict, it refuses a repeated word too; the empty initial value
            // lets the first line pass.
            QVERIFY2(precedent < mot, qPrintable(QStringLiteral("line %1: %2 after %3")
                                                     .arg(i + 1).arg(QLatin1String(mot), QLatin1String(precedent))));
            precedent = mot;
        }
    }

    // usuels.txt: "WORD<TAB>score", score 1 to 9, a listed word, sorted.
    void formeDesScores()
    {
        const QByteArray contenu = lire(m_dossier + QStringLiteral("/usuels.txt"));
        QVERIFY2(!contenu.isEmpty(), "no usuels.txt");
        QByteArray precedent;
        for (QByteArray ligne : contenu.split('\n')) {
            // Skips the piece after the final line break. A line holding only CR is not empty
            // here: it loses its CR below, splits into one field and fails.
            if (ligne.isEmpty())
                continue;
            // Both LF and CR LF endings are accepted, unlike in the .bd lists, where CR LF is
            // required.
            if (ligne.endsWith('\r'))
                ligne.chop(1);
            const QList<QByteArray> champs = ligne.split('\t');
            QVERIFY2(champs.size() == 2, ligne.constData());
            const QByteArray &mot = champs[0];
            bool ok = false;
            const int score = champs[1].toInt(&ok);
            QVERIFY2(ok && score >= 1 && score <= 9, ligne.constData());
            // The length is tested before the set is looked up: m_mots has no slot beyond
            // PlusLongMot, so the order of these conditions matters.
            QVERIFY2(mot.size() >= PlusCourtMot && mot.size() <= PlusLongMot
                         && m_mots[mot.size()].contains(mot), ligne.constData());
            QVERIFY2(precedent < mot, ligne.constData());
            precedent = mot;
        }
    }

    // Words an arrow-word author uses, and junk the sources hold; the
    // score range says how ordinary the word is taken to be (0: absent
    // from usuels.txt).
    void mots_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("scoreMin");
        QTest::addColumn<int>("scoreMax");
        // Without bounds a row checks presence alone, since 0 to 9 covers the whole scale. A
        // minimum of 1 asks for an entry in usuels.txt, and 0 to 0 for a listed word that has
        // none.
        auto present = [](const char *mot, int min = 0, int max = 9) {
            QTest::newRow(mot) << QString::fromLatin1(mot) << true << min << max;
        };
        // The reason goes into the row's name, so a failure says what kind of junk got through.
        // The 0 to 0 range also refuses a score for the word.
        auto absent = [](const char *pourquoi, const char *mot) {
            QTest::addRow("%s %s", pourquoi, mot) << QString::fromLatin1(mot) << false << 0 << 0;
        };
        // Common nouns, an everyday word and a rare one for the scores.
        present("MAISON", 8);
        present("EAU", 6);
        present("ZYTHUM", 1, 4);
        present("TECHNETIUM", 0, 0);
        present("AS");
        present("PARALLELEPIPEDE");
        // Verb forms, the rare tenses scored below the infinitive.
        present("CHANTER", 8);
        present("CHANTIONS", 8);
        present("CHANTASSIONS", 1, 4);
        present("ENTRAPERCU");
        // Plurals and feminine forms.
        present("CHEVAUX", 5);
        present("MAISONS", 8);
        present("ACTRICE");
        present("BELLES");
        // Joined compounds and elisions, accents and ligatures folded.
        present("AUJOURDHUI", 1);
        present("PEUTETRE", 1);
        present("ARCENCIEL", 1);
        present("PORTEMONNAIE", 1);
        present("AIDEMEMOIRE");
        present("ABATJOUR");
        present("PRESQUILE");
        present("RENDEZVOUS");
        present("ELEVE", 8);
        present("COEUR", 6);
        present("GARCON", 6);
        present("KILOMETRE");
        // Interjections, kept though they have no vowel.
        present("PFF");
        present("PST");
        absent("acronym", "README");
        absent("acronym", "IEEE");
        absent("acronym", "AAAI");
        absent("acronym", "BSD");
        absent("acronym", "CPU");
        absent("acronym", "TCP");
        absent("acronym", "TVA");
        absent("acronym", "NTSC");
        absent("computer term", "SIGPLAN");
        absent("computer term", "VXWORKS");
        absent("computer term", "METAFONT");
        absent("computer term", "FTP");
        absent("computer term", "UNIX");
        absent("proper name", "HAYWARD");
        absent("proper name", "ZAWINSKI");
        absent("proper name", "VANCOUVER");
        absent("proper name", "EMILE");
        absent("abbreviation", "MME");
        absent("abbreviation", "QQN");
        absent("abbreviation", "ST");
        absent("unit symbol", "KM");
        absent("unit symbol", "KG");
        absent("unit symbol", "CM");
        absent("ordinal", "XIXE");
        absent("lone letter", "OE");
        absent("elision", "LARBRE");
        absent("elision", "JAIME");
        absent("word part", "AUJOURD");
        absent("verb and pronoun", "AVIONSNOUS");
        absent("verb and pronoun", "SUISJE");
        absent("misspelling", "CONPRESSERAIT");
        absent("misspelling", "ECHANTILLONAGE");
        // Non-words: entries in error, and what wfrench's expansion made
        // that no other source confirms.
        absent("source error", "MARATONER");
        absent("form of a source error", "MARATONAT");
        absent("source error", "OAIS");
        absent("stem", "DESA");
        absent("stem", "DEPA");
        absent("English", "BOAT");
        absent("English", "BOOKS");
        absent("impersonal verb, 1st plural", "NEIGEAMES");
        absent("impersonal verb, 1st plural", "PLEUVASSAMES");
        absent("proper name in lower case", "MATHIEU");
    }
    void mots()
    {
        QFETCH(QString, mot);
        QFETCH(bool, present);
        QFETCH(int, scoreMin);
        QFETCH(int, scoreMax);
        // The word's length picks the set, so a row's word must not be longer than PlusLongMot.
        // The comparison works both ways: a missing good word and a listed bad one both fail.
        QCOMPARE(m_mots[mot.size()].contains(mot.toLatin1()), present);
        const int score = m_scores.value(mot.toLatin1());
        QVERIFY2(score >= scoreMin && score <= scoreMax,
                 qPrintable(QStringLiteral("score %1, expected %2 to %3").arg(score).arg(scoreMin).arg(scoreMax)));
    }

    // A form's score is its own: the rare tenses and persons low, the
    // everyday forms and words high.
    void scores_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("scoreMin");
        QTest::addColumn<int>("scoreMax");
        // The two helpers split the scale between 4 and 5. An unscored form counts as low, since
        // it reads as 0.
        auto bas = [](const char *mot) { QTest::addRow("low %s", mot) << QString::fromLatin1(mot) << 0 << 4; };
        auto haut = [](const char *mot) { QTest::addRow("high %s", mot) << QString::fromLatin1(mot) << 5 << 9; };
        bas("TUAT");
        bas("CHANTAT");
        bas("BEAIS");
        bas("MELIEZ");
        bas("CHANTIEZ");
        bas("CHANTAMES");
        bas("POTINATES");
        haut("CHANTAIT");
        haut("ENCOLURE");
        haut("CHEVAL");
        haut("CHEVAUX");
        haut("TUA");
        haut("CHANTEZ");
    }
    void scores()
    {
        QFETCH(QString, mot);
        QFETCH(int, scoreMin);
        QFETCH(int, scoreMax);
        const int score = m_scores.value(mot.toLatin1());
        QVERIFY2(score >= scoreMin && score <= scoreMax,
                 qPrintable(QStringLiteral("score %1, expected %2 to %3").arg(score).arg(scoreMin).arg(scoreMax)));
        // The index reads the same.
        const TableMots &t = m_index.table(int(mot.size()));
        // Asks the table of the word's length for its position, then for the score there. This
        // compares the index's reading with the number taken straight from usuels.txt, including 0
        // for a word not scored.
        QCOMPARE(int(t.score(t.indice(QStringView(mot)))), score);
    }

    // An everyday noun before the forms of rarer verbs.
    void ordre()
    {
        // The four words have eight letters each, so they could fill the same slot in a grid. A
        // tie is accepted; only a verb form scoring above the noun fails.
        const int encolure = m_scores.value("ENCOLURE");
        for (const char *forme : {"ENTERINE", "ENTERONT", "ENTERAIT"})
            QVERIFY2(m_scores.value(forme) <= encolure, forme);
    }

    // Forms of one lemma share a family; unrelated words do not.
    void familles_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("meme");
        auto paire = [](const char *a, const char *b, bool meme) {
            QTest::addRow("%s %s", a, b) << QString::fromLatin1(a) << QString::fromLatin1(b) << meme;
        };
        paire("IRA", "IRAI", true);
        paire("RI", "RIRA", true);
        paire("EPI", "EPIS", true);
        paire("NEE", "NEES", true);
        paire("LIE", "LIA", true);
        paire("RASE", "RASER", true);
        paire("MENTI", "MENTES", true);
        paire("CHEVAL", "CHEVAUX", true);
        paire("ETE", "EST", true); // été, a form of être
        paire("KILOMETRE", "KILOMETRES", true);
        paire("IRA", "IRE", false);
        paire("EPI", "EPEE", false);
        paire("LIE", "LIRE", false);
        // True, unlike its neighbours: both are forms of raser. The false rows pair words that
        // look alike or are derived from one another but have different lemmas.
        paire("RASE", "RASA", true);
        paire("CHANTER", "CHANTEUR", false);
        paire("METRE", "KILOMETRE", false);
        paire("MAISON", "CHEVAL", false);
    }
    void familles()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, meme);
        // Presence is checked first so that a row expecting false cannot pass merely because a
        // word is missing. The relation is then asked in both directions, as it must be symmetric.
        QVERIFY(m_index.contient(a));
        QVERIFY(m_index.contient(b));
        QCOMPARE(m_index.memeFamille(a, b), meme);
        QCOMPARE(m_index.memeFamille(b, a), meme);
    }

    // Rare forms: passé simple but its 3rd person singular, imparfait du
    // subjonctif, in every reading; listed all the same.
    void drapeaux_data()
    {
        // The flags are bits that can be combined, and the expected value is the exact set: 0
        // means neither rare nor vulgar.
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("drapeaux");
        auto mot = [](const char *m, int d) { QTest::newRow(m) << QString::fromLatin1(m) << d; };
        for (const char *rare : {"TUAI", "DETONAT", "KILOMETRAI", "RAMARRAI", "IRRITAT", "PLOMBAT", "BRASSAT",
                                 "HERSAT", "CEDASSE", "MAUDIMES", "CHANTERENT", "POTINATES"})
            mot(rare, FormeRare);
        // TUA: 3rd singular; CHANTAIT: imparfait; PRIMES: prîmes, but also
        // the plural of prime; FUMES: fûmes, but also fumer's present.
        for (const char *courant : {"TUA", "CHANTAIT", "PRIMES", "FUMES", "CHANTER", "MAISON", "CHEVAUX"})
            mot(courant, 0);
        for (const char *grossier : {"MERDE", "MERDES", "ENCULANT", "ENCULE", "CON", "PUTAIN", "CHIER", "CHIAIT",
                                     "SALOPE", "CONNARD", "YOUPIN", "FOUT"})
            mot(grossier, MotGrossier);
        mot("ENCULAMES", MotGrossier | FormeRare);
        // Forms also of an ordinary word, and words near a vulgar one.
        for (const char *propre : {"FOUS", "CHATTE", "RATON", "PEDALE", "BAISER", "CONTE", "CULTE",
                                   "PINEAU", "MERLE"})
            mot(propre, 0);
    }
    void drapeaux()
    {
        QFETCH(QString, mot);
        QFETCH(int, drapeaux);
        QVERIFY2(m_index.contient(mot), "listed all the same");
        // Exact equality, so an extra flag fails as much as a missing one.
        QCOMPARE(int(m_index.drapeaux(mot)), drapeaux);
    }

    // Readings of a grid answer, folded or as written.
    void lectures_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QString>("lemme");
        QTest::addColumn<QString>("etiquettes");
        QTest::newRow("imparfait") << "CHANTAIT" << "chantait" << "chanter" << "verbe ind.imp 3sg";
        QTest::newRow("as written") << "chantait" << "chantait" << "chanter" << "verbe ind.imp 3sg";
        QTest::newRow("plural") << "CHEVAUX" << "chevaux" << "cheval" << "nom mas pl";
        // ETE has two rows because one answer can have several readings, here with different
        // lemmas. Each row asks for its own reading and ignores the others.
        QTest::newRow("ETE, noun") << "ETE" << "été" << "été" << "nom mas sg";
        QTest::newRow("ETE, participle") << "ETE" << "été" << "être" << "verbe part.pas mas fem sg pl";
        QTest::newRow("accents") << "ELEVES" << "élèves" << "élève" << "nom mas fem pl";
        QTest::newRow("hyphen") << "PEUTETRE" << "peut-être" << "peut-être" << "adv";
        QTest::newRow("unit prefix") << "KILOMETRES" << "kilomètres" << "kilomètre" << "nom mas pl";
        QTest::newRow("rare tense") << "CHANTASSIONS" << "chantassions" << "chanter" << "verbe subj.imp 1pl";
    }
    void lectures()
    {
        QFETCH(QString, mot);
        QFETCH(QString, forme);
        QFETCH(QString, lemme);
        QFETCH(QString, etiquettes);
        const QVector<LectureMot> lectures = m_lexique.lectures(mot);
        QStringList vues;
        for (const LectureMot &l : lectures)
            vues << l.forme + QLatin1Char('|') + l.lemme + QLatin1Char('|') + l.etiquettes;
        // A match needs form, lemma and tags together in one reading. The readings found are
        // joined into the message, so a failure shows what the lexicon gave instead.
        QVERIFY2(lectures.contains(LectureMot{forme, lemme, etiquettes}), qPrintable(vues.join(QLatin1String("; "))));
    }

    void lecturesEcrites()
    {
        // Written with accents: only the forms written so.
        for (const LectureMot &l : m_lexique.lectures(u"pêcher"))
            QCOMPARE(l.forme, QStringLiteral("pêcher"));
        // Folded, the answer no longer tells ê from é, so both verbs must come back.
        QStringList lemmes = m_lexique.lemmes(u"PECHER");
        QVERIFY(lemmes.contains(QStringLiteral("pêcher")));
        QVERIFY(lemmes.contains(QStringLiteral("pécher")));
        QVERIFY(m_lexique.lectures(u"ZORGLUB").isEmpty());
        QVERIFY(m_lexique.lectures(u"").isEmpty());
        // Every form of a lemma, found folded or as written.
        const QVector<LectureMot> formes = m_lexique.formes(u"chanter");
        // A floor rather than an exact count, so the lexicon can gain or lose a few forms without
        // breaking the test.
        QVERIFY(formes.size() > 40);
        QCOMPARE(m_lexique.formes(u"CHANTER").size(), formes.size());
        for (const LectureMot &l : formes)
            QCOMPARE(l.lemme, QStringLiteral("chanter"));
    }

    // Another lemma in the answer's own form.
    void flechir_data()
    {
        QTest::addColumn<QString>("mot");
        // Says which reading of the answer serves as the model, since a form may belong to several
        // lemmas, as ETE does above.
        QTest::addColumn<QString>("lemmeMot");
        QTest::addColumn<QString>("lemme");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("imparfait") << "CHANTAIT" << "chanter" << "fredonner" << "fredonnait";
        QTest::newRow("imparfait, 2nd group") << "CHANTAIT" << "chanter" << "chantonner" << "chantonnait";
        QTest::newRow("plural noun") << "CHEVAUX" << "cheval" << "coursier" << "coursiers";
        QTest::newRow("plural, accents") << "CHEVAUX" << "cheval" << "étalon" << "étalons";
        QTest::newRow("feminine plural participle") << "CHANTEES" << "chanter" << "fredonner" << "fredonnées";
        QTest::newRow("3rd group") << "PRENDRONT" << "prendre" << "saisir" << "saisiront";
        QTest::newRow("infinitive") << "CHANTER" << "chanter" << "entonner" << "entonner";
        QTest::newRow("feminine adjective") << "BELLES" << "beau" << "joli" << "jolies";
        // An empty expected string means no form could be given, either because the lemma is
        // unknown or, in the next row, because it has no form with the model's tags.
        QTest::newRow("no such lemma") << "CHANTAIT" << "chanter" << "zorglub" << "";
        QTest::newRow("a noun has no verb form") << "CHANTAIT" << "chanter" << "maison" << "";
    }
    void flechir()
    {
        QFETCH(QString, mot);
        QFETCH(QString, lemmeMot);
        QFETCH(QString, lemme);
        QFETCH(QString, attendu);
        const QVector<LectureMot> lectures = m_lexique.lectures(mot);
        const auto modele = std::find_if(lectures.begin(), lectures.end(),
                                         [&](const LectureMot &l) { return l.lemme == lemmeMot; });
        // Must precede the comparison: a failed check leaves the function, so the end iterator is
        // never dereferenced.
        QVERIFY(modele != lectures.end());
        // The model supplies the grammar and lemme the word: CHANTAIT read as "verbe ind.imp 3sg"
        // of chanter turns fredonner into fredonnait.
        QCOMPARE(m_lexique.flechir(lemme, *modele), attendu);
    }
};

// Creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGeneratedLists)
#include "test_generatedlists.moc"
