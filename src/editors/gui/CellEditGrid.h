// An editable grid: rows of cells below a header row, with a fixed first
// column (the row numbers), edited in place by a text box or a list laid
// over the cell being edited (one editor per column, hidden until used).
//
// The rules every grid of the program follows:
// - an editor commits on Enter and whenever it is left (another cell,
//   another control, another window), and only a text that differs from the
//   one it opened with: looking at a cell stores nothing;
// - Escape closes the editor without storing what was typed;
// - a pick-only list commits every pick at once and stays open;
// - filling or loading a list commits nothing (the ready flag);
// - while the window loads (Suspend), entering a cell does nothing.
// What a commit means for the document is the window's (onCommit).
#pragma once

#include <QTableWidget>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace korvel::gui {

class CellEditGrid : public QTableWidget {
    Q_OBJECT
public:
    // `rows` rows of cells (numbered 1..rows) and `columns` columns with
    // column 0 fixed; the header row is the table's own header.
    CellEditGrid(int rows, int columns, QWidget* parent = nullptr);

    // ---- what the window adds
    // The editor of a column: a QLineEdit (guarded with EnterKey::PassOn) or a
    // QComboBox. It moves onto the cells and hides until used.
    void setCellEditor(int column, QWidget* editor);
    // Column 0 shows the row numbers 1..rows.
    void showRowNumbers();
    // Every row as high as the editors laid over its cells, and all of them
    // in sight (call once the editors are set).
    void fitRowsToEditors();
    // Clicking a cell or moving onto it opens its editor at once (the grids
    // of the feature editors); otherwise Enter or typing opens it.
    void setOpensOnEntering(bool opens) { opensOnEntering_ = opens; }

    // The cell's text as the grid takes it from its editor ("435.125" as
    // "435.12500"); the editor's text as typed when not set.
    std::function<QString(int column, const QString& typed)> cellTextOf;
    // A changed text reached the cell (row 1.., column 1..); `hide` when the
    // editor closes with it. The cell already shows the text.
    std::function<void(int row, int column, const QString& text, bool hide)> onCommit;
    // Escape closed the editor; the row may show what it showed before.
    std::function<void(int row, int column)> onCancel;
    // Replace the grid's own handling (each one's default is named).
    std::function<void()> onCellEntered;      // CommitEditor(true), then open when opensOnEntering
    std::function<void()> onGridEnter;        // OpenEditor of the current cell
    std::function<bool(QKeyEvent*)> onTyping; // typing on a cell with an editor starts it
    std::function<void()> onEditorEnter;      // commit, move to the next cell that has an editor

    // ---- state
    int rowsShown() const { return rowCount(); }
    int currentRowNumber() const;    // 1..rows
    int currentColumnNumber() const; // 1..columns - 1
    void setCurrentCellAt(int row, int column);
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    int editRow() const { return editRow_; }
    int editColumn() const { return editColumn_; }
    QWidget* cellEditor(int column) const;
    // The editor shown over a cell, or nullptr.
    QWidget* openEditor() const;
    bool isEditorPart(const QObject* object) const;

    // ---- operations
    // Opens the editor of a cell over it, holding `text` (the cell's text
    // when not given), focused and with its text selected.
    void OpenEditor(int row, int column, const std::optional<QString>& text = std::nullopt);
    // Puts the cell's text into the editor of `column` without opening it.
    void LoadEditor(int row, int column);
    // Commits the open editor's text when it changed; with `hide` the editor closes.
    void CommitEditor(bool hide);
    // Closes the open editor without storing.
    void CancelEditor();
    // The typed key reaches the open editor, as if typed there.
    void ForwardTyping(QKeyEvent* event);
    // Commits, then the next cell with an editor (the next row's first at
    // the end of a row; row 1 after the last) becomes current.
    void MoveToNextEditableCell();

    // While one lives, entering or clicking a cell does nothing (the window loads).
    class Suspend {
    public:
        explicit Suspend(CellEditGrid& grid) : grid_(grid), was_(grid.suspended_) {
            grid_.suspended_ = true;
        }
        ~Suspend() { grid_.suspended_ = was_; }
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;

    private:
        CellEditGrid& grid_;
        bool was_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cellEntered();
    void cellClicked(int row, int column);
    void listPicked();
    void placeEditor(QWidget* editor, int row, int column);
    QString editorText(QWidget* editor) const;
    bool defaultTyping(QKeyEvent* event);

    std::vector<QWidget*> editors_; // by column; nullptr: the column is not edited
    int editRow_ = 1;
    int editColumn_ = 1;
    QString openedText_; // what the open editor held when it opened
    bool ready_ = true;
    bool committing_ = false;
    bool suspended_ = false;
    bool opensOnEntering_ = false;
};

} // namespace korvel::gui
