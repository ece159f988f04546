#pragma once

#include <QString>

namespace kelvano {

// The fixed help messages, each exactly as the user reads it: single LF
// line breaks, no LF at the end.

// The size tip of "Taille V>", pointing at the spinners that follow it.
QString texteTailleSuivante();
// The size tip of "<Taille H", pointing at the spinners before it.
QString texteTaillePrecedente();
// The seven numbered tips of "MiniAide", 19 lines.
QString texteMiniAide();

// The help files, looked for as the word lists are: in the folder given
// (the start directory for the page, the current one for the picture) when
// the file is there; else where they are installed with the program
// (<program>/../share/kelvano, then <program> itself, as in the build
// folder); else in the folder given all the same.
QString cheminPageAide(const QString &repDepart, const QString &repProgramme);
QString cheminImageAide(const QString &repCourant, const QString &repProgramme);

// The help page could not be opened.
QString messageNavigateurImpossible();

} // namespace kelvano
