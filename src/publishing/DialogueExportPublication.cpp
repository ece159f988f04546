/*
 * Presents the settings of an export, previews their effect and carries the export out before
 * closing. The widgets hold the state: demande() reads them into one DemandePublication, and the
 * preview, the proposed file name and the export each start from a fresh call to it. The
 * constructor fills the widgets from the starting request and connects them, and actualiser() then
 * follows the changes. exporter() gets a path from choisirFichier(), checks the files to be
 * written, and closes the dialog only after a successful write. m_chemin carries the last path
 * tried from one attempt to the next.
 */
#include "DialogueExportPublication.h"

#include "app/Messages.h"
#include "document/FichierGrille.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kelvano {

namespace {

// One filter for the chosen format alone, so the file dialog offers no other. PDF leaves the
// switch and returns below, which gives the function a result on every path.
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

// Written in the default locale, without decimals when whole and with one otherwise: 120 gives
// "120", and 7.5 gives "7,5" in a French locale.
QString nombre(double valeur)
{
    return QLocale().toString(valeur, 'f', valeur == std::floor(valeur) ? 0 : 1);
}

} // namespace

// Keeps a reference to `doc`, which must outlive the dialog. Starting values outside a spin box's
// range are brought to its nearest bound, so demande() may differ from `depart` before the user
// touches anything.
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
    // The three buttons exclude one another because they share the group box as parent.
    for (QRadioButton *b : {Vierge, Solution, LesDeux})
        boutonsContenu->addWidget(b);
    (depart.contenu == ContenuPublication::Vierge     ? Vierge
     : depart.contenu == ContenuPublication::Solution ? Solution
                                                      : LesDeux)
        ->setChecked(true);

    // Each entry carries its enum value as data, and both findData() here and demande() go through
    // that data, so entries can be reordered freely.
    Format = new QComboBox(this);
    Format->addItem(QStringLiteral("PDF"), int(FormatPublication::Pdf));
    Format->addItem(QStringLiteral("PNG"), int(FormatPublication::Png));
    Format->addItem(QStringLiteral("SVG"), int(FormatPublication::Svg));
    Format->setCurrentIndex(Format->findData(int(depart.format)));
    Format->setToolTip(QStringLiteral("PDF et SVG gardent le texte et les traits nets à toute taille"));

    TailleCase = new QDoubleSpinBox(this);
    // Range and decimals are set before the value, because setValue() clamps and rounds to those
    // in force. With one decimal, a starting size of 7.26 becomes 7.3.
    TailleCase->setRange(TailleCaseMinMm, TailleCaseMaxMm);
    TailleCase->setDecimals(1);
    TailleCase->setSingleStep(0.5);
    TailleCase->setSuffix(QStringLiteral(" mm"));
    TailleCase->setValue(depart.style.tailleCaseMm);
    TailleCase->setToolTip(QStringLiteral("Le côté d'une case sur le papier, son trait compris"));

    PoliceDefinitions = new QDoubleSpinBox(this);
    PoliceDefinitions->setRange(PoliceMinPt, PoliceMaxPt);
    PoliceDefinitions->setDecimals(1);
    PoliceDefinitions->setSingleStep(0.5);
    PoliceDefinitions->setSuffix(QStringLiteral(" pt"));
    PoliceDefinitions->setValue(depart.style.policePt);
    PoliceDefinitions->setToolTip(QStringLiteral("Le corps des définitions ; une ligne trop large est composée "
                                                 "plus petit dans sa case, jusqu'à %1 pt, puis resserrée")
                                      .arg(nombre(PlancherPolicePt)));

    // Two decimals here, since the step of 0.05 mm could not be shown with the single decimal of
    // the other sizes.
    auto epaisseur = [this](double valeur, const QString &aide) {
        auto *boite = new QDoubleSpinBox(this);
        boite->setRange(TraitMinMm, TraitMaxMm);
        boite->setDecimals(2);
        boite->setSingleStep(0.05);
        boite->setSuffix(QStringLiteral(" mm"));
        boite->setValue(valeur);
        boite->setToolTip(aide);
        return boite;
    };
    Trait = epaisseur(depart.style.traitMm, QStringLiteral("L'épaisseur des traits entre les cases"));
    Cadre = epaisseur(depart.style.cadreMm, QStringLiteral("L'épaisseur du cadre autour de la grille"));

    CouleurLettres = new QCheckBox(QStringLiteral("Lettres de la solution dans la &couleur de la grille"), this);
    CouleurLettres->setChecked(depart.style.couleurLettres);
    CouleurLettres->setToolTip(QStringLiteral("Sinon les lettres sont imprimées en noir"));

    Page = new QComboBox(this);
    Page->addItem(QStringLiteral("Découpée à la grille"), int(FormatPage::Grille));
    Page->addItem(QStringLiteral("A4 avec marges et titre"), int(FormatPage::A4));
    Page->setCurrentIndex(Page->findData(int(depart.page)));
    Page->setToolTip(QStringLiteral("Une page de la taille de la grille (en millimètres entiers), ou une "
                                    "feuille A4 avec des marges, la grille réduite si elle ne tient pas"));

    Titre = new QLineEdit(depart.titre, this);
    Titre->setToolTip(QStringLiteral("La ligne de titre en haut de la feuille A4 ; vide : pas de titre"));

    Resolution = new QSpinBox(this);
    // Must come before setValue(): a new QSpinBox stops at 99, so a resolution of 300 would be cut
    // to 99.
    Resolution->setRange(ResolutionMin, ResolutionMax);
    Resolution->setSingleStep(50);
    Resolution->setSuffix(QStringLiteral(" ppp"));
    Resolution->setValue(depart.resolution);
    Resolution->setToolTip(QStringLiteral("Points par pouce de l'image PNG (300 pour l'impression)"));

    PagesPdf = new QComboBox(this);
    PagesPdf->addItem(QStringLiteral("Une page chacune"), false);
    PagesPdf->addItem(QStringLiteral("Les deux sur la même page"), true);
    // Unlike the other lists, this selects by position, so the "same page" entry must stay second;
    // demande() reads the entry's data instead.
    PagesPdf->setCurrentIndex(depart.memePage ? 1 : 0);
    PagesPdf->setToolTip(QStringLiteral("Où mettre la grille vierge et la solution dans le PDF ; sur la même "
                                        "page, la solution est réduite sous la grille vierge"));

    ReductionSolution = new QSpinBox(this);
    ReductionSolution->setRange(ReductionSolutionMin, ReductionSolutionMax);
    ReductionSolution->setSingleStep(5);
    ReductionSolution->setSuffix(QStringLiteral(" %"));
    ReductionSolution->setValue(depart.reductionSolution);
    ReductionSolution->setToolTip(QStringLiteral("La taille de la solution sous la grille vierge"));

    Apercu = new QLabel(this);
    Apercu->setObjectName(QStringLiteral("Apercu"));
    Apercu->setWordWrap(true);

    auto *reglages = new QFormLayout;
    reglages->addRow(QStringLiteral("&Format :"), Format);
    reglages->addRow(QStringLiteral("&Taille des cases :"), TailleCase);
    reglages->addRow(QStringLiteral("Taille des &définitions :"), PoliceDefinitions);
    reglages->addRow(QStringLiteral("T&raits :"), Trait);
    reglages->addRow(QStringLiteral("Ca&dre :"), Cadre);
    reglages->addRow(CouleurLettres);
    reglages->addRow(QStringLiteral("Pa&ge :"), Page);
    reglages->addRow(QStringLiteral("T&itre (A4) :"), Titre);
    reglages->addRow(QStringLiteral("Résol&ution (PNG) :"), Resolution);
    reglages->addRow(QStringLiteral("&Pages (PDF) :"), PagesPdf);
    reglages->addRow(QStringLiteral("S&olution réduite à :"), ReductionSolution);

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    Exporter = boutons->addButton(QStringLiteral("E&xporter…"), QDialogButtonBox::AcceptRole);
    Exporter->setToolTip(QStringLiteral("Choisir le fichier et exporter"));
    Exporter->setDefault(true);
    // The accept role leads to exporter() and not to accept(), so the dialog stays open when the
    // file choice is cancelled or the export fails.
    connect(boutons, &QDialogButtonBox::accepted, this, &DialogueExportPublication::exporter);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(contenu);
    colonne->addLayout(reglages);
    colonne->addWidget(Apercu);
    colonne->addWidget(boutons);

    // Connected only once every widget exists, because actualiser() reads them all through
    // demande() and an earlier signal would meet null pointers. Changing the choice toggles two
    // buttons, so it runs twice, with the same final result.
    for (QRadioButton *b : {Vierge, Solution, LesDeux})
        connect(b, &QRadioButton::toggled, this, &DialogueExportPublication::actualiser);
    connect(Format, &QComboBox::currentIndexChanged, this, &DialogueExportPublication::actualiser);
    connect(TailleCase, &QDoubleSpinBox::valueChanged, this, &DialogueExportPublication::actualiser);
    connect(Resolution, &QSpinBox::valueChanged, this, &DialogueExportPublication::actualiser);
    connect(PagesPdf, &QComboBox::currentIndexChanged, this, &DialogueExportPublication::actualiser);
    connect(Page, &QComboBox::currentIndexChanged, this, &DialogueExportPublication::actualiser);
    connect(ReductionSolution, &QSpinBox::valueChanged, this, &DialogueExportPublication::actualiser);
    // Setting the starting values sent nothing to actualiser(), so the first preview and the
    // enabled states need this call.
    actualiser();
}

