#include "Ipuz.h"

#include "checker/PlaceFleche.h"
#include "checker/VerificationGrille.h"
#include "definitions/Composer.h"
#include "document/CarteGrille.h"
#include "document/Conversions.h"
#include "document/EcritureFichier.h"
#include "document/FormatGrille.h"
#include "document/GenreFleche.h"
#include "idees/Decoupage.h"
#include "idees/ReponsesGrille.h"
#include "output/DecodeurImage.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextDocumentFragment>

#include <algorithm>
#include <map>

namespace kelvano {

namespace {

const QString Bloc = QStringLiteral("#");

QJsonArray position(int c, int r) { return QJsonArray{c, r}; }

const char *nomEncodage(FileEncoding e)
{
    switch (e) {
    case FileEncoding::Utf8Bom: return "utf-8";
    case FileEncoding::Utf16LE: return "utf-16le";
    case FileEncoding::Utf16BE: return "utf-16be";
    case FileEncoding::Windows1252: break;
    }
    return "windows-1252";
}

// The file lays one row on a line and one clue on a line: readable, and
// diff-friendly, where an indented dump takes a line per cell.
QByteArray compact(const QJsonValue &v)
{
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    // A bare value: through a one-element array.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QByteArray lignesTableau(const QJsonArray &a, const QByteArray &retrait)
{
    QByteArray s = "[\n";
    for (qsizetype i = 0; i < a.size(); ++i)
        s += retrait + "  " + compact(a.at(i)) + (i + 1 < a.size() ? ",\n" : "\n");
    return s + retrait + "]";
}

QByteArray cle(const QString &nom) { return compact(QJsonValue(nom)); }

// --- reading -------------------------------------------------------------

struct ErreurIpuz
{
    QString message;
};

[[noreturn]] void refuser(const QString &message) { throw ErreurIpuz{message}; }

QString texteCaseIpuz(int c, int r) { return texteCase(QPoint(c, r)); }

// An integer of the file, within bounds.
int entier(const QJsonValue &v, int min, int max, const QString &quoi)
{
    const double d = v.toDouble(-1e300);
    if (!v.isDouble() || d != std::floor(d) || d < min || d > max)
        refuser(QStringLiteral("%1 doit être un nombre entier de %2 à %3.").arg(quoi).arg(min).arg(max));
    return int(d);
}

// An ipuz text field may hold a little HTML: the text it shows.
QString texteHtml(const QString &html)
{
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// The value of a cell of "puzzle" or "solution": a bare value, or an object
// holding it under `champ`.
QJsonValue valeurCase(const QJsonValue &v, const QString &champ)
{
    return v.isObject() ? v.toObject().value(champ) : v;
}

bool estBloc(const QJsonValue &v, const QString &bloc)
{
    const QJsonValue cellule = valeurCase(v, QStringLiteral("cell"));
    return cellule.isNull() || cellule.isUndefined() || (cellule.isString() && cellule.toString() == bloc);
}

// One clue as read: its text, where it stands and the answer it announces.
struct IndiceLu
{
    QString texte;
    QPoint location;
    bool horizontal = true;
    std::optional<QPoint> premiere; // the first cell, when the clue names it
    int ordre = 0;                  // in the file
};

struct Grille
{
    int L = 0;
    int H = 0;
    std::vector<bool> blocs;
    bool bloc(int c, int r) const { return blocs[std::size_t(r * L + c)]; }
    bool ouverte(int c, int r) const { return c >= 0 && r >= 0 && c < L && r < H && !bloc(c, r); }
};

QPoint positionLue(const QJsonValue &v, const Grille &g, const QString &quoi)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2)
        refuser(QStringLiteral("%1 doit être une position [colonne, ligne].").arg(quoi));
    return QPoint(entier(a.at(0), 0, g.L - 1, quoi + QStringLiteral(" (colonne)")),
                  entier(a.at(1), 0, g.H - 1, quoi + QStringLiteral(" (ligne)")));
}

QVector<IndiceLu> indicesLus(const QJsonObject &racine, const Grille &g)
{
    QVector<IndiceLu> indices;
    const QJsonValue clues = racine.value(QStringLiteral("clues"));
    if (clues.isUndefined() || clues.isNull())
        return indices;
    if (!clues.isObject())
        refuser(QStringLiteral("« clues » doit être un objet de listes de définitions."));
    const QJsonObject listes = clues.toObject();
    for (auto it = listes.begin(); it != listes.end(); ++it) {
        // "Across", "Across:Horizontalement": the direction, then a label.
        const QString sens = it.key().section(QLatin1Char(':'), 0, 0).trimmed();
        std::optional<bool> horizontal;
        if (sens.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0)
            horizontal = true;
        else if (sens.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0)
            horizontal = false;
        else if (sens.compare(QLatin1String("Clues"), Qt::CaseInsensitive) != 0)
            refuser(QStringLiteral("La liste de définitions « %1 » n'a pas de sens que des mots fléchés connaissent "
                                   "(Across, Down ou Clues).")
                        .arg(citation(it.key())));
        if (!it.value().isArray())
            refuser(QStringLiteral("La liste « %1 » doit être un tableau.").arg(citation(it.key())));
        const QJsonArray liste = it.value().toArray();
        for (const QJsonValue &v : liste) {
            if (!v.isObject())
                refuser(QStringLiteral("Une définition de la liste « %1 » n'a pas de case (« location ») : "
                                       "ce n'est pas une grille de mots fléchés.")
                            .arg(citation(it.key())));
            const QJsonObject o = v.toObject();
            IndiceLu ind;
            ind.ordre = int(indices.size());
            const QJsonValue texte = o.value(QStringLiteral("clue"));
            if (!texte.isUndefined() && !texte.isNull() && !texte.isString())
                refuser(QStringLiteral("Le texte d'une définition (« clue ») doit être une chaîne."));
            ind.texte = texteHtml(texte.toString()).simplified();
            if (!o.contains(QStringLiteral("location")))
                refuser(QStringLiteral("La définition « %1 » n'a pas de case (« location ») : ce n'est pas une grille "
                                       "de mots fléchés.")
                            .arg(citation(ind.texte)));
            ind.location = positionLue(o.value(QStringLiteral("location")), g, QStringLiteral("« location »"));
            if (!g.bloc(ind.location.x(), ind.location.y()))
                refuser(QStringLiteral("La définition « %1 » est placée sur une case de lettre (%2).")
                            .arg(citation(ind.texte), texteCaseIpuz(ind.location.x(), ind.location.y())));
            QVector<QPoint> cellules;
            if (const QJsonValue cells = o.value(QStringLiteral("cells")); !cells.isUndefined()) {
                if (!cells.isArray())
                    refuser(QStringLiteral("« cells » doit être un tableau de positions."));
                for (const QJsonValue &p : cells.toArray())
                    cellules << positionLue(p, g, QStringLiteral("Une case de « cells »"));
            }
            if (!cellules.isEmpty())
                ind.premiere = cellules.first();
            if (horizontal) {
                ind.horizontal = *horizontal;
            } else if (cellules.size() >= 2) {
                ind.horizontal = cellules[1].y() == cellules[0].y();
            } else {
                refuser(QStringLiteral("La définition « %1 » ne dit pas son sens : ni liste Across ou Down, ni cases.")
                            .arg(citation(ind.texte)));
            }
            indices << ind;
        }
    }
    return indices;
}

// The arrow that announces `ind`, if its answer starts next to its cell.
std::optional<TGenreFleche> flecheIndice(const IndiceLu &ind, const Grille &g)
{
    const QPoint droite = ind.location + QPoint(1, 0);
    const QPoint dessous = ind.location + QPoint(0, 1);
    QPoint premiere;
    if (ind.premiere) {
        premiere = *ind.premiere;
    } else {
        // Where the answer starts is the open neighbour, right first across, below first down.
        const QPoint d1 = ind.horizontal ? droite : dessous;
        const QPoint d2 = ind.horizontal ? dessous : droite;
        premiere = g.ouverte(d1.x(), d1.y()) ? d1 : d2;
    }
    if (premiere == droite)
        return ind.horizontal ? gfD : gfDB;
    if (premiere == dessous)
        return ind.horizontal ? gfBD : gfB;
    return std::nullopt;
}

int rangFleche(std::optional<TGenreFleche> g)
{
    if (!g)
        return 4;
    switch (*g) {
    case gfD: return 0;
    case gfDB: return 1;
    case gfBD: return 2;
    case gfB: return 3;
    }
    return 4;
}

// Another tool's arrow-word, from its standard part.
GridDocument depuisPartieStandard(const QJsonObject &racine, const Grille &g, const QVector<QString> &lettres)
{
    GridDocument doc;
    doc.setColCount(g.L);
    doc.setRowCount(g.H);
    doc.Edit2 = QString::number(g.L);
    doc.Edit3 = QString::number(g.H);
    doc.clearFleches();
    for (int r = 0; r < g.H; ++r)
        for (int c = 0; c < g.L; ++c)
            doc.setCell(c, r, g.bloc(c, r) ? QString() : lettres[r * g.L + c]);

    struct IndicePlace
    {
        IndiceLu lu;
        std::optional<TGenreFleche> fleche;
    };
    std::map<std::pair<int, int>, QVector<IndicePlace>> parCase; // by (row, column)
    for (const IndiceLu &ind : indicesLus(racine, g))
        parCase[{ind.location.y(), ind.location.x()}] << IndicePlace{ind, flecheIndice(ind, g)};

    for (auto &[place, indices] : parCase) {
        const int c = place.second, r = place.first;
        // The cell's clues in the order its arrows read them (D, DB, BD, B).
        std::stable_sort(indices.begin(), indices.end(), [](const IndicePlace &a, const IndicePlace &b) {
            return rangFleche(a.fleche) < rangFleche(b.fleche);
        });
        if (indices.size() > 3)
            refuser(QStringLiteral("La case %1 porte %2 définitions : une case en tient trois au plus.")
                        .arg(texteCaseIpuz(c, r))
                        .arg(indices.size()));
        std::array<QString, 9> boites;
        for (qsizetype k = 0; k < indices.size(); ++k) {
            const QString &texte = indices[k].lu.texte;
            QStringList lignes = texte.isEmpty() ? QStringList{QStringLiteral(" ")} : decouperDefinition(texte, 3);
            if (lignes.isEmpty())
                refuser(QStringLiteral("La définition « %1 » (%2) ne tient pas dans une case : trois lignes de %3 "
                                       "caractères au plus.")
                            .arg(citation(texte), texteCaseIpuz(c, r))
                            .arg(MaxCaracteresLigne));
            for (qsizetype i = 0; i < lignes.size(); ++i)
                boites[std::size_t(k * 3 + i)] = lignes[i];
        }
        const DefinitionComposee composee = ComposerDefinition(boites);
        if (!composee.omises.isEmpty())
            refuser(QStringLiteral("Les définitions de la case %1 ne tiennent pas dans la case : %2 lignes de texte au "
                                   "plus.")
                        .arg(texteCaseIpuz(c, r))
                        .arg(MaxLignesTexte));
        doc.setCell(c, r, texteDefinition(composee.lignes));
        for (const IndicePlace &ip : std::as_const(indices)) {
            if (!ip.fleche)
                continue;
            if (doc.NbFleches() >= MaxFleches)
                refuser(messageTropDeFleches(doc.NbFleches() + 1));
            TImg f;
            f.Tag = *ip.fleche;
            const QPoint p = positionFleche(*ip.fleche, c, r);
            f.Left = p.x();
            f.Top = p.y();
            doc.Fleches.append(f);
        }
    }
    // A block no clue stands in is a clue cell still to write.
    for (int r = 0; r < g.H; ++r)
        for (int c = 0; c < g.L; ++c)
            if (g.bloc(c, r) && doc.cell(c, r).isEmpty())
                doc.setCell(c, r, definitionAEcrire(1));
    return doc;
}

QString chaine(const QJsonValue &v, const QString &quoi)
{
    if (!v.isString())
        refuser(QStringLiteral("%1 doit être une chaîne.").arg(quoi));
    return v.toString();
}

// Kelvano's own puzzle from its extension, over the standard part's size
// and letters. Nothing when the extension cannot be what Kelvano wrote.
std::optional<GridDocument> depuisExtension(const QJsonObject &ext, const Grille &g, const QVector<QString> &lettres)
{
    if (ext.value(QStringLiteral("version")).toInt() != 1)
        return std::nullopt;
    GridDocument doc;
    doc.setColCount(g.L);
    doc.setRowCount(g.H);
    doc.clearFleches();
    const QString encodage = ext.value(QStringLiteral("encodage")).toString();
    for (FileEncoding e : {FileEncoding::Windows1252, FileEncoding::Utf8Bom, FileEncoding::Utf16LE, FileEncoding::Utf16BE})
        if (encodage == QLatin1String(nomEncodage(e)))
            doc.encoding = e;

    // The header as the file had it: the removed markers, then the boxes.
    const QJsonArray entete = ext.value(QStringLiteral("entete")).toArray();
    if (entete.size() != 7)
        return std::nullopt;
    QStringList t;
    for (const QJsonValue &v : entete)
        t << chaine(v, QStringLiteral("L'en-tête Kelvano"));
    const std::optional<int> effacees = convertirEntier(t[0]);
    const std::optional<int> rangs = convertirEntier(t[1]);
    const std::optional<int> colonnes = convertirEntier(t[2]);
    if (!effacees || !rangs || !colonnes || std::clamp(*rangs, 1, TailleMax) != g.H
        || std::clamp(*colonnes, 1, TailleMax) != g.L)
        return std::nullopt;
    doc.NbEffacees = *effacees;
    doc.Edit3 = t[1];
    doc.Edit2 = t[2];
    PictureOverlay &im = doc.image;
    int boites[4];
    for (int k = 0; k < 4; ++k) {
        const std::optional<int> v = convertirEntier(t[3 + k]);
        if (!v)
            return std::nullopt;
        boites[k] = std::clamp(*v, 0, 99);
    }
    im.Edit4 = t[3];
    im.Edit1 = t[4];
    im.Edit6 = t[5];
    im.Edit5 = t[6];
    im.Left = boites[2] * Pas - 71;
    im.Top = boites[3] * Pas - 30;
    im.Width = boites[0] * Pas;
    im.Height = boites[1] * Pas;

    for (int r = 0; r < g.H; ++r)
        for (int c = 0; c < g.L; ++c)
            doc.setCell(c, r, g.bloc(c, r) ? QStringLiteral(" ") : lettres[r * g.L + c]);
    auto cellules = [&](const QString &nom, bool definitions) {
        for (const QJsonValue &v : ext.value(nom).toArray()) {
            const QJsonArray a = v.toArray();
            if (a.size() != 3)
                return false;
            const int c = entier(a.at(0), 0, g.L - 1, QStringLiteral("Une case Kelvano"));
            const int r = entier(a.at(1), 0, g.H - 1, QStringLiteral("Une case Kelvano"));
            const QString texte = chaine(a.at(2), QStringLiteral("Le texte d'une case Kelvano"));
            if (estDefinition(texte) != definitions)
                return false;
            doc.setCell(c, r, texte);
        }
        return true;
    };
    if (!cellules(QStringLiteral("definitions"), true) || !cellules(QStringLiteral("lettres"), false))
        return std::nullopt;

    const QJsonArray fleches = ext.value(QStringLiteral("fleches")).toArray();
    if (fleches.size() > MaxFleches)
        refuser(messageTropDeFleches(int(fleches.size())));
    for (const QJsonValue &v : fleches) {
        const QJsonArray a = v.toArray();
        if (a.size() != 5)
            return std::nullopt;
        const QString ligne = chaine(a.at(0), QStringLiteral("Le genre d'une flèche"));
        const std::optional<int> tag = convertirEntier(ligne);
        if (!tag)
            return std::nullopt;
        TImg f;
        f.Tag = *tag;
        f.SansImage = genreFleche(f) && !genreFleche(ligne);
        f.Left = entier(a.at(1), INT_MIN, INT_MAX, QStringLiteral("Une flèche"));
        f.Top = entier(a.at(2), INT_MIN, INT_MAX, QStringLiteral("Une flèche"));
        f.Idx = entier(a.at(3), INT_MIN, INT_MAX, QStringLiteral("Une flèche"));
        f.Visible = entier(a.at(4), 0, 1, QStringLiteral("Une flèche")) != 0;
        doc.Fleches.append(f);
    }

    if (const QJsonValue v = ext.value(QStringLiteral("image")); v.isObject()) {
        const QJsonObject o = v.toObject();
        const QString nom = chaine(o.value(QStringLiteral("nom")), QStringLiteral("Le nom de l'image"));
        if (!nomImageValide(nom))
            refuser(messageNomImageIncorrect(nom));
        const QByteArray octets =
            QByteArray::fromBase64(chaine(o.value(QStringLiteral("donnees")), QStringLiteral("L'image")).toLatin1());
        QString suffixe = chaine(o.value(QStringLiteral("suffixe")), QStringLiteral("Le type de l'image")).toLower();
        QString erreur;
        const QImage image = decoderImage(octets, suffixe, &erreur);
        if (image.isNull())
            refuser(QStringLiteral("L'image de la grille est illisible : %1").arg(erreur));
        doc.NomImage = nom;
        im.Shown = true;
        im.picture = image;
        im.fileBytes = octets;
        im.fileSuffix = suffixe;
    }
    const QJsonArray couleurs = ext.value(QStringLiteral("couleurs")).toArray();
    if (couleurs.size() != 2)
        return std::nullopt;
    doc.CouleurTexte = Couleur(qint32(entier(couleurs.at(0), INT_MIN, INT_MAX, QStringLiteral("Une couleur"))));
    doc.CouleurFond = Couleur(qint32(entier(couleurs.at(1), INT_MIN, INT_MAX, QStringLiteral("Une couleur"))));
    return doc;
}

} // namespace

QJsonObject partieStandardIpuz(const GridDocument &doc)
{
    const CarteGrille carte(doc);
    const int L = carte.colonnes();
    const int H = carte.rangs();
    QJsonArray puzzle, solution;
    for (int r = 0; r < H; ++r) {
        QJsonArray rangP, rangS;
        for (int c = 0; c < L; ++c) {
            if (!carte.ouverte(c, r)) {
                rangP.append(Bloc);
                rangS.append(Bloc);
                continue;
            }
            rangP.append(0);
            const QChar l = carte.lettre(c, r);
            rangS.append(l == QLatin1Char('?') ? QString() : QString(l));
        }
        puzzle.append(rangP);
        solution.append(rangS);
    }
    QJsonArray across, down;
    for (const ReponseGrille &rep : reponsesGrille(doc)) {
        if (!rep.lie())
            continue;
        const Emplacement &e = rep.emplacement;
        QJsonArray cells;
        for (int i = 0; i < e.longueur; ++i)
            cells.append(position(e.cellule(i).x(), e.cellule(i).y()));
        QJsonObject clue{{QStringLiteral("clue"), indiceEnUneLigne(rep.lignes).toHtmlEscaped()},
                         {QStringLiteral("location"), position(rep.caseDefinition->x(), rep.caseDefinition->y())},
                         {QStringLiteral("cells"), cells}};
        if (rep.complet())
            clue.insert(QStringLiteral("answer"), rep.mot);
        (e.horizontal ? across : down).append(clue);
    }
    return QJsonObject{
        {QStringLiteral("dimensions"), QJsonObject{{QStringLiteral("width"), L}, {QStringLiteral("height"), H}}},
        {QStringLiteral("puzzle"), puzzle},
        {QStringLiteral("solution"), solution},
        {QStringLiteral("clues"), QJsonObject{{QStringLiteral("Across"), across}, {QStringLiteral("Down"), down}}},
    };
}

QByteArray ecrireIpuz(const GridDocument &doc, const QString &titre)
{
    // What the puzzle file would hold, as the save writes it.
    GridDocument copie = doc;
    const QStringList lignes = lignesGrille(copie);
    const CarteGrille carte(copie);

    QJsonArray definitions, lettres;
    for (int r = 0; r < copie.RowCount(); ++r) {
        for (int c = 0; c < copie.ColCount(); ++c) {
            const QString &texte = copie.cell(c, r);
            if (estDefinition(texte)) {
                definitions.append(QJsonArray{c, r, texte});
                continue;
            }
            // Only the letters the standard part does not give as they are.
            const QChar l = carte.ouverte(c, r) ? carte.lettre(c, r) : QChar(u'?');
            const QString implicite = l == QLatin1Char('?') ? QStringLiteral(" ") : QString(l);
            if (texte != implicite)
                lettres.append(QJsonArray{c, r, texte});
        }
    }
    QJsonArray fleches;
    for (int k = 1; k <= copie.NbFleches(); ++k) {
        const TImg &f = copie.Fleches[k];
        fleches.append(QJsonArray{ligneGenreFleche(f), f.Left, f.Top, f.Idx, f.Visible ? 1 : 0});
    }
    QJsonObject ext{
        {QStringLiteral("version"), 1},
        {QStringLiteral("encodage"), QLatin1String(nomEncodage(copie.encoding))},
        {QStringLiteral("entete"), QJsonArray::fromStringList(lignes.mid(1, 7))},
        {QStringLiteral("definitions"), definitions},
        {QStringLiteral("lettres"), lettres},
        {QStringLiteral("fleches"), fleches},
        {QStringLiteral("couleurs"), QJsonArray{qint32(copie.CouleurTexte), qint32(copie.CouleurFond)}},
    };
    // The picture goes with it when the puzzle file would name it.
    if (const QString nom = lignes.at(lignes.size() - 3); nom != QLatin1String("0")) {
        QByteArray octets = copie.image.fileBytes;
        QString suffixe = copie.image.fileSuffix;
        if (octets.isEmpty()) {
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            copie.image.picture.save(&tampon, "PNG");
            suffixe = QStringLiteral("png");
        }
        ext.insert(QStringLiteral("image"), QJsonObject{{QStringLiteral("nom"), nom},
                                                        {QStringLiteral("suffixe"), suffixe},
                                                        {QStringLiteral("donnees"), QString::fromLatin1(octets.toBase64())}});
    }

    const QJsonObject standard = partieStandardIpuz(copie);
    QByteArray s = "{\n";
    s += "  \"version\": \"http://ipuz.org/v2\",\n";
    s += "  \"kind\": [" + cle(GenreIpuzFleches) + "],\n";
    s += "  \"origin\": \"Kelvano\",\n";
    if (!titre.isEmpty())
        s += "  \"title\": " + cle(titre.toHtmlEscaped()) + ",\n";
    s += "  \"block\": \"#\",\n  \"empty\": 0,\n  \"clueplacement\": \"blocks\",\n";
    s += "  \"dimensions\": " + compact(standard.value(QStringLiteral("dimensions"))) + ",\n";
    s += "  \"puzzle\": " + lignesTableau(standard.value(QStringLiteral("puzzle")).toArray(), "  ") + ",\n";
    s += "  \"solution\": " + lignesTableau(standard.value(QStringLiteral("solution")).toArray(), "  ") + ",\n";
    const QJsonObject clues = standard.value(QStringLiteral("clues")).toObject();
    s += "  \"clues\": {\n";
    s += "    \"Across\": " + lignesTableau(clues.value(QStringLiteral("Across")).toArray(), "    ") + ",\n";
    s += "    \"Down\": " + lignesTableau(clues.value(QStringLiteral("Down")).toArray(), "    ") + "\n  },\n";
    s += "  " + cle(CleKelvanoIpuz) + ": {\n";
    for (auto it = ext.begin(); it != ext.end(); ++it) {
        const bool liste = it.key() == QLatin1String("definitions") || it.key() == QLatin1String("lettres")
                           || it.key() == QLatin1String("fleches");
        s += "    " + cle(it.key()) + ": "
             + (liste && !it.value().toArray().isEmpty() ? lignesTableau(it.value().toArray(), "    ")
                                                         : compact(it.value()));
        s += std::next(it) != ext.end() ? ",\n" : "\n";
    }
    s += "  }\n}\n";
    return s;
}

QString exporterIpuz(const GridDocument &doc, const QString &titre, const QString &chemin)
{
    return ecrireFichierEntier(chemin, ecrireIpuz(doc, titre));
}

LectureIpuz lireIpuz(const QByteArray &octets)
{
    LectureIpuz resultat;
    try {
        QByteArray json = octets;
        // ipuz 1 allowed the JSONP form ipuz({...}).
        if (const QByteArray t = json.trimmed(); t.startsWith("ipuz(") && t.endsWith(')'))
            json = t.mid(5, t.size() - 6);
        QJsonParseError erreur;
        const QJsonDocument document = QJsonDocument::fromJson(json, &erreur);
        if (erreur.error != QJsonParseError::NoError)
            refuser(QStringLiteral("Ce n'est pas un fichier ipuz lisible : le JSON est incorrect à l'octet %1.")
                        .arg(erreur.offset + 1));
        if (!document.isObject())
            refuser(QStringLiteral("Ce n'est pas un fichier ipuz : il ne contient pas d'objet JSON."));
        const QJsonObject racine = document.object();
        const QString version = racine.value(QStringLiteral("version")).toString();
        if (!version.startsWith(QLatin1String("http://ipuz.org/v")))
            refuser(QStringLiteral("Ce n'est pas un fichier ipuz : sa version (« version ») manque."));

        QStringList genres;
        const QJsonValue kind = racine.value(QStringLiteral("kind"));
        for (const QJsonValue &k : kind.isArray() ? kind.toArray() : QJsonArray{kind})
            genres << k.toString();
        const bool fleches = std::any_of(genres.cbegin(), genres.cend(), [](const QString &k) {
            return k.startsWith(QLatin1String("http://ipuz.org/crossword/arrowword"));
        });
        if (!fleches) {
            const QString nom = genres.join(QStringLiteral(", "));
            refuser(QStringLiteral("Ce fichier ipuz est du genre « %1 » : Kelvano n'importe que les mots fléchés "
                                   "(%2).")
                        .arg(citation(nom.isEmpty() ? QStringLiteral("aucun") : nom), GenreIpuzFleches));
        }

        const QJsonObject dimensions = racine.value(QStringLiteral("dimensions")).toObject();
        Grille g;
        g.L = entier(dimensions.value(QStringLiteral("width")), 1, TailleMax,
                     QStringLiteral("La largeur de la grille (« dimensions »)"));
        g.H = entier(dimensions.value(QStringLiteral("height")), 1, TailleMax,
                     QStringLiteral("La hauteur de la grille (« dimensions »)"));
        const QString bloc = racine.contains(QStringLiteral("block"))
                                 ? chaine(racine.value(QStringLiteral("block")), QStringLiteral("« block »"))
                                 : Bloc;
        auto tableau = [&g](const QJsonValue &v, const QString &nom) {
            const QJsonArray rangs = v.toArray();
            if (!v.isArray() || rangs.size() != g.H)
                refuser(QStringLiteral("« %1 » doit avoir %2 lignes.").arg(nom).arg(g.H));
            for (const QJsonValue &rang : rangs)
                if (!rang.isArray() || rang.toArray().size() != g.L)
                    refuser(QStringLiteral("Chaque ligne de « %1 » doit avoir %2 cases.").arg(nom).arg(g.L));
            return rangs;
        };
        const QJsonArray puzzle = tableau(racine.value(QStringLiteral("puzzle")), QStringLiteral("puzzle"));
        g.blocs.resize(std::size_t(g.L * g.H));
        for (int r = 0; r < g.H; ++r)
            for (int c = 0; c < g.L; ++c)
                g.blocs[std::size_t(r * g.L + c)] = estBloc(puzzle.at(r).toArray().at(c), bloc);

        QVector<QString> lettres(g.L * g.H);
        if (const QJsonValue s = racine.value(QStringLiteral("solution")); !s.isUndefined() && !s.isNull()) {
            const QJsonArray solution = tableau(s, QStringLiteral("solution"));
            for (int r = 0; r < g.H; ++r) {
                for (int c = 0; c < g.L; ++c) {
                    if (g.bloc(c, r))
                        continue;
                    const QJsonValue v = valeurCase(solution.at(r).toArray().at(c), QStringLiteral("value"));
                    if (!v.isString())
                        continue; // no letter given
                    const QString t = v.toString().trimmed();
                    if (t.size() > 1)
                        refuser(QStringLiteral("La case %1 de la solution contient « %2 » : une case de Kelvano "
                                               "tient une seule lettre.")
                                    .arg(texteCaseIpuz(c, r), citation(t)));
                    // A letter cell's own value, even when it reads like a block.
                    lettres[r * g.L + c] = t.toUpper();
                }
            }
        }

        // Kelvano's own file: its extension, as long as the standard part
        // still says what it would say of that puzzle (no other tool edited it).
        const QJsonValue ext = racine.value(CleKelvanoIpuz);
        std::optional<GridDocument> propre;
        if (ext.isObject()) {
            QVector<QString> vides(g.L * g.H, QStringLiteral(" "));
            for (int i = 0; i < vides.size(); ++i)
                if (!lettres[i].isEmpty())
                    vides[i] = lettres[i];
            propre = depuisExtension(ext.toObject(), g, vides);
            if (propre) {
                const QJsonObject attendu = partieStandardIpuz(*propre);
                for (auto it = attendu.begin(); it != attendu.end() && propre; ++it)
                    if (racine.value(it.key()) != it.value())
                        propre.reset();
            }
        }
        resultat.document = propre ? std::move(*propre) : depuisPartieStandard(racine, g, lettres);
        resultat.ok = true;
    } catch (const ErreurIpuz &e) {
        resultat = LectureIpuz();
        resultat.erreur = e.message;
    }
    return resultat;
}

} // namespace kelvano
