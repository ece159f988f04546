#include "LigneDeCommande.h"

#include "checker/CommandeVerifier.h"
#include "fill/CommandeRemplir.h"
#include "generation/CommandeGenerer.h"
#include "publishing/CommandeExporter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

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
};

// The modes, each implemented beside the capability it exposes.
const std::vector<Mode> modes = {
    {"--verifier", false, &executerVerifier},
    {"--remplir", false, &executerRemplir},
    {"--exporter", true, &executerExporter},
    {"--generer", false, &executerGenerer},
};

const Mode *modeDemande(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        for (const Mode &m : modes) {
            if (a == QLatin1String(m.option))
                return &m;
        }
    }
    return nullptr;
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
        "      --delai SECONDES  temps de recherche maximal (60 par défaut)\n"
        "      --exigence        ordinaire (par défaut) : ni forme rare (passé simple,\n"
        "                        imparfait du subjonctif), ni deux mots d'une même famille ;\n"
        "                        large : tous les mots des listes\n"
        "      --imposer         mots à placer chacun dans un mot de sa longueur\n"
        "      Les « Mots exclus » du dictionnaire ne sont jamais placés.\n"
        "      Sortie 0 : remplie ; 4 : pas de solution ; 5 : aucune trouvée dans le délai ;\n"
        "      2 : fichier illisible.\n"
        "  kelvano --exporter GRILLE.txt --vierge SORTIE\n"
        "  kelvano --exporter GRILLE.txt --solution SORTIE\n"
        "      Exporte la grille vierge (sans les lettres) ou la solution.\n"
        "      Format selon l'extension de SORTIE : .png, .svg ou .pdf.\n"
        "      Sortie 0 : exportée ; 2 : échec (la raison est écrite).\n"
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

ArgumentsMode lireArguments(const QStringList &arguments, const QString &mode, const QStringList &avecValeur)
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
        if (i + 1 >= arguments.size()) {
            erreur(QStringLiteral("L'option %1 attend une valeur.").arg(a));
            break;
        }
        const QString valeur = arguments.at(++i);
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

std::optional<int> executerLigneDeCommande(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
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
