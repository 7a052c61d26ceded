// The channel edit dialog beside the grid, driven by keys and clicks: following
// the grid both ways, the lists rebuilt by the channel's state, the enabled
// states and colours, and stored values its lists do not offer.
#include "editors/ChannelTable.h"
#include "support/ChannelWindows.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace korvel;
using namespace korvel::test;

// QtTest runs these slots in order; each builds its own ChannelWindows with its own state, so no
// test sees another's channels.
class ChannelDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheButtonTheMoreColumnAndOnlyOnce();
    void followsTheGridAndTheGridFollowsIt();
    void changesShowInTheGridAtOnce();
    void decodeToneOnAndOffTakesRepeaterLockoutToCarrier();
    void optionSignallingNoneResetsItsLockout();
    void clearingTxDisablesReverseAndBlanksEncode();
    void reverseAndTalkAroundExcludeEachOther();
    void emptyPositionLeavesOnlyTheRxBox();
    void unofferedStoredValuesAreShownMarkedAndKept();
    void callListsStoreTheirIndex();
    void badFrequenciesWarnOnceAndLandOnTheLimit();
    void txBoxStartsFromRxWhenEntered();
    void pendingTextIsCommittedBeforeAWrite();
    void escapeClosesWithoutStoringWhatIsTyped_data();
    void escapeClosesWithoutStoringWhatIsTyped();
    void chineseCaptionsAndEntries();
    void closesWithTheGrid();
};

namespace {

// Combo2(i) is the dialog's i-th list; the tests use 0 and 1 for the decode and encode tones, 2
// option signalling, 3 SP unmute, 4 power, 5 spacing, 6 busy lock-out, 7 PTT ID, 9 signal
// relation, and 10 and 11 the calls.
QComboBox* list(ChannelWindows& w, int i) {
    return w.dialogControl<QComboBox>(qPrintable(QStringLiteral("Combo2(%1)").arg(i)));
}
// Check1(i): 0 is scan add, 1 reverse and 2 talk around.
QCheckBox* check(ChannelWindows& w, int i) {
    return w.dialogControl<QCheckBox>(qPrintable(QStringLiteral("Check1(%1)").arg(i)));
}
// Gives a dialog control the focus as a click would.
void focusOn(QWidget* control) {
    // MouseFocusReason makes the dialog see the focus change as coming from a click; QTRY_VERIFY
    // waits, running events, until the focus has arrived.
    control->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(control->hasFocus());
}
// Types a new text into a box or a tone list and leaves it with Enter.
void retype(ChannelWindows& w, QWidget* control, const QString& text) {
    focusOn(control);
    // Ctrl+A selects the whole text, so the keys after it replace it; for an empty text Backspace
    // deletes the selection, which leaves the box or list blank.
    w.key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        w.key(Qt::Key_Backspace);
    else
        w.type(text);
    // Return stores the value, as the tests that compare the record right afterwards show.
    w.key(Qt::Key_Return);
}
// Picks the entry of a pick-only list with the arrow keys.
void pick(ChannelWindows& w, QComboBox* l, const QString& entry) {
    focusOn(l);
    const int target = l->findText(entry);
    // An entry the list lacks fails here; with findText's -1 the Up loop below could never end,
    // since no index lies under -1.
    QVERIFY2(target >= 0, qPrintable(entry));
    while (l->currentIndex() < target)
        w.key(Qt::Key_Down);
    while (l->currentIndex() > target)
        w.key(Qt::Key_Up);
}

} // namespace

void ChannelDialogTest::opensFromTheButtonTheMoreColumnAndOnlyOnce() {
    ChannelWindows w;
    w.addChannel(2, "435.12500");
    w.open();
    // Column 10 of row 2, then Return, opens the dialog on that row's channel.
    w.clickCell(2, 10);
    w.key(Qt::Key_Return);
    gui::FrmCHInfoEdit* first = w.dialog();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Channel Edit"));
    QCOMPARE(w.dialogControl<QComboBox>("Combo1")->currentText(), QStringLiteral("2"));
    QCOMPARE(w.dialogControl<QLineEdit>("Text1")->text(), QStringLiteral("435.12500"));
    QVERIFY(!w.dialogControl<QPushButton>("CommandHelp")->isVisible());
    QVERIFY(!list(w, 3)->isVisible()); // SP Unmute and Autodial Memory stay hidden
    QVERIFY(!list(w, 8)->isVisible());
    // Opening again by button or by double-click brings back the same dialog, not a second one.
    w.openDialog();
    QCOMPARE(w.dialog(), first);
    w.doubleClickCell(2, 10);
    QCOMPARE(w.dialog(), first);
    w.click(w.dialogControl<QPushButton>("CommandClose"));
    // QTRY_VERIFY waits, running events, until dialog() reports no dialog.
    QTRY_VERIFY(!w.dialog());
}

