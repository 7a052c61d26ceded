// The channel grid driven by keys and clicks: in-place editing, navigation,
// the channel clipboard, range warnings and the language switch.
#include "editors/ChannelTable.h"
#include "support/ChannelWindows.h"
#include "support/RunningProgram.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace korvel;
using namespace korvel::test;

// Qt Test runs each private slot as one test case. A slot ending in _data supplies rows for the
// slot of the same name without the suffix, which then runs once per row and reads the columns
// with QFETCH. Each case builds its own ChannelWindows, so grid state does not carry over from
// earlier cases.
class ChannelGridTest : public QObject {
    Q_OBJECT
private slots:
    void rxOnEmptyRowCreatesTheChannelAndMovesToTx();
    void enterInEmptyRxEditorMovesToTheNextRow_data();
    void enterInEmptyRxEditorMovesToTheNextRow();
    void enterWalksTheVisibleColumnsAndWrapsToTheNextRow();
    void doubleClickOnEncodeWithoutTxOpensTheTxEditor();
    void doubleClickOnAnEmptyRowMovesToItsRxCell();
    void txEditorAfterRxStartsFromTheRx();
    void toneTypingIsCutToFiveCharacters();
    void untouchedToneEditorKeepsANonStandardTone();
    void pickListStoresEverySelectionAndStaysOpen();
    void unofferedOptionValuesShowMarkedAndStay();
    void frequencyBoxTakesOnlyDigitsAndPoint();
    void typingOnACellStartsItsEditor();
    void badFrequenciesWarnOnceAndLandOnTheLimit_data();
    void badFrequenciesWarnOnceAndLandOnTheLimit();
    void clearingRxRemovesTheChannel();
    void escapeLeavesTheEditorWithoutStoring();
    void clipboardCopiesCutsPastesAndDeletes();
    void pasteAfterCopyingAnEmptyRowRemovesTheTarget();
    void pasteBeforeAnyCopyDoesNothing();
    void captionFollowsTheCurrentRow();
    void languageSwitchRewritesTextsButNoData();
    void mainWindowDrivesTheClipboardAndCommitsBeforeWrite();
};

namespace {

// Rows are counted from 1 here, as in clickCell, and column 0 holds the row number. Clicking only
// selects the cell, and the Return that follows opens its editor.
void openEditorAt(ChannelWindows& w, int row, int column) {
    w.clickCell(row, column);
    w.key(Qt::Key_Return);
}

} // namespace

// Enter on an empty row opens Text1. The typed frequency creates channel 1, with TX copied from RX
// and the defaults checked below. The stored text is the MHz value times 100000 as eight digits
// (435.125 gives 43512500), and the cell shows five decimals. The cursor then moves to the TX
// column.
void ChannelGridTest::rxOnEmptyRowCreatesTheChannelAndMovesToTx() {
    ChannelWindows w;
    w.open();
    QCOMPARE(w.grid().currentRow(), 1);
    QCOMPARE(w.grid().currentColumn(), 1);
    w.key(Qt::Key_Return);
    auto* text1 = w.control<QLineEdit>("Text1");
    QVERIFY(text1->isVisible());
    QCOMPARE(w.focus(), text1);
    w.type("435.125");
    w.key(Qt::Key_Return);

    const ChannelRecord* c = w.channel(1);
    QVERIFY(c);
    QCOMPARE(FieldText(c->RxFreq), std::string("43512500"));
    QCOMPARE(FieldText(c->TxFreq), std::string("43512500"));
    QCOMPARE(FieldText(c->DecodeTone), std::string("FFFF"));
    QCOMPARE(c->TxPower, 1);
    QCOMPARE(c->ChannelSpacing, 1);
    QCOMPARE(c->ScanAdd, 1);
    // Columns 7 and 8 are left out because the grid hides them.
    const QStringList row{w.cell(1, 1), w.cell(1, 2), w.cell(1, 3), w.cell(1, 4),
                          w.cell(1, 5), w.cell(1, 6), w.cell(1, 9), w.cell(1, 10)};
    QCOMPARE(row, (QStringList{"435.12500", "435.12500", "None", "None", "High", "Add", "25K(Wide)",
                               ">>"}));
    QVERIFY(!text1->isVisible());
    QCOMPARE(w.grid().currentRow(), 1);
    QCOMPARE(w.grid().currentColumn(), 2);
    QVERIFY(w.warnings().isEmpty());
}

