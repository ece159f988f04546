#include "FormatGrille.h"

#include "document/Conversions.h"
#include "document/GenreFleche.h"
#include "document/LignesTexte.h"

#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace kelvano {

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool estFinDeLigne(QChar c) { return c == u'\r' || c == u'\n'; }

// A box text the reader can take back and that gives `attendu` once clamped;
// otherwise the value itself (a box emptied while being retyped).
QString texteTaille(const QString &texte, int attendu)
{
    const std::optional<int> v = convertirEntier(texte);
    if (v && std::clamp(*v, 1, TailleMax) == attendu)
        return texte;
    return QString::number(attendu);
}

QString texteBoiteImage(const QString &texte, int deduit)
{
    return convertirEntier(texte) ? texte : QString::number(deduit);
}

void ajouterDefinition(QStringList &lignes, const QString &texte)
{
    QStringList propres;
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !estFinDeLigne(texte[i]))
            continue;
        if (i == n && debut == n)
            break; // the text ended with its line break
        propres.append(texte.mid(debut, i - debut));
        if (i < n && texte[i] == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    for (QString &l : propres) {
        l.replace(QChar(0), QLatin1Char(' '));
        // A line of 0 or 1 characters would end the definition on reading.
        while (l.size() < 2)
            l += QLatin1Char(' ');
        lignes.append(l);
    }
    lignes.append(QString()); // the definition's end line
}

// How much of a long line is read before deciding it cannot be what is
// expected: enough characters for a message's quotation in any encoding.
constexpr qsizetype ApercuLigne = 4 * 64;
// The only start of a long integer: sign, prefix and zeros.
const QRegularExpression zerosDeTete(QStringLiteral("^[+-]?(\\$|0[xX])?0+$"));

// An internal stop of the reader with the message to show.
struct ErreurLecture
{
    QString message;
};

} // namespace

QString nomSansDossier(const QString &nom)
{
    const qsizetype barre = std::max(nom.lastIndexOf(QLatin1Char('/')), nom.lastIndexOf(QLatin1Char('\\')));
    return nom.mid(barre + 1);
}

bool nomImageValide(const QString &nom)
{
    // No file system names a file with more characters.
    constexpr qsizetype LongueurNomMax = 255;
    return !nom.isEmpty() && nom.size() <= LongueurNomMax && nom != QLatin1String(".")
           && nom != QLatin1String("..") && nomSansDossier(nom) == nom;
}

bool aUneImage(const GridDocument &doc)
{
    return !doc.image.fileBytes.isEmpty() || !doc.image.picture.isNull();
}

QString messageTropDeFleches(int nombre)
{
    return QStringLiteral("Le fichier annonce %1 flèches, mais une grille n'en contient pas plus de %2")
        .arg(nombre)
        .arg(MaxFleches);
}

QString messageNomImageIncorrect(const QString &nom)
{
    return QStringLiteral("Le nom d'image \"%1\" du fichier n'est pas un nom de fichier valide").arg(citation(nom));
}

QStringList lignesGrille(GridDocument &doc)
{
    QStringList L;
    L.reserve(8 + doc.ColCount() * doc.RowCount() * 4 + doc.NbFleches() * 5 + 3);
    const PictureOverlay &im = doc.image;
    L << QString::number(doc.NbFleches()) << QString::number(doc.NbEffacees)
      << texteTaille(doc.Edit3, doc.RowCount()) << texteTaille(doc.Edit2, doc.ColCount())
      << texteBoiteImage(im.Edit4, qRound(im.Width / double(Pas)))
      << texteBoiteImage(im.Edit1, qRound(im.Height / double(Pas)))
      << texteBoiteImage(im.Edit6, qRound((im.Left + 71) / double(Pas)))
      << texteBoiteImage(im.Edit5, qRound((im.Top + 30) / double(Pas)));

    for (int c = 0; c < doc.ColCount(); ++c) {
        for (int r = 0; r < doc.RowCount(); ++r) {
            const QString &t = doc.cell(c, r);
            if (t.isEmpty()) {
                doc.setCell(c, r, QStringLiteral(" "));
                L << QStringLiteral(" ");
            } else if (t.size() == 1) {
                // A line break or NUL of its own would shift every later cell;
                // it draws as nothing, like a blank.
                const QChar ch = t.front();
                L << (estFinDeLigne(ch) || ch.isNull() ? QStringLiteral(" ") : t);
            } else {
                ajouterDefinition(L, t);
            }
        }
    }

    for (int i = 1; i <= doc.NbFleches(); ++i) {
        const TImg &f = doc.Fleches[i];
        L << ligneGenreFleche(f) << QString::number(f.Left) << QString::number(f.Top)
          << QString::number(f.Idx) << QString(f.Visible ? QStringLiteral("1") : QStringLiteral("0"));
    }

    const QString nom = nomSansDossier(doc.NomImage);
    if (doc.NomImage != QLatin1String("0") && aUneImage(doc) && nomImageValide(nom)) {
        doc.NomImage = nom;
        L << nom;
    } else {
        L << QStringLiteral("0");
    }

    L << QString::number(qint32(doc.CouleurTexte)) << QString::number(qint32(doc.CouleurFond));
    return L;
}

QByteArray ecrireGrille(GridDocument &doc, FileEncoding *utilise)
{
    return encoderLignes(lignesGrille(doc), doc.encoding, utilise);
}

