#include "VerificationGrille.h"

#include "checker/PlaceFleche.h"
#include "document/GenreFleche.h"

#include <QHash>

#include <algorithm>
#include <tuple>
#include <utility>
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

// An arrow as the checker reads it: the cell it was placed from and its kind.
struct FlecheLue
{
    QPoint cellule;
    TGenreFleche genre = gfD;

    // "flèche D de la ligne 2, colonne 1".
    QString texte() const
    {
        return QStringLiteral("flèche ") + nomGenreFleche(genre) + QStringLiteral(" de la ") + texteCase(cellule);
    }
};

// The kind of the same edge that runs the other way: D and DB leave by the
// right edge, B and BD by the bottom one.
TGenreFleche genreInverse(TGenreFleche g)
{
    switch (g) {
    case gfD: return gfDB;
    case gfDB: return gfD;
    case gfB: return gfBD;
    case gfBD: return gfB;
    }
    return g;
}

// What the arrows of the grid announce: which arrows announce each answer,
// how many arrows each cell holds, and the arrows that announce nothing.
// Markers that draw no arrow (GenreFleche.h) are not arrows.
class AnalyseFleches
{
public:
    explicit AnalyseFleches(const GridDocument &doc)
        : carte(doc), mots(emplacements(carte)), annonces(std::size_t(mots.size())),
          deTravers(std::size_t(mots.size())),
          flechesParCase(std::size_t(carte.colonnes()) * std::size_t(carte.rangs()), 0),
          m_debuts(flechesParCase.size() * 2, -1)
    {
        for (int i = 0; i < mots.size(); ++i) {
            const Emplacement &e = mots[i];
            m_debuts[cle(e.premiere(), e.horizontal)] = i;
        }
        for (int slot = 1; slot <= doc.NbFleches(); ++slot) {
            const TImg &f = doc.Fleches[slot];
            if (f.Visible && genreFleche(f))
                lireFleche(f);
        }
        lireFlechesMalOrientees();
    }

    std::size_t indice(QPoint p) const { return std::size_t(p.y()) * std::size_t(carte.colonnes()) + std::size_t(p.x()); }
    int &fleches(QPoint p) { return flechesParCase[indice(p)]; }
    // An arrow announces the answer, or one of the wrong direction most
    // likely meant it.
    bool annonce(int i) const { return !annonces[std::size_t(i)].isEmpty() || deTravers[std::size_t(i)]; }

    const CarteGrille carte;
    const QVector<Emplacement> mots;
    std::vector<QVector<FlecheLue>> annonces;          // per answer: the arrows announcing it
    std::vector<std::optional<FlecheLue>> deTravers;   // per answer: the misdirected arrow meant for it
    std::vector<int> flechesParCase;                   // arrows placed from each cell
    QVector<Probleme> problemes; // the arrows that start no answer, or the wrong way

private:
    std::size_t cle(QPoint p, bool horizontal) const { return indice(p) * 2 + (horizontal ? 0 : 1); }

    // The answer starting at `p` in that direction, or -1.
    int motQuiCommenceEn(QPoint p, bool horizontal) const
    {
        return carte.dansGrille(p.x(), p.y()) ? m_debuts[cle(p, horizontal)] : -1;
    }

    void sansMot(const QString &genre, const QString &raison, QPoint cellule, const QString &ou)
    {
        Probleme p;
        p.genre = GenreProbleme::FlecheSansMot;
        if (carte.dansGrille(cellule.x(), cellule.y()))
            p.cellules << cellule;
        p.quoi = QStringLiteral("flèche %1 %2").arg(genre, raison);
        p.places << ou;
        problemes << p;
    }

