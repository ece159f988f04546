#include "PageWeb.h"

#include "checker/PlaceFleche.h"
#include "checker/VerificationGrille.h"
#include "document/CarteGrille.h"
#include "document/EcritureFichier.h"
#include "document/GenreFleche.h"
#include "idees/ReponsesGrille.h"
#include "publishing/RenduPublication.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kelvano {

QByteArray styleWeb();
QByteArray scriptWeb();

namespace {

// The side of a cell in the arrows' drawing.
constexpr double CoteSvg = 100;

quint32 suivant(quint32 x) { return (x * 1103515245u + 12345u) & 0x7fffffffu; }

QString nombre(double v)
{
    return QString::number(std::round(v * 10) / 10, 'g', 8);
}

// The picture as the browser shows it: the file itself when browsers read
// its format, else drawn again as PNG.
QString sourceImage(const PictureOverlay &o)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("png"), QStringLiteral("image/png")},   {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")}, {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},   {QStringLiteral("webp"), QStringLiteral("image/webp")},
    };
    QString type = types.value(o.fileSuffix);
    QByteArray octets = o.fileBytes;
    if (type.isEmpty() || octets.isEmpty()) {
        if (o.picture.isNull())
            return {};
        octets.clear();
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        if (!o.picture.save(&tampon, "PNG"))
            return {};
        type = QStringLiteral("image/png");
    }
    return QStringLiteral("data:") + type + QStringLiteral(";base64,") + QString::fromLatin1(octets.toBase64());
}

QString couleurCss(Couleur c)
{
    return QColor(versQRgb(c)).name();
}

// JSON inside a script element: "<", ">" and "&" escaped, so that no text
// of the puzzle can close the element or open a comment.
QByteArray jsonDansHtml(const QJsonObject &objet)
{
    QByteArray json = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    QByteArray sortie;
    sortie.reserve(json.size() + 64);
    for (const char ch : std::as_const(json)) {
        switch (ch) {
        case '<': sortie += "\\u003c"; break;
        case '>': sortie += "\\u003e"; break;
        case '&': sortie += "\\u0026"; break;
        default: sortie += ch;
        }
    }
    return sortie;
}

QByteArray empreinte(const QByteArray &texte)
{
    return "'sha256-" + QCryptographicHash::hash(texte, QCryptographicHash::Sha256).toBase64() + "'";
}

} // namespace

QString cheminSvg(const QPainterPath &chemin)
{
    QString d;
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const QPainterPath::Element e = chemin.elementAt(i);
        if (e.isMoveTo())
            d += QLatin1Char('M');
        else if (e.isLineTo())
            d += QLatin1Char('L');
        else if (e.isCurveTo())
            d += QLatin1Char('C');
        else
            d += QLatin1Char(' ');
        d += nombre(e.x) + QLatin1Char(' ') + nombre(e.y);
    }
    return d;
}

QByteArray brouillerSolution(const QString &lettres, quint32 graine)
{
    QByteArray octets = lettres.toUtf8();
    quint32 x = graine;
    for (char &o : octets) {
        x = suivant(x);
        o = char(quint8(o) ^ quint8(x >> 16));
    }
    return octets.toBase64();
}

QString debrouillerSolution(const QByteArray &texte, quint32 graine)
{
    QByteArray octets = QByteArray::fromBase64(texte);
    quint32 x = graine;
    for (char &o : octets) {
        x = suivant(x);
        o = char(quint8(o) ^ quint8(x >> 16));
    }
    return QString::fromUtf8(octets);
}

QStringList casesSansLettre(const GridDocument &doc)
{
    const CarteGrille carte(doc);
    QStringList cases;
    for (int r = 0; r < carte.rangs(); ++r)
        for (int c = 0; c < carte.colonnes(); ++c)
            if (carte.ouverte(c, r) && carte.lettre(c, r) == QLatin1Char('?'))
                cases << texteCase(QPoint(c, r));
    return cases;
}

