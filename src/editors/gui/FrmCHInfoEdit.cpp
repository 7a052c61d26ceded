/*
 * Shows one channel of the grid's current group in editable controls and stores each change as
 * soon as it is made. SetGridEditData keeps the channel list and the grid's edit row in step, then
 * showChannel fills every control from the configuration. While filling, it records the texts it
 * showed (shownRx_, shownTx_, shownList_). Frequency boxes and the first nine lists commit when
 * they lose focus, lists also when a user picks an item, and checks when clicked. Each commit goes
 * through apply to ApplyChannelEdit. ready_ blocks commits while the controls are being filled,
 * and committing_ blocks a commit from starting inside another one.
 */
#include "editors/gui/FrmCHInfoEdit.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/ChannelEditLists.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelWindowTexts.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"
#include "editors/gui/ChannelEntryBoxes.h"
#include "editors/gui/ListBoxes.h"
#include "editors/gui/RoutineGuard.h"
#include "editors/gui/frmCommChInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::gui {
namespace {

// The field code each list Combo2(i) writes.
constexpr std::array<int, FrmCHInfoEdit::kListCount> kListField{
    kFieldDecodeTone,     kFieldEncodeTone,     kFieldOptSignal,   kFieldSpUnmute,
    kFieldTxPower,        kFieldSpacing,        kFieldBusyLockout, kFieldPttId,
    kFieldAutodialMemory, kFieldSignalRelation, kFieldCall1,       kFieldCall2};

// The pick-only lists 2..11 and what they show.
constexpr std::array<ChannelDialogList, FrmCHInfoEdit::kListCount> kPickList{
    ChannelDialogList::OptSignal,      ChannelDialogList::OptSignal, // 0, 1 are the tone lists
    ChannelDialogList::OptSignal,      ChannelDialogList::SpUnmute,
    ChannelDialogList::TxPower,        ChannelDialogList::Spacing,
    ChannelDialogList::BusyLockout,    ChannelDialogList::PttId,
    ChannelDialogList::AutodialMemory, ChannelDialogList::SignalRelation,
    ChannelDialogList::Call1,          ChannelDialogList::Call2};

// Captions by list index, in the same order as kListField and Combo2, so setCaptions can label
// each list with the caption at the same index.
const std::array<TextItem, FrmCHInfoEdit::kListCount> kListCaption{
    dialog_text::kDecode,         dialog_text::kEncode,  dialog_text::kOptSignal,
    dialog_text::kSpUnmute,       dialog_text::kTxPower, dialog_text::kChannelSpacing,
    dialog_text::kBusyLockout,    dialog_text::kPttId,   dialog_text::kAutodialMemory,
    dialog_text::kSignalRelation, dialog_text::kCall1,   dialog_text::kCall2};

// Caption and field code of Check1(i) share the index i.
const std::array<TextItem, FrmCHInfoEdit::kCheckCount> kCheckCaption{
    dialog_text::kScanAdd, dialog_text::kReverse, dialog_text::kTalkAround};
constexpr std::array<int, FrmCHInfoEdit::kCheckCount> kCheckField{kFieldScanAdd, kFieldReverse,
                                                                  kFieldTalkAround};

// The rows of the left column, top to bottom (after the channel and the two
// frequencies); Combo2(3) and Combo2(8) are filled and set but never shown.
constexpr int kListRows[] = {0, 1, 4, 5, 6, 2, 9, 10, 11, 7, 3, 8};
// These two lists are built and placed in the grid like the others, then hidden in the
// constructor.
constexpr int kHiddenLists[] = {3, 8};

// Layout distances in twips, turned into pixels by TwipsToPixels. Column 0 is as wide as the
// list's left edge less 240 twips, and column 1 spans from there to the checks' left edge.
constexpr int kTwipsListLeft = 2640;
constexpr int kTwipsRowPitch = 360;
constexpr int kTwipsCheckLeft = 4680;

// Only the two tone lists take typed text; the other lists are pick-only and filled by DialogList.
bool isToneList(int index) {
    return index == 0 || index == 1;
}

} // namespace

