/*
 * Builds small word indexes in memory and checks what they answer: where a word comes from, which
 * words fit a pattern, and the score, flags and families of each. The word lists go in through
 * listes() and construire(), with own words, scores and a binary families file as optional extras.
 * That file is made here by fichierFamilles(), which must agree byte for byte with what the index
 * reads. Its data goes by a word's place in the sorted list of its length, so several tests add
 * own words to shift those places. The last test damages the file and checks that the harm stays
 * within the lengths concerned.
 */
#include "dictionary/FormatFamilles.h"
#include "dictionary/IndexMots.h"

#include "common/WordListBuffers.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace kelvano;
using test::listes;

namespace {

// A families file as the generator writes it, for the sorted words of
// `mots` (each with its flags and family ids), the other lengths empty.
struct MotFamilles
{
    const char *mot;
    std::uint8_t drapeaux;
    // A single id is stored directly in the word's slot; any other number of ids goes to the pool.
    std::vector<std::uint32_t> familles;
};
// Writes the magic bytes, then a 16-byte header for each length (word count, pool size, 8-byte
// fingerprint), then the body of each length: flags padded to 4 bytes, one id per word, pool. No
// word is stored, so the words of one length must come in the order of the index's table; the
// order between lengths does not matter.
QByteArray fichierFamilles(const std::vector<MotFamilles> &mots)
{
    namespace F = familles;
    // Copies the integer as it lies in memory, so the file has the byte order of the machine
    // running the test.
    auto uint32 = [](QByteArray &b, std::uint32_t v) { b.append(reinterpret_cast<const char *>(&v), 4); };
    QByteArray entete(F::Magie, sizeof F::Magie);
    QByteArray corps;
    for (int L = PlusCourtMot; L <= PlusLongMot; ++L) {
        F::Empreinte empreinte;
        QByteArray drapeaux;
        std::vector<std::uint32_t> ids, reserve;
        for (const MotFamilles &m : mots) {
            if (int(qstrlen(m.mot)) != L)
                continue;
            // The fingerprint takes in the words in order; it is what lets the index notice a file
            // made for other lists.
            empreinte.ajouter(m.mot, std::size_t(L));
            drapeaux += char(m.drapeaux);
            if (m.familles.size() == 1) {
                ids.push_back(m.familles[0]);
            } else {
                // The marker bit says that the rest is a place in the pool, where a count comes
                // before the ids. LIE, with families 2 and 3, finds the pool empty: its slot is
                // the marker with place 0, and the pool becomes 2, 2, 3. The place must be taken
                // before the count is pushed.
                ids.push_back(TableMots::FamillesMultiples | std::uint32_t(reserve.size()));
                reserve.push_back(std::uint32_t(m.familles.size()));
                reserve.insert(reserve.end(), m.familles.begin(), m.familles.end());
            }
        }
        uint32(entete, std::uint32_t(ids.size()));
        uint32(entete, std::uint32_t(reserve.size()));
        entete.append(reinterpret_cast<const char *>(&empreinte.valeur), 8);
        // The padding keeps the 4-byte ids aligned: the three flags of the 3-letter words take 4
        // bytes.
        corps += drapeaux + QByteArray(qsizetype(F::arrondi4(std::size_t(drapeaux.size()))) - drapeaux.size(), '\0');
        corps.append(reinterpret_cast<const char *>(ids.data()), qsizetype(ids.size() * 4));
        corps.append(reinterpret_cast<const char *>(reserve.data()), qsizetype(reserve.size() * 4));
    }
    // Headers and bodies grow in separate buffers because the headers of all lengths come before
    // the first body.
    return entete + corps;
}

// IRA, IRAI (aller); LIA (lier); LIE (lie, lier); TUAI (a rare form).
const std::vector<MotFamilles> kFamilles = {
    {"IRA", 0, {1}}, {"LIA", 0, {3}}, {"LIE", 0, {2, 3}}, {"IRAI", 0, {1}}, {"MERDE", MotGrossier, {5}},
    {"TUAI", FormeRare, {4}},
};
// Must name the same words as kFamilles, or the fingerprints differ and the file is not used for
// that length.
const QStringList kMotsFamilles = {"IRA", "LIA", "LIE", "IRAI", "MERDE", "TUAI"};

// Counts over whole blocks, including the bits past the last word, so that a stray bit there shows
// up in the total.
int compterBits(const EnsembleMots &e)
{
    int n = 0;
    for (std::uint64_t b : e)
        n += std::popcount(b);
    return n;
}

} // namespace

