#include "Suggestions.h"

#include "fill/FiltreMots.h"

#include <QSet>

#include <algorithm>
#include <bit>
#include <cmath>

namespace kelvano {

namespace {

void retirer(EnsembleMots &ensemble, int i)
{
    ensemble[std::size_t(i / 64)] &= ~(std::uint64_t(1) << (i % 64));
}

bool contient(const EnsembleMots &ensemble, int i)
{
    return ensemble[std::size_t(i / 64)] >> (i % 64) & 1;
}

// A crossing run through one cell of the run.
struct Croisement
{
    int ici = 0;       // the cell's position in the run
    int la = 0;        // its position in the crossing run
    int longueur = 0;  // of the crossing run
    QString motif;     // the crossing run as the grid spells it
    QChar actuelle;    // the cell's letter, '?' when empty
    EnsembleMots mots; // the crossing run's words, that cell freed
    std::array<int, NbLettres> compte{}; // of them, by letter at that cell
};

} // namespace

Suggestions suggererMots(const CarteGrille &carte, const TablesMots &tables, int c, int r, bool horizontal,
                         int maximum, const OptionsSuggestions &options)
{
    Suggestions s;
    s.emplacement = emplacementEn(carte, c, r, horizontal);
    if (!s.emplacement)
        return s;
    const Emplacement e = *s.emplacement;
    s.motif = motifEmplacement(carte, e);
    s.complet = !s.motif.contains(QLatin1Char('?'));
    const TableMots &t = tables.table(e.longueur);
    if (t.estVide())
        return s;

    // The lengths looked at: the run's and its crossings'.
    std::uint32_t longueurs = 1u << e.longueur;
    std::vector<Croisement> croisements;
    for (int i = 0; i < e.longueur; ++i) {
        const QPoint p = e.cellule(i);
        const QChar lettre = carte.lettre(p.x(), p.y());
        if (!s.complet && lettre != QLatin1Char('?'))
            continue;
        const std::optional<Emplacement> x = emplacementEn(carte, p.x(), p.y(), !horizontal);
        if (!x || x->longueur > PlusLongMot)
            continue;
        Croisement k;
        k.ici = i;
        k.la = x->position(p);
        k.longueur = x->longueur;
        k.motif = motifEmplacement(carte, *x);
        k.actuelle = lettre;
        croisements.push_back(std::move(k));
        longueurs |= 1u << x->longueur;
    }
    const FiltreMots filtre(tables, options.exigence, options.exclus, longueurs);

    // The words complete elsewhere in the grid cannot come again, nor, at
    // the ordinary level, words of their lemmas.
    std::array<std::vector<int>, PlusLongMot + 1> pris;
    QSet<std::uint32_t> familles;
    for (const Emplacement &autre : emplacements(carte)) {
        if (autre == e || autre.longueur > PlusLongMot)
            continue;
        const QString motif = motifEmplacement(carte, autre);
        if (motif.contains(QLatin1Char('?')))
            continue;
        const TableMots &ta = tables.table(autre.longueur);
        const int i = ta.indice(QStringView(motif));
        if (i < 0)
            continue;
        pris[std::size_t(autre.longueur)].push_back(i);
        if (filtre.famillesDistinctes()) {
            for (const std::uint32_t f : famillesMot(ta, i))
                familles.insert(f);
        }
    }
    auto placables = [&](int longueur, EnsembleMots &ensemble) {
        if (const std::uint64_t *permis = filtre.permis(longueur)) {
            for (std::size_t b = 0; b < ensemble.size(); ++b)
                ensemble[b] &= permis[b];
        }
        for (int i : pris[std::size_t(longueur)])
            retirer(ensemble, i);
    };

    EnsembleMots domaine;
    t.filtrer(s.complet ? QString(e.longueur, QLatin1Char('?')) : s.motif, domaine);
    placables(e.longueur, domaine);
    if (s.complet) {
        const int present = t.indice(QStringView(s.motif));
        if (present >= 0)
            retirer(domaine, present);
    }

    // Each crossing: its words by the letter they put in the shared cell.
    // A letter no crossing word has rules out the words with it (for a
    // complete run, it breaks that crossing word instead).
    for (Croisement &k : croisements) {
        const TableMots &tx = tables.table(k.longueur);
        QString motif = k.motif;
        motif[k.la] = QLatin1Char('?');
        tx.filtrer(motif, k.mots);
        placables(k.longueur, k.mots);
        for (int l = 0; l < NbLettres && !k.mots.empty(); ++l) {
            const std::uint64_t *m = tx.avecLettre(k.la, l);
            int n = 0;
            for (int b = 0; b < tx.nbBlocs(); ++b)
                n += std::popcount(k.mots[std::size_t(b)] & m[b]);
            k.compte[std::size_t(l)] = n;
        }
        if (s.complet)
            continue;
        for (int l = 0; l < NbLettres; ++l) {
            if (k.compte[std::size_t(l)] != 0)
                continue;
            const std::uint64_t *m = t.avecLettre(k.ici, l);
            for (int b = 0; b < t.nbBlocs(); ++b)
                domaine[std::size_t(b)] &= ~m[b];
        }
    }

    struct Candidat
    {
        int mot;
        int score;
        double ouverture;
        int casses;
    };
    // The crossing's words left with the word's letter in the shared cell.
    // A crossing of the same length that only the word itself would fill
    // does not count: placing it would force a repeat.
    auto restants = [&](const Croisement &k, int mot) {
        const int lettre = t.lettre(mot, k.ici);
        int n = k.compte[std::size_t(lettre)];
        if (k.longueur == e.longueur && contient(k.mots, mot) && t.lettre(mot, k.la) == lettre)
            --n;
        return n;
    };
    auto garde = [&](const Croisement &k, int mot) {
        return s.complet && QChar(u'A' + t.lettre(mot, k.ici)) == k.actuelle;
    };
    std::vector<Candidat> candidats;
    for (int b = 0; b < t.nbBlocs(); ++b) {
        for (std::uint64_t bits = domaine[std::size_t(b)]; bits != 0; bits &= bits - 1) {
            const int mot = b * 64 + std::countr_zero(bits);
            if (!familles.isEmpty()) {
                const auto f = famillesMot(t, mot);
                if (std::any_of(f.begin(), f.end(), [&](std::uint32_t x) { return familles.contains(x); }))
                    continue;
            }
            double ouverture = 0;
            int casses = 0;
            bool vivant = true;
            for (const Croisement &k : croisements) {
                if (garde(k, mot))
                    continue;
                const int n = restants(k, mot);
                if (n <= 0) {
                    vivant = false;
                    ++casses;
                    continue;
                }
                ouverture += std::log2(double(n));
            }
            if (!vivant && !s.complet)
                continue;
            candidats.push_back({mot, t.score(mot), ouverture, casses});
        }
    }
    s.total = int(candidats.size());
    auto avant = [](const Candidat &a, const Candidat &b) {
        if (a.casses != b.casses)
            return a.casses < b.casses;
        if (a.score != b.score)
            return a.score > b.score;
        if (a.ouverture != b.ouverture)
            return a.ouverture > b.ouverture;
        return a.mot < b.mot; // alphabetical
    };
    const std::size_t n = maximum >= 0 ? std::min(candidats.size(), std::size_t(maximum)) : candidats.size();
    std::partial_sort(candidats.begin(), candidats.begin() + std::ptrdiff_t(n), candidats.end(), avant);
    s.mots.reserve(qsizetype(n));
    for (std::size_t k = 0; k < n; ++k) {
        Suggestion m{QString(t.mot(candidats[k].mot)), candidats[k].score, candidats[k].ouverture, {}};
        if (candidats[k].casses > 0) {
            for (const Croisement &x : croisements) {
                if (!garde(x, candidats[k].mot) && restants(x, candidats[k].mot) <= 0)
                    m.casses << x.motif;
            }
        }
        s.mots.append(m);
    }
    return s;
}

} // namespace kelvano
