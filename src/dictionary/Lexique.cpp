/*
 * Answers look-ups in a lexicon file mapped read-only into memory. charger() checks the file's
 * sizes, offsets and ids before it stores the pointers into it, and the look-ups then index the
 * tables without checking again. lectures() and lemmesEcrits() ask estCharge() first, and the
 * other public look-ups go through one of them. A word is folded and found by bisection, which
 * yields ids that the offset tables turn into strings. flechir() scores the tags of one lemma's
 * forms against a reading of another word.
 */
#include "Lexique.h"

#include "dictionary/FormatLexique.h"
#include "dictionary/PliageMots.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace kelvano {

namespace {

// A reading's tags as sets of bits, one set per kind.
struct Traits
{
    QString categorie;
    std::uint32_t temps = 0;
    std::uint32_t personnes = 0;
    std::uint32_t genres = 0;
    std::uint32_t nombres = 0;
};

// Takes the first tag as the category and turns the others into bits by their place in the tables.
// "verbe ind.pres subj.pres 1sg 3sg" gives temps bits 1 and 6 (66) and personnes bits 0 and 2 (5).
// A tag found in no table is passed over, and empty input leaves the category empty and every set
// at 0.
Traits traits(QStringView etiquettes)
{
    static const std::array<QLatin1StringView, 11> temps = {
        QLatin1StringView("inf"),       QLatin1StringView("ind.pres"),   QLatin1StringView("ind.imp"),
        QLatin1StringView("ind.ps"),    QLatin1StringView("ind.fut"),    QLatin1StringView("cond.pres"),
        QLatin1StringView("subj.pres"), QLatin1StringView("subj.imp"),   QLatin1StringView("imper.pres"),
        QLatin1StringView("part.pres"), QLatin1StringView("part.pas")};
    static const std::array<QLatin1StringView, 6> personnes = {
        QLatin1StringView("1sg"), QLatin1StringView("2sg"), QLatin1StringView("3sg"),
        QLatin1StringView("1pl"), QLatin1StringView("2pl"), QLatin1StringView("3pl")};
    Traits t;
    bool premier = true;
    for (QStringView e : etiquettes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (premier) {
            t.categorie = e.toString();
            premier = false;
            continue;
        }
        if (e == QLatin1StringView("mas"))
            t.genres |= 1;
        else if (e == QLatin1StringView("fem"))
            t.genres |= 2;
        else if (e == QLatin1StringView("sg"))
            t.nombres |= 1;
        else if (e == QLatin1StringView("pl"))
            t.nombres |= 2;
        for (std::size_t i = 0; i < temps.size(); ++i) {
            if (e == temps[i])
                t.temps |= 1u << i;
        }
        for (std::size_t i = 0; i < personnes.size(); ++i) {
            if (e == personnes[i])
                t.personnes |= 1u << i;
        }
    }
    return t;
}

// Lets a noun stand in for an adjective and the reverse; accord() then withholds the point for an
// equal category.
bool nominal(const QString &categorie)
{
    return categorie == QLatin1StringView("nom") || categorie == QLatin1StringView("adj");
}

// How well a candidate's tags fit the model's: -1 not at all, else higher
// for a closer fit. A kind the candidate leaves unsaid fits anything.
int accord(const Traits &modele, const Traits &candidat)
{
    const bool verbe = modele.categorie == QLatin1StringView("verbe");
    if (verbe != (candidat.categorie == QLatin1StringView("verbe")))
        return -1;
    if (!verbe && modele.categorie != candidat.categorie
        && !(nominal(modele.categorie) && nominal(candidat.categorie)))
        return -1;
    // An equal category earns 1, so at equal tags a noun model prefers a noun to an adjective.
    int score = modele.categorie == candidat.categorie ? 1 : 0;
    for (auto [m, c] : {std::pair{modele.temps, candidat.temps}, std::pair{modele.personnes, candidat.personnes},
                        std::pair{modele.genres, candidat.genres}, std::pair{modele.nombres, candidat.nombres}}) {
        // A kind missing on one side costs a point but rules nothing out; missing on both sides,
        // it changes nothing.
        if (m == 0 || c == 0) {
            if (m != c)
                score -= 1;
            continue;
        }
        // Both sides name values and share none, as an imperfect against a present: no other kind
        // can make up for it.
        if ((m & c) == 0)
            return -1;
        // The same set beats a mere overlap. Model "nom mas sg" scores 1 + 4 + 4 + 8 = 17 against
        // itself, but 1 + 2 + 4 + 8 = 15 against "nom mas fem sg".
        score += m == c ? 4 : 2;
    }
    // The four kinds can take off 4 at most, so adding 8 keeps a poor fit at 4 or more, clear of
    // the -1 that means no fit.
    return score + 8;
}

// One lower-case letter is enough for a word to count as written rather than folded, so "Chantait"
// is written and "CHANTAIT" is not.
bool ecritEnMinuscules(QStringView mot)
{
    return std::any_of(mot.begin(), mot.end(), [](QChar c) { return c.isLower(); });
}

} // namespace