// Disabled widgets are read too: the resolution is filled in for a PDF, and memePage can stay true
// after a switch to PNG. Code using the result must look at format and contenu first.
DemandePublication DialogueExportPublication::demande() const
{
    DemandePublication d;
    d.contenu = Vierge->isChecked()     ? ContenuPublication::Vierge
                : Solution->isChecked() ? ContenuPublication::Solution
                                        : ContenuPublication::LesDeux;
    d.format = FormatPublication(Format->currentData().toInt());
    d.style.tailleCaseMm = TailleCase->value();
    d.style.policePt = PoliceDefinitions->value();
    d.style.traitMm = Trait->value();
    d.style.cadreMm = Cadre->value();
    d.style.couleurLettres = CouleurLettres->isChecked();
    d.page = FormatPage(Page->currentData().toInt());
    // A title made only of spaces becomes empty, which means no title line.
    d.titre = Titre->text().trimmed();
    d.resolution = Resolution->value();
    d.memePage = PagesPdf->currentData().toBool();
    d.reductionSolution = ReductionSolution->value();
    d.chemin = m_chemin;
    return d;
}

// Enables the settings that apply to the current choices and rewrites the preview sentence. It
// changes no value, so a setting disabled for one format comes back as it was.
void DialogueExportPublication::actualiser()
{
    const DemandePublication d = demande();
    Resolution->setEnabled(d.format == FormatPublication::Png);
    PagesPdf->setEnabled(d.format == FormatPublication::Pdf && d.contenu == ContenuPublication::LesDeux);
    // Relies on PagesPdf having just been updated above. With PDF, both contents and the same
    // page, the reduction is enabled; switching to PNG disables it although d.memePage is still
    // true.
    ReductionSolution->setEnabled(PagesPdf->isEnabled() && d.memePage);
    Titre->setEnabled(d.page == FormatPage::A4);

    const QSizeF mm = tailleGrilleMm(m_doc, d.style.tailleCaseMm);
    // Copied by value because the list is a temporary. constFirst() needs at least one page, and
    // only the first is described, even when the export has two.
    const PagePublication page = pagesPublication(m_doc, d).constFirst();
    QString texte = QStringLiteral("Grille de %1 × %2 mm").arg(nombre(mm.width()), nombre(mm.height()));
    if (d.page == FormatPage::A4) {
        texte += page.tailleMm.width() > page.tailleMm.height() ? QStringLiteral(", A4 à l'italienne")
                                                                : QStringLiteral(", A4 à la française");
        // Rounded down so that a shrunk grid is never announced at 100 %: a scale of 0.996 shows
        // 99 %.
        if (page.echelleGrille() < 1)
            texte += QStringLiteral(", réduite à %1 % pour tenir sur la feuille")
                         .arg(int(std::floor(page.echelleGrille() * 100)));
    }
    if (d.format == FormatPublication::Png) {
        // Computed from the page and not the grid, so on A4 the pixels are those of the whole
        // sheet.
        const QSize pixels = taillePixels(page.tailleMm, d.resolution);
        texte += QStringLiteral(", image de %1 × %2 pixels").arg(pixels.width()).arg(pixels.height());
    }
    texte += QLatin1Char('.');
    if (d.contenu == ContenuPublication::LesDeux && d.format != FormatPublication::Pdf)
        texte += QStringLiteral(" La solution est écrite à côté de la grille vierge, "
                                "dans un fichier dont le nom finit par « -solution ».");
    Apercu->setText(texte);
}