// Row 16 wrapping to row 1 shows that the grid has 16 rows and that moving down past the last row
// goes back to the top.
void ChannelGridTest::enterInEmptyRxEditorMovesToTheNextRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    QTest::newRow("row 1") << 1 << 2;
    QTest::newRow("row 16 wraps") << 16 << 1;
}

// Enter on an empty RX editor stores nothing (ChannelCount stays 0). It only closes the editor and
// moves down one row in the same column.
void ChannelGridTest::enterInEmptyRxEditorMovesToTheNextRow() {
    QFETCH(int, row);
    QFETCH(int, next);
    ChannelWindows w;
    w.open();
    openEditorAt(w, row, 1);
    QVERIFY(w.control<QLineEdit>("Text1")->isVisible());
    w.key(Qt::Key_Return);
    QCOMPARE(w.grid().currentRow(), next);
    QCOMPARE(w.grid().currentColumn(), 1);
    QCOMPARE(w.state.Config.ChannelCount, 0);
    QVERIFY(!w.control<QLineEdit>("Text1")->isVisible());
}

void ChannelGridTest::enterWalksTheVisibleColumnsAndWrapsToTheNextRow() {
    ChannelWindows w;
    w.addChannel(3, "435.12500");
    w.open();
    w.clickCell(3, 1);
    // The list starts with the clicked column and gains one entry per open-and-leave pair. The
    // loop stops as soon as Enter wraps to another row.
    QList<int> visited{w.grid().currentColumn()};
    while (w.grid().currentRow() == 3) {
        w.key(Qt::Key_Return); // open the editor
        w.key(Qt::Key_Return); // and move on
        visited << w.grid().currentColumn();
    }
    // The hidden option-signalling and PTT ID columns are never entered.
    QCOMPARE(visited, (QList<int>{1, 2, 3, 4, 5, 6, 9, 1}));
    // Columns 7, 8 and 10 are skipped, so after column 9 the walk lands on column 1 of row 4.
    QCOMPARE(w.grid().currentRow(), 4);
    // Walking through changed nothing.
    QCOMPARE(FieldText(w.channel(3)->TxFreq), std::string("43512500"));
    QCOMPARE(w.channel(3)->TxPower, 1);
}

// ApplyChannelEdit with empty text for column 2 clears channel 2's TX, so the encode cell shows
// nothing. Double-clicking that cell then opens the TX editor and moves the current column to 2,
// instead of opening the encode list.
void ChannelGridTest::doubleClickOnEncodeWithoutTxOpensTheTxEditor() {
    ChannelWindows w;
    w.addChannel(2, "435.12500");
    ApplyChannelEdit(w.state, 1, 2, 2, "", true);
    w.open();
    QCOMPARE(w.cell(2, 4), QString());
    w.doubleClickCell(2, 4);
    auto* text1 = w.control<QLineEdit>("Text1");
    QVERIFY(text1->isVisible());
    QCOMPARE(w.grid().currentColumn(), 2);
    QCOMPARE(w.grid().editColumn(), 2);
    // The model counts rows from 0, so index(1, 2) is grid row 2. This checks that the editor is
    // laid over the TX cell.
    QCOMPARE(text1->geometry().left(),
             w.table()->visualRect(w.table()->model()->index(1, 2)).left());
}

// On a row with no channel, a double-click on any column only moves to the RX cell. Neither the
// tone list nor the frequency box opens.
void ChannelGridTest::doubleClickOnAnEmptyRowMovesToItsRxCell() {
    ChannelWindows w;
    w.open();
    w.doubleClickCell(5, 3);
    QCOMPARE(w.grid().currentRow(), 5);
    QCOMPARE(w.grid().currentColumn(), 1);
    QVERIFY(!w.control<QComboBox>("Combo1(0)")->isVisible());
    QVERIFY(!w.control<QLineEdit>("Text1")->isVisible());
}