// Defined here, where QFile is a complete type: the header only declares it, and unique_ptr<QFile>
// needs the full type to destroy it.
Lexique::Lexique() = default;
Lexique::~Lexique() = default;

bool Lexique::charger(const QString &dossierListes)
{
    // Destroying the QFile also unmaps it, so the counts go to 0 with it: estCharge() then turns
    // look-ups away from the old pointers.
    m_fichier.reset();
    m_donnees = nullptr;
    m_nEtiquettes = m_nLemmes = m_nFormes = m_tailleTexte = 0;
    auto echec = [this](const QString &raison) {
        m_erreur = raison;
        m_fichier.reset();
        m_donnees = nullptr;
        m_nEtiquettes = m_nLemmes = m_nFormes = m_tailleTexte = 0;
        return false;
    };
    // Held locally until every check has passed. An early return destroys it, and the mapping with
    // it.
    auto fichier = std::make_unique<QFile>(QDir(dossierListes).filePath(NomFichierLexique));
    if (!fichier->open(QIODevice::ReadOnly))
        return echec(QStringLiteral("cannot read %1: %2").arg(fichier->fileName(), fichier->errorString()));
    // The header must be there in full before the magic and the counts are read from it.
    const qint64 taille = fichier->size();
    if (taille < qint64(lexique::TailleEntete))
        return echec(QStringLiteral("%1 is too short").arg(fichier->fileName()));
    const uchar *d = fichier->map(0, taille);
    if (!d)
        return echec(QStringLiteral("cannot map %1: %2").arg(fichier->fileName(), fichier->errorString()));
    if (std::memcmp(d, lexique::Magie, sizeof lexique::Magie) != 0)
        return echec(QStringLiteral("%1 is not a lexicon file").arg(fichier->fileName()));
    std::array<std::uint32_t, 4> n;
    std::memcpy(n.data(), d + sizeof lexique::Magie, sizeof n);
    const auto [nEtiquettes, nLemmes, nFormes, tailleTexte] = n;
    // Counts the 32-bit words between header and text, in 64 bits so that large counts cannot
    // wrap. Three tables have one entry more than their items, formesDuLemme has nLemmes + 1, and
    // the last two have one entry per form. With 2 tags, 3 lemmas and 5 forms: 3 + 2 * 4 + 6 + 10
    // = 27 words, or 108 bytes.
    const std::uint64_t mots = std::uint64_t(nEtiquettes) + 1 + 2 * (std::uint64_t(nLemmes) + 1)
                               + std::uint64_t(nFormes) + 1 + 2 * std::uint64_t(nFormes);
    if (std::uint64_t(taille) != lexique::TailleEntete + 4 * mots + tailleTexte)
        return echec(QStringLiteral("%1 has the wrong size").arg(fichier->fileName()));
    // The arrays start on a 4-byte boundary (the header is 24 bytes).
    const auto *p = reinterpret_cast<const std::uint32_t *>(d + lexique::TailleEntete);
    // The tables follow one another in this order, which must match the file's. Item i of an
    // offset table runs from entry i up to entry i + 1, hence the extra entry at the end of each.
    const std::uint32_t *etiquettes = p;
    const std::uint32_t *lemmes = etiquettes + nEtiquettes + 1;
    const std::uint32_t *formesDuLemme = lemmes + nLemmes + 1;
    const std::uint32_t *formes = formesDuLemme + nLemmes + 1;
    const std::uint32_t *etiquetteDeForme = formes + nFormes + 1;
    const std::uint32_t *parPlie = etiquetteDeForme + nFormes;
    // A damaged file must not lead a look-up astray: every offset in order
    // and in bounds, every id in range.
    auto croissants = [](const std::uint32_t *a, std::uint32_t n, std::uint32_t max) {
        // Goes up to n included, since the table has n + 1 entries. Equal neighbours are allowed
        // and stand for an empty item.
        for (std::uint32_t i = 0; i <= n; ++i) {
            if (a[i] > max || (i > 0 && a[i] < a[i - 1]))
                return false;
        }
        return true;
    };
    // Rising offsets keep fin - debut in texte() from wrapping below zero. formesDuLemme must also
    // start at 0 and end at nFormes, so that every form falls within some lemma's range, as
    // lemmeDeForme() expects.
    if (!croissants(etiquettes, nEtiquettes, tailleTexte) || !croissants(lemmes, nLemmes, tailleTexte)
        || !croissants(formes, nFormes, tailleTexte) || !croissants(formesDuLemme, nLemmes, nFormes)
        || formesDuLemme[0] != 0 || formesDuLemme[nLemmes] != nFormes)
        return echec(QStringLiteral("%1 is damaged").arg(fichier->fileName()));
    for (std::uint32_t f = 0; f < nFormes; ++f) {
        if (etiquetteDeForme[f] >= nEtiquettes || parPlie[f] >= nFormes)
            return echec(QStringLiteral("%1 is damaged").arg(fichier->fileName()));
    }
    // Moving the unique_ptr leaves the QFile object where it is, so the mapping and the pointers
    // into it stay valid for as long as m_fichier holds it.
    m_fichier = std::move(fichier);
    m_donnees = d;
    m_nEtiquettes = nEtiquettes;
    m_nLemmes = nLemmes;
    m_nFormes = nFormes;
    m_tailleTexte = tailleTexte;
    m_etiquettes = etiquettes;
    m_lemmes = lemmes;
    m_formesDuLemme = formesDuLemme;
    m_formes = formes;
    m_etiquetteDeForme = etiquetteDeForme;
    m_parPlie = parPlie;
    m_texte = reinterpret_cast<const char *>(parPlie + nFormes);
    m_erreur.clear();
    return true;
}

