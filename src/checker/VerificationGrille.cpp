#include "VerificationGrille.h"

#include "checker/PlaceFleche.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kelvano {

namespace {

QString nomGenreFleche(int g)
{
    switch (g) {
    case gfD: return QStringLiteral("D");
    case gfDB: return QStringLiteral("DB");
    case gfB: return QStringLiteral("B");
    case gfBD: return QStringLiteral("BD");
    }
    return QString::number(g);
}

// What the arrows of the grid announce: which answers have an arrow, how many
// arrows each cell holds, and the arrows that announce nothing.
class AnalyseFleches
{
public:
    explicit AnalyseFleches(const GridDocument &doc)
        : carte(doc), mots(emplacements(carte)), annonce(std::size_t(mots.size()), false),
          flechesParCase(std::size_t(carte.colonnes()) * std::size_t(carte.rangs()), 0),
          m_debuts(flechesParCase.size() * 2, -1)
    {
        for (int i = 0; i < mots.size(); ++i) {
            const Emplacement &e = mots[i];
            m_debuts[cle(e.premiere(), e.horizontal)] = i;
        }
        for (int slot = 1; slot <= doc.NbFleches(); ++slot) {
            const TImg &f = doc.Fleches[slot];
            if (f.Visible)
                lireFleche(f);
        }
    }

    std::size_t indice(QPoint p) const { return std::size_t(p.y()) * std::size_t(carte.colonnes()) + std::size_t(p.x()); }
    int &fleches(QPoint p) { return flechesParCase[indice(p)]; }

    const CarteGrille carte;
    const QVector<Emplacement> mots;
    std::vector<bool> annonce;       // per answer: an arrow announces it
    std::vector<int> flechesParCase; // visible arrows placed from each cell
    QVector<Probleme> problemes;     // the arrows that start no answer

private:
    std::size_t cle(QPoint p, bool horizontal) const { return indice(p) * 2 + (horizontal ? 0 : 1); }

    // The answer starting at `p` in that direction, or -1.
    int motQuiCommenceEn(QPoint p, bool horizontal) const
    {
        return carte.dansGrille(p.x(), p.y()) ? m_debuts[cle(p, horizontal)] : -1;
    }

    void lireFleche(const TImg &f)
    {
        const std::optional<PlaceFleche> place = placeFleche(f);
        const QString genre = nomGenreFleche(f.Tag);
        auto sansMot = [&](const QString &raison, QPoint cellule, const QString &ou) {
            Probleme p;
            p.genre = GenreProbleme::FlecheSansMot;
            if (carte.dansGrille(cellule.x(), cellule.y()))
                p.cellules << cellule;
            p.quoi = QStringLiteral("flèche %1 %2").arg(genre, raison);
            p.places << ou;
            problemes << p;
        };
        if (!place) {
            // Its cell, if any, is the one under the middle of its picture.
            const QPoint milieu(f.Left + 8, f.Top + 7);
            const QPoint cellule(milieu.x() >= 0 ? milieu.x() / Pas : -1, milieu.y() >= 0 ? milieu.y() / Pas : -1);
            sansMot(QStringLiteral("qui n'est au bord d'aucune case"),
                    cellule, QStringLiteral("x = %1, y = %2").arg(f.Left).arg(f.Top));
            return;
        }
        const QPoint c = place->cellule;
        const QPoint cible = place->cible;
        if (!carte.dansGrille(c.x(), c.y())) {
            sansMot(QStringLiteral("placée hors de la grille"), c, texteCase(c));
            return;
        }
        ++fleches(c);
        // A cell under the picture may hold arrows: the picture is a clue.
        QString raison;
        if (carte.ouverte(c.x(), c.y()))
            raison = QStringLiteral("qui n'est pas dans une case de définition");
        else if (!carte.dansGrille(cible.x(), cible.y()))
            raison = QStringLiteral("qui pointe hors de la grille");
        else if (carte.definition(cible.x(), cible.y()))
            raison = QStringLiteral("qui pointe sur une case de définition");
        else if (carte.sousImage(cible.x(), cible.y()))
            raison = QStringLiteral("qui pointe sur l'image");
        else if (const int i = motQuiCommenceEn(cible, place->horizontal); i >= 0)
            annonce[std::size_t(i)] = true;
        else if (!emplacementEn(carte, cible.x(), cible.y(), place->horizontal))
            raison = QStringLiteral("qui pointe sur une case seule");
        else
            raison = QStringLiteral("qui pointe au milieu d'un mot");
        if (!raison.isEmpty())
            sansMot(raison, c, texteCase(c));
    }

