#include "Publication.h"

#include "app/GridRenderer.h"
#include "document/EcritureFichier.h"
#include "output/FichierBitmap.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <functional>

namespace kelvano {

namespace {

constexpr double MmParPouce = 25.4;

QString titre(bool lettres)
{
    return lettres ? QStringLiteral("Solution") : QStringLiteral("Grille vierge");
}

QSize tailleUnites(const GridDocument &doc)
{
    return QSize(doc.ColCount() * Pas, doc.RowCount() * Pas);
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
    const QString raison = ecrire(fichier);
    if (!raison.isEmpty())
        fichier.echouer(raison);
    if (!fichier.valider())
        return fichier.erreur();
    return QString();
}

QString ecrirePng(const GridDocument &doc, bool lettres, const QString &chemin, double mm, int resolution)
{
    const QSize taille = taillePng(doc, mm, resolution);
    if (qint64(taille.width()) * taille.height() > PixelsPngMax)
        return erreurCreation(chemin, QStringLiteral("L'image serait trop grande (%1 × %2 pixels) : "
                                                     "réduisez la taille des cases ou la résolution")
                                          .arg(taille.width())
                                          .arg(taille.height()));
    const QImage image = imagePublication(doc, lettres, mm, resolution);
    if (image.isNull())
        return erreurCreation(chemin, QStringLiteral("Mémoire insuffisante"));
    return ecrireFichier(chemin, [&image](EcritureFichier &fichier) {
        QImageWriter ecrivain(&fichier, QByteArrayLiteral("png"));
        if (ecrivain.write(image))
            return QString();
        return fichier.echoue() ? raisonEcriture(fichier) : QStringLiteral("L'image n'a pas pu être codée en PNG");
    });
}

QString ecrireSvg(const GridDocument &doc, bool lettres, const QString &chemin, double mm)
{
    return ecrireFichier(chemin, [&](EcritureFichier &fichier) {
        // Drawn in the grid's units; the size in millimetres is given by a
        // size in hundredths of a millimetre at 2540 dots per inch.
        const QSize unites = tailleUnites(doc);
        const QSizeF papier = tailleGrilleMm(doc, mm);
        QSvgGenerator svg;
        svg.setOutputDevice(&fichier);
        svg.setResolution(2540);
        svg.setSize(QSize(qRound(papier.width() * 100), qRound(papier.height() * 100)));
        svg.setViewBox(QRect(QPoint(0, 0), unites));
        svg.setTitle(titre(lettres));
        svg.setDescription(QStringLiteral("Kelvano"));
        QPainter p;
        if (!p.begin(&svg))
            return raisonEcriture(fichier);
        dessinerPublication(p, doc, lettres);
        p.end();
        return etatEcriture(fichier);
    });
}

// One page per picture, or both on one page a cell apart.
QString ecrirePdf(const GridDocument &doc, const QList<bool> &contenus, const QString &chemin,
                  double mm, bool memePage)
{
    return ecrireFichier(chemin, [&](EcritureFichier &fichier) {
        const QSizeF grille = tailleGrilleMm(doc, mm);
        const bool ensemble = memePage && contenus.size() > 1;
        const double ecart = grille.height() + mm;
        const QSizeF page(grille.width(),
                          ensemble ? grille.height() + ecart * (contenus.size() - 1) : grille.height());
        QPdfWriter pdf(&fichier);
        pdf.setCreator(QStringLiteral("Kelvano"));
        pdf.setTitle(contenus.size() > 1 ? QStringLiteral("Grille vierge et solution") : titre(contenus.constFirst()));
        // A PDF page is a whole number of points: round up, so that the
        // lines at the grid's right and bottom edges stay on the page.
        const QSize points(int(std::ceil(page.width() / MmParPouce * 72 - 1e-6)),
                           int(std::ceil(page.height() / MmParPouce * 72 - 1e-6)));
        pdf.setPageLayout(QPageLayout(QPageSize(points, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter p;
        if (!p.begin(&pdf))
            return raisonEcriture(fichier);
        const double pointsParMm = pdf.resolution() / MmParPouce;
        for (int i = 0; i < contenus.size(); ++i) {
            if (i > 0 && !ensemble)
                pdf.newPage();
            p.save();
            p.scale(pointsParMm, pointsParMm);
            if (ensemble)
                p.translate(0, ecart * i);
            p.scale(mm / Pas, mm / Pas);
            dessinerPublication(p, doc, contenus.at(i));
            p.restore();
        }
        p.end();
        return etatEcriture(fichier);
    });
}

} // namespace

std::optional<FormatPublication> formatDepuisNom(const QString &chemin)
{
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
    if (demande.contenu == ContenuPublication::LesDeux && demande.format != FormatPublication::Pdf)
        return {demande.chemin, nomSolution(demande.chemin)};
    return {demande.chemin};
}

QSizeF tailleGrilleMm(const GridDocument &doc, double tailleCaseMm)
{
    return QSizeF(doc.ColCount() * tailleCaseMm, doc.RowCount() * tailleCaseMm);
}

QSize taillePng(const GridDocument &doc, double tailleCaseMm, int resolution)
{
    const QSizeF mm = tailleGrilleMm(doc, tailleCaseMm);
    return QSize(qRound(mm.width() / MmParPouce * resolution), qRound(mm.height() / MmParPouce * resolution));
}

QRectF rectImpressionPublication(const QSizeF &grille, const QSizeF &imprimable)
{
    if (grille.isEmpty() || imprimable.isEmpty())
        return QRectF();
    QSizeF taille = grille;
    if (taille.width() > imprimable.width() || taille.height() > imprimable.height())
        taille.scale(imprimable, Qt::KeepAspectRatio);
    return QRectF(QPointF((imprimable.width() - taille.width()) / 2, 0), taille);
}

void dessinerPublication(QPainter &p, const GridDocument &doc, bool lettres)
{
    GridRenderer::Options options;
    options.drawLetters = lettres;
    options.vector = true;
    options.frame = true;
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    GridRenderer::drawGrid(p, doc, QRect(QPoint(0, 0), tailleUnites(doc)), options);
    p.restore();
}

QImage imagePublication(const GridDocument &doc, bool lettres, double tailleCaseMm, int resolution)
{
    const QSize taille = taillePng(doc, tailleCaseMm, resolution);
    QImage image(taille, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const int pointsParMetre = qRound(resolution / (MmParPouce / 1000));
    image.setDotsPerMeterX(pointsParMetre);
    image.setDotsPerMeterY(pointsParMetre);
    image.fill(Qt::white);
    QPainter p(&image);
    const QSize unites = tailleUnites(doc);
    p.scale(double(taille.width()) / unites.width(), double(taille.height()) / unites.height());
    dessinerPublication(p, doc, lettres);
    p.end();
    return image;
}

QString exporterPublication(const GridDocument &doc, const DemandePublication &demande)
{
    if (!(demande.tailleCaseMm >= TailleCaseMinMm && demande.tailleCaseMm <= TailleCaseMaxMm))
        return QStringLiteral("La taille des cases doit être comprise entre %1 et %2 mm")
            .arg(TailleCaseMinMm)
            .arg(TailleCaseMaxMm);
    if (demande.format == FormatPublication::Png
        && (demande.resolution < ResolutionMin || demande.resolution > ResolutionMax))
        return QStringLiteral("La résolution doit être comprise entre %1 et %2 points par pouce")
            .arg(ResolutionMin)
            .arg(ResolutionMax);
    QList<bool> contenus; // with letters or not, in order
    if (demande.contenu != ContenuPublication::Solution)
        contenus << false;
    if (demande.contenu != ContenuPublication::Vierge)
        contenus << true;
    if (demande.format == FormatPublication::Pdf)
        return ecrirePdf(doc, contenus, demande.chemin, demande.tailleCaseMm, demande.memePage);
    const QStringList fichiers = fichiersPublication(demande);
    for (int i = 0; i < contenus.size(); ++i) {
        const QString erreur = demande.format == FormatPublication::Png
                                   ? ecrirePng(doc, contenus.at(i), fichiers.at(i), demande.tailleCaseMm, demande.resolution)
                                   : ecrireSvg(doc, contenus.at(i), fichiers.at(i), demande.tailleCaseMm);
        if (!erreur.isEmpty())
            return erreur;
    }
    return QString();
}

} // namespace kelvano
