/*
 * Shows one channel group as a grid, with one row per position and one column per channel field,
 * and edits it in place through a few shared editors that are laid over the current cell. Text1
 * serves the frequency columns, toneList_ the tone columns and lists_ the pick-list columns 5..9.
 * editCol_ and editRow_ record which cell the open editor belongs to. openedText_ holds what the
 * editor showed when it opened, so SaveShowGridData can tell a real change and pass it to
 * ApplyChannelEdit. Grid signals and an event filter on the grid and the editors drive opening,
 * committing, Escape and navigation. Positions are 1-based here, and the QTableWidget rows are
 * 0-based; only setCellText, cellText, currentRow and setCurrentCell convert between them. Almost
 * every routine runs inside RunRoutine, so a thrown std::exception shows the routine's name and
 * the window carries on.
 */
#include "editors/gui/frmCommChInfo.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/ChannelEditLists.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelWindowTexts.h"
#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ShownList.h"
#include "editors/ToneList.h"
#include "editors/gui/ChannelEntryBoxes.h"
#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/RoutineGuard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::gui {
namespace {

// Column 0 holds the row numbers, columns 1..9 the channel fields, and kMoreColumn (10) opens the
// edit dialog instead of an in-place editor.
constexpr int kFirstFieldColumn = 1;
constexpr int kLastFieldColumn = 9;
constexpr int kRows = grid_text::kRows;

// Both the main Return key and the keypad Enter count; any event that is not a key press gives
// false.
bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isEscapeKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// The entered text as the cell shows it: a number formatted "000.00000",
// anything else as typed (the channel operations correct it).
QString formattedFreqText(const QString& text) {
    // Text that NumericValue rejects is passed on unchanged, so the channel operations, not the
    // window, decide what to do with it.
    if (const auto value = NumericValue(U(text))) return Q(FormatFixed(*value, 3, 5));
    return text;
}

// The blocker keeps the clear and the refill from emitting index-change signals while the list is
// rebuilt.
void fillList(QComboBox* list, const std::vector<std::string>& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& entry : entries)
        list->addItem(Q(entry));
}

} // namespace

