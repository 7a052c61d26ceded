// The batch channel edit window in the running program, opened from its menu
// entry and worked through its controls as a user works them: the series of
// frequencies and tones Apply writes, the range, the rules of its boxes, the
// item boxes and BatchFun.ini, and the channel windows behind it following.
#include "editors/BatchForm.h"
#include "editors/BatchSettings.h"
#include "editors/ChannelTable.h"
#include "editors/ModFreq.h"
#include "editors/gui/frmCommChInfo.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>

using namespace korvel;
using namespace korvel::test;

namespace {

// The open batch window and what a user does in it.
struct Batch {
    // The open batch window; every control is looked up by object name beneath it.
    QWidget* w;
    // The running program's state, from which boxOf reads the item rows.
    ProgramState& s;

    // Finds a child control of type T by object name; a name that is not found records a test
    // failure through QTest::qFail, and the call then returns nullptr.
    template <typename T = QWidget> T* c(const QString& name) const {
        T* found = w->findChild<T*>(name);
        if (!found) QTest::qFail(qPrintable("no control " + name), __FILE__, __LINE__);
        return found;
    }
    // Types over the box's whole text (an empty text: deletes it), then
    // leaves the box with Enter.
    void type(const QString& box, const QString& text) const {
        auto* b = c<QLineEdit>(box);
        b->setFocus();
        // Ctrl+A selects the whole text first, so the keys that follow replace it instead of being
        // inserted beside the old value.
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
        // Return is how the box takes its value and moves on; boxRules checks afterwards that the
        // box has lost the focus.
        QTest::keyClick(b, Qt::Key_Return);
    }
    void click(const QString& name) const {
        QWidget* b = c(name);
        // Presses and releases the left button 8 pixels in from the left edge at half the height,
        // not at the centre of the control.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Picks an entry with the arrow keys; "#n" stands for entry n.
    bool pick(const QString& list, const QString& entry) const {
        auto* l = c<QComboBox>(list);
        // "#281" becomes index 281 through mid(1).toInt(); a plain text goes through findText,
        // which gives -1 when the entry is absent, and PickWithKeys returns false for any index
        // outside the list, so a wrong entry fails the step instead of moving the list.
        return PickWithKeys(l, entry.startsWith('#') ? entry.mid(1).toInt() : l->findText(entry));
    }
    bool ticked(const QString& name) const { return c<QAbstractButton>(name)->isChecked(); }
    QString text(const QString& box) const { return c<QLineEdit>(box)->text(); }
    // Looks up the item's row in BatchItemRows by its enum value and returns the name of the
    // control that row binds.
    QString boxOf(BatchItem item) const {
        return QString::fromStdString(FindRow(BatchItemRows(s), static_cast<int>(item))->control);
    }
    // In the item frame: Select None, then a click on each item's box.
    void onlyItems(const std::vector<BatchItem>& items) const {
        // The first click shows the item frame and the last one returns to the value frame, since
        // CommandFun switches between the two; each box click takes effect at once, as the
        // settings file test shows.
        click("CommandFun");
        click("CommandSelNone");
        // An empty list leaves every offered box clear, which the busy lock-out cases rely on.
        for (BatchItem i : items)
            click(boxOf(i));
        click("CommandFun");
    }
    // A step of a case: a line of text typed into a box, an entry picked
    // from a list, a click on anything else.
    void step(const QString& control, const QString& input) const {
        // The control's type decides the action, so a case names only the control and the text; a
        // failed pick returns from this function through QVERIFY2, and the loop in the test goes
        // on with the next step.
        QWidget* target = c(control);
        if (qobject_cast<QLineEdit*>(target))
            type(control, input);
        else if (qobject_cast<QComboBox*>(target))
            QVERIFY2(pick(control, input), qPrintable(control + " " + input));
        else
            click(control);
    }
};

// Opens the batch window from its menu entry and lets `act` work it.
void withBatchWindow(RunningProgram& p, const std::function<void(Batch&)>& act) {
    // Passes the menu entry MnuBatch and the window name FrmCHBatch to WithModalWindow, which
    // gives the lambda the window.
    WithModalWindow(p, "MnuBatch", "FrmCHBatch", [&](QWidget* w) {
        Batch b{w, p.state()};
        act(b);
    });
}

// Band 2 (400 - 480 MHz) with an empty channel table and the first run's item flags.
struct Program {
    // Every test starts from the same point: child windows closed, the table emptied, and
    // SnapshotSaved taken after the emptying so IsUnchanged later compares against the empty
    // table; the grid is then shown again.
    Program() {
        ProgramState& s = p.state();
        p.main().CloseCurAllWindows();
        s.Config.ChannelCount = 0;
        SnapshotSaved(s);
        p.main().ShowChannelGrid();
    }
    ProgramState& s() { return p.state(); }
    const ChannelRecord* channel(int number) {
        const int slot = FindChannel(s().Config, number);
        // FindChannel gives 0 for a number with no channel, so slot 0 means absent here and
        // channel() returns nullptr for it.
        return slot == 0 ? nullptr : &s().Config.channel(slot);
    }
    // Declared last, yet as a member it is built before the constructor body runs, so the body can
    // already use p.
    RunningProgram p;
};

// A channel added before the window opens, with its decode and encode tone fields written as text;
// "FFFF" is what the channel dialog tests store for the None tone.
struct Before {
    int number;
    const char* rx;
    const char* decode = "FFFF";
    const char* encode = "FFFF";
};
// Nothing (nullptr, -1) means "not looked at"; rx "" means "no such channel".
struct After {
    int number;
    const char* rx;
    const char* tx = nullptr;
    const char* decode = nullptr;
    const char* encode = nullptr;
    int busy = -1;
};
// One user action; the input stays "" for controls that are clicked.
struct Step {
    const char* control;
    const char* input = "";
};
// One row of applyWritesTheChannels; for example the range 5 to 3 is taken as 3 to 5 and makes
// channels 3, 4 and 5, and Check4 with the range 2 to 5 removes channels 1 and 8 but keeps 20.
struct Case {
    const char* name;
    std::vector<Before> before;
    // Items whose boxes stay ticked; with none, busy lock-out is still written: in the range 1 to
    // 2, channel 1 without a decode tone gets 1 and channel 2 with one gets 2, and with reverse
    // ticked the encode tone decides instead.
    std::vector<BatchItem> items;
    // Steps run in order before Apply. Decode entries 281 and 282 go to channels 1 and 2, channel
    // 3 wraps to entry 0, None, stored as FFFF, and channel 4 gets entry 1; falling encode tones
    // go from entry 1 to None and then wrap round to 0373.
    std::vector<Step> steps;
    int count; // channels after Apply
    std::vector<After> after;
};

using I = BatchItem;
// Worked numbers: at 12.5 kHz channel 9 is 400 + 8 × 0.0125 = 400.1 MHz and channel 16 is
// 400.1875; the decreasing series runs 400.025, 400.0125, 400.0 and then stays at 400; the step
// 10000 is held at 1000 as in boxRules, so channel 2 is 500 + 1 = 501 while TX stays at 480; the
// minus offset 5 gives 435 − 5 = 430 for channel 1 only, the whole range.
const Case kCases[] = {
    {"16 channels at 12.5 kHz on an empty table",
     {},
     {I::RxFreq},
     {{"Text2(0)", "400.00000"}, {"Text2(1)", "12.5"}},
     16,
     {{1, "400.00000", "400.00000", "FFFF"},
      {2, "400.01250", "400.01250"},
      {9, "400.10000", "400.10000"},
      {16, "400.18750", "400.18750"}}},
    {"a decreasing series stops at the band minimum",
     {},
     {I::RxFreq},
     {{"Text2(0)", "400.025"}, {"Text2(1)", "12.5"}, {"Option2(1)"}},
     16,
     {{1, "400.02500"}, {2, "400.01250"}, {3, "400.00000"}, {4, "400.00000"}, {16, "400.00000"}}},
    {"range 5 to 3 is 3 to 5",
     {},
     {I::RxFreq},
     {{"Option1(1)"},
      {"Text1(0)", "5"},
      {"Text1(1)", "3"},
      {"Text2(0)", "410"},
      {"Text2(1)", "25"}},
     3,
     {{3, "410.00000"}, {4, "410.02500"}, {5, "410.05000"}, {2, ""}, {6, ""}}},
    {"TX default stays inside the transmit limits",
     {},
     {I::RxFreq, I::TxFreq},
     {{"Option1(1)"}, {"Text1(1)", "2"}, {"Text2(0)", "500"}, {"Text2(1)", "10000"}},
     2,
     {{1, "500.00000", "480.00000"}, {2, "501.00000", "480.00000"}}},
    {"TX offset minus, on the range only",
     {{1, "435.00000"}, {2, "436.00000"}},
     {I::TxFreq},
     {{"Option1(1)"}, {"Text1(1)", "1"}, {"Option3(1)"}, {"Text2(2)", "5"}, {"Option4(1)"}},
     2,
     {{1, "435.00000", "430.00000"}, {2, "436.00000", "436.00000"}}},
    {"decode tones wrap past the end of the list",
     {{1, "435.00000"}, {2, "435.00000"}, {3, "435.00000"}, {4, "435.00000"}},
     {I::DecodeTone},
     {{"Combo1(0)", "#281"}, {"Text2(5)", "1"}},
     4,
     {{1, "435.00000", nullptr, "0372"},
      {2, "435.00000", nullptr, "0373"},
      {3, "435.00000", nullptr, "FFFF"},
      {4, "435.00000", nullptr, "0100"}}},
    {"decreasing encode tones wrap below none",
     {{1, "435.00000"}, {2, "435.00000"}, {3, "435.00000"}},
     {I::EncodeTone},
     {{"Check3(2)"}, {"Combo1(1)", "#1"}, {"Text2(6)", "1"}, {"Option10(1)"}},
     3,
     {{1, "435.00000", nullptr, "FFFF", "0100"},
      {2, "435.00000", nullptr, "FFFF", "FFFF"},
      {3, "435.00000", nullptr, "FFFF", "0373"}}},
    {"encode same as decode takes the channel's decode tone",
     {{1, "435.00000", "0105"}, {2, "435.00000"}},
     {I::EncodeTone},
     {},
     2,
     {{1, "435.00000", nullptr, "0105", "0105"}, {2, "435.00000", nullptr, "FFFF", "FFFF"}}},
    {"busy lock-out repeater needs a tone, else carrier",
     {{1, "435.00000"}, {2, "435.00000", "0105"}, {3, "435.00000", "0105"}},
     {},
     {{"Combo1(6)", "Repeater"}, {"Option1(1)"}, {"Text1(1)", "2"}},
     3,
     {{1, "435.00000", nullptr, nullptr, nullptr, 1},
      {2, "435.00000", nullptr, nullptr, nullptr, 2}}},
    {"with reverse the encode tone decides the busy lock-out",
     {{1, "435.00000", "0105"}, {2, "435.00000", "FFFF", "0105"}},
     {I::Reverse},
     {{"Combo1(6)", "Repeater"}, {"Check1(4)"}, {"Option1(1)"}, {"Text1(1)", "2"}},
     2,
     {{1, "435.00000", nullptr, nullptr, nullptr, 1},
      {2, "435.00000", nullptr, nullptr, nullptr, 2}}},
    {"clearing outside the range keeps channels above 16",
     {{1, "435.00000"}, {2, "436.00000"}, {5, "437.00000"}, {8, "438.00000"}, {20, "439.00000"}},
     {},
     {{"Option1(1)"}, {"Text1(0)", "2"}, {"Text1(1)", "5"}, {"Check4"}},
     3,
     {{1, ""}, {2, "436.00000"}, {5, "437.00000"}, {8, ""}, {20, "439.00000"}}},
};

} // namespace

// QtTest runs the private slots in declaration order, each _data slot feeding the slot of the same
// name without the suffix; every test builds its own Program.
class BatchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void applyWritesTheChannels_data();
    void applyWritesTheChannels();
    void boxRules_data();
    void boxRules();
    void controlsFollowTheChoices();
    void itemBoxesRewriteTheFlagsAndAreRemembered();
    void windowsBehindFollowAndTheWindowStaysOpen();
    void captionsComeFromTheLanguageFile();
};