    std::vector<int> m_debuts; // answer by first cell and direction
};

Probleme problemeMot(GenreProbleme genre, const Emplacement &e, const QString &mot, const QString &suite = {})
{
    Probleme p;
    p.genre = genre;
    p.mot = mot;
    p.cellules.reserve(e.longueur);
    for (int i = 0; i < e.longueur; ++i)
        p.cellules << e.cellule(i);
    p.quoi = mot + suite;
    p.places << texteEmplacement(e);
    return p;
}

} // namespace

QString libelleProbleme(GenreProbleme genre)
{
    switch (genre) {
    case GenreProbleme::MotInconnu: return QStringLiteral("Mot inconnu");
    case GenreProbleme::MotImpossible: return QStringLiteral("Mot impossible à compléter");
    case GenreProbleme::MotIncomplet: return QStringLiteral("Mot incomplet");
    case GenreProbleme::MotSansFleche: return QStringLiteral("Mot sans flèche");
    case GenreProbleme::FlecheSansMot: return QStringLiteral("Flèche sans mot");
    case GenreProbleme::DefinitionsEtFleches: return QStringLiteral("Définitions et flèches");
    case GenreProbleme::CaseIsolee: return QStringLiteral("Case isolée");
    case GenreProbleme::MotEnDouble: return QStringLiteral("Mot en double");
    case GenreProbleme::MotNonVerifiable: return QStringLiteral("Mot non vérifiable");
    case GenreProbleme::MemeFamille: return QStringLiteral("Même famille");
    }
    return {};
}

QString titreProblemes(GenreProbleme genre)
{
    switch (genre) {
    case GenreProbleme::MotInconnu: return QStringLiteral("Mots inconnus");
    case GenreProbleme::MotImpossible: return QStringLiteral("Mots impossibles à compléter");
    case GenreProbleme::MotIncomplet: return QStringLiteral("Mots incomplets");
    case GenreProbleme::MotSansFleche: return QStringLiteral("Mots sans flèche");
    case GenreProbleme::FlecheSansMot: return QStringLiteral("Flèches sans mot");
    case GenreProbleme::DefinitionsEtFleches: return QStringLiteral("Définitions et flèches");
    case GenreProbleme::CaseIsolee: return QStringLiteral("Cases isolées");
    case GenreProbleme::MotEnDouble: return QStringLiteral("Mots en double");
    case GenreProbleme::MotNonVerifiable: return QStringLiteral("Mots non vérifiables (plus de 15 lettres)");
    case GenreProbleme::MemeFamille: return QStringLiteral("Mots d'une même famille");
    }
    return {};
}

QString pluriel(int n, const QString &singulier, const QString &plurielMot)
{
    return QStringLiteral("%1 %2").arg(n).arg(n > 1 ? plurielMot : singulier);
}

QString texteCase(QPoint cellule)
{
    // Built by hand: a check may name a thousand places, and arg() parses.
    return QStringLiteral("ligne ") + QString::number(cellule.y() + 1) + QStringLiteral(", colonne ")
        + QString::number(cellule.x() + 1);
}