// Every widget is built inside RunRoutine, so a failure part-way skips the rest of the setup and
// reports Form_Load. The focus proxy after it is still set.
frmCommChInfo::frmCommChInfo(ProgramState& state, ChannelWindowViews& views, QWidget* parent)
    : QWidget(parent), state_(state), views_(views) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    RunRoutine(this, lang(), "frmCommChInfo_Form_Load", [&] {
        auto* top = new QHBoxLayout;
        Label1 = new QLabel;
        Label1->setObjectName(QStringLiteral("Label1"));
        Combo6 = new QComboBox;
        Combo6->setObjectName(QStringLiteral("Combo6"));
        Combo6->addItem(QStringLiteral("1")); // the window always shows group 1
        Label1->setBuddy(Combo6);
        top->addWidget(Label1);
        top->addSpacing(TwipsToPixels(100));
        top->addWidget(Combo6);
        top->addStretch();

        // Grid row r-1 shows position r. The helpers below do this conversion, so the rest of the
        // class works with positions only.
        MSFlexGrid1 = new QTableWidget(kRows, kColumnCount);
        MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));

        auto* buttons = new QHBoxLayout;
        CommandCHInfoEdit = new QPushButton;
        CommandCHInfoEdit->setObjectName(QStringLiteral("CommandCHInfoEdit"));
        CommandClose = new QPushButton;
        CommandClose->setObjectName(QStringLiteral("CommandClose"));
        CommandHelp = new QPushButton;
        CommandHelp->setObjectName(QStringLiteral("CommandHelp"));
        CommandHelp->setVisible(false); // no help file is used
        buttons->addStretch();
        buttons->addWidget(CommandCHInfoEdit);
        buttons->addWidget(CommandClose);
        buttons->addWidget(CommandHelp);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(MSFlexGrid1, 1);
        layout->addLayout(buttons);

        // The in-place editors live on the grid's viewport, hidden until used.
        QWidget* cells = MSFlexGrid1->viewport();
        // The editors are children of the viewport, so visualRect, which is in viewport
        // coordinates, can position them directly.
        Text1 = new QLineEdit(cells);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setAlignment(Qt::AlignCenter);
        // Enter is let through to the editor's own events, where the event filter installed below
        // acts on it.
        GuardTextBox(Text1, FreqEntryChar, EnterKey::PassOn);
        toneList_ = new QComboBox(cells);
        toneList_->setObjectName(QStringLiteral("Combo1(0)"));
        MakeToneTypingList(toneList_);
        GuardTextBox(toneList_, AnyPrintableChar, EnterKey::PassOn);
        // lists_ is indexed by grid column, so only entries 5..9 get a list. editorOf and isEditor
        // read no other entries.
        const std::pair<int, const char*> pickLists[] = {{5, "Combo2(0)"},
                                                         {6, "Combo4(0)"},
                                                         {7, "Combo5(0)"},
                                                         {8, "Combo4(1)"},
                                                         {9, "Combo3(0)"}};
        for (const auto& [column, name] : pickLists) {
            auto* list = new QComboBox(cells);
            list->setObjectName(QString::fromLatin1(name));
            lists_[column] = list;
            // activated fires only on a user choice, not on setCurrentIndex, so loading a list in
            // code does not reach onListPicked.
            connect(list, &QComboBox::activated, this, [this] { onListPicked(); });
        }
        for (QWidget* editor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(toneList_)})
            editor->hide();
        // This loop relies on the table above having created every list from column 5 through
        // kLastFieldColumn.
        for (int column = 5; column <= kLastFieldColumn; ++column) {
            lists_[column]->hide();
            lists_[column]->installEventFilter(this);
        }
        Text1->installEventFilter(this);
        toneList_->installEventFilter(this);
        // Keys typed into the tone list arrive at its line edit, so that widget needs the filter
        // as well for Enter, Escape and focus-out to be seen.
        toneList_->lineEdit()->installEventFilter(this);
        MSFlexGrid1->installEventFilter(this);

        // InitShowGrid must run first: it sizes the rows from the editors' size hints and creates
        // the items that ChangShowByLanguage then labels.
        InitShowGrid();
        ChangShowByLanguage();
        Text1->clear();

        // Any move of the current cell goes through onCellEntered, which commits the open editor
        // and updates the caption row.
        connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { onCellEntered(); });
        connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this,
                [this](int r, int c) { onDoubleClick(r + 1, c); });
        // List index 0 is group 1.
        connect(Combo6, &QComboBox::activated, this, [this](int i) { onGroupSelected(i); });
        connect(CommandCHInfoEdit, &QPushButton::clicked, this, [this] {
            RunRoutine(this, lang(), "frmCommChInfo_CommandCHInfoEdit_Click",
                       [this] { ShowEditDialog(); });
        });
        // Inside the main window's MDI area the frame is closed. Standing alone, the window closes
        // itself. Either way closeEvent runs unload.
        connect(CommandClose, &QPushButton::clicked, this, [this] {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                frame->close();
            else
                close();
        });
        // An editor laid over a cell moves with it.
        for (QScrollBar* bar :
             {MSFlexGrid1->horizontalScrollBar(), MSFlexGrid1->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                // The edit column can be one without an editor (0 or kMoreColumn), in which case
                // editorOf gives null and nothing moves.
                if (QWidget* editor = editorOf(editCol_); editor && editor->isVisible())
                    placeEditor(editor, editRow_, editCol_, editor == Text1);
            });

        // Group 1 selected: the current group and its channels.
        Combo6->setCurrentIndex(0);
        // ShowAllFredata reads group_, so it has to be set before SetGridData.
        group_ = 1;
        SetGridData();
        // The first activation replays onCellEntered once, so the caption and the dialog match the
        // starting cell.
        firstActivation_ = true;
        views_.AttachGrid(this);
        // The cell-changed connection above is already live, so this move runs onCellEntered. No
        // editor is visible yet, so nothing is committed.
        setCurrentCell(1, 1);
        setCaptionRow(1);
        // From here on, a pick in a list commits; until now onListPicked ignored picks.
        ready_ = true;
    });
    // Typing reaches the grid as soon as the window is open.
    setFocusProxy(MSFlexGrid1);
}

// unload guards itself with unloaded_, so running it here after closeEvent has already run does
// nothing more.
frmCommChInfo::~frmCommChInfo() {
    unload();
}

// ---------------------------------------------------------------- layout and texts

