#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kelvano {

class TForm1;
class TPanImg;

// The picture control filling `PanImg`: draws the overlay stretched through
// the grid renderer; a press and drag moves the main window, a double-click
// removes the picture.
class TImage3 : public QWidget
{
    Q_OBJECT
public:
    TImage3(TForm1 *form, TPanImg *panneau);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    TForm1 *m_form;
    QPoint m_appui;
    bool m_appuye = false;
};

// The overlay panel `PanImg`: a child of the grid's viewport, above the cells
// and the arrow markers, placed at the overlay's block in the grid's content
// and following it when the grid scrolls.
class TPanImg : public QWidget
{
    Q_OBJECT
public:
    explicit TPanImg(TForm1 *form);

    TImage3 *Image3 = nullptr;

    // Shows or hides, places and repaints the panel from the document.
    void actualiser();

    // The file of the last picture loaded through the dialog, and the bytes
    // it gave, so a cancelled dialog can tell whether that picture is still
    // the one shown.
    QString fichierConfirme;
    QByteArray octetsConfirmes;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    TForm1 *m_form;
};

// The picture dialog's file-type list: "Tous" first, then one entry per
// extension.
QStringList filtresImage();

// The advice shown before the picture dialog.
QString conseilTailleImage();

// Loads the picture file `chemin` into the overlay at one cell's size at the
// top-left, as a confirmed dialog does. Throws KelvanoError (unknown
// extension, unreadable or undecodable file); the document is then unchanged.
void chargerImage(TForm1 &form, const QString &chemin);

// What the dialog's outcome does to the document: a confirmed `chemin` is
// loaded; an empty one is a cancel.
void conclureDialogueImage(TForm1 &form, const QString &chemin);

} // namespace kelvano
