#include "HunspellAffixes.h"

#include <QFile>
#include <QRegularExpression>

namespace kelvano::listes {

namespace {

bool lireTexte(const QString &chemin, QString &texte, QString &erreur, bool latin1)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString());
        return false;
    }
    const QByteArray octets = f.readAll();
    texte = latin1 ? QString::fromLatin1(octets) : QString::fromUtf8(octets);
    return true;
}

bool estElision(QStringView ajout)
{
    return ajout.contains(QLatin1Char('\'')) || ajout.contains(QChar(0x2019));
}

// The fields of an affix that weld a pronoun to a verb ("ds:+y" of vas-y).
bool soudePronom(QStringView morphologie)
{
    return morphologie.contains(QLatin1String("ds:"));
}

} // namespace

bool DictionnaireHunspell::Condition::accepte(QStringView mot, bool enFin) const
{
    const qsizetype n = qsizetype(ensembles.size());
    if (mot.size() < n)
        return false;
    const qsizetype debut = enFin ? mot.size() - n : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Ensemble &e = ensembles[size_t(i)];
        if (e.caracteres.contains(mot[debut + i]) == e.exclu)
            return false;
    }
    return true;
}

QStringList DictionnaireHunspell::drapeaux(QStringView texte) const
{
    QStringList liste;
    switch (m_format) {
    case Drapeaux::Longs:
        for (qsizetype i = 0; i + 1 < texte.size(); i += 2)
            liste << texte.mid(i, 2).toString();
        break;
    case Drapeaux::Numeriques:
        for (QStringView d : texte.split(QLatin1Char(','), Qt::SkipEmptyParts))
            liste << d.toString();
        break;
    case Drapeaux::Simple:
        for (qsizetype i = 0; i < texte.size(); ++i) {
            if (texte[i].isHighSurrogate() && i + 1 < texte.size()) {
                liste << texte.mid(i, 2).toString();
                ++i;
            } else {
                liste << QString(texte[i]);
            }
        }
        break;
    }
    return liste;
}

bool DictionnaireHunspell::charger(const QString &base)
{
    m_affixes.clear();
    m_entrees.clear();
    return lireAff(base + QStringLiteral(".aff")) && lireDic(base + QStringLiteral(".dic"));
}

bool DictionnaireHunspell::lireAff(const QString &chemin)
{
    QString texte;
    if (!lireTexte(chemin, texte, m_erreur, false))
        return false;
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    // The file names its own encoding; the few hunspell dictionaries that
    // are not UTF-8 are ISO 8859-1 or -15, read here as Latin-1.
    if (const qsizetype set = texte.indexOf(QLatin1String("\nSET ")); set >= 0) {
        const QString codage = texte.mid(set + 5, 12).section(blancs, 0, 0).toUpper();
        if (codage.startsWith(QLatin1String("ISO8859")) && !lireTexte(chemin, texte, m_erreur, true))
            return false;
    }
    for (const QString &ligne : texte.split(QLatin1Char('\n'))) {
        const QStringList c = ligne.split(blancs, Qt::SkipEmptyParts);
        if (c.isEmpty() || c[0].startsWith(QLatin1Char('#')))
            continue;
        const QString &cle = c[0];
        if (cle == QLatin1String("FLAG") && c.size() > 1) {
            m_format = c[1] == QLatin1String("long") ? Drapeaux::Longs
                       : c[1] == QLatin1String("num") ? Drapeaux::Numeriques
                                                      : Drapeaux::Simple;
        } else if (cle == QLatin1String("NEEDAFFIX") && c.size() > 1) {
            m_besoinAffixe = c[1];
        } else if (cle == QLatin1String("FORBIDDENWORD") && c.size() > 1) {
            m_interdit = c[1];
        } else if (cle == QLatin1String("KEEPCASE") && c.size() > 1) {
            m_casse = c[1];
        } else if (cle == QLatin1String("CIRCUMFIX") && c.size() > 1) {
            m_circonfixe = c[1];
        } else if ((cle == QLatin1String("PFX") || cle == QLatin1String("SFX")) && c.size() >= 4) {
            Affixe &a = m_affixes[c[1]];
            bool nombre = false;
            c[3].toInt(&nombre);
            if (c.size() == 4 && nombre && (c[2] == QLatin1String("Y") || c[2] == QLatin1String("N"))) {
                a.prefixe = cle == QLatin1String("PFX");
                a.croise = c[2] == QLatin1String("Y");
                continue;
            }
            Regle r;
            r.retire = c[2] == QLatin1String("0") ? QString() : c[2];
            const qsizetype barre = c[3].indexOf(QLatin1Char('/'));
            r.ajoute = c[3].left(barre);
            if (r.ajoute == QLatin1String("0"))
                r.ajoute.clear();
            if (barre >= 0)
                r.suite = drapeaux(QStringView(c[3]).mid(barre + 1));
            const QString condition = c.size() > 4 ? c[4] : QStringLiteral(".");
            if (condition != QLatin1String(".")) {
                for (qsizetype i = 0; i < condition.size(); ++i) {
                    Condition::Ensemble e;
                    if (condition[i] == QLatin1Char('[')) {
                        const qsizetype fin = condition.indexOf(QLatin1Char(']'), i);
                        QStringView dedans = QStringView(condition).mid(i + 1, (fin < 0 ? condition.size() : fin) - i - 1);
                        if (dedans.startsWith(QLatin1Char('^'))) {
                            e.exclu = true;
                            dedans = dedans.mid(1);
                        }
                        e.caracteres = dedans.toString();
                        i = fin < 0 ? condition.size() : fin;
                    } else if (condition[i] == QLatin1Char('.')) {
                        e.exclu = true; // any character: excludes nothing
                    } else {
                        e.caracteres = condition[i];
                    }
                    r.condition.ensembles.push_back(e);
                }
            }
            r.morphologie = c.mid(5).join(QLatin1Char(' '));
            a.regles.push_back(std::move(r));
        }
    }
    return true;
}

