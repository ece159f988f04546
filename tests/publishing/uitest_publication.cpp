// "Exporter pour publication" and the two print commands, from the menu.
#include "GrillePublication.h"
#include "LecturePdf.h"

#include "app/Unit1.h"
#include "output/Capture.h"
#include "publishing/DialogueExportPublication.h"

#include "common/ModalAnswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvano;

namespace {

const QStringList Rangs = {"#PARIS", "#.A..#"};

QAction *commande(TForm1 &form, const QString &texte)
{
    for (QAction *a : form.menuFichier->actions())
        if (a->text().remove(QLatin1Char('&')) == texte)
            return a;
    return nullptr;
}

QStringList textesMenu(QMenu *menu)
{
    QStringList textes;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            textes << a->text().remove(QLatin1Char('&'));
    return textes;
}

// Fills the export dialog with `reglage`, then presses "Exporter…" once
// this step has returned (it opens the file dialog, a modal of its own).
ModalStep regler(std::function<void(DialogueExportPublication *)> reglage)
{
    return [reglage](QWidget *w) {
        auto *d = qobject_cast<DialogueExportPublication *>(w);
        if (!d) {
            QTest::qFail(qPrintable(QStringLiteral("not the export dialog: \"%1\"").arg(w->windowTitle())), __FILE__, __LINE__);
            return static_cast<void>(w->close());
        }
        reglage(d);
        QMetaObject::invokeMethod(d->Exporter, &QPushButton::click, Qt::QueuedConnection);
    };
}

} // namespace

class UiTestPublication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsInTheFileMenu();
    void exportBothOnOnePage();
    void dialogFollowsTheFormat();
    void failureKeepsTheDialogOpen();
    void printBlankAndSolution_data();
    void printBlankAndSolution();
    void printIsWhatExports();

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_ancienDossier;
};

void UiTestPublication::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    m_ancienDossier = QDir::currentPath();
    QDir::setCurrent(m_dossier->path());
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->FormActivate(); // its start values first, then the puzzle
    m_form->document() = grillePublication(Rangs);
    m_form->appliquerBoites();
}

void UiTestPublication::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_ancienDossier);
    m_dossier.reset();
}

void UiTestPublication::commandsInTheFileMenu()
{
    const QStringList textes = textesMenu(m_form->menuFichier);
    const qsizetype image = textes.indexOf(QStringLiteral("Sauver l'image…"));
    const qsizetype imprimer = textes.indexOf(QStringLiteral("Imprimer…"));
    QVERIFY(image >= 0 && imprimer >= 0);
    QCOMPARE(textes.mid(image, 5), (QStringList{"Sauver l'image…", "Exporter pour publication…", "Imprimer…",
                                                "Imprimer la grille vierge…", "Imprimer la solution…"}));
    for (const QString &t : textes.mid(image + 1, 4))
        QVERIFY2(!commande(*m_form, t)->toolTip().isEmpty(), qPrintable(t));
}

