/*
 * Keeps clues in memory by folded answer and moves them to and from a tab-separated text file.
 * Clues typed, loaded or merged all enter through ajouter, which cleans the lines and refuses
 * duplicates, so the count and the order of answers stay in step with the map. Loading empties the
 * store first; saving reads the file again, merges both sets and writes the result. A failed load
 * raises a flag that blocks saving until another load clears it.
 */
#include "MesDefinitions.h"

#include "dictionary/PliageMots.h"
#include "document/Conversions.h"
#include "document/EcritureFichier.h"
#include "document/FichierGrille.h"
#include "document/LectureFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace kelvano {

namespace {

// Far beyond a lifetime of puzzles; keeps a wrong file from filling the memory.
constexpr qint64 TailleMaxFichier = 16 * 1024 * 1024;

// An empty key stands for "no word": ajouter refuses it, and so it is never in the map.
QString cleMot(QStringView mot)
{
    const QString plie = plierMotListe(mot.trimmed());
    return lettresAZ(plie) ? plie : QString();
}

QStringList nettoyer(const QStringList &lignes)
{
    QStringList nettes;
    for (const QString &l : lignes) {
        // simplified() turns each run of white space, tabs and line breaks included, into one
        // space, so a stored line cannot hold the separators of the file.
        QString n = l.simplified();
        n.replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (!n.isEmpty())
            nettes << n;
    }
    return nettes;
}

// Two clues are the same when they read the same, whatever their lines.
QString comparable(const QStringList &lignes)
{
    return MesDefinitions::texte(lignes).toCaseFolded();
}

} // namespace

QString MesDefinitions::cheminParDefaut()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("mesdefinitions.txt"));
}

MesDefinitions::MesDefinitions(const QString &chemin)
    : m_chemin(chemin)
{
}

QString MesDefinitions::texte(const QStringList &lignes)
{
    QString t;
    for (const QString &l : lignes) {
        // "PORTE-" then "CLEFS" gives "PORTE-CLEFS", while "TOUT" then "BAS" gives "TOUT BAS".
        if (!t.isEmpty() && !t.endsWith(QLatin1Char('-')))
            t += QLatin1Char(' ');
        t += l;
    }
    return t;
}

bool MesDefinitions::ajouter(QStringView mot, const QStringList &lignes)
{
    const QString cle = cleMot(mot);
    const QStringList nettes = nettoyer(lignes);
    if (cle.isEmpty() || nettes.isEmpty())
        return false;
    auto it = m_parMot.find(cle);
    // The key joins the map and m_ordre together, and only after the clue was found not empty. A
    // new answer has no clue to clash with, so it always receives this one.
    if (it == m_parMot.end()) {
        it = m_parMot.insert(cle, {});
        m_ordre << cle;
    }
    // When a clue comes again with other line breaks or letter case, the first version is the one
    // kept.
    const QString nouvelle = comparable(nettes);
    for (const QStringList &d : std::as_const(*it)) {
        if (comparable(d) == nouvelle)
            return false;
    }
    it->append(nettes);
    ++m_nombre;
    return true;
}

QVector<QStringList> MesDefinitions::definitions(QStringView mot) const
{
    return m_parMot.value(cleMot(mot));
}

void MesDefinitions::lire(const QByteArray &octets)
{
    QString texte = QString::fromUtf8(octets);
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    for (QStringView ligne : QStringView(texte).split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return of a Windows line ending. A blank line or an
        // answer alone has fewer than two fields and is skipped; ajouter refuses what is left
        // unusable.
        QList<QStringView> champs = ligne.trimmed().split(QLatin1Char('\t'));
        if (champs.size() < 2)
            continue;
        QStringList lignes;
        for (qsizetype i = 1; i < champs.size(); ++i)
            lignes << champs[i].toString();
        ajouter(champs[0], lignes);
    }
}

QByteArray MesDefinitions::ecrire() const
{
    QStringList mots = m_ordre;
    // A copy is sorted, so m_ordre keeps the order of arrival. The clues of one answer are written
    // oldest first, which is how they are read back.
    std::sort(mots.begin(), mots.end());
    QByteArray octets;
    for (const QString &mot : std::as_const(mots)) {
        for (const QStringList &d : m_parMot.value(mot))
            octets += (mot + QLatin1Char('\t') + d.join(QLatin1Char('\t'))).toUtf8() + '\n';
    }
    return octets;
}

std::optional<QString> MesDefinitions::charger()
{
    m_ordre.clear();
    m_parMot.clear();
    m_nombre = 0;
    m_illisible = false;
    const QFileInfo info(m_chemin);
    // exists() is false for a link whose target is gone. Such a link goes on to the read instead
    // of passing for an empty store.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const QString affiche = QDir::toNativeSeparators(info.absoluteFilePath());
    auto illisible = [&](const QString &pourquoi) {
        m_illisible = true;
        return QStringLiteral("%1.\nVos définitions n'ont pas été lues, et le fichier ne sera pas remplacé.")
            .arg(messageOuvertureImpossible(affiche, pourquoi));
    };
    QByteArray octets;
    QString pourquoi;
    if (!lireFichierUtilisateur(m_chemin, TailleMaxFichier, &octets, &pourquoi))
        return illisible(pourquoi);
    lire(octets);
    return std::nullopt;
}

std::optional<QString> MesDefinitions::enregistrer()
{
    const QString affiche = QDir::toNativeSeparators(QFileInfo(m_chemin).absoluteFilePath());
    if (m_illisible) {
        return messageCreationImpossible(affiche, QStringLiteral("Le fichier n'a pas pu être lu : il n'est pas "
                                                                 "remplacé, pour ne pas perdre les définitions "
                                                                 "qu'il contient"));
    }
    // What another run wrote since the load stays: its clues join ours.
    if (QFileInfo::exists(m_chemin)) {
        QByteArray octets;
        QString pourquoi;
        // Leaving here changes neither the file nor the store in memory.
        if (!lireFichierUtilisateur(m_chemin, TailleMaxFichier, &octets, &pourquoi))
            return messageCreationImpossible(affiche, QStringLiteral("Le fichier actuel n'a pas pu être relu (%1) : "
                                                                     "il n'est pas remplacé")
                                                          .arg(pourquoi));
        MesDefinitions actuelles(m_chemin);
        actuelles.lire(octets);
        // The file's clues first, in its order, then ours.
        for (const QString &mot : std::as_const(m_ordre)) {
            for (const QStringList &d : m_parMot.value(mot))
                actuelles.ajouter(mot, d);
        }
        // The merged store replaces this one before the write, so clues from the other run can be
        // found here too, even if the write then fails.
        m_ordre = actuelles.m_ordre;
        m_parMot = actuelles.m_parMot;
        m_nombre = actuelles.m_nombre;
    }
    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    if (const QString erreur = ecrireFichierEntier(affiche, ecrire()); !erreur.isEmpty())
        return erreur;
    return std::nullopt;
}

} // namespace kelvano
