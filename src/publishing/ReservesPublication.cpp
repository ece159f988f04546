#include "ReservesPublication.h"

#include "checker/VerificationGrille.h"

namespace kelvano {

QStringList reservesPublication(const GridDocument &doc)
{
    QStringList reserves;
    for (int r = 0; r < doc.RowCount(); ++r) {
        for (int c = 0; c < doc.ColCount(); ++c) {
            const QString &texte = doc.cell(c, r);
            if (!estDefinition(texte))
                continue;
            const QVector<IndiceCase> indices = indicesDefinition(texte);
            for (qsizetype k = 0; k < indices.size(); ++k) {
                if (!indices[k].aEcrire)
                    continue;
                QString ligne = texteCase(QPoint(c, r));
                if (indices.size() > 1)
                    ligne += QStringLiteral(" (%1 sur %2)").arg(k + 1).arg(indices.size());
                reserves << ligne + QStringLiteral(" : définition à écrire");
            }
        }
    }
    return reserves;
}

QString texteReserves(const QStringList &reserves, int maximum)
{
    QString texte = reserves.size() == 1 ? QStringLiteral("1 définition n'est pas écrite :")
                                         : QStringLiteral("%1 définitions ne sont pas écrites :").arg(reserves.size());
    for (qsizetype i = 0; i < reserves.size() && i < maximum; ++i)
        texte += QStringLiteral("\n") + reserves[i];
    if (reserves.size() > maximum)
        texte += QStringLiteral("\n…");
    return texte;
}

} // namespace kelvano
