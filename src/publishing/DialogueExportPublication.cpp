#include "DialogueExportPublication.h"

#include "app/Messages.h"
#include "document/FichierGrille.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kelvano {

namespace {

QString filtre(FormatPublication format)
{
    switch (format) {
    case FormatPublication::Png:
        return QStringLiteral("Image PNG (*.png)");
    case FormatPublication::Svg:
        return QStringLiteral("Image vectorielle SVG (*.svg)");
    case FormatPublication::Pdf:
        break;
    }
    return QStringLiteral("Document PDF (*.pdf)");
}

QString nombre(double valeur)
{
    return QLocale().toString(valeur, 'f', valeur == std::floor(valeur) ? 0 : 1);
}

} // namespace

DialogueExportPublication::DialogueExportPublication(const GridDocument &doc, const DemandePublication &depart,
                                                     QWidget *parent)
    : QDialog(parent), m_doc(doc), m_chemin(depart.chemin)
{
    setObjectName(QStringLiteral("DialogueExportPublication"));
    setWindowTitle(QStringLiteral("Exporter pour publication"));

    auto *contenu = new QGroupBox(QStringLiteral("Contenu"), this);
    Vierge = new QRadioButton(QStringLiteral("Grille &vierge"), contenu);
    Vierge->setToolTip(QStringLiteral("Les définitions, les flèches et l'image, les cases des lettres vides"));
    Solution = new QRadioButton(QStringLiteral("&Solution"), contenu);
    Solution->setToolTip(QStringLiteral("La grille avec ses lettres"));
    LesDeux = new QRadioButton(QStringLiteral("&Les deux"), contenu);
    LesDeux->setToolTip(QStringLiteral("La grille vierge et la solution"));
    auto *boutonsContenu = new QVBoxLayout(contenu);
    for (QRadioButton *b : {Vierge, Solution, LesDeux})
        boutonsContenu->addWidget(b);
    (depart.contenu == ContenuPublication::Vierge     ? Vierge
     : depart.contenu == ContenuPublication::Solution ? Solution
                                                      : LesDeux)
        ->setChecked(true);

    Format = new QComboBox(this);
    Format->addItem(QStringLiteral("PDF"), int(FormatPublication::Pdf));
    Format->addItem(QStringLiteral("PNG"), int(FormatPublication::Png));
    Format->addItem(QStringLiteral("SVG"), int(FormatPublication::Svg));
    Format->setCurrentIndex(Format->findData(int(depart.format)));
    Format->setToolTip(QStringLiteral("PDF et SVG gardent le texte et les traits nets à toute taille"));

    TailleCase = new QDoubleSpinBox(this);
    TailleCase->setRange(TailleCaseMinMm, TailleCaseMaxMm);
    TailleCase->setDecimals(1);
    TailleCase->setSingleStep(0.5);
    TailleCase->setSuffix(QStringLiteral(" mm"));
    TailleCase->setValue(depart.tailleCaseMm);
    TailleCase->setToolTip(QStringLiteral("Le côté d'une case sur le papier, son trait compris"));

    Resolution = new QSpinBox(this);
    Resolution->setRange(ResolutionMin, ResolutionMax);
    Resolution->setSingleStep(50);
    Resolution->setSuffix(QStringLiteral(" ppp"));
    Resolution->setValue(depart.resolution);
    Resolution->setToolTip(QStringLiteral("Points par pouce de l'image PNG (300 pour l'impression)"));

    PagesPdf = new QComboBox(this);
    PagesPdf->addItem(QStringLiteral("Une page chacune"), false);
    PagesPdf->addItem(QStringLiteral("Les deux sur la même page"), true);
    PagesPdf->setCurrentIndex(depart.memePage ? 1 : 0);
    PagesPdf->setToolTip(QStringLiteral("Où mettre la grille vierge et la solution dans le PDF"));

    Apercu = new QLabel(this);
    Apercu->setObjectName(QStringLiteral("Apercu"));
    Apercu->setWordWrap(true);

    auto *reglages = new QFormLayout;
    reglages->addRow(QStringLiteral("&Format :"), Format);
    reglages->addRow(QStringLiteral("&Taille des cases :"), TailleCase);
    reglages->addRow(QStringLiteral("&Résolution (PNG) :"), Resolution);
    reglages->addRow(QStringLiteral("&Pages (PDF) :"), PagesPdf);

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    Exporter = boutons->addButton(QStringLiteral("E&xporter…"), QDialogButtonBox::AcceptRole);
    Exporter->setToolTip(QStringLiteral("Choisir le fichier et exporter"));
    Exporter->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &DialogueExportPublication::exporter);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(contenu);
    colonne->addLayout(reglages);
    colonne->addWidget(Apercu);
    colonne->addWidget(boutons);

    for (QRadioButton *b : {Vierge, Solution, LesDeux})
        connect(b, &QRadioButton::toggled, this, &DialogueExportPublication::actualiser);
    connect(Format, &QComboBox::currentIndexChanged, this, &DialogueExportPublication::actualiser);
    connect(TailleCase, &QDoubleSpinBox::valueChanged, this, &DialogueExportPublication::actualiser);
    connect(Resolution, &QSpinBox::valueChanged, this, &DialogueExportPublication::actualiser);
    connect(PagesPdf, &QComboBox::currentIndexChanged, this, &DialogueExportPublication::actualiser);
    actualiser();
}

