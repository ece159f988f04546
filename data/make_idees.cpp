// Builds the data of the clue ideas from Debian's French dictionaries, so
// that no run of the editor parses them:
//
//   kelvano_idees <output folder> <source>...
//
// Sources:
//   thesaurus:<file>   a MyThes thesaurus .dat (mythes-fr)  -> synonymes.txt
//   stardict:<base>    a StarDict dictionary <base>.idx with <base>.dict.dz
//                      or <base>.dict, the Littré (stardict-xmlittre)
//                                                           -> littre.txt
//
// Both outputs are UTF-8 text, one entry a line ended by LF, sorted by their
// first field, the entry's word as a grid writes it (folded, A-Z: "ÉTÉ" ->
// ETE), so that the editor finds a word by a binary search in the file:
//
//   synonymes.txt  KEY TAB headword TAB kinds TAB synonym TAB synonym...
//   littre.txt     KEY TAB headword TAB grammar TAB definition TAB definition...
//
// A thesaurus entry with several meanings gives one line per meaning. A
// Littré definition is the first sentence of a numbered sense (or of the
// entry when it has none), its labels ("Fig.", "Terme de marine.") and
// parentheses taken out, cut at a semicolon or a colon, and at a comma when
// it is long; senses that are only labels or cross-references give none.
#include "dictionary/PliageMots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef KELVANO_AVEC_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

void erreur(const QString &texte)
{
    std::fprintf(stderr, "kelvano_idees: %s\n", qPrintable(texte));
}

// A definition longer than this is cut at a comma, or left out.
constexpr qsizetype LongueurMaxDefinition = 70;
// Senses kept per Littré entry.
constexpr int SensMax = 8;

// The key of a headword: folded, hyphens, apostrophes and spaces out.
QByteArray cle(QStringView vedette)
{
    QString sansBlancs;
    for (QChar c : vedette) {
        if (!c.isSpace())
            sansBlancs += c;
    }
    const QString mot = kelvano::plierMotListe(sansBlancs);
    return kelvano::lettresAZ(mot) ? mot.toLatin1() : QByteArray();
}