void frmCommChInfo::InitShowGrid() {
    // Lays out the grid itself: fixed column widths and row heights, hidden zero-width columns and
    // one item for every cell.
    RunRoutine(this, lang(), "frmCommChInfo_InitShowGridError", [&] {
        QTableWidget* g = MSFlexGrid1;
        // The table's own editing is switched off; every edit goes through the overlay editors.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        // With this off, Tab moves the focus out of the grid instead of from cell to cell.
        g->setTabKeyNavigation(false);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        g->horizontalHeader()->setHighlightSections(false);
        g->horizontalHeader()->setDefaultAlignment(
            Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        g->horizontalHeader()->setFixedHeight(TwipsToPixels(grid_text::kHeaderRowHeight));
        g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // A row is as high as the list editors laid over its cells.
        g->verticalHeader()->setDefaultSectionSize(
            std::max(toneList_->sizeHint().height(), Text1->sizeHint().height()));

        // Each visible column becomes at least as wide as its widest possible text, so no value is
        // cut off in either language.
        const QFontMetrics fm = g->fontMetrics();
        // Room for a list's arrow button and frame beside its text.
        const int listArrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                              4 * style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) + 12;
        // The width of the widest of the texts, plus `extra` pixels for padding or a list's
        // button.
        auto fit = [&](const QStringList& texts, int extra) {
            int widest = 0;
            for (const QString& t : texts)
                widest = std::max(widest, fm.horizontalAdvance(t));
            return widest + extra;
        };
        const QStringList freq{QStringLiteral("000.00000")};
        const QStringList tones{QStringLiteral("D000N"), QStringLiteral("254.1"),
                                Q(NoneText(Language::English)), Q(NoneText(Language::Chinese))};
        // The frame is counted on both sides; each visible column's width is added below.
        int tableWidth = 2 * g->frameWidth();
        for (int column = 0; column < kColumnCount; ++column) {
            const int twips = grid_text::kColumnWidths[column];
            // A zero width in the layout table hides the column. GridNextCol later skips such
            // columns.
            if (twips == 0) {
                g->setColumnHidden(column, true);
                continue;
            }
            int width = TwipsToPixels(twips);
            // Columns 1 and 2 fit the pattern "000.00000" plus 16 pixels.
            if (column == 1 || column == 2) width = std::max(width, fit(freq, 16));
            if (column == 3 || column == 4) width = std::max(width, fit(tones, 16 + listArrow / 2));
            if (column >= 5 && column <= kLastFieldColumn) {
                QStringList entries;
                for (Language l : {Language::English, Language::Chinese}) {
                    // A default state with only the language set, so GridColumnEntries lists each
                    // language's entries and the width fits both.
                    ProgramState probe;
                    probe.LanguageIndex = l;
                    for (const std::string& e : GridColumnEntries(probe, column))
                        entries << Q(e);
                }
                width = std::max(width, fit(entries, listArrow));
            }
            g->setColumnWidth(column, width);
            tableWidth += width;
        }
        // Every row and every column in sight, as on the radio's sixteen positions.
        const int rowHeight = g->verticalHeader()->defaultSectionSize();
        // The minimum size shows every row and every visible column without scrolling.
        g->setMinimumSize(tableWidth, g->horizontalHeader()->height() + kRows * rowHeight +
                                          2 * g->frameWidth());

        // An item is created for every cell, so item() finds one for any position from here on.
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 0; column < kColumnCount; ++column) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                if (column == 0) {
                    // The fixed column: row numbers, never current, drawn like a header.
                    item->setFlags(Qt::NoItemFlags);
                    item->setBackground(g->palette().brush(QPalette::Button));
                    item->setForeground(g->palette().brush(QPalette::ButtonText));
                } else {
                    // Field cells can be current and selected but not edited by the table.
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                g->setItem(row - 1, column, item);
            }
        }
        Text1->hide();
        toneList_->hide();
        // The window takes the larger of the design size and what its layout needs.
        resize(std::max(TwipsToPixels(grid_text::kWindowWidth), sizeHint().width()),
               std::max(TwipsToPixels(grid_text::kWindowHeight), sizeHint().height()));
    });
}

// Refreshes only texts: the caption, the labels, the headers, the fixed cells and the list
// entries. Stored channel data is not touched.
void frmCommChInfo::ChangShowByLanguage() {
    RunRoutine(this, lang(), "frmCommChInfo_ChangShowByLanguage", [&] {
        const Language l = lang();
        setWindowTitle(Q(grid_text::Caption(l, captionRow_)));
        Label1->setText(Q(grid_text::kGroupLabel(l)));
        QStringList headers;
        for (const TextItem& h : grid_text::kHeaders)
            headers << Q(h(l));
        MSFlexGrid1->setHorizontalHeaderLabels(headers);
        for (int row = 1; row <= kRows; ++row) {
            MSFlexGrid1->item(row - 1, 0)->setText(QString::number(row));
            MSFlexGrid1->item(row - 1, kMoreColumn)->setText(Q(grid_text::kMoreCell));
        }
        {
            const QSignalBlocker quiet(toneList_);
            // The tone entries are added once. On later calls only item 0 is renamed to the new
            // language's none text; the other entries stay as they are.
            if (toneList_->count() == 0) {
                for (const std::string& tone : ToneList(l))
                    toneList_->addItem(Q(tone));
            } else {
                toneList_->setItemText(0, Q(NoneText(l)));
            }
        }
        // The pick lists are rebuilt from state_, which empties their selection. SetGridData
        // restores the edit cell's value afterwards.
        for (int column = 5; column <= kLastFieldColumn; ++column)
            fillList(lists_[column], GridColumnEntries(state_, column));
        CommandCHInfoEdit->setText(Q(grid_text::kChannelEditButton(l)));
        CommandClose->setText(Q(MessageText(Msg::CloseButton, l)));
        CommandHelp->setText(Q(MessageText(Msg::HelpButton, l)));
    });
}

