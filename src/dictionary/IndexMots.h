#pragma once

#include "dictionary/ListesMots.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kelvano {

// Where a word of the index comes from (bits).
enum OrigineMot : std::uint8_t { DansListes = 1, DansMesMots = 2 };

// What the word lists say of a word (bits). A rare form is one no setter
// places (passé simple but its 3rd person singular, imparfait du
// subjonctif) in every reading of the folded word; a vulgar word is one of
// the shipped list of vulgar and offensive words.
enum DrapeauMot : std::uint8_t { FormeRare = 1, MotGrossier = 2 };

// Letters are numbered 0 (A) to 25 (Z).
constexpr int NbLettres = 26;

// A set of words of one table: one bit per word, in 64-bit blocks.
using EnsembleMots = std::vector<std::uint64_t>;

// The words of one length in alphabetical order, folded to A-Z, with for
// each (position, letter) the set of words having that letter there, so
// that the words fitting some letters are a few AND operations away.
class TableMots
{
public:
    TableMots() = default;
    // A copy owns its bit sets: the automatic fill takes one to another thread.
    TableMots(const TableMots &autre);
    TableMots &operator=(const TableMots &autre);
    TableMots(TableMots &&) noexcept = default;
    TableMots &operator=(TableMots &&) noexcept = default;

    int longueur() const { return m_longueur; }
    int taille() const { return m_taille; }
    bool estVide() const { return m_taille == 0; }
    // 64-bit blocks in a set of this table's words.
    int nbBlocs() const { return m_blocs; }

    QLatin1StringView mot(int i) const
    {
        return QLatin1StringView(m_lettres.data() + std::size_t(i) * std::size_t(m_longueur), m_longueur);
    }
    // Letter (0..25) at `position` of word `i`.
    int lettre(int i, int position) const
    {
        return m_lettres[std::size_t(i) * std::size_t(m_longueur) + std::size_t(position)] - 'A';
    }
    std::uint8_t origine(int i) const { return m_origines[std::size_t(i)]; }
    // How ordinary the word is, 0 (no sign) to 9 (everyday word).
    std::uint8_t score(int i) const { return m_scores[std::size_t(i)]; }
    // DrapeauMot bits of word i.
    std::uint8_t drapeaux(int i) const { return m_drapeaux[std::size_t(i)]; }
    // The lemma families word i belongs to: one id per lemma it is a form
    // of (IRAI: aller; LIE: lie, lier), never none: a word of no known
    // lemma is a family of its own. Ids are only compared, never shown.
    std::span<const std::uint32_t> familles(int i) const
    {
        const std::uint32_t &f = m_familles[std::size_t(i)];
        if (!(f & FamillesMultiples))
            return {&f, 1};
        const std::uint32_t *p = m_famillesMultiples.data() + (f & ~FamillesMultiples);
        return {p + 1, std::size_t(*p)};
    }

    // The words with `lettre` (0..25) at `position`: nbBlocs() blocks.
    const std::uint64_t *avecLettre(int position, int lettre) const
    {
        return m_masques + (std::size_t(position) * NbLettres + std::size_t(lettre)) * std::size_t(m_blocs);
    }
    // Every word of the table (the bits past the last word are zero).
    const std::uint64_t *tous() const { return m_tous.data(); }

    // The word's place in the table, or -1. `mot` is upper-case A-Z.
    int indice(QLatin1StringView mot) const;
    int indice(QStringView mot) const;

    // The words fitting `motif`, of this table's length, where '?' stands
    // for any letter and A-Z for itself; any other character fits nothing.
    void filtrer(QStringView motif, EnsembleMots &ensemble) const;

    // The high bit of a word's family entry: the rest is the place in
    // m_famillesMultiples of a count followed by that many ids.
    static constexpr std::uint32_t FamillesMultiples = 0x80000000u;

private:
    friend class IndexMots;
    // 64-bit words the masks of `mots` words of `longueur` letters take.
    static std::size_t tailleMasques(int longueur, std::size_t mots);
    void construire(int longueur, std::vector<char> &&lettres, std::vector<std::uint8_t> &&origines,
                    std::uint64_t *masques);

