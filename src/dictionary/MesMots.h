#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kelvano {

// The word as the lists write it (folded, upper case, hyphens and
// apostrophes joined: "Aujourd'hui" -> "AUJOURDHUI"), or an empty text and,
// in `raison`, why it cannot be one: the lists hold only 2 to 15 letters
// A to Z.
QString motPersonnel(QStringView saisie, QString *raison = nullptr);

// The author's own words ("Mes mots"): names, abbreviations, old or
// regional words that no list holds. A UTF-8 text file, one word a line, in
// the user's data folder; the shipped lists are never written. The author's
// ban list ("Mots exclus", words the fill never places) is kept the same way
// in a file of its own.
class MesMots
{
public:
    // <AppDataLocation>/mesmots.txt
    static QString cheminParDefaut();
    // <AppDataLocation>/motsexclus.txt
    static QString cheminMotsExclus();
    static inline const QString NomMesMots = QStringLiteral("Mes mots");
    static inline const QString NomMotsExclus = QStringLiteral("Mots exclus");

    // `nom`: the list's name in messages.
    explicit MesMots(const QString &chemin = cheminParDefaut(), const QString &nom = NomMesMots);

    const QString &chemin() const { return m_chemin; }
    const QString &nom() const { return m_nom; }

    // Reads the file. A missing file is an empty list and no message. A
    // file that cannot be read leaves the list empty and gives the French
    // message; lines that are no word are left out and named in the
    // message, the others loaded.
    std::optional<QString> charger();

    // Writes the list atomically (QSaveFile), creating the folder when
    // needed; the French message on failure. Refused after a load that
    // could not read the file, which would be lost.
    std::optional<QString> enregistrer();

    // Adds the folded word; false with the reason when it is no word or is
    // already in the list.
    bool ajouter(QStringView saisie, QString *raison = nullptr);
    // Removes the folded word; false when it was not in the list.
    bool retirer(QStringView saisie);
    bool contient(QStringView saisie) const;

    // Replaces the whole list by the words of `texte`, one a line (the
    // dialog's plain list); blank lines are skipped. Returns one French
    // reason per line left out.
    QStringList remplacer(const QString &texte);

    // The folded words, sorted.
    const QStringList &mots() const { return m_mots; }

private:
    QString m_chemin;
    QString m_nom;
    QStringList m_mots;
    bool m_illisible = false;
};

} // namespace kelvano
