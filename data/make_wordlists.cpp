// Builds the word lists 2.bd ... 15.bd, and the ordinary-word scores
// usuels.txt, from Debian's French dictionaries.
//
//   kelvano_wordlists <output folder> <source>...
//
// Word sources:
//   <file>             a UTF-8 list of words, blank-separated (wfrench)
//   hunspell:<base>    every form of <base>.dic with <base>.aff (hunspell-fr)
// Sources that only score words already listed (usuels.txt):
//   thesaurus:<file>   a MyThes thesaurus .dat (mythes-fr)
//   vocabulary:<file>  a dictd .index, its headwords (dict-freedict-fra-eng)
//
// A word is kept as the sources write it in lower case, hyphens and
// apostrophes taken out (aujourd'hui -> AUJOURDHUI, peut-être -> PEUTETRE),
// upper-cased with its accents folded; only A-Z with 2 to 15 letters. An
// entry with a capital is a proper name or an acronym (Paris, README, TCP)
// and is left out: where the same word exists in lower case, that entry
// brings it. Entries that begin or end with a hyphen or an apostrophe are
// word parts (demi-, l', aujourd'); a lone letter is no word, even the
// ligatures that fold to two (æ, œ); a word without a vowel is an
// abbreviation or a unit symbol (CM, KG, QQN) unless a source calls it an
// interjection (PFF, PST, BRRR).
//
// File k.bd holds the words of exactly k letters, sorted, without
// duplicates, one per line ended by CR LF, in plain ASCII (so also valid
// Windows-1252). usuels.txt holds "WORD<TAB>score" lines (CR LF, sorted)
// for the listed words that score 1 to 9, higher for more ordinary words;
// see scoreLemme().
#include "HunspellAffixes.h"
#include "dictionary/PliageMots.h"
#include "document/EcritureFichier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kPlusCourt = 2;
constexpr int kPlusLong = 15;

void erreur(const QString &texte)
{
    std::fprintf(stderr, "kelvano_wordlists: %s\n", qPrintable(texte));
}

bool estApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QChar(0x02BC);
}

// The list word of one entry of a source, or an empty text when the entry
// gives none.
QString motDeListe(QStringView entree)
{
    // One character is a letter (æ, œ), even where folding spells it out.
    if (entree.size() < 2)
        return {};
    // Superscript letters write ordinals (xixᵉ, 1ʳᵉ), not words.
    for (QChar c : entree) {
        if (c.isUpper() || c.isSpace() || (c.category() == QChar::Letter_Modifier && !estApostrophe(c)))
            return {};
    }
    auto joint = [](QChar c) { return c == QLatin1Char('-') || estApostrophe(c); };
    if (joint(entree.front()) || joint(entree.back()))
        return {};
    const QString mot = kelvano::plierMotListe(entree);
    if (mot.size() < kPlusCourt || mot.size() > kPlusLong || !kelvano::lettresAZ(mot))
        return {};
    return mot;
}

bool aUneVoyelle(QStringView mot)
{
    for (QChar c : mot) {
        if (QStringView(u"AEIOUY").contains(c))
            return true;
    }
    return false;
}

// A form of a dictionary entry: its score follows its lemma's, lowered for
// the verb tenses hardly anyone writes (chantâmes, chantassions).
struct Lien
{
    QString forme;
    QString lemme;
    int malus = 0;
};

int malusTemps(QStringView morphologie)
{
    auto a = [&](const char *champ) { return morphologie.contains(QLatin1String(champ)); };
    const bool pluriel12 = a("po:1pl") || a("po:2pl");
    if (a("po:ipsi"))
        return pluriel12 ? 6 : (a("po:1sg") || a("po:2sg")) ? 3 : 1;
    if (a("po:simp"))
        return a("po:3sg") ? 3 : 6;
    return 0;
}

struct Generateur
{
    // Each listed word with the sources (one bit each) that gave it.
    QHash<QString, quint32> mots;
    int nbSources = 0;
    QSet<QString> interjections;
    std::vector<Lien> liens;
    // Scoring sources.
    QHash<QString, int> synonymeDe; // in how many thesaurus entries a word is a synonym
    QSet<QString> thesaurus;        // headwords and synonyms
    QSet<QString> vocabulaire;      // a bilingual dictionary's headwords

