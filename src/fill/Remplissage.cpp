// The automatic fill: runs are variables, their domains bit sets over the
// word table of their length, crossings at empty cells the constraints.
// Its parts: the word tables (TablesMots), the set-up of the runs
// (Preparation.cpp), the domains and their propagation (Domaines.cpp) over
// the bit-set kernels (NoyauxBits), the search and its restarts
// (Recherche.cpp), theme words (MotsImposes), the improvement pass
// (Amelioration) and the French messages (MessagesRemplissage). A word
// placed takes from the other runs itself and, at the ordinary level, the
// other forms of its lemmas. Everything random comes from the seed
// (Hasard). Theme words are placed first, as if the author had typed them;
// an improvement pass then re-fills the neighbourhoods of the weakest words.
#include "Remplissage.h"

#include "fill/Amelioration.h"
#include "fill/FiltreMots.h"
#include "fill/MessagesRemplissage.h"
#include "fill/MotsImposes.h"
#include "fill/Solveur.h"

#include <QElapsedTimer>

namespace kelvano {

QString nomExigence(Exigence exigence)
{
    return exigence == Exigence::Large ? QStringLiteral("large") : QStringLiteral("ordinaire");
}

std::optional<Exigence> exigenceNommee(QStringView nom)
{
    for (const Exigence e : {Exigence::Ordinaire, Exigence::Large}) {
        if (nom.compare(nomExigence(e), Qt::CaseInsensitive) == 0)
            return e;
    }
    return std::nullopt;
}

namespace {

// The word of every run that had an empty cell and is complete now.
QVector<MotPlace> motsPlaces(const CarteGrille &avant, const QVector<QPair<QPoint, QChar>> &lettres)
{
    CarteGrille apres = avant;
    for (const auto &[p, lettre] : lettres)
        apres.definirLettre(p.x(), p.y(), lettre);
    QVector<MotPlace> mots;
    for (const Emplacement &e : emplacements(avant)) {
        if (!motifEmplacement(avant, e).contains(QLatin1Char('?')))
            continue;
        const QString mot = motifEmplacement(apres, e);
        if (!mot.contains(QLatin1Char('?')))
            mots.append(MotPlace{e, mot});
    }
    return mots;
}

} // namespace

ResultatRemplissage remplirGrille(const CarteGrille &carte, const TablesMots &tables,
                                  const OptionsRemplissage &options)
{
    using namespace remplissage;
    QElapsedTimer horloge;
    horloge.start();
    FiltreMots filtre(tables, options.exigence, options.exclus, longueursEmplacements(carte));
    if (filtre.famillesDistinctes() && filtre.exigenceCompte())
        filtre.indexerFamilles(tables);
    filtre.transposer(tables);
    // The grid the search starts from: the author's, with the theme words.
    CarteGrille depart = carte;
    ResultatRemplissage r = options.imposes.isEmpty() ? remplirUneFois(carte, tables, options, filtre)
                                                      : remplirAvecImposes(depart, tables, options, filtre, horloge);
    if (r.issue == IssueRemplissage::Rempli && options.amelioration > std::chrono::milliseconds(0))
        ameliorer(depart, tables, options, filtre, r);
    if (r.issue == IssueRemplissage::Rempli) {
        // The theme words' letters, where the author's grid was empty.
        for (const MotPlace &m : std::as_const(r.imposesPlaces)) {
            for (int i = 0; i < m.emplacement.longueur; ++i) {
                const QPoint p = m.emplacement.cellule(i);
                if (carte.lettre(p.x(), p.y()) == QLatin1Char('?'))
                    r.lettres.append({p, m.mot[i]});
            }
        }
        r.mots = motsPlaces(carte, r.lettres);
        QStringList notes;
        for (const Emplacement &e : std::as_const(r.inconnus))
            notes << noteMotInconnu(motifEmplacement(carte, e), e);
        if (!r.imposesNonPlaces.isEmpty())
            notes << noteImposesNonPlaces(r.imposesNonPlaces);
        r.message = notes.join(QLatin1Char(' '));
    } else if (r.issue == IssueRemplissage::SansSolution && filtre.exigenceCompte()) {
        r.message += noteExigenceOrdinaire();
    }
    if (r.issue == IssueRemplissage::DelaiEcoule)
        r.message = messageDelaiEcoule(options.delai, r.enCause);
    r.millisecondes = horloge.elapsed();
    return r;
}

void appliquerRemplissage(GridDocument &doc, const ResultatRemplissage &resultat)
{
    for (const auto &[p, lettre] : resultat.lettres)
        doc.setCell(p.x(), p.y(), QString(lettre));
}

} // namespace kelvano
