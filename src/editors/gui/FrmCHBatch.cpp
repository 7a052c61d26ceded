/*
 * Builds the batch channel dialog: a channel range at the top, then two frames that the Fun button
 * swaps. One frame holds the series and the values for every channel; the other holds the item
 * check boxes that decide which parts of the value frame are shown. Every control is made through
 * make(), which records it under its object name in controls_, and captions, enable rules, text
 * rules and list entries are all looked up by those names through the batch_form core. showParams
 * and params move values between the controls and a BatchParams, and apply hands that to
 * ApplyBatch.
 */
#include "editors/gui/FrmCHBatch.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/BatchForm.h"
#include "editors/EntryNumbers.h"
#include "editors/LanguageText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::gui {
namespace {

// Sub-labels end 100 twips before their fields.
constexpr int kSubLabelGapTwips = 100;
constexpr int kFreqBoxTwips = 1150;
constexpr int kStepBoxTwips = 800;
constexpr int kToneStepBoxTwips = 450;
constexpr int kChannelBoxTwips = 450;
constexpr int kItemColumns = 3;

// Floors the number, so "12.7" gives 12, and text that NumericValue does not accept gives channel
// 1.
int channelOf(const QString& text) {
    const auto v = NumericValue(U(text));
    return v ? static_cast<int>(std::floor(*v)) : 1;
}

} // namespace

// The control is entered in controls_ under its object name. A second control made under the same
// name takes over the entry, so find reaches only the last one.
template <typename T> T* FrmCHBatch::make(const QString& name) {
    auto* w = new T(this);
    w->setObjectName(name);
    controls_.insert(name, w);
    return w;
}

// The cast is unchecked, so T must match the type made under that name. A name never made gives
// nullptr.
template <typename T> T* FrmCHBatch::find(const char* name) const {
    return static_cast<T*>(controls_.value(QString::fromLatin1(name)));
}

FrmCHBatch::FrmCHBatch(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QString::fromLatin1(batch_form::kUnit));
    // The item frame and its click handlers keep references to these rows, so itemRows_ must not
    // be refilled while the dialog lives.
    itemRows_ = BatchItemRows(state_);

    auto* layout = new QVBoxLayout(this);
    // The range controls must exist before the grid below fetches them by name.
    buildRange();
    auto* range = new QGridLayout;
    range->addWidget(find<QLabel>("Label1"), 0, 0);
    range->addWidget(find<QRadioButton>("Option1(0)"), 0, 1);
    range->addWidget(find<QRadioButton>("Option1(1)"), 0, 2);
    range->addWidget(find<QLineEdit>("Text1(0)"), 0, 3);
    range->addWidget(find<QLabel>("Label2"), 0, 4);
    range->addWidget(find<QLineEdit>("Text1(1)"), 0, 5);
    range->setColumnStretch(6, 1);
    // The check box and the note below it start under the first option and span the columns to its
    // right.
    range->addWidget(find<QCheckBox>("Check4"), 1, 1, 1, 5);
    range->addWidget(find<QLabel>("Label5"), 2, 1, 1, 6);
    layout->addLayout(range);

    frames_ = new QStackedWidget;
    valueFrame_ = buildValueFrame();
    itemFrame_ = buildItemFrame();
    frames_->addWidget(valueFrame_);
    frames_->addWidget(itemFrame_);
    // The stack takes any extra height.
    layout->addWidget(frames_, 1);

    fun_ = make<QPushButton>(QStringLiteral("CommandFun"));
    auto* applyButton = make<QPushButton>(QStringLiteral("CommandApply"));
    auto* closeButton = make<QPushButton>(QStringLiteral("CommandClose"));
    // Without auto-default, Enter in a box does not press a button; the boxes move the focus on
    // Enter instead.
    for (QPushButton* b : {fun_, applyButton, closeButton})
        b->setAutoDefault(false);
    connect(fun_, &QPushButton::clicked, this, &FrmCHBatch::switchFrames);
    connect(applyButton, &QPushButton::clicked, this, &FrmCHBatch::apply);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fun_);
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // Runs after both frames are built, because it finds every text box by name.
    bindTextBoxes();
    for (QWidget* w : controls_)
        if (qobject_cast<QComboBox*>(w)) EnterAsTab::Install(this, {w});

    // Opening: the value frame, then the lists, the captions and the values.
    itemMode_ = false;
    // The lists are filled before SetShowData, since showParams sets their current indexes; it is
    // then followed by the captions and the starting values.
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
    // The window takes the size of what it shows: the nested layouts are
    // worked out again now that the items that do not take part are hidden.
    for (QWidget* frame : {valueFrame_, itemFrame_})
        frame->layout()->activate();
    adjustSize();
}

