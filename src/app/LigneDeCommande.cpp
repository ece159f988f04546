#include "LigneDeCommande.h"

#include "checker/CommandeVerifier.h"
#include "fill/CommandeRemplir.h"
#include "idees/CommandeIdees.h"
#include "generation/CommandeGenerer.h"
#include "ipuz/CommandeImporter.h"
#include "publishing/CommandeExporter.h"

#include <QCoreApplication>
#include <QLocale>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace kelvano {

namespace {

using ExecuterMode = int (*)(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

struct Mode
{
    const char *option;
    // Drawing text (pictures, PDF) needs fonts, hence a GUI application on
    // the offscreen platform; the other modes only need QtCore.
    bool dessine;
    ExecuterMode executer;
    // Whether the mode's option names a file (--remplir GRILLE.txt), or
    // stands alone (--generer).
    bool prendUnFichier = true;
};

// The modes, each implemented beside the capability it exposes.
const std::vector<Mode> modes = {
    {"--verifier", false, &executerVerifier},
    {"--remplir", false, &executerRemplir},
    {"--exporter", true, &executerExporter},
    {"--idees", false, &executerIdees},
    {"--generer", false, &executerGenerer, false},
    {"--importer", true, &executerImporter},
};

// Every option of every mode takes one value, help and the modes that
// stand alone aside.
bool prendUneValeur(const QString &argument)
{
    if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--help"))
        return false;
    for (const Mode &m : modes) {
        if (argument == QLatin1String(m.option))
            return m.prendUnFichier;
    }
    return true;
}

// What a value never is: "-h", "--sortie" (but "-3", "./-h" or "- titre -" are values).
bool ressembleAUneOption(const QString &valeur)
{
    static const QRegularExpression option(QStringLiteral("^--?[A-Za-z]"));
    return option.match(valeur).hasMatch();
}

// The mode asked for, where an option stands (never an option's value).
const Mode *modeDemande(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        for (const Mode &m : modes) {
            if (arguments.at(i) == QLatin1String(m.option))
                return &m;
        }
        if (prendUneValeur(arguments.at(i)))
            ++i;
    }
    return nullptr;
}

// Whether help is asked for where an option stands: "--sortie -h" gives
// "-h" as a file name, which is an error of its own.
bool aideDemandee(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return true;
        if (prendUneValeur(a))
            ++i;
    }
    return false;
}

} // namespace

QString texteAideLigneDeCommande()
{
    return QStringLiteral(
        "Utilisation :\n"
        "  kelvano [GRILLE.txt]\n"
        "      Ouvre l'éditeur, avec la grille donnée s'il y en a une.\n"
        "  kelvano --verifier GRILLE.txt\n"
        "      Vérifie la grille sans ouvrir de fenêtre : un problème par ligne.\n"
        "      Sortie 0 : aucun problème ; 1 : des problèmes ; 2 : fichier illisible.\n"
        "  kelvano --remplir GRILLE.txt --sortie SORTIE.txt [--graine N] [--delai SECONDES]\n"
        "          [--exigence ordinaire|large] [--imposer MOT,MOT...]\n"
        "      Remplit les cases vides avec des mots des listes et écrit la grille remplie.\n"
        "      --graine N        la même graine donne le même remplissage (0 par défaut)\n"
        "      --delai SECONDES  temps de recherche maximal (60 par défaut ; 0,5 ou 0.5)\n"
        "      --exigence        ordinaire (par défaut) : ni forme rare (passé simple,\n"
        "                        imparfait du subjonctif), ni deux mots d'une même famille ;\n"
        "                        large : tous les mots des listes\n"
        "      --imposer         mots à placer chacun dans un mot de sa longueur\n"
        "      Les « Mots exclus » du dictionnaire ne sont jamais placés.\n"
        "      Sortie 0 : remplie ; 4 : pas de solution ; 5 : aucune trouvée dans le délai ;\n"
        "      2 : fichier illisible.\n"
        "  kelvano --exporter GRILLE.txt --vierge SORTIE [OPTIONS]\n"
        "  kelvano --exporter GRILLE.txt --solution SORTIE [OPTIONS]\n"
        "      Exporte la grille vierge (sans les lettres) ou la solution, composée pour\n"
        "      l'impression, et écrit le nom du fichier écrit.\n"
        "      Format selon l'extension de SORTIE : .png (300 ppp), .svg ou .pdf.\n"
        "      --case-mm MM      côté d'une case en millimètres, de 3 à 50 (15 par défaut)\n"
        "      --police-pt PT    corps des définitions en points, de 3 à 14 (6 par défaut) ;\n"
        "                        une ligne trop large descend jusqu'à 5 pt dans sa case\n"
        "      --page a4         une feuille A4 avec marges et titre ; --page grille (par\n"
        "                        défaut) : une page découpée à la grille, en millimètres entiers\n"
        "      --titre TEXTE     la ligne de titre de la feuille A4 (le nom de la grille par\n"
        "                        défaut ; \"\" pour aucun titre)\n"
        "      Sortie 0 : exportée ; 2 : échec (la raison est écrite).\n"
        "  kelvano --exporter GRILLE.txt --web SORTIE.html [--titre TEXTE]\n"
        "      Une page web à résoudre dans un navigateur : un seul fichier, à copier sur\n"
        "      un site tel quel (la solution y est, brouillée). Les définitions à écrire\n"
        "      sont signalées.\n"
        "  kelvano --exporter GRILLE.txt --ipuz SORTIE.ipuz [--titre TEXTE]\n"
        "      La grille au format ipuz (mots fléchés, http://ipuz.org/crossword/arrowword#1),\n"
        "      lu par d'autres logiciels de grilles. --titre : le nom de la grille par défaut.\n"
        "  kelvano --importer FICHIER.ipuz --sortie GRILLE.txt\n"
        "      Lit des mots fléchés ipuz et écrit la grille (son image à côté).\n"
        "      Sortie 0 : grille écrite ; 2 : fichier illisible, autre genre de grille ou\n"
        "      grille impossible à écrire (la raison est écrite).\n"
        "  kelvano --idees MOT [--grilles DOSSIER]\n"
        "      Idées de définitions pour MOT, une par ligne : l'idée, une tabulation et sa\n"
        "      source (synonyme, Littré, mes définitions, ou le fichier de DOSSIER).\n"
        "      --grilles DOSSIER  lit aussi les définitions des grilles de DOSSIER\n"
        "      Sortie 0 : des idées ; 1 : aucune ; 2 : mot ou dossier incorrect.\n"
        "  kelvano --generer --lignes L --colonnes C --sortie SORTIE.txt [--graine N]\n"
        "          [--delai SECONDES] [--exigence ordinaire|large] [--imposer MOT,MOT]\n"
        "          [--image FICHIER --bloc COL,LIG,LARG,HAUT]\n"
        "      Crée une grille entière de L lignes sur C colonnes (3 à 30) : les cases de\n"
        "      définition, les mots et les flèches ; chaque définition reste à écrire.\n"
        "      --graine N        la même graine donne la même grille (0 par défaut)\n"
        "      --delai SECONDES  temps de recherche maximal (60 par défaut)\n"
        "      --exigence        comme pour --remplir (ordinaire par défaut)\n"
        "      --imposer MOT,MOT des mots à placer chacun comme un mot de la grille\n"
        "      --image FICHIER --bloc COL,LIG,LARG,HAUT  une image sur un bloc de cases : sa\n"
        "                        colonne et sa ligne depuis 1, 1 à 8 cases de large, 1 à 6 de haut\n"
        "      Sortie 0 : grille écrite ; 4 : aucune grille trouvée ; 2 : option incorrecte,\n"
        "      image illisible ou fichier impossible à écrire.\n"
        "  kelvano --help\n"
        "      Affiche cette aide.\n");
}

