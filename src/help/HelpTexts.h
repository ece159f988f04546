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

// The help page, from the start directory captured at first activation.
QString cheminPageAide(const QString &repDepart);

// The help page could not be opened.
QString messageNavigateurImpossible();

} // namespace kelvano
