#pragma once

#include <QString>

#include <optional>

namespace kelvano {

// Integer conversion as the form toolkit does it: optional sign, decimal
// digits, or hexadecimal after "$" or "0x"; no blanks around; 32-bit range.
std::optional<int> convertirEntier(const QString &texte);

// The platform's French error texts.
QString messageEntierIncorrect(const QString &texte);           // '%s' n'est pas une valeur entière correcte
QString messageIndexHorsLimites(int index);                     // Index de liste hors limites (%d)
QString messageOuvertureImpossible(const QString &chemin, const QString &raison); // Impossible d'ouvrir le fichier "%s". %s
QString messageCreationImpossible(const QString &chemin, const QString &raison);  // Impossible de créer le fichier "%s". %s

// Why reading or writing `chemin` failed, in the system's French wording
// where the cause can be told from the file system; otherwise `raisonQt`.
QString raisonEchecFichier(const QString &chemin, bool ecriture, const QString &raisonQt,
                           bool espaceInsuffisant = false);

} // namespace kelvano