// The open editor is committed first, while its list still has the old entries. The cells are then
// rewritten, because ChannelFieldDisplay depends on the language.
void frmCommChInfo::ReShowChInfoByLanguage() {
    SaveShowGridData(true);
    ChangShowByLanguage();
    SetGridData();
    if (dialog_) dialog_->ChangeLanguage();
}

// ---------------------------------------------------------------- showing channels

void frmCommChInfo::SetGridData() {
    // Every row is emptied first, so positions with no channel in this group show blank. Then the
    // channels are written and the editor of the edit column is reloaded.
    RunRoutine(this, lang(), "frmCommChInfo_SetGridData", [&] {
        for (int row = 1; row <= kRows; ++row)
            clearRow(row);
        ShowAllFredata();
        SetShowEditData();
    });
}

void frmCommChInfo::ShowAllFredata() {
    RunRoutine(this, lang(), "frmCommChInfo_ShowAllFredata", [&] {
        // Every used slot is scanned, and each channel number in the group's range goes to row
        // number - first + 1. For example, with first 17, channel 20 lands on row 4. Channels
        // outside the range are skipped.
        const int first = ChannelNumberOf(group_, 1);
        for (int slot = 1; slot <= ChannelsInUse(state_.Config); ++slot) {
            const int number = state_.Config.channel(slot).ChannelNumber;
            if (number >= first && number < first + kGroupSize) writeRow(number - first + 1, slot);
        }
    });
}

void frmCommChInfo::reShowGrid(int row) {
    RunRoutine(this, lang(), "frmCommChInfo_reShowGrid", [&] {
        // Positions outside 1..kRows are ignored.
        if (row < 1 || row > kRows) return;
        // A slot above 0 means the position holds a channel; otherwise the row is cleared.
        const int slot = FindChannel(state_.Config, ChannelNumberOf(group_, row));
        if (slot > 0)
            writeRow(row, slot);
        else
            clearRow(row);
    });
}

// Fills columns 1..9 of `row` from slot `slot` of the configuration. The final step runs after the
// loop, so an empty TX frequency overrides whatever the encode column got.
void frmCommChInfo::writeRow(int row, int slot) {
    const ChannelRecord& r = state_.Config.channel(slot);
    for (int column = kFirstFieldColumn; column <= kLastFieldColumn; ++column) {
        std::string text = ChannelFieldDisplay(state_, r, column);
        // A value the column's list has no entry for (a damaged option
        // signalling) shows marked and stays as stored.
        if (text.empty() && column >= kFieldTxPower)
            text = MarkedText(std::to_string(OptionColumnValue(r, column)));
        setCellText(row, column, Q(text));
    }
    // Without a TX frequency there is nothing to encode.
    if (cellText(row, kFieldTxFreq).isEmpty()) setCellText(row, kFieldEncodeTone, QString());
}

void frmCommChInfo::clearRow(int row) {
    for (int column = kFirstFieldColumn; column <= kLastFieldColumn; ++column)
        setCellText(row, column, QString());
}

// `row` is a position. A missing item is skipped rather than written.
void frmCommChInfo::setCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = MSFlexGrid1->item(row - 1, column)) item->setText(text);
}

