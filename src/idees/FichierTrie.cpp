/*
 * Looks up keys in a sorted text file without parsing it: ouvrir() sets m_debut and m_taille over
 * a mapping, or over a full copy when mapping fails, and lignes() searches those bytes directly.
 * The results are views into that memory, not copies, so they must not outlive the open file.
 */
#include "FichierTrie.h"

#include <cstring>

namespace kelvano {

bool FichierTrie::ouvrir(const QString &chemin)
{
    fermer();
    m_fichier.setFileName(chemin);
    if (!m_fichier.open(QIODevice::ReadOnly)) {
        m_erreur = m_fichier.errorString();
        return false;
    }
    m_taille = qsizetype(m_fichier.size());
    if (m_taille == 0) {
        // Nothing to map: an empty file has no key.
        m_copie = QByteArray("");
        // Points at an empty but non-null buffer, so estOuvert() is true for an empty file.
        m_debut = m_copie.constData();
        return true;
    }
    if (uchar *p = m_fichier.map(0, m_taille)) {
        m_debut = reinterpret_cast<const char *>(p);
        return true;
    }
    m_copie = m_fichier.readAll();
    if (m_copie.size() != m_taille) {
        m_erreur = m_fichier.errorString();
        fermer();
        return false;
    }
    m_debut = m_copie.constData();
    return true;
}

void FichierTrie::fermer()
{
    m_debut = nullptr;
    m_taille = 0;
    m_copie.clear();
    m_fichier.close();
    m_erreur.clear();
}

qsizetype FichierTrie::finLigne(qsizetype debut) const
{
    const void *lf = std::memchr(m_debut + debut, '\n', std::size_t(m_taille - debut));
    return lf ? qsizetype(static_cast<const char *>(lf) - m_debut) : m_taille;
}

QByteArrayView FichierTrie::cleDe(qsizetype debut) const
{
    qsizetype i = debut;
    while (i < m_taille && m_debut[i] != '\t' && m_debut[i] != '\n' && m_debut[i] != '\r')
        ++i;
    return QByteArrayView(m_debut + debut, i - debut);
}

QList<QByteArrayView> FichierTrie::lignes(QByteArrayView cle) const
{
    QList<QByteArrayView> trouvees;
    // An empty key would otherwise match blank lines, whose key is empty too.
    if (!m_debut || cle.isEmpty())
        return trouvees;
    // The first line whose key is not below `cle`: `bas` and `haut` are
    // always line starts (or the end).
    qsizetype bas = 0, haut = m_taille;
    // With "AB\t1\nAC\t2\n" and key AC, the middle 5 is already a line start and not below AC, so
    // haut becomes 5; the next middle, 2, steps back to 0, AB is below AC, and bas becomes 5,
    // where the search ends. A last line without a newline would put bas one past the end, hence
    // the std::min.
    while (bas < haut) {
        qsizetype milieu = bas + (haut - bas) / 2;
        while (milieu > bas && m_debut[milieu - 1] != '\n')
            --milieu;
        if (cleDe(milieu) < cle)
            bas = std::min(finLigne(milieu) + 1, m_taille);
        else
            haut = milieu;
    }
    for (qsizetype debut = bas; debut < m_taille;) {
        const QByteArrayView k = cleDe(debut);
        if (k != cle)
            break;
        const qsizetype fin = finLigne(debut);
        qsizetype champs = debut + k.size() + 1;
        qsizetype finChamps = fin;
        if (finChamps > debut && m_debut[finChamps - 1] == '\r')
            --finChamps;
        // A line with no tab has nothing after its key: for "AB\r\n" champs is 3 but finChamps is
        // 2, and the clamp gives an empty view instead of a negative length.
        champs = std::min(champs, finChamps);
        trouvees << QByteArrayView(m_debut + champs, finChamps - champs);
        debut = fin + 1;
    }
    return trouvees;
}

} // namespace kelvano
