/*
 * Answers one command-line request for clue ideas: the argument is folded and checked, the
 * author's clues and, if asked, a folder of puzzles are read, and IdeesDefinitions merges them
 * with its own sources. Ideas go to sortie and messages to erreurs, so the list can be piped on
 * its own. Bad arguments end the run early, whereas a source that fails to load is only reported.
 */
#include "CommandeIdees.h"

#include "app/LigneDeCommande.h"
#include "dictionary/ListesMots.h"
#include "dictionary/PliageMots.h"
#include "document/Conversions.h"
#include "idees/IdeesDefinitions.h"
#include "idees/MesDefinitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kelvano {

int executerIdees(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    const ArgumentsMode args = lireArguments(arguments, QStringLiteral("--idees"), {QStringLiteral("--grilles")});
    if (!args.erreur.isEmpty()) {
        erreurs << args.erreur << '\n';
        return SortieErreur;
    }
    // An answer of a grid: 2 to 30 letters once folded.
    const QString mot = plierMotListe(args.fichier.trimmed());
    if (!lettresAZ(mot) || mot.size() < 2 || mot.size() > TailleMax) {
        erreurs << QStringLiteral("« %1 » n'est pas une réponse de grille : 2 à %2 lettres A à Z (accents, traits "
                                  "d'union et apostrophes permis).\n")
                       .arg(citation(args.fichier))
                       .arg(TailleMax);
        return SortieErreur;
    }
    // Stays empty without --grilles, so idees() below gets a valid pointer either way and simply
    // finds no puzzle clue in it.
    LectureDossier grilles;
    if (args.valeurs.contains(QStringLiteral("--grilles"))) {
        const QString dossier = args.valeurs.value(QStringLiteral("--grilles"));
        if (!QFileInfo(dossier).isDir()) {
            erreurs << QStringLiteral("Le dossier \"%1\" n'existe pas.\n").arg(QDir::toNativeSeparators(dossier));
            return SortieErreur;
        }
        grilles = lireDefinitionsDossier(dossier);
        for (const QString &e : std::as_const(grilles.erreurs))
            erreurs << QStringLiteral("Fichier laissé de côté, %1\n").arg(e);
    }
    MesDefinitions mes;
    if (const std::optional<QString> erreur = mes.charger())
        erreurs << *erreur << '\n';
    IdeesDefinitions idees;
    // A message here does not stop the run: the sources that did open still give their ideas.
    if (const std::optional<QString> erreur =
            idees.charger(dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath())))
        erreurs << *erreur << '\n';
    // -1 lifts the limit on the whole list, since idees() cuts it only for a maximum of 0 or more;
    // its caps on synonyms and Littré definitions still apply.
    const QVector<Idee> liste = idees.idees(mot, &mes, &grilles.definitions, -1);
    for (const Idee &i : liste)
        sortie << i.texte << '\t' << i.libelleSource() << '\n';
    if (liste.isEmpty())
        erreurs << QStringLiteral("Aucune idée pour %1.\n").arg(mot);
    return liste.isEmpty() ? SortieProblemes : SortieSucces;
}

} // namespace kelvano
