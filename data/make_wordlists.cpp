// Builds the word lists 2.bd ... 15.bd, the ordinary-word scores
// usuels.txt, the words' flags and lemma families familles.bin and the
// morphological lexicon lexique.bin from Debian's French dictionaries.
//
//   kelvano_wordlists <output folder> <source>...
//
// Word sources:
//   <file>             a UTF-8 list of words, blank-separated (wfrench)
//   hunspell:<base>    every form of <base>.dic with <base>.aff (hunspell-fr)
// Sources that only score words already listed (usuels.txt):
//   thesaurus:<file>   a MyThes thesaurus .dat (mythes-fr)
//   vocabulary:<file>  a dictd .index, its headwords (dict-freedict-fra-eng)
// Lists of our own (UTF-8, a word a line, '#' starts a comment):
//   nonwords:<file>    words the sources hold in error, never listed
//   vulgar:<file>      vulgar and offensive lemmas and forms, flagged
//
// With hunspell-fr, a word that only a plain list gives is kept when the
// thesaurus or the bilingual dictionary knows it too: wfrench's affix
// expansion left stems (désa), English words (boat) and forms of verbs
// that have none (neigeâmes) that no other source confirms.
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
// see scoreLemme() and LectureHunspell's malus. familles.bin and
// lexique.bin: see src/dictionary/FormatFamilles.h and FormatLexique.h.
#include "HunspellAffixes.h"
#include "LectureHunspell.h"
#include "dictionary/FormatFamilles.h"
#include "dictionary/FormatLexique.h"
#include "dictionary/PliageMots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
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
// gives none; `plusLong` letters at most.
QString motDeListe(QStringView entree, int plusLong = kPlusLong)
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
    if (mot.size() < kPlusCourt || mot.size() > plusLong || !kelvano::lettresAZ(mot))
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

// One reading of a hunspell form, for the lexicon, the scores, the flags
// and the families.
struct Lecture
{
    QString forme;  // as written: "chantât"
    QString lemme;  // "chanter"
    QString plie;   // the list word it gives, empty for a longer one
    QString lemmePlie;
    kelvano::listes::LectureHunspell morphologie;
};

// A list of our own: folded words, one a line.
bool lireListePropre(const QString &chemin, QSet<QString> &mots)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    for (const QString &ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString mot = ligne.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!mot.isEmpty())
            mots.insert(kelvano::plierMotListe(mot));
    }
    std::printf("%s: %lld words\n", qPrintable(chemin), static_cast<long long>(mots.size()));
    return true;
}