// The offsets count UTF-8 bytes, not characters. The result is a copy, so it outlives the mapping.
QString Lexique::texte(std::uint32_t debut, std::uint32_t fin) const
{
    return QString::fromUtf8(m_texte + debut, qsizetype(fin - debut));
}

QString Lexique::forme(std::uint32_t f) const { return texte(m_formes[f], m_formes[f + 1]); }
QString Lexique::lemme(std::uint32_t l) const { return texte(m_lemmes[l], m_lemmes[l + 1]); }
QString Lexique::etiquette(std::uint32_t e) const { return texte(m_etiquettes[e], m_etiquettes[e + 1]); }

// Finds the first lemma whose forms start after f, then steps back one. With starts {0, 3, 3, 5},
// form 3 gives index 3 - 1 = 2, which passes over lemma 1 because it has no forms. f must be below
// m_nFormes.
std::uint32_t Lexique::lemmeDeForme(std::uint32_t f) const
{
    const std::uint32_t *fin = m_formesDuLemme + m_nLemmes + 1;
    return std::uint32_t(std::upper_bound(m_formesDuLemme, fin, f) - m_formesDuLemme) - 1;
}

LectureMot Lexique::lecture(std::uint32_t f) const
{
    return {forme(f), lemme(lemmeDeForme(f)), etiquette(m_etiquetteDeForme[f])};
}

