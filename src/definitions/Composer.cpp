#include "Composer.h"

#include "document/GridDocument.h"

#include <algorithm>

namespace kelvano {

namespace {

// Works on the preview the way the dialog's list box does: a line index past
// the last reads as the empty text.
QString ligne(const QStringList &lignes, int i)
{
    return i < lignes.size() ? lignes.at(i) : QString();
}

} // namespace

DefinitionComposee ComposerDefinition(const std::array<QString, 9> &textes)
{
    DefinitionComposee r;
    r.textes = textes;
    QStringList &apercu = r.lignes;
    int n = 0; // text lines so far; separators do not count

    // Single-space rule, applied to an edit just before it is used: one space
    // asks for a blank line, and the edit is given the two-space form.
    auto lire = [&r](int i) -> const QString & {
        if (r.textes[std::size_t(i)] == QLatin1String(" "))
            r.textes[std::size_t(i)] = LigneBlanche;
        return r.textes[std::size_t(i)];
    };

    for (int i = 0; i < 3; ++i) {
        const QString &t = lire(i);
        if (!t.isEmpty()) {
            apercu.append(t);
            ++n;
        }
    }

    if (ligne(apercu, 0) == LigneBlanche && ligne(apercu, 1) == LigneBlanche
        && ligne(apercu, 2) == LigneBlanche) {
        // A first clue of blank lines only becomes a fixed blank pair.
        apercu = {QString(28, QLatin1Char(' ')), LigneBlanche};
        n = 2; // no separator follows the pair
    } else if (n > 0) {
        apercu.append(LigneTrait);
    }

    // Once five text lines are there, composition stops: later edits are
    // neither read nor rewritten, and no further separator comes.
    int m = 0; // lines of clue 2
    for (int i = 3; i < 6 && n < MaxLignesTexte; ++i) {
        const QString &t = lire(i);
        if (!t.isEmpty()) {
            apercu.append(t);
            ++n;
            ++m;
        }
    }
    if (n < MaxLignesTexte) {
        if (m > 0)
            apercu.append(LigneTrait);
        for (int i = 6; i < 9 && n < MaxLignesTexte; ++i) {
            const QString &t = lire(i);
            if (!t.isEmpty()) {
                apercu.append(t);
                ++n;
            }
        }
    }

    // A separator appended after the last clue that gave lines, or an edit
    // holding the separator itself, must not start or end the cell.
    if (!apercu.isEmpty() && apercu.first() == LigneTrait)
        apercu.removeFirst();
    if (!apercu.isEmpty() && apercu.last() == LigneTrait)
        apercu.removeLast();
    return r;
}

QString texteDefinition(const QStringList &lignes)
{
    QString texte;
    for (const QString &l : lignes) {
        texte += l;
        texte += QLatin1String("\r\n");
    }
    return texte;
}

QString definitionAEcrire(int n)
{
    std::array<QString, 9> textes;
    for (int i = 0; i < std::clamp(n, 1, 3); ++i)
        textes[std::size_t(i * 3)] = QStringLiteral(" ");
    return texteDefinition(ComposerDefinition(textes).lignes);
}

DefinitionDecomposee DecomposerDefinition(const QString &texteCellule)
{
    DefinitionDecomposee r;
    QString texte = texteCellule;
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lignes = texte.split(QLatin1Char('\n'));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast(); // the CR LF ending the last line

    // The clues as blocks of lines between separators.
    QList<QStringList> blocs{{}};
    for (const QString &l : std::as_const(lignes)) {
        if (l == LigneTrait)
            blocs.append(QStringList());
        else
            blocs.last().append(l);
    }
    blocs.removeIf([](const QStringList &b) { return b.isEmpty(); });

    int indice = 0; // the clue the next block fills
    const QString paireBlanche = QString(28, QLatin1Char(' '));
    if (!blocs.isEmpty() && blocs.first().size() >= 2 && blocs.first().at(0) == paireBlanche
        && blocs.first().at(1) == LigneBlanche) {
        // The blank pair stands for a first clue of three blank lines; no
        // separator follows it, so what comes after it is clue 2.
        r.textes[0] = r.textes[1] = r.textes[2] = QStringLiteral(" ");
        blocs.first().remove(0, 2);
        if (blocs.first().isEmpty())
            blocs.removeFirst();
        indice = 1;
    }
    for (const QStringList &bloc : std::as_const(blocs)) {
        int place = 0;
        for (const QString &l : bloc) {
            if (indice >= 3 || place >= 3 || l.size() > MaxCaracteresLigne) {
                r.omises.append(l);
                continue;
            }
            r.textes[std::size_t(indice * 3 + place)] = l == LigneBlanche ? QStringLiteral(" ") : l;
            ++place;
        }
        ++indice;
    }
    r.exacte = texteDefinition(ComposerDefinition(r.textes).lignes) == texteCellule;
    return r;
}

} // namespace kelvano