struct Generateur
{
    // Each listed word with the sources (one bit each) that gave it.
    QHash<QString, quint32> mots;
    int nbSources = 0;
    int sourceHunspell = -1;
    QSet<QString> interjections;
    std::vector<Lecture> lectures;
    QHash<QString, std::vector<int>> lecturesDe; // list word -> its readings
    QSet<QString> nonMots;
    QSet<QString> grossiers;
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
        sourceHunspell = source;
        qsizetype formes = 0;
        QSet<QString> vues; // form, lemma and tags: the same reading once
        dico.pourChaqueForme([&](const kelvano::listes::FormeHunspell &f) {
            ++formes;
            // The lexicon also holds the forms too long for a grid.
            const QString plie = motDeListe(f.forme, 1000);
            const QString lemmePlie = motDeListe(f.lemme, 1000);
            if (plie.isEmpty() || lemmePlie.isEmpty())
                return;
            const QString mot = plie.size() <= kPlusLong ? plie : QString();
            if (!mot.isEmpty()) {
                ajouter(mot, source);
                if (f.morphologie.contains(QLatin1String("po:interj")))
                    interjections.insert(mot);
            }
            Lecture l{f.forme, f.lemme, mot, lemmePlie, kelvano::listes::lireMorphologie(f.morphologie)};
            const QString cle = l.forme + QLatin1Char('|') + l.lemme + QLatin1Char('|') + l.morphologie.etiquettes;
            if (vues.contains(cle))
                return;
            vues.insert(cle);
            if (!mot.isEmpty())
                lecturesDe[mot].push_back(int(lectures.size()));
            lectures.push_back(std::move(l));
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
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.flush() || !f.commit()) {
        erreur(QStringLiteral("cannot write %1: %2").arg(chemin, f.errorString()));
        f.cancelWriting();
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
        else if (type == QLatin1String("nonwords"))
            lu = lireListePropre(chemin, g.nonMots);
        else if (type == QLatin1String("vulgar"))
            lu = lireListePropre(chemin, g.grossiers);
        else
            erreur(QStringLiteral("unknown source %1").arg(source));
        if (!lu)
            return 1;
    }
    if (g.nbSources == 0) {
        erreur(QStringLiteral("no word source"));
        return 2;
    }

    // What each listed word is: its readings (none for a word only a plain
    // list gives), less those of a lemma the sources hold in error.
    auto lecturesValides = [&](const QString &mot) {
        std::vector<const Lecture *> valides;
        for (int r : g.lecturesDe.value(mot)) {
            if (!g.nonMots.contains(g.lectures[std::size_t(r)].lemmePlie))
                valides.push_back(&g.lectures[std::size_t(r)]);
        }
        return valides;
    };

    std::array<std::vector<QByteArray>, kPlusLong + 1> listes;
    qsizetype sansVoyelle = 0, nonMots = 0, nonConfirmes = 0;
    for (auto it = g.mots.cbegin(); it != g.mots.cend(); ++it) {
        const QString &mot = it.key();
        if (!aUneVoyelle(mot) && !g.interjections.contains(mot)) {
            ++sansVoyelle;
            continue;
        }
        if (g.nonMots.contains(mot) || (g.lecturesDe.contains(mot) && lecturesValides(mot).empty())) {
            ++nonMots;
            continue;
        }
        if (g.sourceHunspell >= 0 && !(it.value() & (1u << g.sourceHunspell)) && !g.thesaurus.contains(mot)
            && !g.vocabulaire.contains(mot)) {
            ++nonConfirmes;
            continue;
        }
        listes[mot.size()].push_back(mot.toLatin1());
    }
    std::printf("left out without a vowel: %lld; known non-words: %lld; given by a plain list alone: %lld\n",
                static_cast<long long>(sansVoyelle), static_cast<long long>(nonMots),
                static_cast<long long>(nonConfirmes));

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

    // Scores: a word's own as a lemma, or that of the lemma of one of its
    // readings less the malus of that form, whichever is highest.
    QHash<QString, int> scoresLemmes;
    auto scoreDeLemme = [&](const QString &lemme) {
        auto s = scoresLemmes.constFind(lemme);
        if (s == scoresLemmes.cend())
            s = scoresLemmes.insert(lemme, g.scoreLemme(lemme));
        return *s;
    };
    QByteArray usuels;
    std::array<int, 10> parScore{};
    qsizetype nbScores = 0;
    for (int k = kPlusCourt; k <= kPlusLong; ++k) {
        for (const QByteArray &octets : listes[k]) {
            const QString mot = QString::fromLatin1(octets);
            int score = g.scoreLemme(mot);
            for (const Lecture *l : lecturesValides(mot))
                score = std::max(score, scoreDeLemme(l->lemmePlie) - l->morphologie.malus);
            if (score < 1)
                continue;
            usuels += octets + '\t' + QByteArray::number(score) + "\r\n";
            ++parScore[std::size_t(score)];
            ++nbScores;
        }
    }
    {
        // Sorted as one list of lines, as the index walks it.
        QList<QByteArray> lignes = usuels.split('\n');
        lignes.removeAll(QByteArray());
        std::sort(lignes.begin(), lignes.end());
        usuels = lignes.join('\n') + '\n';
    }
    if (!ecrire(dossier.filePath(QStringLiteral("usuels.txt")), usuels))
        return 1;
    std::printf("usuels.txt: %lld words;", static_cast<long long>(nbScores));
    for (int s = 1; s <= 9; ++s)
        std::printf(" %d: %d", s, parScore[std::size_t(s)]);
    std::printf("\n");

    // Flags and families, in the lists' order. A family is a folded lemma;
    // a word of no known lemma is its own.
    std::array<std::vector<std::uint8_t>, kPlusLong + 1> drapeaux;
    std::array<std::vector<QStringList>, kPlusLong + 1> famillesDe;
    QSet<QString> toutesFamilles;
    qsizetype rares = 0, grossiers = 0;
    for (int k = kPlusCourt; k <= kPlusLong; ++k) {
        for (const QByteArray &octets : listes[k]) {
            const QString mot = QString::fromLatin1(octets);
            const std::vector<const Lecture *> lectures = lecturesValides(mot);
            // Rare only when every reading is: PRIMES is also a noun.
            const bool rare = !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](const Lecture *l) {
                return l->morphologie.rare;
            });
            // A listed form, or a word all of whose lemmas are listed: FOUS
            // is also a plural of fou.
            const bool grossier = g.grossiers.contains(mot)
                                  || (!lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [&](const Lecture *l) {
                                         return g.grossiers.contains(l->lemmePlie);
                                     }));
            drapeaux[k].push_back(std::uint8_t((rare ? 1 : 0) | (grossier ? 2 : 0)));
            rares += rare;
            grossiers += grossier;
            QStringList familles;
            for (const Lecture *l : lectures) {
                if (!familles.contains(l->lemmePlie))
                    familles << l->lemmePlie;
            }
            if (familles.isEmpty())
                familles << mot;
            for (const QString &f : std::as_const(familles))
                toutesFamilles.insert(f);
            famillesDe[k].push_back(familles);
        }
    }
    QStringList nomsFamilles(toutesFamilles.cbegin(), toutesFamilles.cend());
    std::sort(nomsFamilles.begin(), nomsFamilles.end());
    QHash<QString, std::uint32_t> idFamille;
    for (qsizetype i = 0; i < nomsFamilles.size(); ++i)
        idFamille.insert(nomsFamilles[i], std::uint32_t(i));
    {
        namespace F = kelvano::familles;
        auto uint32 = [](QByteArray &b, std::uint32_t v) { b.append(reinterpret_cast<const char *>(&v), 4); };
        QByteArray entete(F::Magie, sizeof F::Magie);
        QByteArray corps;
        for (int k = kPlusCourt; k <= kPlusLong; ++k) {
            F::Empreinte empreinte;
            for (const QByteArray &mot : listes[k])
                empreinte.ajouter(mot.constData(), std::size_t(mot.size()));
            std::vector<std::uint32_t> ids, reserve;
            for (const QStringList &familles : famillesDe[k]) {
                if (familles.size() == 1) {
                    ids.push_back(idFamille.value(familles.first()));
                    continue;
                }
                ids.push_back(0x80000000u | std::uint32_t(reserve.size()));
                reserve.push_back(std::uint32_t(familles.size()));
                std::vector<std::uint32_t> f;
                for (const QString &nom : familles)
                    f.push_back(idFamille.value(nom));
                std::sort(f.begin(), f.end());
                reserve.insert(reserve.end(), f.begin(), f.end());
            }
            uint32(entete, std::uint32_t(listes[k].size()));
            uint32(entete, std::uint32_t(reserve.size()));
            entete.append(reinterpret_cast<const char *>(&empreinte.valeur), 8);
            corps.append(reinterpret_cast<const char *>(drapeaux[k].data()), qsizetype(drapeaux[k].size()));
            corps.append(QByteArray(qsizetype(F::arrondi4(drapeaux[k].size()) - drapeaux[k].size()), '\0'));
            corps.append(reinterpret_cast<const char *>(ids.data()), qsizetype(ids.size() * 4));
            corps.append(reinterpret_cast<const char *>(reserve.data()), qsizetype(reserve.size() * 4));
        }
        if (!ecrire(dossier.filePath(QStringLiteral("familles.bin")), entete + corps))
            return 1;
        std::printf("familles.bin: %lld families; rare forms: %lld; vulgar words: %lld\n",
                    static_cast<long long>(nomsFamilles.size()), static_cast<long long>(rares),
                    static_cast<long long>(grossiers));
    }

    // The lexicon: every reading of a form of a lemma not held in error,
    // grouped by lemma.
    {
        QHash<QString, std::vector<int>> parLemme;
        QSet<QString> etiquettesVues;
        for (std::size_t r = 0; r < g.lectures.size(); ++r) {
            const Lecture &l = g.lectures[r];
            if (g.nonMots.contains(l.lemmePlie) || g.nonMots.contains(kelvano::plierMotListe(l.forme)))
                continue;
            parLemme[l.lemme].push_back(int(r));
            etiquettesVues.insert(l.morphologie.etiquettes);
        }
        QStringList etiquettes(etiquettesVues.cbegin(), etiquettesVues.cend());
        std::sort(etiquettes.begin(), etiquettes.end());
        QHash<QString, std::uint32_t> idEtiquettes;
        for (qsizetype i = 0; i < etiquettes.size(); ++i)
            idEtiquettes.insert(etiquettes[i], std::uint32_t(i));
        struct Cle
        {
            QString plie;
            QString ecrit;
        };
        std::vector<Cle> lemmes;
        for (auto it = parLemme.cbegin(); it != parLemme.cend(); ++it)
            lemmes.push_back({kelvano::plierMotListe(it.key()), it.key()});
        std::sort(lemmes.begin(), lemmes.end(), [](const Cle &a, const Cle &b) {
            return a.plie != b.plie ? a.plie < b.plie : a.ecrit < b.ecrit;
        });
        QByteArray texte;
        std::vector<std::uint32_t> debutsEtiquettes, debutsLemmes, formesDuLemme, debutsFormes, etiquetteDeForme;
        std::vector<QString> formesPliees;
        for (const QString &e : std::as_const(etiquettes)) {
            debutsEtiquettes.push_back(std::uint32_t(texte.size()));
            texte += e.toUtf8();
        }
        debutsEtiquettes.push_back(std::uint32_t(texte.size()));
        for (const Cle &lemme : lemmes) {
            debutsLemmes.push_back(std::uint32_t(texte.size()));
            texte += lemme.ecrit.toUtf8();
        }
        debutsLemmes.push_back(std::uint32_t(texte.size()));
        for (const Cle &lemme : lemmes) {
            formesDuLemme.push_back(std::uint32_t(debutsFormes.size()));
            for (int r : parLemme.value(lemme.ecrit)) {
                const Lecture &l = g.lectures[std::size_t(r)];
                debutsFormes.push_back(std::uint32_t(texte.size()));
                texte += l.forme.toUtf8();
                etiquetteDeForme.push_back(idEtiquettes.value(l.morphologie.etiquettes));
                formesPliees.push_back(kelvano::plierMotListe(l.forme));
            }
        }
        formesDuLemme.push_back(std::uint32_t(debutsFormes.size()));
        debutsFormes.push_back(std::uint32_t(texte.size()));
        std::vector<std::uint32_t> parPlie(formesPliees.size());
        std::iota(parPlie.begin(), parPlie.end(), 0u);
        std::stable_sort(parPlie.begin(), parPlie.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return formesPliees[a] < formesPliees[b]; });

        QByteArray contenu(kelvano::lexique::Magie, sizeof kelvano::lexique::Magie);
        auto tableau = [&](const std::vector<std::uint32_t> &v) {
            contenu.append(reinterpret_cast<const char *>(v.data()), qsizetype(v.size() * 4));
        };
        tableau({std::uint32_t(etiquettes.size()), std::uint32_t(lemmes.size()), std::uint32_t(formesPliees.size()),
                 std::uint32_t(texte.size())});
        for (const auto *v : {&debutsEtiquettes, &debutsLemmes, &formesDuLemme, &debutsFormes, &etiquetteDeForme, &parPlie})
            tableau(*v);
        contenu += texte;
        if (!ecrire(dossier.filePath(QStringLiteral("lexique.bin")), contenu))
            return 1;
        std::printf("lexique.bin: %zu lemmas, %zu forms, %lld tag sets, %lld bytes\n", lemmes.size(),
                    formesPliees.size(), static_cast<long long>(etiquettes.size()),
                    static_cast<long long>(contenu.size()));
    }
    return 0;
}
