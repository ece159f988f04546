#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QTextStream;

namespace kelvano {

// Runs the command-line mode the arguments ask for (--verifier, --remplir,
// --exporter, --importer, --idees, --generer, --help) without any window, and returns its
// exit code; returns nothing when the editor should start. Modes need no display.
std::optional<int> executerLigneDeCommande(int &argc, char **argv);

// Exit codes shared by the modes.
constexpr int SortieSucces = 0;
constexpr int SortieProblemes = 1;   // --verifier: the grid has problems
constexpr int SortieErreur = 2;      // unreadable input, bad arguments
constexpr int SortieSansSolution = 4; // --remplir: there is no fill; --generer: no grid found
constexpr int SortieDelai = 5;        // --remplir: none found in the delay

// A mode's arguments: the file named after the mode's own option, and the
// values of its other options.
struct ArgumentsMode
{
    QString fichier;
    QHash<QString, QString> valeurs;
    QString erreur; // French; empty when the arguments are well formed
};

// Reads `arguments` (the program name excluded) for `mode` (e.g. "--remplir"),
// which takes a file unless `modeAvecFichier` is false (--generer);
// `avecValeur` lists the other options, each followed by one value. Anything
// else is an error.
ArgumentsMode lireArguments(const QStringList &arguments, const QString &mode,
                            const QStringList &avecValeur, bool modeAvecFichier = true);

// A --delai value: seconds, more than 0, with a decimal comma or point.
std::optional<std::chrono::milliseconds> lireDelai(const QString &valeur);

// The French usage text printed by --help.
QString texteAideLigneDeCommande();

} // namespace kelvano
