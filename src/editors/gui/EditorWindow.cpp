/*
 * Provides the base of the editor windows: each bound control pairs a widget with a core row,
 * shows the row's stored value and stores the user's change at once. A store calls back into the
 * window, which shows every bound control again except a text box still being typed into, then
 * runs the subclass hooks and emits edited. The window also focuses its first control after its
 * first show and commits pending text on close. OpenEditor finds a window by its unit name and
 * ignores one that has already closed.
 */
#include "editors/gui/EditorWindow.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/gui/ListBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace korvel::gui {

// A control tied to one row: shows the row's stored value, stores the user's change.
class BoundControl {
public:
    // row_ is kept by reference, so the BoundRow passed in must outlive the control.
    BoundControl(EditorWindow& window, const BoundRow& row) : window_(window), row_(row) {}
    virtual ~BoundControl() = default;
    virtual QWidget* widget() const = 0;
    virtual void show() = 0;
    // Only a control that can hold text not yet stored overrides this; the others have nothing to
    // commit.
    virtual void commitPending() {}
    const BoundRow& row() const { return row_; }

protected:
    ProgramState& state() const { return window_.state_; }
    Language lang() const { return window_.lang(); }
    // The window then shows all its controls again and emits edited only when changed is true.
    void stored(bool changed) { window_.userStored(row_, changed); }

    EditorWindow& window_;
    const BoundRow& row_;
};

namespace {

// A pick list turns with the mouse wheel only once the user has put the focus
// on it: scrolling past a window must not change a setting.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the wheel event from an unfocused list, so its current item never
    // moves; a focused list gets the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

class BoundList : public BoundControl {
public:
    BoundList(EditorWindow& window, const BoundRow& row) : BoundControl(window, row) {
        list_ = new QComboBox(&window);
        list_->setObjectName(Q(row.control));
        // StrongFocus takes the focus by Tab and click but not by the wheel, so turning the wheel
        // alone never gives the list the focus that the filter asks for.
        list_->setFocusPolicy(Qt::StrongFocus);
        list_->installEventFilter(new WheelOnlyWithFocus(list_));
        // activated fires only for the user's pick, not when show() fills the list. Showing
        // therefore never stores, and the index is read against shown_, the entries as they were
        // last shown.
        QObject::connect(list_, &QComboBox::activated, list_, [this](int index) {
            stored(StoreListPick(state(), row_, shown_, index));
        });
    }
    QWidget* widget() const override { return list_; }
    void show() override {
        // shown_ is worked out again before the list is filled, so it always matches the entries
        // on screen.
        shown_ = ShowListRow(state(), row_, lang());
        ShowInList(list_, shown_);
    }

private:
    QComboBox* list_;
    ShownList shown_;
};

class BoundCheck : public BoundControl {
public:
    BoundCheck(EditorWindow& window, const BoundRow& row) : BoundControl(window, row) {
        check_ = new QCheckBox(&window);
        check_->setObjectName(Q(row.control));
        // A value that is neither state shows part-ticked; the first click ticks it.
        QObject::connect(check_, &QCheckBox::clicked, check_, [this] {
            // Only a full tick stores true. An unticked or part-ticked box stores false.
            stored(StoreCheck(state(), row_, check_->checkState() == Qt::Checked));
        });
    }
    QWidget* widget() const override { return check_; }
    void show() override {
        const QSignalBlocker quiet(check_);
        const CheckShown shown = ShowCheckRow(state(), row_);
        // Tristate is on only while the stored value is neither ticked nor clear. After the first
        // click the row is stored and shown again as Ticked, which turns tristate off, so later
        // clicks toggle between two states only.
        check_->setTristate(shown == CheckShown::Other);
        check_->setCheckState(shown == CheckShown::Ticked  ? Qt::Checked
                              : shown == CheckShown::Clear ? Qt::Unchecked
                                                           : Qt::PartiallyChecked);
        check_->setText(Q(row_.caption(lang())));
    }

private:
    QCheckBox* check_;
};

class BoundText : public BoundControl {
public:
    BoundText(EditorWindow& window, const BoundRow& row) : BoundControl(window, row) {
        box_ = new QLineEdit(&window);
        box_->setObjectName(Q(row.control));
        GuardTextBox(box_, row.charRule, EnterKey::MovesFocus, row.maxLength);
        // Every change the user makes reaches the document at once, so nothing
        // is left to store when the box loses the focus.
        QObject::connect(box_, &QLineEdit::textEdited, box_, [this] { store(); });
    }
    // isModified is cleared by every store() and by setText, so only user text that has not
    // reached the document yet is stored here.
    void commitPending() override {
        if (box_->isModified()) store();
    }
    QWidget* widget() const override { return box_; }
    void show() override {
        const std::string text = row_.getText(state());
        // The document keeps the text as Latin-1 bytes; store() converts it back the same way.
        const QString shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
        // The box is set only on a difference, because setText would move the cursor to the end
        // and clear the modified flag of a box whose text already matches.
        if (box_->text() != shown) box_->setText(shown);
    }

private:
    void store() {
        box_->setModified(false); // what the box shows is what is stored
        stored(StoreText(state(), row_, box_->text().toLatin1().toStdString()));
    }
    QLineEdit* box_;
};

} // namespace

// The object name is the unit name that OpenEditor looks for.
EditorWindow::EditorWindow(ProgramState& state, const QString& unit, TextItem caption,
                           QWidget* parent)
    : QWidget(parent), state_(state), caption_(caption) {
    setObjectName(unit);
    setWindowTitle(Q(caption_(lang())));
}