QString texteEmplacement(const Emplacement &e)
{
    return texteCase(e.premiere())
        + (e.horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical"));
}

int VerificationGrille::nombreErreurs() const
{
    return int(std::count_if(problemes.begin(), problemes.end(), [](const Probleme &p) { return p.estErreur(); }));
}

QStringList VerificationGrille::lignes() const
{
    QStringList l;
    l.reserve(problemes.size());
    for (const Probleme &p : problemes)
        l << p.texte();
    return l;
}

int nombreDefinitions(const QString &texte)
{
    int n = 0;
    bool dansUne = false;
    for (QStringView ligne : QStringView(texte).split(QLatin1Char('\n'))) {
        ligne = ligne.trimmed(); // the CR, and the blanks that centre a clue
        if (ligne == LigneTrait) {
            n += dansUne ? 1 : 0;
            dansUne = false;
        } else if (!ligne.isEmpty()) {
            dansUne = true;
        }
    }
    return n + (dansUne ? 1 : 0);
}

VerificationGrille verifierGrille(const GridDocument &doc, const IndexMots &index)
{
    AnalyseFleches a(doc);
    const CarteGrille &carte = a.carte;
    VerificationGrille v;
    QVector<Probleme> &liste = v.problemes;
    liste = std::move(a.problemes);

    // Answers: words, empty cells, arrows, repeats.
    std::vector<bool> dansMot(std::size_t(carte.colonnes()) * std::size_t(carte.rangs()), false);
    QHash<QString, QVector<int>> complets;
    for (int i = 0; i < a.mots.size(); ++i) {
        const Emplacement &e = a.mots[i];
        for (int k = 0; k < e.longueur; ++k)
            dansMot[a.indice(e.cellule(k))] = true;
        const QString mot = motifEmplacement(carte, e);
        if (!a.annonce[std::size_t(i)])
            liste << problemeMot(GenreProbleme::MotSansFleche, e, mot);
        const bool complet = !mot.contains(QLatin1Char('?'));
        if (complet)
            complets[mot] << i;
        if (e.longueur > PlusLongMot) {
            if (complet)
                liste << problemeMot(GenreProbleme::MotNonVerifiable, e, mot);
            else
                liste << problemeMot(GenreProbleme::MotIncomplet, e, mot,
                                     QStringLiteral(", plus de %1 lettres : non vérifiable").arg(PlusLongMot));
        } else if (complet) {
            if (index.origine(mot) == 0)
                liste << problemeMot(GenreProbleme::MotInconnu, e, mot);
        } else if (const int n = index.compter(mot); n == 0) {
            liste << problemeMot(GenreProbleme::MotImpossible, e, mot, QStringLiteral(", aucun mot ne convient"));
        } else {
            liste << problemeMot(GenreProbleme::MotIncomplet, e, mot,
                                 QStringLiteral(", ") + pluriel(n, QStringLiteral("mot possible"), QStringLiteral("mots possibles")));
        }
    }
    for (auto it = complets.cbegin(); it != complets.cend(); ++it) {
        const QVector<int> &ou = it.value();
        if (ou.size() < 2)
            continue;
        Probleme p;
        p.genre = GenreProbleme::MotEnDouble;
        p.mot = it.key();
        for (int i : ou) {
            const Emplacement &e = a.mots[i];
            for (int k = 0; k < e.longueur; ++k)
                p.cellules << e.cellule(k);
            p.places << texteEmplacement(e);
        }
        p.quoi = QStringLiteral("%1, %2 fois").arg(p.mot).arg(ou.size());
        liste << p;
    }

    // Answers of one lemma (IRA / IRAI): a remark, the setter's call.
    QHash<std::uint32_t, QStringList> parFamille;
    for (auto it = complets.cbegin(); it != complets.cend(); ++it) {
        for (const std::uint32_t f : index.familles(it.key()))
            parFamille[f] << it.key();
    }
    QSet<QStringList> vues;
    for (QStringList mots : std::as_const(parFamille)) {
        if (mots.size() < 2)
            continue;
        mots.sort();
        if (vues.contains(mots))
            continue;
        vues.insert(mots);
        Probleme p;
        p.genre = GenreProbleme::MemeFamille;
        p.mot = mots.join(QStringLiteral(" / "));
        for (const QString &mot : std::as_const(mots)) {
            for (int i : complets.value(mot)) {
                const Emplacement &e = a.mots[i];
                for (int k = 0; k < e.longueur; ++k)
                    p.cellules << e.cellule(k);
                p.places << texteEmplacement(e);
            }
        }
        p.quoi = p.mot;
        liste << p;
    }

    // Cells: definitions against their arrows, letters in no answer.
    for (int r = 0; r < carte.rangs(); ++r) {
        for (int c = 0; c < carte.colonnes(); ++c) {
            const QPoint cellule(c, r);
            if (carte.definition(c, r)) {
                const int definitions = nombreDefinitions(doc.cell(c, r));
                const int fleches = a.fleches(cellule);
                if (definitions == fleches)
                    continue;
                Probleme p;
                p.genre = GenreProbleme::DefinitionsEtFleches;
                p.cellules << cellule;
                p.quoi = QStringLiteral("%1 et %2")
                             .arg(definitions == 0 ? QStringLiteral("aucune définition")
                                                   : pluriel(definitions, QStringLiteral("définition"), QStringLiteral("définitions")),
                                  fleches == 0 ? QStringLiteral("aucune flèche")
                                               : pluriel(fleches, QStringLiteral("flèche"), QStringLiteral("flèches")));
                p.places << texteCase(cellule);
                liste << p;
            } else if (carte.ouverte(c, r) && !dansMot[a.indice(cellule)]) {
                Probleme p;
                p.genre = GenreProbleme::CaseIsolee;
                p.cellules << cellule;
                const QChar lettre = carte.lettre(c, r);
                p.mot = lettre == QLatin1Char('?') ? QString() : QString(lettre);
                p.quoi = p.mot.isEmpty() ? QStringLiteral("vide") : QStringLiteral("lettre %1").arg(p.mot);
                p.places << texteCase(cellule);
                liste << p;
            }
        }
    }

    // By kind, then in reading order of the first cell; problems without a
    // cell (an arrow off the grid) close their kind.
    auto cle = [](const Probleme &p) {
        const QPoint c = p.cellules.isEmpty() ? QPoint(TailleMax, TailleMax) : p.cellules.front();
        return std::tuple(int(p.genre), c.y(), c.x());
    };
    std::stable_sort(liste.begin(), liste.end(), [&](const Probleme &x, const Probleme &y) { return cle(x) < cle(y); });
    return v;
}

QString FlecheAPlacer::texte() const
{
    return mot + QStringLiteral(" (") + texteEmplacement(emplacement) + QStringLiteral(") : ") + raison;
}

QVector<FlecheAPlacer> flechesAPlacer(const GridDocument &doc)
{
    AnalyseFleches a(doc);
    const CarteGrille &carte = a.carte;
    // Clues still without an arrow, per cell.
    auto reste = [&](QPoint p) { return nombreDefinitions(doc.cell(p.x(), p.y())) - a.fleches(p); };

    QVector<FlecheAPlacer> liste;
    std::vector<int> indecis; // answers with a definition cell on both sides
    for (int i = 0; i < a.mots.size(); ++i) {
        if (a.annonce[std::size_t(i)])
            continue;
        const Emplacement &e = a.mots[i];
        FlecheAPlacer f;
        f.emplacement = e;
        f.mot = motifEmplacement(carte, e);
        const QPoint gauche = e.premiere() - QPoint(1, 0);
        const QPoint dessus = e.premiere() - QPoint(0, 1);
        const bool aGauche = carte.definition(gauche.x(), gauche.y());
        const bool auDessus = carte.definition(dessus.x(), dessus.y());
        if (aGauche != auDessus) {
            f.depuis = aGauche ? gauche : dessus;
            f.genre = aGauche ? (e.horizontal ? gfD : gfDB) : (e.horizontal ? gfBD : gfB);
            ++a.fleches(f.depuis);
        } else if (!aGauche) {
            f.raison = QStringLiteral("pas de case de définition à gauche de sa première case ni au-dessus");
        } else {
            indecis.push_back(int(liste.size()));
        }
        liste << f;
    }
    // Both sides are definitions: the one whose clues are not all announced
    // yet takes the arrow, once the certain arrows are counted.
    for (const int k : indecis) {
        FlecheAPlacer &f = liste[k];
        const Emplacement &e = f.emplacement;
        const QPoint gauche = e.premiere() - QPoint(1, 0);
        const QPoint dessus = e.premiere() - QPoint(0, 1);
        const bool libreGauche = reste(gauche) > 0;
        const bool libreDessus = reste(dessus) > 0;
        if (libreGauche != libreDessus) {
            f.depuis = libreGauche ? gauche : dessus;
            f.genre = libreGauche ? (e.horizontal ? gfD : gfDB) : (e.horizontal ? gfBD : gfB);
            ++a.fleches(f.depuis);
        } else {
            f.raison = QStringLiteral("deux cases de définition peuvent l'annoncer (%1 et %2)")
                           .arg(texteCase(gauche), texteCase(dessus));
        }
    }
    std::stable_sort(liste.begin(), liste.end(), [](const FlecheAPlacer &x, const FlecheAPlacer &y) {
        const Emplacement &a = x.emplacement;
        const Emplacement &b = y.emplacement;
        return std::tuple(a.row, a.col, !a.horizontal) < std::tuple(b.row, b.col, !b.horizontal);
    });
    return liste;
}

} // namespace kelvano