// Channel 4 has its TX cleared first. The TX editor, opened while the RX editor of the same row is
// open, starts with the RX text, but nothing is stored until Enter.
void ChannelGridTest::txEditorAfterRxStartsFromTheRx() {
    ChannelWindows w;
    w.addChannel(4, "435.12500");
    ApplyChannelEdit(w.state, 1, 4, 2, "", true);
    w.open();
    w.doubleClickCell(4, 1); // editing the RX ...
    QVERIFY(w.control<QLineEdit>("Text1")->isVisible());
    w.doubleClickCell(4, 2); // ... then the empty TX of the same row
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), QStringLiteral("435.12500"));
    QCOMPARE(FieldText(w.channel(4)->TxFreq), std::string("FFFFFFFF")); // not yet stored
    w.key(Qt::Key_Return);
    QCOMPARE(FieldText(w.channel(4)->TxFreq), std::string("43512500"));
    QCOMPARE(w.channel(4)->TxFromRx, 0);
}

void ChannelGridTest::toneTypingIsCutToFiveCharacters() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    openEditorAt(w, 1, 3);
    auto* tones = w.control<QComboBox>("Combo1(0)");
    QVERIFY(tones->isVisible());
    // The tone list holds 283 entries, and "None" is shown for a new channel.
    QCOMPARE(tones->count(), 283);
    QCOMPARE(tones->currentText(), QStringLiteral("None"));
    // Ctrl+A selects the shown "None", so the typed text replaces it instead of being appended.
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.type("123.45");
    QCOMPARE(tones->currentText(), QStringLiteral("123.4"));
    w.key(Qt::Key_Return);
    // 123.4 Hz is no standard tone: stored as the non-standard code 8000 + 1234.
    QCOMPARE(FieldText(w.channel(1)->DecodeTone), std::string("84D2"));
    QCOMPARE(w.cell(1, 3), QStringLiteral("123.4"));
    // The first decode tone also became the encode tone.
    QCOMPARE(w.cell(1, 4), QStringLiteral("123.4"));
    // After the tone is stored, Enter moves on to the encode column.
    QCOMPARE(w.grid().currentColumn(), 4);
}

void ChannelGridTest::untouchedToneEditorKeepsANonStandardTone() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.state.Config.channel(1).DecodeTone.set("829E"); // 67.0 Hz as a non-standard tone
    w.open();
    QCOMPARE(w.cell(1, 3), QStringLiteral("67.0"));
    // Opening the editor and pressing Enter without touching it must keep the stored code as it
    // was. A standard entry of the same frequency would store a different code.
    openEditorAt(w, 1, 3);
    w.key(Qt::Key_Return);
    QCOMPARE(FieldText(w.channel(1)->DecodeTone), std::string("829E"));
}

// OptSignal 5 and TxPower 7 are not in their lists, so the cells show them in brackets.
// SnapshotSaved is taken after these direct edits, so IsUnchanged compares against them.
void ChannelGridTest::unofferedOptionValuesShowMarkedAndStay() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    ChannelRecord& r = w.state.Config.channel(1);
    r.OptSignal = 5;
    r.TxPower = 7;
    SnapshotSaved(w.state);
    w.open();
    QCOMPARE(w.cell(1, 7), QStringLiteral("[5]"));
    QCOMPARE(w.cell(1, 5), QStringLiteral("[7]"));
    // Visiting the cell's list and leaving it stores nothing.
    openEditorAt(w, 1, 7);
    w.key(Qt::Key_Return);
    QCOMPARE(w.channel(1)->OptSignal, 5);
    QVERIFY(IsUnchanged(w.state));
}