void BatchWindowTest::applyWritesTheChannels_data() {
    // Each row carries only an index into kCases and is named by the case's name, so a failure
    // report names the case.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

void BatchWindowTest::applyWritesTheChannels() {
    QFETCH(int, index);
    const Case& c = kCases[index];
    Program program;
    ProgramState& s = program.s();
    for (const Before& b : c.before) {
        // A zero from AddChannel fails the test before the window opens; the slot it filled is
        // then looked up again by number.
        QVERIFY(AddChannel(s, b.number, b.rx) != 0);
        ChannelRecord& r = s.Config.channel(FindChannel(s.Config, b.number));
        // The tones go straight into the record's fields before the window opens, so the window
        // reads them as stored.
        r.DecodeTone.set(b.decode);
        r.EncodeTone.set(b.encode);
    }
    withBatchWindow(program.p, [&](Batch& w) {
        w.onlyItems(c.items);
        for (const Step& st : c.steps)
            w.step(QString::fromLatin1(st.control), QString::fromLatin1(st.input));
        // Apply is pressed once, after every step.
        w.click("CommandApply");
    });
    QCOMPARE(int{s.Config.ChannelCount}, c.count);
    for (const After& a : c.after) {
        const ChannelRecord* r = program.channel(a.number);
        const QByteArray where = "channel " + QByteArray::number(a.number);
        // An rx of "" requires the channel to be absent, as in the range and clearing cases.
        if (!*a.rx) {
            QVERIFY2(!r, where);
            continue;
        }
        QVERIFY2(r, where);
        // Frequencies are compared as FreqToDisplay renders them, with five decimals, so the
        // expected texts carry all five.
        QCOMPARE(FreqToDisplay(s, r->RxFreq), std::string(a.rx));
        if (a.tx) QCOMPARE(FreqToDisplay(s, r->TxFreq), std::string(a.tx));
        if (a.decode) QCOMPARE(FieldText(r->DecodeTone), std::string(a.decode));
        if (a.encode) QCOMPARE(FieldText(r->EncodeTone), std::string(a.encode));
        if (a.busy >= 0) QCOMPARE(int{r->BusyLockout}, a.busy);
    }
    // Frequencies are clamped without a word.
    QCOMPARE(program.p.dialogs().texts(), QStringList());
}

// Worked rules: channel boxes keep digits only and hold 1 to 16, so "1x2" shows 12, 20 shows 16
// and 0 or an empty box shows 1; steps above 1000 show 1000; RX start goes up to 520 while TX
// start stops at 480; an empty RX start falls back to 400.00000; "5." shows 5 and "." shows 0; a
// frequency is cut, not rounded, to five decimals, 435.1234567 giving 435.12345.
void BatchWindowTest::boxRules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cleared channel") << "Text1(0)"
                                     << ""
                                     << "1";
    QTest::newRow("channel 20") << "Text1(1)"
                                << "20"
                                << "16";
    QTest::newRow("channel 0") << "Text1(1)"
                               << "0"
                               << "1";
    QTest::newRow("letters in a channel box") << "Text1(0)"
                                              << "1x2"
                                              << "12";
    QTest::newRow("RX step 2000") << "Text2(1)"
                                  << "2000"
                                  << "1000";
    QTest::newRow("TX step 2000") << "Text2(4)"
                                  << "2000"
                                  << "1000";
    QTest::newRow("RX start above the limit") << "Text2(0)"
                                              << "530"
                                              << "520.00000";
    QTest::newRow("RX start cleared") << "Text2(0)"
                                      << ""
                                      << "400.00000";
    QTest::newRow("TX start above the limit") << "Text2(3)"
                                              << "500"
                                              << "480.00000";
    QTest::newRow("offset with a trailing point") << "Text2(2)"
                                                  << "5."
                                                  << "5";
    QTest::newRow("step of a point") << "Text2(1)"
                                     << "."
                                     << "0";
    QTest::newRow("tone step cleared") << "Text2(5)"
                                       << ""
                                       << "0";
    QTest::newRow("tone step takes digits only") << "Text2(6)"
                                                 << "1.5"
                                                 << "15";
    QTest::newRow("frequency longer than the box") << "Text2(0)"
                                                   << "435.1234567"
                                                   << "435.12345";
}

