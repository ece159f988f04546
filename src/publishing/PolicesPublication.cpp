/*
 * Chooses the fonts of the publishing output among the families installed. policeDefinition and
 * policeLettre each hand an ordered list of names to police, which lets choisirFamille find the
 * first one present and builds a bold, unhinted font at the reference pixel size.
 */
#include "PolicesPublication.h"

#include <QFontDatabase>

namespace kelvano {

namespace {

// "Nimbus Sans Narrow [urw]" -> "nimbus sans narrow".
QString sansFonderie(const QString &famille)
{
    const qsizetype crochet = famille.indexOf(QLatin1String(" ["));
    return (crochet < 0 ? famille : famille.left(crochet)).trimmed().toLower();
}

QFont police(const QStringList &voulues)
{
    QFont f;
    const QString famille = choisirFamille(voulues, QFontDatabase::families());
    if (famille.isEmpty()) {
        f.setStyleHint(QFont::SansSerif);
        // With no wanted family installed, the generic name and the style hint leave the choice to
        // Qt's font matching.
        f.setFamilies({QStringLiteral("sans-serif")});
    } else {
        f.setFamilies({famille});
    }
    f.setPixelSize(TailleReferencePx);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace

QStringList famillesDefinition()
{
    // Narrow faces come first; the normal widths at the end serve only when none of them is
    // installed.
    return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
            QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
}

QStringList famillesLettre()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
            QStringLiteral("DejaVu Sans")};
}

QString choisirFamille(const QStringList &voulues, const QStringList &disponibles)
{
    // The order of `voulues` decides, not the system's. The name returned is the system's own
    // spelling, foundry included, since that is what QFont has to be given.
    for (const QString &v : voulues) {
        const QString cle = sansFonderie(v);
        for (const QString &d : disponibles)
            if (sansFonderie(d) == cle)
                return d;
    }
    return QString();
}

QFont policeDefinition(const QString &famille)
{
    QStringList voulues = famillesDefinition();
    if (!famille.isEmpty())
        voulues.prepend(famille);
    return police(voulues);
}

QFont policeLettre()
{
    return police(famillesLettre());
}

} // namespace kelvano