QVector<LectureMot> Lexique::lectures(QStringView mot) const
{
    QVector<LectureMot> toutes;
    if (!estCharge())
        return toutes;
    // m_parPlie lists the form ids in the order of their folded spelling, which the bisection
    // relies on. Forms are folded afresh at each comparison, and those that fold alike stand side
    // by side, so one run from the first match collects them.
    const QString plie = plierMotListe(mot);
    auto plieForme = [this](std::uint32_t f) { return plierMotListe(forme(f)); };
    const std::uint32_t *debut = std::lower_bound(m_parPlie, m_parPlie + m_nFormes, plie,
                                                  [&](std::uint32_t f, const QString &m) { return plieForme(f) < m; });
    for (const std::uint32_t *f = debut; f != m_parPlie + m_nFormes && plieForme(*f) == plie; ++f)
        toutes.push_back(lecture(*f));
    if (!ecritEnMinuscules(mot))
        return toutes;
    QVector<LectureMot> ecrites;
    // Case is ignored but accents still count, so a capital at the start of a word does no harm.
    for (const LectureMot &l : std::as_const(toutes)) {
        if (QStringView(l.forme).compare(mot, Qt::CaseInsensitive) == 0)
            ecrites.push_back(l);
    }
    return ecrites.isEmpty() ? toutes : ecrites;
}

std::vector<std::uint32_t> Lexique::lemmesEcrits(QStringView lemmeCherche) const
{
    std::vector<std::uint32_t> trouves;
    if (!estCharge())
        return trouves;
    // Unlike the forms, the lemmas have no separate index: their ids themselves must follow the
    // folded order.
    const QString plie = plierMotListe(lemmeCherche);
    std::uint32_t bas = 0, haut = m_nLemmes;
    // Lemmas before bas fold below the word sought, and those from haut on fold to it or above.
    // The loop ends at the first match, or where it would stand.
    while (bas < haut) {
        const std::uint32_t milieu = bas + (haut - bas) / 2;
        if (plierMotListe(lemme(milieu)) < plie)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    for (std::uint32_t l = bas; l < m_nLemmes && plierMotListe(lemme(l)) == plie; ++l)
        trouves.push_back(l);
    if (!ecritEnMinuscules(lemmeCherche))
        return trouves;
    std::vector<std::uint32_t> ecrits;
    for (std::uint32_t l : trouves) {
        if (QStringView(lemme(l)).compare(lemmeCherche, Qt::CaseInsensitive) == 0)
            ecrits.push_back(l);
    }
    return ecrits.empty() ? trouves : ecrits;
}

QVector<LectureMot> Lexique::formes(QStringView lemmeCherche) const
{
    QVector<LectureMot> formes;
    // With no lexicon loaded lemmesEcrits() returns nothing, so the tables are not touched. Each
    // lemma's forms are consecutive ids, and the lemma is known already, which spares the search
    // in lemmeDeForme().
    for (std::uint32_t l : lemmesEcrits(lemmeCherche)) {
        for (std::uint32_t f = m_formesDuLemme[l]; f < m_formesDuLemme[l + 1]; ++f)
            formes.push_back({forme(f), lemme(l), etiquette(m_etiquetteDeForme[f])});
    }
    return formes;
}

QString Lexique::flechir(QStringView lemmeCherche, const LectureMot &modele) const
{
    const Traits voulu = traits(modele.etiquettes);
    QString meilleure;
    int meilleur = -1;
    for (const LectureMot &f : formes(lemmeCherche)) {
        const int a = accord(voulu, traits(f.etiquettes));
        // Starting from -1 with a strict comparison refuses the forms that do not fit and keeps
        // the first of several equal scores.
        if (a > meilleur) {
            meilleur = a;
            meilleure = f.forme;
        }
    }
    return meilleure;
}

QStringList Lexique::lemmes(QStringView mot) const
{
    QStringList lemmes;
    // Several readings may share a lemma; the order of first appearance is kept.
    for (const LectureMot &l : lectures(mot)) {
        if (!lemmes.contains(l.lemme))
            lemmes << l.lemme;
    }
    return lemmes;
}

} // namespace kelvano