void UiTestPublication::exportBothOnOnePage()
{
    QString propose;
    const QString chemin = m_dossier->filePath(QStringLiteral("Journal.pdf"));
    m_form->definirFichierCourant(m_dossier->filePath(QStringLiteral("Grille.txt")));
    {
        ModalAnswerer reponses({regler([](DialogueExportPublication *d) {
                                    // An A4 title would be the puzzle's name.
                                    QCOMPARE(d->Titre->text(), QStringLiteral("Grille"));
                                    d->Titre->setText(QStringLiteral("Numéro 7"));
                                    d->LesDeux->click();
                                    d->Format->setCurrentIndex(d->Format->findText(QStringLiteral("PDF")));
                                    d->TailleCase->setValue(8);
                                    d->PagesPdf->setCurrentIndex(1);
                                    d->ReductionSolution->setValue(50);
                                }),
                                [&propose, chemin](QWidget *w) {
                                    if (auto *f = qobject_cast<QFileDialog *>(w))
                                        propose = f->selectedFiles().value(0);
                                    chooseFile(chemin)(w);
                                }});
        commande(*m_form, QStringLiteral("Exporter pour publication…"))->trigger();
        QVERIFY(reponses.done());
        // Then a message names the file written.
        QCOMPARE(reponses.texts(), QStringList{QStringLiteral("Fichier écrit :\n") + QDir::toNativeSeparators(chemin)});
    }
    // The file dialog proposed the puzzle's name.
    QCOMPARE(propose, m_dossier->filePath(QStringLiteral("Grille.pdf")));
    // 48 x (16 + 8 + 8) mm on one page, the solution at half size.
    QCOMPARE(pagesPdf(lireFichier(chemin)), QList<QSizeF>{QSizeF(48, 32)});

    // The next export starts from these choices and this file.
    ModalAnswerer encore({[&propose](QWidget *w) {
                              auto *d = qobject_cast<DialogueExportPublication *>(w);
                              QVERIFY(d);
                              QVERIFY(d->LesDeux->isChecked());
                              QCOMPARE(d->TailleCase->value(), 8.0);
                              QCOMPARE(d->PagesPdf->currentIndex(), 1);
                              QCOMPARE(d->ReductionSolution->value(), 50);
                              QCOMPARE(d->Titre->text(), QStringLiteral("Numéro 7"));
                              d->Solution->click();
                              QMetaObject::invokeMethod(d->Exporter, &QPushButton::click, Qt::QueuedConnection);
                          },
                          [&propose](QWidget *w) {
                              if (auto *f = qobject_cast<QFileDialog *>(w))
                                  propose = f->selectedFiles().value(0);
                              rejectDialog()(w);
                          },
                          rejectDialog()});
    commande(*m_form, QStringLiteral("Exporter pour publication…"))->trigger();
    QVERIFY(encore.done());
    QCOMPARE(propose, m_dossier->filePath(QStringLiteral("Journal-solution.pdf")));
}

