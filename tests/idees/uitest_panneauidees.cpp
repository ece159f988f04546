// The clue workshop in the window: the ideas panel follows the current
// answer and a click opens the definitions dialog with the idea in place;
// "Liste des mots" lists, goes to and edits the answers' clues; "Proposer
// les définitions manquantes" is one step to undo; the clues written are
// remembered in "Mes définitions" (not those the dictionaries give).
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "checker/GrillesVerification.h"
#include "common/ModalAnswerer.h"
#include "common/WordListBuffers.h"
#include "definitions/Composer.h"
#include "definitions/Unit2.h"
#include "dictionary/Unit3.h"
#include "idees/AtelierIdees.h"
#include "idees/MenuIdees.h"
#include "idees/PanneauIdees.h"
#include "idees/PanneauListeMots.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

using namespace kelvano;

namespace {

// MER across (its clue to write), ILE across (clue written), and three
// down answers of two letters that no arrow announces.
const QStringList Grille = {"####", "#MER", "#ILE"};
const QString CluesIle = QStringLiteral("TERRE\r\nENTOURÉE\r\nD'EAU\r\n");

QString lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class UiTestPanneauIdees : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TForm2> m_form2;

    QString cheminMes() const { return m_dossier.filePath(QStringLiteral("mesdefinitions.txt")); }
    void declencher(const char *action) { m_form->findChild<QAction *>(QLatin1String(action))->trigger(); }
    QUndoStack &pile() { return m_form->historique().pile(); }
    const QString &cellule(int c, int r) { return m_form->document().cell(c, r); }

    void ouvrir(const QByteArray &mesDefinitions = "MER\tGRANDE BLEUE\n")
    {
        QFile f(cheminMes());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mesDefinitions);
        f.close();
        IndexListes.construire(test::listes({"MER", "ILE", "RE", "MI"}));
        m_form = std::make_unique<TForm1>();
        m_form2 = std::make_unique<TForm2>(m_form.get());
        m_form->setSecondaryWindows(m_form2.get(), nullptr);
        AtelierIdees::de(*m_form).utiliserFichier(cheminMes());
        // Shown first: its first activation starts an empty puzzle.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        GridDocument doc = test::grille(Grille);
        doc.setCell(0, 1, definitionAEcrire(1));
        doc.setCell(0, 2, CluesIle);
        test::ajouterFleches(doc, {"D 0,1", "D 0,2"});
        m_form->document() = doc;
        m_form->appliquerBoites();
        m_form->reinitialiserHistorique();
    }

    PanneauIdees *panneauIdees()
    {
        declencher("actionIdees");
        return m_form->findChild<PanneauIdees *>();
    }