LectureGrille lireGrille(const QByteArray &octets, const GridDocument &courant)
{
    LectureGrille resultat;
    GridDocument &doc = resultat.document;
    try {
        LignesTexte L(octets);

        auto horsLimites = [](qsizetype i) {
            return ErreurLecture{messageIndexHorsLimites(int(std::min<qsizetype>(i, INT_MAX)))};
        };
        auto etendue = [&](qsizetype i) {
            const std::optional<LignesTexte::Etendue> e = L.etendue(i);
            if (!e)
                throw horsLimites(i);
            return *e;
        };
        auto ligne = [&](qsizetype i) {
            std::optional<QString> l = L.ligne(i);
            if (!l)
                throw horsLimites(i);
            return std::move(*l);
        };
        auto entier = [&](qsizetype i) {
            // A line longer than its start can be an integer only with
            // leading zeros (sign and prefix aside): a line of megabytes is
            // read whole only then.
            const LignesTexte::Etendue e = etendue(i);
            QString t = L.texte(e, ApercuLigne);
            if (e.fin - e.debut > ApercuLigne) {
                if (!zerosDeTete.match(t).hasMatch())
                    throw ErreurLecture{messageEntierIncorrect(t)};
                t = L.texte(e);
            }
            const std::optional<int> v = convertirEntier(t);
            if (!v)
                throw ErreurLecture{messageEntierIncorrect(t)};
            return *v;
        };

        doc.encoding = L.encodage();
        doc.Sens = courant.Sens;
        doc.CouleurTexte = courant.CouleurTexte;
        doc.CouleurFond = courant.CouleurFond;

        // Header.
        const int nbFleches = entier(0);
        if (nbFleches > MaxFleches)
            throw ErreurLecture{messageTropDeFleches(nbFleches)};
        doc.NbEffacees = entier(1);
        // The size boxes hold two digits and cap their value at 30.
        auto texteTailleLue = [](int v) {
            return QString::number(v > TailleMax ? TailleMax : v < 0 ? 1 : v);
        };
        const int rangs = entier(2);
        doc.Edit3 = texteTailleLue(rangs);
        doc.setRowCount(rangs);
        const int colonnes = entier(3);
        doc.Edit2 = texteTailleLue(colonnes);
        doc.setColCount(colonnes);
        // The picture boxes hold two digits.
        int boites[4];
        for (int k = 0; k < 4; ++k)
            boites[k] = std::clamp(entier(4 + k), 0, 99);
        PictureOverlay &im = doc.image;
        im.Edit4 = QString::number(boites[0]);
        im.Edit1 = QString::number(boites[1]);
        im.Edit6 = QString::number(boites[2]);
        im.Edit5 = QString::number(boites[3]);
        im.Left = boites[2] * Pas - 71;
        im.Top = boites[3] * Pas - 30;
        im.Width = boites[0] * Pas;
        im.Height = boites[1] * Pas;

        // Cells, column by column. A line of 2 or more characters starts a
        // definition that runs to its empty end line; a line of one
        // character also ends it and is used up.
        qsizetype i = 7;
        for (int c = 0; c < doc.ColCount(); ++c) {
            for (int r = 0; r < doc.RowCount(); ++r) {
                const LignesTexte::Etendue t = etendue(++i);
                const int longueur = L.longueurJusqua2(t);
                if (longueur == 0)
                    continue;
                if (longueur == 1) {
                    doc.setCell(c, r, *L.ligne(i));
                    continue;
                }
                LignesTexte::Etendue derniere = t;
                for (;;) {
                    const LignesTexte::Etendue u = etendue(++i);
                    if (L.longueurJusqua2(u) < 2)
                        break;
                    derniere = u;
                }
                doc.setCell(c, r, L.lignesAvecCrLf(t, derniere));
            }
        }

        // Markers.
        doc.Fleches.reserve(std::max(nbFleches, 0) + 1);
        for (int k = 1; k <= nbFleches; ++k) {
            TImg f;
            f.Tag = entier(++i);
            f.SansImage = genreFleche(f) && !genreFleche(ligne(i));
            f.Left = entier(++i);
            f.Top = entier(++i);
            f.Idx = entier(++i);
            f.Visible = entier(++i) != 0;
            doc.Fleches.append(f);
        }

        // Picture: only ever a file beside the puzzle. An empty line is what
        // a writer that keeps the name of a cancelled picture choice leaves:
        // no picture, like "0".
        // No path, folders included, is longer than Windows' 32767
        // characters: a longer line is not read whole.
        const LignesTexte::Etendue e = etendue(++i);
        if (e.fin - e.debut > 32767)
            throw ErreurLecture{messageNomImageIncorrect(L.texte(e, ApercuLigne))};
        const QString nom = L.texte(e);
        if (nom.isEmpty() || nom == QLatin1String("0")) {
            doc.NomImage = QStringLiteral("0");
            im.Shown = false;
        } else {
            const QString nu = nomSansDossier(nom);
            if (!nomImageValide(nu))
                throw ErreurLecture{messageNomImageIncorrect(nom)};
            doc.NomImage = nu;
            im.Shown = true;
        }

        // Colours: the last two lines, when anything follows the picture line.
        const qsizetype count = L.nombre();
        if (i < count - 1) {
            doc.CouleurTexte = Couleur(entier(count - 2));
            doc.CouleurFond = Couleur(entier(count - 1));
        }
    } catch (const ErreurLecture &e) {
        resultat.ok = false;
        resultat.erreur = e.message;
        resultat.document = GridDocument();
        return resultat;
    }
    resultat.ok = true;
    return resultat;
}

} // namespace kelvano