    void ajouter(const QString &mot, int source)
    {
        if (!mot.isEmpty())
            mots[mot] |= 1u << source;
    }

    bool lireListe(const QString &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
            return false;
        }
        const int source = nbSources++;
        const QString texte = QString::fromUtf8(f.readAll());
        static const QRegularExpression blancs(QStringLiteral("\\s+"));
        qsizetype lus = 0;
        for (QStringView entree : QStringView(texte).split(blancs, Qt::SkipEmptyParts)) {
            ++lus;
            ajouter(motDeListe(entree), source);
        }
        std::printf("%s: %lld entries\n", qPrintable(chemin), static_cast<long long>(lus));
        return true;
    }

    bool lireHunspell(const QString &base)
    {
        kelvano::listes::DictionnaireHunspell dico;
        if (!dico.charger(base)) {
            erreur(dico.errorString());
            return false;
        }
        const int source = nbSources++;
        qsizetype formes = 0;
        dico.pourChaqueForme([&](const kelvano::listes::FormeHunspell &f) {
            ++formes;
            const QString mot = motDeListe(f.forme);
            if (mot.isEmpty())
                return;
            ajouter(mot, source);
            if (f.morphologie.contains(QLatin1String("po:interj")))
                interjections.insert(mot);
            const QString lemme = motDeListe(f.racine);
            if (!lemme.isEmpty() && lemme != mot)
                liens.push_back({mot, lemme, malusTemps(f.morphologie)});
        });
        std::printf("%s: %lld forms\n", qPrintable(base), static_cast<long long>(formes));
        return true;
    }

    // MyThes: "word|n" then n lines "(kind)|synonym|synonym...".
    bool lireThesaurus(const QString &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
            return false;
        }
        const QList<QByteArray> lignes = f.readAll().split('\n');
        qsizetype entrees = 0;
        for (qsizetype i = 1; i < lignes.size(); ++i) {
            const QString tete = QString::fromUtf8(lignes[i]).trimmed();
            const qsizetype barre = tete.lastIndexOf(QLatin1Char('|'));
            if (barre < 0)
                continue;
            ++entrees;
            const QString mot = motDeListe(QStringView(tete).left(barre));
            if (!mot.isEmpty())
                thesaurus.insert(mot);
            const int sens = tete.mid(barre + 1).toInt();
            QSet<QString> cites;
            for (int s = 0; s < sens && i + 1 < lignes.size(); ++s) {
                const QString ligne = QString::fromUtf8(lignes[++i]).trimmed();
                const QList<QStringView> champs = QStringView(ligne).split(QLatin1Char('|'));
                for (qsizetype c = 1; c < champs.size(); ++c) {
                    const QString synonyme = motDeListe(champs[c].trimmed());
                    if (!synonyme.isEmpty() && synonyme != mot)
                        cites.insert(synonyme);
                }
            }
            for (const QString &s : std::as_const(cites)) {
                thesaurus.insert(s);
                ++synonymeDe[s];
            }
        }
        std::printf("%s: %lld entries\n", qPrintable(chemin), static_cast<long long>(entrees));
        return true;
    }

    // dictd index: "headword<TAB>offset<TAB>length"; the database's own
    // "00-database-..." entries fall out with their digits.
    bool lireVocabulaire(const QString &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
            return false;
        }
        qsizetype entrees = 0;
        for (const QByteArray &ligne : f.readAll().split('\n')) {
            const QString mot = motDeListe(QString::fromUtf8(ligne.left(ligne.indexOf('\t'))));
            if (!mot.isEmpty()) {
                vocabulaire.insert(mot);
                ++entrees;
            }
        }
        std::printf("%s: %lld headwords\n", qPrintable(chemin), static_cast<long long>(entrees));
        return true;
    }

    // How ordinary a lemma is, 0 to 9. Being in the thesaurus at all marks
    // the general vocabulary (2); being a headword of a small bilingual
    // dictionary marks its core (3); a word many thesaurus entries give as
    // a synonym is a word of many uses (up to 3); one that every word
    // source spells alike is a settled spelling (1).
    int scoreLemme(const QString &mot) const
    {
        const bool t = thesaurus.contains(mot);
        const bool v = vocabulaire.contains(mot);
        if (!t && !v)
            return 0;
        const int cite = synonymeDe.value(mot);
        int score = (t ? 2 : 0) + (v ? 3 : 0) + (cite >= 40 ? 3 : cite >= 15 ? 2 : cite >= 5 ? 1 : 0);
        if (mots.value(mot) == (1u << nbSources) - 1)
            ++score;
        return std::clamp(score, 1, 9);
    }
};

