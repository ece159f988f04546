#include "Propositions.h"

#include "definitions/Composer.h"

namespace kelvano {

namespace {

// No word of the idea is cut inside to fit a line ("TRANSFORMAT-" "ION"):
// every part between spaces and hyphens holds on one line.
bool sansCoupe(const QString &texte)
{
    for (const QString &mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QString &partie : mot.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
            if (partie.size() > MaxCaracteresLigne)
                return false;
        }
    }
    return true;
}

} // namespace

Propositions proposerDefinitions(const GridDocument &doc, const IdeesDefinitions &idees, const MesDefinitions *mes)
{
    Propositions p;
    auto texteCellule = [&](QPoint c) -> QString {
        for (const auto &[cellule, texte] : std::as_const(p.cellules)) {
            if (cellule == c)
                return texte;
        }
        return doc.cell(c.x(), c.y());
    };
    auto ecrire = [&](QPoint c, const QString &texte) {
        for (auto &[cellule, t] : p.cellules) {
            if (cellule == c) {
                t = texte;
                return;
            }
        }
        p.cellules << qMakePair(c, texte);
    };
    for (const ReponseGrille &r : reponsesGrille(doc)) {
        if (!r.aEcrire())
            continue;
        if (!r.lie()) {
            p.sansFleche << r;
            continue;
        }
        if (!r.complet()) {
            p.incompletes << r;
            continue;
        }
        const QPoint c = *r.caseDefinition;
        const QString avant = texteCellule(c);
        const int place = lignesDisponibles(avant, r.indiceDefinition);
        bool ecrite = false;
        const QVector<Idee> liste = idees.idees(r.mot, mes);
        // Ideas whose words fit whole first, then those cut inside a word.
        for (const bool entiere : {true, false}) {
            for (const Idee &idee : liste) {
                if (ecrite || (entiere && !sansCoupe(idee.texte)))
                    continue;
                const QStringList lignes = idee.lignesDialogue(place);
                if (lignes.isEmpty())
                    continue;
                const std::optional<QString> apres = remplacerDefinition(avant, r.indiceDefinition, lignes);
                if (!apres)
                    continue;
                ecrire(c, *apres);
                p.faites << Proposition{r, idee, lignes};
                ecrite = true;
            }
        }
        if (!ecrite)
            p.sansIdee << r;
    }
    return p;
}

} // namespace kelvano