QString frmCommChInfo::cellText(int row, int column) const {
    const QTableWidgetItem* item = MSFlexGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

// Gives position 1 when the grid has no current cell (-1).
int frmCommChInfo::currentRow() const {
    return std::max(0, MSFlexGrid1->currentRow()) + 1;
}
// Gives column 1 when the current column is 0 or -1, so the row-number column never counts as
// current.
int frmCommChInfo::currentColumn() const {
    return std::max(1, MSFlexGrid1->currentColumn());
}

void frmCommChInfo::setCurrentCell(int row, int column) {
    MSFlexGrid1->setCurrentCell(row - 1, column);
}

// The row is kept so ChangShowByLanguage can rebuild the same caption in a new language.
void frmCommChInfo::setCaptionRow(int row) {
    captionRow_ = row;
    setWindowTitle(Q(grid_text::Caption(lang(), row)));
}

// The QPointer is null once the dialog is gone, so nothing happens then.
void frmCommChInfo::refreshDialog() {
    if (dialog_) dialog_->SetGridEditData(true);
}

// ---------------------------------------------------------------- the in-place editors

QWidget* frmCommChInfo::editorOf(int column) const {
    if (column == kFieldRxFreq || column == kFieldTxFreq) return Text1;
    if (column == kFieldDecodeTone || column == kFieldEncodeTone) return toneList_;
    if (column >= 5 && column <= kLastFieldColumn) return lists_[column];
    return nullptr;
}

// The cast gives null for Text1, so this returns only toneList_ or a pick list.
QComboBox* frmCommChInfo::listOf(int column) const {
    return qobject_cast<QComboBox*>(editorOf(column));
}

// Frequency columns give the typed text, list columns the list's current text, and other columns
// an empty string.
QString frmCommChInfo::editorText(int column) const {
    if (column == kFieldRxFreq || column == kFieldTxFreq) return Text1->text();
    if (QComboBox* list = listOf(column)) return list->currentText();
    return {};
}

bool frmCommChInfo::isEditor(QObject* object) const {
    // The tone list's line edit counts as an editor because its key and focus events are filtered
    // too.
    if (object == Text1 || object == toneList_ || object == toneList_->lineEdit()) return true;
    for (int column = 5; column <= kLastFieldColumn; ++column)
        if (object == lists_[column]) return true;
    return false;
}

// Lays the editor over the cell at position `row`. Text1 takes the cell's height; a list keeps its
// own, which InitShowGrid made no taller than a row.
void frmCommChInfo::placeEditor(QWidget* editor, int row, int column, bool withHeight) {
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row - 1, column));
    const int height = withHeight ? cell.height() : editor->sizeHint().height();
    editor->setGeometry(cell.left(), cell.top(), cell.width(), height);
}

// Loads the text of the edit column's cell at the current row into that column's editor without
// opening it.
void frmCommChInfo::SetShowEditData() {
    RunRoutine(this, lang(), "frmCommChInfo_SetShowEditData", [&] {
        const QString text = cellText(currentRow(), editCol_);
        if (editCol_ == kFieldRxFreq || editCol_ == kFieldTxFreq) {
            Text1->setText(text);
        } else if (QComboBox* list = listOf(editCol_)) {
            // ready_ is false while the list is loaded in code, so a pick coming from it is not
            // taken as the user's choice.
            ready_ = false;
            const QSignalBlocker quiet(list);
            if (list->isEditable())
                list->setEditText(text);
            else
                list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
            ready_ = true;
        }
    });
}

// The edit column and edit row are recorded before the editor opens; SaveShowGridData later uses
// them to find the cell to commit.
void frmCommChInfo::EnterGridEdit() {
    RunRoutine(this, lang(), "frmCommChInfo_EnterGridEdit", [&] {
        const int row = currentRow();
        const int column = currentColumn();
        editCol_ = column;
        editRow_ = row;
        refreshDialog();

        if (column == kFieldRxFreq || column == kFieldTxFreq) {
            // openedText_ holds the cell text as it was, so SaveShowGridData can later see whether
            // anything changed.
            openedText_ = cellText(row, column);
            // Editing a new TX frequency right after the RX one: start from the RX.
            if (column == kFieldTxFreq && openedText_.isEmpty() && doubleClickRow_ == row &&
                doubleClickEditCol_ == kFieldRxFreq)
                setCellText(row, kFieldTxFreq, cellText(row, kFieldRxFreq));
            // openedText_ was read before the RX text was copied in, so committing that prefilled
            // text unchanged still counts as a change and is stored.
            placeEditor(Text1, row, column, true);
            Text1->setText(cellText(row, column));
            Text1->show();
            Text1->setFocus();
            Text1->selectAll();
        } else if (QComboBox* list = listOf(column)) {
            placeEditor(list, row, column, false);
            ready_ = false;
            {
                const QSignalBlocker quiet(list);
                const QString text = cellText(row, column);
                // A cell text missing from the list gives -1 and no current item. SaveShowGridData
                // treats that state as an untouched entry.
                const int index = list->findText(text, Qt::MatchExactly);
                list->setCurrentIndex(index);
                // The editable tone list shows the cell text as typed, even when it is not one of
                // its entries.
                if (list->isEditable()) list->setEditText(text);
            }
            list->show();
            list->setEnabled(true);
            list->setFocus();
            if (list->isEditable()) list->lineEdit()->selectAll();
            ready_ = true;
            // Taken after loading, so openedText_ matches exactly what the list now shows.
            openedText_ = list->currentText();
        } else if (column == kMoreColumn) {
            // Column 10 has no in-place editor; Enter or a double click there opens the edit
            // dialog.
            ShowEditDialog();
        }
    });
}

