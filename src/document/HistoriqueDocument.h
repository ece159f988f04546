#pragma once

#include "document/GridDocument.h"

#include <QString>
#include <QUndoStack>

#include <functional>

namespace kelvano {

// The undo history of a document. Changes are made to the document as
// usual; `enregistrer()` then turns everything that changed since the last
// step into one step, holding only the cells that changed and, when they
// changed, the other parts of the puzzle (size, markers, picture, colours).
// The writing direction and the file's encoding are not part of the puzzle's
// history.
class HistoriqueDocument
{
public:
    explicit HistoriqueDocument(GridDocument &doc);
    HistoriqueDocument(const HistoriqueDocument &) = delete;
    HistoriqueDocument &operator=(const HistoriqueDocument &) = delete;

    QUndoStack &pile() { return m_pile; }

    // Records what changed since the last step as one step named `nom` (or
    // after what changed when empty). False when nothing changed. Steps
    // recorded one after the other with the same `fusion` key (0 or more)
    // make one step, like the digits of a number typed into a box; a step
    // they bring back to where it started disappears.
    bool enregistrer(const QString &nom = {}, int fusion = -1);
    // The document differs from the current step's state: there is a change
    // to record.
    bool modifie() const;
    // Takes the document as it now is as the state of the current step,
    // without recording a step (what a save writes into empty cells).
    void absorber();
    // Forgets every step: the document as it is is the new start.
    void reinitialiser();

    // Run after a step was undone or redone, to show the document again.
    std::function<void()> apresChangement;

private:
    friend class EtapeDocument;
    GridDocument &m_doc;
    GridDocument m_reference; // the document as of the current step
    QUndoStack m_pile;
};

} // namespace kelvano
