#pragma once

#include "document/Emplacement.h"

#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QTimer;

namespace kelvano {

class TForm1;

// "Remplir le mot": the words for the run through the current cell in the
// writing direction, fitting its letters and leaving each crossing run a
// word, the best-scored first, each with its score (for a complete word,
// the words that could replace it and the crossing words each would
// break); follows the selection. A click writes the word; the context menu
// bans it from the fill.
class PanneauSuggestions : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauSuggestions(TForm1 &form);

    static QString titre();

    // Recomputes at once (the grid's changes ask for it on the next turn).
    void actualiser();
    void ecrire(const QString &mot);
    // Adds the word to the author's "Mots exclus" (the suggestion's context
    // menu), and suggests again without it.
    void exclureMot(const QString &mot);

    QLabel *Titre = nullptr;
    QLabel *Nombre = nullptr;
    QListWidget *Liste = nullptr;

private:
    void planifier();
    void menuMot(const QPoint &ou);

    TForm1 &m_form;
    QTimer *m_minuteur = nullptr;
    std::optional<Emplacement> m_emplacement;
};

} // namespace kelvano