EditorWindow::~EditorWindow() = default;

// With nullptr no row is skipped, so every bound control shows the document, and only then does
// the subclass show the rest.
void EditorWindow::ShowDocument() {
    showBound(nullptr);
    showState();
}

// Only a text row that is being typed into is skipped, so the reshow after each keystroke does not
// rewrite the box under the cursor. A list or check row that was just stored is shown again like
// any other row.
void EditorWindow::showBound(const BoundRow* typing) {
    for (const auto& b : bound_)
        if (&b->row() != typing || typing->kind != RowKind::Text) b->show();
}

// Each top-level widget is checked itself and then searched for a descendant of that name. A
// window whose close event has run is passed over even while it still exists.
EditorWindow* EditorWindow::OpenEditor(const QString& unit) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = qobject_cast<EditorWindow*>(top);
        if (!w || w->objectName() != unit) w = top->findChild<EditorWindow*>(unit);
        if (w && !w->closed_) return w;
    }
    return nullptr;
}

void EditorWindow::commitPendingEdit() {
    for (const auto& b : bound_)
        b->commitPending();
}

QWidget* EditorWindow::boundControl(const QString& control) const {
    for (const auto& b : bound_)
        if (Q(b->row().control) == control) return b->widget();
    return nullptr;
}

// Laid out left to right as a stretch, the extra buttons, Close, then the hidden Help button, so
// the buttons sit at the right edge.
QHBoxLayout* EditorWindow::closeRow(std::initializer_list<QPushButton*> extra) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : extra)
        row->addWidget(b);
    auto* close = new QPushButton(Q(kCloseCaption(lang())), this);
    close->setObjectName(QStringLiteral("CommandClose"));
    auto* help = new QPushButton(Q(kHelpCaption(lang())), this);
    help->setObjectName(QStringLiteral("CommandHelp"));
    help->setVisible(false); // no help file is used
    connect(close, &QPushButton::clicked, this, &EditorWindow::closeWindow);
    row->addWidget(close);
    row->addWidget(help);
    return row;
}

// The binding object goes into bound_ while its widget is a child of the window; the returned
// pointer is only for placing the widget in a layout.
QComboBox* EditorWindow::bindList(const BoundRow& row) {
    auto b = std::make_unique<BoundList>(*this, row);
    auto* list = static_cast<QComboBox*>(b->widget());
    bound_.push_back(std::move(b));
    return list;
}

QCheckBox* EditorWindow::bindCheck(const BoundRow& row) {
    auto b = std::make_unique<BoundCheck>(*this, row);
    auto* check = static_cast<QCheckBox*>(b->widget());
    bound_.push_back(std::move(b));
    return check;
}

QLineEdit* EditorWindow::bindText(const BoundRow& row) {
    auto b = std::make_unique<BoundText>(*this, row);
    auto* box = static_cast<QLineEdit*>(b->widget());
    bound_.push_back(std::move(b));
    return box;
}

QLabel* EditorWindow::captionOf(const BoundRow& row) {
    auto* label = new QLabel(Q(row.caption(lang())), this);
    label->setObjectName(Q(row.label));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Counting starts at the grid's current row count, so the new rows go below anything the grid
// already holds.
void EditorWindow::addRows(QGridLayout* grid, const std::vector<const BoundRow*>& rows) {
    int r = grid->rowCount();
    for (const BoundRow* row : rows) {
        // A check box takes column 1 alone and leaves column 0 empty, since it shows its own
        // caption.
        if (row->kind == RowKind::Check) {
            grid->addWidget(bindCheck(*row), r++, 1);
            continue;
        }
        QLabel* label = captionOf(*row);
        QWidget* control =
            row->kind == RowKind::List ? static_cast<QWidget*>(bindList(*row)) : bindText(*row);
        // The buddy lets the label's mnemonic move the focus to the control.
        label->setBuddy(control);
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r++, 1);
    }
}

void EditorWindow::showState() {}
void EditorWindow::afterUserStore(const BoundRow&) {}

void EditorWindow::userStored(const BoundRow& row, bool changed) {
    // The row may have changed what others show (a marked entry went, a list
    // of entries follows another's value): the whole window shows again.
    showBound(&row);
    // showState runs after the bound controls, so it sees them already showing the stored value;
    // afterUserStore runs last, on settled state.
    showState();
    afterUserStore(row);
    // Storing a value equal to the old one still shows the window again but emits nothing.
    if (changed) emit edited(Q(row.control));
}

// Inside an MDI area the frame is closed, so no empty frame is left behind; a free-standing window
// closes itself.
void EditorWindow::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void EditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus move happens on the first show only, so a window shown again keeps the user's
    // focus.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Once the frame around the window has settled, typing reaches the window.
    QTimer::singleShot(0, this, [this] { focusFirstControl(); });
}

// The focus chain is walked from the widget after the window until it comes back round to the
// window. The first descendant that is visible, enabled and takes Tab focus gets the focus; a
// hidden or disabled first box is passed over for the next one.
void EditorWindow::focusFirstControl() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) return; // the user got there first
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // Text still being typed reaches the document before the window goes. closed_ then hides the
    // window from OpenEditor while it still exists.
    commitPendingEdit();
    closed_ = true;
    QWidget::closeEvent(event);
}

} // namespace korvel::gui
