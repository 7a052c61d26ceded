/*
 * A QTableWidget that edits cells through one editor per column, supplied by the window, instead
 * of Qt's own delegates. Entering a cell, clicking it, Enter or typing lead to OpenEditor, which
 * lays the column's editor over the cell and records the row, column and opening text. The event
 * filter on each editor turns Enter, Escape and loss of focus into MoveToNextEditableCell,
 * CancelEditor or CommitEditor, and CommitEditor writes the cell and calls onCommit only when the
 * text differs from the opening text. Row arguments are 1-based numbers mapped to table rows by
 * subtracting one; columns pass through unchanged.
 */
#include "editors/gui/CellEditGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace korvel::gui {
namespace {

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isEscapeKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// Sets the list's entry (and an editable list's text) without a signal.
void loadList(QComboBox* list, const QString& text) {
    // The blocker silences the list's signals while it is set; a text the list lacks gives index
    // -1, which CommitEditor later reads as nothing picked.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    if (list->isEditable()) list->setEditText(text);
}

} // namespace

CellEditGrid::CellEditGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), editors_(static_cast<std::size_t>(columns), nullptr) {
    // No Qt edit triggers: cells change only through the overlaid editors this class opens.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (column == 0) {
                // The fixed column: never current, drawn like a header.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(palette().brush(QPalette::Button));
                item->setForeground(palette().brush(QPalette::ButtonText));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            setItem(row, column, item);
        }
    }
    // Any change of the current cell, by keys or by setCurrentCellAt, goes through cellEntered; a
    // click also reaches cellClicked with the table row turned into a 1-based row number.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { cellEntered(); });
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int column) { cellClicked(row + 1, column); });
    // An editor laid over a cell moves with it.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (QWidget* editor = openEditor()) placeEditor(editor, editRow_, editColumn_);
        });
}

void CellEditGrid::setCellEditor(int column, QWidget* editor) {
    // at() throws for a column outside 0..columns-1. A list shared by columns returns early on its
    // second call, so its filter and its activated connection exist once; a second connection
    // would commit each pick twice.
    editors_.at(static_cast<std::size_t>(column)) = editor;
    // One list may serve several columns (both tone columns).
    if (editor->parentWidget() == viewport()) return;
    // Parenting to the viewport puts the editor in the same coordinates that visualRect gives for
    // a cell.
    editor->setParent(viewport());
    editor->hide();
    editor->installEventFilter(this);
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->isEditable()) {
            // Typed text commits when the list is left, not at every pick.
            list->lineEdit()->installEventFilter(this);
        } else {
            // Pick-only lists commit on activated, which a user pick raises; editable lists wait
            // for the focus to leave.
            connect(list, &QComboBox::activated, this, [this] { listPicked(); });
        }
    }
}

void CellEditGrid::showRowNumbers() {
    // Cells are numbered from row 1, so row n shows "n".
    for (int row = 1; row <= rowCount(); ++row)
        setCellText(row, 0, QString::number(row));
}

void CellEditGrid::fitRowsToEditors() {
    // Rows start at the font height plus 6 and grow to the tallest editor's size hint; the minimum
    // height then fits the header, every row and both frame edges, e.g. 10 rows of 24 under a
    // 30-high header with a frame of 1 need 272.
    int height = fontMetrics().height() + 6;
    for (QWidget* editor : editors_)
        if (editor) height = std::max(height, editor->sizeHint().height());
    verticalHeader()->setDefaultSectionSize(height);
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowCount() * height +
                     2 * frameWidth());
}

// ---------------------------------------------------------------- state

int CellEditGrid::currentRowNumber() const {
    // With no current cell currentRow is -1, which still gives row 1.
    return std::max(0, currentRow()) + 1;
}

int CellEditGrid::currentColumnNumber() const {
    // Column 0 and no current column both give 1, the first editable column.
    return std::max(1, currentColumn());
}

void CellEditGrid::setCurrentCellAt(int row, int column) {
    setCurrentCell(row - 1, column);
}

QString CellEditGrid::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

void CellEditGrid::setCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = item(row - 1, column)) cell->setText(text);
}

