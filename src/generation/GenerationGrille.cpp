// A whole arrow-word: lay the definition cells, fill, place the arrows. The
// fill is a black box given a time slice; when it proves a zone cannot be
// filled the layout is laid again around that zone, and when it is slow the
// whole layout is laid again, with somewhat shorter answers.
#include "GenerationGrille.h"

#include "document/CarteGrille.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"
#include "generation/Annonce.h"
#include "generation/Disposition.h"
#include "dictionary/PliageMots.h"
#include "fill/Hasard.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace kelvano {

namespace {

// The time one fill may take before the layout is changed: a layout that
// suits the lists fills in a fraction of it.
std::chrono::milliseconds tranche(const GridDocument &modele)
{
    const int cases = modele.ColCount() * modele.RowCount();
    return std::chrono::milliseconds(std::clamp(cases, 400, 1000));
}

// Lays each theme word as a whole answer of `depart` at a drawn place: its
// letters, the definition cell before it that announces it and a definition
// cell (or the edge) after it. False when a word found no free place.
bool placerImposes(Disposition &depart, const QStringList &imposes, std::uint64_t graine,
                   QVector<Emplacement> &places)
{
    places.clear();
    std::uint64_t n = 0;
    auto tirer = [&](std::uint64_t borne) { return borne == 0 ? 0 : Hasard::tirage(graine, n++) % borne; };
    auto libre = [&](int c, int r, GenreCase voulu) {
        if (!depart.dansGrille(c, r))
            return voulu == GenreCase::Definition;
        const GenreCase g = depart.genre(c, r);
        if (g == GenreCase::Image)
            return voulu == GenreCase::Definition;
        const GenreCase a = genreAlternance(depart, c, r);
        if (a != GenreCase::Inconnue && a != voulu)
            return false;
        return !depart.fixe(c, r) || (g == voulu && voulu == GenreCase::Definition);
    };
    // Longest first: they have the fewest places.
    QVector<int> ordre(imposes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return imposes[a].size() > imposes[b].size(); });
    places.resize(imposes.size());
    for (const int k : ordre) {
        const QString &mot = imposes[k];
        const int L = int(mot.size());
        QVector<Emplacement> candidats;
        for (const bool horizontal : {true, false}) {
            for (int r = 1; r < depart.rangs(); ++r) {
                for (int c = 1; c < depart.colonnes(); ++c) {
                    const Emplacement e{horizontal, c, r, L};
                    const QPoint fin = e.cellule(L - 1);
                    if (!depart.dansGrille(fin.x(), fin.y()))
                        continue;
                    const QPoint avant = e.premiere() - (horizontal ? QPoint(1, 0) : QPoint(0, 1));
                    const QPoint apres = fin + (horizontal ? QPoint(1, 0) : QPoint(0, 1));
                    // The cell before announces it: a definition cell of the grid.
                    bool ok = depart.genre(avant) != GenreCase::Image
                           && libre(avant.x(), avant.y(), GenreCase::Definition)
                           && libre(apres.x(), apres.y(), GenreCase::Definition);
                    for (int i = 0; ok && i < L; ++i)
                        ok = libre(e.cellule(i).x(), e.cellule(i).y(), GenreCase::Lettre);
                    if (ok)
                        candidats << e;
                }
            }
        }
        if (candidats.isEmpty())
            return false;
        const Emplacement e = candidats[qsizetype(tirer(std::uint64_t(candidats.size())))];
        const bool h = e.horizontal;
        const QPoint avant = e.premiere() - (h ? QPoint(1, 0) : QPoint(0, 1));
        const QPoint apres = e.cellule(L - 1) + (h ? QPoint(1, 0) : QPoint(0, 1));
        depart.fixer(avant.x(), avant.y(), GenreCase::Definition);
        if (depart.dansGrille(apres.x(), apres.y()) && depart.genre(apres) != GenreCase::Image)
            depart.fixer(apres.x(), apres.y(), GenreCase::Definition);
        for (int i = 0; i < L; ++i)
            depart.fixer(e.cellule(i).x(), e.cellule(i).y(), GenreCase::Lettre);
        places[k] = e;
    }
    return true;
}

