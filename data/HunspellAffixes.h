#pragma once

// Spells out every form of a hunspell dictionary (.dic + .aff), the way
// `unmunch` would, but only as far as a word list needs: suffixes, the
// prefixes that make new words (kilo-, milli-), never the elisions (l', d',
// qu'...) nor the forms welded to a pronoun (vas-y, allez-vous-en).
// QtCore only: part of the word-list generator.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kelvano::listes {

// One form, with the dictionary entry it comes from.
struct FormeHunspell
{
    QString forme;
    QString racine;     // the entry's word (infinitive, singular, masculine)
    QString lemme;      // the entry's word with the prefix the form has (kilomètre for kilomètres)
    QString morphologie; // the entry's fields ("po:nom is:mas") and the affix's ("po:ipsi po:1pl")
};

class DictionnaireHunspell
{
public:
    // Reads <base>.aff and <base>.dic. False with errorString() on failure.
    bool charger(const QString &base);
    QString errorString() const { return m_erreur; }

    // Calls `f` for every form of every entry worth a word list: entries
    // marked forbidden or case-bound (unit symbols: km, kg), word parts
    // (po:pfx, po:sfx) and recognised misspellings (po:err) are left out.
    void pourChaqueForme(const std::function<void(const FormeHunspell &)> &f) const;

private:
    struct Condition
    {
        // One set of characters per position; `exclu` for [^...].
        struct Ensemble
        {
            QString caracteres;
            bool exclu = false;
        };
        std::vector<Ensemble> ensembles;
        bool accepte(QStringView mot, bool enFin) const;
    };
    struct Regle
    {
        QString retire;
        QString ajoute;
        QStringList suite; // continuation flags
        Condition condition;
        QString morphologie;
    };
    struct Affixe
    {
        bool prefixe = false;
        bool croise = false;
        std::vector<Regle> regles;
    };
    struct Entree
    {
        QString mot;
        QStringList drapeaux;
        QString morphologie;
    };

    QStringList drapeaux(QStringView texte) const;
    bool lireAff(const QString &chemin);
    bool lireDic(const QString &chemin);
    // The forms of `mot` (the entry's word, or it with a prefix) by the
    // suffixes of `drapeaux`.
    void suffixes(const QString &mot, const QStringList &drapeaux, bool croisesSeulement,
                  const Entree &entree, const std::function<void(const FormeHunspell &)> &f) const;

    enum class Drapeaux { Simple, Longs, Numeriques };
    Drapeaux m_format = Drapeaux::Simple;
    QString m_besoinAffixe, m_interdit, m_casse, m_circonfixe;
    QHash<QString, Affixe> m_affixes;
    std::vector<Entree> m_entrees;
    QString m_erreur;
};

} // namespace kelvano::listes
