#pragma once

#include "publishing/Publication.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelvano {

// "Exporter pour publication": what to export (blank grid, solution or
// both), the format, how it is set (cell size, clue type, lines, letter
// colour), the page (cut to the grid or A4 with a title), the PNG
// resolution and the PDF pages.
// "Exporter…" asks for the file, writes it and closes the dialog; a
// failure is shown and the dialog stays open.
class DialogueExportPublication : public QDialog
{
    Q_OBJECT

public:
    // `depart`: the choices shown at first; the file dialog proposes a name
    // made from its `chemin` ("MonBeauMot" in the current folder when empty).
    DialogueExportPublication(const GridDocument &doc, const DemandePublication &depart, QWidget *parent);

    // The choices as they stand, with the file written last.
    DemandePublication demande() const;
    // The puzzle's own file, never replaced by an export (nor its picture).
    void definirFichierGrille(const QString &chemin) { m_fichierGrille = chemin; }

    QRadioButton *Vierge = nullptr, *Solution = nullptr, *LesDeux = nullptr;
    QComboBox *Format = nullptr;
    QDoubleSpinBox *TailleCase = nullptr;
    QDoubleSpinBox *PoliceDefinitions = nullptr; // points
    QDoubleSpinBox *Trait = nullptr;             // millimetres
    QDoubleSpinBox *Cadre = nullptr;
    QCheckBox *CouleurLettres = nullptr;
    QComboBox *Page = nullptr;
    QLineEdit *Titre = nullptr;
    QSpinBox *Resolution = nullptr;
    QComboBox *PagesPdf = nullptr;
    QSpinBox *ReductionSolution = nullptr; // per cent
    QLabel *Apercu = nullptr; // the size on paper and in pixels, any shrinking
    QPushButton *Exporter = nullptr;

private slots:
    void actualiser();
    void exporter();

private:
    // The file dialog; empty when cancelled.
    QString choisirFichier();

    const GridDocument &m_doc;
    QString m_chemin;
    QString m_fichierGrille;
};

} // namespace kelvano
