#include "Suggestions.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kelvano {

Suggestions suggererMots(const CarteGrille &carte, const TablesMots &tables, int c, int r, bool horizontal,
                         int maximum)
{
    Suggestions s;
    s.emplacement = emplacementEn(carte, c, r, horizontal);
    if (!s.emplacement)
        return s;
    const Emplacement e = *s.emplacement;
    s.motif = motifEmplacement(carte, e);
    const TableMots &t = tables.table(e.longueur);
    EnsembleMots domaine;
    t.filtrer(s.motif, domaine);
    if (t.estVide())
        return s;

    // The words complete elsewhere in the grid cannot come again.
    std::array<std::vector<int>, PlusLongMot + 1> pris;
    for (const Emplacement &autre : emplacements(carte)) {
        if (autre == e || autre.longueur > PlusLongMot)
            continue;
        const QString motif = motifEmplacement(carte, autre);
        if (motif.contains(QLatin1Char('?')))
            continue;
        const int i = tables.table(autre.longueur).indice(QStringView(motif));
        if (i >= 0)
            pris[std::size_t(autre.longueur)].push_back(i);
    }
    for (int i : pris[std::size_t(e.longueur)])
        domaine[std::size_t(i / 64)] &= ~(std::uint64_t(1) << (i % 64));

    // Each crossing through an empty cell: its words by the letter they put
    // in that cell. A letter no crossing word has rules out the words with it.
    std::vector<std::pair<int, std::array<int, NbLettres>>> croisements;
    EnsembleMots croise;
    for (int i = 0; i < e.longueur; ++i) {
        const QPoint p = e.cellule(i);
        if (carte.lettre(p.x(), p.y()) != QLatin1Char('?'))
            continue;
        const std::optional<Emplacement> x = emplacementEn(carte, p.x(), p.y(), !horizontal);
        if (!x)
            continue;
        const TableMots &tx = tables.table(x->longueur);
        tx.filtrer(motifEmplacement(carte, *x), croise);
        if (x->longueur <= PlusLongMot) {
            for (int k : pris[std::size_t(x->longueur)])
                croise[std::size_t(k / 64)] &= ~(std::uint64_t(1) << (k % 64));
        }
        const int j = x->position(p);
        std::array<int, NbLettres> compte{};
        for (int l = 0; l < NbLettres && !croise.empty(); ++l) {
            const std::uint64_t *m = tx.avecLettre(j, l);
            int n = 0;
            for (int b = 0; b < tx.nbBlocs(); ++b)
                n += std::popcount(croise[std::size_t(b)] & m[b]);
            compte[std::size_t(l)] = n;
        }
        for (int l = 0; l < NbLettres; ++l) {
            if (compte[std::size_t(l)] != 0)
                continue;
            const std::uint64_t *m = t.avecLettre(i, l);
            for (int b = 0; b < t.nbBlocs(); ++b)
                domaine[std::size_t(b)] &= ~m[b];
        }
        croisements.emplace_back(i, compte);
    }

    struct Candidat
    {
        int mot;
        int score;
        double ouverture;
    };
    std::vector<Candidat> candidats;
    for (int b = 0; b < t.nbBlocs(); ++b) {
        for (std::uint64_t bits = domaine[std::size_t(b)]; bits != 0; bits &= bits - 1) {
            const int mot = b * 64 + std::countr_zero(bits);
            double ouverture = 0;
            for (const auto &[i, compte] : croisements)
                ouverture += std::log2(double(compte[std::size_t(t.lettre(mot, i))]));
            candidats.push_back({mot, t.score(mot), ouverture});
        }
    }
    s.total = int(candidats.size());
    auto avant = [](const Candidat &a, const Candidat &b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.ouverture != b.ouverture)
            return a.ouverture > b.ouverture;
        return a.mot < b.mot; // alphabetical
    };
    const std::size_t n = maximum >= 0 ? std::min(candidats.size(), std::size_t(maximum)) : candidats.size();
    std::partial_sort(candidats.begin(), candidats.begin() + std::ptrdiff_t(n), candidats.end(), avant);
    s.mots.reserve(qsizetype(n));
    for (std::size_t k = 0; k < n; ++k)
        s.mots.append(Suggestion{QString(t.mot(candidats[k].mot)), candidats[k].score, candidats[k].ouverture});
    return s;
}

} // namespace kelvano