    int m_longueur = 0;
    int m_taille = 0;
    int m_blocs = 0;
    std::vector<char> m_lettres;          // m_taille words of m_longueur letters, no separator
    std::vector<std::uint8_t> m_origines; // OrigineMot bits per word
    std::vector<std::uint8_t> m_scores;
    std::vector<std::uint8_t> m_drapeaux;
    // One family id per word, or FamillesMultiples | place of a count and ids
    // in m_famillesMultiples: most words are forms of one lemma.
    std::vector<std::uint32_t> m_familles;
    std::vector<std::uint32_t> m_famillesMultiples;
    std::uint64_t *m_masques = nullptr; // (position * 26 + letter) * m_blocs, in the index's block
    std::unique_ptr<std::uint64_t[]> m_masquesPropres; // a copy's own masks
    std::vector<std::uint64_t> m_tous;
};

// The one word-lookup service: the word lists and the author's own words,
// by length, as exact words, `?` patterns and sets of words fitting letters
// in places. The dictionary window, the grid checker and the automatic fill
// all look words up here.
class IndexMots
{
public:
    // Builds the index from the raw list buffers (as read from Bds), the
    // author's own words (folded here; words not 2-15 letters A-Z after
    // folding are left out), the content of the ordinary-words file
    // (lines "WORD<TAB>score") and that of the families file (flags and
    // lemma families of the lists' words, see lireFamilles()).
    void construire(const TListesMots &listes, const QStringList &mesMots = {},
                     const QByteArray &usuels = {}, const QByteArray &familles = {});
    // Replaces the author's own words, keeping the lists.
    void definirMesMots(const QStringList &mesMots);
    void vider();

    // The table of `longueur` letters; an empty one outside 2..15.
    const TableMots &table(int longueur) const;
    // Where the word comes from (OrigineMot bits), 0 when it is in no list.
    // The word is folded first (é -> E), so "élève" is found as ELEVE.
    std::uint8_t origine(QStringView mot) const;
    bool contient(QStringView mot) const { return origine(mot) != 0; }
    // DrapeauMot bits of the word (folded first); 0 when it is in no list.
    std::uint8_t drapeaux(QStringView mot) const;
    // The word's lemma families (folded first); empty when it is in no list.
    std::vector<std::uint32_t> familles(QStringView mot) const;
    // True when both words are in the index and are forms of one lemma
    // (IRA and IRAI, LIE and LIA); a word is of its own family.
    bool memeFamille(QStringView a, QStringView b) const;
    // How many words fit the pattern ('?' any letter; folded first).
    int compter(QStringView motif) const;
    // The words fitting the pattern, in alphabetical order; at most
    // `maximum` of them when it is not negative.
    QStringList correspondances(QStringView motif, int maximum = -1) const;
    int nombreMots() const;

private:
    // Makes the tables from the lists' words per length (sorted, unique),
    // the author's words and the scores.
    void assembler(std::array<std::vector<char>, NbListesMots> &&base);
    // Gives the lists' words their flags and families from m_donneesFamilles.
    void appliquerFamilles();

    struct Liberer
    {
        void operator()(std::uint64_t *p) const { std::free(p); }
    };
    std::unique_ptr<std::uint64_t, Liberer> m_masques; // every table's masks
    QStringList m_mesMots;
    QByteArray m_usuels;
    QByteArray m_donneesFamilles;
    std::array<TableMots, NbListesMots> m_tables;
};

// Fills `index` from the installed word lists (Bds in the current folder,
// else beside the program) with their ordinary-words and families files,
// and `mesMots`. Returns the French message of a list that could not be read
// (the shorter lists are then loaded all the same). Only the lengths of
// `longueurs` are loaded, the others left empty.
std::optional<QString> chargerIndexMots(IndexMots &index, const QStringList &mesMots = {},
                                        std::uint32_t longueurs = ToutesLongueurs);

// The ordinary-words file beside the lists.
inline const QString NomFichierUsuels = QStringLiteral("usuels.txt");
// That file's content in the lists' folder `dossier`; empty when it cannot be
// read (the scores only order suggestions: every word then scores 0).
QByteArray lireUsuels(const QString &dossier);

// The families file beside the lists: for each list word, in the lists'
// order, its DrapeauMot bits and lemma families (binary, written by the
// word-list generator).
inline const QString NomFichierFamilles = QStringLiteral("familles.bin");
// That file's content in `dossier`; empty when it cannot be read (every
// word is then a family of its own, with no flag). The index checks that it
// was made for the lists it holds, and ignores it otherwise.
QByteArray lireFamilles(const QString &dossier);

} // namespace kelvano
