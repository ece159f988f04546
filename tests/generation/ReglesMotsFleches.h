#pragma once

// The conventions of a finished arrow-word, checked from the document alone
// (cells, markers, picture), whatever made it.
#include "document/CarteGrille.h"
#include "document/Emplacement.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"
#include "dictionary/IndexMots.h"
#include "dictionary/PliageMots.h"
#include "document/GridDocument.h"
#include "fill/FiltreMots.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace kelvano::test {

// Every breach found, empty when the grid follows them all:
// - every answer (a run of 2+ letter cells) is a word of `index`, at most
//   once in the grid, and announced by exactly one arrow, from a definition
//   cell just left of or above its first letter, of the kind that says that
//   place and the answer's direction; every arrow announces an answer;
// - a definition cell announces 1 or 2 answers and holds one blank clue per
//   arrow;
// - every letter cell is in an answer, at least 80 % of them in two;
// - at most 30 % of the cells outside the picture are definition cells; the
//   picture's block holds nothing;
// - the first row and column alternate definition and letter cells from a
//   definition (again after the picture); a definition cell with no edge of
//   the grid or picture on its left or above sits right after an answer.
inline QStringList reglesMotsFleches(const GridDocument &doc, const IndexMots &index)
{
    QStringList fautes;
    const CarteGrille carte(doc);
    const int C = carte.colonnes();
    const int R = carte.rangs();
    auto ou = [](QPoint p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); };
    auto bord = [&](int c, int r) { return !carte.dansGrille(c, r) || carte.sousImage(c, r); };

    struct Fleche
    {
        PlaceFleche place;
        int genre;
    };
    QVector<Fleche> fleches;
    for (int slot = 1; slot <= doc.NbFleches(); ++slot) {
        const TImg &f = doc.Fleches[slot];
        const std::optional<PlaceFleche> p = placeFleche(f);
        if (!f.Visible || !p)
            fautes << QStringLiteral("marker %1 hidden or off the cells").arg(slot);
        else
            fleches << Fleche{*p, f.Tag};
    }

    const QVector<Emplacement> mots = emplacements(carte);
    QHash<QString, int> vus;
    QSet<QPoint> dansH, dansV;
    QHash<QPoint, int> parCase; // arrows per definition cell
    for (const Emplacement &e : mots) {
        const QString mot = motifEmplacement(carte, e);
        const QString ici = ou(e.premiere()) + (e.horizontal ? QStringLiteral(" across") : QStringLiteral(" down"));
        for (int i = 0; i < e.longueur; ++i)
            (e.horizontal ? dansH : dansV).insert(e.cellule(i));
        if (mot.contains(QLatin1Char('?')) || !index.contient(mot))
            fautes << QStringLiteral("%1 at %2 is not a word").arg(mot, ici);
        if (++vus[mot] == 2)
            fautes << QStringLiteral("%1 twice").arg(mot);
        QVector<Fleche> annonces;
        for (const Fleche &f : std::as_const(fleches)) {
            if (f.place.cible == e.premiere() && f.place.horizontal == e.horizontal)
                annonces << f;
        }
        if (annonces.size() != 1) {
            fautes << QStringLiteral("%1 at %2 has %3 arrows").arg(mot, ici).arg(annonces.size());
            continue;
        }
        const QPoint d = annonces.front().place.cellule;
        const bool aGauche = d == e.premiere() - QPoint(1, 0);
        const bool dessus = d == e.premiere() - QPoint(0, 1);
        const int attendu = aGauche ? (e.horizontal ? gfD : gfDB) : (e.horizontal ? gfBD : gfB);
        if (!carte.definition(d.x(), d.y()) || !(aGauche || dessus) || annonces.front().genre != attendu)
            fautes << QStringLiteral("%1 at %2: arrow %3 from %4").arg(mot, ici).arg(annonces.front().genre).arg(ou(d));
        ++parCase[d];
    }
    for (const Fleche &f : std::as_const(fleches)) {
        const bool annonce = std::any_of(mots.begin(), mots.end(), [&](const Emplacement &e) {
            return e.premiere() == f.place.cible && e.horizontal == f.place.horizontal;
        });
        if (!annonce)
            fautes << QStringLiteral("arrow %1 from %2 announces no answer").arg(f.genre).arg(ou(f.place.cellule));
    }

    int lettres = 0, deuxFois = 0, definitions = 0, horsImage = 0;
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C; ++c) {
            const QPoint p(c, r);
            if (carte.sousImage(c, r)) {
                if (!doc.cell(c, r).trimmed().isEmpty())
                    fautes << QStringLiteral("cell %1 under the picture holds %2").arg(ou(p), doc.cell(c, r));
                continue;
            }
            ++horsImage;
            if (carte.definition(c, r)) {
                ++definitions;
                const int n = parCase.value(p);
                if (n < 1 || n > 2)
                    fautes << QStringLiteral("definition %1 announces %2 answers").arg(ou(p)).arg(n);
                else if (doc.cell(c, r) != definitionAEcrire(n))
                    fautes << QStringLiteral("definition %1 does not hold %2 blank clues").arg(ou(p)).arg(n);
                // Inside the grid, right after an answer.
                const bool apresH = carte.ouverte(c - 1, r) && carte.ouverte(c - 2, r);
                const bool apresV = carte.ouverte(c, r - 1) && carte.ouverte(c, r - 2);
                if (!bord(c - 1, r) && !bord(c, r - 1) && !apresH && !apresV)
                    fautes << QStringLiteral("definition %1 ends no answer").arg(ou(p));
                continue;
            }
            ++lettres;
            const bool h = dansH.contains(p), v = dansV.contains(p);
            deuxFois += h && v;
            if (!h && !v)
                fautes << QStringLiteral("letter %1 in no answer").arg(ou(p));
        }
    }
    if (deuxFois * 5 < lettres * 4)
        fautes << QStringLiteral("%1 of %2 letters in two answers").arg(deuxFois).arg(lettres);
    if (definitions * 10 > horsImage * 3)
        fautes << QStringLiteral("%1 definitions in %2 cells").arg(definitions).arg(horsImage);

    // First row and column: definition, letter, definition... from the edge
    // or from the picture.
    for (const bool ligne : {true, false}) {
        int depuis = 0;
        for (int i = 0; i < (ligne ? C : R); ++i) {
            const int c = ligne ? i : 0, r = ligne ? 0 : i;
            if (carte.sousImage(c, r)) {
                depuis = i + 1;
                continue;
            }
            if (carte.definition(c, r) != ((i - depuis) % 2 == 0))
                fautes << QStringLiteral("cell %1 breaks the alternation").arg(ou(QPoint(c, r)));
        }
    }
    return fautes;
}