// How good a filled grid's words are: fewer weak answers of 4 letters or
// more (those a reader notices), then fewer very weak ones.
struct Qualite
{
    int faibles = 0;     // score below ScoreUsuel
    int tresFaibles = 0; // score 2 or less
    int deficit = 0;     // points missing to ScoreUsuel, summed
    bool operator<(const Qualite &o) const
    {
        return std::tie(faibles, tresFaibles, deficit) < std::tie(o.faibles, o.tresFaibles, o.deficit);
    }
};

// The weak answers of 4 letters or more, weakest first; the theme words
// are the author's.
QVector<Emplacement> motsFaibles(const CarteGrille &carte, const TablesMots &tables,
                                 const QVector<Emplacement> &imposes, Qualite *qualite)
{
    QVector<QPair<int, Emplacement>> faibles;
    Qualite q;
    for (const Emplacement &e : emplacements(carte)) {
        if (e.longueur < 4 || e.longueur > PlusLongMot || imposes.contains(e))
            continue;
        const int s = scoreMot(tables, motifEmplacement(carte, e));
        if (s == ScoreInconnu || s >= ScoreUsuel)
            continue;
        ++q.faibles;
        q.tresFaibles += s <= 2;
        q.deficit += ScoreUsuel - s;
        faibles.append({s, e});
    }
    std::stable_sort(faibles.begin(), faibles.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.longueur > b.second.longueur;
    });
    if (qualite)
        *qualite = q;
    QVector<Emplacement> l;
    for (const auto &f : std::as_const(faibles))
        l << f.second;
    return l;
}

// The share (in %) of the answers of 4 letters or more that score 5 or
// more, theme words aside.
int partOrdinaire(const CarteGrille &carte, const TablesMots &tables, const QVector<Emplacement> &imposes)
{
    int longs = 0, ordinaires = 0;
    for (const Emplacement &e : emplacements(carte)) {
        if (e.longueur < 4 || e.longueur > PlusLongMot || imposes.contains(e))
            continue;
        ++longs;
        ordinaires += scoreMot(tables, motifEmplacement(carte, e)) >= ScoreUsuel;
    }
    return longs == 0 ? 100 : 100 * ordinaires / longs;
}

// Every answer a word of the tables (or a theme word), none twice.
bool motsValides(const CarteGrille &carte, const TablesMots &tables, const QVector<Emplacement> &imposes)
{
    QSet<QString> vus;
    for (const Emplacement &e : emplacements(carte)) {
        const QString mot = motifEmplacement(carte, e);
        if (mot.contains(QLatin1Char('?')) || vus.contains(mot))
            return false;
        vus.insert(mot);
        if (!imposes.contains(e) && scoreMot(tables, mot) == ScoreInconnu)
            return false;
    }
    return true;
}

} // namespace

QString verifierImposes(const QStringList &imposes, int colonnes, int rangs)
{
    const int place = std::max(colonnes, rangs) - 1;
    for (qsizetype i = 0; i < imposes.size(); ++i) {
        const QString &mot = imposes[i];
        if (!lettresAZ(mot) || mot.size() < PlusCourtMot || mot.size() > PlusLongMot)
            return QStringLiteral("Le mot imposé « %1 » doit avoir de %2 à %3 lettres, sans autre signe.")
                .arg(mot)
                .arg(PlusCourtMot)
                .arg(PlusLongMot);
        if (mot.size() > place)
            return QStringLiteral("Le mot imposé « %1 » est trop long pour une grille de %2 × %3.")
                .arg(mot)
                .arg(rangs)
                .arg(colonnes);
        if (imposes.indexOf(mot) != i)
            return QStringLiteral("Le mot imposé « %1 » est donné deux fois.").arg(mot);
    }
    return {};
}

int longueurMaxGeneration(int colonnes, int rangs)
{
    // Long answers are where the lists run short of ordinary words.
    const int cote = std::max(colonnes, rangs);
    return std::clamp(cote - 1, 2, cote <= 20 ? 8 : 7);
}

std::uint32_t longueursGeneration(int colonnes, int rangs, int longueurMax)
{
    if (longueurMax <= 0)
        longueurMax = longueurMaxGeneration(colonnes, rangs);
    std::uint32_t bits = 0;
    for (int L = PlusCourtMot; L <= std::min(longueurMax, PlusLongMot); ++L)
        bits |= 1u << L;
    return bits;
}