DemandePublication DialogueExportPublication::demande() const
{
    DemandePublication d;
    d.contenu = Vierge->isChecked()     ? ContenuPublication::Vierge
                : Solution->isChecked() ? ContenuPublication::Solution
                                        : ContenuPublication::LesDeux;
    d.format = FormatPublication(Format->currentData().toInt());
    d.tailleCaseMm = TailleCase->value();
    d.resolution = Resolution->value();
    d.memePage = PagesPdf->currentData().toBool();
    d.chemin = m_chemin;
    return d;
}

void DialogueExportPublication::actualiser()
{
    const DemandePublication d = demande();
    Resolution->setEnabled(d.format == FormatPublication::Png);
    PagesPdf->setEnabled(d.format == FormatPublication::Pdf && d.contenu == ContenuPublication::LesDeux);

    const QSizeF mm = tailleGrilleMm(m_doc, d.tailleCaseMm);
    QString texte = QStringLiteral("Grille de %1 × %2 mm").arg(nombre(mm.width()), nombre(mm.height()));
    if (d.format == FormatPublication::Png) {
        const QSize pixels = taillePng(m_doc, d.tailleCaseMm, d.resolution);
        texte += QStringLiteral(", image de %1 × %2 pixels").arg(pixels.width()).arg(pixels.height());
    }
    texte += QLatin1Char('.');
    if (d.contenu == ContenuPublication::LesDeux && d.format != FormatPublication::Pdf)
        texte += QStringLiteral(" La solution est écrite à côté de la grille vierge, "
                                "dans un fichier dont le nom finit par « -solution ».");
    Apercu->setText(texte);
}

QString DialogueExportPublication::choisirFichier()
{
    const DemandePublication d = demande();
    const QString extension = extensionFormat(d.format);
    // The name proposed: the last one, in the chosen format.
    QFileInfo propose(m_chemin.isEmpty() ? QDir::current().filePath(QStringLiteral("MonBeauMot")) : m_chemin);
    QString base = propose.completeBaseName();
    for (const QString &fin : {QStringLiteral("-vierge"), QStringLiteral("-solution")})
        if (base.endsWith(fin, Qt::CaseInsensitive))
            base.chop(fin.size());
    if (d.contenu == ContenuPublication::Vierge || (d.contenu == ContenuPublication::LesDeux && d.format != FormatPublication::Pdf))
        base += QStringLiteral("-vierge");
    else if (d.contenu == ContenuPublication::Solution)
        base += QStringLiteral("-solution");

    QFileDialog dialogue(this, QStringLiteral("Exporter pour publication"));
    dialogue.setObjectName(QStringLiteral("FichierPublication"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(filtre(d.format));
    dialogue.setDefaultSuffix(extension);
    dialogue.setDirectory(propose.absolutePath());
    dialogue.selectFile(base + QLatin1Char('.') + extension);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    QString chemin = dialogue.selectedFiles().constFirst();
    // The format is the one chosen above, whatever was typed.
    if (formatDepuisNom(chemin) != d.format)
        chemin += QLatin1Char('.') + extension;
    return chemin;
}

void DialogueExportPublication::exporter()
{
    const QString chemin = choisirFichier();
    if (chemin.isEmpty())
        return;
    DemandePublication d = demande();
    d.chemin = chemin;
    // The file dialog asked about the chosen file; the solution's, beside
    // it, is asked about here.
    const QStringList fichiers = fichiersPublication(d);
    for (const QString &fichier : fichiers) {
        if (const QString refus = refusSortieSurGrille(fichier, m_fichierGrille, m_doc); !refus.isEmpty()) {
            ErrorBox(this, refus);
            return;
        }
    }
    for (qsizetype i = 1; i < fichiers.size(); ++i) {
        if (QFileInfo::exists(fichiers.at(i))
            && !Confirmation(this, QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                       .arg(QDir::toNativeSeparators(fichiers.at(i)))))
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString erreur = exporterPublication(m_doc, d);
    QApplication::restoreOverrideCursor();
    m_chemin = chemin;
    if (!erreur.isEmpty()) {
        ErrorBox(this, erreur);
        return;
    }
    accept();
}

} // namespace kelvano