void ChannelDialogTest::followsTheGridAndTheGridFollowsIt() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.addChannel(3, "436.00000");
    w.open();
    w.openDialog();
    auto* channel = w.dialogControl<QComboBox>("Combo1");
    auto* rx = w.dialogControl<QLineEdit>("Text1");
    // One entry per channel position, 1 to 16, whether or not the position holds a channel.
    QCOMPARE(channel->count(), 16);
    QCOMPARE(channel->currentText(), QStringLiteral("1"));
    QCOMPARE(rx->text(), QStringLiteral("435.12500"));

    // A click in the grid moves the dialog to that row's channel.
    w.clickCell(3, 2);
    QCOMPARE(channel->currentText(), QStringLiteral("3"));
    QCOMPARE(rx->text(), QStringLiteral("436.00000"));

    // The dialog has to be the active window for the keys below to reach its channel list.
    w.dialog()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.dialog()));
    focusOn(channel);
    // Position 4 holds no channel: the grid's current and edit rows and its title follow, and the
    // RX box is blank.
    w.key(Qt::Key_Down);
    QCOMPARE(channel->currentText(), QStringLiteral("4"));
    QCOMPARE(w.grid().currentRow(), 4);
    QCOMPARE(w.grid().editRow(), 4);
    QCOMPARE(w.grid().windowTitle(), QStringLiteral("Channel Information[Channel - 4]"));
    QCOMPARE(rx->text(), QString());
    w.key(Qt::Key_Up);
    QCOMPARE(w.grid().currentRow(), 3);
    QCOMPARE(rx->text(), QStringLiteral("436.00000"));
}

void ChannelDialogTest::changesShowInTheGridAtOnce() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    // Every change is written to the record and the grid cell at once, with no Apply: Low stores
    // 0, 12.5K(Narrow) stores 0, an unticked scan add shows Del, and EOT stores 2.
    pick(w, list(w, 4), "Low");
    QCOMPARE(w.channel(1)->TxPower, 0);
    QCOMPARE(w.cell(1, 5), QStringLiteral("Low"));
    pick(w, list(w, 5), "12.5K(Narrow)");
    QCOMPARE(w.channel(1)->ChannelSpacing, 0);
    QCOMPARE(w.cell(1, 9), QStringLiteral("12.5K(Narrow)"));
    w.click(check(w, 0));
    QCOMPARE(w.channel(1)->ScanAdd, 0);
    QCOMPARE(w.cell(1, 6), QStringLiteral("Del"));
    retype(w, w.dialogControl<QLineEdit>("Text1"), "440.5");
    QCOMPARE(w.cell(1, 1), QStringLiteral("440.50000"));
    // The RX frequency is held as eight digits without the point, here 440.5 MHz as "44050000".
    QCOMPARE(FieldText(w.channel(1)->RxFreq), std::string("44050000"));
    pick(w, list(w, 7), "EOT");
    QCOMPARE(w.channel(1)->PttId, 2);
    QCOMPARE(w.cell(1, 8), QStringLiteral("EOT"));
}

