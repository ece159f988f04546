/*
 * Collects clues from puzzles, either from one document into the author's own clues or from a
 * whole folder into a list. Both paths go through definitionsEcrites(), which decides what counts
 * as a usable clue, so a change to its test affects both. The folder path parses its files one by
 * one, and a file that fails leaves the others unaffected.
 */
#include "DefinitionsDossier.h"

#include "document/FormatGrille.h"
#include "document/LectureFichier.h"
#include "idees/MesDefinitions.h"
#include "idees/ReponsesGrille.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kelvano {

namespace {

// A 30 x 30 puzzle of long definitions and a thousand arrows is far below.
constexpr qint64 TailleMaxGrille = 1024 * 1024;

} // namespace

QVector<DefinitionLue> definitionsEcrites(const GridDocument &doc, const QString &fichier)
{
    QVector<DefinitionLue> liste;
    for (const ReponseGrille &r : reponsesGrille(doc)) {
        if (r.lie() && r.complet() && !r.aEcrire())
            liste << DefinitionLue{r.mot, r.lignes, fichier};
    }
    return liste;
}

int retenirDefinitions(const GridDocument &doc, MesDefinitions &mes)
{
    int nouvelles = 0;
    // No file name is passed, as only the answer and its lines are stored; ajouter() returning
    // true is what counts a clue as new.
    for (const DefinitionLue &d : definitionsEcrites(doc))
        nouvelles += mes.ajouter(d.mot, d.lignes) ? 1 : 0;
    return nouvelles;
}

LectureDossier lireDefinitionsDossier(const QString &dossier)
{
    LectureDossier lecture;
    QStringList fichiers;
    QDirIterator it(dossier, {QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        fichiers << it.next();
    // Directory order is not guaranteed. Sorting makes it stable, which matters because idees()
    // keeps the first of two clues with the same text and so names the first file as its source.
    // It also puts equal paths side by side, as std::unique needs.
    std::sort(fichiers.begin(), fichiers.end());
    fichiers.erase(std::unique(fichiers.begin(), fichiers.end()), fichiers.end());
    const GridDocument vide;
    for (const QString &chemin : std::as_const(fichiers)) {
        const QString nom = QDir(dossier).relativeFilePath(chemin);
        QByteArray octets;
        QString pourquoi;
        if (!lireFichierUtilisateur(chemin, TailleMaxGrille, &octets, &pourquoi)) {
            // Too large is no puzzle: left out without a word.
            if (QFileInfo(chemin).size() <= TailleMaxGrille)
                lecture.erreurs << QStringLiteral("%1 : %2").arg(nom, pourquoi);
            continue;
        }
        // The picture is not needed: its block of cells is in the file.
        const LectureGrille lu = lireGrille(octets, vide);
        if (!lu.ok) {
            lecture.erreurs << QStringLiteral("%1 : %2").arg(nom, lu.erreur);
            continue;
        }
        // Counts each puzzle that parsed, even one that yields no clue.
        ++lecture.grilles;
        lecture.definitions += definitionsEcrites(lu.document, nom);
    }
    return lecture;
}

} // namespace kelvano
