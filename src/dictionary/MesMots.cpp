#include "MesMots.h"

#include "dictionary/PliageMots.h"
#include "dictionary/ListesMots.h"
#include "document/Conversions.h"
#include "document/EcritureFichier.h"
#include "document/LectureFichier.h"
#include "dictionary/Verification.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace kelvano {

namespace {

// Far beyond any personal list; keeps a wrong file from filling the memory.
constexpr qint64 TailleMaxFichier = 4 * 1024 * 1024;

// The lines of the file, read as the word lists are: a byte-order mark
// gives UTF-8 or UTF-16; without one, UTF-8 when the bytes are valid UTF-8,
// else Windows-1252. Lines end at LF, CR LF or CR. What cannot be decoded
// becomes U+FFFD, which no line of words holds.
QStringList lignesTexte(const QByteArray &octets)
{
    QString texte;
    const bool utf16le = octets.startsWith("\xFF\xFE");
    if (utf16le || octets.startsWith("\xFE\xFF")) {
        QStringDecoder d(utf16le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        texte = d.decode(QByteArrayView(octets).sliced(2));
        // An odd last byte is half a character.
        if (octets.size() % 2 != 0 && !texte.endsWith(QChar::ReplacementCharacter))
            texte += QChar::ReplacementCharacter;
    } else {
        const bool marque = octets.startsWith("\xEF\xBB\xBF");
        const QByteArrayView corps = QByteArrayView(octets).sliced(marque ? 3 : 0);
        QStringDecoder d(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        texte = d.decode(corps);
        if (!marque && d.hasError())
            texte = depuisWindows1252(corps.data(), corps.size());
    }
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (texte[i] != u'\r' && texte[i] != u'\n')
            continue;
        lignes << texte.mid(debut, i - debut);
        if (texte[i] == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lignes << texte.mid(debut);
    return lignes;
}

// Why a line cannot be read as text (a control character, a byte of no
// character), or empty.
QString raisonLigneIllisible(QStringView ligne)
{
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const char16_t c = ligne[i].unicode();
        const bool controle = (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
        if (controle)
            return QStringLiteral("caractère de contrôle U+%1")
                .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        if (c == 0xFFFD || c == 0xFFFE || c == 0xFFFF)
            return QStringLiteral("octets qui ne forment aucun caractère");
        if (QChar::isSurrogate(c)) {
            const bool paire = QChar::isHighSurrogate(c) && i + 1 < ligne.size() && ligne[i + 1].isLowSurrogate();
            if (!paire)
                return QStringLiteral("octets qui ne forment aucun caractère");
            ++i;
        }
    }
    return {};
}

} // namespace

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
    const QString mot = plierMotListe(nette);
    if (mot.isEmpty())
        return refus(QStringLiteral("« %1 » n'a aucune lettre : un mot en a de 2 à 15.").arg(citation(nette)));
    if (!lettresAZ(mot)) {
        // The first character, as typed, that folds to no letter.
        QString nom;
        for (qsizetype i = 0; i < nette.size() && nom.isEmpty(); ++i) {
            const qsizetype n = nette[i].isHighSurrogate() && i + 1 < nette.size() ? 2 : 1;
            const QString plie = plierMotListe(nette.mid(i, n));
            if (!plie.isEmpty() && !lettresAZ(plie))
                nom = nette[i].isSpace() ? QStringLiteral("une espace")
                                         : QStringLiteral("« %1 »").arg(nette.mid(i, n));
            i += n - 1;
        }
        return refus(QStringLiteral("« %1 » contient %2 : un mot ne s'écrit qu'avec les lettres A à Z "
                                    "(accents, traits d'union et apostrophes permis).")
                         .arg(citation(nette), nom));
    }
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

std::optional<QString> MesMots::charger()
{
    m_mots.clear();
    m_illisible = false;
    const QFileInfo info(m_chemin);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const QString affiche = QDir::toNativeSeparators(info.absoluteFilePath());
    QByteArray octets;
    QString pourquoi;
    if (!lireFichierUtilisateur(m_chemin, TailleMaxFichier, &octets, &pourquoi)) {
        m_illisible = true;
        return QStringLiteral("%1.\nVos mots n'ont pas été lus : la liste « %2 » est vide, et le "
                              "fichier ne sera pas remplacé.")
            .arg(messageOuvertureImpossible(affiche, pourquoi), m_nom);
    }
    return lireContenu(octets, affiche);
}

std::optional<QString> MesMots::lireContenu(const QByteArray &octets, const QString &affiche)
{
    m_mots.clear();
    const QStringList lignes = lignesTexte(octets);
    QStringList illisibles;
    QString texte;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        // An unreadable line stays as a blank one: the others keep their numbers.
        if (const QString raison = raisonLigneIllisible(lignes[i]); !raison.isEmpty())
            illisibles << QStringLiteral("Ligne %1 : %2").arg(i + 1).arg(raison);
        else
            texte += lignes[i];
        texte += QLatin1Char('\n');
    }
    const QStringList ignores = remplacer(texte);
    m_illisible = !illisibles.isEmpty();
    if (illisibles.isEmpty() && ignores.isEmpty())
        return std::nullopt;

    QString message;
    if (m_illisible) {
        message = illisibles.size() == 1
                      ? QStringLiteral("Dans le fichier \"%1\", une ligne ne peut pas être lue (caractère de contrôle "
                                       "ou codage inconnu) : ")
                            .arg(affiche)
                      : QStringLiteral("Dans le fichier \"%1\", %2 lignes ne peuvent pas être lues (caractères de "
                                       "contrôle ou codage inconnu) : ")
                            .arg(affiche)
                            .arg(illisibles.size());
        message += QStringLiteral("les mots des autres lignes sont lus, mais le fichier ne sera pas remplacé, pour "
                                  "ne rien perdre de ce qu'il contient. Corrigez-le dans un éditeur de texte.");
        if (!ignores.isEmpty())
            message += ignores.size() == 1 ? QStringLiteral("\nUne autre ligne n'est pas un mot.")
                                           : QStringLiteral("\n%1 autres lignes ne sont pas des mots.").arg(ignores.size());
    } else {
        message = ignores.size() == 1
                      ? QStringLiteral("Dans le fichier \"%1\", une ligne n'est pas un mot : elle est laissée de "
                                       "côté et sera retirée au prochain enregistrement.")
                            .arg(affiche)
                      : QStringLiteral("Dans le fichier \"%1\", %2 lignes ne sont pas des mots : elles sont "
                                       "laissées de côté et seront retirées au prochain enregistrement.")
                            .arg(affiche)
                            .arg(ignores.size());
    }
    // A few are enough to see what went wrong.
    const QStringList details = illisibles + ignores;
    for (qsizetype i = 0; i < std::min<qsizetype>(details.size(), 5); ++i)
        message += QLatin1Char('\n') + details[i];
    if (details.size() > 5)
        message += QStringLiteral("\n…");
    return message;
}

std::optional<QString> MesMots::enregistrer()
{
    const QFileInfo info(m_chemin);
    const QString affiche = QDir::toNativeSeparators(info.absoluteFilePath());
    if (m_illisible) {
        return messageCreationImpossible(affiche, QStringLiteral("Le fichier n'a pas pu être lu entièrement : "
                                                                 "il n'est pas remplacé, pour ne pas perdre les "
                                                                 "mots qu'il contient"));
    }
    // Written through, a link would replace a file chosen elsewhere (it may
    // be anything): refused, and said.
    if (info.isSymLink()) {
        return messageCreationImpossible(
            affiche, QStringLiteral("C'est un lien symbolique vers \"%1\" : il n'est pas suivi. Remplacez le lien "
                                    "par le fichier lui-même pour y enregistrer vos mots")
                         .arg(citationChemin(QDir::toNativeSeparators(info.symLinkTarget()))));
    }
    QDir().mkpath(info.absolutePath());
    QByteArray octets;
    for (const QString &mot : std::as_const(m_mots))
        octets += mot.toLatin1() + '\n';
    if (const QString erreur = ecrireFichierEntier(affiche, octets); !erreur.isEmpty())
        return erreur;
    return std::nullopt;
}

bool MesMots::ajouter(QStringView saisie, QString *raison)
{
    const QString mot = motPersonnel(saisie, raison);
    if (mot.isEmpty())
        return false;
    const auto place = std::lower_bound(m_mots.begin(), m_mots.end(), mot);
    if (place != m_mots.end() && *place == mot) {
        if (raison)
            *raison = QStringLiteral("%1 est déjà dans « %2 ».").arg(mot, m_nom);
        return false;
    }
    m_mots.insert(place, mot);
    return true;
}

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

QStringList MesMots::remplacer(const QString &texte)
{
    QStringList mots;
    QStringList ignores;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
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
    std::sort(mots.begin(), mots.end());
    mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
    m_mots = std::move(mots);
    return ignores;
}

} // namespace kelvano
