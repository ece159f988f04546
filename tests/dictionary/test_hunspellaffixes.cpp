// The word-list generator's reading of a hunspell dictionary, on a small
// one written the way hunspell-fr writes its own: long flags, conditions,
// cross products, entries that need an affix, elisions and pronouns that
// must not become words.
#include "HunspellAffixes.h"
#include "LectureHunspell.h"

#include <QtTest>

using namespace kelvano::listes;

namespace {

// A failed QVERIFY returns from this helper alone, so the caller goes on and it is the later load
// that stops it. The file is closed when f goes out of scope, which flushes the bytes before the
// dictionary reads them.
void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Each rule gives the letters to strip, the letters to add with any further flags after the slash,
// the condition on the word and the morphology; 0 stands for nothing. With FLAG long a flag is two
// characters, so S.() is the two flags S. and (). The number in each SFX or PFX header must match
// the rules under it. The text must not hold a closing parenthesis followed by a quote, which
// would end the raw string.
const QByteArray kAff = R"(SET UTF-8
FLAG long
NEEDAFFIX ()
FORBIDDENWORD {}
KEEPCASE ||

# plural, not after s x z
SFX S. Y 2
SFX S. 0 0/L'D' [^sxz] is:sg
SFX S. 0 s/L'D' [^sxz] is:pl

# first-group verb, a few forms
SFX a0 Y 5
SFX a0 er er/n'l' er po:infi
SFX a0 er ons/n'l' [^cg]er po:ipre po:1pl
SFX a0 cer çons/n'l' cer po:ipre po:1pl
SFX a0 er âmes/n'l' er po:ipsi po:1pl
SFX a0 er e-toi/n'l' er po:impe po:2sg ds:+pr

# -al -> -aux
SFX X. Y 2
SFX X. 0 0 al is:sg
SFX X. l ux al is:pl

# unit prefixes; the elided ones are no words
PFX Um Y 3
PFX Um 0 0/S. .
PFX Um 0 kilo/S.() .
PFX Um 0 l'/S. [aeiou]

# elisions
PFX L' Y 1
PFX L' 0 l' [aeiouh]

# needed by an entry that never stands alone
SFX Fs Y 1
SFX Fs 0 s .

# symbols: k + m
PFX U. N 1
PFX U. 0 k .
)";

// The flags after the slash are read in pairs: rouge/()Fs needs an affix and takes the suffix Fs.
// In km\/h the backslash keeps the slash in the word, so that entry has no flags.
const QByteArray kDic = R"(13
maison/S.L' po:nom is:fem
arbre/S.L' po:nom is:mas
rouge/()Fs po:adj
lancer/a0 po:v1
chanter/a0 po:v1
cheval/X. po:nom is:mas
mètre/Um() po:nom is:mas
ampère/Um() po:nom is:mas
m/U.|| po:nom is:mas is:inv
zut po:interj
anti/S. po:pfx
t'il po:err
interdit/{} po:nom
km\/h po:nom
)";

} // namespace

