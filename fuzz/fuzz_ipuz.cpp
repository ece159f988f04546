// libFuzzer target for the ipuz reader. Besides crashes, leaks and hangs,
// it checks that a refused file says why and leaves no document, and that
// any puzzle it accepts goes out as ipuz and comes back as the same puzzle
// file.
#include "document/FormatGrille.h"
#include "ipuz/Ipuz.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace kelvano;

namespace {

void echec(const char *quoi)
{
    std::fprintf(stderr, "ipuz reader: %s\n", quoi);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Clues may hold HTML, read through Qt's text document.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    const LectureIpuz lu = lireIpuz(octets);
    if (!lu.ok) {
        if (lu.erreur.isEmpty())
            echec("refused without a message");
        if (!(lu.document == GridDocument()))
            echec("a refused file left a document");
        return 0;
    }
    GridDocument doc = lu.document;
    if (doc.NbFleches() > MaxFleches)
        echec("too many markers accepted");
    const QByteArray fichier = ecrireGrille(doc);
    const LectureIpuz relu = lireIpuz(ecrireIpuz(doc));
    if (!relu.ok)
        echec(qPrintable(QStringLiteral("its own ipuz refused: ") + relu.erreur));
    GridDocument d2 = relu.document;
    if (ecrireGrille(d2) != fichier)
        echec("round trip changed the puzzle file");
    return 0;
}