// ---------------------------------------------------------------- building

void FrmCHBatch::buildRange() {
    make<QLabel>(QStringLiteral("Label1"));
    auto* all = make<QRadioButton>(QStringLiteral("Option1(0)"));
    auto* from = make<QRadioButton>(QStringLiteral("Option1(1)"));
    // Grouping makes the two range buttons exclusive with each other only, apart from the option
    // buttons in the frames.
    auto* group = new QButtonGroup(this);
    group->addButton(all);
    group->addButton(from);
    make<QLineEdit>(QStringLiteral("Text1(0)"))->setFixedWidth(TwipsToPixels(kChannelBoxTwips));
    make<QLabel>(QStringLiteral("Label2"));
    make<QLineEdit>(QStringLiteral("Text1(1)"))->setFixedWidth(TwipsToPixels(kChannelBoxTwips));
    make<QCheckBox>(QStringLiteral("Check4"));
    make<QLabel>(QStringLiteral("Label5"));
    // One connection is enough: switching the pair toggles both buttons, so the enable rules run
    // on every change.
    connect(all, &QRadioButton::toggled, this, &FrmCHBatch::showEnabled);
}

QWidget* FrmCHBatch::buildValueFrame() {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    // Column 4 stays empty and takes the spare width, which keeps the cells packed at the left.
    grid->setColumnStretch(4, 1);

    const int gap = TwipsToPixels(kSubLabelGapTwips);
    // One cell of the grid: controls side by side (a sub-label ends `gap`
    // before its field).
    const auto cell = [&](int row, int column, std::initializer_list<QWidget*> widgets) {
        auto* box = new QHBoxLayout;
        box->setSpacing(gap);
        for (QWidget* w : widgets)
            box->addWidget(w);
        box->addStretch();
        grid->addLayout(box, row, column);
    };
    const auto label = [&](const char* name) { return make<QLabel>(QString::fromLatin1(name)); };
    const auto text = [&](const char* name, int twips) {
        auto* box = make<QLineEdit>(QString::fromLatin1(name));
        box->setFixedWidth(TwipsToPixels(twips));
        return box;
    };
    // An option group: the buttons are exclusive among themselves only.
    const auto options = [&](const char* name, int count) {
        auto* group = new QButtonGroup(this);
        std::vector<QWidget*> buttons;
        for (int i = 0; i < count; ++i) {
            // Buttons are named after the group with their index in parentheses, for example
            // "Option3(2)" for the third transmit mode.
            auto* b = make<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            group->addButton(b);
            // Every option change runs the enable rules again, since they depend on which buttons
            // are chosen.
            connect(b, &QRadioButton::toggled, this, &FrmCHBatch::showEnabled);
            buttons.push_back(b);
        }
        return buttons;
    };
    const auto check = [&](const char* name) {
        auto* c = make<QCheckBox>(QString::fromLatin1(name));
        connect(c, &QCheckBox::toggled, this, &FrmCHBatch::showEnabled);
        return c;
    };
    const auto toneList = [&](const char* name) {
        auto* list = make<QComboBox>(QString::fromLatin1(name));
        list->setMaxVisibleItems(16);
        return list;
    };
    // Item 1 spans rows 1 and 2, so its label is centred beside both of its lines.
    const auto itemLabel = [&](int row, int j, int rowSpan = 1) {
        auto* l = make<QLabel>(QStringLiteral("Label3(%1)").arg(j));
        grid->addWidget(l, row, 0, rowSpan, 1, Qt::AlignLeft | Qt::AlignVCenter);
    };

    // Item 0: receive frequency series.
    itemLabel(0, 0);
    cell(0, 1, {label("Label4(0)"), text("Text2(0)", kFreqBoxTwips)});
    cell(0, 2, {label("Label4(1)"), text("Text2(1)", kStepBoxTwips)});
    const auto rxDirection = options("Option2", 2);
    cell(0, 3, {rxDirection[0], rxDirection[1]});

    // Item 1: transmit frequency, default, offset or its own series.
    itemLabel(1, 1, 2);
    const auto txMode = options("Option3", 3);
    const auto offsetDirection = options("Option4", 2);
    const auto txDirection = options("Option5", 2);
    cell(1, 1, {txMode[0]});
    cell(1, 2, {txMode[1], text("Text2(2)", kFreqBoxTwips)});
    cell(1, 3, {offsetDirection[0], offsetDirection[1]});
    cell(2, 1, {txMode[2], text("Text2(3)", kFreqBoxTwips)});
    cell(2, 2, {label("Label4(2)"), text("Text2(4)", kStepBoxTwips)});
    cell(2, 3, {txDirection[0], txDirection[1]});

    // Items 2 and 3: tone series.
    itemLabel(3, 2);
    const auto decodeDirection = options("Option9", 2);
    cell(3, 1, {label("Label4(3)"), toneList("Combo1(0)")});
    cell(3, 2, {label("Label4(4)"), text("Text2(5)", kToneStepBoxTwips)});
    cell(3, 3, {check("Check3(0)"), decodeDirection[0], decodeDirection[1]});
    itemLabel(4, 3);
    const auto encodeDirection = options("Option10", 2);
    cell(4, 1, {label("Label4(5)"), toneList("Combo1(1)")});
    cell(4, 2, {label("Label4(6)"), text("Text2(6)", kToneStepBoxTwips)});
    cell(4, 3, {check("Check3(1)"), check("Check3(2)"), encodeDirection[0], encodeDirection[1]});

    // One value for every channel: the lists, two to a row, then the switches.
    struct ListPlace {
        int label;
        int list;
    };
    // Each pair gives a label index and a list index, placed two to a row in that order. For
    // example, the fifth entry, at 4, goes to row 2 with the label in column 0 and Combo1(3) in
    // column 1.
    constexpr ListPlace kLists[] = {{6, 2},  {8, 4},  {9, 5},   {10, 6}, {7, 3},
                                    {11, 7}, {12, 8}, {14, 10}, {13, 9}};
    auto* lists = new QGridLayout;
    lists->setColumnStretch(4, 1);
    int at = 0;
    for (const ListPlace& p : kLists) {
        auto* l = make<QLabel>(QStringLiteral("Label3(%1)").arg(p.label));
        auto* list = make<QComboBox>(QStringLiteral("Combo1(%1)").arg(p.list));
        l->setBuddy(list);
        lists->addWidget(l, at / 2, (at % 2) * 2);
        lists->addWidget(list, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    // The lists and the switches span all five columns below the item rows, and row 7 takes the
    // spare height.
    grid->addLayout(lists, 5, 0, 1, 5);

    auto* switches = new QHBoxLayout;
    // Seven switches are made, Check1(0) to Check1(6).
    for (int i = 0; i <= 6; ++i)
        switches->addWidget(make<QCheckBox>(QStringLiteral("Check1(%1)").arg(i)));
    switches->addStretch();
    grid->addLayout(switches, 6, 0, 1, 5);
    grid->setRowStretch(7, 1);

    // Talk around and reverse exclude each other.
    auto* talkAround = find<QCheckBox>("Check1(3)");
    auto* reverse = find<QCheckBox>("Check1(4)");
    // Ticking one clears the other, but clearing one ticks nothing. The toggled(false) that
    // follows changes nothing, so the pair does not loop.
    connect(talkAround, &QCheckBox::toggled, this, [reverse](bool on) {
        if (on) reverse->setChecked(false);
    });
    connect(reverse, &QCheckBox::toggled, this, [talkAround](bool on) {
        if (on) talkAround->setChecked(false);
    });
    return frame;
}

QWidget* FrmCHBatch::buildItemFrame() {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    auto* grid = new QGridLayout;
    int at = 0;
    for (const BoundRow& row : itemRows_) {
        auto* box = make<QCheckBox>(Q(row.control));
        itemBoxes_.insert(box, &row);
        // Only a user's click takes an item in or out (and writes the file).
        connect(box, &QCheckBox::clicked, this,
                [this, &row](bool ticked) { storeItem(row, ticked); });
        // Offered items fill three columns in order; for example, the fifth shown item (at 4) goes
        // to row 1, column 1.
        if (row.shown) {
            grid->addWidget(box, at / kItemColumns, at % kItemColumns);
            ++at;
        } else {
            box->setVisible(false); // kept for the flags it stands for, never offered
        }
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* all = make<QPushButton>(QStringLiteral("CommandSelAll"));
    auto* none = make<QPushButton>(QStringLiteral("CommandSelNone"));
    for (QPushButton* b : {all, none}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Both buttons reach only the items that are offered, through selectItems.
    connect(all, &QPushButton::clicked, this, [this] { selectItems(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectItems(false); });
    layout->addLayout(buttons);
    return frame;
}

void FrmCHBatch::bindTextBoxes() {
    for (const BatchTextBox& entry : BatchTextBoxes()) {
        auto* box = find<QLineEdit>(entry.control.c_str());
        GuardTextBox(box, entry.rule, EnterKey::MovesFocus, entry.maxLength);
        // The dialog watches each box's focus to select text on entry and to run the leave rule on
        // exit.
        box->installEventFilter(this);
        if (entry.changed) {
            // The rule runs on every change: clearing a channel box gives "1" at once.
            connect(box, &QLineEdit::textChanged, box,
                    [box, rule = entry.changed](const QString& t) {
                        // setText fires textChanged again, and the comparison ends that round once
                        // the rule leaves the text as it is.
                        const QString ruled = Q(rule(U(t)));
                        if (ruled != t) box->setText(ruled);
                    });
        }
    }
}

// ---------------------------------------------------------------- the routines

void FrmCHBatch::InitShowList() {
    // Every list is cleared and refilled from the state, so its current index is lost; values are
    // shown only after this.
    for (int i = 0; i < batch_form::kListCount; ++i) {
        auto* list = controls_.value(QStringLiteral("Combo1(%1)").arg(i));
        auto* combo = static_cast<QComboBox*>(list);
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& e : BatchListEntries(state_, i))
            combo->addItem(Q(e));
    }
}

void FrmCHBatch::ChangShowByLanguage() {
    const Language lang = state_.LanguageIndex;
    setWindowTitle(Q(GetLanguageText(state_, batch_form::kWindowCaption)));
    for (const BatchCaption& c : BatchCaptions()) {
        QWidget* w = controls_.value(Q(c.control));
        const QString text = Q(BatchCaptionText(state_, c));
        // Labels and buttons of every kind take their caption; a control of any other kind is left
        // as it is.
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
    }
    for (auto it = itemBoxes_.cbegin(); it != itemBoxes_.cend(); ++it)
        it.key()->setText(Q(it.value()->caption(lang)));
    // The Fun button names the frame that is not showing: in item mode it offers the values.
    frames_->setCurrentWidget(itemMode_ ? itemFrame_ : valueFrame_);
    fun_->setText(Q(GetLanguageText(state_, itemMode_ ? batch_form::kFunShowValues
                                                      : batch_form::kFunShowItems)));
}

void FrmCHBatch::ShowBatchFun() {
    // Each item row shows or hides its part of the value frame to match its stored flag.
    for (const BoundRow& row : itemRows_)
        showItem(row);
}

void FrmCHBatch::SetShowData() {
    // The boxes show the flags; looking writes nothing.
    for (auto it = itemBoxes_.cbegin(); it != itemBoxes_.cend(); ++it)
        it.key()->setChecked(ShowCheckRow(state_, *it.value()) == CheckShown::Ticked);
    ShowBatchFun();
    // The values shown at first come from InitialBatchParams.
    showParams(InitialBatchParams(state_));
}

// ---------------------------------------------------------------- values

void FrmCHBatch::showParams(const BatchParams& p) {
    // Ticking one radio button of a group clears the others in it, so every pick below passes true
    // to the chosen button only.
    const auto setText = [this](const char* name, const std::string& text) {
        find<QLineEdit>(name)->setText(Q(text));
    };
    const auto pick = [this](const char* name, bool on) {
        find<QAbstractButton>(name)->setChecked(on);
    };
    const auto choose = [this](const char* name, int index) {
        find<QComboBox>(name)->setCurrentIndex(index);
    };
    pick(p.AllChannels ? "Option1(0)" : "Option1(1)", true);
    setText("Text1(0)", std::to_string(p.FirstChannel));
    setText("Text1(1)", std::to_string(p.LastChannel));
    pick("Check4", p.ClearOutsideRange);

    setText("Text2(0)", p.RxStart);
    setText("Text2(1)", p.RxStep);
    pick(p.RxDecrease ? "Option2(1)" : "Option2(0)", true);
    pick(p.TxMode == BatchTxMode::Default  ? "Option3(0)"
         : p.TxMode == BatchTxMode::Offset ? "Option3(1)"
                                           : "Option3(2)",
         true);
    setText("Text2(2)", p.TxOffset);
    pick(p.OffsetDirection == BatchOffsetDirection::Minus ? "Option4(1)" : "Option4(0)", true);
    setText("Text2(3)", p.TxStart);
    setText("Text2(4)", p.TxStep);
    pick(p.TxDecrease ? "Option5(1)" : "Option5(0)", true);

    choose("Combo1(0)", p.DecodeStart);
    setText("Text2(5)", p.DecodeStep);
    pick("Check3(0)", p.DecodeRandom);
    pick(p.DecodeDecrease ? "Option9(1)" : "Option9(0)", true);
    choose("Combo1(1)", p.EncodeStart);
    setText("Text2(6)", p.EncodeStep);
    pick("Check3(1)", p.EncodeRandom);
    pick("Check3(2)", p.EncodeSameAsDecode);
    pick(p.EncodeDecrease ? "Option10(1)" : "Option10(0)", true);

    choose("Combo1(2)", p.TxPower);
    choose("Combo1(4)", p.PttId);
    choose("Combo1(5)", p.ChannelSpacing);
    choose("Combo1(6)", p.BusyLockout);
    // These lists have no BatchParams field and always show their first entry.
    for (const char* never : {"Combo1(3)", "Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"})
        choose(never, 0);
    pick("Check1(0)", p.ScanAdd);
    pick("Check1(3)", p.TalkAround);
    pick("Check1(4)", p.Reverse);
    // These switches have no BatchParams field and always show clear.
    for (const char* never : {"Check1(1)", "Check1(2)", "Check1(5)", "Check1(6)"})
        pick(never, false);
    // Each setChecked above may already have run showEnabled on half-set values; this last run
    // sees them all.
    showEnabled();
}

BatchParams FrmCHBatch::params() const {
    const auto text = [this](const char* name) { return U(find<QLineEdit>(name)->text()); };
    const auto on = [this](const char* name) { return find<QAbstractButton>(name)->isChecked(); };
    const auto index = [this](const char* name) { return find<QComboBox>(name)->currentIndex(); };
    BatchParams p;
    p.AllChannels = on("Option1(0)");
    p.FirstChannel = channelOf(find<QLineEdit>("Text1(0)")->text());
    p.LastChannel = channelOf(find<QLineEdit>("Text1(1)")->text());
    p.ClearOutsideRange = on("Check4");

    p.RxStart = text("Text2(0)");
    p.RxStep = text("Text2(1)");
    p.RxDecrease = on("Option2(1)");
    // The transmit mode is Offset, then Start, and Default when neither of those is chosen.
    p.TxMode = on("Option3(1)")   ? BatchTxMode::Offset
               : on("Option3(2)") ? BatchTxMode::Start
                                  : BatchTxMode::Default;
    p.TxOffset = text("Text2(2)");
    // With neither direction ticked the offset direction is None.
    p.OffsetDirection = on("Option4(0)")   ? BatchOffsetDirection::Plus
                        : on("Option4(1)") ? BatchOffsetDirection::Minus
                                           : BatchOffsetDirection::None;
    p.TxStart = text("Text2(3)");
    p.TxStep = text("Text2(4)");
    p.TxDecrease = on("Option5(1)");

    p.DecodeStart = index("Combo1(0)");
    p.DecodeStep = text("Text2(5)");
    p.DecodeRandom = on("Check3(0)");
    p.DecodeDecrease = on("Option9(1)");
    p.EncodeStart = index("Combo1(1)");
    p.EncodeStep = text("Text2(6)");
    p.EncodeRandom = on("Check3(1)");
    p.EncodeSameAsDecode = on("Check3(2)");
    p.EncodeDecrease = on("Option10(1)");

    p.TxPower = index("Combo1(2)");
    p.PttId = index("Combo1(4)");
    p.ChannelSpacing = index("Combo1(5)");
    p.BusyLockout = index("Combo1(6)");
    p.ScanAdd = on("Check1(0)");
    p.TalkAround = on("Check1(3)");
    p.Reverse = on("Check1(4)");
    return p;
}

void FrmCHBatch::showEnabled() {
    const BatchParams p = params();
    // Every recorded control, labels and buttons included, is enabled or disabled by
    // BatchControlEnabled under its own name.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        it.value()->setEnabled(BatchControlEnabled(p, U(it.key())));
}

// ---------------------------------------------------------------- items

void FrmCHBatch::showItem(const BoundRow& row) {
    // An item that is not ticked hides its label and all of its controls; a row with no label name
    // hides only the controls.
    const bool on = ShowCheckRow(state_, row) == CheckShown::Ticked;
    if (!row.label.empty()) controls_.value(Q(row.label))->setVisible(on);
    for (const std::string& name : BatchItemControls(static_cast<BatchItem>(row.id)))
        controls_.value(Q(name))->setVisible(on);
}

void FrmCHBatch::storeItem(const BoundRow& row, bool ticked) {
    // The result of StoreCheck is not used here; the item's controls follow the flag just stored.
    StoreCheck(state_, row, ticked);
    showItem(row);
}

void FrmCHBatch::selectItems(bool ticked) {
    for (auto it = itemBoxes_.cbegin(); it != itemBoxes_.cend(); ++it) {
        // Hidden items and boxes already in the wanted state are skipped. setChecked does not emit
        // clicked, so storeItem is called directly.
        if (!it.value()->shown || it.key()->isChecked() == ticked) continue;
        it.key()->setChecked(ticked);
        storeItem(*it.value(), ticked);
    }
}

void FrmCHBatch::switchFrames() {
    itemMode_ = !itemMode_;
    frames_->setCurrentWidget(itemMode_ ? itemFrame_ : valueFrame_);
    fun_->setText(Q(GetLanguageText(state_, itemMode_ ? batch_form::kFunShowValues
                                                      : batch_form::kFunShowItems)));
}

// ---------------------------------------------------------------- entry and Apply

void FrmCHBatch::leaveBox(QLineEdit* box) {
    const BatchTextBox* entry = FindBatchTextBox(U(box->objectName()));
    // A box that is not in the batch table, or has a negative leaveField, has no leave rule and
    // keeps its text.
    if (!entry || entry->leaveField < 0) return;
    box->setText(Q(BatchFieldLeave(state_, entry->leaveField, U(box->text()))));
}

// p is read again after ApplyBatch, so the seven value boxes show the text ApplyBatch left in it.
void FrmCHBatch::apply() {
    BatchParams p = params();
    ApplyBatch(state_, p);
    // The boxes show their values as Apply took them.
    for (const auto& [name, text] :
         {std::pair{"Text2(0)", p.RxStart}, std::pair{"Text2(1)", p.RxStep},
          std::pair{"Text2(2)", p.TxOffset}, std::pair{"Text2(3)", p.TxStart},
          std::pair{"Text2(4)", p.TxStep}, std::pair{"Text2(5)", p.DecodeStep},
          std::pair{"Text2(6)", p.EncodeStep}})
        find<QLineEdit>(name)->setText(Q(text));
}

bool FrmCHBatch::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // A value box the focus enters has its whole text selected.
        if (box->objectName().startsWith(QLatin1String("Text2")) && !box->text().isEmpty())
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window or into a list's popup.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Only a real leave runs the rule: switching to another window or opening a list's popup
        // keeps the box as it is.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) leaveBox(box);
    }
    // The events go on to the base class after the dialog's handling, so every box still gets its
    // own focus events.
    return QDialog::eventFilter(watched, event);
}

} // namespace korvel::gui