QRect blocImageCases(const GridDocument &doc)
{
    QRect bloc;
    for (int r = 0; r < doc.RowCount(); ++r) {
        for (int c = 0; c < doc.ColCount(); ++c) {
            if (celluleSousImage(doc, c, r))
                bloc |= QRect(c, r, 1, 1);
        }
    }
    return bloc;
}

void placerImageEnCases(GridDocument &doc, const QRect &bloc)
{
    PictureOverlay &o = doc.image;
    o.Edit4 = QString::number(bloc.width());
    o.Edit1 = QString::number(bloc.height());
    o.Edit6 = QString::number(bloc.left() + 1);
    o.Edit5 = QString::number(bloc.top() + 1);
    o.Width = bloc.width() * Pas;
    o.Height = bloc.height() * Pas;
    o.Left = (bloc.left() + 1) * Pas - 71;
    o.Top = (bloc.top() + 1) * Pas - 30;
    o.Shown = true;
}

void appliquerDisposition(GridDocument &doc, const Disposition &d)
{
    const QVector<Annonce> annonces = annoncesDisposition(d);
    QHash<QPoint, int> fleches;
    for (const Annonce &a : annonces)
        ++fleches[a.depuis];
    for (int r = 0; r < d.rangs(); ++r) {
        for (int c = 0; c < d.colonnes(); ++c) {
            const int n = fleches.value(QPoint(c, r));
            doc.setCell(c, r, d.genre(c, r) == GenreCase::Definition ? definitionAEcrire(std::max(n, 1)) : QString());
        }
    }
    doc.clearFleches();
    doc.NbEffacees = 0;
    for (const Annonce &a : annonces) {
        TImg f;
        f.Tag = a.genre;
        const QPoint p = positionFleche(a.genre, a.depuis.x(), a.depuis.y());
        f.Left = p.x();
        f.Top = p.y();
        doc.Fleches.append(f);
    }
}