    void lireFleche(const TImg &f)
    {
        const std::optional<PlaceFleche> place = placeFleche(f);
        const QString genre = nomGenreFleche(f.Tag);
        if (!place) {
            // Its cell, if any, is the one under the middle of its picture.
            const QPoint milieu(f.Left + 8, f.Top + 7);
            const QPoint cellule(milieu.x() >= 0 ? milieu.x() / Pas : -1, milieu.y() >= 0 ? milieu.y() / Pas : -1);
            sansMot(genre, QStringLiteral("qui n'est au bord d'aucune case"), cellule,
                    QStringLiteral("x = %1, y = %2").arg(f.Left).arg(f.Top));
            return;
        }
        const QPoint c = place->cellule;
        const QPoint cible = place->cible;
        if (!carte.dansGrille(c.x(), c.y())) {
            sansMot(genre, QStringLiteral("placée hors de la grille"), c, texteCase(c));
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
            annonces[std::size_t(i)] << FlecheLue{c, TGenreFleche(f.Tag)};
        else if (!emplacementEn(carte, cible.x(), cible.y(), place->horizontal))
            raison = QStringLiteral("qui pointe sur une case seule");
        else
            raison = QStringLiteral("qui pointe au milieu d'un mot");
        if (raison.isEmpty())
            return;
        // From a clue, towards the start of an answer of the other
        // direction: that answer was most likely meant, which is decided
        // once every arrow that does announce an answer is known.
        if (!carte.ouverte(c.x(), c.y()) && carte.ouverte(cible.x(), cible.y())
            && motQuiCommenceEn(cible, !place->horizontal) >= 0)
            m_peutEtreMalOrientees.push_back({FlecheLue{c, TGenreFleche(f.Tag)}, raison});
        else
            sansMot(genre, raison, c, texteCase(c));
    }

    // An arrow pointing where an answer of the other direction starts, that
    // no arrow announces yet: one remark naming the kind most likely meant.
    void lireFlechesMalOrientees()
    {
        for (const auto &[fleche, raison] : m_peutEtreMalOrientees) {
            const PlaceFleche place = placeFleche(fleche.genre, fleche.cellule.x(), fleche.cellule.y());
            const int i = motQuiCommenceEn(place.cible, !place.horizontal);
            if (annonce(i)) {
                sansMot(nomGenreFleche(fleche.genre), raison, fleche.cellule, texteCase(fleche.cellule));
                continue;
            }
            deTravers[std::size_t(i)] = fleche;
            const Emplacement &e = mots[i];
            Probleme p;
            p.genre = GenreProbleme::FlecheMalOrientee;
            p.cellules << fleche.cellule;
            for (int k = 0; k < e.longueur; ++k)
                p.cellules << e.cellule(k);
            p.mot = motifEmplacement(carte, e);
            p.quoi = QStringLiteral("flèche %1 où commence le mot %2 %3 : %4 sans doute")
                         .arg(nomGenreFleche(fleche.genre),
                              e.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"), p.mot,
                              nomGenreFleche(genreInverse(fleche.genre)));
            p.places << texteCase(fleche.cellule);
            problemes << p;
        }
    }

    std::vector<int> m_debuts; // answer by first cell and direction
    std::vector<std::pair<FlecheLue, QString>> m_peutEtreMalOrientees;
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
    case GenreProbleme::FlecheMalOrientee: return QStringLiteral("Flèche mal orientée");
    case GenreProbleme::MotAnnoncePlusieursFois: return QStringLiteral("Mot annoncé plusieurs fois");
    case GenreProbleme::FlecheSansMot: return QStringLiteral("Flèche sans mot");
    case GenreProbleme::DefinitionsEtFleches: return QStringLiteral("Définitions et flèches");
    case GenreProbleme::CaseIsolee: return QStringLiteral("Case isolée");
    case GenreProbleme::MotEnDouble: return QStringLiteral("Mot en double");
    case GenreProbleme::DefinitionAEcrire: return QStringLiteral("Définition à écrire");
    case GenreProbleme::MotCourtEnDouble: return QStringLiteral("Mot de deux lettres en double");
    case GenreProbleme::MotNonVerifiable: return QStringLiteral("Mot non vérifiable");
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
    case GenreProbleme::FlecheMalOrientee: return QStringLiteral("Flèches mal orientées");
    case GenreProbleme::MotAnnoncePlusieursFois: return QStringLiteral("Mots annoncés plusieurs fois");
    case GenreProbleme::FlecheSansMot: return QStringLiteral("Flèches sans mot");
    case GenreProbleme::DefinitionsEtFleches: return QStringLiteral("Définitions et flèches");
    case GenreProbleme::CaseIsolee: return QStringLiteral("Cases isolées");
    case GenreProbleme::MotEnDouble: return QStringLiteral("Mots en double");
    case GenreProbleme::DefinitionAEcrire: return QStringLiteral("Définitions à écrire");
    case GenreProbleme::MotCourtEnDouble: return QStringLiteral("Mots de deux lettres en double, tolérés");
    case GenreProbleme::MotNonVerifiable: return QStringLiteral("Mots non vérifiables (plus de 15 lettres)");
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

QVector<IndiceCase> indicesDefinition(const QString &texte)
{
    QVector<IndiceCase> indices;
    QStringView lignes(texte);
    if (lignes.endsWith(QLatin1Char('\n'))) // the last line's end starts no line
        lignes.chop(1);
    if (lignes.isEmpty())
        return indices;
    bool ouvert = false; // the last clue takes the next line
    for (QStringView ligne : lignes.split(QLatin1Char('\n'))) {
        ligne = ligne.trimmed(); // the CR, and the blanks that centre a clue
        if (ligne == LigneTrait) {
            ouvert = false;
            continue;
        }
        if (!ouvert) {
            indices.append({QString(), true});
            ouvert = true;
        }
        if (ligne.isEmpty())
            continue;
        IndiceCase &indice = indices.last();
        if (!indice.texte.isEmpty())
            indice.texte += QLatin1Char(' ');
        indice.texte += ligne;
        indice.aEcrire = indice.aEcrire && std::all_of(ligne.begin(), ligne.end(), [](QChar c) {
            return c == QLatin1Char('?') || c.isSpace();
        });
    }
    return indices;
}

int nombreDefinitions(const QString &texte)
{
    return int(indicesDefinition(texte).size());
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
        if (!a.annonce(i))
            liste << problemeMot(GenreProbleme::MotSansFleche, e, mot);
        if (const QVector<FlecheLue> &fleches = a.annonces[std::size_t(i)]; fleches.size() > 1) {
            Probleme p = problemeMot(GenreProbleme::MotAnnoncePlusieursFois, e, mot,
                                     QStringLiteral(", ") + pluriel(int(fleches.size()), QStringLiteral("flèche"), QStringLiteral("flèches")));
            for (const FlecheLue &f : fleches) {
                if (!p.cellules.contains(f.cellule))
                    p.cellules << f.cellule;
                p.places << f.texte();
            }
            liste << p;
        }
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
        // Crosswords allow a short word again (ET, EN): a remark.
        p.genre = it.key().size() <= 2 ? GenreProbleme::MotCourtEnDouble : GenreProbleme::MotEnDouble;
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

    // Cells: definitions against their arrows, letters in no answer.
    for (int r = 0; r < carte.rangs(); ++r) {
        for (int c = 0; c < carte.colonnes(); ++c) {
            const QPoint cellule(c, r);
            if (carte.definition(c, r)) {
                const QVector<IndiceCase> indices = indicesDefinition(doc.cell(c, r));
                for (int k = 0; k < indices.size(); ++k) {
                    if (!indices[k].aEcrire)
                        continue;
                    Probleme p;
                    p.genre = GenreProbleme::DefinitionAEcrire;
                    p.cellules << cellule;
                    const QString quoi = indices[k].texte.isEmpty() ? QStringLiteral("vide")
                                                                    : QStringLiteral("« %1 »").arg(indices[k].texte);
                    p.quoi = indices.size() == 1 ? quoi
                                                 : QStringLiteral("%1%2 sur %3, %4")
                                                       .arg(k + 1)
                                                       .arg(k == 0 ? QStringLiteral("re") : QStringLiteral("e"))
                                                       .arg(indices.size())
                                                       .arg(quoi);
                    p.places << texteCase(cellule);
                    liste << p;
                }
                const int definitions = int(indices.size());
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

namespace {

// Shares out the clues still without an arrow among the answers waiting for
// one. Each answer has up to two definition cells beside its first letter,
// the one it prefers first; a cell gives at most as many arrows as it has
// such clues. An answer takes a cell with room, its preferred one first;
// when neither has room, an answer already given one of them moves to its
// other cell if it can (an augmenting path), so that as many answers as the
// clues allow get an arrow.
class PartageIndices
{
public:
    explicit PartageIndices(std::vector<int> libres) : m_libres(std::move(libres)), m_occupants(m_libres.size()) {}

    // Adds an answer with its cells (indices), the preferred first; returns
    // its number.
    int ajouter(std::vector<int> cases)
    {
        m_cases.push_back(std::move(cases));
        m_choix.push_back(-1);
        return int(m_cases.size()) - 1;
    }
    void partager()
    {
        for (int k = 0; k < int(m_cases.size()); ++k) {
            std::vector<char> vues(m_libres.size(), 0);
            placer(k, vues);
        }
    }
    // The cell the answer was given, or -1.
    int choix(int k) const { return m_choix[std::size_t(k)]; }

private:
    bool placer(int k, std::vector<char> &vues)
    {
        const std::vector<int> &cases = m_cases[std::size_t(k)];
        for (const int c : cases) {
            if (m_libres[std::size_t(c)] > 0) {
                --m_libres[std::size_t(c)];
                donner(k, c);
                return true;
            }
        }
        for (const int c : cases) {
            if (std::exchange(vues[std::size_t(c)], 1))
                continue;
            std::vector<int> &occupants = m_occupants[std::size_t(c)];
            for (std::size_t n = 0; n < occupants.size(); ++n) {
                const int autre = occupants[n];
                if (placer(autre, vues)) {
                    // `autre` moved to its other cell: `k` takes its place.
                    occupants.erase(occupants.begin() + std::ptrdiff_t(n));
                    donner(k, c);
                    return true;
                }
            }
        }
        return false;
    }
    void donner(int k, int c)
    {
        m_choix[std::size_t(k)] = c;
        m_occupants[std::size_t(c)].push_back(k);
    }

    std::vector<int> m_libres;                 // per cell: clues left without an arrow
    std::vector<std::vector<int>> m_occupants; // per cell: the answers given it
    std::vector<std::vector<int>> m_cases;     // per answer: its cells, preferred first
    std::vector<int> m_choix;                  // per answer: its cell, or -1
};

} // namespace

QVector<FlecheAPlacer> flechesAPlacer(const GridDocument &doc)
{
    AnalyseFleches a(doc);
    const CarteGrille &carte = a.carte;

    // Clues still without an arrow, per definition cell.
    std::vector<int> libres(a.flechesParCase.size(), 0);
    for (int r = 0; r < carte.rangs(); ++r)
        for (int c = 0; c < carte.colonnes(); ++c)
            if (carte.definition(c, r))
                libres[a.indice(QPoint(c, r))] = std::max(0, nombreDefinitions(doc.cell(c, r)) - a.fleches(QPoint(c, r)));
    PartageIndices partage(std::move(libres));

    struct Attente
    {
        int mot;
        int numero; // in the sharing
        QPoint gauche, dessus;
        bool aGauche, auDessus;
    };
    QVector<FlecheAPlacer> liste;
    std::vector<Attente> attentes;
    for (int i = 0; i < a.mots.size(); ++i) {
        if (!a.annonces[std::size_t(i)].isEmpty())
            continue;
        const Emplacement &e = a.mots[i];
        FlecheAPlacer f;
        f.emplacement = e;
        f.mot = motifEmplacement(carte, e);
        if (const std::optional<FlecheLue> &travers = a.deTravers[std::size_t(i)]) {
            // Its arrow is there, of the other direction: the author turns it.
            f.raison = QStringLiteral("la %1 l'annonce sans doute, mais c'est une flèche %2 qu'il faut")
                           .arg(travers->texte(), nomGenreFleche(genreInverse(travers->genre)));
            liste << f;
            continue;
        }
        Attente w;
        w.mot = int(liste.size());
        w.gauche = e.premiere() - QPoint(1, 0);
        w.dessus = e.premiere() - QPoint(0, 1);
        w.aGauche = carte.definition(w.gauche.x(), w.gauche.y());
        w.auDessus = carte.definition(w.dessus.x(), w.dessus.y());
        if (!w.aGauche && !w.auDessus) {
            f.raison = QStringLiteral("pas de case de définition à gauche de sa première case ni au-dessus");
            liste << f;
            continue;
        }
        // The left cell announces an across answer first, the upper one a
        // down answer (the classic corner gives each its own).
        std::vector<int> cases;
        if (w.aGauche)
            cases.push_back(int(a.indice(w.gauche)));
        if (w.auDessus)
            cases.insert(e.horizontal ? cases.end() : cases.begin(), int(a.indice(w.dessus)));
        w.numero = partage.ajouter(std::move(cases));
        attentes.push_back(w);
        liste << f;
    }
    partage.partager();

    for (const Attente &w : attentes) {
        FlecheAPlacer &f = liste[w.mot];
        const bool horizontal = f.emplacement.horizontal;
        const int choix = partage.choix(w.numero);
        if (w.aGauche && choix == int(a.indice(w.gauche))) {
            f.depuis = w.gauche;
            f.genre = horizontal ? gfD : gfDB;
        } else if (w.auDessus && choix == int(a.indice(w.dessus))) {
            f.depuis = w.dessus;
            f.genre = horizontal ? gfBD : gfB;
        } else if (w.aGauche && w.auDessus) {
            f.raison = QStringLiteral("les cases de définition à gauche (%1) et au-dessus (%2) n'ont plus de définition sans flèche")
                           .arg(texteCase(w.gauche), texteCase(w.dessus));
        } else {
            f.raison = QStringLiteral("la case de définition %1 (%2) n'a plus de définition sans flèche")
                           .arg(w.aGauche ? QStringLiteral("à gauche") : QStringLiteral("au-dessus"),
                                texteCase(w.aGauche ? w.gauche : w.dessus));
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
