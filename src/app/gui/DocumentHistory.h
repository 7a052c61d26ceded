// The open document's undo history: the configuration and its option flags
// as they stood after each change the user made, so that Undo and Redo can
// put any of those states back (about 2 KB a step).
//
// Steps are found by comparison rather than announced: a checkpoint compares
// the document with the last step and records a new step when they differ.
// The main window takes one after every editor's change notice, after every
// menu and toolbar command (modal windows included), and, as the safety net,
// after every key, click and wheel turn anywhere in the program; a change that
// no window reports still becomes a step at the next of these. A document
// that was replaced without the history being told (another model or band)
// starts a new history instead of becoming a step.
//
// Typing into one text box is one step, and so are the arrow keys run
// through one list: a checkpoint that names the control the user is keying
// into joins the step before it while the focus stays there (Enter ends it).
#pragma once

#include "model/ProgramState.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

class QWidget;

namespace korvel::gui {

class DocumentHistory : public QObject {
    Q_OBJECT
public:
    explicit DocumentHistory(ProgramState& state, QObject* parent = nullptr);
    ~DocumentHistory() override;

    // The document as it is now is where the history starts (New, Open, a
    // read, a band change): every step is forgotten.
    void Restart();
    // Records the document as a new step when it differs from the last one.
    // `typedInto`: the text box whose typing made the change, if any.
    void Checkpoint(QWidget* typedInto = nullptr);
    // A checkpoint once the event being handled is over.
    void CheckpointSoon();

    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }
    // Puts back the document before the last step, or after the step undone
    // last; nothing when there is none. Never touches the radio.
    void Undo();
    void Redo();
    // Steps that can be undone.
    int Steps() const { return stack_.index(); }

    // The control whose keyed changes join one step (a text box or a list),
    // or nullptr for any other.
    static QWidget* KeyedControl(QWidget* w);

    // The undo keys reach the history: a text box does not take them for its
    // own undo while no modal window runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Undo or Redo has put back another state: every window shows the document again.
    void documentRestored();
    void canUndoChanged(bool can);
    void canRedoChanged(bool can);

private:
    struct Snapshot {
        RadioConfig config;
        ExtraOptions extra;
        // Which document it is: another model or band is another document.
        std::string model, modelName, band;
        bool sameDocumentAs(const Snapshot& o) const {
            return model == o.model && modelName == o.modelName && band == o.band;
        }
        bool sameContentAs(const Snapshot& o) const {
            return config == o.config && extra == o.extra;
        }
    };
    class Step;

    Snapshot take() const;
    void apply(const Snapshot& snapshot);

    ProgramState& state_;
    QUndoStack stack_;
    Snapshot last_; // the document as the history last saw it
    // The text box the last step was typed into, while typing there may join it.
    QPointer<QWidget> typing_;
    // The control the keys of the event that asked for a checkpoint went to.
    QPointer<QWidget> keyedInto_;
    QTimer soon_;
};

} // namespace korvel::gui
