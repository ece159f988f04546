#include "IdeesDefinitions.h"

#include "definitions/Composer.h"
#include "dictionary/Lexique.h"
#include "dictionary/PliageMots.h"
#include "idees/Decoupage.h"
#include "idees/MesDefinitions.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace kelvano {

namespace {

// Of each kind, enough to choose from without a list nobody reads.
constexpr int SynonymesMax = 40;
// A form scoring this or more in usuels.txt is an ordinary word.
constexpr int ScoreOrdinaire = 4;
constexpr int DefinitionsMax = 15;

QString cleDe(QStringView mot)
{
    const QString plie = plierMotListe(mot.trimmed());
    return lettresAZ(plie) ? plie : QString();
}

// "fredonnait" -> "Fredonnait": a clue starts with a capital.
QString phrase(QString texte)
{
    texte = texte.simplified();
    if (!texte.isEmpty())
        texte[0] = texte[0].toUpper();
    return texte;
}

// A definition reads as a clue without its leading article: "La saison
// qui suit le printemps" -> "Saison qui suit le printemps".
QString sansArticle(const QString &definition)
{
    // No regular expression: the worker thread runs this too.
    for (const char *article : {"La ", "Le ", "Les ", "Un ", "Une ", "L'", "L’"}) {
        const QString a = QString::fromUtf8(article);
        if (!definition.startsWith(a) || definition.size() <= a.size() || !definition.at(a.size()).isLetter())
            continue;
        const QString reste = definition.mid(a.size());
        // "Un des noms..." keeps its "Un".
        if (a.startsWith(QLatin1String("Un")) && (reste.startsWith(QLatin1String("des ")) || reste.startsWith(QLatin1String("de "))))
            return definition;
        return phrase(reste);
    }
    return definition;
}

// The words of a text (letters, accents included), in lower case.
QStringList mots(QStringView texte)
{
    QStringList liste;
    QString mot;
    for (const QChar c : texte) {
        if (c.isLetter()) {
            mot += c.toLower();
        } else if (!mot.isEmpty()) {
            liste << mot;
            mot.clear();
        }
    }
    if (!mot.isEmpty())
        liste << mot;
    return liste;
}

bool estVerbe(const LectureMot &l)
{
    return l.etiquettes.startsWith(QLatin1String("verbe"));
}

bool estNominal(const LectureMot &l)
{
    return l.etiquettes.startsWith(QLatin1String("nom")) || l.etiquettes.startsWith(QLatin1String("adj"));
}

// The reading is the lemma itself (an infinitive, a singular noun): the
// thesaurus' own words are then in its form.
bool formeDuLemme(const LectureMot &l)
{
    return l.forme.compare(l.lemme, Qt::CaseInsensitive) == 0;
}

} // namespace

QString Idee::libelleSource() const
{
    switch (source) {
    case SourceIdee::MesDefinitions: return QStringLiteral("mes définitions");
    case SourceIdee::Grille: return fichier;
    case SourceIdee::Synonyme: return QStringLiteral("synonyme");
    case SourceIdee::Littre: return QStringLiteral("Littré");
    }
    return {};
}

QStringList Idee::lignesDialogue(int lignesMax) const
{
    if (!lignes.isEmpty() && lignes.size() <= lignesMax
        && std::all_of(lignes.cbegin(), lignes.cend(), [](const QString &l) { return l.size() <= MaxCaracteresLigne; })) {
        QStringList hautes = lignes;
        for (QString &l : hautes) {
            for (QChar &c : l)
                c = c.toUpper();
        }
        return hautes;
    }
    return decouperDefinition(texte, lignesMax);
}

struct IdeesDefinitions::Famille
{
    QString cle;                  // the answer, folded
    QVector<LectureMot> lectures; // its readings
    QStringList lemmes;           // its lemmas, those it is the form of first
    QSet<QString> formes;         // every form of its lemmas, lower case
    QSet<QString> formesPliees;   // the same folded, and the answer
};

IdeesDefinitions::IdeesDefinitions() = default;
IdeesDefinitions::~IdeesDefinitions() = default;

std::optional<QString> IdeesDefinitions::charger(const QString &dossierListes)
{
    const QDir dossier(dossierListes);
    QStringList manque;
    if (!m_synonymes.ouvrir(dossier.filePath(NomFichierSynonymes)))
        manque << QStringLiteral("les synonymes (%1)").arg(NomFichierSynonymes);
    if (!m_littre.ouvrir(dossier.filePath(NomFichierLittre)))
        manque << QStringLiteral("les définitions du Littré (%1)").arg(NomFichierLittre);
    // Scores only order the synonyms.
    m_usuels.ouvrir(dossier.filePath(QStringLiteral("usuels.txt")));
    m_lexique = std::make_unique<Lexique>();
    if (!m_lexique->charger(dossierListes))
        manque << QStringLiteral("les formes des mots (%1)").arg(NomFichierLexique);
    m_charge = true;
    if (manque.isEmpty())
        return std::nullopt;
    return QStringLiteral("Dans le dossier \"%1\", Kelvano n'a pas pu lire %2 : les idées de définitions "
                          "viennent des autres sources.")
        .arg(QDir::toNativeSeparators(dossier.absolutePath()), manque.join(QStringLiteral(", ")));
}

