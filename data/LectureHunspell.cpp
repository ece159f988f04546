#include "LectureHunspell.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kelvano::listes {

namespace {

// hunspell-fr's tenses, in the order the tags list them, with their names.
struct Temps
{
    const char *hunspell;
    const char *nom;
    // Malus per person 1sg, 2sg, 3sg, 1pl, 2pl, 3pl; the first alone for
    // the tenses without persons. How often a reader meets the form: the
    // 3rd persons and the 1st singular of the everyday tenses are common;
    // the 2nd plural of the imparfait and the subjonctif hardly written;
    // the passé simple but for its 3rd persons and the imparfait du
    // subjonctif belong to old novels.
    std::array<int, 6> malus;
};
constexpr std::array<Temps, 11> kTemps = {{
    {"infi", "inf", {0, 0, 0, 0, 0, 0}},
    {"ipre", "ind.pres", {0, 1, 0, 1, 1, 0}},
    {"iimp", "ind.imp", {1, 1, 0, 1, 5, 1}},
    {"ipsi", "ind.ps", {6, 6, 2, 7, 7, 3}},
    {"ifut", "ind.fut", {1, 2, 0, 2, 2, 1}},
    {"cond", "cond.pres", {1, 2, 1, 3, 5, 2}},
    {"spre", "subj.pres", {1, 2, 1, 1, 5, 1}},
    {"simp", "subj.imp", {7, 7, 6, 7, 7, 7}},
    {"impe", "imper.pres", {2, 1, 2, 2, 1, 2}},
    {"ppre", "part.pres", {1, 1, 1, 1, 1, 1}},
    {"ppas", "part.pas", {0, 0, 0, 0, 0, 0}},
}};
constexpr std::array<const char *, 6> kPersonnes = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
constexpr int kPsi = 3, kSimp = 7, k3sg = 2;

} // namespace

LectureHunspell lireMorphologie(QStringView morphologie)
{
    QString categorie;
    unsigned temps = 0, personnes = 0;
    bool mas = false, fem = false, sg = false, pl = false;
    for (QStringView champ : morphologie.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "po:3pl!" marks a form hunspell-fr prefers not to suggest.
        while (champ.endsWith(QLatin1Char('!')))
            champ.chop(1);
        if (champ.startsWith(QLatin1String("is:"))) {
            const QStringView v = champ.mid(3);
            mas |= v == QLatin1String("mas") || v == QLatin1String("epi");
            fem |= v == QLatin1String("fem") || v == QLatin1String("epi");
            sg |= v == QLatin1String("sg") || v == QLatin1String("inv");
            pl |= v == QLatin1String("pl") || v == QLatin1String("inv");
            continue;
        }
        if (!champ.startsWith(QLatin1String("po:")))
            continue;
        const QStringView v = champ.mid(3);
        bool connu = false;
        for (std::size_t t = 0; t < kTemps.size(); ++t) {
            if (v == QLatin1String(kTemps[t].hunspell)) {
                temps |= 1u << t;
                connu = true;
            }
        }
        for (std::size_t p = 0; p < kPersonnes.size(); ++p) {
            if (v == QLatin1String(kPersonnes[p])) {
                personnes |= 1u << p;
                connu = true;
            }
        }
        // Grammatical word (mg) and the persons of inverted forms (1isg:
        // "eussé-je") say nothing a reading compares.
        if (connu || v == QLatin1String("mg") || v == QLatin1String("1isg") || v == QLatin1String("1jsg"))
            continue;
        if (categorie.isEmpty()) {
            const bool verbe = v.size() >= 2 && v[0] == QLatin1Char('v') && v[1].isDigit();
            categorie = verbe ? QStringLiteral("verbe") : v.toString();
        }
    }

    LectureHunspell l;
    QStringList e{categorie.isEmpty() ? QStringLiteral("?") : categorie};
    for (std::size_t t = 0; t < kTemps.size(); ++t) {
        if (temps & (1u << t))
            e << QLatin1String(kTemps[t].nom);
    }
    for (std::size_t p = 0; p < kPersonnes.size(); ++p) {
        if (personnes & (1u << p))
            e << QLatin1String(kPersonnes[p]);
    }
    if (mas)
        e << QStringLiteral("mas");
    if (fem)
        e << QStringLiteral("fem");
    if (sg)
        e << QStringLiteral("sg");
    if (pl)
        e << QStringLiteral("pl");
    l.etiquettes = e.join(QLatin1Char(' '));

    // Every tense and person the reading gives is one way to read the form:
    // it is as rare as its most ordinary one.
    const unsigned rares = (1u << kPsi) | (1u << kSimp);
    l.rare = temps != 0 && (temps & ~rares) == 0
             && !((temps & (1u << kPsi)) && (personnes & (1u << k3sg)));
    if (temps != 0) {
        int malus = 99;
        for (std::size_t t = 0; t < kTemps.size(); ++t) {
            if (!(temps & (1u << t)))
                continue;
            if (personnes == 0) {
                malus = std::min(malus, *std::min_element(kTemps[t].malus.begin(), kTemps[t].malus.end()));
                continue;
            }
            for (std::size_t p = 0; p < kPersonnes.size(); ++p) {
                if (personnes & (1u << p))
                    malus = std::min(malus, kTemps[t].malus[p]);
            }
        }
        l.malus = malus;
    }
    return l;
}

} // namespace kelvano::listes
