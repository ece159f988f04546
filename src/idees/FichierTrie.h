#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

namespace kelvano {

// A text file of lines "KEY<TAB>fields", sorted by key in byte order (the
// synonyms, the definitions and the ordinary-word scores beside the word
// lists). Opening maps it and parses nothing; a key is found by a binary
// search, so a lookup reads a few lines of a file of megabytes.
class FichierTrie
{
public:
    FichierTrie() = default;
    FichierTrie(const FichierTrie &) = delete;
    FichierTrie &operator=(const FichierTrie &) = delete;

    // False, with errorString(), when the file cannot be read.
    bool ouvrir(const QString &chemin);
    void fermer();
    bool estOuvert() const { return m_debut != nullptr; }
    QString errorString() const { return m_erreur; }

    // The fields of every line of `cle` (what follows the key's tab, line
    // end and CR taken off), in the file's order; valid while it is open.
    QList<QByteArrayView> lignes(QByteArrayView cle) const;

private:
    QByteArrayView cleDe(qsizetype debut) const;
    qsizetype finLigne(qsizetype debut) const;

    QFile m_fichier;
    QByteArray m_copie; // when the file cannot be mapped
    const char *m_debut = nullptr;
    qsizetype m_taille = 0;
    QString m_erreur;
};

} // namespace kelvano