void ChannelDialogTest::decodeToneOnAndOffTakesRepeaterLockoutToCarrier() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    QCOMPARE(ComboEntries(list(w, 6)), (QStringList{"Off", "Carrier"}));

    // With a decode tone set, list 6 offers Repeater and list 3 holds only QT/DQT.
    retype(w, list(w, 0), "D023N");
    QCOMPARE(FieldText(w.channel(1)->DecodeTone), std::string("0201"));
    QCOMPARE(FieldText(w.channel(1)->EncodeTone), std::string("0201")); // the first decode tone
    QCOMPARE(ComboEntries(list(w, 6)), (QStringList{"Off", "Carrier", "Repeater"}));
    QCOMPARE(ComboEntries(list(w, 3)), (QStringList{"QT/DQT"}));
    QCOMPARE(w.cell(1, 3), QStringLiteral("D023N"));
    pick(w, list(w, 6), "Repeater");
    QCOMPARE(w.channel(1)->BusyLockout, 2);

    // Back to None: busy lock-out falls from 2, Repeater, to 1, Carrier, Repeater leaves list 6
    // and list 3 holds only Carrier, while the encode tone is not touched.
    retype(w, list(w, 0), "None");
    QCOMPARE(FieldText(w.channel(1)->DecodeTone), std::string("FFFF"));
    QCOMPARE(w.channel(1)->BusyLockout, 1);
    QCOMPARE(ComboEntries(list(w, 6)), (QStringList{"Off", "Carrier"}));
    QCOMPARE(list(w, 6)->currentText(), QStringLiteral("Carrier"));
    QCOMPARE(ComboEntries(list(w, 3)), (QStringList{"Carrier"}));
    QCOMPARE(FieldText(w.channel(1)->EncodeTone), std::string("0201")); // kept
    QCOMPARE(w.cell(1, 3), QStringLiteral("None"));
}

void ChannelDialogTest::optionSignallingNoneResetsItsLockout() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    // Set up through ApplyChannelEdit before the windows open, so the dialog reads these values as
    // stored.
    ApplyChannelEdit(w.state, 1, 1, 3, "67.0", true);
    ApplyChannelEdit(w.state, 1, 1, 7, "DTMF", true);
    w.state.Config.channel(1).BusyLockout = 3; // Option Signalling: no list offers it
    w.state.Config.channel(1).SpUnmute = 2;
    w.open();
    w.openDialog();
    QCOMPARE(ComboEntries(list(w, 3)),
             (QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"}));
    // List 3 shows the stored SpUnmute value 2 by its index.
    QCOMPARE(list(w, 3)->currentIndex(), 2);
    QCOMPARE(list(w, 6)->currentText(), QStringLiteral("[Option Signalling]"));
    // Dropping option signalling takes busy lock-out from 3 to 0 and SpUnmute from 2 to 0, and
    // list 3 goes back to its single QT/DQT entry.
    pick(w, list(w, 2), "None");
    QCOMPARE(w.channel(1)->OptSignal, 0);
    QCOMPARE(w.channel(1)->BusyLockout, 0);
    QCOMPARE(w.channel(1)->SpUnmute, 0);
    QCOMPARE(list(w, 6)->currentText(), QStringLiteral("Off"));
    QCOMPARE(ComboEntries(list(w, 3)), (QStringList{"QT/DQT"}));
}

void ChannelDialogTest::clearingTxDisablesReverseAndBlanksEncode() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    ApplyChannelEdit(w.state, 1, 1, 4, "D023N", true);
    w.open();
    w.openDialog();
    // Reverse can be ticked while there is a TX frequency, and the encode list is open.
    w.click(check(w, 1));
    QCOMPARE(w.channel(1)->Reverse, 1);
    QVERIFY(list(w, 1)->isEnabled());

    // Clearing the TX box stores FFFFFFFF and takes reverse and the encode tone with it; the
    // encode list is shut, blanked and drawn in the window colour.
    retype(w, w.dialogControl<QLineEdit>("Text2"), "");
    QCOMPARE(FieldText(w.channel(1)->TxFreq), std::string("FFFFFFFF"));
    QCOMPARE(w.channel(1)->Reverse, 0);
    QCOMPARE(FieldText(w.channel(1)->EncodeTone), std::string("FFFF"));
    QVERIFY(!check(w, 1)->isEnabled());
    QVERIFY(!check(w, 1)->isChecked());
    QVERIFY(!list(w, 1)->isEnabled());
    QCOMPARE(list(w, 1)->currentText(), QStringLiteral(" "));
    QCOMPARE(list(w, 1)->palette().color(QPalette::Base),
             w.dialog()->palette().color(QPalette::Window));
    QVERIFY(check(w, 2)->isEnabled()); // Talk Around needs no TX
    QCOMPARE(w.cell(1, 2), QString());
    QCOMPARE(w.cell(1, 4), QString());
}