// No tab or line break may reach a field.
QString champ(QString texte)
{
    texte.replace(QLatin1Char('\t'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return texte.simplified();
}

struct Entree
{
    QByteArray cle;
    QByteArray ligne; // the whole line, key included, without its LF
};

bool ecrire(const QString &chemin, std::vector<Entree> &entrees)
{
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
    QByteArray contenu;
    for (const Entree &e : entrees) {
        contenu += e.ligne;
        contenu += '\n';
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.flush()) {
        erreur(QStringLiteral("cannot write %1: %2").arg(chemin, f.errorString()));
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        erreur(QStringLiteral("cannot write %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    std::printf("%s: %zu entries\n", qPrintable(QFileInfo(chemin).fileName()), entrees.size());
    return true;
}

// MyThes: "word|n" then n lines "(kinds)|synonym|synonym...".
bool lireThesaurus(const QString &chemin, std::vector<Entree> &entrees)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    const QList<QByteArray> lignes = f.readAll().split('\n');
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QString tete = QString::fromUtf8(lignes[i]).trimmed();
        const qsizetype barre = tete.lastIndexOf(QLatin1Char('|'));
        if (barre < 0)
            continue;
        const QString vedette = champ(tete.left(barre));
        const QByteArray k = cle(vedette);
        const int sens = tete.mid(barre + 1).toInt();
        for (int s = 0; s < sens && i + 1 < lignes.size(); ++s) {
            const QString ligne = QString::fromUtf8(lignes[++i]).trimmed();
            QStringList champs = ligne.split(QLatin1Char('|'));
            if (k.isEmpty() || champs.size() < 2)
                continue;
            QString genres = champs.takeFirst();
            genres.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
            QStringList synonymes;
            for (const QString &c : std::as_const(champs)) {
                QString s2 = champ(c);
                // "plier(se)" is the reflexive verb.
                static const QRegularExpression pronominal(QStringLiteral("^(.+)\\((se|s')\\)$"));
                if (const auto m = pronominal.match(s2); m.hasMatch())
                    s2 = (m.captured(2) == QLatin1String("s'") ? QStringLiteral("s'") : QStringLiteral("se "))
                        + m.captured(1).trimmed();
                if (!s2.isEmpty() && !synonymes.contains(s2) && s2 != vedette)
                    synonymes << s2;
            }
            if (synonymes.isEmpty())
                continue;
            entrees.push_back({k, k + '\t' + vedette.toUtf8() + '\t' + champ(genres).toUtf8() + '\t'
                                      + synonymes.join(QLatin1Char('\t')).toUtf8()});
        }
    }
    return true;
}

// The whole of a gzip (dictzip) file.
bool decompresser(const QByteArray &gz, QByteArray &sortie)
{
#ifndef KELVANO_AVEC_ZLIB
    Q_UNUSED(gz);
    Q_UNUSED(sortie);
    return false;
#else
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    z.avail_in = uInt(gz.size());
    QByteArray tampon(1 << 20, Qt::Uninitialized);
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(tampon.data());
        z.avail_out = uInt(tampon.size());
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        sortie.append(tampon.constData(), tampon.size() - qsizetype(z.avail_out));
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
#endif
}

// Sentences of a text: a full stop ends one where a capital follows,
// unless it ends an abbreviation of one letter ("v. a.", "s. m.").
QStringList phrases(const QString &texte)
{
    QStringList liste;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c != QLatin1Char('.') && c != QLatin1Char('!') && c != QLatin1Char('?'))
            continue;
        const bool fin = i + 1 >= texte.size()
            || (texte[i + 1] == QLatin1Char(' ') && (i + 2 >= texte.size() || texte[i + 2].isUpper()));
        if (!fin)
            continue;
        if (c == QLatin1Char('.') && i >= 1 && QStringLiteral("vanmfstp").contains(texte[i - 1])
            && (i == 1 || !texte[i - 2].isLetter()))
            continue;
        liste << texte.mid(debut, i + 1 - debut).trimmed();
        debut = i + 1;
    }
    if (debut < texte.size())
        liste << texte.mid(debut).trimmed();
    liste.removeAll(QString());
    return liste;
}

// The definition of a sense's first line, or an empty text.
QString definition(QString texte, const QByteArray &cleVedette)
{
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    static const QRegularExpression parentheses(QStringLiteral("\\s*(\\([^()]*\\)|\\[[^\\[\\]]*\\])"));
    // Labels that a definition follows: the domain, the register.
    static const QRegularExpression introduction(
        QStringLiteral("^(Fig\\.|Figurément|Familièrement|Fam\\.|Populairement|Pop\\.|Par extension|"
                       "Par analogie|Poétiquement|Particulièrement|Spécialement|Anciennement|Autrefois|"
                       "Au propre|Proprement|Pl\\.|Plur\\.|Termes? [^.,]*|"
                       "En termes? d[e'’][^.,]*)[.,]?\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    // Senses that are a use rather than a meaning, or a cross-reference.
    static const QRegularExpression usage(
        QStringLiteral("^(Absolument|Dans (le|un) (même )?sens|Au (pluriel|singulier|plur)|S\\. ?[mf]\\b|"
                       "Adj\\b|Adv\\b|V\\. |Se conjugue|Il se conjugue|Activement|Neutralement|"
                       "Substantivement|Adjectivement|Voy\\b|Voyez|Locution|Loc\\.|Même sens|On dit|On a dit|"
                       "On écrit|Quelques-uns|Plusieurs|En mauvaise part|En bonne part|Ironiquement|"
                       "Proverbialement|Vieilli|Vieux|Néologisme|Il se dit|Se dit|Il se prend|Se prend|"
                       "Il s'emploie|S'emploie|Avec la préposition|Suivi d)"),
        QRegularExpression::CaseInsensitiveOption);
    texte.remove(balise);
    texte.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    texte.replace(QLatin1String("&amp;"), QLatin1String("&"));
    texte = champ(texte);
    for (int n = 0; n < 3 && (texte.contains(QLatin1Char('(')) || texte.contains(QLatin1Char('['))); ++n)
        texte.remove(parentheses);
    for (int n = 0; n < 4; ++n) {
        const auto m = introduction.match(texte);
        if (!m.hasMatch() || m.capturedLength() == 0)
            break;
        texte = texte.mid(m.capturedLength());
    }
    if (texte.isEmpty() || !texte[0].isUpper() || usage.match(texte).hasMatch())
        return {};
    QString phrase = phrases(texte).value(0);
    // Its first clause.
    for (const QChar fin : {QLatin1Char(';'), QLatin1Char(':')}) {
        const qsizetype i = phrase.indexOf(fin);
        if (i >= 0)
            phrase.truncate(i);
    }
    auto nettoyer = [](QString &p) {
        p = p.trimmed();
        while (p.endsWith(QLatin1Char('.')) || p.endsWith(QLatin1Char(',')))
            p.chop(1);
        p = p.trimmed();
    };
    nettoyer(phrase);
    if (phrase.size() > LongueurMaxDefinition) {
        // Cut where a clause or a second member starts.
        qsizetype coupe = phrase.lastIndexOf(QLatin1Char(','), LongueurMaxDefinition);
        for (const char *lien : {" et ", " ou "}) {
            if (coupe < 20)
                coupe = phrase.lastIndexOf(QLatin1String(lien), LongueurMaxDefinition);
        }
        if (coupe < 20)
            return {};
        phrase.truncate(coupe);
        nettoyer(phrase);
    }
    if (phrase.size() < 3 || phrase.contains(QLatin1Char('"')))
        return {};
    // "Cheval de bois, figure de bois..." is a use of the word, no definition of it.
    static const QRegularExpression nonLettre(QStringLiteral("[^\\w'’-]+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression separateur(QStringLiteral("[-'’]"));
    for (const QString &mot : phrase.split(nonLettre, Qt::SkipEmptyParts)) {
        if (cle(mot) == cleVedette)
            return {};
        // "Oui-da", "d'oui".
        for (const QString &partie : mot.split(separateur, Qt::SkipEmptyParts)) {
            if (cle(partie) == cleVedette)
                return {};
        }
    }
    return phrase;
}

// The part of speech in an article's grammar line: "(chan-té) v. n." ->
// "v. n.", "(ê-tr'), je suis, ... ; été, v. n." -> "v. n.".
QString grammaire(const QString &ligne)
{
    static const QRegularExpression nature(
        QStringLiteral("\\b(s\\. [mf]\\.( et f\\.)?( plur\\.)?|v\\. (a|n|réfl)\\.|adj\\.( m\\.| f\\.)?|adv\\.|"
                       "part\\. passé|part\\. prés\\.|prép\\.|conj\\.|interj\\.|pron\\.|pronom|article|"
                       "adj\\. num\\.)"));
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    QString texte = ligne;
    texte.remove(balise);
    QString trouve;
    for (auto it = nature.globalMatch(texte); it.hasNext();)
        trouve = it.next().captured(1);
    return trouve;
}

// StarDict: <base>.idx holds "word\0" + 32-bit offset + 32-bit size (big
// endian) per name, several names sharing an article (ÉTÉ and ETE); the
// article is Pango markup: a grammar line "<i><small>(pronunciation)
// grammar</small></i>", then senses "<b>1°</b> text", quotations in
// <span> lines, and sections "<b><big>HISTORIQUE</big></b>" to skip.
bool lireStardict(const QString &base, std::vector<Entree> &entrees)
{
    QFile idx(base + QStringLiteral(".idx"));
    if (!idx.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("cannot read %1: %2").arg(idx.fileName(), idx.errorString()));
        return false;
    }
    const QByteArray index = idx.readAll();
    QByteArray articles;
    QFile dz(base + QStringLiteral(".dict.dz"));
    if (dz.open(QIODevice::ReadOnly)) {
        if (!decompresser(dz.readAll(), articles)) {
            erreur(QStringLiteral("cannot uncompress %1").arg(dz.fileName()));
            return false;
        }
    } else {
        QFile dict(base + QStringLiteral(".dict"));
        if (!dict.open(QIODevice::ReadOnly)) {
            erreur(QStringLiteral("cannot read %1: %2").arg(dict.fileName(), dict.errorString()));
            return false;
        }
        articles = dict.readAll();
    }

    // The names of each article, in the index's order.
    std::map<std::pair<quint32, quint32>, QStringList> noms;
    for (qsizetype i = 0; i < index.size();) {
        const qsizetype zero = index.indexOf('\0', i);
        if (zero < 0 || zero + 9 > index.size())
            break;
        const QString nom = QString::fromUtf8(index.constData() + i, zero - i);
        auto lire32 = [&](qsizetype p) {
            const auto *o = reinterpret_cast<const uchar *>(index.constData() + p);
            return quint32(o[0]) << 24 | quint32(o[1]) << 16 | quint32(o[2]) << 8 | quint32(o[3]);
        };
        noms[{lire32(zero + 1), lire32(zero + 5)}] << nom;
        i = zero + 9;
    }

    static const QRegularExpression numero(QStringLiteral("^<b>\\d+°</b>\\s*"));
    for (const auto &[place, liste] : noms) {
        if (qsizetype(place.first) + qsizetype(place.second) > articles.size())
            continue;
        // The headword: the name most of the article's names fold to (an
        // odd alias points at ÂNE too), accented where one is ("ÉGALÉ"
        // rather than "EGALE"), without its homonym number (".1") or
        // feminine ending (", ÉE").
        static const QRegularExpression homonyme(QStringLiteral("\\.\\d+$"));
        QHash<QByteArray, int> parCle;
        QStringList candidats;
        for (QString nom : liste) {
            nom = nom.section(QLatin1Char(','), 0, 0).remove(homonyme).trimmed();
            candidats << nom;
            ++parCle[cle(nom)];
        }
        QString vedette;
        int meilleur = 0;
        for (const QString &nom : std::as_const(candidats)) {
            const int n = parCle.value(cle(nom));
            const bool accentue = nom != kelvano::plierMot(nom);
            if (n > meilleur || (n == meilleur && cle(nom) == cle(vedette) && accentue
                                 && vedette == kelvano::plierMot(vedette))) {
                vedette = nom;
                meilleur = n;
            }
        }
        vedette = vedette.toLower();
        const QByteArray k = cle(vedette);
        if (k.isEmpty())
            continue;
        const QString article = QString::fromUtf8(articles.constData() + place.first, place.second);
        const QStringList lignes = article.split(QLatin1Char('\n'));
        const QString genre = grammaire(lignes.value(0));
        QStringList definitions;
        bool numerote = false;
        for (qsizetype i = 1; i < lignes.size() && definitions.size() < SensMax; ++i) {
            const QString &l = lignes[i];
            if (l.startsWith(QLatin1String("<b><big>")))
                break; // REMARQUE, HISTORIQUE, ÉTYMOLOGIE...
            if (l.startsWith(QLatin1String("<span")))
                continue;
            QString d;
            if (const auto m = numero.match(l); m.hasMatch()) {
                numerote = true;
                d = definition(l.mid(m.capturedLength()), k);
            } else if (!numerote && definitions.isEmpty() && !l.trimmed().isEmpty()) {
                d = definition(l, k);
            }
            if (!d.isEmpty() && !definitions.contains(d))
                definitions << d;
        }
        if (definitions.isEmpty())
            continue;
        entrees.push_back({k, k + '\t' + champ(vedette).toUtf8() + '\t' + genre.toUtf8() + '\t'
                                  + definitions.join(QLatin1Char('\t')).toUtf8()});
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        erreur(QStringLiteral("usage: kelvano_idees <output folder> <source>..."));
        return 2;
    }
    const QDir dossier(args.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        erreur(QStringLiteral("cannot create %1").arg(args.at(1)));
        return 1;
    }
    for (const QString &source : args.mid(2)) {
        const QString type = source.section(QLatin1Char(':'), 0, 0);
        const QString chemin = source.section(QLatin1Char(':'), 1);
        std::vector<Entree> entrees;
        QString sortie;
        bool lu = false;
        if (type == QLatin1String("thesaurus")) {
            lu = lireThesaurus(chemin, entrees);
            sortie = QStringLiteral("synonymes.txt");
        } else if (type == QLatin1String("stardict")) {
            lu = lireStardict(chemin, entrees);
            sortie = QStringLiteral("littre.txt");
        } else {
            erreur(QStringLiteral("unknown source %1").arg(source));
        }
        if (!lu || !ecrire(dossier.filePath(sortie), entrees))
            return 1;
    }
    return 0;
}
