#pragma once

// A command-line mode run in the test's process, its two outputs kept.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kelvano::test {

struct Execution
{
    int code = -1;
    QString sortie;
    QString erreurs;
};

using ModeCommande = int (*)(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

inline Execution executerMode(ModeCommande mode, const QStringList &arguments)
{
    Execution e;
    QTextStream sortie(&e.sortie);
    QTextStream erreurs(&e.erreurs);
    e.code = mode(arguments, sortie, erreurs);
    sortie.flush();
    erreurs.flush();
    return e;
}

} // namespace kelvano::test
