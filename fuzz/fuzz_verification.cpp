// libFuzzer target for the grid checker and "Placer les flèches": any
// puzzle the reader accepts (its picture block included) is checked
// without a crash, and every problem names cells of the grid.
#include "FuzzCommun.h"

#include "checker/VerificationGrille.h"

using namespace kelvano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LectureGrille lu = lireGrille(fuzz::octetsEntree(data, size), GridDocument());
    if (!lu.ok)
        return 0;
    const GridDocument &doc = lu.document;
    auto dansGrille = [&doc](QPoint p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < doc.ColCount() && p.y() < doc.RowCount();
    };

    const VerificationGrille v = verifierGrille(doc, fuzz::petitIndex());
    if (v.nombreErreurs() > v.problemes.size())
        fuzz::echec("more errors than problems");
    for (qsizetype i = 0; i < v.problemes.size(); ++i) {
        const Probleme &p = v.problemes[i];
        if (p.texte().isEmpty() || p.places.isEmpty())
            fuzz::echec("a problem without its text or place");
        for (const QPoint &c : p.cellules)
            if (!dansGrille(c))
                fuzz::echec("a problem's cell outside the grid");
        if (i > 0 && int(v.problemes[i - 1].genre) > int(p.genre))
            fuzz::echec("problems not sorted by kind");
    }

    for (const FlecheAPlacer &f : flechesAPlacer(doc)) {
        if (f.texte().isEmpty())
            fuzz::echec("an arrow to place without its text");
        if (f.genre && (!dansGrille(f.depuis) || !estDefinition(doc.cell(f.depuis.x(), f.depuis.y()))))
            fuzz::echec("an arrow to place from a cell that is no definition");
        if (!f.genre && f.raison.isEmpty())
            fuzz::echec("an arrow that cannot be placed, without a reason");
    }
    return 0;
}
