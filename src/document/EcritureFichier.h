#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace kelvano {

// Replaces a user's file whole or not at all: the one way Kelvano writes a
// file (puzzle, picture, exports, snapshot, Mes mots, word lists).
//
// Only a regular file is replaced (a named pipe, a device or a folder of
// that name is refused, never turned into a regular file). The bytes go to
// a temporary file beside the target; every write is checked, and the
// temporary file replaces the target only once everything is on the disk
// (a full disk, a quota, a size limit leave the old file untouched: with
// Qt 6.4, QSaveFile::commit() alone can report success after a failed
// write). A link is written through to its target, replaced in its own
// folder.
//
// It is a device: encoders (pictures, SVG, PDF) write straight into it;
// once a write fails, every later one fails too.
class EcritureFichier : public QIODevice
{
public:
    explicit EcritureFichier(const QString &chemin);
    ~EcritureFichier() override; // gives up when not committed

    // Checks the target and opens the temporary file; false with erreur().
    bool ouvrir();
    // Makes sure every byte is on the disk, then replaces the target;
    // false with erreur(), the old file untouched.
    bool valider();
    // Gives up: the temporary file is removed, the old file untouched.
    void abandonner();
    // Records why an encoder failed (French); valider() then fails.
    void echouer(const QString &raison);

    bool echoue() const { return !m_raison.isEmpty(); }
    // Why it failed, in French ("Espace insuffisant sur le disque").
    const QString &raison() const { return m_raison; }
    // "Impossible de créer le fichier "<chemin>". <raison>"
    QString erreur() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *donnees, qint64 taille) override;

private:
    void echecSysteme(int code);

    QString m_chemin;
    QSaveFile m_fichier;
    qint64 m_ecrits = 0;
    QString m_raison;
    bool m_valide = false;
};

// Writes `octets` to `chemin` through EcritureFichier; the French message,
// empty on success.
QString ecrireFichierEntier(const QString &chemin, const QByteArray &octets);

} // namespace kelvano