private slots:
    void initTestCase() { QVERIFY(m_dossier.isValid()); }
    void cleanup()
    {
        m_form2.reset();
        m_form.reset();
        IndexListes.vider();
    }

    void suitLeMotCourant()
    {
        ouvrir();
        m_form->TexteHClick();
        m_form->SG1->setCurrentCell(2, 1);
        PanneauIdees *p = panneauIdees();
        QVERIFY(p);
        QCOMPARE(m_form->PanneauLateral->currentWidget(), p);
        QCOMPARE(m_form->PanneauLateral->tabText(m_form->PanneauLateral->currentIndex()),
                 QStringLiteral("Idées de définitions"));
        QTRY_VERIFY(p->Liste->topLevelItemCount() > 1);
        QCOMPARE(p->Titre->text(), QStringLiteral("MER (ligne 2, colonne 2, horizontal)"));
        QCOMPARE(p->Definition->text(), QStringLiteral("Définition à écrire."));
        QCOMPARE(p->Liste->topLevelItem(0)->text(0), QStringLiteral("GRANDE BLEUE"));
        QCOMPARE(p->Liste->topLevelItem(0)->text(1), QStringLiteral("mes définitions"));
        QStringList sources;
        for (int i = 0; i < p->Liste->topLevelItemCount(); ++i)
            sources << p->Liste->topLevelItem(i)->text(1);
        QVERIFY(sources.contains(QStringLiteral("synonyme")));
        QVERIFY(sources.contains(QStringLiteral("Littré")));

        // Down the second row: ILE and its written clue.
        m_form->SG1->setCurrentCell(1, 2);
        QTRY_COMPARE(p->Titre->text(), QStringLiteral("ILE (ligne 3, colonne 2, horizontal)"));
        QCOMPARE(p->Definition->text(), QStringLiteral("Définition : TERRE ENTOURÉE D'EAU"));
        QTRY_VERIFY(p->Liste->topLevelItemCount() > 0);
        QVERIFY(p->Liste->topLevelItem(0)->text(1) != QStringLiteral("mes définitions"));

        // Writing down: the same cell is in MI.
        m_form->TexteVClick();
        QTRY_COMPARE(p->Titre->text(), QStringLiteral("MI (ligne 2, colonne 2, vertical)"));
        QCOMPARE(p->Definition->text(), QStringLiteral("Aucune flèche ne relie ce mot à une définition."));

        // An empty cell: no ideas until the answer is written.
        m_form->TexteHClick();
        m_form->SG1->setCurrentCell(3, 2);
        m_form->SG1->setCellText(3, 2, QString());
        m_form->marquerModifie();
        QTRY_COMPARE(p->Titre->text(), QStringLiteral("IL? (ligne 3, colonne 2, horizontal)"));
        QVERIFY(p->Etat->text().startsWith(QStringLiteral("Le mot n'est pas complet")));
        QCOMPARE(p->Liste->topLevelItemCount(), 0);
    }

    // A click on an idea: the dialog on the answer's definition cell, the
    // idea in its clue's boxes, composed; the other clues kept.
    void unClicOuvreLeDialogue()
    {
        ouvrir("MER\tGRANDE BLEUE\nILE\tTERRE\tISOLÉE\n");
        m_form->TexteHClick();
        m_form->SG1->setCurrentCell(3, 2);
        PanneauIdees *p = panneauIdees();
        QTRY_VERIFY(p->Liste->topLevelItemCount() > 0);
        QCOMPARE(p->Liste->topLevelItem(0)->text(0), QStringLiteral("TERRE ISOLÉE"));
        p->Liste->itemClicked(p->Liste->topLevelItem(0), 0);
        QVERIFY(m_form2->isVisible());
        QCOMPARE(m_form->SG1->Col(), 0);
        QCOMPARE(m_form->SG1->Row(), 2);
        QStringList boites;
        for (QLineEdit *e : m_form2->edits())
            boites << e->text();
        QCOMPARE(boites, (QStringList{"TERRE", "ISOLÉE", "", "", "", "", "", "", ""}));
        QCOMPARE(m_form2->texteApercu(), QStringLiteral("TERRE\r\nISOLÉE\r\n"));
        // The panel still shows ILE on its definition cell.
        QTRY_COMPARE(p->Titre->text(), QStringLiteral("ILE (ligne 3, colonne 2, horizontal)"));
        m_form2->OuiClick();
        QCOMPARE(cellule(0, 2), QStringLiteral("TERRE\r\nISOLÉE\r\n"));
        QTRY_COMPARE(pile().count(), 1);

        // A synonym in the second clue of a cell keeps the first.
        m_form->document().setCell(0, 1, QStringLiteral("MARIN\r\n") + LigneTrait + QStringLiteral("\r\n  \r\n"));
        test::ajouterFleches(m_form->document(), {"DB 0,1"});
        m_form->reinitialiserHistorique();
        m_form->TexteVClick();
        m_form->SG1->setCurrentCell(1, 1);
        QTRY_COMPARE(p->Titre->text(), QStringLiteral("MI (ligne 2, colonne 2, vertical)"));
        Idee idee{QStringLiteral("Note de musique"), SourceIdee::Synonyme, {}, {}};
        p->appliquer(idee);
        QCOMPARE(m_form->SG1->Col(), 0);
        QCOMPARE(m_form->SG1->Row(), 1);
        boites.clear();
        for (QLineEdit *e : m_form2->edits())
            boites << e->text();
        QCOMPARE(boites, (QStringList{"MARIN", "", "", "NOTE DE", "MUSIQUE", "", "", "", ""}));
    }

    void proposerEstUneEtape()
    {
        ouvrir();
        const QString avant = cellule(0, 1);
        QVERIFY(!m_form->findChild<PanneauListeMots *>());
        declencher("actionProposer");
        QCOMPARE(cellule(0, 1), QStringLiteral("GRANDE BLEUE\r\n"));
        QCOMPARE(cellule(0, 2), CluesIle);
        QTRY_COMPARE(pile().count(), 1);
        QCOMPARE(pile().text(0), QStringLiteral("Proposer les définitions manquantes"));
        PanneauListeMots *liste = m_form->findChild<PanneauListeMots *>();
        QVERIFY(liste);
        QCOMPARE(m_form->PanneauLateral->currentWidget(), liste);
        QVERIFY2(liste->Resume->text().startsWith(QStringLiteral("1 définition proposée : relisez-la dans la "
                                                                 "liste.\nSans flèche vers une case de définition : "
                                                                 "MI, EL, RE.")),
                 qPrintable(liste->Resume->text()));
        m_form->annuler();
        QCOMPARE(cellule(0, 1), avant);
    }

    void listeDesMots()
    {
        ouvrir();
        declencher("actionListeMots");
        PanneauListeMots *p = m_form->findChild<PanneauListeMots *>();
        QVERIFY(p);
        QTableWidget *t = p->Table;
        QCOMPARE(t->rowCount(), 5);
        auto ligne = [t](int r) {
            QStringList l;
            for (int c = 0; c < t->columnCount(); ++c)
                l << t->item(r, c)->text();
            return l;
        };
        QCOMPARE(ligne(0), (QStringList{"MER", "→", "à écrire", "listes"}));
        QCOMPARE(ligne(1), (QStringList{"ILE", "→", "TERRE ENTOURÉE D'EAU", "listes"}));
        QCOMPARE(ligne(3), (QStringList{"EL", "↓", "à écrire", "inconnu"}));
        QCOMPARE(t->item(3, PanneauListeMots::ColMot)->toolTip(), QStringLiteral("ligne 2, colonne 3, vertical"));
        QCOMPARE(t->item(3, PanneauListeMots::ColSens)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("vertical"));
        QVERIFY(t->item(0, PanneauListeMots::ColDefinition)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(t->item(3, PanneauListeMots::ColDefinition)->flags() & Qt::ItemIsEditable));
        QCOMPARE(p->Resume->text(), QStringLiteral("5 mots, 4 définitions à écrire."));

        // A click goes to the answer, in its direction.
        m_form->TexteHClick();
        t->setCurrentCell(3, 0);
        QCOMPARE(m_form->SG1->Col(), 2);
        QCOMPARE(m_form->SG1->Row(), 1);
        QCOMPARE(m_form->document().Sens, std::uint8_t(0));

        // A clue typed in place: cut into the cell's lines, one step.
        t->item(0, PanneauListeMots::ColDefinition)->setText(QStringLiteral("Vaste étendue salée"));
        QCOMPARE(cellule(0, 1), QStringLiteral("VASTE\r\nÉTENDUE\r\nSALÉE\r\n"));
        QTRY_COMPARE(pile().count(), 1);
        QTRY_COMPARE(t->item(0, PanneauListeMots::ColDefinition)->text(), QStringLiteral("VASTE ÉTENDUE SALÉE"));
        m_form->annuler();
        QTRY_COMPARE(t->item(0, PanneauListeMots::ColDefinition)->text(), QStringLiteral("à écrire"));
        QCOMPARE(cellule(0, 1), definitionAEcrire(1));

        // Too long for the cell: said, and the cell kept.
        ModalAnswerer repondre;
        QVERIFY(!p->modifierDefinition(1, QStringLiteral("Terre entourée d'eau de tous les côtés à la fois")));
        QVERIFY2(repondre.texts().value(0).contains(QStringLiteral("ne tient pas dans la case")),
                 qPrintable(repondre.texts().join('\n')));
        QCOMPARE(cellule(0, 2), CluesIle);
    }

    // The clues written join "Mes définitions"; those the dictionaries give
    // do not.
    void retientLesDefinitionsEcrites()
    {
        ouvrir("");
        AtelierIdees &atelier = AtelierIdees::de(*m_form);
        atelier.activerRetenue(true);
        QSignalSpy retenues(&atelier, &AtelierIdees::mesDefinitionsChangees);
        declencher("actionListeMots");
        PanneauListeMots *p = m_form->findChild<PanneauListeMots *>();
        QVERIFY(p->modifierDefinition(0, QStringLiteral("Grande bleue")));
        QTRY_COMPARE_WITH_TIMEOUT(retenues.count(), 1, 10000);
        QCOMPARE(lire(cheminMes()), QStringLiteral("ILE\tTERRE\tENTOURÉE\tD'EAU\nMER\tGRANDE BLEUE\n"));

        // A synonym the thesaurus gives is no clue of the author's.
        QVERIFY(p->modifierDefinition(0, QStringLiteral("Océan")));
        atelier.retenirMaintenant();
        QVERIFY(p->modifierDefinition(1, QStringLiteral("Rocher perdu")));
        QTRY_COMPARE_WITH_TIMEOUT(retenues.count(), 2, 10000);
        QCOMPARE(lire(cheminMes()), QStringLiteral("ILE\tTERRE\tENTOURÉE\tD'EAU\nILE\tROCHER PERDU\nMER\tGRANDE BLEUE\n"));
    }
};

QTEST_MAIN(UiTestPanneauIdees)
#include "uitest_panneauidees.moc"
