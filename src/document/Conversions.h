#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QFileDevice;

namespace kelvano {

// Integer conversion as the form toolkit does it: optional sign, decimal
// digits, or hexadecimal after "$" or "0x"; no blanks around; 32-bit range.
std::optional<int> convertirEntier(QStringView texte);

// A file may hold a line of any length, and a message box lays out its whole
// text: a message quotes at most this many characters of a text it did not
// make itself.
constexpr int LongueurCitation = 40;
// `texte` as a message quotes it: unchanged up to LongueurCitation
// characters, else its start cut with "…" to that length.
QString citation(QStringView texte);
// A path as a message quotes it: its folder, and its file name as citation()
// gives it.
QString citationChemin(const QString &chemin);

// The platform's French error texts; the texts and paths they quote are cut
// as citation() and citationChemin() do.
QString messageEntierIncorrect(QStringView texte);               // '%s' n'est pas une valeur entière correcte
QString messageIndexHorsLimites(int index);                     // Index de liste hors limites (%d)
QString messageOuvertureImpossible(const QString &chemin, const QString &raison); // Impossible d'ouvrir le fichier "%s". %s
QString messageCreationImpossible(const QString &chemin, const QString &raison);  // Impossible de créer le fichier "%s". %s

// Why a system call failed, in French, for the error codes a user can meet
// (errno values); empty for any other code.
QString raisonErreurSysteme(int code);
// The error code behind a message Qt made from one (its text for that code),
// or 0.
int codeErreurSysteme(const QString &texteQt);

// Why reading or writing `chemin` failed, in French: from `code` (an errno
// value, 0 when unknown), else from what the file system shows (a missing
// folder, a file that cannot be written), else a plain French reason.
// Never Qt's own (English) text.
QString raisonEchecFichier(const QString &chemin, bool ecriture, int code = 0);
// The same for the file `f` that failed on `chemin`: the code is found from
// its error text, else from `code` (errno read right after the failing call).
QString raisonEchecFichier(const QString &chemin, bool ecriture, const QFileDevice &f, int code = 0);

} // namespace kelvano
