#include "app/gui/DocumentHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace korvel::gui {
namespace {

// The number of steps kept; the oldest go first.
constexpr int kStepsKept = 500;
// Steps typed into one text box share an id, so that QUndoStack offers them
// to each other for merging.
constexpr int kTypingId = 1;

bool isUndoKey(const QKeyEvent* key) {
    const QKeyCombination combination = key->keyCombination();
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

} // namespace

QWidget* DocumentHistory::KeyedControl(QWidget* w) {
    if (!w) return nullptr;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) return w;
    return nullptr;
}

// One change: the document before and after it.
class DocumentHistory::Step : public QUndoCommand {
public:
    Step(DocumentHistory& history, Snapshot before, Snapshot after, QWidget* typedInto,
         bool joinsPrevious)
        : history_(history), before_(std::move(before)), after_(std::move(after)),
          typedInto_(typedInto), joinsPrevious_(joinsPrevious) {}

    // The change has happened already when the step is recorded.
    void redo() override {
        if (recorded_) {
            recorded_ = false;
            return;
        }
        history_.apply(after_);
    }
    void undo() override { history_.apply(before_); }
    int id() const override { return typedInto_ ? kTypingId : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (!next->joinsPrevious_ || next->typedInto_ != typedInto_) return false;
        after_ = next->after_;
        // Typed and taken back: no step at all.
        setObsolete(after_.sameContentAs(before_));
        return true;
    }

private:
    DocumentHistory& history_;
    Snapshot before_, after_;
    const QWidget* typedInto_; // compared only, never used
    bool joinsPrevious_;
    bool recorded_ = true;
};

DocumentHistory::DocumentHistory(ProgramState& state, QObject* parent)
    : QObject(parent), state_(state) {
    stack_.setUndoLimit(kStepsKept);
    last_ = take();
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    connect(&soon_, &QTimer::timeout, this, [this] { Checkpoint(keyedInto_); });
    connect(&stack_, &QUndoStack::canUndoChanged, this, &DocumentHistory::canUndoChanged);
    connect(&stack_, &QUndoStack::canRedoChanged, this, &DocumentHistory::canRedoChanged);
    // Typing elsewhere is another step.
    connect(qApp, &QApplication::focusChanged, this, [this] { typing_ = nullptr; });
    qApp->installEventFilter(this);
}

DocumentHistory::~DocumentHistory() {
    qApp->removeEventFilter(this);
    // The stack empties itself as it goes; no one is told any more.
    stack_.blockSignals(true);
}

DocumentHistory::Snapshot DocumentHistory::take() const {
    return {state_.Config, state_.Extra, state_.CurrentModel, state_.ModelName, state_.BandText};
}

void DocumentHistory::apply(const Snapshot& snapshot) {
    state_.Config = snapshot.config;
    state_.Extra = snapshot.extra;
    last_ = snapshot;
    typing_ = nullptr;
    emit documentRestored();
}

void DocumentHistory::Restart() {
    soon_.stop();
    stack_.clear();
    last_ = take();
    typing_ = nullptr;
}

void DocumentHistory::Checkpoint(QWidget* typedInto) {
    Snapshot now = take();
    if (!now.sameDocumentAs(last_)) {
        Restart();
        return;
    }
    if (now.sameContentAs(last_)) return;
    QWidget* focus = QApplication::focusWidget();
    const bool typing =
        typedInto && focus && (focus == typedInto || typedInto->isAncestorOf(focus));
    const bool joins = typing && typedInto == typing_;
    const int before = stack_.index();
    stack_.push(new Step(*this, last_, now, typing ? typedInto : nullptr, joins));
    last_ = std::move(now);
    // A step typed and taken back is gone; the next character starts a new one.
    typing_ = typing && stack_.index() >= before ? typedInto : nullptr;
}

void DocumentHistory::CheckpointSoon() {
    soon_.start();
}

void DocumentHistory::Undo() {
    if (stack_.canUndo()) stack_.undo();
}

void DocumentHistory::Redo() {
    if (stack_.canRedo()) stack_.redo();
}

bool DocumentHistory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A text box would undo its own typing; the history undoes the document's.
        if (!QApplication::activeModalWidget() && isUndoKey(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // Keys in one text box or list, one after another, make one step;
        // Enter ends it.
        const int k = static_cast<QKeyEvent*>(event)->key();
        keyedInto_ = k == Qt::Key_Return || k == Qt::Key_Enter
                         ? nullptr
                         : KeyedControl(QApplication::focusWidget());
        CheckpointSoon();
        break;
    }
    case QEvent::KeyRelease:
        CheckpointSoon();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Shortcut:
        // Whatever the user did may have changed the document.
        keyedInto_ = nullptr;
        CheckpointSoon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvel::gui
