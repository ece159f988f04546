#pragma once

// The morphological lexicon: every inflected form of the French dictionary
// with its spelling as written, its lemma and its tags, so that a word of
// the grid (CHANTAIT) can be read (chantait: chanter, imparfait, 3rd
// singular) and another lemma put in the same form (fredonner ->
// fredonnait). Made by the word-list generator into Bds/lexique.bin and
// mapped into memory only when asked for (the editor's start does not read
// it). QtCore only.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace kelvano {

// One reading of a word: the form as written ("fredonnait", "étalons"), its
// lemma ("fredonner", "étalon") and its tags, space-separated in this
// order: the category (verbe, nom, adj, adv, ... as the source names it),
// then for verbs the moods and tenses (inf, ind.pres, ind.imp, ind.ps,
// ind.fut, cond.pres, subj.pres, subj.imp, imper.pres, part.pres,
// part.pas), the persons (1sg ... 3pl), the genders (mas, fem) and numbers
// (sg, pl). A reading lists every value that fits: "chante" is "verbe
// ind.pres subj.pres 1sg 3sg", an epicene noun "nom mas fem sg".
struct LectureMot
{
    QString forme;
    QString lemme;
    QString etiquettes;
    bool operator==(const LectureMot &) const = default;
};

class Lexique
{
public:
    Lexique();
    ~Lexique();
    Lexique(const Lexique &) = delete;
    Lexique &operator=(const Lexique &) = delete;

    // Maps <dossierListes>/lexique.bin. False with errorString() (English,
    // for the log) when it is missing or damaged; the lexicon is then empty.
    bool charger(const QString &dossierListes);
    QString errorString() const { return m_erreur; }
    bool estCharge() const { return m_nFormes != 0; }

    // Every reading of a word. Folded (CHANTAIT, ETE): every form that folds
    // to it. Written with lower-case letters (chantait, été): the forms
    // written so, or every form that folds alike when none is.
    QVector<LectureMot> lectures(QStringView mot) const;
    // Every form of a lemma, found the same way (fredonner, FREDONNER).
    QVector<LectureMot> formes(QStringView lemme) const;
    // The form of `lemme` with the tags of `modele` (a reading of another
    // word): fredonner with chantait's reading -> "fredonnait"; empty when
    // the lemma has no such form.
    QString flechir(QStringView lemme, const LectureMot &modele) const;

    // The lemmas of a word (folded or written, as lectures()), each once.
    QStringList lemmes(QStringView mot) const;

private:
    QString texte(std::uint32_t debut, std::uint32_t fin) const;
    QString forme(std::uint32_t f) const;
    QString lemme(std::uint32_t l) const;
    QString etiquette(std::uint32_t e) const;
    std::uint32_t lemmeDeForme(std::uint32_t f) const;
    LectureMot lecture(std::uint32_t f) const;
    // The lemma ids whose lemma folds as `lemme` (and is written so, when
    // it is written with lower case and one is).
    std::vector<std::uint32_t> lemmesEcrits(QStringView lemme) const;

    std::unique_ptr<QFile> m_fichier;
    QString m_erreur;
    const uchar *m_donnees = nullptr;
    std::uint32_t m_nEtiquettes = 0, m_nLemmes = 0, m_nFormes = 0, m_tailleTexte = 0;
    const std::uint32_t *m_etiquettes = nullptr;
    const std::uint32_t *m_lemmes = nullptr;
    const std::uint32_t *m_formesDuLemme = nullptr;
    const std::uint32_t *m_formes = nullptr;
    const std::uint32_t *m_etiquetteDeForme = nullptr;
    const std::uint32_t *m_parPlie = nullptr;
    const char *m_texte = nullptr;
};

inline const QString NomFichierLexique = QStringLiteral("lexique.bin");

} // namespace kelvano