// The fill's quality rules on a finished grid, at the ordinary level: no
// rare verb form, no vulgar word, no two answers of one lemma family, no
// word of `exclus`. The author's own words are theirs to place.
inline QStringList qualiteMotsFleches(const GridDocument &doc, const IndexMots &index, const QStringList &exclus = {})
{
    QStringList fautes;
    const CarteGrille carte(doc);
    QHash<std::uint32_t, QString> familles;
    QSet<QString> bannis;
    for (const QString &m : exclus)
        bannis.insert(plierMotListe(m));
    for (const Emplacement &e : emplacements(carte)) {
        const QString mot = motifEmplacement(carte, e);
        if (bannis.contains(mot))
            fautes << QStringLiteral("%1 is excluded").arg(mot);
        const TableMots &t = index.table(e.longueur);
        const int i = t.indice(QStringView(mot));
        if (i < 0 || (t.origine(i) & DansMesMots))
            continue;
        if (t.drapeaux(i) & FormeRare)
            fautes << QStringLiteral("%1 is a rare form").arg(mot);
        if (t.drapeaux(i) & MotGrossier)
            fautes << QStringLiteral("%1 is vulgar").arg(mot);
        for (const std::uint32_t f : t.familles(i)) {
            if (familles.contains(f) && familles.value(f) != mot)
                fautes << QStringLiteral("%1 and %2 of one family").arg(familles.value(f), mot);
            familles.insert(f, mot);
        }
    }
    return fautes;
}

} // namespace kelvano::test
