// libFuzzer target for the export writers: any puzzle the reader accepts
// is exported, blank grid or solution, as SVG, PNG or PDF through the very
// writers of "Exporter pour publication" and --exporter. The SVG must be
// well-formed XML, the PNG read back at its size, the PDF whole.
#include "FuzzCommun.h"

#include "publishing/Publication.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace kelvano;

namespace {

QTemporaryDir *dossier = nullptr;

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text needs fonts, hence a GUI application, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // A file system in memory when there is one: every export is synced.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kelvano-fuzz-XXXXXX")
                                                                   : QString();
    dossier = base.isEmpty() ? new QTemporaryDir : new QTemporaryDir(base);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LectureGrille lu = lireGrille(fuzz::octetsEntree(data, size), GridDocument());
    if (!lu.ok)
        return 0;
    const std::uint64_t choix = fuzz::empreinte(data, size);
    DemandePublication demande;
    demande.format = std::array{FormatPublication::Svg, FormatPublication::Png, FormatPublication::Pdf}[choix % 3];
    demande.contenu = (choix >> 8) % 2 ? ContenuPublication::Solution : ContenuPublication::Vierge;
    demande.style.tailleCaseMm = TailleCaseMinMm;
    demande.resolution = ResolutionMin;
    demande.chemin = dossier->filePath(QStringLiteral("export.") + extensionFormat(demande.format));
    QFile::remove(demande.chemin);
    const QString erreur = exporterPublication(lu.document, demande);
    if (!erreur.isEmpty())
        fuzz::echec(qPrintable(QStringLiteral("export failed: ") + erreur));
    const QByteArray octets = lire(demande.chemin);
    switch (demande.format) {
    case FormatPublication::Svg: {
        QXmlStreamReader xml(octets);
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            fuzz::echec(qPrintable(QStringLiteral("SVG not well-formed: ") + xml.errorString()));
        break;
    }
    case FormatPublication::Png: {
        QImageReader lecteur(demande.chemin, "png");
        const QSizeF page = pagesPublication(lu.document, demande).constFirst().tailleMm;
        if (lecteur.size() != taillePixels(page, demande.resolution) || lecteur.read().isNull())
            fuzz::echec("PNG unreadable or of another size");
        break;
    }
    case FormatPublication::Pdf:
        if (!octets.startsWith("%PDF") || !octets.trimmed().endsWith("%%EOF"))
            fuzz::echec("PDF not whole");
        break;
    }
    return 0;
}