bool DictionnaireHunspell::lireDic(const QString &chemin)
{
    QString texte;
    if (!lireTexte(chemin, texte, m_erreur, false))
        return false;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    m_entrees.reserve(size_t(lignes.size()));
    // The first line is the number of entries.
    for (qsizetype n = 1; n < lignes.size(); ++n) {
        const QString &ligne = lignes[n];
        if (ligne.isEmpty() || ligne[0] == QLatin1Char('\t') || ligne[0] == QLatin1Char('#'))
            continue;
        qsizetype fin = 0;
        while (fin < ligne.size() && ligne[fin] != QLatin1Char(' ') && ligne[fin] != QLatin1Char('\t')
               && ligne[fin] != QLatin1Char('\r'))
            ++fin;
        QStringView champ = QStringView(ligne).left(fin);
        Entree e;
        // A slash inside the word itself is written "\/".
        qsizetype barre = -1;
        for (qsizetype i = 1; i < champ.size(); ++i) {
            if (champ[i] == QLatin1Char('/') && champ[i - 1] != QLatin1Char('\\')) {
                barre = i;
                break;
            }
        }
        e.mot = champ.left(barre < 0 ? champ.size() : barre).toString();
        e.mot.replace(QLatin1String("\\/"), QLatin1String("/"));
        if (barre >= 0)
            e.drapeaux = drapeaux(champ.mid(barre + 1));
        e.morphologie = QStringView(ligne).mid(fin).trimmed().toString();
        m_entrees.push_back(std::move(e));
    }
    return true;
}

void DictionnaireHunspell::suffixes(const QString &mot, const QStringList &drapeaux, bool croisesSeulement,
                                    const Entree &entree,
                                    const std::function<void(const FormeHunspell &)> &f) const
{
    for (const QString &d : drapeaux) {
        const auto a = m_affixes.constFind(d);
        if (a == m_affixes.cend() || a->prefixe || (croisesSeulement && !a->croise))
            continue;
        for (const Regle &r : a->regles) {
            if (soudePronom(r.morphologie) || r.suite.contains(m_circonfixe) || !r.condition.accepte(mot, true)
                || !mot.endsWith(r.retire))
                continue;
            f({mot.left(mot.size() - r.retire.size()) + r.ajoute, entree.mot, mot,
               entree.morphologie + QLatin1Char(' ') + r.morphologie});
        }
    }
}

void DictionnaireHunspell::pourChaqueForme(const std::function<void(const FormeHunspell &)> &f) const
{
    static const QRegularExpression categorie(QStringLiteral("po:(\\S+)"));
    for (const Entree &e : m_entrees) {
        if ((!m_interdit.isEmpty() && e.drapeaux.contains(m_interdit))
            || (!m_casse.isEmpty() && e.drapeaux.contains(m_casse)))
            continue;
        bool ecarte = false;
        for (auto it = categorie.globalMatch(e.morphologie); it.hasNext();) {
            const QString po = it.next().captured(1);
            // Word parts (anti-, -phile) and the misspellings a grammar
            // checker recognises to flag them (t'il for t-il).
            if (po == QLatin1String("pfx") || po == QLatin1String("sfx") || po == QLatin1String("err"))
                ecarte = true;
        }
        if (ecarte)
            continue;

        if (!e.drapeaux.contains(m_besoinAffixe) || m_besoinAffixe.isEmpty())
            f({e.mot, e.mot, e.mot, e.morphologie});
        suffixes(e.mot, e.drapeaux, false, e, f);
        for (const QString &d : e.drapeaux) {
            const auto a = m_affixes.constFind(d);
            if (a == m_affixes.cend() || !a->prefixe)
                continue;
            for (const Regle &r : a->regles) {
                if (estElision(r.ajoute) || !r.condition.accepte(e.mot, false) || !e.mot.startsWith(r.retire))
                    continue;
                const QString mot = r.ajoute + e.mot.mid(r.retire.size());
                if (!r.suite.contains(m_besoinAffixe) || m_besoinAffixe.isEmpty())
                    f({mot, e.mot, mot, e.morphologie + QLatin1Char(' ') + r.morphologie});
                suffixes(mot, r.suite, false, e, f);
                if (a->croise)
                    suffixes(mot, e.drapeaux, true, e, f);
            }
        }
    }
}

} // namespace kelvano::listes
