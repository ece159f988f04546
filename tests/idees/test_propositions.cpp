// "Proposer les définitions manquantes" on small files: the best idea that
// fits each clue still to write, words kept whole where an idea allows,
// the place the cell's other clues leave, and the answers left.
#include "checker/GrillesVerification.h"
#include "common/FichiersTest.h"
#include "definitions/Composer.h"
#include "idees/MesDefinitions.h"
#include "idees/Propositions.h"

#include <QtTest>

using namespace kelvano;

namespace {

using test::ecrire;

QStringList mots(const QVector<ReponseGrille> &reponses)
{
    QStringList l;
    for (const ReponseGrille &r : reponses)
        l << r.mot;
    return l;
}

} // namespace

class TestPropositions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    IdeesDefinitions m_idees;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        ecrire(m_dossier.filePath(QStringLiteral("synonymes.txt")),
               "MER\tmer\tNom\ttransformations\tocéan\n"
               "MUE\tmue\tNom\ttransformations\n"
               "OSE\tose\tNom\tose\n"
               "ROC\troc\tNom\tbloc de pierre très dure\tpierre\n");
        ecrire(m_dossier.filePath(QStringLiteral("littre.txt")), "");
        m_idees.charger(m_dossier.path()); // no lexicon: the answers' own entries
    }

    void proposer()
    {
        // MER and MUE (clues to write), OSE (no idea but one giving it
        // away), RI? (incomplete), and three down answers without an arrow.
        GridDocument doc = test::grille({"#MER", "#MUE", "#OSE", "#RI."});
        for (int r = 0; r < 4; ++r)
            doc.setCell(0, r, definitionAEcrire(1));
        test::ajouterFleches(doc, {"D 0,0", "D 0,1", "D 0,2", "D 0,3"});
        MesDefinitions mes(m_dossier.filePath(QStringLiteral("mes.txt")));
        QVERIFY(mes.ajouter(u"OSE", {"OSE", "AUSSI"}));

        const Propositions p = proposerDefinitions(doc, m_idees, &mes);
        QStringList faites;
        for (const Proposition &f : p.faites)
            faites << f.reponse.mot + QLatin1Char('=') + f.lignes.join(QLatin1Char('/'));
        // MER: "Océan" rather than a word cut inside; MUE: the cut word, its
        // only idea.
        QCOMPARE(faites, (QStringList{"MER=OCÉAN", "MUE=TRANSFORMAT-/IONS"}));
        QCOMPARE(mots(p.sansIdee), QStringList{"OSE"});
        QCOMPARE(mots(p.incompletes), QStringList{"RI?"});
        QCOMPARE(mots(p.sansFleche), (QStringList{"MMOR", "EUSI", "REE?"}));
        QCOMPARE(p.cellules.size(), 2);
        QCOMPARE(p.cellules.at(0).first, QPoint(0, 0));
        QCOMPARE(p.cellules.at(0).second, QStringLiteral("OCÉAN\r\n"));
        QCOMPARE(p.cellules.at(1).second, QStringLiteral("TRANSFORMAT-\r\nIONS\r\n"));
        // The document itself is left as it was.
        QCOMPARE(doc.cell(0, 0), definitionAEcrire(1));
    }

    // The second clue of a cell whose first takes three lines: two left.
    void placeLaisseeParLesAutres()
    {
        GridDocument doc = test::grille({"##PI", "#R##", "#O##", "#C##"});
        const QString premiere = QStringLiteral("A\r\nB\r\nC\r\n") + LigneTrait + QStringLiteral("\r\n");
        doc.setCell(1, 0, premiere + QStringLiteral("  \r\n"));
        test::ajouterFleches(doc, {"B 1,0", "D 1,0"});
        const Propositions p = proposerDefinitions(doc, m_idees);
        QCOMPARE(p.faites.size(), 1);
        QCOMPARE(p.faites.front().reponse.mot, QStringLiteral("ROC"));
        // "Bloc de pierre très dure" needs three lines.
        QCOMPARE(p.faites.front().lignes, QStringList{"PIERRE"});
        QCOMPARE(p.cellules.size(), 1);
        QCOMPARE(p.cellules.front().second, premiere + QStringLiteral("PIERRE\r\n"));
    }

    void rienAProposer()
    {
        GridDocument doc = test::grille({"#MER"});
        doc.setCell(0, 0, QStringLiteral("OCEAN\r\n"));
        test::ajouterFleches(doc, {"D 0,0"});
        const Propositions p = proposerDefinitions(doc, m_idees);
        QVERIFY(p.faites.isEmpty());
        QVERIFY(p.cellules.isEmpty());
        QVERIFY(p.sansIdee.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPropositions)
#include "test_propositions.moc"