void BatchWindowTest::boxRules() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program program;
    withBatchWindow(program.p, [&](Batch& w) {
        // The boxes that are disabled at first are opened up by their choices.
        w.click("Option1(1)");
        w.click("Option3(2)");
        w.click("Option3(1)");
        w.click("Check3(2)");
        // The TX start and TX step boxes open only with Option3(2), which the Option3(1) click
        // above replaced.
        if (box == "Text2(3)" || box == "Text2(4)") w.click("Option3(2)");
        w.type(box, typed);
        QCOMPARE(w.text(box), shown);
        QVERIFY(!w.c(box)->hasFocus()); // Enter moved on
    });
    QVERIFY(IsUnchanged(program.s())); // entering values changes nothing yet
}

void BatchWindowTest::controlsFollowTheChoices() {
    Program program;
    withBatchWindow(program.p, [&](Batch& w) {
        // Reads each named control's enabled state as '1' or '0', so a whole group is checked in
        // one comparison, such as "11000" for the offset box and its first choice open and the TX
        // boxes shut.
        const auto enabled = [&w](std::initializer_list<const char*> names) {
            QString out;
            for (const char* n : names)
                out += w.c(QString::fromLatin1(n))->isEnabled() ? '1' : '0';
            return out;
        };
        // Opening: the value frame, all channels, TX default, encode same as decode.
        QVERIFY(w.c("Frame1")->isVisible());
        QVERIFY(!w.c("Frame2")->isVisible());
        QVERIFY(w.ticked("Option1(0)") && w.ticked("Option3(0)") && w.ticked("Option4(0)"));
        QVERIFY(w.ticked("Check3(2)"));
        QCOMPARE(w.text("Text2(0)"), QStringLiteral("400.00000"));
        QCOMPARE(w.text("Text2(2)"), QStringLiteral("0.00000"));
        QCOMPARE(w.c<QComboBox>("Combo1(0)")->currentText(), QStringLiteral("None"));
        // While all channels are chosen, the range boxes and Check4 are shut; the value and encode
        // groups below start shut too.
        QCOMPARE(enabled({"Text1(0)", "Text1(1)", "Check4"}), QStringLiteral("000"));
        QCOMPARE(enabled({"Text2(2)", "Option4(0)", "Text2(3)", "Text2(4)", "Option5(0)"}),
                 QStringLiteral("00000"));
        QCOMPARE(enabled({"Check3(1)", "Combo1(1)", "Text2(6)", "Option10(0)"}),
                 QStringLiteral("0000"));

        w.click("Option1(1)");
        QCOMPARE(enabled({"Text1(0)", "Text1(1)", "Check4"}), QStringLiteral("111"));
        w.click("Option3(1)");
        QCOMPARE(enabled({"Text2(2)", "Option4(0)", "Text2(3)", "Text2(4)", "Option5(0)"}),
                 QStringLiteral("11000"));
        w.click("Option3(2)");
        QCOMPARE(enabled({"Text2(2)", "Option4(0)", "Text2(3)", "Text2(4)", "Option5(0)"}),
                 QStringLiteral("00111"));
        // Unticking Check3(0) shuts the decode tone list, its step box and Option9(1).
        w.click("Check3(0)");
        QCOMPARE(enabled({"Combo1(0)", "Text2(5)", "Option9(1)"}), QStringLiteral("000"));
        w.click("Check3(2)");
        QCOMPARE(enabled({"Check3(1)", "Combo1(1)", "Text2(6)", "Option10(0)"}),
                 QStringLiteral("1111"));
        // After a click on Check3(1), only Check3(1) itself of the four stays enabled.
        w.click("Check3(1)");
        QCOMPARE(enabled({"Check3(1)", "Combo1(1)", "Text2(6)", "Option10(0)"}),
                 QStringLiteral("1000"));

        // Talk around and reverse exclude each other.
        w.click("Check1(3)");
        w.click("Check1(4)");
        QVERIFY(w.ticked("Check1(4)") && !w.ticked("Check1(3)"));
        w.click("Check1(3)");
        QVERIFY(w.ticked("Check1(3)") && !w.ticked("Check1(4)"));

        // CommandFun switches the frames and its caption.
        QCOMPARE(w.c<QPushButton>("CommandFun")->text(), QStringLiteral("&Select Edit Items"));
        w.click("CommandFun");
        QVERIFY(w.c("Frame2")->isVisible() && !w.c("Frame1")->isVisible());
        QCOMPARE(w.c<QPushButton>("CommandFun")->text(), QStringLiteral("&Set Values"));
    });
    // None of these clicks wrote anything to the document.
    QVERIFY(IsUnchanged(program.s()));
}