// The controls are built first and ready_ is set. The captions follow, and the first showing takes
// the grid's edit row.
FrmCHInfoEdit::FrmCHInfoEdit(ProgramState& state, frmCommChInfo& grid)
    : QDialog(&grid), state_(state), grid_(grid) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    // Closing deletes the dialog; closeEvent emits unloaded first so the grid can drop its
    // reference.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* form = new QGridLayout;
    form->setVerticalSpacing(TwipsToPixels(kTwipsRowPitch) / 4);
    form->setColumnMinimumWidth(0, TwipsToPixels(kTwipsListLeft) - TwipsToPixels(240));
    form->setColumnMinimumWidth(1, TwipsToPixels(kTwipsCheckLeft - kTwipsListLeft));
    int row = 0;

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Item i stands for position i + 1, which position() relies on.
    for (const std::string& position : dialog_text::ChannelEntries())
        Combo1->addItem(Q(position));
    Label1->setBuddy(Combo1);
    form->addWidget(Label1, row, 0);
    form->addWidget(Combo1, row++, 1);

    rxLabel_ = new QLabel;
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    rxLabel_->setBuddy(Text1);
    form->addWidget(rxLabel_, row, 0);
    form->addWidget(Text1, row++, 1);

    txLabel_ = new QLabel;
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    txLabel_->setBuddy(Text2);
    form->addWidget(txLabel_, row, 0);
    form->addWidget(Text2, row++, 1);

    // Grid rows follow kListRows, but each list is stored under its own index. For example, the
    // third list row holds Combo2(4), the TX power list.
    for (int index : kListRows) {
        auto* label = new QLabel;
        auto* list = new QComboBox;
        list->setObjectName(QStringLiteral("Combo2(%1)").arg(index));
        if (isToneList(index)) {
            MakeToneTypingList(list);
            // Tone lists accept any printable character and pass Enter on, so EnterAsTab can still
            // move the focus.
            GuardTextBox(list, AnyPrintableChar, EnterKey::PassOn);
        }
        label->setBuddy(list);
        listLabels_[index] = label;
        Combo2[index] = list;
        form->addWidget(label, row, 0);
        form->addWidget(list, row++, 1);
    }
    // Hidden lists are still filled by showChannel and committed on focus-out like any other list
    // with index 0..8.
    for (int index : kHiddenLists) {
        listLabels_[index]->hide();
        Combo2[index]->hide();
    }

    for (int i = 0; i < kCheckCount; ++i) {
        Check1[i] = new QCheckBox;
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        // The three checks sit in column 2 on rows 1..3, beside the RX and TX boxes and the first
        // list.
        form->addWidget(Check1[i], 1 + i, 2);
    }

    CommandClose = new QPushButton;
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setAutoDefault(false);
    CommandHelp = new QPushButton;
    CommandHelp->setObjectName(QStringLiteral("CommandHelp"));
    CommandHelp->setAutoDefault(false);
    CommandHelp->setVisible(false); // no help file is used
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);
    // The loop leaves row one past the last list row (3 + 12 = 15), so the buttons span rows
    // 11..14 at the bottom of column 2.
    form->addLayout(buttons, row - 4, 2, 4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);

    // Behaviour of the controls.
    for (QLineEdit* box : {Text1, Text2}) {
        // The filter restricts typing to frequency characters; eventFilter handles focus in and
        // out to commit and to prefill TX.
        GuardTextBox(box, FreqEntryChar);
        box->installEventFilter(this);
    }
    for (int i = 0; i < kListCount; ++i) {
        // activated fires only on a user's choice, so filling a list in code never commits; picked
        // = true lets lists 9..11 commit.
        connect(Combo2[i], &QComboBox::activated, this, [this, i] { commitList(i, true); });
        Combo2[i]->installEventFilter(this);
    }
    for (int i = 0; i < kCheckCount; ++i)
        connect(Check1[i], &QCheckBox::clicked, this,
                [this, i](bool checked) { onCheckClicked(i, checked); });
    // A channel chosen here moves the grid's row to it, instead of the reverse.
    connect(Combo1, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    connect(CommandClose, &QPushButton::clicked, this, &QWidget::close);
    // Enter moves the focus like Tab through these controls in this order.
    EnterAsTab::Install(this, {Combo1, Combo2[0], Combo2[1], Combo2[2], Combo2[3], Combo2[4],
                               Combo2[5], Combo2[6], Combo2[7], Combo2[8], Combo2[9], Combo2[10],
                               Combo2[11], Check1[0], Check1[1], Check1[2]});

    ready_ = true;
    setCaptions();
    SetGridEditData(true);
}