int IdeesDefinitions::score(const QString &forme) const
{
    const QString cle = cleDe(forme);
    if (cle.isEmpty())
        return 0;
    const QList<QByteArrayView> l = m_usuels.lignes(cle.toLatin1());
    return l.isEmpty() ? 0 : l.front().trimmed().toByteArray().toInt();
}

IdeesDefinitions::Famille IdeesDefinitions::famille(const QString &cle) const
{
    Famille f;
    f.cle = cle;
    f.formesPliees.insert(cle);
    if (!m_lexique || !m_lexique->estCharge())
        return f;
    f.lectures = m_lexique->lectures(cle);
    // The lemmas the answer is written as come first (ÉTÉ the season before
    // ÉTÉ the participle of être).
    for (const bool lemmeEcrit : {true, false}) {
        for (const LectureMot &l : std::as_const(f.lectures)) {
            if (formeDuLemme(l) == lemmeEcrit && !f.lemmes.contains(l.lemme))
                f.lemmes << l.lemme;
        }
    }
    for (const QString &lemme : std::as_const(f.lemmes)) {
        f.formes.insert(lemme.toLower());
        f.formesPliees.insert(plierMotListe(lemme));
        for (const LectureMot &forme : m_lexique->formes(lemme)) {
            f.formes.insert(forme.forme.toLower());
            f.formesPliees.insert(plierMotListe(forme.forme));
        }
    }
    return f;
}

bool IdeesDefinitions::trahit(const Famille &f, QStringView texte) const
{
    for (const QString &mot : mots(texte)) {
        if (f.formes.contains(mot))
            return true;
        // Folded, only words long enough not to meet by chance ("a", "à").
        const QString plie = plierMotListe(mot);
        if (plie == f.cle || (plie.size() >= 3 && f.formesPliees.contains(plie)))
            return true;
    }
    return false;
}

bool IdeesDefinitions::trahit(QStringView mot, QStringView texte) const
{
    const QString cle = cleDe(mot);
    return !cle.isEmpty() && trahit(famille(cle), texte);
}