PageWeb pageWeb(const GridDocument &doc, const QString &titre)
{
    PageWeb page;
    if (const QStringList vides = casesSansLettre(doc); !vides.isEmpty()) {
        page.erreur = (vides.size() == 1 ? QStringLiteral("1 case de lettre est vide")
                                         : QStringLiteral("%1 cases de lettre sont vides").arg(vides.size()))
                      + QStringLiteral(" (%1%2) : une page à résoudre a besoin de toute la solution.")
                            .arg(vides.mid(0, 5).join(QStringLiteral(" ; ")),
                                 vides.size() > 5 ? QStringLiteral(" ; …") : QString());
        return page;
    }

    const CarteGrille carte(doc);
    const int L = carte.colonnes();
    const int H = carte.rangs();
    QString grille(L * H, QLatin1Char('.'));
    QString solution;
    QJsonArray defs;
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < L; ++c) {
            const int i = r * L + c;
            if (carte.definition(c, r)) {
                grille[i] = QLatin1Char('#');
                QJsonArray blocs;
                for (const QStringList &lignes : definitionsCase(doc.cell(c, r)))
                    blocs.append(QJsonArray::fromStringList(lignes));
                defs.append(QJsonArray{i, blocs});
            } else if (carte.sousImage(c, r)) {
                grille[i] = QLatin1Char('*');
            } else {
                solution += carte.lettre(c, r);
            }
        }
    }

    QJsonArray mots;
    for (const ReponseGrille &rep : reponsesGrille(doc)) {
        const Emplacement &e = rep.emplacement;
        const int def = rep.caseDefinition ? rep.caseDefinition->y() * L + rep.caseDefinition->x() : -1;
        const QString indice = rep.parImage ? QStringLiteral("Voir l'image") : indiceEnUneLigne(rep.lignes);
        mots.append(QJsonArray{e.horizontal ? 1 : 0, e.row * L + e.col, e.longueur, def, indice});
    }

    QJsonArray fleches;
    for (int k = 1; k <= doc.NbFleches(); ++k) {
        const TImg &f = doc.Fleches[k];
        const std::optional<PlaceFleche> p = f.Visible ? placeFleche(f) : std::nullopt;
        if (!p || !carte.dansGrille(p->cible.x(), p->cible.y()))
            continue;
        fleches.append(QJsonArray{f.Tag, p->cible.y() * L + p->cible.x()});
    }
    QJsonObject formes;
    for (int g = gfD; g <= gfBD; ++g)
        formes.insert(QString::number(g), cheminSvg(RenduPublication::fleche(g, CoteSvg)));

    const QString titrePage = titre.trimmed().isEmpty() ? QStringLiteral("Mots fléchés") : titre;
    QJsonObject donnees{
        {QStringLiteral("titre"), titrePage},
        {QStringLiteral("l"), L},
        {QStringLiteral("h"), H},
        {QStringLiteral("grille"), grille},
        {QStringLiteral("fond"), couleurCss(doc.CouleurFond)},
        {QStringLiteral("defs"), defs},
        {QStringLiteral("mots"), mots},
        {QStringLiteral("fleches"), fleches},
        {QStringLiteral("formes"), formes},
    };
    const PictureOverlay &o = doc.image;
    if (o.Shown && o.Width > 0 && o.Height > 0) {
        if (const QString src = sourceImage(o); !src.isEmpty()) {
            donnees.insert(QStringLiteral("image"),
                           QJsonObject{{QStringLiteral("x"), o.contentLeft() / double(Pas)},
                                       {QStringLiteral("y"), o.contentTop() / double(Pas)},
                                       {QStringLiteral("l"), o.Width / double(Pas)},
                                       {QStringLiteral("h"), o.Height / double(Pas)},
                                       {QStringLiteral("src"), src}});
        }
    }
    // The progress key: the same puzzle keeps its progress, another starts afresh.
    const QByteArray id = QCryptographicHash::hash(QJsonDocument(donnees).toJson(QJsonDocument::Compact)
                                                       + solution.toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(16);
    const quint32 graine = id.left(8).toUInt(nullptr, 16) & 0x7fffffffu;
    donnees.insert(QStringLiteral("id"), QString::fromLatin1(id));
    donnees.insert(QStringLiteral("graine"), qint64(graine));
    donnees.insert(QStringLiteral("sol"), QString::fromLatin1(brouillerSolution(solution, graine)));

    const QByteArray style = styleWeb();
    const QByteArray script = scriptWeb();
    const QByteArray titreHtml = titrePage.toHtmlEscaped().toUtf8();
    QByteArray &h = page.html;
    h.reserve(32 * 1024 + L * H * 64);
    h += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src ";
    h += empreinte(script) + "; style-src " + empreinte(style);
    h += "; img-src data:; base-uri 'none'; form-action 'none'\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"Kelvano\">\n<title>";
    h += titreHtml + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n<header>\n<h1 id=\"titre\">";
    h += titreHtml + "</h1>\n";
    h += "<p id=\"aide\">Touchez une case ou une définition, puis tapez les lettres. Les flèches et Tab "
         "déplacent le curseur ; Espace ou un second clic sur la case change de sens.</p>\n</header>\n"
         "<div id=\"outils\" role=\"toolbar\" aria-label=\"Outils\">\n"
         "<button type=\"button\" id=\"verifier\">Vérifier</button>\n"
         "<button type=\"button\" id=\"revelerLettre\">Révéler la lettre</button>\n"
         "<button type=\"button\" id=\"revelerMot\">Révéler le mot</button>\n"
         "<button type=\"button\" id=\"revelerGrille\">Révéler la grille</button>\n"
         "<button type=\"button\" id=\"effacer\">Effacer</button>\n</div>\n"
         "<p id=\"indice\"></p>\n"
         "<div id=\"zone\"><div id=\"plateau\"><div id=\"grille\" role=\"grid\" aria-label=\"Grille de mots "
         "fléchés\"></div></div></div>\n"
         "<p id=\"message\" role=\"status\" aria-live=\"polite\"></p>\n"
         "<noscript><p>Cette grille se joue avec JavaScript, qui est désactivé dans ce navigateur.</p></noscript>\n"
         "<script type=\"application/json\" id=\"kelvano-donnees\">";
    h += jsonDansHtml(donnees) + "</script>\n<script>" + script + "</script>\n</body>\n</html>\n";
    return page;
}

QString exporterPageWeb(const GridDocument &doc, const QString &titre, const QString &chemin)
{
    const PageWeb page = pageWeb(doc, titre);
    if (!page.erreur.isEmpty())
        return page.erreur;
    return ecrireFichierEntier(chemin, page.html);
}

} // namespace kelvano