ArgumentsMode lireArguments(const QStringList &arguments, const QString &mode, const QStringList &avecValeur,
                            bool modeAvecFichier)
{
    ArgumentsMode lu;
    auto erreur = [&lu](const QString &texte) {
        if (lu.erreur.isEmpty())
            lu.erreur = texte;
    };
    bool fichierVu = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        const bool estMode = a == mode;
        if (!estMode && !avecValeur.contains(a)) {
            erreur(QStringLiteral("Option inconnue ou en trop : « %1 ».").arg(a));
            continue;
        }
        if (estMode && !modeAvecFichier) {
            if (fichierVu)
                erreur(QStringLiteral("L'option %1 est donnée deux fois.").arg(a));
            fichierVu = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            erreur(QStringLiteral("L'option %1 attend une valeur.").arg(a));
            break;
        }
        const QString valeur = arguments.at(++i);
        // An option's value is never an option: "--sortie -h" lacks its file.
        if (ressembleAUneOption(valeur)) {
            erreur(QStringLiteral("L'option %1 attend une valeur, et non l'option « %2 » (un fichier dont le nom "
                                  "commence par « - » s'écrit « ./%2 »).")
                       .arg(a, valeur));
            continue;
        }
        if (estMode) {
            if (fichierVu)
                erreur(QStringLiteral("L'option %1 est donnée deux fois.").arg(a));
            lu.fichier = valeur;
            fichierVu = true;
        } else {
            if (lu.valeurs.contains(a))
                erreur(QStringLiteral("L'option %1 est donnée deux fois.").arg(a));
            lu.valeurs.insert(a, valeur);
        }
    }
    if (!fichierVu)
        erreur(QStringLiteral("L'option %1 attend un fichier.").arg(mode));
    return lu;
}

std::optional<std::chrono::milliseconds> lireDelai(const QString &valeur)
{
    // "0,5" as the program itself writes a decimal number, or "0.5".
    QString texte = valeur;
    if (texte.count(QLatin1Char(',')) == 1 && !texte.contains(QLatin1Char('.')))
        texte.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double secondes = QLocale::c().toDouble(texte, &ok);
    if (!ok || !(secondes > 0) || secondes > 1e6)
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(secondes * 1000));
}

std::optional<int> executerLigneDeCommande(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    if (aideDemandee(arguments)) {
        sortie << texteAideLigneDeCommande();
        return SortieSucces;
    }
    const Mode *mode = modeDemande(arguments);
    if (!mode) {
        // An option the editor does not know would otherwise open as a file.
        for (const QString &a : arguments) {
            if (a.startsWith(QLatin1String("--"))) {
                erreurs << QStringLiteral("Option inconnue : « %1 ». Voir kelvano --help.\n").arg(a);
                return SortieErreur;
            }
        }
        return std::nullopt;
    }
    // A script reads the reason of a failure on the error output: Qt's note
    // about a missing runtime folder (root, ssh sessions) is not one.
    static QtMessageHandler precedent = nullptr;
    precedent = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &contexte, const QString &message) {
        if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) && precedent)
            precedent(type, contexte, message);
    });
    std::unique_ptr<QCoreApplication> application;
    if (mode->dessine) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Kelvano"));
    const int code = mode->executer(arguments, sortie, erreurs);
    sortie.flush();
    erreurs.flush();
    return code;
}

} // namespace kelvano
