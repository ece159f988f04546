#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

namespace kelvano {

// A read-only text box for the dictionary's results: one line per word,
// a whole list of tens of thousands of lines at once. It keeps the text
// as one string and the start of each line, and draws only the lines in
// view, so showing a list costs one pass over its text. Lines are selected
// whole (click, Shift+click, drag, Ctrl+A) and copied with Ctrl+C.
// Assistive technology reads it as a read-only multi-line text: its lines,
// the selected lines and the current line, through the accessible text
// interface (positions count characters of toPlainText()).
class ResultView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ResultView(QWidget *parent = nullptr);

    // Lines separated by line feeds.
    void setPlainText(const QString &texte);
    void appendPlainText(const QString &ligne);
    void clear();
    QString toPlainText() const { return m_texte; }
    // Number of lines; an empty text has one, as in any text box.
    int blockCount() const { return int(m_debuts.size()); }
    QString ligne(int i) const;
    int premiereLigneVisible() const;
    // The selected lines, first and last (both -1 without selection).
    int debutSelection() const;
    int finSelection() const;
    QString texteSelectionne() const;
    void selectionnerLignes(int de, int a);
    // The current line (the last one moved to), or -1.
    int ligneCourante() const { return m_courant; }

    // Positions in toPlainText(), for assistive technology.
    qsizetype debutLigne(int i) const;
    qsizetype finLigne(int i) const; // before its line feed
    int ligneDe(qsizetype position) const;
    // Where line `i` is drawn, in the viewport's coordinates.
    QRect rectLigne(int i) const;
    int ligneA(int y) const;
    // Scrolls, without changing the selection, until line `i` is in view.
    void montrerLigne(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void indexer();
    void majDefilement();
    int hauteurLigne() const;
    int lignesVisibles() const;
    void allerA(int ligne, bool etendre);
    // Tells assistive technology about the selected lines.
    void signalerSelection();

    QString m_texte;
    std::vector<qsizetype> m_debuts; // start of each line in m_texte
    int m_ancre = -1;
    int m_courant = -1;
};

} // namespace kelvano