// Commits the visible editor's text to the cell at editRow_/editCol_ and to the channel data when
// it differs from openedText_. With `hide` false the editor stays open.
void frmCommChInfo::SaveShowGridData(bool hide) {
    if (committing_) return; // a message box of the commit took the focus
    QWidget* editor = editorOf(editCol_);
    if (!editor || !editor->isVisible()) return;
    // committing_ blocks re-entry: a message box from ApplyChannelEdit takes the focus, and the
    // resulting FocusOut would call this again.
    committing_ = true;
    RunRoutine(this, lang(), "frmCommChInfo_SaveShowGridData", [&] {
        QString text = editorText(editCol_);
        // The frequency is formatted before the comparison, so text that formats to the stored
        // value counts as unchanged.
        if (editCol_ == kFieldRxFreq || editCol_ == kFieldTxFreq) text = formattedFreqText(text);
        // Leaving an editor untouched changes nothing (a non-standard tone that
        // shows like a standard one stays as stored).
        const bool keptEntry = editor != Text1 && editor != toneList_ &&
                               static_cast<QComboBox*>(editor)->currentIndex() < 0;
        if (text != openedText_ && !keptEntry) {
            setCellText(editRow_, editCol_, text);
            openedText_ = text;
            ApplyChannelEdit(state_, group_, editRow_, editCol_, U(text), hide);
        }
        // List picks pass false, so the list stays open for another pick.
        if (hide) editor->hide();
    });
    // This is reached even when RunRoutine caught a failure, so the guard is always released.
    committing_ = false;
}

// When ready_ is false, the pick only sets ready_ back to true and is not committed.
void frmCommChInfo::onListPicked() {
    // A pick-list editor commits every selection at once and stays open.
    if (!ready_) {
        ready_ = true;
        return;
    }
    SaveShowGridData(false);
}

// Enter on an empty RX editor moves to the next row. In any field column it moves to the next
// column, and that cell change commits the editor through onCellEntered.
void frmCommChInfo::onEditorEnter() {
    if (editCol_ == kFieldRxFreq && Text1->isVisible() && Text1->text().isEmpty()) {
        GridNextLine();
    } else if (editCol_ >= kFirstFieldColumn && editCol_ <= kLastFieldColumn) {
        GridNextCol(-1);
    } else if (editCol_ == kMoreColumn && !dialog_) {
        ShowEditDialog();
    }
}

void frmCommChInfo::onEditorEscape() {
    // Leaves the editor without storing what was typed.
    QWidget* editor = editorOf(editCol_);
    if (!editor || !editor->isVisible()) return;
    // Hiding the editor causes a FocusOut. With committing_ set, SaveShowGridData returns at once,
    // so the typed text is dropped.
    committing_ = true;
    editor->hide();
    committing_ = false;
    // The row is rewritten from the stored channel, which also removes a TX text that was only
    // prefilled from the RX cell.
    reShowGrid(editRow_);
    MSFlexGrid1->setFocus();
}

// The window's own editor commits and hides first, then the dialog's open editor commits.
void frmCommChInfo::commitPendingEdit() {
    SaveShowGridData(true);
    if (dialog_) dialog_->commitPendingEdit();
}

// ---------------------------------------------------------------- navigation

void frmCommChInfo::onCellEntered() {
    // skip_ swallows one cell change that GridNextCol made and wants to pass without a commit.
    if (skip_) {
        skip_ = false;
        return;
    }
    SaveShowGridData(true);
    editRow_ = currentRow();
    setCaptionRow(editRow_);
    // When the dialog itself moved the row, it is not refreshed back.
    if (!followingDialog_) refreshDialog();
}

// The next column is column + 1, or the current column + 1 for -1. For example, from column 9 with
// -1 the next is 10, which is not below kMoreColumn, so the move goes to the next row's RX cell.
void frmCommChInfo::GridNextCol(int column) {
    RunRoutine(this, lang(), "rmCommChInfo_GridNextCol", [&] {
        const int row = currentRow();
        const int current = currentColumn();
        int next = column == -1 ? current + 1 : column + 1;
        // A row without data skips the encode column.
        if (cellText(row, current).isEmpty() && next == kFieldEncodeTone) next = 5;
        if (next < kMoreColumn) {
            if (MSFlexGrid1->isColumnHidden(next) || MSFlexGrid1->columnWidth(next) == 0) {
                // A hidden or zero-width column is passed by recursing from it, so the column
                // after it is tried.
                GridNextCol(next);
                return;
            }
            setCurrentCell(row, next);
        } else {
            // skip_ is set only when the move to column 1 will really change the cell. If no
            // change event fires, the flag would swallow a later, genuine move. The commit then
            // happens on the row change that follows.
            if (current != kFieldRxFreq) skip_ = true; // the move to column 1 commits nothing
            setCurrentCell(row, kFieldRxFreq);
            GridNextLine();
        }
        MSFlexGrid1->setFocus();
    });
}