// The dictionary is expanded once, in initTestCase, and most tests look the result up in m_formes.
// That table does not keep the lemma, so lemmeAvecPrefixe loads the same two files again; m_tmp
// therefore has to last as long as the test object.
class TestHunspellAffixes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // A multi-hash, because one spelling can come from several entries or rules and a test must be
    // able to see each of them. The bar separates the two halves, and formes() cuts at the first
    // one to get the root back.
    QMultiHash<QString, QString> m_formes; // form -> "root|morphology"

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so they can count on a
    // filled table.
    void initTestCase()
    {
        ecrire(m_tmp.filePath(QStringLiteral("fr.aff")), kAff);
        ecrire(m_tmp.filePath(QStringLiteral("fr.dic")), kDic);
        DictionnaireHunspell dico;
        // The path has no extension: charger() finds the .aff and .dic files from the common stem,
        // so both must be written under the same name first.
        QVERIFY2(dico.charger(m_tmp.filePath(QStringLiteral("fr"))), qPrintable(dico.errorString()));
        dico.pourChaqueForme([this](const FormeHunspell &f) {
            m_formes.insert(f.forme, f.racine + QLatin1Char('|') + f.morphologie);
        });
    }

    void formes_data()
    {
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QString>("racine"); // empty: never given
        QTest::newRow("entry") << "maison" << "maison";
        QTest::newRow("plural") << "maisons" << "maison";
        QTest::newRow("verb infinitive") << "chanter" << "chanter";
        QTest::newRow("verb form") << "chantons" << "chanter";
        QTest::newRow("rare tense") << "chantâmes" << "chanter";
        // The c before er makes [^cg]er refuse lancer, and the cer rule applies instead: lancer
        // loses cer, leaving lan, and gains çons. The next row checks that the refused rule did
        // not also give lancons.
        QTest::newRow("condition picks the rule") << "lançons" << "lancer";
        QTest::newRow("condition refuses") << "lancons" << "";
        // cheval ends in al, so the plural rule strips the l and adds ux: cheva + ux. The singular
        // rule strips and adds nothing, which gives the entry itself in the next row.
        QTest::newRow("strip and add") << "chevaux" << "cheval";
        QTest::newRow("empty suffix") << "cheval" << "cheval";
        QTest::newRow("needs an affix: with it") << "rouges" << "rouge";
        QTest::newRow("needs an affix: not alone") << "rouge" << "";
        QTest::newRow("unit through its empty prefix") << "mètre" << "mètre";
        // Two steps lead here: the kilo rule of Um gives kilomètre, and the flag S. carried by
        // that rule then adds the s. The root stays the entry, mètre.
        QTest::newRow("prefix with its own suffix") << "kilomètres" << "mètre";
        QTest::newRow("prefix, singular") << "kilomètre" << "mètre";
        QTest::newRow("interjection") << "zut" << "zut";
        QTest::newRow("escaped slash") << "km/h" << "km/h";
        QTest::newRow("elided prefix") << "l'arbre" << "";
        // Both affixes of arbre apply at once, the elision in front and the plural behind, so
        // dropping the plain elided form would not be enough to keep this one out.
        QTest::newRow("elided prefix, plural") << "l'arbres" << "";
        QTest::newRow("unit prefix before a vowel") << "kiloampère" << "ampère";
        QTest::newRow("elided unit prefix") << "l'ampère" << "";
        // The last rule of a0 turns chanter into chant + e-toi. The row makes sure that this verb
        // with its pronoun is left out although the rule itself fits.
        QTest::newRow("verb and pronoun") << "chante-toi" << "";
        QTest::newRow("unit symbol") << "km" << "";
        QTest::newRow("symbol itself") << "m" << "";
        QTest::newRow("word part") << "anti" << "";
        // The ending of anti meets [^sxz], so the plural rule would fit; the po:pfx entry has to
        // be left out with its derived forms, not just as it stands.
        QTest::newRow("word part plural") << "antis" << "";
        QTest::newRow("recognised misspelling") << "t'il" << "";
        QTest::newRow("forbidden") << "interdit" << "";
    }
    void formes()
    {
        QFETCH(QString, forme);
        QFETCH(QString, racine);
        // values() gives the latest insertion first, and the check below looks at that one alone.
        // A row whose form came from two different entries would depend on the order of the
        // expansion.
        const QStringList vus = m_formes.values(forme);
        if (racine.isEmpty()) {
            QVERIFY2(vus.isEmpty(), qPrintable(vus.join(QLatin1Char(','))));
            return;
        }
        QVERIFY2(!vus.isEmpty(), qPrintable(forme));
        QCOMPARE(vus.first().section(QLatin1Char('|'), 0, 0), racine);
    }

    // The entry's fields and the affix's travel with the form: the scores
    // lower the rare tenses by them.
    void morphologie()
    {
        // The whole list is compared, so a second derivation of the same form fails too. The
        // entry's po:v1 comes before the fields of the rule.
        QCOMPARE(m_formes.values(QStringLiteral("chantâmes")),
                 QStringList{QStringLiteral("chanter|po:v1 po:ipsi po:1pl")});
        QCOMPARE(m_formes.values(QStringLiteral("zut")), QStringList{QStringLiteral("zut|po:interj")});
    }

    // The unit prefix makes a lemma of its own: kilomètres is a form of
    // kilomètre, not of mètre.
    void lemmeAvecPrefixe()
    {
        QStringList lemmes;
        for (const QString &f : m_formes.values(QStringLiteral("kilomètres")))
            lemmes << f.section(QLatin1Char('|'), 0, 0);
        // The root is still the dictionary entry; the lemma, checked below, is the field that
        // tells kilomètre from mètre.
        QCOMPARE(lemmes, QStringList{QStringLiteral("mètre")}); // the entry
        DictionnaireHunspell dico;
        QVERIFY(dico.charger(m_tmp.filePath(QStringLiteral("fr"))));
        QStringList vus;
        dico.pourChaqueForme([&](const FormeHunspell &f) {
            if (f.forme.endsWith(u"mètres") || f.forme == QLatin1String("chantons"))
                vus << f.forme + QLatin1Char('>') + f.lemme;
        });
        // Sorting makes the comparison independent of the order in which the forms are handed out.
        // The filter lets through both mètres and kilomètres, so each can be seen with its own
        // lemma.
        vus.sort();
        QCOMPARE(vus, (QStringList{"chantons>chanter", "kilomètres>kilomètre", "mètres>mètre"}));
    }

    // A form's morphology read: its tags, whether it is a rare form, and the
    // points it takes off its lemma's score.
    void morphologieLue_data()
    {
        // The rows work in contrasts. A passé simple costs 2 in the 3sg but 6 in the 1sg, where it
        // is also rare; sharing the form with the present brings it down to 1 and not rare. An
        // epicene gives both genders and an invariable both numbers, the mark after 3pl! is
        // dropped from the tag, and empty morphology reads as a question mark.
        QTest::addColumn<QString>("morphologie");
        QTest::addColumn<QString>("etiquettes");
        QTest::addColumn<bool>("rare");
        QTest::addColumn<int>("malus");
        QTest::newRow("infinitive") << "po:v1_it____a po:infi" << "verbe inf" << false << 0;
        QTest::newRow("imparfait 3sg") << "po:v1_it____a po:iimp po:3sg" << "verbe ind.imp 3sg" << false << 1;
        QTest::newRow("imparfait 2pl, subjonctif 2pl") << "po:v1__t_q__a po:iimp po:spre po:2pl"
                                                       << "verbe ind.imp subj.pres 2pl" << false << 5;
        QTest::newRow("passé simple 3sg") << "po:v1_it_q_zz po:ipsi po:3sg" << "verbe ind.ps 3sg" << false << 2;
        QTest::newRow("passé simple 1sg") << "po:v1_it_q_zz po:ipsi po:1sg" << "verbe ind.ps 1sg" << true << 6;
        QTest::newRow("passé simple 3pl, marked") << "po:v1_i____zz po:ipsi po:3pl!" << "verbe ind.ps 3pl" << true << 3;
        QTest::newRow("imparfait du subjonctif 3sg") << "po:v1_it____a po:simp po:3sg" << "verbe subj.imp 3sg"
                                                     << true << 6;
        QTest::newRow("passé simple and présent") << "po:v2_it____a po:ipre po:ipsi po:1sg po:2sg"
                                                  << "verbe ind.pres ind.ps 1sg 2sg" << false << 1;
        QTest::newRow("inverted 1sg dropped") << "po:v0ait____a po:simp po:1isg" << "verbe subj.imp" << true << 6;
        QTest::newRow("participle, epicene, invariable") << "po:v0ei_____a po:ppas is:epi is:inv"
                                                         << "verbe part.pas mas fem sg pl" << false << 0;
        QTest::newRow("noun") << "po:nom is:mas is:pl" << "nom mas pl" << false << 0;
        QTest::newRow("noun and adjective") << "po:nom po:adj is:fem is:sg" << "nom fem sg" << false << 0;
        QTest::newRow("grammatical word") << "po:mg po:prep" << "prep" << false << 0;
        QTest::newRow("nothing") << "" << "?" << false << 0;
    }
    void morphologieLue()
    {
        QFETCH(QString, morphologie);
        QFETCH(QString, etiquettes);
        QFETCH(bool, rare);
        QFETCH(int, malus);
        const LectureHunspell l = lireMorphologie(morphologie);
        QCOMPARE(l.etiquettes, etiquettes);
        QCOMPARE(l.rare, rare);
        QCOMPARE(l.malus, malus);
    }

    // Loading must fail by its return value, with a message naming the file that could not be
    // read, here the .aff one.
    void fichierAbsent()
    {
        DictionnaireHunspell dico;
        QVERIFY(!dico.charger(m_tmp.filePath(QStringLiteral("absent"))));
        QVERIFY(dico.errorString().contains(QStringLiteral("absent.aff")));
    }
};

QTEST_GUILESS_MAIN(TestHunspellAffixes)
#include "test_hunspellaffixes.moc"
