#include "ReponsesGrille.h"

#include "document/CarteGrille.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace kelvano {

namespace {

// The order of a cell's arrows, as its clues are read top to bottom.
int rangFleche(int genre)
{
    switch (genre) {
    case gfD: return 0;
    case gfDB: return 1;
    case gfBD: return 2;
    case gfB: return 3;
    }
    return 4;
}

// The nine boxes' texts of a cell, when the dialog gives its text back.
std::optional<std::array<QString, 9>> boites(const QString &texteCellule)
{
    if (!estDefinition(texteCellule)) {
        if (!texteCellule.trimmed().isEmpty())
            return std::nullopt; // a letter: no clue to keep, but no definition either
        return std::array<QString, 9>{};
    }
    const DefinitionDecomposee d = DecomposerDefinition(texteCellule);
    if (!d.exacte)
        return std::nullopt;
    return d.textes;
}

int lignesDeClue(const std::array<QString, 9> &textes, int indice)
{
    int n = 0;
    for (int i = 0; i < 3; ++i)
        n += textes[std::size_t(indice * 3 + i)].isEmpty() ? 0 : 1;
    return n;
}

} // namespace

QVector<QStringList> definitionsCase(const QString &texte)
{
    QVector<QStringList> blocs = blocsDefinition(lignesDefinition(texte));
    // The blank pair stands for a blank first clue; what follows it in the
    // same block is the next clue (no separator follows the pair).
    const QString paireBlanche(28, QLatin1Char(' '));
    if (!blocs.isEmpty() && blocs.first().size() >= 2 && blocs.first().at(0) == paireBlanche
        && blocs.first().at(1) == LigneBlanche) {
        QStringList suite = blocs.first().mid(2);
        blocs.first() = QStringList();
        if (!suite.isEmpty())
            blocs.insert(1, suite);
    }
    QVector<QStringList> definitions;
    for (const QStringList &b : std::as_const(blocs)) {
        QStringList nettes;
        for (const QString &l : b) {
            const QString n = l.trimmed();
            if (!n.isEmpty())
                nettes << n;
        }
        definitions << nettes;
    }
    return definitions;
}

QVector<ReponseGrille> reponsesGrille(const GridDocument &doc)
{
    const CarteGrille carte(doc);
    const QVector<Emplacement> liste = emplacements(carte);
    QVector<ReponseGrille> reponses;
    reponses.reserve(liste.size());
    auto cle = [](QPoint p, bool horizontal) { return (p.y() * TailleMax + p.x()) * 2 + (horizontal ? 0 : 1); };
    QHash<int, int> parDebut; // answer by first cell and direction
    for (const Emplacement &e : liste) {
        ReponseGrille r;
        r.emplacement = e;
        r.mot = motifEmplacement(carte, e);
        parDebut.insert(cle(e.premiere(), e.horizontal), int(reponses.size()));
        reponses << r;
    }

    // The visible arrows of each definition cell.
    struct Fleche
    {
        int rang;
        int slot;
        PlaceFleche place;
    };
    QHash<int, QVector<Fleche>> parCase; // by cell
    for (int slot = 1; slot <= doc.NbFleches(); ++slot) {
        const TImg &f = doc.Fleches[slot];
        if (!f.Visible)
            continue;
        const std::optional<PlaceFleche> p = placeFleche(f);
        if (p && carte.sousImage(p->cellule.x(), p->cellule.y()) && carte.dansGrille(p->cible.x(), p->cible.y())) {
            if (const auto r = parDebut.constFind(cle(p->cible, p->horizontal)); r != parDebut.cend())
                reponses[*r].parImage = true;
            continue;
        }
        if (!p || !carte.definition(p->cellule.x(), p->cellule.y()))
            continue;
        parCase[p->cellule.y() * TailleMax + p->cellule.x()] << Fleche{rangFleche(f.Tag), slot, *p};
    }
    for (auto it = parCase.begin(); it != parCase.end(); ++it) {
        QVector<Fleche> &fleches = it.value();
        std::stable_sort(fleches.begin(), fleches.end(), [](const Fleche &a, const Fleche &b) {
            return std::tie(a.rang, a.slot) < std::tie(b.rang, b.slot);
        });
        const QPoint cellule(it.key() % TailleMax, it.key() / TailleMax);
        const QVector<QStringList> definitions = definitionsCase(doc.cell(cellule.x(), cellule.y()));
        if (definitions.size() != fleches.size())
            continue;
        for (qsizetype i = 0; i < fleches.size(); ++i) {
            const PlaceFleche &p = fleches[i].place;
            if (!carte.dansGrille(p.cible.x(), p.cible.y()))
                continue;
            const auto r = parDebut.constFind(cle(p.cible, p.horizontal));
            if (r == parDebut.cend() || reponses[*r].lie())
                continue;
            ReponseGrille &reponse = reponses[*r];
            reponse.caseDefinition = cellule;
            reponse.indiceDefinition = int(i);
            reponse.lignes = definitions[i];
        }
    }
    return reponses;
}

QString indiceEnUneLigne(const QStringList &lignes)
{
    QString texte;
    for (const QString &l : lignes) {
        if (!texte.isEmpty() && !texte.endsWith(QLatin1Char('-')))
            texte += QLatin1Char(' ');
        texte += l;
    }
    return texte;
}

std::optional<QString> remplacerDefinition(const QString &texteCellule, int indice, const QStringList &lignes)
{
    if (indice < 0 || indice > 2 || lignes.size() > 3)
        return std::nullopt;
    for (const QString &l : lignes) {
        if (l.trimmed().isEmpty() || l.size() > MaxCaracteresLigne)
            return std::nullopt;
    }
    std::optional<std::array<QString, 9>> textes = boites(texteCellule);
    if (!textes)
        return std::nullopt;
    // Clue `indice` of the cell is the dialog's group `indice`: the
    // groups before it must hold a clue.
    for (int g = 0; g < indice; ++g) {
        if (lignesDeClue(*textes, g) == 0)
            return std::nullopt;
    }
    // No lines: a clue still to write, one blank line.
    const QStringList nouvelles = lignes.isEmpty() ? QStringList{QStringLiteral(" ")} : lignes;
    for (int i = 0; i < 3; ++i)
        (*textes)[std::size_t(indice * 3 + i)] = nouvelles.value(i);
    const QString texte = texteDefinition(ComposerDefinition(*textes).lignes);
    // Every line kept: composing drops what passes the fifth line.
    const std::optional<std::array<QString, 9>> relu = boites(texte);
    if (!relu || *relu != *textes)
        return std::nullopt;
    return texte;
}

int lignesDisponibles(const QString &texteCellule, int indice)
{
    const std::optional<std::array<QString, 9>> textes = boites(texteCellule);
    if (!textes || indice < 0 || indice > 2)
        return 0;
    int autres = 0;
    for (int g = 0; g < 3; ++g) {
        if (g != indice)
            autres += lignesDeClue(*textes, g);
    }
    return std::clamp(MaxLignesTexte - autres, 0, 3);
}

} // namespace kelvano