QWidget* CellEditGrid::cellEditor(int column) const {
    if (column < 0 || column >= static_cast<int>(editors_.size())) return nullptr;
    return editors_[static_cast<std::size_t>(column)];
}

QWidget* CellEditGrid::openEditor() const {
    QWidget* editor = cellEditor(editColumn_);
    // An editor counts as open only while visible, so a hidden editor left at editColumn_ is never
    // committed.
    return editor && editor->isVisible() ? editor : nullptr;
}

bool CellEditGrid::isEditorPart(const QObject* object) const {
    for (QWidget* editor : editors_) {
        if (!editor) continue;
        if (object == editor) return true;
        // Typing in an editable list happens in its line edit, which the filter also watches.
        if (auto* list = qobject_cast<QComboBox*>(editor); list && object == list->lineEdit())
            return true;
    }
    return false;
}

QString CellEditGrid::editorText(QWidget* editor) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor)) return box->text();
    if (auto* list = qobject_cast<QComboBox*>(editor)) return list->currentText();
    return {};
}

// ---------------------------------------------------------------- editing

void CellEditGrid::placeEditor(QWidget* editor, int row, int column) {
    const QRect cell = visualRect(model()->index(row - 1, column));
    // A text box fills the cell; a list keeps its own height.
    const int height =
        qobject_cast<QLineEdit*>(editor) ? cell.height() : editor->sizeHint().height();
    editor->setGeometry(cell.left(), cell.top(), cell.width(), height);
}

void CellEditGrid::LoadEditor(int row, int column) {
    QWidget* editor = cellEditor(column);
    if (!editor) return;
    const QString text = cellText(row, column);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // ready_ stays false while loading so a selection this raises commits nothing; listPicked
        // would only reset the flag.
        ready_ = false;
        loadList(list, text);
        ready_ = true;
    }
}

void CellEditGrid::OpenEditor(int row, int column, const std::optional<QString>& text) {
    QWidget* editor = cellEditor(column);
    if (!editor) return;
    CommitEditor(true); // an editor still open stores its text first
    editRow_ = row;
    editColumn_ = column;
    const QString cell = cellText(row, column);
    placeEditor(editor, row, column);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // The comparison base is the cell's text, not `text`, so a box opened with a different
        // text counts as changed.
        openedText_ = cell;
        box->setText(text.value_or(cell));
        box->show();
        box->setFocus();
        box->selectAll();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        ready_ = false;
        loadList(list, text.value_or(cell));
        list->show();
        list->setEnabled(true);
        list->setFocus();
        if (list->isEditable()) list->lineEdit()->selectAll();
        ready_ = true;
        // Read after loading, so opening a list and leaving it as loaded never counts as a change.
        openedText_ = list->currentText();
    }
}

void CellEditGrid::CommitEditor(bool hide) {
    if (committing_) return; // a message box of the commit took the focus
    QWidget* editor = openEditor();
    if (!editor) return;
    committing_ = true;
    QString text = editorText(editor);
    // cellTextOf may normalise the typed text before the comparison, so retyping an equal value in
    // another form stores nothing.
    if (cellTextOf) text = cellTextOf(editColumn_, text);
    // A pick list showing no entry (a kept value it does not offer) has nothing to store.
    auto* list = qobject_cast<QComboBox*>(editor);
    const bool nothingPicked = list && !list->isEditable() && list->currentIndex() < 0;
    if (text != openedText_ && !nothingPicked) {
        setCellText(editRow_, editColumn_, text);
        // Updating the base lets a pick-only list, which stays open, compare its next pick against
        // this one.
        openedText_ = text;
        // onCommit runs with committing_ still set, so a focus change it causes does not commit
        // again.
        if (onCommit) onCommit(editRow_, editColumn_, text, hide);
    }
    if (hide) editor->hide();
    committing_ = false;
}

void CellEditGrid::CancelEditor() {
    QWidget* editor = openEditor();
    if (!editor) return;
    committing_ = true; // hiding moves the focus: that is no leaving to commit
    editor->hide();
    committing_ = false;
    // onCancel comes after the editor is hidden so the window can restore the row; the grid then
    // takes the focus.
    if (onCancel) onCancel(editRow_, editColumn_);
    setFocus();
}

