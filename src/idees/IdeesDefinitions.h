#pragma once

#include "idees/DefinitionsDossier.h"
#include "idees/FichierTrie.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <memory>
#include <optional>

namespace kelvano {

class Lexique;
class MesDefinitions;

// Where an idea comes from, in the order ideas are ranked.
enum class SourceIdee { MesDefinitions, Grille, Synonyme, Littre };

struct Idee
{
    QString texte; // as an author writes it: "Fredonnait", "Saison qui suit le printemps"
    SourceIdee source = SourceIdee::Synonyme;
    QString fichier;    // the puzzle it was read from (SourceIdee::Grille)
    QStringList lignes; // an own clue's lines as written

    // "synonyme", "Littré", "mes définitions", or the puzzle's file name.
    QString libelleSource() const;
    // The idea as the definitions dialog's lines (upper case), at most
    // `lignesMax` of at most 12 characters: an own clue's lines when they
    // fit, else the text cut at its spaces. Empty when it does not fit.
    QStringList lignesDialogue(int lignesMax = 3) const;

    friend bool operator==(const Idee &, const Idee &) = default;
};

// Ideas of clues for an answer of the grid: the author's own clues for it,
// then synonyms from the thesaurus put in the answer's own form through the
// morphological lexicon (CHANTAIT -> fredonnait), the short ones and the
// ordinary ones first, then the Littré's definitions of its lemmas. Never
// an idea holding the answer or another form of its lemmas. Reads only the
// sorted files beside the word lists; const and safe to call from a worker
// thread once loaded.
class IdeesDefinitions
{
public:
    IdeesDefinitions();
    ~IdeesDefinitions();
    IdeesDefinitions(const IdeesDefinitions &) = delete;
    IdeesDefinitions &operator=(const IdeesDefinitions &) = delete;

    // Opens the synonyms, the definitions, the ordinary-word scores and the
    // lexicon in the word lists' folder. What is missing is said in the
    // French message returned (the other sources still give ideas); the
    // editor's start never calls it.
    std::optional<QString> charger(const QString &dossierListes);
    bool estCharge() const { return m_charge; }

    // The ideas for the answer `mot` (folded here: CHANTAIT, été), best
    // first, at most `maximum`; `mes` and `lues` add the author's clues.
    QVector<Idee> idees(QStringView mot, const MesDefinitions *mes = nullptr,
                        const QVector<DefinitionLue> *lues = nullptr, int maximum = 60) const;

    // Whether `texte` gives the answer away: one of its words is the
    // answer, or a form of one of the answer's lemmas.
    bool trahit(QStringView mot, QStringView texte) const;

    const Lexique *lexique() const { return m_lexique.get(); }

private:
    struct Famille;
    Famille famille(const QString &cle) const;
    bool trahit(const Famille &f, QStringView texte) const;
    int score(const QString &forme) const;

    bool m_charge = false;
    FichierTrie m_synonymes;
    FichierTrie m_littre;
    FichierTrie m_usuels;
    std::unique_ptr<Lexique> m_lexique;
};

// The files beside the word lists.
inline const QString NomFichierSynonymes = QStringLiteral("synonymes.txt");
inline const QString NomFichierLittre = QStringLiteral("littre.txt");

} // namespace kelvano