FrmCHInfoEdit::~FrmCHInfoEdit() = default;

void FrmCHInfoEdit::setCaptions() {
    const Language l = lang();
    setWindowTitle(Q(dialog_text::kCaption(l)));
    Label1->setText(Q(dialog_text::kChannel(l)));
    rxLabel_->setText(Q(dialog_text::kRxFrequency(l)));
    txLabel_->setText(Q(dialog_text::kTxFrequency(l)));
    for (int i = 0; i < kListCount; ++i)
        listLabels_[i]->setText(Q(kListCaption[i](l)));
    for (int i = 0; i < kCheckCount; ++i)
        Check1[i]->setText(Q(kCheckCaption[i](l)));
    CommandClose->setText(Q(MessageText(Msg::CloseButton, l)));
    CommandHelp->setText(Q(MessageText(Msg::HelpButton, l)));
}

void FrmCHInfoEdit::ChangeLanguage() {
    setCaptions();
    // Emptying the tone lists makes their count differ from kToneListSize, so showToneList refills
    // them in the new language; the pick lists are rebuilt on every showing anyway.
    for (int i : {0, 1}) {
        const QSignalBlocker quiet(Combo2[i]);
        Combo2[i]->clear(); // refilled in the new language by the next refresh
    }
    SetGridEditData(true);
}

int FrmCHInfoEdit::position() const {
    // Combo1 index 0 is channel position 1.
    return Combo1->currentIndex() + 1;
}

// ---------------------------------------------------------------- showing the channel

void FrmCHInfoEdit::SetGridEditData(bool followGrid) {
    // The work runs under the routine name passed to RunRoutine, with the current language.
    RunRoutine(this, lang(), "FrmCHInfoEdit_SetGridEditData", [&] {
        int shown = position();
        if (followGrid) {
            // The grid leads: the list takes its edit row with signals blocked, so nothing reacts
            // to the change.
            shown = grid_.editRow();
            const QSignalBlocker quiet(Combo1);
            Combo1->setCurrentIndex(shown - 1);
        } else {
            // The list leads: the grid's row follows the chosen position.
            grid_.FollowEditDialog(shown);
        }
        showChannel(shown);
    });
}

