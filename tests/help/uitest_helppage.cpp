// The help page against the program: each statement checked here is read
// from the page and then shown to hold in the program, so that the two
// cannot drift apart unnoticed.
#include "app/StringGrid.h"
#include "app/Unit1.h"
#include "dictionary/ResultView.h"
#include "dictionary/Unit3.h"
#include "dictionary/PliageMots.h"
#include "dictionary/ListesMots.h"
#include "document/CommandesGrille.h"
#include "output/PanImg.h"
#include "output/DecodeurImage.h"
#include "output/FichierBitmap.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvano;

namespace {

// The text a reader sees of one section of the page (from its heading's id
// to the next heading), tags dropped and spaces made plain.
QString section(const QString &id)
{
    QFile f(QFINDTESTDATA("../../src/help/Kelvano.html.in"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(f.readAll());
    const qsizetype debut = page.indexOf(QStringLiteral("id=\"%1\"").arg(id));
    if (debut < 0)
        return {};
    const qsizetype fin = page.indexOf(QStringLiteral("<h2"), debut);
    QString texte = page.mid(debut, fin < 0 ? -1 : fin - debut);
    texte.remove(0, texte.indexOf(QLatin1Char('>')) + 1);
    texte.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    texte.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texte.simplified();
}

void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

class UiTestHelpPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_avant;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY2(!section(QStringLiteral("fichier")).isEmpty(), "help page not found");
        m_avant = QDir::currentPath();
    }
    void cleanup() { QDir::setCurrent(m_avant); }

    // "Charger" replaces the whole puzzle: nothing of the one before stays.
    void chargerRemplaceLaGrille()
    {
        const QString page = section(QStringLiteral("fichier"));
        QVERIFY2(page.contains(QStringLiteral("remplace toute la grille en cours")), qPrintable(page));
        QVERIFY(!page.contains(QStringLiteral("s'ajoutent")));

        TForm1 form;
        form.show();
        form.grid()->setCurrentCell(1, 1);
        form.FCDClick();
        form.FBClick();
        form.grid()->setCellText(5, 5, QStringLiteral("Z"));
        const QString chemin = m_tmp.filePath(QStringLiteral("remplace.txt"));
        ecrire(chemin, "1\r\n0\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\nA\r\nB\r\nC\r\nD\r\n3\r\n10\r\n71\r\n0\r\n1\r\n0\r\n1\r\n2\r\n");
        QCOMPARE(chargerGrille(form, chemin), QString());
        const GridDocument &doc = form.document();
        QCOMPARE(doc.NbFleches(), 1);
        QCOMPARE(doc.Fleches[1].Tag, int(gfB));
        QCOMPARE(doc.Fleches[1].Left, 10);
        QCOMPARE(doc.cell(5, 5), QString());
        QCOMPARE(doc.CouleurFond, Couleur(2));
    }

    // The picture is chosen first, then placed: boxes set before the
    // choice are not taken up until one of them changes.
    void imageChoisieAvantLesCases()
    {
        const QString page = section(QStringLiteral("image"));
        const qsizetype image = page.indexOf(QStringLiteral("+ Image"));
        const qsizetype taille = page.indexOf(QStringLiteral("Taille. Image"));
        const qsizetype place = page.indexOf(QStringLiteral("Coord..CR Image"));
        QVERIFY2(image >= 0 && taille > image && place > taille, qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("à la taille d'une case")));
        for (const QString &extension : extensionsImage())
            QVERIFY2(page.contains(extension), qPrintable(extension));

        TForm1 form;
        form.show();
        form.Edit4->setText(QStringLiteral("3"));
        form.Edit1->setText(QStringLiteral("2"));
        form.Edit6->setText(QStringLiteral("5"));
        form.Edit5->setText(QStringLiteral("4"));
        QImage rouge(8, 8, QImage::Format_RGB32);
        rouge.fill(Qt::red);
        const QString fichier = m_tmp.filePath(QStringLiteral("rouge.bmp"));
        QVERIFY(rouge.save(fichier, "BMP"));
        chargerImage(form, fichier);
        const PictureOverlay &o = form.document().image;
        QCOMPARE(QRect(o.Left, o.Top, o.Width, o.Height), QRect(0, 42, 72, 72));
        form.Edit4->setText(QStringLiteral("2"));
        QCOMPARE(o.Width, 144);
    }

