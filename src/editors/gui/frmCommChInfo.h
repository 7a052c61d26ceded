// The channel window: the channels of one group as a grid, one row per
// position (1..16) and one column per main setting (columns 1..9 are the field
// codes of the channel value layer), edited in place by a text box or a list
// laid over the cell. Every change goes through ApplyChannelEdit and the
// channel clipboard operations; the window only turns rows and columns into
// positions and field codes and keeps the display in step.
#pragma once

#include "app/gui/ChildWindows.h"
#include "model/ProgramState.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korvel::gui {

class ChannelWindowViews;
class FrmCHInfoEdit;

class frmCommChInfo : public QWidget, public CommitsPendingEdit, public TakesChannelEditCommands {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 11;
    static constexpr int kMoreColumn = 10;

    // Load: registers with `views` (which must be installed in the state's
    // EditorState::Views for the channel operations to refresh the window).
    frmCommChInfo(ProgramState& state, ChannelWindowViews& views, QWidget* parent = nullptr);
    ~frmCommChInfo() override;

    // ---- public operations
    // Empties columns 1..9, shows every channel of the group and loads the
    // current cell's text into the editor of the edit column.
    void SetGridData();
    // Writes every channel of the current group into its row.
    void ShowAllFredata();
    // Writes one row (position 1..16) again; a position without a channel is emptied.
    void reShowGrid(int row);
    // Headers, lists and all cell texts in the current language; no data changes.
    void ReShowChInfoByLanguage();
    // Opens the editor of the current cell (column 10: the edit dialog).
    void EnterGridEdit();
    // The channel clipboard on the current row: "X" cut, "C" copy, "V" paste, "D" delete.
    void SetCHEdit(const QString& command) override;
    // Keyboard navigation: the next row (16 wraps to 1) and the next column
    // (`column` + 1, or the current column + 1 for -1).
    void GridNextLine();
    void GridNextCol(int column);
    // True when the current row has a channel; otherwise the current cell
    // moves to the row's RX column.
    bool FlexConcludeRx();
    // Before a write to the radio: an open editor here or in the edit dialog
    // commits its value.
    void commitPendingEdit() override;

    // ---- the channel edit dialog, which belongs to this window
    FrmCHInfoEdit* editDialog() const;
    // Opens the dialog for the current row, or gives it the focus when open.
    void ShowEditDialog();
    // The dialog chose another channel: the current row and edit row follow.
    void FollowEditDialog(int position);

    // ---- state, for the dialog and the channel operations
    int currentGroup() const { return group_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editCol_; }
    int currentRow() const;    // 1..16
    int currentColumn() const; // 1..10
    QString cellText(int row, int column) const;

signals:
    // Shows or hides the main window's channel clipboard commands (ShowCHInfo):
    // true while this window is the active one.
    void channelEditCommandsShown(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitShowGrid();
    void ChangShowByLanguage();
    void SetShowEditData();
    void SaveShowGridData(bool hide);

    void onCellEntered();
    void onActivation(bool active);
    void onDoubleClick(int row, int column);
    bool onGridTyping(QKeyEvent* event);
    void onEditorEnter();
    void onEditorEscape();
    void onListPicked();
    void onGroupSelected(int index);
    void unload();

    void writeRow(int row, int slot);
    void clearRow(int row);
    void setCellText(int row, int column, const QString& text);
    void setCaptionRow(int row);
    void placeEditor(QWidget* editor, int row, int column, bool withHeight);
    QWidget* editorOf(int column) const;
    QComboBox* listOf(int column) const;
    QString editorText(int column) const;
    bool isEditor(QObject* object) const;
    void setCurrentCell(int row, int column);
    void refreshDialog();
    Language lang() const { return state_.LanguageIndex; }

    ProgramState& state_;
    ChannelWindowViews& views_;

    QLabel* Label1 = nullptr;
    QComboBox* Combo6 = nullptr; // group
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;                    // columns 1, 2
    QComboBox* toneList_ = nullptr;                // Combo1(0), columns 3, 4
    std::array<QComboBox*, kColumnCount> lists_{}; // pick lists of columns 5..9
    QPushButton* CommandCHInfoEdit = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;
    QPointer<FrmCHInfoEdit> dialog_;
    QWidget* activationFrame_ = nullptr; // the main window's frame around this window

    int group_ = 1;
    int editRow_ = 1;
    int editCol_ = 1;
    int captionRow_ = 1;
    bool ready_ = false;
    bool firstActivation_ = true;
    bool shownOnce_ = false;
    bool skip_ = false;
    int doubleClickRow_ = 0;     // the edit row at the last double click
    int doubleClickEditCol_ = 0; // the edit column at the last double click
    QString openedText_;         // what the open editor showed when it opened
    bool committing_ = false;
    bool followingDialog_ = false;
    bool unloaded_ = false;
};

} // namespace korvel::gui
