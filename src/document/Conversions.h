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

// Why reading or writing `chemin` failed, in the system's French wording
// where the cause can be told from the file system; otherwise `raisonQt`.
QString raisonEchecFichier(const QString &chemin, bool ecriture, const QString &raisonQt,
                           bool espaceInsuffisant = false);
// The same for the file `f` that failed on `chemin`: its own error text,
// and whether the disk was full.
QString raisonEchecFichier(const QString &chemin, bool ecriture, const QFileDevice &f);

} // namespace kelvano