// Each arrow key in a pick list stores the newly selected value at once, and the list stays open.
// In the power list Low sits above High, so Up gives 0 and Down returns to 1. In the scan list
// Down from Add gives Del, stored as 0.
void ChannelGridTest::pickListStoresEverySelectionAndStaysOpen() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    openEditorAt(w, 1, 5);
    auto* power = w.control<QComboBox>("Combo2(0)");
    QVERIFY(power->isVisible());
    QCOMPARE(power->currentText(), QStringLiteral("High"));
    w.key(Qt::Key_Up);
    QCOMPARE(w.channel(1)->TxPower, 0);
    QCOMPARE(w.cell(1, 5), QStringLiteral("Low"));
    QVERIFY(power->isVisible());
    w.key(Qt::Key_Down);
    QCOMPARE(w.channel(1)->TxPower, 1);

    openEditorAt(w, 1, 6);
    w.key(Qt::Key_Down);
    QCOMPARE(w.channel(1)->ScanAdd, 0);
    QCOMPARE(w.cell(1, 6), QStringLiteral("Del"));
}

void ChannelGridTest::frequencyBoxTakesOnlyDigitsAndPoint() {
    ChannelWindows w;
    w.open();
    w.key(Qt::Key_Return);
    auto* text1 = w.control<QLineEdit>("Text1");
    QCOMPARE(text1->contextMenuPolicy(), Qt::NoContextMenu);
    // The letters, the space, the minus, the x and the non-Latin character are all dropped,
    // leaving "435.1".
    w.type(QStringLiteral("4a3 5-.1x"));
    QTest::sendKeyEvent(QTest::Click, w.focus(), Qt::Key_unknown, QStringLiteral("漢"),
                        Qt::NoModifier);
    QCOMPARE(text1->text(), QStringLiteral("435.1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    // Pasting "999" changes nothing, and the Ctrl+A check below shows the text is still "435.1".
    w.key(Qt::Key_V, Qt::ControlModifier);
    w.key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text1->selectedText(), QStringLiteral("435.1"));
    w.key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text1->text(), QStringLiteral("435.1"));
    // Ctrl+X removes nothing, so Ctrl+A's selection of the whole text is still in place. A single
    // Backspace therefore empties the box.
    w.key(Qt::Key_Backspace);
    QCOMPARE(text1->text(), QStringLiteral(""));
}

void ChannelGridTest::typingOnACellStartsItsEditor() {
    ChannelWindows w;
    w.addChannel(2, "435.12500");
    w.open();
    // On an empty row's tone cell the typing goes to the RX cell.
    w.clickCell(1, 3);
    w.type("436.5");
    QCOMPARE(w.grid().currentColumn(), 1);
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), QStringLiteral("436.5"));
    w.key(Qt::Key_Return);
    QCOMPARE(FieldText(w.channel(1)->RxFreq), std::string("43650000"));
    // A typed tone replaces the shown one.
    w.clickCell(2, 3);
    // D023N is a tone written as text. Typing it on channel 2's decode cell opens the list and
    // replaces the shown entry.
    w.type("D023N");
    QCOMPARE(w.control<QComboBox>("Combo1(0)")->currentText(), QStringLiteral("D023N"));
    w.key(Qt::Key_Return);
    QCOMPARE(FieldText(w.channel(2)->DecodeTone), std::string("0201"));
    // Elsewhere typing does nothing, and never jumps to another cell.
    w.clickCell(2, 5);
    w.type("4L");
    QCOMPARE(w.grid().currentRow(), 2);
    QCOMPARE(w.grid().currentColumn(), 5);
    QVERIFY(!w.control<QComboBox>("Combo2(0)")->isVisible());
}

// Each row gives the column (1 RX, 2 TX), the typed text, the shown result and whether a warning
// appears. RX is held between 400 and 520, and TX tops out at 480. Text that is not a number lands
// on 400. For example, "600" in RX shows 520.00000 with one warning, while "520" itself passes
// without one.
void ChannelGridTest::badFrequenciesWarnOnceAndLandOnTheLimit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("warned");
    QTest::newRow("RX below the band") << 1 << "399.99999"
                                       << "400.00000" << true;
    QTest::newRow("RX above 520") << 1 << "600"
                                  << "520.00000" << true;
    QTest::newRow("RX up to 520 is fine") << 1 << "520"
                                          << "520.00000" << false;
    QTest::newRow("RX not a number") << 1 << "4.3.5"
                                     << "400.00000" << true;
    QTest::newRow("TX above the band") << 2 << "500"
                                       << "480.00000" << true;
    QTest::newRow("TX not a number") << 2 << "..."
                                     << "400.00000" << true;
}

