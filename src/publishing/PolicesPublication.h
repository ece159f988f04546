#pragma once

#include <QFont>
#include <QStringList>

namespace kelvano {

// The faces of the publishing output: a condensed sans for clues and a
// plain bold sans for letters and titles, each the first of a list found
// on this system, else Qt's own sans serif.

// The condensed faces tried for clues, in order.
QStringList famillesDefinition();
// The faces tried for letters and titles, in order.
QStringList famillesLettre();

// The first of `voulues` in `disponibles` (as QFontDatabase::families()
// names them, a foundry in brackets allowed), empty when none is.
QString choisirFamille(const QStringList &voulues, const QStringList &disponibles);

// Text is laid out and drawn with bold faces of this pixel size, the
// painter scaled to the size wanted: QFont sizes in pixels are whole, and
// the type here is set to fractions of a point. Unhinted, so that widths
// scale with the size.
constexpr int TailleReferencePx = 100;
// `famille`: a face asked for by name, tried before the defaults.
QFont policeDefinition(const QString &famille = QString());
QFont policeLettre();

} // namespace kelvano