void BatchWindowTest::itemBoxesRewriteTheFlagsAndAreRemembered() {
    Program program;
    ProgramState& s = program.s();
    const QString file = QString::fromStdString(BatchSettingsPath(s).string());
    // Reads the whole file as bytes, one flag per byte; a file that cannot be opened reads as
    // empty, so the size check below fails rather than any byte being read.
    const auto fileFlags = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = fileFlags();
    // Twenty bytes, one for each row of BatchItemRows: ten rows get offered boxes and ten never
    // show.
    QCOMPARE(first.size(), 20);

    withBatchWindow(program.p, [&](Batch& w) {
        // Which boxes the item frame offers.
        w.click("CommandFun");
        QStringList offered, never;
        // Sorts each row's box into offered or never by whether it shows in the item frame.
        for (const BoundRow& r : BatchItemRows(s))
            (w.c(QString::fromStdString(r.control))->isVisible() ? offered : never)
                << QString::fromStdString(r.control);
        QCOMPARE(offered,
                 (QStringList{"Check2(0)", "Check2(1)", "Check2(2)", "Check2(3)", "Check2(6)",
                              "Check2(8)", "Check2(9)", "Check2(14)", "Check2(17)", "Check2(18)"}));
        QCOMPARE(never.size(), 10);

        // Taking TX power out rewrites the file at once and hides its list.
        w.click("Check2(6)");
        // The click alone rewrites the file; byte 4 belongs to Check2(6), so byte positions are
        // not the box numbers.
        QCOMPARE(fileFlags().at(4), char(0));
        w.click("CommandFun");
        QVERIFY(!w.c("Combo1(2)")->isVisible() && !w.c("Label3(6)")->isVisible());
        QVERIFY(w.c("Combo1(4)")->isVisible());

        // Select None clears the offered boxes only: busy lock-out has no box and stays.
        w.click("CommandFun");
        w.click("CommandSelNone");
        QByteArray none = fileFlags();
        // These ten bytes belong to the ten offered boxes; byte 13, for example, is Check2(14), as
        // the expected file below shows.
        for (int i : {0, 1, 2, 3, 4, 6, 7, 13, 16, 17})
            QCOMPARE(none.at(i), char(0));
        QCOMPARE(none.at(8), char(1));
        w.click("CommandFun");
        // With every offered item off, the value frame hides Text2(0), Label4(0) and Check1(0),
        // yet the busy lock-out list Combo1(6) stays.
        QVERIFY(!w.c("Text2(0)")->isVisible() && !w.c("Label4(0)")->isVisible());
        QVERIFY(!w.c("Check1(0)")->isVisible());
        QVERIFY(w.c("Combo1(6)")->isVisible());

        w.click("CommandFun");
        w.click("CommandSelAll");
        // Select All brings back exactly the bytes of the first run.
        QCOMPARE(fileFlags(), first);
        w.click("Check2(0)");
        w.click("Check2(14)");
    });
    // Only the bytes of the two boxes unticked last change: Check2(0) is byte 0 and Check2(14) is
    // byte 13.
    QByteArray expected = first;
    expected[0] = 0;
    expected[13] = 0;
    QCOMPARE(fileFlags(), expected);
    QVERIFY(IsUnchanged(s)); // the flags are no part of the document

    // The next opening starts in the value frame with the boxes as they were left.
    withBatchWindow(program.p, [&](Batch& w) {
        QVERIFY(w.c("Frame1")->isVisible());
        QVERIFY(!w.ticked("Check2(0)") && !w.ticked("Check2(14)") && w.ticked("Check2(1)"));
        QVERIFY(!w.c("Text2(0)")->isVisible() && !w.c("Label3(0)")->isVisible());
        QVERIFY(!w.c("Check1(0)")->isVisible() && w.c("Check1(3)")->isVisible());
    });
    // Closing writes nothing more.
    QCOMPARE(fileFlags(), expected);
}

