#include "CarteGrille.h"

#include "dictionary/PliageMots.h"

namespace kelvano {

bool celluleSousImage(const GridDocument &doc, int c, int r)
{
    const PictureOverlay &o = doc.image;
    if (!o.Shown)
        return false;
    const QRect bloc(o.contentLeft(), o.contentTop(), o.Width, o.Height);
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
            if (estDefinition(texte))
                g = Definition;
            else if (celluleSousImage(doc, c, r))
                g = Image;
            if (g != Lettre || texte.isEmpty() || texte == QLatin1String(" "))
                continue;
            const QString plie = plierMot(texte);
            m_lettres[index(c, r)] = plie.size() == 1 ? plie.front() : texte.front();
        }
    }
}

} // namespace kelvano
