// "Exporter pour le web…", "Exporter…" (ipuz) and "Importer un fichier
// ipuz…", from the File menu.
#include "app/Unit1.h"
#include "checker/PlaceFleche.h"
#include "definitions/Composer.h"
#include "document/FormatGrille.h"
#include "ipuz/Ipuz.h"

#include "common/AsciiGrid.h"
#include "common/FichiersTest.h"
#include "common/ModalAnswerer.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvano;

namespace {

GridDocument grille()
{
    GridDocument doc = test::grilleAscii({"#LAC", "#ORE"});
    doc.setCell(0, 0, QStringLiteral("ÉTENDUE\r\nD'EAU\r\n"));
    doc.setCell(0, 1, definitionAEcrire(1));
    for (int r = 0; r < 2; ++r) {
        TImg f;
        f.Tag = gfD;
        const QPoint p = positionFleche(gfD, 0, r);
        f.Left = p.x();
        f.Top = p.y();
        doc.Fleches.append(f);
    }
    return doc;
}

} // namespace

class UiTestWeb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandesDuMenuFichier();
    void pageWebDemandePourLesDefinitionsAEcrire();
    void pageWebRefuseLesCasesVides();
    void importerIpuz();

private:
    QAction *action(const QString &nom) { return m_form->findChild<QAction *>(nom); }

    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_ancienDossier;
};

void UiTestWeb::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    m_ancienDossier = QDir::currentPath();
    QDir::setCurrent(m_dossier->path());
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->FormActivate();
    m_form->document() = grille();
    m_form->appliquerBoites();
}

void UiTestWeb::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_ancienDossier);
    m_dossier.reset();
}

void UiTestWeb::commandesDuMenuFichier()
{
    QStringList textes;
    for (const char *nom : {"actionExporterWeb", "actionExporterIpuz", "actionImporterIpuz"}) {
        QAction *a = action(QLatin1String(nom));
        QVERIFY2(a && m_form->menuFichier->actions().contains(a), nom);
        QVERIFY(!a->toolTip().isEmpty());
        textes << a->text().remove(QLatin1Char('&'));
    }
    QCOMPARE(textes, (QStringList{"Exporter pour le web…", "Exporter…", "Importer un fichier ipuz…"}));
}

void UiTestWeb::pageWebDemandePourLesDefinitionsAEcrire()
{
    const QString page = m_dossier->filePath(QStringLiteral("grille.html"));
    {
        ModalAnswerer reponses({clickButton(QStringLiteral("Non"))});
        action(QStringLiteral("actionExporterWeb"))->trigger();
        QVERIFY(reponses.done());
        QCOMPARE(reponses.boxes.size(), 1);
        QVERIFY2(reponses.boxes[0].text.contains(QStringLiteral("ligne 2, colonne 1 : définition à écrire")),
                 qPrintable(reponses.boxes[0].text));
    }
    QVERIFY(!QFile::exists(page));
    {
        ModalAnswerer reponses({clickButton(QStringLiteral("Oui")), chooseFile(page)});
        action(QStringLiteral("actionExporterWeb"))->trigger();
        QVERIFY(reponses.done());
        QCOMPARE(reponses.texts().last(), QStringLiteral("Fichier écrit :\n") + QDir::toNativeSeparators(page));
    }
    QVERIFY(test::lire(page).contains("ÉTENDUE"));
    // ipuz asks nothing: a clue still to write is part of the puzzle.
    const QString ipuz = m_dossier->filePath(QStringLiteral("grille.ipuz"));
    {
        ModalAnswerer reponses({chooseFile(ipuz)});
        action(QStringLiteral("actionExporterIpuz"))->trigger();
        QVERIFY(reponses.done());
    }
    QVERIFY(lireIpuz(test::lire(ipuz)).ok);
}

void UiTestWeb::pageWebRefuseLesCasesVides()
{
    m_form->document().setCell(3, 1, QString());
    ModalAnswerer reponses;
    action(QStringLiteral("actionExporterWeb"))->trigger();
    QCOMPARE(reponses.boxes.size(), 1); // no question, no file dialog
    QVERIFY2(reponses.boxes[0].text.contains(QStringLiteral("1 case de lettre est vide (ligne 2, colonne 4)")),
             qPrintable(reponses.boxes[0].text));
}

void UiTestWeb::importerIpuz()
{
    GridDocument autre = test::grilleAscii({"#SEL", "#MER", "#ETE"});
    for (int r = 0; r < 3; ++r)
        autre.setCell(0, r, QStringLiteral("INDICE %1\r\n").arg(r));
    const QString fichier = m_dossier->filePath(QStringLiteral("autre.ipuz"));
    test::ecrire(fichier, ecrireIpuz(autre));
    const QString mauvais = m_dossier->filePath(QStringLiteral("mauvais.ipuz"));
    test::ecrire(mauvais, "{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/sudoku#1\"]}");

    // A refused file leaves the puzzle as it was.
    const GridDocument avant = m_form->document();
    {
        ModalAnswerer reponses({chooseFile(mauvais)});
        action(QStringLiteral("actionImporterIpuz"))->trigger();
        QVERIFY(reponses.done());
        QCOMPARE(reponses.boxes.size(), 1);
        QVERIFY(reponses.boxes[0].text.contains(QStringLiteral("sudoku")));
    }
    QVERIFY(m_form->document() == avant);
    {
        ModalAnswerer reponses({chooseFile(fichier)});
        action(QStringLiteral("actionImporterIpuz"))->trigger();
        QVERIFY(reponses.done());
        QVERIFY(reponses.boxes.isEmpty());
    }
    GridDocument lu = m_form->document();
    QCOMPARE(ecrireGrille(lu), ecrireGrille(autre));
    // The size boxes follow the imported grid.
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("4"));
    QCOMPARE(m_form->Edit3->text(), QStringLiteral("3"));
    // Not saved anywhere yet: no file name, and closing would ask.
    QVERIFY(m_form->fichierCourant().isEmpty());
    QVERIFY(m_form->estModifie());
}

QTEST_MAIN(UiTestWeb)
#include "uitest_web.moc"