void ChannelDialogTest::reverseAndTalkAroundExcludeEachOther() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    // Ticking one of the pair unticks the other in the record and on screen; a second click on
    // reverse clears it, leaving both off.
    w.click(check(w, 1));
    QCOMPARE(w.channel(1)->Reverse, 1);
    w.click(check(w, 2));
    QCOMPARE(w.channel(1)->TalkAround, 1);
    QCOMPARE(w.channel(1)->Reverse, 0);
    QVERIFY(!check(w, 1)->isChecked());
    w.click(check(w, 1));
    QCOMPARE(w.channel(1)->Reverse, 1);
    QCOMPARE(w.channel(1)->TalkAround, 0);
    QVERIFY(!check(w, 2)->isChecked());
    w.click(check(w, 1));
    QCOMPARE(w.channel(1)->Reverse, 0);
    QCOMPARE(w.channel(1)->TalkAround, 0);
}

void ChannelDialogTest::emptyPositionLeavesOnlyTheRxBox() {
    ChannelWindows w;
    w.open();
    // Row 5 is empty, so the dialog opens on a position with no channel.
    w.clickCell(5, 1);
    w.openDialog();
    auto* rx = w.dialogControl<QLineEdit>("Text1");
    auto* tx = w.dialogControl<QLineEdit>("Text2");
    const QColor window = w.dialog()->palette().color(QPalette::Window);
    QVERIFY(rx->isEnabled());
    QVERIFY(!tx->isEnabled());
    QCOMPARE(tx->palette().color(QPalette::Base), window);
    // Each of the 12 lists holds a single blank entry, is shut and takes the window colour as its
    // base, like the TX box.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(!list(w, i)->isEnabled());
        QCOMPARE(ComboEntries(list(w, i)), QStringList{" "});
        QCOMPARE(list(w, i)->palette().color(QPalette::Base), window);
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!check(w, i)->isEnabled());
        QVERIFY(!check(w, i)->isChecked());
    }

    // A frequency typed at an empty position creates channel 5, with TX set to the same 436.25 and
    // every list filled: 283 decode entries at None, power High, scan add ticked.
    retype(w, rx, "436.25");
    const ChannelRecord* c = w.channel(5);
    QVERIFY(c);
    QCOMPARE(FieldText(c->TxFreq), std::string("43625000"));
    QCOMPARE(w.cell(5, 1), QStringLiteral("436.25000"));
    QVERIFY(tx->isEnabled());
    QCOMPARE(tx->text(), QStringLiteral("436.25000"));
    QCOMPARE(tx->palette().color(QPalette::Base), rx->palette().color(QPalette::Base));
    QVERIFY(tx->palette().color(QPalette::Base) != window);
    for (int i = 0; i < 12; ++i)
        QVERIFY(list(w, i)->isEnabled());
    QCOMPARE(list(w, 0)->count(), 283);
    QCOMPARE(list(w, 0)->currentText(), QStringLiteral("None"));
    QCOMPARE(list(w, 4)->currentText(), QStringLiteral("High"));
    QVERIFY(check(w, 0)->isChecked());
    QVERIFY(check(w, 1)->isEnabled());
}

// Values the lists do not offer are shown in brackets, and nothing rewrites them until another
// entry is picked.
void ChannelDialogTest::unofferedStoredValuesAreShownMarkedAndKept() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    ChannelRecord& r = w.state.Config.channel(1);
    r.OptSignal = 2;   // FleetSync, from a radio or a file
    r.BusyLockout = 2; // Repeater without a decode tone
    r.PttId = 9;       // damaged
    r.Call1 = 20;      // damaged
    // A full copy of the configuration, compared after the walk below.
    const RadioConfig before = w.state.Config;
    w.open();
    w.openDialog();
    QCOMPARE(ComboEntries(list(w, 2)), (QStringList{"None", "DTMF", "[FleetSync]"}));
    QCOMPARE(list(w, 2)->currentText(), QStringLiteral("[FleetSync]"));
    QCOMPARE(list(w, 6)->currentText(), QStringLiteral("[Repeater]"));
    QCOMPARE(list(w, 7)->currentText(), QStringLiteral("[9]"));
    QCOMPARE(list(w, 10)->currentText(), QStringLiteral("[20]"));
    // Walking through every control with Enter stores nothing.
    focusOn(w.dialogControl<QComboBox>("Combo1"));
    // Return moves on from each control in turn; none of the bracketed values is written back.
    for (int i = 0; i < 20; ++i)
        w.key(Qt::Key_Return);
    QVERIFY(w.state.Config == before);
    // Another entry is stored as usual, and the marked one goes.
    pick(w, list(w, 2), "DTMF");
    QCOMPARE(w.state.Config.channel(1).OptSignal, 1);
    QCOMPARE(ComboEntries(list(w, 2)), (QStringList{"None", "DTMF"}));
}