void BatchWindowTest::windowsBehindFollowAndTheWindowStaysOpen() {
    Program program;
    ProgramState& s = program.s();
    AddChannelAt(s, 1, 1, "435.00000");
    s.Config.Scan.PriorityMode = 1; // Fixd: the priority list of group 1 lists its channels
    // The windows are closed and shown again so the grid is built with channel 1 and priority mode
    // 1.
    program.p.main().CloseCurAllWindows();
    program.p.main().ShowChannelGrid();
    // Opens the scan window through its menu entry; its priority list Combo1(7) is watched below.
    program.p.trigger("mnuScanInfo");
    auto* grid = static_cast<gui::frmCommChInfo*>(program.p.main().ChildWindow("frmCommChInfo"));
    QWidget* scan = program.p.main().ChildWindow("FrmScanInfo");
    QVERIFY(grid && scan);
    auto* priority = scan->findChild<QComboBox*>("Combo1(7)");
    // One entry, for channel 1.
    QCOMPARE(priority->count(), 1);

    withBatchWindow(program.p, [&](Batch& w) {
        // Only RX frequency is ticked; the range 1 to 3 from 440.5 MHz in 100 kHz steps gives
        // 440.5, 440.6 and 440.7.
        w.onlyItems({BatchItem::RxFreq});
        w.click("Option1(1)");
        w.type("Text1(1)", "3");
        w.type("Text2(0)", "440.5");
        w.type("Text2(1)", "100");
        w.click("CommandApply");
        QVERIFY(w.w->isVisible()); // Apply leaves the window open
        // Row 2, column 1 of the grid is channel 2's RX frequency, already redrawn while the batch
        // window is still open.
        QCOMPARE(grid->cellText(2, 1), QStringLiteral("440.60000"));
        // Channels 2 and 3 now join the priority list, giving 3 entries.
        QCOMPARE(priority->count(), 3);
        // The start box keeps its value after Apply, reformatted to five decimals.
        QCOMPARE(w.text("Text2(0)"), QStringLiteral("440.50000"));
        // And Apply may be pressed again.
        w.type("Text2(0)", "441");
        w.click("CommandApply");
        // Start 441: channel 3 is 441 + 2 × 0.1 = 441.2.
        QCOMPARE(grid->cellText(3, 1), QStringLiteral("441.20000"));
    });
    // The second Apply wrote over channels 1 to 3 and added none.
    QCOMPARE(int{s.Config.ChannelCount}, 3);
}