QVector<Idee> IdeesDefinitions::idees(QStringView mot, const MesDefinitions *mes, const QVector<DefinitionLue> *lues,
                                      int maximum) const
{
    QVector<Idee> resultat;
    const QString cle = cleDe(mot);
    if (cle.isEmpty())
        return resultat;
    const Famille f = famille(cle);
    QSet<QString> vues; // folded texts already given
    auto ajouter = [&](Idee idee) {
        if (idee.texte.isEmpty() || trahit(f, idee.texte))
            return false;
        const QString plie = plierMot(idee.texte);
        if (vues.contains(plie))
            return false;
        vues.insert(plie);
        resultat << std::move(idee);
        return true;
    };

    // The author's own clues.
    if (mes) {
        for (const QStringList &lignes : mes->definitions(cle))
            ajouter(Idee{MesDefinitions::texte(lignes), SourceIdee::MesDefinitions, {}, lignes});
    }
    if (lues) {
        for (const DefinitionLue &d : *lues) {
            if (d.mot == cle)
                ajouter(Idee{MesDefinitions::texte(d.lignes), SourceIdee::Grille, d.fichier, d.lignes});
        }
    }

    // Synonyms in the answer's own form.
    struct Candidat
    {
        QString texte;
        bool tient;
        int groupe; // the rank of the lemma it comes from
        bool ordinaire;
        int ordre;
    };
    QVector<Candidat> candidats;
    int groupe = 0;
    auto proposer = [&](const QString &forme) {
        if (forme.isEmpty())
            return;
        const QString texte = phrase(forme);
        candidats << Candidat{texte, !decouperDefinition(texte).isEmpty(), groupe, score(forme) >= ScoreOrdinaire,
                              int(candidats.size())};
    };
    auto champs = [](QByteArrayView ligne) { return QString::fromUtf8(ligne).split(QLatin1Char('\t')); };
    QSet<QString> lemmesVus; // "lemma|tags" already inflected
    for (const LectureMot &lecture : std::as_const(f.lectures)) {
        if (lemmesVus.contains(lecture.lemme + QLatin1Char('|') + lecture.etiquettes))
            continue;
        lemmesVus.insert(lecture.lemme + QLatin1Char('|') + lecture.etiquettes);
        const bool duLemme = formeDuLemme(lecture);
        groupe = int(f.lemmes.indexOf(lecture.lemme));
        for (QByteArrayView ligne : m_synonymes.lignes(cleDe(lecture.lemme).toLatin1())) {
            const QStringList c = champs(ligne);
            if (c.size() < 3 || c[0].compare(lecture.lemme, Qt::CaseInsensitive) != 0)
                continue;
            for (qsizetype i = 2; i < c.size(); ++i) {
                const QString &synonyme = c[i];
                const bool locution = synonyme.contains(QLatin1Char(' ')) || synonyme.contains(QLatin1Char('\''));
                QString forme;
                if (!locution && m_lexique)
                    forme = m_lexique->flechir(synonyme, lecture);
                if (forme.isEmpty() && !locution && m_lexique && estNominal(lecture)) {
                    // A noun of the other gender in the same number (étalons, juments).
                    const bool pluriel = lecture.etiquettes.contains(QLatin1String(" pl"));
                    for (const LectureMot &autre : m_lexique->formes(synonyme)) {
                        if (estNominal(autre) && autre.etiquettes.contains(QLatin1String(" pl")) == pluriel
                            && autre.lemme == synonyme) {
                            forme = autre.forme;
                            break;
                        }
                    }
                }
                if (forme.isEmpty() && duLemme)
                    forme = synonyme;
                proposer(forme);
            }
        }
    }
    // Thesaurus entries of the answer as it is written (or of a word the
    // lexicon does not know) give their synonyms as they are.
    groupe = int(f.lemmes.size());
    for (QByteArrayView ligne : m_synonymes.lignes(cle.toLatin1())) {
        const QStringList c = champs(ligne);
        if (c.size() < 3)
            continue;
        const bool ecrit = f.lectures.isEmpty()
            || std::any_of(f.lectures.cbegin(), f.lectures.cend(), [&](const LectureMot &l) {
                   return l.forme.compare(c[0], Qt::CaseInsensitive) == 0 && !f.lemmes.contains(c[0]);
               });
        if (!ecrit)
            continue;
        for (qsizetype i = 2; i < c.size(); ++i)
            proposer(c[i]);
    }
    // Those that fit a cell first; then those of the lemma the answer is
    // written as (ÉTÉ the season before the participle); ordinary words
    // before rare ones, each in the thesaurus' order.
    std::stable_sort(candidats.begin(), candidats.end(), [](const Candidat &a, const Candidat &b) {
        return std::tuple(!a.tient, a.groupe, !a.ordinaire) < std::tuple(!b.tient, b.groupe, !b.ordinaire);
    });
    int synonymes = 0;
    for (const Candidat &c : std::as_const(candidats)) {
        if (synonymes >= SynonymesMax)
            break;
        if (ajouter(Idee{c.texte, SourceIdee::Synonyme, {}, {}}))
            ++synonymes;
    }

    // The Littré's definitions of the answer's lemmas; a verb's definition
    // starting with an infinitive takes the answer's form (CHANTAIT: "Faisait
    // entendre un chant").
    int definitions = 0;
    auto definir = [&](const QString &definition, const LectureMot *lecture) {
        if (definitions >= DefinitionsMax)
            return;
        QString texte = sansArticle(definition);
        if (lecture && estVerbe(*lecture) && !formeDuLemme(*lecture) && m_lexique) {
            const qsizetype fin = texte.indexOf(QLatin1Char(' '));
            const QString premier = texte.left(fin < 0 ? texte.size() : fin).toLower();
            const QVector<LectureMot> l = m_lexique->lectures(premier);
            const bool infinitif = std::any_of(l.cbegin(), l.cend(), [&](const LectureMot &x) {
                return estVerbe(x) && x.lemme == premier && x.etiquettes.contains(QLatin1String(" inf"));
            });
            if (!infinitif)
                return; // "Action de...": no definition of this form
            const QString flechi = m_lexique->flechir(premier, *lecture);
            if (flechi.isEmpty())
                return;
            texte = phrase(flechi + texte.mid(premier.size()));
        }
        if (ajouter(Idee{texte, SourceIdee::Littre, {}, {}}))
            ++definitions;
    };
    QStringList lemmesDefinis;
    for (const QString &lemme : std::as_const(f.lemmes)) {
        // The lemma's first reading of the answer gives the form.
        const auto lecture = std::find_if(f.lectures.cbegin(), f.lectures.cend(),
                                          [&](const LectureMot &l) { return l.lemme == lemme; });
        for (QByteArrayView ligne : m_littre.lignes(cleDe(lemme).toLatin1())) {
            const QStringList c = champs(ligne);
            if (c.size() < 3 || c[0].compare(lemme, Qt::CaseInsensitive) != 0)
                continue;
            lemmesDefinis << c[0].toLower();
            for (qsizetype i = 2; i < c.size(); ++i)
                definir(c[i], lecture == f.lectures.cend() ? nullptr : &*lecture);
        }
    }
    // Entries of the answer as written: a participle (porté), a word the
    // lexicon does not know.
    for (QByteArrayView ligne : m_littre.lignes(cle.toLatin1())) {
        const QStringList c = champs(ligne);
        if (c.size() < 3 || lemmesDefinis.contains(c[0].toLower()))
            continue;
        const bool ecrit = f.lectures.isEmpty()
            || std::any_of(f.lectures.cbegin(), f.lectures.cend(),
                           [&](const LectureMot &l) { return l.forme.compare(c[0], Qt::CaseInsensitive) == 0; });
        if (!ecrit)
            continue;
        for (qsizetype i = 2; i < c.size(); ++i)
            definir(c[i], nullptr);
    }

    if (maximum >= 0 && resultat.size() > maximum)
        resultat.resize(maximum);
    return resultat;
}

} // namespace kelvano