void CellEditGrid::listPicked() {
    // A pick-only list commits every selection at once and stays open; the
    // selection its filling raised commits nothing.
    if (!ready_) {
        ready_ = true;
        return;
    }
    CommitEditor(false);
}

void CellEditGrid::ForwardTyping(QKeyEvent* event) {
    QWidget* editor = openEditor();
    if (!editor) return;
    if (auto* list = qobject_cast<QComboBox*>(editor); list && list->isEditable())
        editor = list->lineEdit();
    // A copy is sent rather than the event the grid received; sendEvent delivers it at once, so
    // the character is in the editor before this returns.
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(editor, &typed);
}

void CellEditGrid::MoveToNextEditableCell() {
    CommitEditor(true);
    const int columns = columnCount();
    int row = currentRowNumber();
    int column = currentColumnNumber();
    // At most rows × columns steps, so a grid with no editable column ends the loop. With 3
    // columns at row 2, column 2, the step reaches column 1 of row 3; past the last row it returns
    // to row 1.
    for (int step = 0; step < rowCount() * columns; ++step) {
        if (++column >= columns) {
            column = 1;
            row = row == rowCount() ? 1 : row + 1;
        }
        if (cellEditor(column) && !isColumnHidden(column)) break;
    }
    // Making the cell current runs cellEntered, which opens its editor when the grid opens on
    // entering.
    setCurrentCellAt(row, column);
    // Otherwise the hidden editor would keep the focus, so the grid takes it back.
    if (!openEditor()) setFocus();
}

// ---------------------------------------------------------------- events

void CellEditGrid::cellEntered() {
    // Suspend stops this while the window loads, so filling the grid opens and commits nothing.
    if (suspended_) return;
    if (onCellEntered) {
        onCellEntered();
        return;
    }
    CommitEditor(true);
    // Entering first commits and closes the previous cell's editor.
    if (opensOnEntering_) OpenEditor(currentRowNumber(), currentColumnNumber());
}

void CellEditGrid::cellClicked(int row, int column) {
    // Column 0 is never edited, and clicks do nothing unless the grid opens on entering.
    if (suspended_ || !opensOnEntering_ || column < 1) return;
    // A click on the cell already being edited keeps its editor, and what was typed, as it is.
    if (openEditor() && editRow_ == row && editColumn_ == column) return;
    OpenEditor(row, column);
}

bool CellEditGrid::defaultTyping(QKeyEvent* event) {
    const int column = currentColumnNumber();
    // Typing on a cell without an editor is swallowed; true still marks it handled.
    if (!cellEditor(column)) return true;
    OpenEditor(currentRowNumber(), column);
    ForwardTyping(event);
    return true;
}

void CellEditGrid::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(event)) {
        if (onGridEnter)
            onGridEnter();
        else
            OpenEditor(currentRowNumber(), currentColumnNumber());
        return;
    }
    const QString text = event->text();
    // Printable text without Ctrl, Alt or Meta counts as typing; Shift is allowed so capitals
    // pass.
    const bool typed =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Typing never jumps to a cell that happens to start with the character.
    if (typed) {
        if (onTyping)
            onTyping(event);
        else
            defaultTyping(event);
        return;
    }
    // Everything else, the arrow keys included, keeps the table's own handling.
    QTableWidget::keyPressEvent(event);
}

bool CellEditGrid::eventFilter(QObject* watched, QEvent* event) {
    // Events of objects that are not editors go to the base filter untouched.
    if (!isEditorPart(watched)) return QTableWidget::eventFilter(watched, event);
    if (isEnterKey(event)) {
        if (onEditorEnter)
            onEditorEnter();
        else
            MoveToNextEditableCell();
        // Returning true keeps Enter and Escape from reaching the editor itself.
        return true;
    }
    if (isEscapeKey(event)) {
        CancelEditor();
        return true;
    }
    // A drop-down popup takes the focus with PopupFocusReason; that is not leaving, so the list
    // stays open.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The editor (and with it the window) lost the focus: commit and close.
        CommitEditor(true);
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace korvel::gui