void frmCommChInfo::GridNextLine() {
    RunRoutine(this, lang(), "frmCommChInfo_GridNextLine", [&] {
        // The last row wraps to 1.
        const int row = currentRow() == kRows ? 1 : currentRow() + 1;
        setCurrentCell(row, currentColumn());
        MSFlexGrid1->setFocus();
    });
}

bool frmCommChInfo::FlexConcludeRx() {
    bool hasRx = false;
    RunRoutine(this, lang(), "frmCommChInfo_FlexConcludeRx", [&] {
        const int row = currentRow();
        // The row has a channel when its group position is found in the configuration.
        hasRx = FindChannel(state_.Config, ChannelNumberOf(group_, row)) > 0;
        if (!hasRx) setCurrentCell(row, kFieldRxFreq);
    });
    return hasRx;
}

// Opens the editor for a double-clicked position and column. The edit row and column of the
// previous cell are saved before the commit, so EnterGridEdit can see that a TX edit follows an RX
// edit.
void frmCommChInfo::onDoubleClick(int row, int column) {
    if (column < 1) return;
    doubleClickRow_ = editRow_;
    doubleClickEditCol_ = editCol_;
    SaveShowGridData(true);
    // The hidden columns stand for the channel spacing column.
    if (column == 7 || column == 8) {
        column = kFieldSpacing;
        setCurrentCell(row, column);
    }
    // For TX through column 9 on a row without a channel, FlexConcludeRx moves the current cell to
    // the RX column and no editor opens.
    if (column >= kFieldTxFreq && column <= kLastFieldColumn) {
        if (!FlexConcludeRx()) return;
        if (column == kFieldEncodeTone && cellText(row, kFieldTxFreq).isEmpty())
            setCurrentCell(row, kFieldTxFreq);
    }
    EnterGridEdit();
}

void frmCommChInfo::onGroupSelected(int index) {
    // Moving to RX and then calling onCellEntered directly commits any open editor while group_
    // still names the old group, even when the cell did not change and no signal fired.
    setCurrentCell(currentRow(), kFieldRxFreq);
    onCellEntered();
    group_ = index + 1;
    SetGridData();
    refreshDialog();
}

// ---------------------------------------------------------------- clipboard and dialog

void frmCommChInfo::SetCHEdit(const QString& command) {
    // What is still being typed belongs to the row before it is copied or cut.
    SaveShowGridData(true);
    const int row = currentRow();
    const int number = ChannelNumberOf(group_, row);
    // A copy changes nothing shown, so the method returns before redrawing.
    if (command == QLatin1String("C")) {
        CopyChannel(state_, number);
        return;
    }
    if (command == QLatin1String("X"))
        CutChannel(state_, number);
    else if (command == QLatin1String("V")) {
        // A failed paste leaves the row as it is; an unknown command does the same below.
        if (!PasteChannel(state_, number)) return; // nothing copied or cut yet
    } else if (command == QLatin1String("D"))
        RemoveChannel(state_, number);
    else
        return;
    // Only the current row changes, so only that row and the dialog are redrawn.
    reShowGrid(row);
    refreshDialog();
}

FrmCHInfoEdit* frmCommChInfo::editDialog() const {
    return dialog_;
}

// Only one dialog exists at a time. The unloaded signal clears dialog_, and the QPointer also
// becomes null if the dialog is destroyed.
void frmCommChInfo::ShowEditDialog() {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        dialog_->setFocus();
        return;
    }
    dialog_ = new FrmCHInfoEdit(state_, *this);
    connect(dialog_, &FrmCHInfoEdit::unloaded, this, [this] { dialog_ = nullptr; });
    // Beside the grid rather than over it, when the screen has room.
    dialog_->adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        const QPoint right = mapToGlobal(QPoint(width() + TwipsToPixels(120), 0));
        // The dialog is moved to the right of the window, 120 twips away, only when its right edge
        // then stays within the screen's available area; otherwise it keeps its default position.
        if (right.x() + dialog_->width() <= room.right()) dialog_->move(right);
    }
    dialog_->show();
}

