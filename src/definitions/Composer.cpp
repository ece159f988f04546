#include "Composer.h"

#include "document/GridDocument.h"

#include <algorithm>
#include <vector>

namespace kelvano {

namespace {

// Works on the preview the way the dialog's list box does: a line index past
// the last reads as the empty text.
QString ligne(const QStringList &lignes, int i)
{
    return i < lignes.size() ? lignes.at(i) : QString();
}

// A line as the author can read it in a message.
QString montrer(const QString &l)
{
    if (l == LigneTrait)
        return QStringLiteral("le trait de séparation");
    if (!l.isEmpty() && l.count(QLatin1Char(' ')) == l.size())
        return l.size() == 1 ? QStringLiteral("une ligne d'un espace")
                             : QStringLiteral("une ligne blanche de %1 espaces").arg(l.size());
    if (l.isEmpty())
        return QStringLiteral("une ligne vide");
    return QStringLiteral("« %1 »").arg(l);
}

// The changes from `avant` to `apres` (line lists), as the longest common
// run of lines leaves them: per place, the lines dropped, then those added,
// a dropped line and an added one at one place told as one altered line.
// Dropped lines listed in `omises` are left out (the caller says them).
QStringList changementsLignes(const QStringList &avant, const QStringList &apres, QStringList omises,
                              bool sansFinDeLigne)
{
    const qsizetype n = avant.size();
    const qsizetype m = apres.size();
    // commun[i][j]: longest common run of avant[i..] and apres[j..].
    std::vector<std::vector<int>> commun(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            commun[i][j] = avant[i] == apres[j] ? commun[i + 1][j + 1] + 1
                                                : std::max(commun[i + 1][j], commun[i][j + 1]);
    QStringList changements;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && avant[i] == apres[j]) {
            ++i;
            ++j;
            continue;
        }
        QStringList retirees, ajoutees;
        const qsizetype premiere = i;
        const qsizetype premiereApres = j;
        while ((i < n || j < m) && !(i < n && j < m && avant[i] == apres[j])) {
            if (j < m && (i == n || commun[i][j + 1] >= commun[i + 1][j]))
                ajoutees << apres[j++];
            else
                retirees << avant[i++];
        }
        for (qsizetype k = 0; k < std::max(retirees.size(), ajoutees.size()); ++k) {
            if (k < retirees.size() && k < ajoutees.size()) {
                changements << QStringLiteral("ligne %1 : %2 devient %3")
                                   .arg(premiere + k + 1).arg(montrer(retirees[k]), montrer(ajoutees[k]));
            } else if (k < retirees.size()) {
                if (!omises.removeOne(retirees[k]))
                    changements << QStringLiteral("ligne %1 : %2 disparaît").arg(premiere + k + 1).arg(montrer(retirees[k]));
            } else {
                changements << QStringLiteral("ligne %1 : %2 s'ajoute").arg(premiereApres + k + 1).arg(montrer(ajoutees[k]));
            }
        }
    }
    if (sansFinDeLigne && !apres.isEmpty())
        changements << QStringLiteral("la dernière ligne reçoit son retour à la ligne");
    return changements;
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
    std::array<bool, 9> lu{};
    auto lire = [&r, &lu](int i) -> const QString & {
        lu[std::size_t(i)] = true;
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
    for (std::size_t i = 0; i < lu.size(); ++i)
        if (!lu[i] && !r.textes[i].isEmpty())
            r.omises.append(r.textes[i]);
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

QStringList lignesDefinition(const QString &texteCellule)
{
    QString texte = texteCellule;
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lignes = texte.split(QLatin1Char('\n'));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast(); // the CR LF ending the last line
    return lignes;
}

QList<QStringList> blocsDefinition(const QStringList &lignes)
{
    QList<QStringList> blocs{{}};
    for (const QString &l : std::as_const(lignes)) {
        if (l == LigneTrait)
            blocs.append(QStringList());
        else
            blocs.last().append(l);
    }
    blocs.removeIf([](const QStringList &b) { return b.isEmpty(); });
    return blocs;
}

DefinitionDecomposee DecomposerDefinition(const QString &texteCellule)
{
    DefinitionDecomposee r;
    const QStringList lignes = lignesDefinition(texteCellule);
    QList<QStringList> blocs = blocsDefinition(lignes);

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
    const QStringList recomposees = ComposerDefinition(r.textes).lignes;
    r.exacte = texteDefinition(recomposees) == texteCellule;
    if (!r.exacte)
        r.changements = changementsLignes(lignes, recomposees, r.omises, !texteCellule.endsWith(QLatin1Char('\n')));
    return r;
}

} // namespace kelvano
