// Builds the word lists 2.bd ... 15.bd from French word sources.
//
//   kelvano_wordlists <output folder> <source>...
//
// A source is a UTF-8 file of words (several per line allowed, separated by
// blanks), or "aspell:<dictionary>" for every form of an aspell dictionary
// (`aspell -d <dictionary> dump master | aspell -l <lang> expand`).
// Each word is upper-cased with its accents folded; words made only of A-Z
// with 2 to 15 letters are kept. File k holds the words of exactly k
// letters, sorted, without duplicates, one per line ended by CR LF, in
// plain ASCII (so also valid Windows-1252).
#include "dictionary/WordFolding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPlusCourt = 2;
constexpr int kPlusLong = 15;
using Listes = std::array<std::vector<QByteArray>, kPlusLong + 1>;

void erreur(const QString &texte)
{
    std::fprintf(stderr, "kelvano_wordlists: %s\n", qPrintable(texte));
}

// Splits UTF-8 text into blank-separated words and files them by length.
qsizetype ajouterMots(const QByteArray &octets, Listes &listes)
{
    const QString texte = QString::fromUtf8(octets);
    qsizetype lus = 0;
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n) {
        while (i < n && texte.at(i).isSpace())
            ++i;
        const qsizetype debut = i;
        while (i < n && !texte.at(i).isSpace())
            ++i;
        if (i == debut)
            continue;
        ++lus;
        const QString mot = kelvano::plierMot(QStringView(texte).mid(debut, i - debut));
        if (mot.size() < kPlusCourt || mot.size() > kPlusLong || !kelvano::lettresAZ(mot))
            continue;
        listes[mot.size()].push_back(mot.toLatin1());
    }
    return lus;
}

bool lireFichier(const QString &chemin, QByteArray &octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("cannot read %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    octets = f.readAll();
    return true;
}

// Every form of an aspell dictionary, in UTF-8.
bool lireAspell(const QString &dictionnaire, QByteArray &octets)
{
    const QString langue = dictionnaire.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    QProcess dump, expand;
    dump.setStandardOutputProcess(&expand);
    dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    expand.setProcessChannelMode(QProcess::SeparateChannels);
    expand.setReadChannel(QProcess::StandardOutput);
    dump.start(QStringLiteral("aspell"), {QStringLiteral("-d"), dictionnaire,
                                          QStringLiteral("--encoding=utf-8"),
                                          QStringLiteral("dump"), QStringLiteral("master")});
    expand.start(QStringLiteral("aspell"), {QStringLiteral("-l"), langue,
                                            QStringLiteral("--encoding=utf-8"),
                                            QStringLiteral("expand")});
    if (!dump.waitForStarted() || !expand.waitForStarted()) {
        erreur(QStringLiteral("cannot start aspell"));
        return false;
    }
    // QProcess keeps reading the pipe while it waits.
    expand.waitForFinished(-1);
    octets = expand.readAllStandardOutput();
    dump.waitForFinished();
    if (dump.exitCode() != 0 || expand.exitCode() != 0) {
        erreur(QStringLiteral("aspell failed for dictionary %1: %2")
                   .arg(dictionnaire, QString::fromLocal8Bit(expand.readAllStandardError())));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        erreur(QStringLiteral("usage: kelvano_wordlists <output folder> <source>..."));
        return 2;
    }
    Listes listes;
    for (const QString &source : args.mid(2)) {
        QByteArray octets;
        const bool lu = source.startsWith(QLatin1String("aspell:"))
                            ? lireAspell(source.mid(7), octets)
                            : lireFichier(source, octets);
        if (!lu)
            return 1;
        const qsizetype n = ajouterMots(octets, listes);
        std::printf("%s: %lld words read\n", qPrintable(source), static_cast<long long>(n));
    }

    const QDir dossier(args.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        erreur(QStringLiteral("cannot create %1").arg(args.at(1)));
        return 1;
    }
    qsizetype total = 0;
    for (int k = kPlusCourt; k <= kPlusLong; ++k) {
        std::vector<QByteArray> &mots = listes[k];
        std::sort(mots.begin(), mots.end());
        mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
        QByteArray contenu;
        contenu.reserve(static_cast<qsizetype>(mots.size()) * (k + 2));
        for (const QByteArray &mot : mots) {
            contenu += mot;
            contenu += "\r\n";
        }
        const QString chemin = dossier.filePath(QStringLiteral("%1.bd").arg(k));
        QSaveFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit()) {
            erreur(QStringLiteral("cannot write %1: %2").arg(chemin, f.errorString()));
            return 1;
        }
        std::printf("%2d letters: %zu words\n", k, mots.size());
        total += static_cast<qsizetype>(mots.size());
    }
    std::printf("total: %lld words\n", static_cast<long long>(total));
    return 0;
}
