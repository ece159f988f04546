/*
 * Supplies the fixed help messages and works out where the help files are. The two size tips share
 * their ending through tipTaille, and the two path functions share one search, fichierAide. That
 * search returns a path even when it finds no file, so callers must be ready for one that does not
 * exist.
 */
#include "TextesAide.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kelvano {

namespace {

// Puts the sentence that differs first; the double line break leaves a blank line before the part
// both tips share.
QString tipTaille(const QString &premiere)
{
    return premiere
        + QStringLiteral("\n\nUne Feuille A4 normale peut contenir 1 grille de: Largeur = 13c sur Hauteur = 18c."
                         "\nCertaines revues de poches peuvent faire: 7 X 11, 11 X 15, 13 X 18, 28 X 18 etc.");
}

} // namespace

QString texteTailleSuivante()
{
    return tipTaille(QStringLiteral(
        "Les 2 boutons Flêchés qui suivent, permettent de modifier la taille de la grille."));
}

QString texteTaillePrecedente()
{
    return tipTaille(QStringLiteral(
        "Les 2 boutons Flêchés précédent, permettent de modifier la taille de la grille."));
}

QString texteMiniAide()
{
    // Leading spaces and the space ending line 18 are part of the text.
    static const QStringList lignes = {
        QStringLiteral("1- Pour placer une Flêche vous devez au préalable avoir:"),
        QStringLiteral("   cliqué sur la Case ou vous désirez la placer puis..."),
        QStringLiteral("   cliquez au Menu sur le genre de flêche voulue: D DB B BD"),
        QStringLiteral("   Reproduire l'opération n°1 si besoin est."),
        QString(),
        QStringLiteral("2- Pour effacer une Flêche, Double-cliquez dessus."),
        QString(),
        QStringLiteral("3- Pour effacer une Case: DoubleCliquez dessus."),
        QString(),
        QStringLiteral("4- Pour écrire des définitions, choisissez 1 case en cliquant dessus puis"),
        QStringLiteral("   cliquez sur le bouton 'Défs' et entrez-les à l'aide du panneau qui s'ouvrira."),
        QString(),
        QStringLiteral("5- Pour bien centrer vos définition, vous pouvez par exemple:"),
        QStringLiteral("    Entrer 1 espace pour sauter une ligne dans une définition."),
        QString(),
        QStringLiteral("6- Double cliquez sur une image pour l'effacer."),
        QString(),
        QStringLiteral("7- Vous pouvez écrire les Mots Verticalement ou Horizontalement "),
        QStringLiteral("   en cliquant sur les boutons 'Sens H' ou 'Sens V'."),
    };
    // Joining puts a break between lines and none after the last: 19 entries give 18 breaks. The
    // empty entries become the blank lines between tips.
    return lignes.join(QLatin1Char('\n'));
}

namespace {

QString fichierAide(const QString &nom, const QString &dossier, const QString &repProgramme)
{
    const QString ici = dossier + QLatin1Char('/') + nom;
    // isFile() also turns down a folder that happens to bear the name.
    if (QFileInfo(ici).isFile())
        return ici;
    // Built on the program's folder, so the result does not depend on the current directory.
    const QDir programme(repProgramme);
    for (const QString &installe : {programme.filePath(QStringLiteral("../share/kelvano/") + nom),
                                    programme.filePath(nom)}) {
        // The path is cleaned of its "..": from /usr/bin, /usr/bin/../share/kelvano/Kelvano.html
        // comes back as /usr/share/kelvano/Kelvano.html.
        if (QFileInfo(installe).isFile())
            return QDir::cleanPath(installe);
    }
    // Not found anywhere: the first place is returned, so that opening it fails and the user gets
    // the failure message.
    return ici;
}

} // namespace

QString cheminPageAide(const QString &repDepart, const QString &repProgramme)
{
    return fichierAide(QStringLiteral("Kelvano.html"), repDepart, repProgramme);
}

QString cheminImageAide(const QString &repCourant, const QString &repProgramme)
{
    return fichierAide(QStringLiteral("Image.jpg"), repCourant, repProgramme);
}

QString messageNavigateurImpossible()
{
    return QStringLiteral("Impossible de lancer InternetExplorer.");
}

} // namespace kelvano
