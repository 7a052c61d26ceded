/*
 * Builds the DTMF editor as three tabs (encode rows, decode rows, an autodial grid), a hidden
 * panel of further rows and a close row, then loads everything with ShowDocument. Most controls
 * are bound rows placed by addRows; the Self ID box and the autodial grid are wired by hand. A
 * Self ID is stored only when the box is left or a write commits it, and Escape takes it back. An
 * autodial cell is stored through the grid's onCommit. showState reloads both without overwriting
 * text that is still being typed.
 */
#include "editors/gui/FrmDTMF.h"

#include "app/gui/DialogService.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/DtmfForm.h"
#include "editors/gui/CellEditGrid.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace korvel::gui {

using namespace dtmf;

namespace {

// Dereferences FindRow's result directly, so DtmfRows must contain a SelfId row.
const BoundRow& selfIdRow() {
    return *FindRow(DtmfRows(), SelfId);
}

// Column 1 takes all spare width, so the controls widen while the captions keep their size.
QGridLayout* formOn(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

// The tabs must be built before ShowDocument, because showState reads selfIdBox_ and MSFlexGrid1,
// which only the tab builders create.
FrmDTMF::FrmDTMF(ProgramState& state, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmDTMF"), kCaption, parent) {
    SSTab1 = tabbedPane(
        {{encodeTab(), kEncodeTab}, {decodeTab(), kDecodeTab}, {autodialTab(), kAutodialTab}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addWidget(hiddenControls());
    layout->addLayout(closeRow());
    ShowDocument();
}

QWidget* FrmDTMF::encodeTab() {
    auto* page = new QWidget;
    QGridLayout* form = formOn(page);
    addRows(form,
            RowsWithIds(DtmfRows(), {DtmfSpeed, FirstDigitDelay, DCodeAssignment, StarHashTone,
                                     FirstDigitTime, SideTone, BotCode, EotCode}));
    form->setRowStretch(form->rowCount(), 1);
    return page;
}

QWidget* FrmDTMF::decodeTab() {
    auto* page = new QWidget;
    QGridLayout* form = formOn(page);
    // The Self ID box stores when it is left, and only an ID it accepts.
    const BoundRow& self = selfIdRow();
    QLabel* label = captionOf(self);
    selfIdBox_ = new QLineEdit(page);
    selfIdBox_->setObjectName(Q(self.control));
    // Only charRule characters are allowed, at most maxLength of them; Enter moves focus on, which
    // raises the FocusOut that stores the ID.
    GuardTextBox(selfIdBox_, self.charRule, EnterKey::MovesFocus, self.maxLength);
    // Routes the box's key and focus events through eventFilter below.
    selfIdBox_->installEventFilter(this);
    label->setBuddy(selfIdBox_);
    form->addWidget(label, 0, 0);
    form->addWidget(selfIdBox_, 0, 1);
    addRows(form, RowsWithIds(DtmfRows(),
                              {GroupCode, AutoResetTimer, DecodingResponse, StunCode, KillCode}));
    form->setRowStretch(form->rowCount(), 1);
    return page;
}

QWidget* FrmDTMF::autodialTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    MSFlexGrid1 = new CellEditGrid(kAutodialRows, 2, page);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The Suspend guard on the grid lasts until this function returns, so it covers all the setup
    // below.
    CellEditGrid::Suspend loading(*MSFlexGrid1);
    const Language l = lang();
    // Header texts dark blue, the row numbers blue.
    const QColor header(0, 0, 155), number(0, 0, 255);
    for (const auto& [column, text] :
         {std::pair{0, kNumberHeader}, std::pair{1, kAutodialHeader}}) {
        auto* item = new QTableWidgetItem(Q(text(l)));
        item->setForeground(header);
        MSFlexGrid1->setHorizontalHeaderItem(column, item);
    }
    MSFlexGrid1->showRowNumbers();
    for (int row = 0; row < kAutodialRows; ++row)
        MSFlexGrid1->item(row, 0)->setForeground(number);
    MSFlexGrid1->setColumnWidth(0, TwipsToPixels(700));
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // One editor serves the whole code column; Enter is passed on here rather than moving focus as
    // it does in the Self ID box.
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAlignment(Qt::AlignCenter);
    GuardTextBox(Text3, DtmfCodeChar, EnterKey::PassOn, kCodeLength);
    MSFlexGrid1->setCellEditor(1, Text3);
    MSFlexGrid1->setOpensOnEntering(true);
    MSFlexGrid1->fitRowsToEditors();
    // The cell is reshown from the configuration even when nothing changed, so refused or altered
    // text shows what is stored; edited fires only on a real change.
    MSFlexGrid1->onCommit = [this](int row, int, const QString& text, bool) {
        const bool changed = SetAutodialEntry(state().Config, row, U(text));
        showAutodialRow(row);
        if (changed) emit edited(MSFlexGrid1->objectName());
    };
    MSFlexGrid1->setCurrentCellAt(1, 1);
    layout->addWidget(MSFlexGrid1);
    return page;
}

QWidget* FrmDTMF::hiddenControls() {
    auto* hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("HiddenControls"));
    auto* grid = new QGridLayout(hidden);
    addRows(grid, RowsWithIds(DtmfRows(), {PttId, CallAlert, ClearToTranspond, CallCode}));
    auto* stun = new QGroupBox(Q(kStunGroup(lang())), hidden);
    stun->setObjectName(QStringLiteral("FrameStun"));
    auto* stunGrid = new QGridLayout(stun);
    addRows(stunGrid, RowsWithIds(DtmfRows(), {DecodeStunCode, StunType}));
    grid->addWidget(stun, grid->rowCount(), 0, 1, 2);
    hidden->setVisible(false);
    return hidden;
}

// ---------------------------------------------------------------- showing

void FrmDTMF::showState() {
    // A Self ID still being typed stays until the box is left.
    if (!selfIdBox_->isModified()) selfIdBox_->setText(Q(selfIdRow().getText(state())));
    // The row whose editor is open is skipped, so its half-typed code survives a reload.
    for (int number = 1; number <= kAutodialRows; ++number)
        if (!(MSFlexGrid1->openEditor() && MSFlexGrid1->editRow() == number))
            showAutodialRow(number);
}

void FrmDTMF::showAutodialRow(int number) {
    MSFlexGrid1->setCellText(number, 1, Q(AutodialCellText(state().Config, number)));
}

// ---------------------------------------------------------------- storing

bool FrmDTMF::commitSelfId() {
    // A nested call while a commit runs returns at once, and an unmodified box has nothing to
    // store; both count as accepted.
    if (committingSelfId_ || !selfIdBox_->isModified()) return true;
    committingSelfId_ = true;
    const std::string typed = U(selfIdBox_->text());
    const bool accepted = SelfIdAcceptable(typed);
    if (accepted) {
        if (StoreText(state(), selfIdRow(), typed)) emit edited(selfIdBox_->objectName());
    } else {
        // A refused ID is not stored; the reset below then shows the stored ID, so the typed one
        // is dropped.
        ShowMessage(this, Msg::InvalidTitle, lang(), Icon::Error);
    }
    // What the box shows is what is stored.
    selfIdBox_->setText(Q(selfIdRow().getText(state())));
    // With the flag cleared, later reloads may overwrite the box and a repeated focus-out stores
    // nothing.
    selfIdBox_->setModified(false);
    committingSelfId_ = false;
    return accepted;
}

void FrmDTMF::commitPendingEdit() {
    commitBeforeWrite();
}

// Commits the base editor's edit, then the open autodial cell, then the Self ID; the result
// reflects only the Self ID check.
bool FrmDTMF::commitBeforeWrite() {
    EditorWindow::commitPendingEdit();
    MSFlexGrid1->CommitEditor(true);
    return commitSelfId();
}

bool FrmDTMF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == selfIdBox_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && selfIdBox_->isModified()) {
            // Escape takes back what was typed.
            selfIdBox_->setText(Q(selfIdRow().getText(state())));
            selfIdBox_->setModified(false);
            // Consumes the key so it goes no further; Escape on an unmodified box passes through.
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Left for another control; not when a list pops up or the window
            // merely goes to the background (a write still commits it then).
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                commitSelfId();
        }
    }
    // Every event, including a handled FocusOut, still reaches the base filter.
    return EditorWindow::eventFilter(watched, event);
}

} // namespace korvel::gui