void ChannelGridTest::badFrequenciesWarnOnceAndLandOnTheLimit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, warned);
    ChannelWindows w;
    // The TX editor only opens on a row that holds a channel, so the TX rows add channel 1 first.
    if (column == 2) w.addChannel(1, "435.12500");
    w.open();
    openEditorAt(w, 1, column);
    // Ctrl+A makes the typed text replace whatever the editor was opened with, such as the TX
    // editor's 435.12500.
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.type(typed);
    w.key(Qt::Key_Return);
    QCOMPARE(w.cell(1, column), shown);
    QCOMPARE(w.warnings(), warned ? QStringList{"Frequency is out of range."} : QStringList{});
    if (warned) QCOMPARE(w.dialogs.shown().front().icon, gui::Icon::Warning);
    // Moving on later does not store (or warn) again.
    w.clickCell(5, 1);
    QCOMPARE(w.warnings().size(), warned ? 1 : 0);
}

void ChannelGridTest::clearingRxRemovesTheChannel() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.addChannel(2, "436.12500");
    w.state.Config.Scan.PriorityChannel[0] = 1;
    w.open();
    // Emptying the RX box and pressing Enter deletes channel 1. ChannelCount drops from 2 to 1,
    // both cells go blank, and Enter moves down to row 2.
    openEditorAt(w, 1, 1);
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.key(Qt::Key_Backspace);
    w.key(Qt::Key_Return);
    QVERIFY(!w.channel(1));
    QCOMPARE(w.state.Config.ChannelCount, 1);
    QCOMPARE(w.cell(1, 1), QString());
    QCOMPARE(w.cell(1, 5), QString());
    QCOMPARE(w.grid().currentRow(), 2);
    // The group's priority channel moved to the channel that is left.
    QCOMPARE(w.state.Config.Scan.PriorityChannel[0], 2);
}

void ChannelGridTest::escapeLeavesTheEditorWithoutStoring() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    w.open();
    openEditorAt(w, 1, 1);
    w.type("440");
    // Escape hides the editor and leaves the cell showing the old value. The click on another cell
    // afterwards checks that the abandoned "440" is not stored later.
    w.key(Qt::Key_Escape);
    QVERIFY(!w.control<QLineEdit>("Text1")->isVisible());
    QCOMPARE(w.cell(1, 1), QStringLiteral("435.12500"));
    w.clickCell(2, 1);
    QCOMPARE(FieldText(w.channel(1)->RxFreq), std::string("43512500"));
}

void ChannelGridTest::clipboardCopiesCutsPastesAndDeletes() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    ApplyChannelEdit(w.state, 1, 1, 5, "Low", true);
    w.open();
    w.clickCell(1, 2);
    // SetCHEdit takes "C", "V", "X" or "D" for copy, paste, cut and delete, acting on the current
    // row whatever its column. The channel count goes 1, 2 (paste on 3), 1 (cut 1), 2 (paste on
    // 7), and back to 1 (delete 3).
    w.grid().SetCHEdit("C");
    w.clickCell(3, 2);
    w.grid().SetCHEdit("V");
    QVERIFY(w.channel(3));
    QCOMPARE(w.channel(3)->TxPower, 0);
    QCOMPARE(w.cell(3, 1), QStringLiteral("435.12500"));
    QCOMPARE(w.cell(3, 5), QStringLiteral("Low"));

    w.clickCell(1, 1);
    // The cut removes channel 1, but the copied data stays available, so the paste on row 7 still
    // brings back the Low power.
    w.grid().SetCHEdit("X");
    QVERIFY(!w.channel(1));
    QCOMPARE(w.cell(1, 1), QString());
    w.clickCell(7, 1);
    w.grid().SetCHEdit("V");
    QVERIFY(w.channel(7));
    QCOMPARE(w.cell(7, 5), QStringLiteral("Low"));

    w.clickCell(3, 4);
    w.grid().SetCHEdit("D");
    QVERIFY(!w.channel(3));
    QCOMPARE(w.cell(3, 1), QString());
    QCOMPARE(w.state.Config.ChannelCount, 1);
}