// Positions outside 1..kRows are ignored. followingDialog_ stops the resulting onCellEntered from
// refreshing the dialog it is following, but that call still commits and sets the caption.
void frmCommChInfo::FollowEditDialog(int position) {
    if (position < 1 || position > kRows) return;
    followingDialog_ = true;
    if (currentRow() != position) setCurrentCell(position, currentColumn());
    followingDialog_ = false;
    editRow_ = position;
    setCaptionRow(position);
}

// ---------------------------------------------------------------- events and lifecycle

bool frmCommChInfo::eventFilter(QObject* watched, QEvent* event) {
    // On the grid, Enter opens the editor and is consumed. Other key presses go to onGridTyping,
    // whose result decides whether the grid still sees them.
    if (watched == MSFlexGrid1) {
        if (isEnterKey(event)) {
            EnterGridEdit();
            return true;
        }
        if (event->type() == QEvent::KeyPress) return onGridTyping(static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    if (!isEditor(watched)) return QWidget::eventFilter(watched, event);
    if (isEnterKey(event)) {
        onEditorEnter();
        return true;
    }
    if (isEscapeKey(event)) {
        onEditorEscape();
        return true;
    }
    // A list opening its drop-down takes the focus with the popup reason, so opening it does not
    // commit and close the editor.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The editor (and with it the window) lost the focus: commit and hide.
        SaveShowGridData(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Returns false for empty, non-printable or modified keys so the grid handles movement and
// shortcuts. Every other key is consumed, even on columns where it does nothing.
bool frmCommChInfo::onGridTyping(QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false; // movement keys and shortcuts
    // Typing on a frequency or tone cell starts its editor with what was typed;
    // elsewhere a typed character does nothing (no jumping to a cell that
    // happens to start with it).
    const int row = currentRow();
    const int column = currentColumn();
    if (column >= kFieldRxFreq && column <= kFieldEncodeTone) {
        // As a double click: an empty row is entered at its RX cell, an encode
        // tone without TX frequency at the TX cell.
        if (column > kFieldRxFreq && FlexConcludeRx() && column == kFieldEncodeTone &&
            cellText(row, kFieldTxFreq).isEmpty())
            setCurrentCell(row, kFieldTxFreq);
        EnterGridEdit();
        if (QWidget* editor = editorOf(editCol_); editor && editor->isVisible()) {
            // A fresh event with the same key, modifiers and text goes to the open editor. Text1
            // was selected on opening, so the typed character replaces the old text.
            QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), text);
            QCoreApplication::sendEvent(editor == toneList_ ? toneList_->lineEdit() : editor,
                                        &typed);
        }
    }
    return true;
}

// The first show queues one focus change to the grid. The grid is the timer's context, so the call
// is dropped if the grid is destroyed.
void frmCommChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Once the frame has settled (it hands the focus to its first control,
        // the group list), typing reaches the grid.
        QTimer::singleShot(0, MSFlexGrid1, [grid = MSFlexGrid1] { grid->setFocus(); });
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The frame is connected only once. A window shown again in the same frame keeps its existing
    // connection.
    if (!frame || frame == activationFrame_) return;
    activationFrame_ = frame;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                const bool was = before.testFlag(Qt::WindowActive);
                const bool is = now.testFlag(Qt::WindowActive);
                if (was != is) onActivation(is);
            });
    // A frame that is already active fires no state change, so its activation is handled here
    // directly.
    if (frame->windowState().testFlag(Qt::WindowActive)) onActivation(true);
}

void frmCommChInfo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Standing alone (not in the main window's area) the window's own activation counts.
    if (event->type() == QEvent::ActivationChange && isWindow()) onActivation(isActiveWindow());
}

// The first activation runs onCellEntered once to settle the caption and the dialog. Each
// activation change shows or hides the clipboard commands.
void frmCommChInfo::onActivation(bool active) {
    if (active && firstActivation_) {
        firstActivation_ = false;
        onCellEntered();
    }
    emit channelEditCommandsShown(active);
}

void frmCommChInfo::closeEvent(QCloseEvent* event) {
    // Wrapped so a failure while unloading is reported under Form_Unload; the base close handling
    // still runs after it.
    RunRoutine(this, lang(), "frmCommChInfo_Form_Unload", [this] { unload(); });
    QWidget::closeEvent(event);
}

// Runs once: closes the dialog, hides the clipboard commands and detaches from the views.
void frmCommChInfo::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (dialog_) dialog_->close();
    emit channelEditCommandsShown(false);
    views_.DetachGrid(this);
    if (Text1) RestoreTextMenu(Text1);
}

} // namespace korvel::gui
