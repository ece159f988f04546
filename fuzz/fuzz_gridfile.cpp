// libFuzzer target for the grid-file reader. Besides crashes, leaks and
// hangs, it checks that any file the reader accepts saves to a file that
// reads back as the same puzzle.
#include "document/FormatGrille.h"

#include <cstdio>
#include <cstdlib>

using namespace kelvano;

namespace {

void echec(const char *quoi)
{
    std::fprintf(stderr, "round trip broken: %s\n", quoi);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    const GridDocument courant;
    const LectureGrille lu = lireGrille(octets, courant);
    if (!lu.ok) {
        if (lu.erreur.isEmpty())
            echec("failure without a message");
        return 0;
    }
    const GridDocument &doc = lu.document;
    if (doc.NbFleches() > MaxFleches)
        echec("too many markers accepted");

    GridDocument copie = doc;
    const QByteArray resauve = ecrireGrille(copie);
    const LectureGrille relu = lireGrille(resauve, courant);
    if (!relu.ok)
        echec(qPrintable(QStringLiteral("saved file unreadable: ") + relu.erreur));
    const GridDocument &d2 = relu.document;
    if (d2.ColCount() != doc.ColCount() || d2.RowCount() != doc.RowCount())
        echec("size");
    for (int c = 0; c < doc.ColCount(); ++c)
        for (int r = 0; r < doc.RowCount(); ++r) {
            const QString &avant = doc.cell(c, r);
            if (d2.cell(c, r) != (avant.isEmpty() ? QStringLiteral(" ") : avant))
                echec("cell");
        }
    // A kind line such as "01" gives no arrow, and is saved so.
    if (d2.Fleches != doc.Fleches || d2.NbEffacees != doc.NbEffacees)
        echec("markers");
    if (d2.CouleurTexte != doc.CouleurTexte || d2.CouleurFond != doc.CouleurFond)
        echec("colours");
    if (d2.Edit2 != doc.Edit2 || d2.Edit3 != doc.Edit3 || d2.image.Edit4 != doc.image.Edit4
        || d2.image.Edit1 != doc.image.Edit1 || d2.image.Edit6 != doc.image.Edit6
        || d2.image.Edit5 != doc.image.Edit5)
        echec("boxes");
    // No picture bytes here, so the name is not written again.
    if (d2.NomImage != QLatin1String("0"))
        echec("picture name");
    return 0;
}