// The copied row 5 holds no channel, so pasting it onto row 2 deletes channel 2 and leaves
// ChannelCount at 0.
void ChannelGridTest::pasteAfterCopyingAnEmptyRowRemovesTheTarget() {
    ChannelWindows w;
    w.addChannel(2, "435.12500");
    w.open();
    w.clickCell(5, 1);
    w.grid().SetCHEdit("C");
    w.clickCell(2, 1);
    w.grid().SetCHEdit("V");
    QVERIFY(!w.channel(2));
    QCOMPARE(w.cell(2, 1), QString());
    QCOMPARE(w.state.Config.ChannelCount, 0);
}

void ChannelGridTest::pasteBeforeAnyCopyDoesNothing() {
    ChannelWindows w;
    w.addChannel(2, "435.12500");
    w.open();
    // The whole RadioConfig is kept before the paste, so any change at all fails the check below.
    const RadioConfig before = w.state.Config;
    w.clickCell(2, 1);
    w.grid().SetCHEdit("V");
    QVERIFY(w.state.Config == before);
    QCOMPARE(w.cell(2, 1), QStringLiteral("435.12500"));
}

// The caption names the current row. Moving with the Down key updates it from 7 to 8, and editRow
// follows as well.
void ChannelGridTest::captionFollowsTheCurrentRow() {
    ChannelWindows w;
    w.open();
    QCOMPARE(w.grid().windowTitle(), QStringLiteral("Channel Information[Channel - 1]"));
    w.clickCell(7, 2);
    QCOMPARE(w.grid().windowTitle(), QStringLiteral("Channel Information[Channel - 7]"));
    w.key(Qt::Key_Down);
    QCOMPARE(w.grid().windowTitle(), QStringLiteral("Channel Information[Channel - 8]"));
    QCOMPARE(w.grid().editRow(), 8);
}

void ChannelGridTest::languageSwitchRewritesTextsButNoData() {
    ChannelWindows w;
    w.addChannel(1, "435.12500");
    ApplyChannelEdit(w.state, 1, 1, 3, "D023N", true);
    w.open();
    QCOMPARE(w.table()->horizontalHeaderItem(1)->text(), QStringLiteral("RX Frequency"));
    QCOMPARE(w.table()->horizontalHeaderItem(2)->text(), QStringLiteral("TX FreQuency"));
    const RadioConfig before = w.state.Config;

    w.state.LanguageIndex = Language::Chinese;
    // After LanguageIndex changes, ReShowChInfoByLanguage rewrites the headers of all 11 columns,
    // the option texts in the cells, the caption, the list entries and the button text.
    // Frequencies, tone names and row numbers stay as they were, and Config compares equal.
    w.grid().ReShowChInfoByLanguage();
    QStringList headers;
    for (int c = 0; c < 11; ++c)
        headers << w.table()->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"信道", "接收频率", "发射频率", "解码", "编码", "发射功率",
                                   "扫描添加", "可选信令", "PTT ID", "宽/窄带", "更多"}));
    QCOMPARE(w.cell(1, 3), QStringLiteral("D023N"));
    QCOMPARE(w.cell(1, 5), QStringLiteral("高"));
    QCOMPARE(w.cell(1, 6), QStringLiteral("添加"));
    QCOMPARE(w.cell(1, 9), QStringLiteral("25K(宽带)"));
    QCOMPARE(w.cell(2, 1), QString());
    QCOMPARE(w.cell(2, 0), QStringLiteral("2"));
    QCOMPARE(w.grid().windowTitle(), QStringLiteral("信道信息[信道 - 1]"));
    QCOMPARE(w.control<QComboBox>("Combo1(0)")->itemText(0), QStringLiteral("无"));
    QCOMPARE(w.control<QComboBox>("Combo3(0)")->itemText(0), QStringLiteral("12.5K(窄带)"));
    QCOMPARE(w.control<QPushButton>("CommandCHInfoEdit")->text(), QStringLiteral("信道编辑"));
    QVERIFY(w.state.Config == before);

    // Entries of the new language are stored as the same values.
    openEditorAt(w, 1, 5);
    // Picking the Chinese entry above 高 stores 0, the same value Low stores in English.
    w.key(Qt::Key_Up);
    QCOMPARE(w.channel(1)->TxPower, 0);
    QCOMPARE(w.cell(1, 5), QStringLiteral("低"));
}