// Proposes a name, then returns the path chosen, or an empty string on cancel. m_chemin is left
// alone; exporter() updates it.
QString DialogueExportPublication::choisirFichier()
{
    const DemandePublication d = demande();
    const QString extension = extensionFormat(d.format);
    // The name proposed: the last one, in the chosen format.
    QFileInfo propose(m_chemin.isEmpty() ? QDir::current().filePath(QStringLiteral("MonBeauMot")) : m_chemin);
    // Drops the last extension and an ending from an earlier export, so endings do not pile up:
    // "Noel-solution.pdf", now exported blank as PNG, becomes "Noel", then "Noel-vierge.png".
    QString base = propose.completeBaseName();
    for (const QString &fin : {QStringLiteral("-vierge"), QStringLiteral("-solution")})
        if (base.endsWith(fin, Qt::CaseInsensitive))
            base.chop(fin.size());
    // A PDF with both contents is a single file, so it takes neither ending. For PNG and SVG with
    // both, the path chosen is the blank grid's.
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
    // A name in another format gets the extension added, not replaced, so what was typed is kept
    // whole: "grille.pdf" chosen for a PNG becomes "grille.pdf.png".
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
    // demande() still holds the previous path, so the new one is put in before
    // fichiersPublication() works out the list of files from it.
    DemandePublication d = demande();
    d.chemin = chemin;
    // The file dialog asked about the chosen file; the solution's, beside
    // it, is asked about here.
    const QStringList fichiers = fichiersPublication(d);
    // Every file is checked before any question is asked or anything is written, so one refusal
    // leaves the disk untouched. An empty message means the file is accepted.
    for (const QString &fichier : fichiers) {
        if (const QString refus = refusSortieSurGrille(fichier, m_fichierGrille, m_doc); !refus.isEmpty()) {
            ErrorBox(this, refus);
            return;
        }
    }
    // Does nothing when the export makes a single file. Answering no abandons the whole export,
    // not just this file, and leaves m_chemin unchanged.
    for (qsizetype i = 1; i < fichiers.size(); ++i) {
        if (QFileInfo::exists(fichiers.at(i))
            && !Confirmation(this, QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                       .arg(QDir::toNativeSeparators(fichiers.at(i)))))
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns the error message, empty on success. The cursor is restored before that message is
    // shown, or the error box would appear under the wait cursor.
    const QString erreur = exporterPublication(m_doc, d);
    QApplication::restoreOverrideCursor();
    // Stored even when the write failed, so the next attempt proposes the same folder and name.
    m_chemin = chemin;
    if (!erreur.isEmpty()) {
        ErrorBox(this, erreur);
        return;
    }
    // Reached only after a successful write; demande() then gives the caller the path used.
    accept();
}

} // namespace kelvano
