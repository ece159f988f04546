#pragma once

#include "document/FormatGrille.h"

#include <QString>

#include <functional>

namespace kelvano {

// Reads the puzzle file at `chemin` and the picture it names, which lies
// beside it. `courant` is only read (see lireGrille). Nothing is changed on
// failure: the caller swaps the new document in only when `ok`. A picture
// that cannot be read leaves `ok` set, with `erreurImage` saying why and the
// document without its picture.
LectureGrille lireFichierGrille(const QString &chemin, const GridDocument &courant);

// Loads the picture `doc.NomImage` from `dossier` into the overlay; returns
// the message to show, empty on success.
QString chargerImageGrille(GridDocument &doc, const QString &dossier);

enum class EtatSauvegarde { Faite, Annulee, Echec };

struct ResultatSauvegarde
{
    EtatSauvegarde etat = EtatSauvegarde::Echec;
    // The French message: why it failed (Echec), or why it was not made
    // when the author declined to replace a file by the picture (Annulee).
    QString erreur;
};

// Asked before a different existing file is replaced by the puzzle's
// picture; gets that file's path, returns true to replace it.
using DemandeRemplacement = std::function<bool(const QString &cheminImage)>;

// Writes `doc` to `chemin` and its picture (under its bare name) beside it.
// Each file is written whole or not at all: an old file stays intact when
// writing fails. A puzzle is never written over its own picture: that save
// fails with messageGrilleSurSonImage() before anything is written. Like every save, stores " " into the empty cells and cuts
// `NomImage` to its name.
ResultatSauvegarde sauverFichierGrille(GridDocument &doc, const QString &chemin,
                                       const DemandeRemplacement &remplacer);

// Whether two paths name one file (the same path, or for files that
// exist, the same file on disk: a link, another case of the name).
bool memeFichier(const QString &a, const QString &b);
// Why another file (an export) must not be written at `sortie`: it is the
// puzzle's file `cheminGrille` or the picture the puzzle names beside it.
// Empty when it may be written.
QString refusSortieSurGrille(const QString &sortie, const QString &cheminGrille, const GridDocument &doc);

// Why a save was not made: the author kept the different file of the
// picture's name.
QString messageImageNonRemplacee(const QString &cheminImage);
// Why a puzzle cannot be saved as `chemin`: that is its picture's file.
QString messageGrilleSurSonImage(const QString &chemin);

} // namespace kelvano