bool ecrire(const QString &chemin, const QByteArray &contenu)
{
    // A full disk must fail the build, not leave a list cut short.
    if (const QString message = kelvano::ecrireFichierEntier(chemin, contenu); !message.isEmpty()) {
        erreur(message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        erreur(QStringLiteral("usage: kelvano_wordlists <output folder> <source>..."));
        return 2;
    }
    Generateur g;
    for (const QString &source : args.mid(2)) {
        const QString type = source.section(QLatin1Char(':'), 0, 0);
        const QString chemin = source.section(QLatin1Char(':'), 1);
        bool lu = false;
        if (!source.contains(QLatin1Char(':')))
            lu = g.lireListe(source);
        else if (type == QLatin1String("hunspell"))
            lu = g.lireHunspell(chemin);
        else if (type == QLatin1String("thesaurus"))
            lu = g.lireThesaurus(chemin);
        else if (type == QLatin1String("vocabulary"))
            lu = g.lireVocabulaire(chemin);
        else
            erreur(QStringLiteral("unknown source %1").arg(source));
        if (!lu)
            return 1;
    }
    if (g.nbSources == 0) {
        erreur(QStringLiteral("no word source"));
        return 2;
    }

    std::array<std::vector<QByteArray>, kPlusLong + 1> listes;
    qsizetype sansVoyelle = 0;
    for (auto it = g.mots.cbegin(); it != g.mots.cend(); ++it) {
        if (!aUneVoyelle(it.key()) && !g.interjections.contains(it.key())) {
            ++sansVoyelle;
            continue;
        }
        listes[it.key().size()].push_back(it.key().toLatin1());
    }
    std::printf("left out without a vowel: %lld\n", static_cast<long long>(sansVoyelle));

    const QDir dossier(args.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        erreur(QStringLiteral("cannot create %1").arg(args.at(1)));
        return 1;
    }
    qsizetype total = 0;
    for (int k = kPlusCourt; k <= kPlusLong; ++k) {
        std::vector<QByteArray> &mots = listes[k];
        std::sort(mots.begin(), mots.end());
        QByteArray contenu;
        contenu.reserve(static_cast<qsizetype>(mots.size()) * (k + 2));
        for (const QByteArray &mot : mots) {
            contenu += mot;
            contenu += "\r\n";
        }
        if (!ecrire(dossier.filePath(QStringLiteral("%1.bd").arg(k)), contenu))
            return 1;
        std::printf("%2d letters: %zu words\n", k, mots.size());
        total += static_cast<qsizetype>(mots.size());
    }
    std::printf("total: %lld words\n", static_cast<long long>(total));

    // Scores: a word's own as a lemma, or its lemma's less the malus of
    // its form, whichever is higher; only for listed words.
    std::map<QByteArray, int> scores;
    auto noter = [&](const QString &mot, int score) {
        if (score < 1 || !g.mots.contains(mot) || (!aUneVoyelle(mot) && !g.interjections.contains(mot)))
            return;
        int &s = scores[mot.toLatin1()];
        s = std::max(s, score);
    };
    for (auto it = g.mots.cbegin(); it != g.mots.cend(); ++it)
        noter(it.key(), g.scoreLemme(it.key()));
    QHash<QString, int> scoresLemmes;
    for (const Lien &l : g.liens) {
        auto s = scoresLemmes.constFind(l.lemme);
        if (s == scoresLemmes.cend())
            s = scoresLemmes.insert(l.lemme, g.scoreLemme(l.lemme));
        noter(l.forme, *s - l.malus);
    }
    QByteArray usuels;
    std::array<int, 10> parScore{};
    for (const auto &[mot, score] : scores) {
        usuels += mot + '\t' + QByteArray::number(score) + "\r\n";
        ++parScore[score];
    }
    if (!ecrire(dossier.filePath(QStringLiteral("usuels.txt")), usuels))
        return 1;
    std::printf("usuels.txt: %zu words;", scores.size());
    for (int s = 1; s <= 9; ++s)
        std::printf(" %d: %d", s, parScore[s]);
    std::printf("\n");
    return 0;
}