ResultatGeneration genererGrille(const GridDocument &modele, const TablesMots &tables,
                                 const OptionsGeneration &options)
{
    QElapsedTimer horloge;
    horloge.start();
    ResultatGeneration resultat;
    auto finir = [&](IssueGeneration issue, const QString &message) {
        resultat.issue = issue;
        resultat.message = message;
        resultat.millisecondes = horloge.elapsed();
        return resultat;
    };
    const int C = modele.ColCount();
    const int R = modele.RowCount();
    const QRect bloc = blocImageCases(modele);
    OptionsDisposition od;
    od.longueurMax = options.longueurMax > 0 ? std::min(options.longueurMax, PlusLongMot)
                                             : longueurMaxGeneration(C, R);
    for (const QString &mot : options.imposes)
        od.longueurMax = std::max(od.longueurMax, int(mot.size()));
    if (const QString erreur = verifierImposes(options.imposes, C, R); !erreur.isEmpty())
        return finir(IssueGeneration::Impossible, erreur);
    std::uint64_t tirages = 0;
    auto restant = [&] { return options.delai - std::chrono::milliseconds(horloge.elapsed()); };
    auto arrete = [&] { return options.arret && options.arret->load(); };

    std::optional<Disposition> disposition;
    QVector<Emplacement> places;
    auto nouvelleDisposition = [&] {
        // Theme words at other places when a layout around them fails.
        for (int essai = 0; essai < 8; ++essai) {
            Disposition depart(C, R, bloc);
            if (!placerImposes(depart, options.imposes, Hasard::tirage(options.graine, tirages++), places))
                continue;
            od.graine = Hasard::tirage(options.graine, tirages++);
            disposition = disposer(depart, od);
            ++resultat.dispositions;
            if (disposition)
                return true;
            if (options.imposes.isEmpty())
                break;
        }
        return false;
    };
    if (!nouvelleDisposition())
        return finir(IssueGeneration::Impossible,
                     QStringLiteral("Aucune disposition des cases de définition ne respecte les règles des mots "
                                    "fléchés pour une grille de %1 × %2%3.")
                         .arg(R)
                         .arg(C)
                         .arg(bloc.isEmpty() ? QString() : QStringLiteral(" avec cette image")));

    const std::chrono::milliseconds unFill = tranche(modele);
    // Weak words: the layout is laid again around each, weakest first, and
    // only that part filled again; kept when the grid's words are better.
    // Counted in tries, not time, so that a seed gives one grid.
    auto ameliorer = [&](GridDocument &doc, Disposition &d) {
        Qualite qualite;
        QVector<Emplacement> faibles = motsFaibles(CarteGrille(doc), tables, places, &qualite);
        const int toursMax = std::min(int(faibles.size()), 4 + C * R / 60);
        QVector<Emplacement> essayes;
        for (int tour = 0; tour < toursMax && !faibles.isEmpty(); ++tour) {
            if (arrete() || restant() <= std::chrono::milliseconds(0))
                return;
            const auto suivant = std::find_if(faibles.cbegin(), faibles.cend(),
                                              [&](const Emplacement &e) { return !essayes.contains(e); });
            if (suivant == faibles.cend())
                return;
            const Emplacement e = *suivant;
            essayes << e;
            const QRect zone = QRect(e.premiere(), e.cellule(e.longueur - 1)).adjusted(-1, -1, 1, 1);
            Disposition nouvelle = d;
            OptionsDisposition o = od;
            o.graine = Hasard::tirage(options.graine, tirages++);
            if (!redisposer(nouvelle, zone, o))
                continue;
            // The new layout's answers through the zone, emptied and filled again.
            GridDocument essai = modele;
            appliquerDisposition(essai, nouvelle);
            QSet<QPoint> aRemplir;
            for (const Emplacement &m : emplacements(CarteGrille(essai))) {
                bool touche = false;
                for (int i = 0; i < m.longueur && !touche; ++i)
                    touche = zone.adjusted(-1, -1, 1, 1).contains(m.cellule(i));
                for (int i = 0; touche && i < m.longueur; ++i)
                    aRemplir.insert(m.cellule(i));
            }
            for (int rr = 0; rr < R; ++rr) {
                for (int c = 0; c < C; ++c) {
                    if (nouvelle.genre(c, rr) == GenreCase::Lettre && (!aRemplir.contains(QPoint(c, rr)) || nouvelle.fixe(c, rr)))
                        essai.setCell(c, rr, doc.cell(c, rr));
                }
            }
            OptionsRemplissage o2;
            o2.graine = Hasard::tirage(options.graine, tirages++);
            o2.delai = std::min(unFill, restant());
            o2.arret = options.arret;
            o2.exigence = options.exigence;
            o2.exclus = options.exclus;
            o2.amelioration = std::chrono::milliseconds(0);
            o2.zone = QVector<QPoint>(aRemplir.cbegin(), aRemplir.cend());
            std::sort(o2.zone.begin(), o2.zone.end(), [](QPoint a, QPoint b) {
                return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
            });
            const ResultatRemplissage r = remplirGrille(CarteGrille(essai), tables, o2);
            ++resultat.remplissages;
            ++resultat.dispositions;
            if (r.issue != IssueRemplissage::Rempli)
                continue;
            appliquerRemplissage(essai, r);
            const CarteGrille carte(essai);
            Qualite q;
            const QVector<Emplacement> encore = motsFaibles(carte, tables, places, &q);
            if (!(q < qualite) || !motsValides(carte, tables, places))
                continue;
            doc = essai;
            d = nouvelle;
            qualite = q;
            faibles = encore;
        }
    };

    // One grid on the current layout, laid again where the fill fails; the
    // issue, with `grille` set when one was made.
    auto chercher = [&](GridDocument &grille) -> IssueGeneration {
        int reprises = 0; // zones laid again since the last whole layout
        for (;;) {
            if (arrete())
                return IssueGeneration::Arretee;
            const std::chrono::milliseconds reste = restant();
            if (reste <= std::chrono::milliseconds(0))
                return IssueGeneration::DelaiEcoule;
            GridDocument doc = modele;
            appliquerDisposition(doc, *disposition);
            for (qsizetype k = 0; k < places.size(); ++k) {
                for (int i = 0; i < places[k].longueur; ++i)
                    doc.setCell(places[k].cellule(i).x(), places[k].cellule(i).y(), QString(options.imposes[k][i]));
            }
            OptionsRemplissage or_;
            or_.graine = Hasard::tirage(options.graine, tirages++);
            or_.delai = std::min(unFill, reste);
            or_.arret = options.arret;
            or_.exigence = options.exigence;
            or_.exclus = options.exclus;
            const ResultatRemplissage r = remplirGrille(CarteGrille(doc), tables, or_);
            ++resultat.remplissages;
            switch (r.issue) {
            case IssueRemplissage::Rempli:
                appliquerRemplissage(doc, r);
                ameliorer(doc, *disposition);
                grille = modele;
                appliquerDisposition(grille, *disposition);
                for (int rr = 0; rr < R; ++rr) {
                    for (int c = 0; c < C; ++c) {
                        if (disposition->genre(c, rr) == GenreCase::Lettre)
                            grille.setCell(c, rr, doc.cell(c, rr));
                    }
                }
                return IssueGeneration::Generee;
            case IssueRemplissage::Arrete:
                return IssueGeneration::Arretee;
            case IssueRemplissage::SansSolution:
                if (!r.enCause.isEmpty() && reprises < 8) {
                    QRect zone;
                    for (const Emplacement &e : r.enCause)
                        zone |= QRect(e.premiere(), e.cellule(e.longueur - 1));
                    ++reprises;
                    OptionsDisposition plusDense = od;
                    plusDense.graine = Hasard::tirage(options.graine, tirages++);
                    plusDense.densite = od.densite + 0.15 * reprises;
                    ++resultat.dispositions;
                    if (redisposer(*disposition, zone.adjusted(-1, -1, 1, 1), plusDense))
                        continue;
                }
                break;
            case IssueRemplissage::DelaiEcoule:
                break;
            }
            // Slow, or a zone that will not change: another layout, with
            // somewhat more definition cells each time.
            reprises = 0;
            od.densite = std::min(od.densite + 0.1, 1.6);
            if (!nouvelleDisposition())
                return IssueGeneration::Impossible;
        }
    };

    // A grid whose words are too often weak is made again once on a layout
    // of shorter answers; the better one is kept.
    constexpr int PartOrdinaireVisee = 80; // % of answers of 4+ letters scoring 5 or more
    struct Grille
    {
        int part;
        GridDocument document;
        QVector<Emplacement> places;
    };
    std::optional<Grille> meilleure;
    for (int passe = 0; passe < 2; ++passe) {
        GridDocument grille;
        const IssueGeneration issue = chercher(grille);
        if (issue != IssueGeneration::Generee) {
            if (meilleure)
                break;
            switch (issue) {
            case IssueGeneration::Arretee:
                return finir(issue, QStringLiteral("Génération arrêtée."));
            case IssueGeneration::DelaiEcoule:
                return finir(issue, QStringLiteral("Aucune grille trouvée dans le délai de %1 s.")
                                        .arg(QLocale(QLocale::French)
                                                 .toString(double(options.delai.count()) / 1000.0)));
            default:
                return finir(IssueGeneration::Impossible,
                             QStringLiteral("Aucune disposition des cases de définition ne respecte les règles "
                                            "des mots fléchés pour une grille de %1 × %2.")
                                 .arg(R)
                                 .arg(C));
            }
        }
        const int part = partOrdinaire(CarteGrille(grille), tables, places);
        if (!meilleure || part > meilleure->part)
            meilleure = Grille{part, std::move(grille), places};
        // Shorter than this, large grids are slow to lay and to fill.
        const int plusCourte = std::max(C, R) <= 20 ? 6 : 7;
        if (part >= PartOrdinaireVisee || od.longueurMax <= plusCourte || arrete())
            break;
        od.longueurMax -= 1;
        for (const QString &mot : options.imposes)
            od.longueurMax = std::max(od.longueurMax, int(mot.size()));
        od.densite = 1.0;
        if (!nouvelleDisposition())
            break;
    }
    resultat.document = std::move(meilleure->document);
    resultat.placesImposes = meilleure->places;
    return finir(IssueGeneration::Generee, {});
}

} // namespace kelvano
