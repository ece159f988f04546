/*
 * Checks one grid file from the command line: it reads the arguments, the grid, the author's words
 * and the word index, then runs verifierGrille. Problems go to one stream, while failures and the
 * closing count go to the other, so the list can be used on its own.
 */
#include "CommandeVerifier.h"

#include "app/LigneDeCommande.h"
#include "checker/VerificationGrille.h"
#include "dictionary/MesMots.h"
#include "dictionary/IndexMots.h"
#include "document/FichierGrille.h"

#include <QTextStream>

namespace kelvano {

int executerVerifier(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    const ArgumentsMode args = lireArguments(arguments, QStringLiteral("--verifier"), {});
    if (!args.erreur.isEmpty()) {
        erreurs << args.erreur << '\n';
        return SortieErreur;
    }
    LectureGrille lu = lireFichierGrille(args.fichier, GridDocument());
    if (!lu.ok) {
        erreurs << lu.erreur << '\n';
        return SortieErreur;
    }
    if (!lu.erreurImage.isEmpty()) {
        // The picture's block is in the file: the answers around it are
        // the same whether its picture can be shown or not.
        erreurs << lu.erreurImage << '\n'
                << QStringLiteral("La grille est vérifiée sans son image, avec le bloc de cases qu'elle couvre.\n");
        // Marking the picture as shown makes its block separate answers; otherwise the cells
        // beneath it would count as open and form runs.
        lu.document.image.Shown = true;
    }
    // The author's own words count as words, as in the editor.
    MesMots mesMots;
    if (const std::optional<QString> erreur = mesMots.charger())
        erreurs << *erreur << '\n';
    IndexMots index;
    if (const std::optional<QString> erreur = chargerIndexMots(index, mesMots.mots()))
        erreurs << *erreur << '\n';
    // Loading errors above are only reported; the check stops here only when the index ends up
    // with no word at all.
    if (index.nombreMots() == 0) {
        erreurs << QStringLiteral("Aucune liste de mots n'a pu être lue : la grille ne peut pas être vérifiée.\n");
        return SortieErreur;
    }
    const VerificationGrille v = verifierGrille(lu.document, index);
    for (const Probleme &p : v.problemes)
        sortie << p.texte() << '\n';
    const int n = v.nombreErreurs();
    const int remarques = int(v.problemes.size()) - n;
    erreurs << (n == 0 ? QStringLiteral("Aucun problème")
                       : pluriel(n, QStringLiteral("problème"), QStringLiteral("problèmes")))
            << (remarques == 0 ? QString()
                               : QStringLiteral(", ") + pluriel(remarques, QStringLiteral("remarque"), QStringLiteral("remarques")))
            << ".\n";
    // Remarks don't affect the status: no error and 3 remarks prints "Aucun problème, 3
    // remarques." and still returns SortieSucces.
    return n == 0 ? SortieSucces : SortieProblemes;
}

} // namespace kelvano