void UiTestPublication::dialogFollowsTheFormat()
{
    // 6 x 2 cells of 15 mm.
    DialogueExportPublication d(m_form->document(), DemandePublication(), m_form.get());
    QVERIFY(d.Vierge->isChecked());
    QCOMPARE(d.Format->currentText(), QStringLiteral("PDF"));
    QCOMPARE(d.TailleCase->value(), 15.0);
    QCOMPARE(d.PoliceDefinitions->value(), 6.0);
    QCOMPARE(d.Trait->value(), 0.2);
    QCOMPARE(d.Cadre->value(), 0.5);
    QVERIFY(!d.CouleurLettres->isChecked());
    QVERIFY(!d.Resolution->isEnabled());
    QVERIFY(!d.PagesPdf->isEnabled()); // one grid: one page
    QVERIFY(!d.ReductionSolution->isEnabled());
    QVERIFY(!d.Titre->isEnabled()); // only on A4
    QCOMPARE(d.Apercu->text(), QStringLiteral("Grille de 90 × 30 mm."));

    // A4: the sheet named, and how much a grid too big for it is shrunk.
    d.Page->setCurrentIndex(d.Page->findData(int(FormatPage::A4)));
    QVERIFY(d.Titre->isEnabled());
    QCOMPARE(d.Apercu->text(), QStringLiteral("Grille de 90 × 30 mm, A4 à la française."));
    d.TailleCase->setValue(50);
    // 300 x 100 mm across 267 mm of landscape A4: 89 %.
    QCOMPARE(d.Apercu->text(),
             QStringLiteral("Grille de 300 × 100 mm, A4 à l'italienne, réduite à 89 % pour tenir sur la feuille."));
    d.Page->setCurrentIndex(d.Page->findData(int(FormatPage::Grille)));

    d.LesDeux->click();
    QVERIFY(d.PagesPdf->isEnabled());
    QVERIFY(!d.ReductionSolution->isEnabled());
    d.PagesPdf->setCurrentIndex(1);
    QVERIFY(d.ReductionSolution->isEnabled());
    d.PagesPdf->setCurrentIndex(0);
    d.Format->setCurrentIndex(d.Format->findText(QStringLiteral("PNG")));
    QVERIFY(d.Resolution->isEnabled());
    QVERIFY(!d.PagesPdf->isEnabled());
    d.Resolution->setValue(254);
    d.TailleCase->setValue(12.5);
    // 75 x 25 mm at 10 dots per millimetre.
    QVERIFY2(d.Apercu->text().startsWith(QStringLiteral("Grille de 75 × 25 mm, image de 750 × 250 pixels.")),
             qPrintable(d.Apercu->text()));
    QVERIFY(d.Apercu->text().contains(QStringLiteral("-solution")));

    const DemandePublication lue = d.demande();
    QCOMPARE(lue.contenu, ContenuPublication::LesDeux);
    QCOMPARE(lue.format, FormatPublication::Png);
    QCOMPARE(lue.style.tailleCaseMm, 12.5);
    QCOMPARE(lue.resolution, 254);
    d.PoliceDefinitions->setValue(7.5);
    d.Trait->setValue(0.1);
    d.Cadre->setValue(0.8);
    d.CouleurLettres->click();
    d.Titre->setText(QStringLiteral("  Été  "));
    const DemandePublication style = d.demande();
    QCOMPARE(style.style.policePt, 7.5);
    QCOMPARE(style.style.traitMm, 0.1);
    QCOMPARE(style.style.cadreMm, 0.8);
    QVERIFY(style.style.couleurLettres);
    QCOMPARE(style.titre, QStringLiteral("Été"));
    // Every setting is reachable by its caption.
    for (QWidget *w : QList<QWidget *>{d.Format, d.TailleCase, d.PoliceDefinitions, d.Trait, d.Cadre, d.CouleurLettres,
                                       d.Page, d.Titre, d.Resolution, d.PagesPdf, d.ReductionSolution, d.Exporter})
        QVERIFY2(!w->toolTip().isEmpty(), w->metaObject()->className());
}

void UiTestPublication::failureKeepsTheDialogOpen()
{
    m_form->Edit2->setText(QStringLiteral("30"));
    m_form->Edit3->setText(QStringLiteral("30"));
    QCOMPARE(m_form->document().ColCount(), 30);
    const QString chemin = m_dossier->filePath(QStringLiteral("grande.png"));
    bool ouvert = false;
    ModalAnswerer reponses({regler([](DialogueExportPublication *d) {
                                d->Format->setCurrentIndex(d->Format->findText(QStringLiteral("PNG")));
                                d->TailleCase->setValue(50);
                                d->Resolution->setValue(1200);
                            }),
                            chooseFile(chemin), pressOk(),
                            [&ouvert](QWidget *w) {
                                // Back on the dialog, its choices intact.
                                auto *d = qobject_cast<DialogueExportPublication *>(w);
                                ouvert = d && d->Resolution->value() == 1200;
                                rejectDialog()(w);
                            }});
    commande(*m_form, QStringLiteral("Exporter pour publication…"))->trigger();
    QVERIFY(reponses.done());
    QVERIFY(ouvert);
    QCOMPARE(reponses.boxes.size(), 1);
    QCOMPARE(reponses.boxes.constFirst().icon, QMessageBox::Critical);
    QVERIFY2(reponses.boxes.constFirst().text.startsWith(
                 QStringLiteral("Impossible de créer le fichier \"%1\"").arg(QDir::toNativeSeparators(chemin))),
             qPrintable(reponses.boxes.constFirst().text));
    QVERIFY(!QFile::exists(chemin));
}

void UiTestPublication::printBlankAndSolution_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("titre");
    QTest::newRow("vierge") << "Imprimer la grille vierge…" << "Imprimer la grille vierge";
    QTest::newRow("solution") << "Imprimer la solution…" << "Imprimer la solution";
}

