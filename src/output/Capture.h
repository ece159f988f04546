#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>

class QPrinter;
class QWidget;

namespace kelvano {

class TForm1;

// The temporary print file, in the current directory.
inline const QString NomFichierImpression = QStringLiteral("IMP.bmp");

// Hides the tool bar band for as long as it lives, so the grid starts at the
// window's top edge; shows it again, and puts a window-placed overlay back
// where it was, however the command ends.
class BarreMasquee
{
public:
    explicit BarreMasquee(TForm1 &form);
    ~BarreMasquee();
    BarreMasquee(const BarreMasquee &) = delete;
    BarreMasquee &operator=(const BarreMasquee &) = delete;

private:
    TForm1 &m_form;
    bool m_dejaMasquee;
    QPointer<QWidget> m_panneau;
    QPoint m_placePanneau;
};

// The printer chosen in the printer-setup dialog; kept with the window so
// that the next print uses it again.
QPrinter &PrinterSetupDialog1(TForm1 &form);

// The printer's own wording when a job cannot start.
QString messageImprimante(const QPrinter &printer);

// The whole grid off-screen, put on the clipboard and kept in Image10.
void capturerGrille(TForm1 &form);

// One page: the picture from the top-left of the printable area, at 1/100
// inch per picture pixel (three dots per pixel at 300 dpi) whatever the
// printer's resolution, shrunk to fit when that is too big.
// Throws KelvanoError with the printer's message when the job cannot start.
void imprimerImage(QPrinter &printer, const QImage &image);

// Prints the bitmap file `chemin`; false (nothing printed) when it is missing.
bool imprimerFichier(QPrinter &printer, const QString &chemin);

} // namespace kelvano