class TestWordIndex : public QObject
{
    Q_OBJECT

private slots:
    // The origin is a set of bits: a word found in both places has both, and 0 means that it is in
    // neither.
    void lookups_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("origine");
        QTest::newRow("list word") << "MAISON" << int(DansListes);
        QTest::newRow("folded on lookup") << "élève" << int(DansListes);
        QTest::newRow("ligature spelt out") << "CŒUR" << int(DansListes);
        QTest::newRow("own word only") << "ST" << int(DansMesMots);
        QTest::newRow("in both") << "ZOO" << int(DansListes | DansMesMots);
        QTest::newRow("own word folded when added") << "ETE" << int(DansMesMots);
        QTest::newRow("absent") << "MAISONS" << 0;
        QTest::newRow("substring of a word is no word") << "AISO" << 0;
        QTest::newRow("one letter") << "A" << 0;
        QTest::newRow("too long") << "ANTICONSTITUTIONNELLEMENT" << 0;
    }
    void lookups()
    {
        QFETCH(QString, mot);
        QFETCH(int, origine);
        IndexMots index;
        // An unsorted list with a repeat, a lower-case line and an accented line.
        TListesMots l = listes({"ZOO", "MAISON", "ELEVE", "COEUR", "ZOO"});
        // Index 3 is the 5-letter list, as the lists start at 2 letters. The hex escapes end where
        // they should because l and v are not hex digits; a letter from a to f there would be read
        // as part of the escape. Once folded, the line repeats ELEVE.
        l[3] += "\xe9l\xe8ve\r\n"; // "élève" in Windows-1252, in the 5-letter list
        index.construire(l, {"st", "zoo", "été", "x", "deux mots"});
        QCOMPARE(int(index.origine(mot)), origine);
    }

    void personalWordsReplaced()
    {
        IndexMots index;
        index.construire(listes({"MAISON"}), {"ST"});
        QVERIFY(index.contient(u"ST"));
        index.definirMesMots({"NO"});
        QVERIFY(!index.contient(u"ST"));
        QVERIFY(index.contient(u"NO"));
        QVERIFY(index.contient(u"MAISON"));
        // MAISON and NO make 2. Had the new own words been added to the old ones, ST would make it
        // 3.
        QCOMPARE(index.nombreMots(), 2);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("fixed letters") << "?A??" << QStringList{"BAIE", "BALE", "MAIS"};
        QTest::newRow("all of a length") << "???" << QStringList{"AIE", "ZOO"};
        QTest::newRow("accented pattern folded") << "?É?É" << QStringList{"BEBE"};
        QTest::newRow("no match") << "Q???" << QStringList{};
        // Only the question mark is a wildcard; a digit counts as a fixed character that no word
        // has, even where the other places would fit.
        QTest::newRow("non-letter fits nothing") << "?1??" << QStringList{};
    }
    void patterns()
    {
        QFETCH(QString, motif);
        QFETCH(QStringList, attendu);
        IndexMots index;
        index.construire(listes({"BAIE", "BALE", "BEBE", "MAIS", "AIE", "ZOO"}));
        QCOMPARE(index.correspondances(motif), attendu);
        // The count has to match the length of the list, including 0 when nothing fits.
        QCOMPARE(index.compter(motif), int(attendu.size()));
    }

    // The bit sets agree with a plain scan, across block boundaries.
    void bitSetsMatchScan()
    {
        // A fixed seed gives the same words at each run, so a failure can be reproduced.
        QRandomGenerator alea(7);
        QStringList mots;
        // 700 draws among 4^5 = 1024 possible words give many repeats to drop, and still enough
        // distinct words to fill several blocks of 64 bits.
        for (int i = 0; i < 700; ++i) {
            QString m;
            for (int k = 0; k < 5; ++k)
                m += QChar(u'A' + alea.bounded(4));
            mots << m;
        }
        IndexMots index;
        index.construire(listes(mots));
        const TableMots &t = index.table(5);
        QVERIFY(t.taille() <= 4 * 4 * 4 * 4 * 4);
        for (int k = 1; k < t.taille(); ++k)
            QVERIFY(t.mot(k - 1) < t.mot(k)); // sorted, repeats dropped
        // The all-wildcard pattern sets a bit for each word, up to the partly used last block,
        // while DDDDD can match one word at most.
        for (const QString motif : {"A?B??", "?????", "DDDDD", "??C?A"}) {
            EnsembleMots e;
            t.filtrer(motif, e);
            int attendu = 0;
            for (int i = 0; i < t.taille(); ++i) {
                bool va = true;
                for (int p = 0; p < 5; ++p)
                    va = va && (motif[p] == u'?' || t.mot(i)[p] == motif[p].toLatin1());
                attendu += va;
                // Word i has its bit in block i / 64 at position i % 64: word 130 is bit 2 of
                // block 2. The shift binds tighter than the mask, so one bit is compared.
                QCOMPARE(bool(e[std::size_t(i / 64)] >> (i % 64) & 1), va);
            }
            // The loop above stops at the last word; this total also covers the bits after it.
            QCOMPARE(compterBits(e), attendu);
        }
    }

    void scores()
    {
        IndexMots index;
        // The score text mixes both kinds of line ending and has a word in no list and a line
        // without a tab. Neither of those may spoil the scores around it. MAISONS has no line of
        // its own and must score 0.
        index.construire(listes({"MAISON", "MAISONS", "ZYTHUM"}), {},
                         "MAISON\t9\r\nZYTHUM\t1\nINCONNU\t5\nMAL FORME\n");
        const TableMots &t = index.table(6);
        QCOMPARE(int(t.score(t.indice(QLatin1StringView("MAISON")))), 9);
        QCOMPARE(int(t.score(t.indice(QLatin1StringView("ZYTHUM")))), 1);
        QCOMPARE(int(index.table(7).score(0)), 0);
    }

    void familles_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("meme");
        QTest::newRow("one lemma") << "IRA" << "IRAI" << true;
        // One shared id is enough: LIA has family 3, LIE has 2 and 3.
        QTest::newRow("one of two lemmas") << "LIA" << "LIE" << true;
        QTest::newRow("folded first") << "lié" << "lia" << true;
        QTest::newRow("a word and itself") << "TUAI" << "TUAI" << true;
        QTest::newRow("other lemmas") << "IRA" << "LIE" << false;
        QTest::newRow("own word: its own family") << "ZORGLUB" << "IRA" << false;
        QTest::newRow("own word and itself") << "ZORGLUB" << "ZORGLUB" << true;
        QTest::newRow("two own words") << "ZORGLUB" << "ZIGOTO" << false;
        // A word the index does not have has no family, so it does not even match itself, unlike
        // an own word.
        QTest::newRow("in no list") << "ABSENT" << "ABSENT" << false;
    }
    void familles()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, meme);
        IndexMots index;
        // An own word between list words shifts their places in the table.
        index.construire(listes(kMotsFamilles), {"ZORGLUB", "ZIGOTO", "LIB", "IRAS"}, {},
                         fichierFamilles(kFamilles));
        // LIB sorts between LIA and LIE and moves LIE from place 2 to place 3. If the families
        // were still read by the old places, the pairs would come out wrong.
        QCOMPARE(index.memeFamille(a, b), meme);
        // The own words changed: the lists' words keep theirs.
        index.definirMesMots({"ZORGLUB", "ZIGOTO", "JUS"});
        QCOMPARE(index.memeFamille(a, b), meme);
    }

    void drapeauxEtFamillesDesMots()
    {
        IndexMots index;
        index.construire(listes(kMotsFamilles), {"MERDE", "ZUT"}, {}, fichierFamilles(kFamilles));
        QCOMPARE(int(index.drapeaux(u"TUAI")), int(FormeRare));
        QCOMPARE(int(index.drapeaux(u"MERDE")), int(MotGrossier)); // listed, and an own word too
        QCOMPARE(int(index.drapeaux(u"IRA")), 0);
        QCOMPARE(int(index.drapeaux(u"ZUT")), 0);
        QCOMPARE(int(index.drapeaux(u"ABSENT")), 0);
        QCOMPARE(index.familles(u"LIE"), (std::vector<std::uint32_t>{2, 3}));
        QCOMPARE(index.familles(u"IRAI"), (std::vector<std::uint32_t>{1}));
        // An own word outside the lists gets exactly one family, while an absent word gets none.
        QCOMPARE(index.familles(u"ZUT").size(), std::size_t(1));
        QVERIFY(index.familles(u"ABSENT").empty());
        // The fill's copy of a table keeps them.
        const TableMots copie = index.table(3);
        const int lie = copie.indice(QLatin1StringView("LIE"));
        // begin() and end() come from two separate calls, which only works because familles()
        // gives a view of the table's storage and not a fresh container.
        QCOMPARE(std::vector<std::uint32_t>(copie.familles(lie).begin(), copie.familles(lie).end()),
                 (std::vector<std::uint32_t>{2, 3}));
        QCOMPARE(int(index.table(4).drapeaux(index.table(4).indice(QLatin1StringView("TUAI")))), int(FormeRare));
    }

    // A file made for other lists, cut short or damaged gives no flags and
    // makes each word its own family, in the tables it does not fit; the
    // others read it.
    void fichierQuiNeConvientPas_data()
    {
        // One flag for each word length, since the file is accepted or refused length by length.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<bool>("troisLettres"); // its 3-letter part is read
        QTest::addColumn<bool>("quatreLettres");
        QTest::addColumn<bool>("cinqLettres");
        const QByteArray bon = fichierFamilles(kFamilles);
        std::vector<MotFamilles> autres = kFamilles;
        // The change alters the fingerprint of the 3-letter words alone, so the two other lengths
        // must still be read.
        autres[1].mot = "LIT"; // another 3-letter word: other lists
        QTest::newRow("whole") << bon << true << true << true;
        QTest::newRow("other 3-letter list") << fichierFamilles(autres) << false << true << true;
        // The 5-letter part is MERDE's flags (4 bytes) and family (4).
        QTest::newRow("cut in the 5-letter part") << bon.left(bon.size() - 4) << true << true << false;
        // Twelve bytes take the 8 of the 5-letter part and 4 more: the family of TUAI, last id of
        // the 4-letter part. That part is then refused whole, its flags included.
        QTest::newRow("cut in the 4-letter part") << bon.left(bon.size() - 12) << true << false << false;
        QTest::newRow("cut in the header") << bon.left(100) << false << false << false;
        QTest::newRow("not a families file") << QByteArray("MAISON\t9\r\n") << false << false << false;
        QTest::newRow("empty") << QByteArray() << false << false << false;
        // LIE's pool place past the pool's end.
        QByteArray horsReserve = bon;
        const std::size_t ids3 = familles::TailleEntete + 4 /* 2-letter part */ + 4;
        const std::uint32_t loin = TableMots::FamillesMultiples | 1000;
        std::memcpy(horsReserve.data() + ids3 + 2 * 4, &loin, 4);
        QTest::newRow("place out of the pool") << horsReserve << false << true << true;
    }
    void fichierQuiNeConvientPas()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(bool, troisLettres);
        QFETCH(bool, quatreLettres);
        QFETCH(bool, cinqLettres);
        IndexMots index;
        index.construire(listes(kMotsFamilles), {}, {}, fichier);
        QCOMPARE(index.memeFamille(u"LIE", u"LIA"), troisLettres);
        // Two families can only come from the file; without it LIE falls back to the single one of
        // its own.
        QCOMPARE(index.familles(u"LIE").size(), std::size_t(troisLettres ? 2 : 1));
        // The two words differ in length, so their common family shows only when both parts were
        // read.
        QCOMPARE(index.memeFamille(u"IRA", u"IRAI"), troisLettres && quatreLettres);
        QCOMPARE(int(index.drapeaux(u"TUAI")), quatreLettres ? int(FormeRare) : 0);
        QCOMPARE(int(index.drapeaux(u"MERDE")), cinqLettres ? int(MotGrossier) : 0);
    }
};

QTEST_GUILESS_MAIN(TestWordIndex)
#include "test_indexmots.moc"