void ChannelDialogTest::callListsStoreTheirIndex() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    // Off plus the entries 1 to 16; the index is stored as it stands, so "3" stores 3 and "16"
    // stores 16.
    QCOMPARE(list(w, 10)->count(), 17);
    QCOMPARE(list(w, 10)->currentText(), QStringLiteral("Off"));
    pick(w, list(w, 10), "3");
    QCOMPARE(w.channel(1)->Call1, 3);
    pick(w, list(w, 11), "16");
    QCOMPARE(w.channel(1)->Call2, 16);
    // "Or" is index 1 of the signal relation list.
    pick(w, list(w, 9), "Or");
    QCOMPARE(w.channel(1)->SignalRelation, 1);
}

void ChannelDialogTest::badFrequenciesWarnOnceAndLandOnTheLimit() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    // 600 lands on the limit 520.00000 with one warning.
    retype(w, w.dialogControl<QLineEdit>("Text1"), "600");
    QCOMPARE(w.dialogControl<QLineEdit>("Text1")->text(), QStringLiteral("520.00000"));
    QCOMPARE(w.warnings(), QStringList{"Frequency is out of range."});
    // Text that is no number lands on 400.00000, is stored, and adds the second warning.
    retype(w, w.dialogControl<QLineEdit>("Text2"), "1.2.3");
    QCOMPARE(w.dialogControl<QLineEdit>("Text2")->text(), QStringLiteral("400.00000"));
    QCOMPARE(w.cell(1, 2), QStringLiteral("400.00000"));
    QCOMPARE(w.warnings().size(), 2);
    // Leaving the boxes again stores and warns nothing more.
    focusOn(w.dialogControl<QLineEdit>("Text1"));
    focusOn(w.dialogControl<QLineEdit>("Text2"));
    focusOn(list(w, 4));
    QCOMPARE(w.warnings().size(), 2);
}

void ChannelDialogTest::txBoxStartsFromRxWhenEntered() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    // An empty TX frequency is set up before the windows open.
    ApplyChannelEdit(w.state, 1, 1, 2, "", true);
    w.open();
    w.openDialog();
    auto* tx = w.dialogControl<QLineEdit>("Text2");
    QCOMPARE(tx->text(), QString());
    // Entering the empty box fills it with the RX frequency, yet stores nothing until Return.
    focusOn(tx);
    QCOMPARE(tx->text(), QStringLiteral("435.12500"));
    QCOMPARE(FieldText(w.channel(1)->TxFreq), std::string("FFFFFFFF"));
    w.key(Qt::Key_Return);
    QCOMPARE(FieldText(w.channel(1)->TxFreq), std::string("43512500"));
    QVERIFY(check(w, 1)->isEnabled());

    // Cleared, left by switching windows and found again: it stays cleared.
    focusOn(tx);
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.key(Qt::Key_Backspace);
    // The focus events are sent straight to the box with ActiveWindowFocusReason, as a switch
    // between windows would give; neither of them refills the box or stores.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(tx, &away);
    QCOMPARE(FieldText(w.channel(1)->TxFreq), std::string("FFFFFFFF"));
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(tx, &back);
    QCOMPARE(tx->text(), QString());
}

void ChannelDialogTest::pendingTextIsCommittedBeforeAWrite() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    // Text typed into the encode list stays pending: the record keeps FFFF until commitPendingEdit
    // on the grid stores it.
    focusOn(list(w, 1));
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.type("100.0");
    QCOMPARE(FieldText(w.channel(1)->EncodeTone), std::string("FFFF"));
    w.grid().commitPendingEdit();
    // The stored field reads 010C and the encode column shows 100.0.
    QCOMPARE(FieldText(w.channel(1)->EncodeTone), std::string("010C"));
    QCOMPARE(w.cell(1, 4), QStringLiteral("100.0"));
}

