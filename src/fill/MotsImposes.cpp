#include "fill/MotsImposes.h"

#include "dictionary/PliageMots.h"
#include "fill/Solveur.h"

#include <algorithm>

namespace kelvano::remplissage {

namespace {

using Delai = std::chrono::milliseconds;

Delai reste(const OptionsRemplissage &options, const QElapsedTimer &horloge)
{
    return std::max(Delai(0), options.delai - Delai(horloge.elapsed()));
}

bool dansLaZone(const Emplacement &e, const QVector<QPoint> &zone)
{
    if (zone.isEmpty())
        return true;
    for (int i = 0; i < e.longueur; ++i) {
        if (zone.contains(e.cellule(i)))
            return true;
    }
    return false;
}

} // namespace

ResultatRemplissage remplirAvecImposes(CarteGrille &carte, const TablesMots &tables,
                                       const OptionsRemplissage &options, const FiltreMots &filtre,
                                       const QElapsedTimer &horloge)
{
    QStringList mots;
    QStringList refuses;
    for (const QString &saisi : options.imposes) {
        const QString mot = plierMotListe(saisi);
        if (mot.size() < PlusCourtMot || mot.size() > PlusLongMot || !lettresAZ(mot))
            refuses << saisi.trimmed();
        else if (!mots.contains(mot))
            mots << mot;
    }
    // The longest first: fewer runs can take them.
    std::stable_sort(mots.begin(), mots.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QVector<Emplacement> runs = emplacements(carte);
    Hasard hasard(options.graine ^ 0x5DEECE66DULL);
    constexpr int Essais = 6;
    ResultatRemplissage r;
    const CarteGrille depart = carte;
    for (int essai = 0; essai <= Essais; ++essai) {
        // The last try places nothing: a fill without the theme words.
        const bool sansMots = essai == Essais;
        CarteGrille grille = depart;
        QVector<MotPlace> places;
        QStringList rates = refuses;
        for (const QString &mot : std::as_const(mots)) {
            if (sansMots) {
                rates << mot;
                continue;
            }
            std::vector<Emplacement> candidats;
            bool dejaLa = false;
            for (const Emplacement &e : runs) {
                if (e.longueur != mot.size())
                    continue;
                const QString motif = motifEmplacement(grille, e);
                if (motif == mot) {
                    places.append(MotPlace{e, mot});
                    dejaLa = true;
                    break;
                }
                bool va = motif.contains(QLatin1Char('?')) && dansLaZone(e, options.zone);
                for (int i = 0; i < e.longueur && va; ++i)
                    va = motif[i] == QLatin1Char('?') || motif[i] == mot[i];
                if (va)
                    candidats.push_back(e);
            }
            if (dejaLa)
                continue;
            for (std::size_t i = candidats.size(); i > 1; --i)
                std::swap(candidats[i - 1], candidats[std::size_t(hasard.entier(i))]);
            bool place = false;
            // A few runs at most: each look is a whole-grid consistency check.
            for (std::size_t k = 0; k < candidats.size() && k < 12 && !place; ++k) {
                CarteGrille avec = grille;
                const Emplacement &e = candidats[k];
                for (int i = 0; i < e.longueur; ++i)
                    avec.definirLettre(e.cellule(i).x(), e.cellule(i).y(), mot[i]);
                OptionsRemplissage o = options;
                if (Solveur(avec, tables, o, filtre).coherent()) {
                    grille = avec;
                    places.append(MotPlace{e, mot});
                    place = true;
                }
            }
            if (!place)
                rates << mot;
        }
        OptionsRemplissage o = options;
        o.delai = reste(options, horloge);
        r = remplirUneFois(grille, tables, o, filtre);
        if (r.issue == IssueRemplissage::SansSolution && !sansMots && !places.isEmpty()
            && reste(options, horloge) > Delai(0))
            continue;
        carte = grille;
        r.imposesPlaces = places;
        r.imposesNonPlaces = rates;
        break;
    }
    return r;
}

} // namespace kelvano::remplissage