    // The picture is saved beside the puzzle's file, not in the current folder.
    void imageSauveeACoteDeLaGrille()
    {
        const QString page = section(QStringLiteral("fichier"));
        QVERIFY2(page.contains(QStringLiteral("à côté du fichier de la grille")), qPrintable(page));
        QVERIFY(!page.contains(QStringLiteral("dossier courant")));

        const QString courant = m_tmp.filePath(QStringLiteral("courant"));
        const QString grilles = m_tmp.filePath(QStringLiteral("grilles"));
        QVERIFY(QDir().mkpath(courant));
        QVERIFY(QDir().mkpath(grilles));
        QImage bleu(8, 8, QImage::Format_RGB32);
        bleu.fill(Qt::blue);
        const QString fichier = m_tmp.filePath(QStringLiteral("bleu.bmp"));
        QVERIFY(bleu.save(fichier, "BMP"));
        QVERIFY(QDir::setCurrent(courant));
        TForm1 form;
        form.show();
        chargerImage(form, fichier);
        QCOMPARE(sauverGrille(form, grilles + QStringLiteral("/grille.txt"), {}).etat, EtatSauvegarde::Faite);
        QVERIFY(QFile::exists(grilles + QStringLiteral("/bleu.bmp")));
        QVERIFY(!QFile::exists(courant + QStringLiteral("/bleu.bmp")));
    }

    // Words are checked without accents: the lists hold A to Z only, and an
    // accented word has its plain form in them.
    void motsSansAccents()
    {
        const QString page = section(QStringLiteral("dico"));
        QVERIFY2(page.contains(QStringLiteral("sans accents")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("ÉLÈVE est cherché comme ELEVE")));

        const QString dossier = dossierListesMots(m_tmp.path(), QCoreApplication::applicationDirPath());
        TListesMots listes;
        if (chargerListesMots(dossier, listes))
            QSKIP("word lists not generated");
        QSet<QString> cinq;
        for (int k = 0; k < NbListesMots; ++k) {
            for (const QByteArray &ligne : listes[k].split('\n')) {
                const QString mot = QString::fromLatin1(ligne.trimmed());
                QVERIFY2(mot.isEmpty() || lettresAZ(mot), qPrintable(mot));
                if (k == 5 - PlusCourtMot)
                    cinq.insert(mot);
            }
        }
        QCOMPARE(plierMot(u"ÉLÈVE"), QStringLiteral("ELEVE"));
        QVERIFY(cinq.contains(QStringLiteral("ELEVE")));

        // And the window finds the accented word, by the length of its
        // plain form.
        QDir::setCurrent(m_tmp.path()); // no Bds here: the installed lists
        TForm1 form1;
        TForm3 form3(&form1);
        for (const auto &[entree, longueur] : {std::pair{QStringLiteral("ÉLÈVE"), QStringLiteral("5")},
                                               std::pair{QStringLiteral("CŒUR"), QStringLiteral("5")}}) {
            form3.Edit03->setText(entree);
            form3.Verif->click();
            QCOMPARE(form3.Edit01->text(), QStringLiteral("Ce Mot existe bien!!!"));
            QCOMPARE(form3.Edit02->text(), longueur);
        }
    }

    // "?" stands for any letter.
    void pointDInterrogation()
    {
        const QString page = section(QStringLiteral("dico"));
        QVERIFY2(page.contains(QStringLiteral("Un ? remplace une lettre quelconque : ELEV?")), qPrintable(page));

        QDir::setCurrent(m_tmp.path()); // no Bds here: the installed lists
        TForm1 form1;
        TForm3 form3(&form1);
        if (ListesMots[5 - PlusCourtMot].isEmpty())
            QSKIP("word lists not generated");
        form3.Edit03->setText(QStringLiteral("ELEV?"));
        form3.Verif->click();
        const QStringList trouves = form3.RichEdit1->toPlainText().split(QLatin1Char('\n'));
        QVERIFY2(trouves.contains(QStringLiteral("ELEVE")), qPrintable(trouves.join(u' ')));
        for (const QString &mot : trouves)
            QVERIFY2(mot.size() == 5 && mot.startsWith(QStringLiteral("ELEV")), qPrintable(mot));
    }

    // Printed at a hundredth of an inch per picture pixel.
    void impressionAuCentiemeDePouce()
    {
        const QString page = section(QStringLiteral("export"));
        QVERIFY2(page.contains(QStringLiteral("un centième de pouce par point d'image")), qPrintable(page));
        QVERIFY(!page.contains(QStringLiteral("trois points d'imprimante par point d'image")));
        for (int dpi : {300, 600, 1200})
            QCOMPARE(rectImpression(QSize(100, 50), QSize(10000, 10000), dpi), QRect(0, 0, dpi, dpi / 2));
    }
};

QTEST_MAIN(UiTestHelpPage)
#include "uitest_helppage.moc"
