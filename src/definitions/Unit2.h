#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kelvano {

class TForm1;

// The definitions dialog "Dialogue des définitions": three clues typed in
// nine boxes, composed into a preview, written into the grid's current cell.
// Modeless; the main window disables its grid while the dialog is open.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(TForm1 *form1);

    // The preview's lines, and the cell text a write gives (each line
    // followed by CR LF, empty when there are no lines; or the cell's text
    // as loaded while no box changed).
    const QStringList &lignesApercu() const { return m_apercu; }
    QString texteApercu() const;
    // Edit1..Edit9 in composing order.
    std::array<QLineEdit *, 9> edits() const;
    // Fills the nine boxes from a definition cell's text (the composition
    // undone) and shows that text in the preview, which is written back as
    // it is while no box changes.
    void chargerCellule(const QString &texte);

    QFrame *Panel = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Label10 = nullptr, *Label20 = nullptr, *Label30 = nullptr, *Label40 = nullptr,
           *Label55 = nullptr, *Label60 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr;
    QWidget *Shape1 = nullptr, *Shape2 = nullptr;
    QTextEdit *Memo = nullptr;
    QPushButton *valide = nullptr, *efface = nullptr, *Oui = nullptr, *Annule = nullptr;

public slots:
    void valideClick();
    void effaceClick();
    void OuiClick();
    void AnnuleClick();
    void BitBtn1Click();
    void FormShow();
    void PanelMouseDown();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void afficherApercu(const QStringList &lignes);
    std::array<QString, 9> textes() const;

    TForm1 *m_form1;
    QStringList m_apercu;
    // The box texts the preview stands for: another text in a box is typed
    // text not yet composed.
    std::array<QString, 9> m_textesApercu;
    // The cell's text as loaded, written back as it is while it is the
    // preview; null when the preview is a composition.
    QString m_texteCharge;
};

} // namespace kelvano