void FrmCHInfoEdit::showChannel(int position) {
    // ready_ stays false until both return paths, so controls changing during the fill cannot
    // commit.
    ready_ = false;
    // A slot of 0 means no channel is stored at this group and position.
    const int slot = FindChannel(state_.Config, ChannelNumberOf(grid_.currentGroup(), position));
    if (slot == 0) {
        showNoChannel();
        ready_ = true;
        return;
    }
    const ChannelRecord& r = state_.Config.channel(slot);

    Text1->setText(Q(ChannelFieldDisplay(state_, r, kFieldRxFreq)));
    Text2->setText(Q(ChannelFieldDisplay(state_, r, kFieldTxFreq)));
    // Baselines for commitFrequency: leaving a box with the text unchanged stores nothing.
    shownRx_ = Text1->text();
    shownTx_ = Text2->text();
    setEntryEnabled(Text1, true);
    setEntryEnabled(Text2, true);

    const bool hasTx = !shownTx_.isEmpty();
    showToneList(Combo2[0], Q(ChannelFieldDisplay(state_, r, kFieldDecodeTone)), true);
    // Without a TX frequency there is nothing to encode: a blank, disabled list.
    showToneList(Combo2[1], hasTx ? Q(ChannelFieldDisplay(state_, r, kFieldEncodeTone)) : " ",
                 hasTx);
    // Baselines for commitList, taken after the list shows its value.
    shownList_[0] = Combo2[0]->currentText();
    shownList_[1] = Combo2[1]->currentText();
    for (int i = 2; i < kListCount; ++i)
        showPickList(i, slot);

    // Stored as numbers; any nonzero value shows as ticked.
    const std::array<i16, kCheckCount> checks{r.ScanAdd, r.Reverse, r.TalkAround};
    for (int i = 0; i < kCheckCount; ++i) {
        const QSignalBlocker quiet(Check1[i]);
        Check1[i]->setEnabled(true);
        Check1[i]->setChecked(checks[i] != 0);
    }
    // Reverse needs a TX frequency.
    if (!hasTx) {
        const QSignalBlocker quiet(Check1[1]);
        Check1[1]->setChecked(false);
        Check1[1]->setEnabled(false);
    }
    ready_ = true;
}

void FrmCHInfoEdit::showNoChannel() {
    // Only RX stays enabled on an empty position; TX, every list and every check are disabled.
    Text1->clear();
    Text2->clear();
    shownRx_.clear();
    shownTx_.clear();
    setEntryEnabled(Text1, true);
    setEntryEnabled(Text2, false);
    for (int i = 0; i < kListCount; ++i) {
        QComboBox* list = Combo2[i];
        const QSignalBlocker quiet(list);
        list->clear();
        // The single blank item makes commitList return early, since its trimmed text is empty.
        list->addItem(QStringLiteral(" "));
        list->setCurrentIndex(0);
        setEntryEnabled(list, false);
        shownList_[i] = list->currentText();
        keptEntry_[i] = false;
    }
    for (QCheckBox* check : Check1) {
        const QSignalBlocker quiet(check);
        check->setChecked(false);
        check->setEnabled(false);
    }
}

// Rebuild the tones only when the count is off; otherwise just item 0 is re-captioned with
// NoneText. A text not in the list gives index -1, and setEditText still shows it.
void FrmCHInfoEdit::showToneList(QComboBox* list, const QString& text, bool enabled) {
    const QSignalBlocker quiet(list);
    if (list->count() != kToneListSize) {
        list->clear();
        for (const std::string& tone : ToneList(lang()))
            list->addItem(Q(tone));
    } else {
        list->setItemText(0, Q(NoneText(lang())));
    }
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    list->setEditText(text);
    setEntryEnabled(list, enabled);
}

void FrmCHInfoEdit::showPickList(int index, int slot) {
    // keepsStoredValue marks a list whose last item is a stored value that is not among the
    // offered ones. commitList ignores a pick of that item.
    const ShownList shown = DialogList(state_, kPickList[index], slot);
    QComboBox* list = Combo2[index];
    ShowInList(list, shown);
    keptEntry_[index] = shown.keepsStoredValue;
    shownList_[index] = list->currentText();
    setEntryEnabled(list, true);
}

void FrmCHInfoEdit::setEntryEnabled(QWidget* control, bool enabled) {
    // Enabled entries take the RX box's background, disabled ones the window's.
    static const QColor entryBackground = QPalette().color(QPalette::Active, QPalette::Base);
    const QColor background = enabled ? entryBackground : palette().color(QPalette::Window);
    QPalette p = control->palette();
    // Set in every color group so the colors still apply once the control is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Button, background);
    }
    control->setPalette(p);
    control->setEnabled(enabled);
}

// ---------------------------------------------------------------- editing

void FrmCHInfoEdit::apply(int fieldCode, const std::string& value) {
    ApplyChannelEdit(state_, grid_.currentGroup(), position(), fieldCode, value, true);
}

