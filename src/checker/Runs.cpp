/*
 * Turns a grid document into a map of letters, definitions and picture cells, and finds the
 * answers as runs of open cells in it. CarteGrille copies what it needs when built, so a map does
 * not follow later edits. The run functions rely on ouverte() being false outside the grid, which
 * makes the edge end a run just as a definition does. The arrow functions convert between a
 * marker's pixels and its cell, each undoing the other's offset.
 */
#include "Runs.h"

#include "dictionary/WordFolding.h"

namespace kelvano {

bool celluleSousImage(const GridDocument &doc, int c, int r)
{
    const PictureOverlay &o = doc.image;
    if (!o.Shown)
        return false;
    const QRect bloc(o.contentLeft(), o.contentTop(), o.Width, o.Height);
    // Testing the centre assigns a partly covered cell to the picture only if its middle is
    // covered.
    return bloc.contains(QPoint(c * Pas + LargeurCase / 2, r * Pas + LargeurCase / 2));
}

CarteGrille::CarteGrille(const GridDocument &doc)
    : m_colonnes(doc.ColCount()), m_rangs(doc.RowCount())
{
    m_genre.resize(std::size_t(m_colonnes) * std::size_t(m_rangs), Lettre);
    m_lettres.resize(m_genre.size(), QLatin1Char('?'));
    for (int r = 0; r < m_rangs; ++r) {
        for (int c = 0; c < m_colonnes; ++c) {
            const QString &texte = doc.cell(c, r);
            Genre &g = m_genre[index(c, r)];
            // The definition test comes first, so a definition cell under the picture remains a
            // definition.
            if (estDefinition(texte))
                g = Definition;
            else if (celluleSousImage(doc, c, r))
                g = Image;
            if (g != Lettre || texte.isEmpty() || texte == QLatin1String(" "))
                continue;
            const QString plie = plierMot(texte);
            // Folding that does not yield exactly one character falls back on the first character
            // typed; texte is known not to be empty here.
            m_lettres[index(c, r)] = plie.size() == 1 ? plie.front() : texte.front();
        }
    }
}

QVector<Emplacement> emplacements(const CarteGrille &carte)
{
    QVector<Emplacement> liste;
    for (const bool horizontal : {true, false}) {
        const int lignes = horizontal ? carte.rangs() : carte.colonnes();
        const int longueurLigne = horizontal ? carte.colonnes() : carte.rangs();
        for (int ligne = 0; ligne < lignes; ++ligne) {
            int debut = -1;
            // The loop goes one step past the line so that a run reaching the edge is closed too.
            // In a line of 5 with a definition at 2, the runs are 0-1, closed at i = 2, and 3-4,
            // closed at i = 5. Single cells are dropped.
            for (int i = 0; i <= longueurLigne; ++i) {
                const int c = horizontal ? i : ligne;
                const int r = horizontal ? ligne : i;
                const bool ouverte = i < longueurLigne && carte.ouverte(c, r);
                if (ouverte && debut < 0)
                    debut = i;
                if (!ouverte && debut >= 0) {
                    if (i - debut >= 2) {
                        Emplacement e;
                        e.horizontal = horizontal;
                        e.col = horizontal ? debut : ligne;
                        e.row = horizontal ? ligne : debut;
                        e.longueur = i - debut;
                        liste.append(e);
                    }
                    debut = -1;
                }
            }
        }
    }
    return liste;
}

QString motifEmplacement(const CarteGrille &carte, const Emplacement &e)
{
    QString motif(e.longueur, Qt::Uninitialized);
    for (int i = 0; i < e.longueur; ++i) {
        const QPoint p = e.cellule(i);
        motif[i] = carte.lettre(p.x(), p.y());
    }
    return motif;
}

std::optional<Emplacement> emplacementEn(const CarteGrille &carte, int c, int r, bool horizontal)
{
    if (!carte.ouverte(c, r))
        return std::nullopt;
    const int dx = horizontal ? 1 : 0;
    const int dy = horizontal ? 0 : 1;
    int c0 = c, r0 = r;
    // Walks back to the run's first cell, then counts forward from there, so any cell of a run
    // gives the same result.
    while (carte.ouverte(c0 - dx, r0 - dy)) {
        c0 -= dx;
        r0 -= dy;
    }
    int n = 0;
    while (carte.ouverte(c0 + n * dx, r0 + n * dy))
        ++n;
    if (n < 2)
        return std::nullopt;
    Emplacement e;
    e.horizontal = horizontal;
    e.col = c0;
    e.row = r0;
    e.longueur = n;
    return e;
}

namespace {

// Each kind's pixel offset from its cell's top-left corner.
QPoint decalageFleche(TGenreFleche g)
{
    switch (g) {
    case gfD: return {LargeurCase, 4};
    case gfDB: return {LargeurCase, 30};
    case gfB: return {10, LargeurCase};
    case gfBD: return {40, LargeurCase};
    }
    return {};
}

} // namespace

QPoint positionFleche(TGenreFleche g, int c, int r)
{
    return QPoint(c * Pas, r * Pas) + decalageFleche(g);
}

PlaceFleche placeFleche(TGenreFleche g, int c, int r)
{
    // The first direction picks the neighbour, the last the way the answer runs: DB from (2, 3)
    // targets (3, 3) and reads down.
    const bool aDroite = g == gfD || g == gfDB;
    PlaceFleche p;
    p.cellule = QPoint(c, r);
    p.cible = aDroite ? QPoint(c + 1, r) : QPoint(c, r + 1);
    p.horizontal = g == gfD || g == gfBD;
    return p;
}

std::optional<PlaceFleche> placeFleche(const TImg &f)
{
    if (f.Tag < gfD || f.Tag > gfBD)
        return std::nullopt;
    const TGenreFleche g = TGenreFleche(f.Tag);
    const QPoint d = decalageFleche(g);
    // Reverses positionFleche: a D marker at Left = 2 * Pas + LargeurCase, Top = 4 leaves (2 *
    // Pas, 0), hence cell (2, 0).
    const int x = f.Left - d.x();
    const int y = f.Top - d.y();
    // Placed markers sit at whole cells; a marker whose pixels match no cell
    // (negative or between two) belongs to none.
    if (x < 0 || y < 0 || x % Pas != 0 || y % Pas != 0)
        return std::nullopt;
    return placeFleche(g, x / Pas, y / Pas);
}

} // namespace kelvano