void ChannelDialogTest::escapeClosesWithoutStoringWhatIsTyped_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    // The two frequency boxes and the two tone lists, the controls where text is typed.
    QTest::newRow("RX box") << "Text1"
                            << "440.5";
    QTest::newRow("TX box") << "Text2"
                            << "441";
    QTest::newRow("decode tone") << "Combo2(0)"
                                 << "100.0";
    QTest::newRow("encode tone") << "Combo2(1)"
                                 << "D023N";
}

void ChannelDialogTest::escapeClosesWithoutStoringWhatIsTyped() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    // The saved snapshot lets IsUnchanged compare against the state with channel 1 only.
    SnapshotSaved(w.state);
    w.open();
    w.openDialog();
    focusOn(w.dialogControl<QWidget>(qPrintable(control)));
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.type(typed);
    // Escape closes the dialog and drops the typed text; the grid still shows 435.12500 and None.
    w.key(Qt::Key_Escape);
    QTRY_VERIFY(!w.dialog());
    QVERIFY(IsUnchanged(w.state));
    QCOMPARE(w.cell(1, 1), QStringLiteral("435.12500"));
    QCOMPARE(w.cell(1, 3), QStringLiteral("None"));
    // Leaving the grid afterwards stores nothing either.
    w.clickCell(2, 1);
    w.grid().commitPendingEdit();
    QVERIFY(IsUnchanged(w.state));
}

void ChannelDialogTest::chineseCaptionsAndEntries() {
    // The Chinese language is given to ChannelWindows, so captions and entries come in Chinese.
    ChannelWindows w(Language::Chinese);
    w.addChannel(1, "435.12500");
    w.open();
    w.openDialog();
    QCOMPARE(w.dialog()->windowTitle(), QStringLiteral("信道编辑"));
    QStringList labels;
    // Only visible labels are gathered, so captions of hidden controls do not count.
    for (QLabel* l : w.dialog()->findChildren<QLabel*>())
        if (l->isVisible()) labels << l->text();
    for (const char* caption :
         {"信道", "接收频率", "发射频率", "CTCSS/DCS 解码", "CTCSS/DCS 编码", "发射功率", "宽/窄带",
          "遇忙锁定", "可选信令", "信令关系", "呼叫1", "呼叫2", "PTT ID"})
        QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
    QCOMPARE(check(w, 1)->text(), QStringLiteral("倒频"));
    QCOMPARE(ComboEntries(list(w, 4)), (QStringList{"低", "高"}));
    QCOMPARE(ComboEntries(list(w, 6)), (QStringList{"关", "载波"}));
    QCOMPARE(ComboEntries(list(w, 7)), (QStringList{"关", "BOT", "EOT", "两个"}));
    QCOMPARE(list(w, 0)->currentText(), QStringLiteral("无"));
    QCOMPARE(w.dialogControl<QPushButton>("CommandClose")->text(), QStringLiteral("关闭(&C)"));
    // Picking by the translated text stores the same value as the English Carrier, 1.
    pick(w, list(w, 6), "载波");
    QCOMPARE(w.channel(1)->BusyLockout, 1);
}

void ChannelDialogTest::closesWithTheGrid() {
    ChannelWindows w;
    w.open();
    w.openDialog();
    // QPointer turns null if the dialog is deleted, so the wait accepts the dialog either deleted
    // or hidden.
    QPointer<gui::FrmCHInfoEdit> d = w.dialog();
    w.grid().close();
    QTRY_VERIFY(!d || !d->isVisible());
    // The views report neither the grid nor the edit dialog open afterwards.
    QVERIFY(!w.state.Editor.Views->GridOpen());
    QVERIFY(!w.state.Editor.Views->EditDialogOpen());
}

// The .moc include after this line brings in the meta-object code that Q_OBJECT in a .cpp file
// needs.
KORVEL_GUI_TEST_MAIN(ChannelDialogTest)
#include "tst_channel_dialog.moc"