void FrmCHInfoEdit::commitFrequency(QLineEdit* box) {
    // ready_ is false while controls are filled. committing_ stops a focus change caused by the
    // refresh below from committing again.
    if (!ready_ || committing_) return;
    const QString text = box->text();
    // Leaving a box unchanged stores nothing, so the comparison is against the text the channel
    // showed.
    if (text == (box == Text1 ? shownRx_ : shownTx_)) return;
    committing_ = true;
    RunRoutine(this, lang(),
               box == Text1 ? "FrmCHInfoEdit_Text1_Validate" : "FrmCHInfoEdit_Text2_Validate", [&] {
                   apply(box == Text1 ? kFieldRxFreq : kFieldTxFreq, U(text));
                   // The channel is shown again from the stored record, and the grid's row follows
                   // the position.
                   SetGridEditData(false);
               });
    committing_ = false;
}

void FrmCHInfoEdit::commitList(int index, bool picked) {
    if (!ready_ || committing_) return;
    QComboBox* list = Combo2[index];
    const QString text = list->currentText();
    if (text.trimmed().isEmpty()) return; // a position without channel
    // A kept stored value still selected is not re-stored.
    if (keptEntry_[index] && list->currentIndex() == list->count() - 1) return;
    if (text == shownList_[index]) return; // nothing changed
    // Lists 9..11 store only on a pick; focus-out commits pass picked = false and stop here.
    if (!picked && index > 8) return;
    committing_ = true;
    RunRoutine(this, lang(), "FrmCHInfoEdit_Combo2_Click", [&] {
        // Lists 0..8 store their text. Lists 9..11 store the item index as text; for example, the
        // third item stores "2".
        if (index <= 8)
            apply(kListField[index], U(text));
        else
            apply(kListField[index], std::to_string(list->currentIndex()));
    });
    committing_ = false;
}

void FrmCHInfoEdit::onCheckClicked(int index, bool checked) {
    if (!ready_) return;
    RunRoutine(this, lang(), "FrmCHInfoEdit_Check1_Click", [&] {
        // Checks store "1" or "0". Ticking Reverse also stores 0 for Talk Around, and the reverse.
        apply(kCheckField[index], checked ? "1" : "0");
        // Reverse and Talk Around exclude each other.
        if (checked && kCheckField[index] == kFieldReverse) apply(kFieldTalkAround, "0");
        if (checked && kCheckField[index] == kFieldTalkAround) apply(kFieldReverse, "0");
    });
}

// Each step returns at once when its control still shows the text the channel showed.
void FrmCHInfoEdit::commitPendingEdit() {
    commitFrequency(Text1);
    commitFrequency(Text2);
    commitList(0, false);
    commitList(1, false);
}

// ---------------------------------------------------------------- events and lifecycle

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // A TX frequency starts from the RX one (stored only when left) when
            // the user enters the box, not when the window merely comes back to it.
            const bool windowCameBack =
                static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
                boxLeftWithWindow_ == box;
            boxLeftWithWindow_ = nullptr;
            if (box == Text2 && !windowCameBack && Text2->text().isEmpty() && Text2->isEnabled())
                Text2->setText(Text1->text());
            // Deferred until the event loop runs again, so it happens after the focus change
            // completes.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == Text1 || watched == Text2) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                boxLeftWithWindow_ = watched;
            commitFrequency(static_cast<QLineEdit*>(watched));
        } else {
            // Only lists 0..8 commit on focus-out; 9..11 commit only when picked.
            for (int i = 0; i <= 8; ++i)
                if (watched == Combo2[i]) commitList(i, false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCHInfoEdit::reject() {
    // Esc goes through close(), so closeEvent emits unloaded and the dialog is deleted.
    close();
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    // Emitted before the base handler accepts the close, while the dialog is still whole.
    emit unloaded();
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
}

} // namespace korvel::gui
