// What every editor window of the main window shares: its caption in the
// current language, the Close button with the Help button that is never
// shown, closing from the main window, committing a value still being typed
// before a write to a radio, the keyboard focus on its first control when it
// opens, and controls bound to rows of the core (BoundRows.h): each list,
// check box and text box shows its stored value when the window shows the
// document, and writes it the moment the user changes it.
#pragma once

#include "app/gui/ChildWindows.h"
#include "editors/BoundRows.h"
#include "model/ProgramState.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::gui {

class BoundControl;

class EditorWindow : public QWidget, public CommitsPendingEdit {
    Q_OBJECT
public:
    EditorWindow(ProgramState& state, const QString& unit, TextItem caption,
                 QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Every control shows the document again (when the window opens, after
    // another window or an undo changed the document).
    void ShowDocument();
    // Bound text boxes store as the user types; a text that reached a box
    // some other way is stored now.
    void commitPendingEdit() override;

    // The open editor window of that unit name, or nullptr.
    static EditorWindow* OpenEditor(const QString& unit);

    // The control bound to a row, by the row's control name.
    QWidget* boundControl(const QString& control) const;

signals:
    // A user's change reached the document (the control's object name).
    void edited(const QString& control);

protected:
    ProgramState& state() const { return state_; }
    Language lang() const { return state_.LanguageIndex; }

    // The Close button and the hidden Help button at the right; `extra`
    // buttons stand before Close.
    QHBoxLayout* closeRow(std::initializer_list<QPushButton*> extra = {});

    // Controls bound to rows, named after them. Nothing is shown until
    // ShowDocument runs.
    QComboBox* bindList(const BoundRow& row);
    QCheckBox* bindCheck(const BoundRow& row);
    QLineEdit* bindText(const BoundRow& row);
    // A row's caption as a label (named after the row's label control),
    // right-aligned towards its control.
    QLabel* captionOf(const BoundRow& row);
    // One control per row below what the grid holds: the caption in column 0
    // and the control in column 1 (a check box carries its own caption).
    void addRows(QGridLayout* grid, const std::vector<const BoundRow*>& rows);

    // What the window shows beyond its bound controls (enable states, lists
    // it fills itself); runs after the bound controls have shown the document.
    virtual void showState();
    // After the user's change of a row was stored and shown: what it means
    // for other windows.
    virtual void afterUserStore(const BoundRow& row);

    // Closes the frame the window sits in.
    void closeWindow();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class BoundControl;
    void userStored(const BoundRow& row, bool changed);
    // Every bound control but the text box the user is typing into shows the document.
    void showBound(const BoundRow* typing);
    void focusFirstControl();

    ProgramState& state_;
    TextItem caption_;
    std::vector<std::unique_ptr<BoundControl>> bound_;
    bool shownOnce_ = false;
    bool closed_ = false;
};

} // namespace korvel::gui
