#pragma once

#include <QString>

class QWidget;

namespace kelvano {

// Opens a help file (the page or the picture) with the desktop's program.
// Where the desktop cannot (no browser or viewer set up: xdg-open fails),
// the file is shown in a window of Kelvano's own instead. `messageEchec`,
// when the desktop refuses at once, is shown first (the program's own
// words for that failure).
void ouvrirAide(QWidget *parent, const QString &chemin, const QString &messageEchec);

// Kelvano's own windows: the page in a text browser, the picture scaled to
// fit the screen; both open on the screen of `parent`. Returns the window
// (deleted when closed).
QWidget *afficherPageAide(QWidget *parent, const QString &chemin);
QWidget *afficherImageAide(QWidget *parent, const QString &chemin);

// The program run to open files on a desktop that has no Qt integration of
// its own (X11, Wayland): "xdg-open" unless a test sets another.
void definirProgrammeOuverture(const QString &programme);

} // namespace kelvano
