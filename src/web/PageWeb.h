#pragma once

#include "document/GridDocument.h"

#include <QByteArray>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace kelvano {

// A page to solve the puzzle in a browser: one HTML file that holds its
// style, its script, the picture and the puzzle, and fetches nothing. The
// grid is set as for print (clue cells with their clues and a rule between
// two, arrows as the print draws them, the picture over its block, the
// frame); the solution is in it, scrambled so that a glance at the source
// does not spoil it (no security: the script unscrambles it). Every text of
// the puzzle (clues, title) reaches the page as data, never as markup, and a
// Content-Security-Policy lets only the page's own style and script run.

struct PageWeb
{
    QByteArray html;
    QString erreur; // French; set when no page can be made
};

// The page for `doc`, headed by `titre` ("Mots fléchés" when empty). A
// letter cell without its letter makes no page: solvers could not finish.
PageWeb pageWeb(const GridDocument &doc, const QString &titre);

// Writes pageWeb() to `chemin`, whole or not at all; the French message,
// empty on success.
QString exporterPageWeb(const GridDocument &doc, const QString &titre, const QString &chemin);

// The letter cells that hold no letter ("ligne 2, colonne 3"), top to bottom.
QStringList casesSansLettre(const GridDocument &doc);

// The SVG path data of `chemin`, one decimal.
QString cheminSvg(const QPainterPath &chemin);

// The solution as the page keeps it, and back: each UTF-8 byte mixed with
// a stream drawn from `graine`, then Base64.
QByteArray brouillerSolution(const QString &lettres, quint32 graine);
QString debrouillerSolution(const QByteArray &texte, quint32 graine);

} // namespace kelvano
