/*
 * Keeps a personal word list as a sorted set of folded words, in a text file with one word per
 * line. Whatever comes in, typed or read from the file, passes through motPersonnel(), so the list
 * holds words of A to Z, 2 to 15 letters long. Additions, removals and look-ups bisect the list
 * and depend on its order. A file that charger() could not read sets m_illisible, and
 * enregistrer() then refuses to replace it.
 */
#include "MesMots.h"

#include "dictionary/PliageMots.h"
#include "dictionary/ListesMots.h"
#include "document/Conversions.h"
#include "document/FichierGrille.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace kelvano {

namespace {

// Far beyond any personal list; keeps a wrong file from filling the memory.
constexpr qint64 TailleMaxFichier = 4 * 1024 * 1024;

} // namespace

// Returns the folded word, or an empty string with the cause in `raison`, which may be null. The
// tests run from the general to the particular so that the user gets the most fitting message. On
// success `raison` is cleared.
QString motPersonnel(QStringView saisie, QString *raison)
{
    auto refus = [&](const QString &texte) {
        if (raison)
            *raison = texte;
        return QString();
    };
    const QStringView nette = saisie.trimmed();
    if (nette.isEmpty())
        return refus(QStringLiteral("Aucun mot n'est donné."));
    // The length limits apply to the folded word, not to what was typed: accents, hyphens and
    // apostrophes do not count against it.
    const QString mot = plierMotListe(nette);
    if (mot.isEmpty())
        return refus(QStringLiteral("« %1 » n'a aucune lettre : un mot en a de 2 à 15.").arg(citation(nette)));
    if (!lettresAZ(mot)) {
        // The first character, as typed, that folds to no letter.
        QString nom;
        // Folds one character at a time to find the culprit in the user's own spelling. A
        // surrogate pair is taken as one character of two units, since half of it could be neither
        // folded nor shown. A space is named in words, as it would be hard to see between
        // quotation marks.
        for (qsizetype i = 0; i < nette.size() && nom.isEmpty(); ++i) {
            const qsizetype n = nette[i].isHighSurrogate() && i + 1 < nette.size() ? 2 : 1;
            const QString plie = plierMotListe(nette.mid(i, n));
            if (!plie.isEmpty() && !lettresAZ(plie))
                nom = nette[i].isSpace() ? QStringLiteral("une espace")
                                         : QStringLiteral("« %1 »").arg(nette.mid(i, n));
            // Steps over the second half of a pair; the loop adds the other 1.
            i += n - 1;
        }
        return refus(QStringLiteral("« %1 » contient %2 : un mot ne s'écrit qu'avec les lettres A à Z "
                                    "(accents, traits d'union et apostrophes permis).")
                         .arg(citation(nette), nom));
    }
    // The empty case has been dealt with above, so this one means exactly one letter.
    if (mot.size() < PlusCourtMot)
        return refus(QStringLiteral("« %1 » n'a qu'une lettre : un mot en a de 2 à 15.").arg(citation(nette)));
    if (mot.size() > PlusLongMot) {
        return refus(QStringLiteral("« %1 » a %2 lettres : un mot en a de 2 à 15.")
                         .arg(citation(nette)).arg(mot.size()));
    }
    if (raison)
        raison->clear();
    return mot;
}

QString MesMots::cheminParDefaut()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("mesmots.txt"));
}

QString MesMots::cheminMotsExclus()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("motsexclus.txt"));
}

MesMots::MesMots(const QString &chemin, const QString &nom)
    : m_chemin(chemin), m_nom(nom)
{
}

