// The clue workshop's costs: the ideas for one answer (what the panel asks
// its worker for), a keystroke with the ideas panel open (the panel finds
// the current answer on the next turn, off the key's path), and "Proposer
// les définitions manquantes" on the example puzzle, its clues blanked.
// Run with: ./bench_idees -median 9
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "common/BenchSupport.h"
#include "definitions/Composer.h"
#include "document/FichierGrille.h"
#include "idees/IdeesDefinitions.h"
#include "idees/PanneauIdees.h"
#include "idees/Propositions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

using namespace kelvano;

namespace {

// A 30 x 30 grid of letters, a definition cell in five.
void remplir30x30(GridDocument &doc)
{
    doc.setColCount(30);
    doc.setRowCount(30);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            doc.setCell(c, r, (c + r) % 5 == 0 ? QStringLiteral("LAC\r\n") : QString(QChar(u'A' + (c * 7 + r) % 26)));
}

} // namespace

class BenchIdees : public QObject
{
    Q_OBJECT

    IdeesDefinitions m_idees;

private slots:
    void initTestCase()
    {
        const QString dossier = bench::dossierListes();
        if (dossier.isEmpty())
            QSKIP("word lists not built");
        if (const std::optional<QString> erreur = m_idees.charger(dossier))
            qWarning("%s", qPrintable(*erreur));
    }

    void ideesPourUnMot_data()
    {
        QTest::addColumn<QString>("mot");
        for (const char *mot : {"CHANTAIT", "CHEVAUX", "ETE", "PORTE", "AIMER", "MER"})
            QTest::newRow(mot) << QString::fromLatin1(mot);
    }
    void ideesPourUnMot()
    {
        QFETCH(QString, mot);
        qsizetype n = 0;
        QBENCHMARK {
            n = m_idees.idees(mot).size();
        }
        QVERIFY(n > 0);
    }

    // With the panel closed as the yardstick: what the panel adds.
    void frappePanneauOuvert_data()
    {
        QTest::addColumn<bool>("panneau");
        QTest::newRow("panel open") << true;
        QTest::newRow("panel closed") << false;
    }
    void frappePanneauOuvert()
    {
        QFETCH(bool, panneau);
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        remplir30x30(f.document());
        f.SG1->sizeChanged();
        if (panneau)
            f.findChild<QAction *>(QStringLiteral("actionIdees"))->trigger();
        f.SG1->setCurrentCell(1, 1);
        f.SG1->setFocus();
        QApplication::processEvents();
        int n = 0;
        QBENCHMARK {
            const int key = Qt::Key_A + n % 26;
            const QString texte(QChar(u'a' + n % 26));
            ++n;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent e(type, key, Qt::NoModifier, texte);
                QApplication::sendEvent(QApplication::focusWidget(), &e);
            }
            f.SG1->viewport()->repaint();
        }
    }

    // The panel's own turn after a keystroke: the answer found again and
    // its ideas asked for (computed on the worker).
    void panneauApresUneFrappe()
    {
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        remplir30x30(f.document());
        f.findChild<QAction *>(QStringLiteral("actionIdees"))->trigger();
        PanneauIdees *p = f.findChild<PanneauIdees *>();
        int n = 0;
        QBENCHMARK {
            f.SG1->setCurrentCell(1 + n % 3, 1);
            f.SG1->setCellText(1 + n % 3, 1, QString(QChar(u'A' + n % 26)));
            ++n;
            p->actualiser();
        }
    }

    void proposer()
    {
        LectureGrille lu = lireFichierGrille(QStringLiteral(KELVANO_EXEMPLE), GridDocument());
        QVERIFY2(lu.ok, qPrintable(lu.erreur));
        GridDocument &doc = lu.document;
        for (int r = 0; r < doc.RowCount(); ++r) {
            for (int c = 0; c < doc.ColCount(); ++c) {
                if (estDefinition(doc.cell(c, r)))
                    doc.setCell(c, r, definitionAEcrire(int(definitionsCase(doc.cell(c, r)).size())));
            }
        }
        int faites = 0;
        QBENCHMARK {
            faites = int(proposerDefinitions(lu.document, m_idees).faites.size());
        }
        qDebug("%d clues proposed", faites);
    }
};

QTEST_MAIN(BenchIdees)
#include "bench_idees.moc"
