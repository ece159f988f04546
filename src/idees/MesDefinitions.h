#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <optional>

namespace kelvano {

// The author's own clues ("Mes définitions"): every clue written in Kelvano,
// remembered with its answer. A UTF-8 text file in the user's data folder,
// beside Mes mots, one clue a line: the answer as the lists write it, then
// the clue's lines, separated by tabs ("FREDONNAIT<TAB>CHANTAIT<TAB>TOUT BAS").
class MesDefinitions
{
public:
    // <AppDataLocation>/mesdefinitions.txt
    static QString cheminParDefaut();

    explicit MesDefinitions(const QString &chemin = cheminParDefaut());

    const QString &chemin() const { return m_chemin; }

    // Reads the file; a missing file is an empty store and no message. A
    // file that cannot be read leaves the store empty and gives the French
    // message (and the next save is refused, not to lose what it holds).
    std::optional<QString> charger();

    // Writes the store atomically, creating the folder when needed. What
    // the file holds now (another window, another run) is kept: the clues
    // are added to it, never fewer written. The French message on failure.
    std::optional<QString> enregistrer();

    // Remembers a clue of `mot` (folded here); its lines are trimmed and the
    // blank ones dropped. False when there is no clue or no word, or when the
    // same clue of that word is already there.
    bool ajouter(QStringView mot, const QStringList &lignes);

    // The clues of the answer `mot` (folded here), oldest first.
    QVector<QStringList> definitions(QStringView mot) const;
    int nombre() const { return m_nombre; }
    bool estVide() const { return m_nombre == 0; }

    // The text of a clue's lines as one phrase: joined by spaces, a line
    // ending with a hyphen joined to the next without one.
    static QString texte(const QStringList &lignes);

private:
    // The lines "ANSWER<TAB>line..." read from `octets` into the store.
    void lire(const QByteArray &octets);
    QByteArray ecrire() const;

    QString m_chemin;
    QStringList m_ordre; // the answers in the order they came
    QHash<QString, QVector<QStringList>> m_parMot;
    int m_nombre = 0;
    bool m_illisible = false;
};

} // namespace kelvano
