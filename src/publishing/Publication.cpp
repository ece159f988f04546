/*
 * Turns a publishing request into files. exporterPublication checks the settings, gets the pages
 * from pagesPublication and passes them to the writer of the format: one PNG or SVG per page, or
 * one PDF for all. The three writers draw through dessinerPage after scaling the painter to
 * millimetres, and ecrireFichier opens and commits the file around them. Failures travel as French
 * messages, an empty string meaning success. The PDF alone is built in memory, because its page
 * sizes are corrected in the bytes before they are written.
 */
#include "Publication.h"

#include "document/EcritureFichier.h"
#include "publishing/EcriturePng.h"
#include "output/FichierBitmap.h"
#include "publishing/RenduPublication.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cmath>
#include <functional>

namespace kelvano {

namespace {

constexpr double MmParPouce = 25.4;
constexpr double PointsParMm = 72 / MmParPouce;

QString titre(const QList<bool> &contenus)
{
    if (contenus.size() > 1)
        return QStringLiteral("Grille vierge et solution");
    return contenus.value(0) ? QStringLiteral("Solution") : QStringLiteral("Grille vierge");
}

// Why writing into `fichier` failed, never empty.
QString raisonEcriture(const EcritureFichier &fichier)
{
    return fichier.raison().isEmpty() ? QStringLiteral("Erreur d'écriture") : fichier.raison();
}

// Whether everything went into `fichier`: the reason of a failure, else empty.
QString etatEcriture(const EcritureFichier &fichier)
{
    return fichier.echoue() ? raisonEcriture(fichier) : QString();
}

// Opens `chemin` through the safe writer, lets `ecrire` fill it (returning
// the reason of a failure, empty on success) and commits it.
QString ecrireFichier(const QString &chemin, const std::function<QString(EcritureFichier &)> &ecrire)
{
    EcritureFichier fichier(chemin);
    if (!fichier.ouvrir())
        return fichier.erreur();
    // A reason from `ecrire` is recorded in the writer before valider is called, so the commit is
    // decided with the failure known. The caller gets the writer's own erreur(), not the bare
    // reason.
    const QString raison = ecrire(fichier);
    if (!raison.isEmpty())
        fichier.echouer(raison);
    if (!fichier.valider())
        return fichier.erreur();
    return QString();
}

QString ecrirePng(const GridDocument &doc, const PagePublication &page, const StylePublication &style,
                  const QString &chemin, int resolution)
{
    const QSize taille = taillePixels(page.tailleMm, resolution);
    // Checked before the picture is allocated, and multiplied in 64 bits, as the product of two
    // large sides can exceed an int. Exactly 10 000 x 10 000 pixels still passes.
    if (qint64(taille.width()) * taille.height() > PixelsPngMax)
        return erreurCreation(chemin, QStringLiteral("L'image serait trop grande (%1 × %2 pixels) : "
                                                     "réduisez la taille des cases ou la résolution")
                                          .arg(taille.width())
                                          .arg(taille.height()));
    const QImage image = imagePublication(doc, page, style, resolution);
    if (image.isNull())
        return erreurCreation(chemin, QStringLiteral("Mémoire insuffisante"));
    return ecrireFichier(chemin, [&image](EcritureFichier &fichier) {
        // This is the two-argument function of EcriturePng.h, not the one being defined. When it
        // fails, a device error is reported first; without one the encoding itself is blamed.
        if (ecrirePng(fichier, image))
            return QString();
        return fichier.echoue() ? raisonEcriture(fichier) : QStringLiteral("L'image n'a pas pu être codée en PNG");
    });
}

QString ecrireSvg(const GridDocument &doc, const PagePublication &page, const StylePublication &style,
                  bool lettres, const QString &chemin)
{
    return ecrireFichier(chemin, [&](EcritureFichier &fichier) {
        // Drawn in hundredths of a millimetre: 2540 dots per inch.
        const QSize centiemes(qRound(page.tailleMm.width() * 100), qRound(page.tailleMm.height() * 100));
        QSvgGenerator svg;
        svg.setOutputDevice(&fichier);
        svg.setResolution(2540);
        svg.setSize(centiemes);
        svg.setViewBox(QRect(QPoint(0, 0), centiemes));
        svg.setTitle(titre({lettres}));
        svg.setDescription(QStringLiteral("Kelvano"));
        QPainter p;
        if (!p.begin(&svg))
            return raisonEcriture(fichier);
        // At 2540 dots per inch a millimetre is 2540 / 25.4 = 100 units, so a page 120 mm wide is
        // 12000 units wide and dessinerPage can go on working in millimetres.
        p.scale(100, 100);
        dessinerPage(p, page, RenduPublication(doc, style));
        // The generator completes its output when painting ends, so the state of the file is read
        // only after this.
        p.end();
        return etatEcriture(fichier);
    });
}

QPageLayout miseEnPagePdf(const PagePublication &page)
{
    // ExactMatch keeps Qt from snapping to a standard size: 595 x 841 points could become A4's 595
    // x 842, and ecrirePdf computes its offset from the rounded-down height. The orientation stays
    // Portrait for wide pages too, as their width and height are already exchanged.
    return QPageLayout(QPageSize(pointsEntiers(page.tailleMm), QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

QString ecrirePdf(const GridDocument &doc, const QList<PagePublication> &pages, const StylePublication &style,
                  const QList<bool> &contenus, const QString &chemin)
{
    return ecrireFichier(chemin, [&](EcritureFichier &fichier) {
        // Drawn in memory first: the page sizes are mended before writing.
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        {
            // The writer and the painter live in this inner block so that the document is finished
            // before the buffer is read.
            QPdfWriter pdf(&tampon);
            pdf.setCreator(QStringLiteral("Kelvano"));
            pdf.setTitle(titre(contenus));
            pdf.setPageLayout(miseEnPagePdf(pages.constFirst()));
            QPainter p;
            if (!p.begin(&pdf))
                return QStringLiteral("Le document PDF ne peut pas être créé");
            const RenduPublication rendu(doc, style);
            for (qsizetype i = 0; i < pages.size(); ++i) {
                const PagePublication &page = pages.at(i);
                if (i > 0) {
                    // The layout has to be set before newPage to apply to the page being started;
                    // the first page's was set before the painter began.
                    pdf.setPageLayout(miseEnPagePdf(page));
                    pdf.newPage();
                }
                p.save();
                p.scale(pdf.resolution() / MmParPouce, pdf.resolution() / MmParPouce);
                // Qt puts the top of the page at its whole points; the page
                // grows to its exact size above that.
                const double surplus = page.tailleMm.height() * PointsParMm - pointsEntiers(page.tailleMm).height();
                // PDF heights count from the bottom, so a taller page gains its space at the top.
                // A4 is 841.89 points high and Qt is given 841: the drawing moves up by 0.89
                // point, about 0.31 mm, to start at the final top edge.
                p.translate(0, -surplus / PointsParMm);
                dessinerPage(p, page, rendu);
                p.restore();
            }
            p.end();
        }
        QByteArray octets = tampon.data();
        QList<QSizeF> tailles;
        for (const PagePublication &page : pages)
            tailles << page.tailleMm;
        pagesEnMillimetres(octets, tailles);
        // A short write counts as a failure, even when the device gives no error.
        if (fichier.write(octets) != octets.size())
            return raisonEcriture(fichier);
        return etatEcriture(fichier);
    });
}

QList<bool> contenusDemandes(ContenuPublication contenu)
{
    // The blank grid comes before the solution, the order in which fichiersPublication names the
    // files and composerPages makes the pages.
    QList<bool> contenus; // with letters or not, in order
    if (contenu != ContenuPublication::Solution)
        contenus << false;
    if (contenu != ContenuPublication::Vierge)
        contenus << true;
    return contenus;
}

QString nombre(double valeur)
{
    // Decimal comma for the French messages: 0.5 is shown as "0,5".
    return QString::number(valeur).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::optional<FormatPublication> formatDepuisNom(const QString &chemin)
{
    // Only what follows the last dot counts, so "grille.v2.PDF" is a PDF; a name without an
    // extension gives no format.
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QLatin1String("png"))
        return FormatPublication::Png;
    if (suffixe == QLatin1String("svg"))
        return FormatPublication::Svg;
    if (suffixe == QLatin1String("pdf"))
        return FormatPublication::Pdf;
    return std::nullopt;
}

QString extensionFormat(FormatPublication format)
{
    switch (format) {
    case FormatPublication::Png:
        return QStringLiteral("png");
    case FormatPublication::Svg:
        return QStringLiteral("svg");
    case FormatPublication::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QString nomSolution(const QString &cheminVierge)
{
    // Works on the name up to its last dot, so "jeux/a.b-VIERGE.png" gives "jeux/a.b-solution.png"
    // and "Grille" gives "Grille-solution". The folder is cut from the path as it was given, so a
    // relative path stays relative.
    const QFileInfo info(cheminVierge);
    QString base = info.completeBaseName();
    const QString vierge = QStringLiteral("-vierge");
    if (base.endsWith(vierge, Qt::CaseInsensitive))
        base.chop(vierge.size());
    const QString nom = base + QStringLiteral("-solution")
                        + (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
    const int barre = int(cheminVierge.lastIndexOf(QLatin1Char('/')));
    return barre < 0 ? nom : cheminVierge.left(barre + 1) + nom;
}

QStringList fichiersPublication(const DemandePublication &demande)
{
    // A PDF holds both grids in one document, hence a single name even when both are asked for.
    if (demande.contenu == ContenuPublication::LesDeux && demande.format != FormatPublication::Pdf)
        return {demande.chemin, nomSolution(demande.chemin)};
    return {demande.chemin};
}

QSizeF tailleGrilleMm(const GridDocument &doc, double tailleCaseMm)
{
    return QSizeF(doc.ColCount() * tailleCaseMm, doc.RowCount() * tailleCaseMm);
}

QSize taillePixels(const QSizeF &mm, int resolution)
{
    // Rounded to the nearest pixel: 450 mm at 300 dots per inch is 5314.96, so 5315 pixels.
    return QSize(qRound(mm.width() / MmParPouce * resolution), qRound(mm.height() / MmParPouce * resolution));
}

QList<PagePublication> pagesPublication(const GridDocument &doc, const DemandePublication &demande)
{
    DemandePublication d = demande;
    // Sharing a page is kept for PDF only. For PNG and SVG this gives one page per grid, which
    // exporterPublication needs to pair pages with files by index.
    d.memePage = demande.memePage && demande.format == FormatPublication::Pdf;
    return composerPages(tailleGrilleMm(doc, demande.style.tailleCaseMm), contenusDemandes(demande.contenu), d);
}

QRectF rectImpressionPublication(const QSizeF &grille, const QSizeF &imprimable)
{
    // An empty grid or printable area gives a null rectangle. Otherwise 200 x 100 on a 180 x 270
    // area becomes 180 x 90 at x = 0, while 100 x 100 keeps its size at x = 40.
    if (grille.isEmpty() || imprimable.isEmpty())
        return QRectF();
    QSizeF taille = grille;
    if (taille.width() > imprimable.width() || taille.height() > imprimable.height())
        taille.scale(imprimable, Qt::KeepAspectRatio);
    return QRectF(QPointF((imprimable.width() - taille.width()) / 2, 0), taille);
}

QImage imagePublication(const GridDocument &doc, const PagePublication &page, const StylePublication &style,
                        int resolution)
{
    const QSize taille = taillePixels(page.tailleMm, resolution);
    QImage image(taille, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // The picture carries its resolution in dots per metre: 300 per inch is 300 / 0.0254, rounded
    // to 11811.
    const int pointsParMetre = qRound(resolution / (MmParPouce / 1000));
    image.setDotsPerMeterX(pointsParMetre);
    image.setDotsPerMeterY(pointsParMetre);
    QPainter p(&image); // dessinerPage fills the page
    p.scale(resolution / MmParPouce, resolution / MmParPouce);
    dessinerPage(p, page, RenduPublication(doc, style));
    p.end();
    return image;
}

QImage imagePublication(const GridDocument &doc, bool lettres, double tailleCaseMm, int resolution)
{
    DemandePublication d;
    d.style.tailleCaseMm = tailleCaseMm;
    // A single content always makes exactly one page, so constFirst is valid here.
    return imagePublication(doc, composerPages(tailleGrilleMm(doc, tailleCaseMm), {lettres}, d).constFirst(),
                            d.style, resolution);
}

QSize pointsEntiers(const QSizeF &mm)
{
    // The 1e-9 makes up for rounding in the product: 254 mm is exactly 720 points and must not
    // fall to 719 if it is computed a hair below.
    return QSize(int(std::floor(mm.width() * PointsParMm + 1e-9)), int(std::floor(mm.height() * PointsParMm + 1e-9)));
}

bool pagesEnMillimetres(QByteArray &pdf, const QList<QSizeF> &pagesMm)
{
    static const QRegularExpression boite(QStringLiteral("/MediaBox \\[0 0 (\\d+)\\.000000 (\\d+)\\.000000\\]"));
    // Latin-1 gives one character per byte, so positions matched in the text are valid in the byte
    // array too.
    const QString texte = QString::fromLatin1(pdf);
    QList<QRegularExpressionMatch> trouvees;
    for (const QRegularExpressionMatch &m : boite.globalMatch(texte))
        trouvees << m;
    // Sizes are paired with pages by their order in the file, which makes no sense unless the
    // counts agree.
    if (trouvees.size() != pagesMm.size())
        return false;
    // Same length in place, so that the cross-reference table stays true.
    QByteArray mende = pdf;
    // The edits go into a copy, so `pdf` is unchanged whenever false is returned, even after some
    // pages were treated.
    for (qsizetype i = 0; i < trouvees.size(); ++i) {
        const QRegularExpressionMatch &m = trouvees.at(i);
        const double exactes[2] = {pagesMm.at(i).width() * PointsParMm, pagesMm.at(i).height() * PointsParMm};
        for (int n = 0; n < 2; ++n) {
            const QByteArray valeur = QByteArray::number(exactes[n], 'f', 6);
            // The 7 is the length of ".000000". For A4, "595.000000" becomes "595.275591", ten
            // characters both times; a value with another number of digits would shift all that
            // follows and is refused.
            if (valeur.size() != m.capturedLength(n + 1) + 7)
                return false;
            mende.replace(m.capturedStart(n + 1), valeur.size(), valeur);
        }
    }
    pdf = mende;
    return true;
}

QString exporterPublication(const GridDocument &doc, const DemandePublication &demande)
{
    const StylePublication &s = demande.style;
    // Written as the negation of a valid range so that NaN, for which every comparison is false,
    // is refused too. The other floating-point checks below do the same.
    if (!(s.tailleCaseMm >= TailleCaseMinMm && s.tailleCaseMm <= TailleCaseMaxMm))
        return QStringLiteral("La taille des cases doit être comprise entre %1 et %2 mm")
            .arg(nombre(TailleCaseMinMm), nombre(TailleCaseMaxMm));
    if (!(s.policePt >= PoliceMinPt && s.policePt <= PoliceMaxPt))
        return QStringLiteral("La taille des définitions doit être comprise entre %1 et %2 points")
            .arg(nombre(PoliceMinPt), nombre(PoliceMaxPt));
    if (!(s.traitMm >= TraitMinMm && s.traitMm <= TraitMaxMm && s.cadreMm >= TraitMinMm && s.cadreMm <= TraitMaxMm))
        return QStringLiteral("L'épaisseur des traits et du cadre doit être comprise entre %1 et %2 mm")
            .arg(nombre(TraitMinMm), nombre(TraitMaxMm));
    // The resolution matters only to PNG, so an out-of-range value does not stop an SVG or a PDF.
    if (demande.format == FormatPublication::Png
        && (demande.resolution < ResolutionMin || demande.resolution > ResolutionMax))
        return QStringLiteral("La résolution doit être comprise entre %1 et %2 points par pouce")
            .arg(ResolutionMin)
            .arg(ResolutionMax);
    if (demande.reductionSolution < ReductionSolutionMin || demande.reductionSolution > ReductionSolutionMax)
        return QStringLiteral("La taille de la solution doit être comprise entre %1 et %2 %")
            .arg(ReductionSolutionMin)
            .arg(ReductionSolutionMax);
    const QList<bool> contenus = contenusDemandes(demande.contenu);
    const QList<PagePublication> pages = pagesPublication(doc, demande);
    if (demande.format == FormatPublication::Pdf)
        return ecrirePdf(doc, pages, s, contenus, demande.chemin);
    const QStringList fichiers = fichiersPublication(demande);
    // Contents, pages and files have the same length and order here. The first failure ends the
    // loop, and a file already written by an earlier turn is left in place.
    for (int i = 0; i < contenus.size(); ++i) {
        const QString erreur = demande.format == FormatPublication::Png
                                   ? ecrirePng(doc, pages.at(i), s, fichiers.at(i), demande.resolution)
                                   : ecrireSvg(doc, pages.at(i), s, contenus.at(i), fichiers.at(i));
        if (!erreur.isEmpty())
            return erreur;
    }
    return QString();
}

} // namespace kelvano