void ChannelGridTest::mainWindowDrivesTheClipboardAndCommitsBeforeWrite() {
    RunningProgram p;
    p.main().activateWindow();
    // The test waits until the main window is active before clicking, so the clicks and menu
    // commands reach the running program.
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    auto* grid = qobject_cast<gui::frmCommChInfo*>(p.main().ChildWindow("frmCommChInfo"));
    QVERIFY(grid);
    QVERIFY(p.action("mnuCHEdit")->isVisible());
    auto* table = grid->findChild<QTableWidget*>("MSFlexGrid1");
    // The grid rows are counted from 1, hence the row - 1 for the model index.
    auto click = [&](int row, int column) {
        const QRect r = table->visualRect(table->model()->index(row - 1, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    };
    // The new document may hold the channels of an area plan: free the last two rows.
    for (int row : {15, 16}) {
        click(row, 1);
        p.trigger("MnuCHDelete");
        // FindChannel returns 0 when no channel has the given number, and otherwise a slot index
        // for Config.channel.
        QCOMPARE(FindChannel(p.state().Config, row), 0);
        QCOMPARE(grid->cellText(row, 1), QString());
    }
    // The count is taken after the two deletions, so the row-16 channel created below makes it
    // channels + 1.
    const int channels = p.state().Config.ChannelCount;

    // Type a channel into the last row and leave it open: the write commits it.
    click(16, 1);
    QTest::keyClick(table, Qt::Key_Return);
    auto* text1 = grid->findChild<QLineEdit*>("Text1");
    QVERIFY(text1->isVisible());
    QTest::keyClicks(text1, "436.5");
    // The editor is still open with "436.5" unconfirmed. CommitPendingEdits stores it as channel
    // 16 without any Enter.
    p.main().CommitPendingEdits();
    const int slot = FindChannel(p.state().Config, 16);
    QVERIFY(slot > 0);
    QCOMPARE(FieldText(p.state().Config.channel(slot).RxFreq), std::string("43650000"));

    // Copy, paste and delete here come from the main window's menu commands and act on the grid's
    // current row. The copy of row 16 lands on row 15, and the delete then removes that row again.
    p.trigger("MnuCHCopy");
    click(15, 1);
    p.trigger("MnuCHPaste");
    QVERIFY(FindChannel(p.state().Config, 15) > 0);
    QCOMPARE(grid->cellText(15, 1), QStringLiteral("436.50000"));
    p.trigger("MnuCHDelete");
    QCOMPARE(FindChannel(p.state().Config, 15), 0);
    QCOMPARE(p.state().Config.ChannelCount, channels + 1);

    // Another window active: the clipboard commands go.
    p.trigger("mnuEmbeddedMsg");
    QVERIFY(!p.action("mnuCHEdit")->isVisible());
    QVERIFY(!p.action("CHCopy")->isVisible());
    p.trigger("mnuChannelInfo");
    QVERIFY(p.action("mnuCHEdit")->isVisible());
    p.trigger("mnuCloseAll");
    QVERIFY(!p.action("mnuCHEdit")->isVisible());
}

// The class is declared in this .cpp, so its meta-object code comes from the moc file included
// below.
KORVEL_GUI_TEST_MAIN(ChannelGridTest)
#include "tst_channel_grid.moc"
