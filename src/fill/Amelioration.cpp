#include "fill/Amelioration.h"

#include "fill/Solveur.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kelvano::remplissage {

using Delai = std::chrono::milliseconds;

void ameliorer(const CarteGrille &depart, const TablesMots &tables, const OptionsRemplissage &options,
               const FiltreMots &filtre, ResultatRemplissage &r)
{
    // Below this score a word is worth replacing; the budget goes first to
    // the weakest words.
    constexpr int ScoreVise = 6;
    // The pass is bounded by words placed rather than by the clock, so that
    // the same seed gives the same grid on any machine: per region tried
    // (the wider ones can take long to prove they have no better fill), and
    // for all the wider ones together. The clock only caps the whole pass.
    // Each word placed costs more in a large grid: the budgets are for a
    // grid of up to 80 words and shrink beyond.
    constexpr std::int64_t NoeudsParRegion = 4000;
    constexpr std::int64_t NoeudsParRegionLarge = 600;
    constexpr std::int64_t NoeudsRegionsLarges = 2000;
    std::int64_t noeudsLarges = 0;
    QElapsedTimer horloge;
    horloge.start();
    CarteGrille courante = depart;
    QHash<QPoint, int> ecrites; // cell -> its place in r.lettres
    for (int i = 0; i < r.lettres.size(); ++i) {
        const auto &[p, lettre] = r.lettres[i];
        courante.definirLettre(p.x(), p.y(), lettre);
        ecrites.insert(p, i);
    }
    const QVector<Emplacement> runs = emplacements(courante);
    const double echelle = std::min(1.0, 80.0 / double(std::max<qsizetype>(1, runs.size())));
    auto budget = [&](std::int64_t noeuds) { return std::max<std::int64_t>(64, std::llround(double(noeuds) * echelle)); };
    auto aEcrit = [&](const Emplacement &e) {
        for (int i = 0; i < e.longueur; ++i) {
            if (ecrites.contains(e.cellule(i)))
                return true;
        }
        return false;
    };
    // The score each run was tried at, with its crossings freed (rayon 1),
    // then with theirs as well (rayon 2): a word in a tight corner may need
    // its neighbours' neighbours to change.
    std::array<QHash<CleEmplacement, int>, 2> essayes;
    for (int tour = 0;; ++tour) {
        if (horloge.elapsed() >= options.amelioration.count()
            || (options.arret && options.arret->load(std::memory_order_relaxed)))
            break;
        // Words of four letters or more first: a reader notices them more
        // than the short ones, whose scores say less.
        const Emplacement *faible = nullptr;
        int scoreFaible = ScoreVise;
        int rayon = 0;
        std::tuple<int, bool, int> rang{2, true, ScoreVise};
        // Wider regions cost more: only within their budget, so that a
        // plain fill stays quick.
        const bool large = noeudsLarges < budget(NoeudsRegionsLarges);
        for (const Emplacement &e : runs) {
            if (e.longueur > PlusLongMot || !aEcrit(e))
                continue;
            const int s = scoreMot(tables, motifEmplacement(courante, e));
            if (s >= ScoreVise)
                continue;
            // The wider region only for the words a reader would not know.
            const int rayons = large && e.longueur >= 4 && s < ScoreUsuel ? 2 : 1;
            for (int k = 0; k < rayons; ++k) {
                const std::tuple<int, bool, int> ici{k, e.longueur < 4 || s >= ScoreUsuel, s};
                if (ici < rang && essayes[std::size_t(k)].value(cle(e), -1) != s) {
                    faible = &e;
                    scoreFaible = s;
                    rayon = k + 1;
                    rang = ici;
                    break;
                }
            }
        }
        if (!faible)
            break;
        essayes[std::size_t(rayon - 1)].insert(cle(*faible), scoreFaible);
        // The weak word and the words crossing it (and theirs), freed where
        // the fill wrote.
        CarteGrille copie = courante;
        QVector<Emplacement> region{*faible};
        for (qsizetype debut = 0, etape = 0; etape < rayon; ++etape) {
            const qsizetype fin = region.size();
            for (qsizetype k = debut; k < fin; ++k) {
                const Emplacement e = region[k];
                for (int i = 0; i < e.longueur; ++i) {
                    const QPoint p = e.cellule(i);
                    if (!ecrites.contains(p))
                        continue;
                    const auto croise = emplacementEn(courante, p.x(), p.y(), !e.horizontal);
                    if (croise && !region.contains(*croise))
                        region.append(*croise);
                }
            }
            debut = fin;
        }
        for (const Emplacement &e : std::as_const(region)) {
            for (int i = 0; i < e.longueur; ++i) {
                const QPoint p = e.cellule(i);
                if (ecrites.contains(p))
                    copie.definirLettre(p.x(), p.y(), QLatin1Char('?'));
            }
        }
        QHash<CleEmplacement, int> planchers;
        for (const Emplacement &e : runs) {
            const QString avant = motifEmplacement(courante, e);
            if (e.longueur > PlusLongMot || !motifEmplacement(copie, e).contains(QLatin1Char('?')))
                continue;
            // The others may change, but an ordinary word stays one.
            const int s = e == *faible ? scoreFaible + 1
                                       : std::min(scoreMot(tables, avant), std::max(scoreFaible + 1, ScoreUsuel));
            planchers.insert(cle(e), s);
        }
        OptionsRemplissage o;
        o.graine = options.graine + std::uint64_t(tour) + 1;
        o.delai = std::max(Delai(0), options.amelioration - Delai(horloge.elapsed()));
        o.noeudsMax = budget(rayon == 1 ? NoeudsParRegion : NoeudsParRegionLarge);
        o.arret = options.arret;
        o.zone = options.zone;
        o.exigence = options.exigence;
        const ResultatRemplissage nouveau = Solveur(copie, tables, o, filtre, planchers).resoudre(false);
        if (rayon > 1)
            noeudsLarges += nouveau.noeuds;
        if (nouveau.issue != IssueRemplissage::Rempli)
            continue;
        for (const auto &[p, lettre] : nouveau.lettres) {
            courante.definirLettre(p.x(), p.y(), lettre);
            r.lettres[ecrites.value(p)].second = lettre;
        }
        ++r.ameliores;
    }
}

} // namespace kelvano::remplissage
