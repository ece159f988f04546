#include "Annonce.h"

#include "generation/Disposition.h"

namespace kelvano {

QVector<Annonce> annoncesDisposition(const Disposition &d)
{
    QVector<Annonce> annonces;
    auto lettre = [&d](int c, int r) { return d.genre(c, r) == GenreCase::Lettre; };
    for (const bool horizontal : {true, false}) {
        const int lignes = horizontal ? d.rangs() : d.colonnes();
        const int longueur = horizontal ? d.colonnes() : d.rangs();
        for (int l = 0; l < lignes; ++l) {
            for (int i = 0; i < longueur;) {
                const QPoint debut = horizontal ? QPoint(i, l) : QPoint(l, i);
                int n = 0;
                while (i + n < longueur && (horizontal ? lettre(i + n, l) : lettre(l, i + n)))
                    ++n;
                if (n >= 2) {
                    Annonce a;
                    a.emplacement = Emplacement{horizontal, debut.x(), debut.y(), n};
                    // The cell before the answer in its own direction;
                    // along an edge, the one beside it.
                    const QPoint gauche = debut - QPoint(1, 0);
                    const QPoint dessus = debut - QPoint(0, 1);
                    const QPoint avant = horizontal ? gauche : dessus;
                    a.depuis = d.genre(avant) == GenreCase::Definition ? avant : (horizontal ? dessus : gauche);
                    a.genre = a.depuis == gauche ? (horizontal ? gfD : gfDB) : (horizontal ? gfBD : gfB);
                    annonces << a;
                }
                i += std::max(n, 1);
            }
        }
    }
    return annonces;
}

} // namespace kelvano