// Returns nothing when all went well, and a message in two different cases: the file could not be
// read and the list is empty, or some lines were refused and the list holds the others.
std::optional<QString> MesMots::charger()
{
    m_mots.clear();
    m_illisible = false;
    const QFileInfo info(m_chemin);
    // A missing file is the normal state before the first save. A link whose target is gone does
    // not count as existing either, but goes on to be reported as unreadable, so that a save does
    // not replace it.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const QString affiche = QDir::toNativeSeparators(info.absoluteFilePath());
    auto illisible = [&](const QString &pourquoi) {
        m_illisible = true;
        return QStringLiteral("%1.\nVos mots n'ont pas été lus : la liste « %2 » est vide, et le "
                              "fichier ne sera pas remplacé.")
            .arg(messageOuvertureImpossible(affiche, pourquoi), m_nom);
    };
    QFile f(m_chemin);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        return illisible(raisonEchecFichier(m_chemin, false, f));
    // Asks for one byte more than the limit: getting it shows that the file is too large, without
    // reading the rest.
    const QByteArray octets = f.read(TailleMaxFichier + 1);
    if (f.error() != QFileDevice::NoError)
        return illisible(raisonEchecFichier(m_chemin, false, f));
    if (octets.size() > TailleMaxFichier)
        return illisible(QStringLiteral("Le fichier est trop volumineux"));

    QString texte = QString::fromUtf8(octets);
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    // The good words are in the list from here on; what follows only builds the message about the
    // others.
    const QStringList ignores = remplacer(texte);
    if (ignores.isEmpty())
        return std::nullopt;
    QString message = ignores.size() == 1
                          ? QStringLiteral("Dans le fichier \"%1\", une ligne n'est pas un mot : elle est laissée de "
                                           "côté et sera retirée au prochain enregistrement.")
                                .arg(affiche)
                          : QStringLiteral("Dans le fichier \"%1\", %2 lignes ne sont pas des mots : elles sont "
                                           "laissées de côté et seront retirées au prochain enregistrement.")
                                .arg(affiche)
                                .arg(ignores.size());
    // A few are enough to see what went wrong.
    for (qsizetype i = 0; i < std::min<qsizetype>(ignores.size(), 5); ++i)
        message += QLatin1Char('\n') + ignores[i];
    if (ignores.size() > 5)
        message += QStringLiteral("\n…");
    return message;
}

std::optional<QString> MesMots::enregistrer()
{
    const QString affiche = QDir::toNativeSeparators(QFileInfo(m_chemin).absoluteFilePath());
    // The list in memory is empty or lacks the file's words after a failed read, so writing it
    // would erase them.
    if (m_illisible) {
        return messageCreationImpossible(affiche, QStringLiteral("Le fichier n'a pas pu être lu au démarrage : "
                                                                 "il n'est pas remplacé, pour ne pas perdre les "
                                                                 "mots qu'il contient"));
    }
    // The folder may not exist yet at the first save. A failure here is left for the write below
    // to report.
    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    QByteArray octets;
    // The words hold only A to Z, so Latin-1 loses nothing. The line feed after the last word
    // makes an empty last line, which remplacer() skips.
    for (const QString &mot : std::as_const(m_mots))
        octets += mot.toLatin1() + '\n';
    if (const QString erreur = ecrireFichierEntier(affiche, octets); !erreur.isEmpty())
        return erreur;
    return std::nullopt;
}

// False leaves the list as it was, with the cause in `raison`: either the word is refused or it is
// there already.
bool MesMots::ajouter(QStringView saisie, QString *raison)
{
    const QString mot = motPersonnel(saisie, raison);
    if (mot.isEmpty())
        return false;
    // The bisection gives both the duplicate, if there is one, and the place where inserting keeps
    // the list sorted.
    const auto place = std::lower_bound(m_mots.begin(), m_mots.end(), mot);
    if (place != m_mots.end() && *place == mot) {
        if (raison)
            *raison = QStringLiteral("%1 est déjà dans « %2 ».").arg(mot, m_nom);
        return false;
    }
    m_mots.insert(place, mot);
    return true;
}

// Takes any spelling that folds to the stored word. False when the input is no valid word or is
// not in the list.
bool MesMots::retirer(QStringView saisie)
{
    const QString mot = motPersonnel(saisie);
    const auto place = std::lower_bound(m_mots.begin(), m_mots.end(), mot);
    if (mot.isEmpty() || place == m_mots.end() || *place != mot)
        return false;
    m_mots.erase(place);
    return true;
}

bool MesMots::contient(QStringView saisie) const
{
    const QString mot = motPersonnel(saisie);
    return !mot.isEmpty() && std::binary_search(m_mots.cbegin(), m_mots.cend(), mot);
}

// Replaces the whole list with the words of `texte` and returns one message for each refused line.
// The old list is not merged in, so an empty text empties it.
QStringList MesMots::remplacer(const QString &texte)
{
    QStringList mots;
    QStringList ignores;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        // Trimming also takes off the carriage return of files with Windows line ends.
        const QStringView ligne = QStringView(lignes[i]).trimmed();
        if (ligne.isEmpty())
            continue;
        QString pourquoi;
        const QString mot = motPersonnel(ligne, &pourquoi);
        if (mot.isEmpty())
            ignores << QStringLiteral("Ligne %1 : %2").arg(i + 1).arg(pourquoi);
        else
            mots << mot;
    }
    // Restores the order that the bisections need. unique() removes only neighbours, so the sort
    // must come first; spellings that fold alike become one word and are not reported.
    std::sort(mots.begin(), mots.end());
    mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
    m_mots = std::move(mots);
    return ignores;
}

} // namespace kelvano
