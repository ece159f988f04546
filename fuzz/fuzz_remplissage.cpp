// libFuzzer target for the automatic fill: any puzzle the reader accepts
// (its picture block included), a small word table and a short time limit.
// A fill must keep every letter there, make every run it touches a word of
// the tables, and never place a word twice.
#include "FuzzCommun.h"

#include "document/Emplacement.h"
#include "fill/Remplissage.h"

#include <QSet>

using namespace kelvano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LectureGrille lu = lireGrille(fuzz::octetsEntree(data, size), GridDocument());
    if (!lu.ok)
        return 0;
    const GridDocument &doc = lu.document;
    const CarteGrille carte(doc);
    OptionsRemplissage options;
    options.graine = fuzz::empreinte(data, size);
    options.delai = std::chrono::milliseconds(50);
    const IndexMots &index = fuzz::petitIndex();
    const ResultatRemplissage r = remplirGrille(carte, TablesMots::empruntees(index), options);
    if (r.issue != IssueRemplissage::Rempli) {
        if (r.message.isEmpty())
            fuzz::echec("no fill, without a message");
        return 0;
    }

    GridDocument rempli = doc;
    appliquerRemplissage(rempli, r);
    for (const auto &[cellule, lettre] : r.lettres) {
        if (!carte.ouverte(cellule.x(), cellule.y()) || carte.lettre(cellule.x(), cellule.y()) != u'?')
            fuzz::echec("a letter written over a cell that was not empty");
        if (lettre < u'A' || lettre > u'Z')
            fuzz::echec("a letter outside A-Z");
    }
    for (int c = 0; c < doc.ColCount(); ++c)
        for (int r2 = 0; r2 < doc.RowCount(); ++r2)
            if (carte.lettre(c, r2) != u'?' && rempli.cell(c, r2) != doc.cell(c, r2))
                fuzz::echec("a cell that was not empty changed");

    const CarteGrille apres(rempli);
    QSet<QString> places;
    for (const MotPlace &m : r.mots) {
        if (places.contains(m.mot))
            fuzz::echec("a word placed twice");
        places.insert(m.mot);
        if (motifEmplacement(apres, m.emplacement) != m.mot)
            fuzz::echec("a word that is not what its run spells");
        if (!index.contient(m.mot))
            fuzz::echec("a word in no table");
    }
    for (const Emplacement &e : emplacements(apres)) {
        bool touche = false;
        for (int i = 0; i < e.longueur && !touche; ++i)
            touche = carte.lettre(e.cellule(i).x(), e.cellule(i).y()) == u'?';
        if (touche && motifEmplacement(apres, e).contains(u'?'))
            fuzz::echec("a run left with an empty cell");
        if (touche && !index.contient(motifEmplacement(apres, e)))
            fuzz::echec("a run filled with no word");
    }
    return 0;
}