void BatchWindowTest::captionsComeFromTheLanguageFile() {
    // This test runs its own program with the zh_CN language instead of a Program, so the captions
    // are read from that language's file.
    RunningProgram p("zh_CN");
    withBatchWindow(p, [&](Batch& w) {
        QCOMPARE(w.w->windowTitle(), QStringLiteral("信道批量编辑"));
        QCOMPARE(w.c<QLabel>("Label3(0)")->text(), QStringLiteral("接收频率"));
        QCOMPARE(w.c<QRadioButton>("Option4(1)")->text(), QStringLiteral("异频减"));
        QCOMPARE(w.c<QCheckBox>("Check2(21)")->text(), QStringLiteral("呼叫 2"));
        QCOMPARE(w.c<QPushButton>("CommandClose")->text(), QStringLiteral("关闭(&C)"));
        // The list the English cases pick "Repeater" from has three entries here as well.
        QCOMPARE(ComboEntries(w.c<QComboBox>("Combo1(6)")), (QStringList{"关", "载波", "中继"}));
        QCOMPARE(w.c<QComboBox>("Combo1(0)")->itemText(0), QStringLiteral("无"));
    });
}

// The .moc include after this line brings in the meta-object code that Q_OBJECT in a .cpp file
// needs.
KORVEL_GUI_TEST_MAIN(BatchWindowTest)
#include "tst_batch_window.moc"
