// The clues of puzzles: those of complete answers linked by an arrow, read
// from a puzzle in memory or from every puzzle file of a folder.
#include "checker/GrillesVerification.h"
#include "definitions/Composer.h"
#include "document/FormatGrille.h"
#include "idees/DefinitionsDossier.h"
#include "idees/MesDefinitions.h"

#include <QtTest>

using namespace kelvano;

namespace {

// MER across announced by "GRANDE/BLEUE", ILE across by a clue to write,
// RE? down (incomplete) by "NOTE".
GridDocument puzzle()
{
    // Each string is a row, # marks a clue cell and a dot a cell without its letter. Column 3 read
    // downwards gives R, E and a dot, which makes that answer incomplete.
    GridDocument doc = test::grille({"####", "#MER", "#ILE", "#..."});
    doc.setCell(0, 1, QStringLiteral("GRANDE\r\nBLEUE\r\n"));
    // A placeholder for a clue still to be written: the cell is not empty, yet it must not be
    // collected as a definition.
    doc.setCell(0, 2, definitionAEcrire(1));
    doc.setCell(3, 0, QStringLiteral("NOTE\r\n"));
    test::ajouterFleches(doc, {"D 0,1", "D 0,2", "B 3,0"});
    return doc;
}

QStringList decrire(const QVector<DefinitionLue> &liste)
{
    QStringList l;
    for (const DefinitionLue &d : liste)
        l << QStringLiteral("%1=%2@%3").arg(d.mot, d.lignes.join(QLatin1Char('/')), d.fichier);
    return l;
}

// Creates the parent folders too, which lets a test write straight to 2023/a.txt.
void ecrire(const QString &chemin, const QByteArray &octets)
{
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

} // namespace

class TestDefinitionsDossier : public QObject
{
    Q_OBJECT
private slots:
    void ecrites()
    {
        // Only MER qualifies out of three linked answers: the clue of ILE is still to be written
        // and the answer under NOTE lacks a letter.
        QCOMPARE(decrire(definitionsEcrites(puzzle(), QStringLiteral("a.txt"))),
                 QStringList{"MER=GRANDE/BLEUE@a.txt"});
    }

    void retenir()
    {
        // Nothing exists at this path, so the collection starts empty and the first count does not
        // depend on any file.
        MesDefinitions mes(QStringLiteral("/nonexistent/mesdefinitions.txt"));
        // The return value counts the definitions newly added, not those found, hence 0 when the
        // same puzzle comes again.
        QCOMPARE(retenirDefinitions(puzzle(), mes), 1);
        QCOMPARE(retenirDefinitions(puzzle(), mes), 0); // already there
        QCOMPARE(mes.definitions(u"MER"), (QVector<QStringList>{{"GRANDE", "BLEUE"}}));
    }

    void dossier()
    {
        QTemporaryDir tmp;
        GridDocument a = puzzle();
        ecrire(tmp.filePath(QStringLiteral("b.txt")), ecrireGrille(a));
        GridDocument b = puzzle();
        // With a real clue in place of the placeholder, ILE counts as well, so this puzzle gives
        // two definitions where the other gives one.
        b.setCell(0, 2, QStringLiteral("TERRE\r\n"));
        ecrire(tmp.filePath(QStringLiteral("2023/a.txt")), ecrireGrille(b));
        ecrire(tmp.filePath(QStringLiteral("notes.txt")), "pas une grille\r\n");
        ecrire(tmp.filePath(QStringLiteral("image.png")), ecrireGrille(a)); // not a .txt
        const LectureDossier lu = lireDefinitionsDossier(tmp.path());
        QCOMPARE(lu.grilles, 2);
        // The file in the subfolder comes first although b.txt was written before it. Within a
        // puzzle MER precedes ILE, and files are named relative to the folder read.
        QCOMPARE(decrire(lu.definitions),
                 (QStringList{"MER=GRANDE/BLEUE@2023/a.txt", "ILE=TERRE@2023/a.txt", "MER=GRANDE/BLEUE@b.txt"}));
        // A .txt that is not a puzzle is reported without stopping the reading of the others;
        // image.png is passed over with no error, even though it holds a valid puzzle.
        QCOMPARE(lu.erreurs.size(), 1);
        QVERIFY2(lu.erreurs.front().startsWith(QStringLiteral("notes.txt : ")), qPrintable(lu.erreurs.front()));
    }

    // A folder without puzzles is an ordinary result, with nothing read and no error.
    void dossierVide()
    {
        QTemporaryDir tmp;
        const LectureDossier lu = lireDefinitionsDossier(tmp.path());
        QCOMPARE(lu.grilles, 0);
        QVERIFY(lu.definitions.isEmpty());
        QVERIFY(lu.erreurs.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDefinitionsDossier)
#include "test_definitionsdossier.moc"
