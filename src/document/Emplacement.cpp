#include "Emplacement.h"

namespace kelvano {

QVector<Emplacement> emplacements(const CarteGrille &carte)
{
    QVector<Emplacement> liste;
    for (const bool horizontal : {true, false}) {
        const int lignes = horizontal ? carte.rangs() : carte.colonnes();
        const int longueurLigne = horizontal ? carte.colonnes() : carte.rangs();
        for (int ligne = 0; ligne < lignes; ++ligne) {
            int debut = -1;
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

} // namespace kelvano
