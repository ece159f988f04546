// Saving and loading from the main window: loads all or nothing, give
// exactly the file's puzzle, and saves never damage an existing file.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "document/FormatGrille.h"
#include "document/CommandesGrille.h"
#include "output/PanImg.h"

#include "common/ModalAnswerer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace kelvano;

namespace {

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// A puzzle of 3 columns and 2 rows with two markers, one removed.
void remplir(TForm1 &form)
{
    form.Edit2->setText(QStringLiteral("3"));
    form.Edit3->setText(QStringLiteral("2"));
    GridDocument &doc = form.document();
    form.grid()->setCellText(0, 0, QStringLiteral("MER\r\n"));
    form.grid()->setCellText(1, 0, QStringLiteral("O"));
    form.grid()->setCellText(2, 1, QStringLiteral("É"));
    form.grid()->setCurrentCell(0, 0);
    form.FCDClick();
    form.FBClick();
    form.FlecheDblClick(2);
    QCOMPARE(doc.NbFleches(), 2);
    QCOMPARE(doc.NbEffacees, 1);
}

QByteArray bmpRouge()
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    return octets;
}

} // namespace

class TestGridFileWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
    }

    void chargementDonneExactementLeFichier()
    {
        TForm1 form;
        form.show();
        remplir(form);
        const QString chemin = m_dir.filePath(QStringLiteral("exact.txt"));
        QCOMPARE(sauverGrille(form, chemin, {}).etat, EtatSauvegarde::Faite);
        QVERIFY(!form.isWindowModified());

        // Work done after the save: a marker, a cell outside the saved size,
        // a larger grid, a shown picture.
        GridDocument &doc = form.document();
        form.Edit2->setText(QStringLiteral("5"));
        form.grid()->setCellText(4, 1, QStringLiteral("Z"));
        form.grid()->setCurrentCell(4, 0);
        form.FCDClick();
        doc.image.Shown = true;
        doc.image.picture = QImage(2, 2, QImage::Format_RGB32);
        doc.Sens = 0;
        QVERIFY(form.isWindowModified());

        QCOMPARE(chargerGrille(form, chemin), QString());
        QCOMPARE(doc.ColCount(), 3);
        QCOMPARE(form.Edit2->text(), QStringLiteral("3"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("2"));
        QCOMPARE(doc.NbFleches(), 2); // the later marker is gone, not left unsaved on screen
        QCOMPARE(doc.NbEffacees, 1);
        QVERIFY(doc.Fleches[1].Visible);
        QVERIFY(!doc.Fleches[2].Visible);
        QCOMPARE(doc.cell(0, 0), QStringLiteral("MER\r\n"));
        QCOMPARE(doc.cell(0, 1), QStringLiteral(" "));
        QCOMPARE(doc.cell(2, 1), QStringLiteral("É"));
        QCOMPARE(doc.cell(4, 1), QString()); // not in the file: empty
        QVERIFY(!doc.image.Shown);           // picture line "0"
        QVERIFY(doc.image.picture.isNull());
        QCOMPARE(doc.Sens, std::uint8_t(0)); // not in the file
        QVERIFY(form.grid()->Col() < 3);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.SaveDialogFile, chemin);
    }

    void echecDeChargementNeToucheRien_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("debutErreur");
        QTest::newRow("trop court") << QByteArray("0\r\n0\r\n5\r\n5\r\n1\r\n1\r\n1\r\n1\r\nA\r\n")
                                    << QStringLiteral("Index de liste hors limites (9)");
        QTest::newRow("entier incorrect") << QByteArray("0\r\n0\r\n2\r\nx\r\n")
                                          << QStringLiteral("'x' n'est pas une valeur entière correcte");
        QTest::newRow("trop de flèches") << QByteArray("5000\r\n") << messageTropDeFleches(5000);
        // Quoted whole, a line of megabytes kept the error box from showing
        // for a minute.
        QTest::newRow("première ligne de 2 Mo")
            << QByteArray(2 * 1024 * 1024, '7') + "x\r\n"
            << QString(QStringLiteral("'") + QString(39, u'7') + QStringLiteral("…' n'est pas une valeur entière correcte"));
    }

    void echecDeChargementNeToucheRien()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, debutErreur);
        const QString chemin = m_dir.filePath(QStringLiteral("mauvais.txt"));
        ecrire(chemin, fichier);

        TForm1 form;
        form.show();
        remplir(form);
        const GridDocument avant = form.document();
        const QStringList boites{form.Edit2->text(), form.Edit3->text(), form.Edit4->text()};
        const QString erreur = chargerGrille(form, chemin);
        QVERIFY2(erreur.startsWith(debutErreur), qPrintable(erreur));
        QCOMPARE(form.document(), avant);
        QCOMPARE((QStringList{form.Edit2->text(), form.Edit3->text(), form.Edit4->text()}), boites);
        QVERIFY(form.isWindowModified()); // still unsaved work

        // The command line shows the error and leaves the puzzle alone too.
        ModalAnswerer r({clickButton(QStringLiteral("OK"))});
        QVERIFY(!form.ouvrirFichier(chemin));
        QVERIFY(r.done());
        QVERIFY(r.texts().value(0).startsWith(debutErreur));
        QVERIFY(r.texts().value(0).endsWith(QLatin1Char('.')));
        QCOMPARE(form.document(), avant);
    }

    void imageIllisibleOuvertureSansImage_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("debutErreur");
        QTest::addColumn<bool>("accepter");
        const QByteArray absente("0\r\n0\r\n1\r\n2\r\n1\r\n1\r\n1\r\n1\r\nA\r\nB\r\nabsente.bmp\r\n1\r\n2\r\n");
        const QByteArray illisible("0\r\n0\r\n1\r\n2\r\n1\r\n1\r\n1\r\n1\r\nA\r\nB\r\nmauvaise.xyz\r\n1\r\n2\r\n");
        const QString manque = QStringLiteral("Impossible d'ouvrir le fichier \"");
        const QString inconnue = QStringLiteral("Extension de fichier image inconnue (.xyz)");
        QTest::newRow("absente, non") << absente << manque << false;
        QTest::newRow("absente, oui") << absente << manque << true;
        QTest::newRow("illisible, non") << illisible << inconnue << false;
        QTest::newRow("illisible, oui") << illisible << inconnue << true;
    }

    // A puzzle whose picture cannot be read: without a question the load
    // fails whole; the window asks, and opens it without the picture on yes.
    void imageIllisibleOuvertureSansImage()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, debutErreur);
        QFETCH(bool, accepter);
        ecrire(m_dir.filePath(QStringLiteral("mauvaise.xyz")), "pas une image");
        const QString chemin = m_dir.filePath(QStringLiteral("sansimage.txt"));
        ecrire(chemin, fichier);

        TForm1 form;
        form.show();
        remplir(form);
        const GridDocument avant = form.document();
        QVERIFY(chargerGrille(form, chemin).startsWith(debutErreur));
        QCOMPARE(form.document(), avant);

        ModalAnswerer r({clickButton(accepter ? QStringLiteral("Oui") : QStringLiteral("Non"))});
        QCOMPARE(form.ouvrirFichier(chemin), accepter);
        QVERIFY(r.done());
        QVERIFY2(r.texts().value(0).startsWith(debutErreur), qPrintable(r.texts().value(0)));
        QVERIFY(r.texts().value(0).endsWith(QStringLiteral(".\n\nOuvrir la grille sans son image ?")));
        if (!accepter) {
            QCOMPARE(form.document(), avant);
            return;
        }
        const GridDocument &doc = form.document();
        QCOMPARE(doc.ColCount(), 2);
        QCOMPARE(doc.cell(1, 0), QStringLiteral("B"));
        QCOMPARE(doc.NomImage, QStringLiteral("0"));
        QVERIFY(!doc.image.Shown);
        QVERIFY(doc.image.picture.isNull());
        QVERIFY(form.isWindowModified()); // saving now would drop the picture line
    }

    // A writer that keeps the name of a cancelled picture choice leaves an
    // empty picture line: the puzzle opens without a picture, silently, and
    // is not changed by opening it.
    void ligneImageVide()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("sansnom.txt"));
        ecrire(chemin, "1\r\n0\r\n1\r\n2\r\n2\r\n1\r\n1\r\n1\r\nA\r\nB\r\n"
                       "1\r\n71\r\n4\r\n0\r\n1\r\n\r\n255\r\n16119285\r\n");
        TForm1 form;
        form.show();
        remplir(form);
        ModalAnswerer r;
        QVERIFY(form.ouvrirFichier(chemin));
        QCOMPARE(r.texts(), QStringList()); // a box would have been answered inside the call
        const GridDocument &doc = form.document();
        QCOMPARE(doc.ColCount(), 2);
        QCOMPARE(doc.cell(1, 0), QStringLiteral("B"));
        QCOMPARE(doc.NbFleches(), 1);
        QCOMPARE(doc.NomImage, QStringLiteral("0"));
        QVERIFY(!doc.image.Shown);
        QVERIFY(form.PanImg->isHidden());
        QCOMPARE(doc.CouleurTexte, Couleur(255));
        QVERIFY(!form.isWindowModified());

        // Saved again, the line says "0".
        const QString copie = m_dir.filePath(QStringLiteral("sansnom-copie.txt"));
        QCOMPARE(sauverGrille(form, copie, {}).etat, EtatSauvegarde::Faite);
        QVERIFY(lire(copie).endsWith("\r\n0\r\n255\r\n16119285\r\n"));
    }

    void imageChargeeDepuisLeDossierDeLaGrille()
    {
        const QString dossier = m_dir.filePath(QStringLiteral("grilles"));
        QVERIFY(QDir().mkpath(dossier));
        const QByteArray bmp = bmpRouge();
        ecrire(dossier + QStringLiteral("/rouge.bmp"), bmp);
        const QString chemin = dossier + QStringLiteral("/avecimage.txt");
        ecrire(chemin, "0\r\n0\r\n1\r\n1\r\n3\r\n2\r\n5\r\n4\r\nA\r\n..\\..\\rouge.bmp\r\n1\r\n2\r\n");

        TForm1 form;
        form.show();
        QVERIFY(form.ouvrirFichier(chemin));
        const GridDocument &doc = form.document();
        QCOMPARE(doc.NomImage, QStringLiteral("rouge.bmp"));
        QVERIFY(doc.image.Shown);
        QCOMPARE(doc.image.picture.size(), QSize(6, 5));
        QCOMPARE(QRect(doc.image.Left, doc.image.Top, doc.image.Width, doc.image.Height),
                 QRect(289, 258, 216, 144));
        QCOMPARE(form.Edit4->text(), QStringLiteral("3"));
        QCOMPARE(form.Edit5->text(), QStringLiteral("4"));
        QCOMPARE(form.OpenDialogFile, chemin);

        // Saved elsewhere, the picture follows the puzzle.
        const QString ailleurs = m_dir.filePath(QStringLiteral("copie.txt"));
        QCOMPARE(sauverGrille(form, ailleurs, {}).etat, EtatSauvegarde::Faite);
        QCOMPARE(lire(m_dir.filePath(QStringLiteral("rouge.bmp"))), bmp);
        QVERIFY(lire(ailleurs).endsWith("rouge.bmp\r\n1\r\n2\r\n"));
    }

    void sauverSousLeNomDeSonImage()
    {
        const QString dossier = m_dir.filePath(QStringLiteral("surimage"));
        QVERIFY(QDir().mkpath(dossier));
        const QByteArray bmp = bmpRouge();
        const QString image = dossier + QStringLiteral("/rouge.bmp");
        ecrire(image, bmp);
        const QString chemin = dossier + QStringLiteral("/grille.txt");
        ecrire(chemin, "0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nA\r\nrouge.bmp\r\n1\r\n2\r\n");
        TForm1 form;
        form.show();
        QVERIFY(form.ouvrirFichier(chemin));
        form.grid()->setCellText(0, 0, QStringLiteral("B"));
        form.marquerModifie();

        // The dialog asks whether to replace the existing file from inside
        // its own accept(), where the answerer's timer cannot reach: a timer
        // of its own answers yes.
        QTimer oui;
        QObject::connect(&oui, &QTimer::timeout, [&oui] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                oui.stop();
                box->button(QMessageBox::Yes)->click();
            }
        });
        ModalAnswerer r({[&oui, &image](QWidget *w) {
                             oui.start(5);
                             chooseFile(image)(w);
                         },
                         clickButton(QStringLiteral("OK"))});
        form.Sauver->click();
        QVERIFY(r.done());
        QVERIFY(!oui.isActive());
        QCOMPARE(r.texts(), QStringList{QStringLiteral("Impossible d'enregistrer la grille sous \"%1\" : ce "
                                                       "fichier est son image. Choisissez un autre nom.")
                                            .arg(QDir::toNativeSeparators(image))});
        QCOMPARE(r.boxes.at(0).icon, QMessageBox::Critical);
        QCOMPARE(lire(image), bmp);
        QVERIFY(lire(chemin).endsWith("A\r\nrouge.bmp\r\n1\r\n2\r\n"));
        QVERIFY(form.isWindowModified());
    }

    // Declining to replace a different file of the picture's name cancels
    // the save: the author is told, and the window that asked to save
    // first stays open with its work.
    void remplacementRefuseLaFenetreReste_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::newRow("fermeture") << QStringLiteral("fermer");
        QTest::newRow("Nouveau") << QStringLiteral("Nouveau");
        QTest::newRow("Charger") << QStringLiteral("Charger");
        QTest::newRow("Sauver") << QStringLiteral("Sauver");
    }

    void remplacementRefuseLaFenetreReste()
    {
        QFETCH(QString, commande);
        const QString dossier = m_dir.filePath(QStringLiteral("refus-") + commande);
        const QString ailleurs = dossier + QStringLiteral("/ailleurs");
        QVERIFY(QDir().mkpath(ailleurs));
        ecrire(dossier + QStringLiteral("/rouge.bmp"), bmpRouge());
        const QString chemin = dossier + QStringLiteral("/grille.txt");
        ecrire(chemin, "0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nA\r\nrouge.bmp\r\n1\r\n2\r\n");
        const QString autreImage = ailleurs + QStringLiteral("/rouge.bmp");
        ecrire(autreImage, "autre chose");
        const QString copie = ailleurs + QStringLiteral("/grille.txt");

        TForm1 form;
        form.show();
        QVERIFY(form.ouvrirFichier(chemin));
        form.grid()->setCellText(0, 0, QStringLiteral("B"));
        form.marquerModifie();
        const GridDocument avant = form.document();

        QList<ModalStep> etapes{chooseFile(copie), clickButton(QStringLiteral("Non")), pressOk()};
        if (commande != QLatin1String("Sauver"))
            etapes.prepend(clickButton(QStringLiteral("Oui"))); // "Enregistrer les modifications ?"
        ModalAnswerer r(etapes);
        if (commande == QLatin1String("fermer"))
            QVERIFY(!form.close());
        else
            form.findChild<QToolButton *>(commande)->click();
        QVERIFY(r.done());

        const QString refus = QStringLiteral("La grille n'a pas été sauvegardée : le fichier \"%1\" n'a pas été "
                                             "remplacé par son image.\nEnregistrez-la dans un autre dossier, ou "
                                             "acceptez de remplacer ce fichier.")
                                  .arg(QDir::toNativeSeparators(autreImage));
        QCOMPARE(r.texts().size(), etapes.size() - 1);
        QCOMPARE(r.texts().constLast(), refus);
        QCOMPARE(r.boxes.constLast().buttons, 1);
        QVERIFY(form.isVisible());
        QVERIFY(form.isWindowModified());
        QCOMPARE(form.document(), avant);
        QCOMPARE(lire(autreImage), QByteArray("autre chose"));
        QVERIFY(!QFile::exists(copie));
    }

    void sauverAvecDialogue()
    {
        TForm1 form;
        form.show();
        remplir(form);
        const QString chemin = m_dir.filePath(QStringLiteral("dialogue.txt"));
        QString titre;
        ModalAnswerer r({[&titre, &chemin](QWidget *w) {
                             titre = w->windowTitle();
                             chooseFile(chemin)(w);
                         },
                         clickButton(QStringLiteral("OK"))});
        form.Sauver->click();
        QVERIFY(r.done());
        QCOMPARE(titre, QStringLiteral("Sauve..."));
        QCOMPARE(r.texts(), QStringList{QStringLiteral("La sauvegarde a bien été effectuée")});
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.SaveDialogFile, chemin);
        QVERIFY(lire(chemin).startsWith("2\r\n1\r\n2\r\n3\r\n"));
    }

    void sauvegardeImpossibleGardeLAncienFichier()
    {
        TForm1 form;
        form.show();
        remplir(form);
        const QString chemin = m_dir.filePath(QStringLiteral("garde.txt"));
        const QByteArray ancien("ancien contenu\r\n");
        ecrire(chemin, ancien);

        // A folder that is a file: the save cannot be created.
        const QString impossible = chemin + QStringLiteral("/sous.txt");
        ModalAnswerer r({chooseFile(impossible), clickButton(QStringLiteral("OK"))});
        form.Sauver->click();
        QVERIFY(r.done());
        QCOMPARE(r.texts().size(), 1);
        QVERIFY2(r.texts().at(0).startsWith(QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(impossible)),
                 qPrintable(r.texts().at(0)));
        QVERIFY(form.isWindowModified());
        QCOMPARE(lire(chemin), ancien);
    }

    void chargerAvecConfirmationEtDialogue()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("charge.txt"));
        ecrire(chemin, "0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nQ\r\n0\r\n1\r\n2\r\n");
        TForm1 form;
        form.show();
        remplir(form);

        // Unsaved work: asked first; "Non" drops it, then the confirmation
        // and the open dialog.
        QString titre;
        QPoint coin;
        ModalAnswerer r({clickButton(QStringLiteral("Non")),
                         [&coin](QWidget *w) {
                             coin = w->pos();
                             clickButton(QStringLiteral("OK"))(w);
                         },
                         [&titre, &chemin](QWidget *w) {
                             titre = w->windowTitle();
                             chooseFile(chemin)(w);
                         }});
        form.Charger->click();
        QVERIFY(r.done());
        QCOMPARE(r.texts(), (QStringList{QStringLiteral("Enregistrer les modifications ?"),
                                         QStringLiteral("Veuillez patienter pendant le chargement\n"
                                                        "et la mise en place des cases et images\nou annulez.")}));
        QCOMPARE(coin, QPoint(100, 100));
        QCOMPARE(titre, QStringLiteral("Charger..."));
        QCOMPARE(form.document().cell(0, 0), QStringLiteral("Q"));
        QCOMPARE(form.document().NbFleches(), 0);
        QVERIFY(!form.isWindowModified());
    }

    void annulerGardeLeTravail()
    {
        TForm1 form;
        form.show();
        remplir(form);
        const GridDocument avant = form.document();
        {
            ModalAnswerer r({clickButton(QStringLiteral("Annuler"))});
            form.Charger->click();
            QVERIFY(r.done());
            QCOMPARE(form.document(), avant);
        }
        {
            ModalAnswerer r({clickButton(QStringLiteral("Annuler"))});
            QVERIFY(!form.close());
            QVERIFY(r.done());
            QVERIFY(form.isVisible());
        }
        form.marquerEnregistre();
        QVERIFY(form.maybeSave()); // nothing to ask
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGridFileWindow)
#include "uitest_commandesgrille.moc"
