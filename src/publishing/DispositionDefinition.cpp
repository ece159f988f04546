#include "DispositionDefinition.h"

#include "PolicesPublication.h"
#include "TexteImprimable.h"

#include <QFontMetricsF>

#include <algorithm>

namespace kelvano {

namespace {

constexpr double MmParPoint = 25.4 / 72;
// A rule's slot, as a share of a line's height, and its length, as a share
// of the box's width.
constexpr double HauteurTrait = 0.45;
constexpr double LongueurTrait = 0.35;
constexpr double EpaisseurTraitMm = 0.15;
// Condensing stops a hair short of the box, so that rounding in a reader
// never puts a line's end on the edge.
constexpr double Jeu = 0.995;

struct Rangee
{
    bool trait = false;
    QString texte; // empty for a blank line
};

bool estTrait(QStringView ligne)
{
    const QStringView t = ligne.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() == 0x2014; });
}

// The rows a cell shows, read no further than they go.
QList<Rangee> rangees(QStringView texte)
{
    QList<Rangee> lues;
    int lignes = 0;
    int definitions = 1;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = texte.size();
        QStringView ligne = texte.mid(debut, fin - debut);
        debut = fin + 1;
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (estTrait(ligne)) {
            if (++definitions > MaxDefinitionsDessinees)
                break;
            lues.append({true, QString()});
            continue;
        }
        if (++lignes > MaxLignesDessinees)
            break;
        QString t = texteImprimable(ligne.left(MaxCaracteresDessines + 1)).trimmed();
        if (t.size() > MaxCaracteresDessines)
            t = t.left(MaxCaracteresDessines - 1) + QChar(0x2026);
        lues.append({false, t});
    }
    return lues;
}

} // namespace

DispositionDefinition disposerDefinition(QStringView texte, const QRectF &boite, const QFont &police,
                                         double taillePt, double plancherPt)
{
    DispositionDefinition d;
    const QList<Rangee> lues = rangees(texte);
    if (lues.isEmpty() || boite.width() <= 0 || boite.height() <= 0)
        return d;

    // In the reference font's units first: every length scales with the size.
    const QFontMetricsF m(police);
    const double ascendante = m.ascent();
    const double descendante = m.descent();
    const double interligne = ascendante + descendante;
    QList<double> avances;
    double hauteur = 0;
    double plusLarge = 0;
    for (const Rangee &r : lues) {
        const double a = r.trait || r.texte.isEmpty() ? 0 : m.horizontalAdvance(r.texte);
        avances.append(a);
        plusLarge = std::max(plusLarge, a);
        hauteur += r.trait ? HauteurTrait * interligne : interligne;
    }

    // Millimetres per reference unit at a size in points, and back.
    const auto echelle = [](double pt) { return pt * MmParPoint / TailleReferencePx; };
    const double tailleHauteur = boite.height() / hauteur / echelle(1);
    const double tailleLargeur = plusLarge > 0 ? boite.width() / plusLarge / echelle(1) : taillePt;
    double taille = std::min(taillePt, std::max(tailleLargeur, std::min(plancherPt, taillePt)));
    taille = std::min(taille, tailleHauteur); // too many lines: below the floor rather than out
    const double k = echelle(taille);

    d.taillePt = taille;
    d.ascendante = ascendante * k;
    d.descendante = descendante * k;
    d.epaisseurTrait = std::min(EpaisseurTraitMm, HauteurTrait * interligne * k / 2);
    double y = boite.top() + (boite.height() - hauteur * k) / 2;
    for (qsizetype i = 0; i < lues.size(); ++i) {
        const Rangee &r = lues.at(i);
        if (r.trait) {
            const double h = HauteurTrait * interligne * k;
            const double demi = boite.width() * LongueurTrait / 2;
            d.traits.append(QLineF(boite.center().x() - demi, y + h / 2, boite.center().x() + demi, y + h / 2));
            y += h;
            continue;
        }
        if (!r.texte.isEmpty()) {
            LigneDefinition l;
            l.texte = r.texte;
            l.largeur = avances.at(i) * k;
            if (l.largeur > boite.width() * Jeu) {
                l.echelleX = boite.width() * Jeu / l.largeur;
                l.largeur = boite.width() * Jeu;
            }
            l.origine = QPointF(boite.center().x() - l.largeur / 2, y + ascendante * k);
            d.lignes.append(l);
        }
        y += interligne * k;
    }
    return d;
}

} // namespace kelvano