void UiTestPublication::printBlankAndSolution()
{
    QFETCH(QString, commande);
    QFETCH(QString, titre);
    const QString pdf = m_dossier->filePath(QStringLiteral("page.pdf"));
    QPrinter &printer = PrinterSetupDialog1(*m_form);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Cancelled: nothing printed.
    {
        ModalAnswerer annule({rejectDialog()});
        ::commande(*m_form, commande)->trigger();
        QVERIFY(annule.done());
        QVERIFY(!QFile::exists(pdf));
    }

    QString titreVu;
    {
        ModalAnswerer reponses({[&titreVu](QWidget *w) {
            titreVu = w->windowTitle();
            QVERIFY(qobject_cast<QPrintDialog *>(w));
            acceptDialog()(w);
        }});
        ::commande(*m_form, commande)->trigger();
        QVERIFY(reponses.done());
        QCOMPARE(reponses.boxes.size(), 0);
    }
    QCOMPARE(titreVu, titre);
    const QByteArray octets = lireFichier(pdf);
    QCOMPARE(pagesPdf(octets).size(), 1);
    // Drawn, not pasted as a picture: text with its font, no bitmap.
    QVERIFY(octets.contains("/FontFile2"));
    QVERIFY(!octets.contains("/Subtype /Image"));
    // The tool bar's own command is left as it was.
    QVERIFY(!QFile::exists(NomFichierImpression));
}

void UiTestPublication::printIsWhatExports()
{
    // An export on A4 with a title and other settings...
    const QString exporte = m_dossier->filePath(QStringLiteral("exporte.pdf"));
    {
    ModalAnswerer reponses({regler([](DialogueExportPublication *d) {
                                d->Page->setCurrentIndex(d->Page->findData(int(FormatPage::A4)));
                                d->Titre->setText(QStringLiteral("Grille du jour"));
                                d->TailleCase->setValue(20);
                                d->PoliceDefinitions->setValue(8);
                            }),
                            chooseFile(exporte), pressOk()});
    commande(*m_form, QStringLiteral("Exporter pour publication…"))->trigger();
    QVERIFY(reponses.done());
    }

    // ...then the blank grid printed on A4 paper.
    const QString imprime = m_dossier->filePath(QStringLiteral("imprime.pdf"));
    QPrinter &printer = PrinterSetupDialog1(*m_form);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(imprime);
    printer.setPageSize(QPageSize(QPageSize::A4));
    {
        ModalAnswerer impression({acceptDialog()});
        commande(*m_form, QStringLiteral("Imprimer la grille vierge…"))->trigger();
        QVERIFY(impression.done());
    }
    // The same words at the same places, to a tenth of a point.
    const QList<MotPdf> attendus = motsPdf(exporte);
    const QList<MotPdf> vus = motsPdf(imprime);
    QVERIFY(attendus.size() > 3);
    QCOMPARE(vus.size(), attendus.size());
    for (qsizetype i = 0; i < vus.size(); ++i) {
        QCOMPARE(vus.at(i).texte, attendus.at(i).texte);
        const QRectF a = attendus.at(i).boite, v = vus.at(i).boite;
        QVERIFY2(std::abs(a.left() - v.left()) < 0.1 && std::abs(a.top() - v.top()) < 0.1
                     && std::abs(a.width() - v.width()) < 0.1 && std::abs(a.height() - v.height()) < 0.1,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 / %6,%7 %8x%9").arg(vus.at(i).texte).arg(v.left()).arg(v.top()).arg(v.width()).arg(v.height()).arg(a.left()).arg(a.top()).arg(a.width()).arg(a.height())));
    }
    QCOMPARE(attendus.constFirst().texte, QStringLiteral("Grille"));
}

QTEST_MAIN(UiTestPublication)
#include "uitest_publication.moc"
