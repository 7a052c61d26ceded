// DTMF and FleetSync in the running program: every list and box writes its
// field, the code and Self ID boxes take only their characters, the autodial
// and fleet grids store what is typed into a cell when it is left (and
// nothing for a cell merely visited), opening never writes, and a Self ID
// too short stops a write.
#include "editors/DtmfForm.h"
#include "editors/FleetSyncForm.h"
#include "editors/gui/EditorWindow.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

// Opens the DTMF window the way a user would, through its menu entry, and then looks the window up
// by its form name; the first test checks the returned pointer before using it.
QWidget* openDtmf(RunningProgram& p) {
    p.trigger("mnuDTMF");
    return p.main().ChildWindow("FrmDTMF");
}

// The FleetSync window opened directly (its menu entry is hidden).
QWidget* openFleetSync(RunningProgram& p) {
    return p.main().ShowChildWindow("FrmFleetSync");
}

// Switches the window's tab strip by zero-based index, so the controls on that page are the ones
// being driven; the tests call it before clicking grid cells or typing into boxes that sit on a
// particular page.
void showTab(QWidget* window, int tab) {
    control<QTabWidget>(window, "SSTab1")->setCurrentIndex(tab);
}

QTableWidget* grid(QWidget* window) {
    return control<QTableWidget>(window, "MSFlexGrid1");
}

// Rows are one-based and columns are zero-based, so clickCell(w, 5, 1) clicks model row 4, column
// 1. Column 0 holds the row number, and the data columns start at 1. The click lands on the cell's
// centre in the viewport, as a mouse would, and the tests expect this to bring up the cell editor
// with focus.
void clickCell(QWidget* window, int row, int column) {
    QTableWidget* g = grid(window);
    const QRect r = g->visualRect(g->model()->index(row - 1, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Cell editors appear and take focus when a cell is clicked, so key presses are sent to whatever
// holds focus at that moment rather than to a fixed widget.
QWidget* focus() {
    return QApplication::focusWidget();
}

// Focus is read again for every character, so if focus moves partway through the text, the
// remaining keys follow it. Each character goes through toLatin1, so only Latin-1 text makes sense
// here.
void typeHere(const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(focus(), c.toLatin1());
}

// Uses the same one-based row as clickCell. The item pointer is dereferenced directly, so the cell
// must already have an item.
QString cell(QWidget* window, int row, int column) {
    return grid(window)->item(row - 1, column)->text();
}

// A document as a file or radio may give it: values the lists do not offer.
void outOfRangeValues(ProgramState& s) {
    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfSpeed = 10;
    d.GroupCode = 3;
    d.DecodingResponse = 4;
    d.FirstDigitDelay = 26;
    d.DtmfPttId = 9;
    d.SelfId.set("12", true);
    // Read against the expectations in the opening test, the first value shows as fleet "[351]"
    // and the second as id "[999]". These are the same offsets of 99 and 999 that appear when
    // picking "150" stores 51 and picking "1003" stores 4.
    s.Config.FleetSync = {252, 0, 3, 7000, 400, 1};
    s.Config.FleetCount = 1;
    // Fleet 260 and id 4005 appear in grid row 2 as "[359]" and "[5004]", using the same offsets
    // of 99 and 999.
    s.Config.FleetList[0] = {2, 260, 4005};
    SnapshotSaved(s);
}

} // namespace

// Qt Test runs each private slot as one test case. A slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class DtmfFleetSyncTest : public QObject {
    Q_OBJECT
private slots:
    void dtmfListsAndBoxesStoreTheirField();
    void codeBoxesTakeDtmfSymbolsAndStoreStarAndHashAsEAndF_data();
    void codeBoxesTakeDtmfSymbolsAndStoreStarAndHashAsEAndF();
    void selfIdIsStoredWhenLeftAndATooShortOneIsRefusedOnce();
    void aTooShortSelfIdStopsTheWrite();
    void autodialCellsCreateChangeAndRemoveMemories();
    void autodialCellStillBeingTypedIsCommittedBeforeAWrite();
    void fleetCellsClampFillTheOtherWithAllAndClear();
    void fleetCellTakesAllOrANumber();
    void ownFleetAndIdCanBeSetAndCleared();
    void openingOnValuesTheListsDoNotOfferChangesNothing();
    void theHiddenControlsAreLoaded();
    void fleetSyncMenuEntryShowsOnlyWhenTheSettingsAskForIt();
    void bothWindowsInChinese();
};

// Each case names a tab, a list, the entry to pick and a pointer to the field it should write. For
// example, "2500" under FirstDigitDelay stores 25 while "Off" stores 0, and group code "*" and "#"
// store 14 and 15, "B" stores 11 and "Off" stores 255.
void DtmfFleetSyncTest::dtmfListsAndBoxesStoreTheirField() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openDtmf(p);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("DTMF"));
    struct Case {
        int tab;
        const char* control;
        const char* entry;
        i16 DtmfSettings::*field;
        int expected;
    };
    const Case cases[] = {
        {0, "Combo1(0)", "350", &DtmfSettings::DtmfSpeed, 6},
        {0, "Combo1(2)", "2500", &DtmfSettings::FirstDigitDelay, 25},
        {0, "Combo1(2)", "Off", &DtmfSettings::FirstDigitDelay, 0},
        {0, "Combo1(4)", "7s", &DtmfSettings::DCodeAssignment, 7},
        {0, "Combo1(3)", "500", &DtmfSettings::StarHashTone, 2},
        {0, "Combo1(1)", "1000", &DtmfSettings::FirstDigitTime, 3},
        {1, "Combo2(0)", "*", &DtmfSettings::GroupCode, 14},
        {1, "Combo2(0)", "#", &DtmfSettings::GroupCode, 15},
        {1, "Combo2(0)", "B", &DtmfSettings::GroupCode, 11},
        {1, "Combo2(0)", "Off", &DtmfSettings::GroupCode, 255},
        {1, "Combo2(1)", "Off", &DtmfSettings::AutoResetTimer, 0},
        {1, "Combo2(1)", "15", &DtmfSettings::AutoResetTimer, 15},
        {1, "Combo2(3)", "Beep Tone", &DtmfSettings::DecodingResponse, 2},
    };
    for (const Case& c : cases) {
        showTab(w, c.tab);
        // The result of pick is checked, so an entry missing from the list fails with that entry's
        // text rather than comparing a field that was never written.
        QVERIFY2(pick(control<QComboBox>(w, c.control), QString::fromLatin1(c.entry)), c.entry);
        // The braces widen the i16 field to int, so QCOMPARE sees the same type on both sides.
        QCOMPARE(int{s.Config.Dtmf.*c.field}, c.expected);
    }
    showTab(w, 0);
    auto* side = control<QCheckBox>(w, "Check1");
    QVERIFY(side->isChecked());
    // Clicks near the left edge at half height so the toggle goes through the mouse path. The box
    // starts checked, and unchecking it stores 0.
    QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(8, side->height() / 2));
    QCOMPARE(s.Config.Dtmf.DtmfSideTone, 0);
}

// The field column carries the dtmf row id as an int; the test maps it back to a member through
// its own table.
void DtmfFleetSyncTest::codeBoxesTakeDtmfSymbolsAndStoreStarAndHashAsEAndF_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field"); // the row id
    QTest::newRow("BOT") << 0 << "Text1(0)" << int(dtmf::BotCode);
    QTest::newRow("EOT") << 0 << "Text1(2)" << int(dtmf::EotCode);
    QTest::newRow("stun") << 1 << "Text1(4)" << int(dtmf::StunCode);
    QTest::newRow("kill") << 1 << "Text1(5)" << int(dtmf::KillCode);
}

void DtmfFleetSyncTest::codeBoxesTakeDtmfSymbolsAndStoreStarAndHashAsEAndF() {
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(int, field);
    // std::map::at throws for an id missing from this table, so a new data row needs a matching
    // entry here.
    const std::map<int, FixedText<16> DtmfSettings::*> fields{
        {dtmf::BotCode, &DtmfSettings::DtmfBotCode},
        {dtmf::EotCode, &DtmfSettings::DtmfEotCode},
        {dtmf::StunCode, &DtmfSettings::StunCode},
        {dtmf::KillCode, &DtmfSettings::KillCode}};
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openDtmf(p);
    showTab(w, tab);
    auto* text = control<QLineEdit>(w, qPrintable(box));
    text->setFocus();
    // Only DTMF symbols get through, with letters raised to upper case. Tracing "1a*#xZ9bcde": 1,
    // a→A, *, #, x dropped, Z dropped, 9, b→B, c→C, d→D and e dropped, giving "1A*#9BCD".
    QTest::keyClicks(text, "1a*#xZ9bcde");
    QCOMPARE(text->text(), QStringLiteral("1A*#9BCD"));
    // The stored code keeps the typed order but holds "*" as E and "#" as F, and is padded with
    // eight spaces to the full 16 characters.
    QCOMPARE((s.Config.Dtmf.*fields.at(field)).raw(), "1AEF9BCD" + std::string(8, ' '));
    // Ten more digits are typed but only eight fit, so "8" and "9" are dropped. The box reaches 16
    // characters and the stored code has no padding left.
    QTest::keyClicks(text, "0123456789");
    QCOMPARE(text->text().size(), 16);
    QCOMPARE((s.Config.Dtmf.*fields.at(field)).raw(), std::string("1AEF9BCD01234567"));
}

// Starts from a saved ID of "555". Each case selects all, types and leaves with Return, so every
// case replaces the whole box.
void DtmfFleetSyncTest::selfIdIsStoredWhenLeftAndATooShortOneIsRefusedOnce() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Dtmf.SelfId.set("555");
    SnapshotSaved(s);
    QWidget* w = openDtmf(p);
    showTab(w, 1);
    auto* self = control<QLineEdit>(w, "Text1(1)");
    QCOMPARE(self->text(), QStringLiteral("555"));
    struct Case {
        const char* typed;
        const char* shown; // after leaving the box
        bool refused;
    };
    // "12" is refused and the box falls back to the stored "555" with one error dialog. In "1a2b3"
    // the letters are dropped, leaving "123". Ten digits are taken in full.
    const Case cases[] = {
        {"12", "555", true},
        {"1a2b3", "123", false},
        {"0123456789", "0123456789", false},
        {"98765432109", "9876543210", false}, // the eleventh digit does not fit
    };
    for (const Case& c : cases) {
        // The dialog log is cleared per case, so the comparison below sees only the messages from
        // this case.
        p.dialogs().clear();
        self->setFocus();
        QTest::keyClick(self, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(self, c.typed);
        QTest::keyClick(self, Qt::Key_Return); // moves on as Tab
        QVERIFY(!self->hasFocus());
        QCOMPARE(self->text(), QString::fromLatin1(c.shown));
        // The stored field must match what the box shows after leaving, including after a refusal,
        // where both keep the earlier value.
        QCOMPARE(QString::fromStdString(FieldText(s.Config.Dtmf.SelfId)),
                 QString::fromLatin1(c.shown));
        QCOMPARE(p.dialogs().texts(), c.refused ? QStringList{"Invalid Data"} : QStringList{});
        // The first dialog is read only when one was expected, so a passing case never touches an
        // empty list.
        if (c.refused) QCOMPARE(p.dialogs().shown().front().icon, gui::Icon::Error);
    }
    // Escape takes back what was typed.
    self->setFocus();
    QTest::keyClicks(self, "77");
    QTest::keyClick(self, Qt::Key_Escape);
    // The text restored is the one stored by the last case, not the typed "77".
    QCOMPARE(self->text(), QStringLiteral("9876543210"));
}

// Here the short ID is never left before the write is triggered. The write itself has to notice
// the pending text, report it and stop.
void DtmfFleetSyncTest::aTooShortSelfIdStopsTheWrite() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openDtmf(p);
    showTab(w, 1);
    auto* self = control<QLineEdit>(w, "Text1(1)");
    self->setFocus();
    QTest::keyClick(self, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(self, "12");
    p.trigger("mnuWriteToRadio");
    // The wait lets any write that had started go on to ask its question, so the single dialog
    // checked below shows that none did.
    QTest::qWait(500); // past the link's write start timer
    // Said once, no question to write, the stored ID kept and shown.
    QCOMPARE(p.dialogs().texts(), QStringList{"Invalid Data"});
    // The state's starting ID "000" stays stored and is shown again in the box, and the saved
    // snapshot still matches.
    QCOMPARE(FieldText(s.Config.Dtmf.SelfId), std::string("000"));
    QCOMPARE(self->text(), QStringLiteral("000"));
    QVERIFY(IsUnchanged(s));
}

void DtmfFleetSyncTest::autodialCellsCreateChangeAndRemoveMemories() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openDtmf(p);
    showTab(w, 2);
    // Sixteen memory rows; column 0 numbers them, so the last row reads "16".
    QCOMPARE(grid(w)->rowCount(), 16);
    QCOMPARE(grid(w)->horizontalHeaderItem(1)->text(), QStringLiteral("Autodial Memory"));
    QCOMPARE(cell(w, 16, 0), QStringLiteral("16"));
    // Text3 is the shared cell editor. It is hidden until a cell is clicked.
    auto* editor = control<QLineEdit>(w, "Text3");
    QVERIFY(!editor->isVisible());

    // Visiting empty rows, and leaving them with Enter or Escape, stores nothing.
    clickCell(w, 3, 1);
    QVERIFY(editor->isVisible());
    QCOMPARE(focus(), editor);
    clickCell(w, 4, 1);
    QTest::keyClick(focus(), Qt::Key_Return);
    QTest::keyClick(focus(), Qt::Key_Escape);
    // Neither clicking another cell, Return on an empty row nor Escape creates a memory, so the
    // state still matches the saved one.
    QVERIFY(IsUnchanged(s));
    QCOMPARE(s.Config.AutodialCount, 0);

    // Typed codes create memories in the order they were first stored.
    clickCell(w, 5, 1);
    // Typing "1234" in row 5 and then clicking row 2 commits the code. The memory's Number is the
    // row number 5, not its list index.
    typeHere("1234");
    clickCell(w, 2, 1);
    QCOMPARE(s.Config.AutodialCount, 1);
    QCOMPARE(s.Config.AutodialList[0].Number, 5);
    // Unlike the code boxes, an autodial code is stored with a NUL after the digits and then
    // spaces: 4 + 1 + 11 = 16 bytes.
    QCOMPARE(s.Config.AutodialList[0].Code.raw(), std::string("1234\0           ", 16));
    QCOMPARE(cell(w, 5, 1), QStringLiteral("1234"));
    // "a" becomes "A" and "z" is dropped, just as in the code boxes.
    typeHere("a*#z");
    QCOMPARE(editor->text(), QStringLiteral("A*#"));
    QTest::keyClick(focus(), Qt::Key_Return); // stores and moves to the next row
    QCOMPARE(s.Config.AutodialCount, 2);
    // Row 2 becomes the second memory, with "*" and "#" stored as E and F.
    QCOMPARE(FieldText(s.Config.AutodialList[1].Code), std::string("AEF"));
    // currentRow is zero-based, so 2 here is one-based row 3, the row after the one just stored.
    QCOMPARE(grid(w)->currentRow(), 2);
    typeHere("9");
    QTest::keyClick(focus(), Qt::Key_Escape); // row 3: nothing
    QCOMPARE(s.Config.AutodialCount, 2);
    QCOMPARE(cell(w, 3, 1), QString());

    // Cleared, the memory goes and the later ones move up.
    clickCell(w, 5, 1);
    // Reopening row 5 shows its stored code fully selected, so a single Backspace empties it.
    QCOMPARE(editor->text(), QStringLiteral("1234"));
    QCOMPARE(editor->selectedText(), QStringLiteral("1234"));
    QTest::keyClick(focus(), Qt::Key_Backspace);
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(s.Config.AutodialCount, 1);
    // With row 5's memory removed, row 2's memory moves to index 0 and the count drops to 1.
    QCOMPARE(s.Config.AutodialList[0].Number, 2);
    QCOMPARE(cell(w, 5, 1), QString());
}

void DtmfFleetSyncTest::autodialCellStillBeingTypedIsCommittedBeforeAWrite() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openDtmf(p);
    showTab(w, 2);
    clickCell(w, 16, 1);
    typeHere("0123456789ABCD*#");
    // Text still in the editor is not stored yet; CommitPendingEdits stores it and reports
    // success.
    QCOMPARE(s.Config.AutodialCount, 0);
    QVERIFY(p.main().CommitPendingEdits());
    QCOMPARE(s.Config.AutodialCount, 1);
    // All 16 symbols fit exactly, with "*" and "#" stored as E and F and no padding.
    QCOMPARE(s.Config.AutodialList[0].Code.raw(), std::string("0123456789ABCDEF"));
}

void DtmfFleetSyncTest::fleetCellsClampFillTheOtherWithAllAndClear() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openFleetSync(p);
    QVERIFY(w);
    showTab(w, 1);
    struct Step {
        int row, column;
        const char* typed;
        const char* fleet; // the row's cells after leaving
        const char* id;
    };
    // Traced cell by cell: fleet "50" is raised to 100 and the empty id becomes "All". Id "5000"
    // is lowered to 4999. Fleet "200" is kept. On row 4, id "999" is raised to 1000 with fleet
    // "All". Typing "a" into that fleet leaves it at "All". Row 6 takes fleet 349 with id "All".
    const Step steps[] = {
        {1, 1, "50", "100", "All"},   {1, 2, "5000", "100", "4999"}, {1, 1, "200", "200", "4999"},
        {4, 2, "999", "All", "1000"}, {4, 1, "a", "All", "1000"},    {6, 1, "349", "349", "All"},
    };
    for (const Step& st : steps) {
        clickCell(w, st.row, st.column);
        typeHere(QString::fromLatin1(st.typed));
        QTest::keyClick(focus(), Qt::Key_Return);
        QCOMPARE(cell(w, st.row, 1), QString::fromLatin1(st.fleet));
        QCOMPARE(cell(w, st.row, 2), QString::fromLatin1(st.id));
    }
    QCOMPARE(s.Config.FleetCount, 3);
    QCOMPARE(s.Config.FleetList[0].Number, 1);
    // Stored values are the shown ones less the offsets: fleet 200 becomes 101 and id 4999 becomes
    // 4000.
    QCOMPARE(s.Config.FleetList[0].Fleet, 101);
    QCOMPARE(s.Config.FleetList[0].Id, 4000);
    // Row 4's "All" fleet is stored as 0, and its id 1000 as 1.
    QCOMPARE(s.Config.FleetList[1].Fleet, 0);
    QCOMPARE(s.Config.FleetList[1].Id, 1);
    // Clearing a cell clears the row and removes its entry; the later ones move up.
    clickCell(w, 1, 2);
    QTest::keyClick(focus(), Qt::Key_Backspace);
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(cell(w, 1, 1), QString());
    QCOMPARE(cell(w, 1, 2), QString());
    QCOMPARE(s.Config.FleetCount, 2);
    QCOMPARE(s.Config.FleetList[0].Number, 4);
    QCOMPARE(s.Config.FleetList[1].Number, 6);
    // Visiting a cell stores nothing.
    const RadioConfig before = s.Config;
    clickCell(w, 4, 1);
    clickCell(w, 8, 2);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QVERIFY(s.Config == before);
}

void DtmfFleetSyncTest::fleetCellTakesAllOrANumber() {
    RunningProgram p;
    QWidget* w = openFleetSync(p);
    showTab(w, 1);
    // Text1 edits both grid columns. Escape after each case discards the text, so row 3 stays
    // empty for the next case.
    auto* box = control<QLineEdit>(w, "Text1");
    struct Case {
        int column;
        const char* typed;
        const char* shown;
    };
    // The fleet column takes up to three digits and the id column up to four. Anything that is not
    // a digit is dropped, except a leading "A".
    const Case cases[] = {
        {1, "a12", "A"},     // nothing follows "A"
        {1, "12a", "12"},    // no "A" after digits
        {1, "12345", "123"}, // three digits in the fleet column
        {2, "12345", "1234"}, {2, "x-9.", "9"},
    };
    for (const Case& c : cases) {
        clickCell(w, 3, c.column);
        QCOMPARE(focus(), box);
        typeHere(QString::fromLatin1(c.typed));
        QCOMPARE(box->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(box, Qt::Key_Escape);
    }
    // "All" is replaced only as a whole.
    clickCell(w, 3, 1);
    // Storing "a" in row 3's fleet cell makes it "All". When the cell is reopened, a key typed at
    // the end cannot change "All", while one typed over the whole selection replaces it.
    typeHere("a");
    QTest::keyClick(box, Qt::Key_Return);
    clickCell(w, 3, 1);
    QCOMPARE(box->text(), QStringLiteral("All"));
    QTest::keyClick(box, Qt::Key_End);
    typeHere("5");
    QCOMPARE(box->text(), QStringLiteral("All"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeHere("5");
    QCOMPARE(box->text(), QStringLiteral("5"));
}

void DtmfFleetSyncTest::ownFleetAndIdCanBeSetAndCleared() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = openFleetSync(p);
    QCOMPARE(w->windowTitle(), QStringLiteral("FleetSync"));
    auto* fleet = control<QComboBox>(w, "Combo1(0)");
    auto* id = control<QComboBox>(w, "Combo1(1)");
    // Both own-identity lists start on a blank entry. Combo1(3) offers 6001 delay values.
    QCOMPARE(fleet->currentText(), QStringLiteral(" "));
    QCOMPARE(id->currentText(), QStringLiteral(" "));
    QCOMPARE(control<QComboBox>(w, "Combo1(2)")->currentText(), QStringLiteral("1200"));
    QCOMPARE(control<QComboBox>(w, "Combo1(3)")->currentText(), QStringLiteral("400"));
    QCOMPARE(control<QComboBox>(w, "Combo1(3)")->count(), 6001);
    QCOMPARE(control<QComboBox>(w, "Combo1(4)")->currentText(), QStringLiteral("10"));
    QVERIFY(control<QCheckBox>(w, "Check1")->isChecked());

    // Picking fleet 150 stores 51, which is the shown value less 99. It also fills the id with its
    // first value, shown as 1000 and stored as 1.
    QVERIFY(pick(fleet, "150"));
    QCOMPARE(s.Config.FleetSync.OwnFleet, 51);
    QCOMPARE(s.Config.FleetSync.OwnId, 1);
    QCOMPARE(id->currentText(), QStringLiteral("1000"));
    QVERIFY(pick(id, "1003"));
    QCOMPARE(s.Config.FleetSync.OwnId, 4);
    // The blank entries stay: the identity can be cleared again.
    QCOMPARE(id->itemText(0), QStringLiteral(" "));
    // Choosing the blank id clears the whole identity: fleet 255, id 0, and the fleet list goes
    // back to blank.
    QVERIFY(pick(id, " "));
    QCOMPARE(s.Config.FleetSync.OwnFleet, 255);
    QCOMPARE(s.Config.FleetSync.OwnId, 0);
    QCOMPARE(fleet->currentText(), QStringLiteral(" "));
    struct Case {
        const char* control;
        const char* entry;
        // The lambdas read different members and each has its own type, so std::function lets them
        // sit in one array.
        std::function<int(const FleetSyncSettings&)> field;
        int expected;
    };
    const Case cases[] = {
        {"Combo1(2)", "2400", [](const FleetSyncSettings& f) { return f.BaudRate; }, 1},
        {"Combo1(3)", "403", [](const FleetSyncSettings& f) { return f.TxModulationDelay; }, 403},
        {"Combo1(4)", "Off", [](const FleetSyncSettings& f) { return f.MessageModeTimer; }, 0},
        {"Combo1(4)", "3", [](const FleetSyncSettings& f) { return f.MessageModeTimer; }, 3},
    };
    for (const Case& c : cases) {
        QVERIFY2(pick(control<QComboBox>(w, c.control), QString::fromLatin1(c.entry)), c.entry);
        QCOMPARE(c.field(s.Config.FleetSync), c.expected);
    }
}

// Each list shows the stored value in brackets after the same conversion the list uses. For
// example, FirstDigitDelay 26 shows as "[2600]" because "2500" stores 25, and own fleet 252 shows
// as "[351]".
void DtmfFleetSyncTest::openingOnValuesTheListsDoNotOfferChangesNothing() {
    RunningProgram p;
    ProgramState& s = p.state();
    outOfRangeValues(s);
    QWidget* dtmf = openDtmf(p);
    QWidget* fleet = openFleetSync(p);
    struct Shown {
        QWidget* window;
        const char* control;
        const char* text;
    };
    const Shown shown[] = {
        {dtmf, "Combo1(0)", "[10]"},  {dtmf, "Combo2(0)", "[3]"},  {dtmf, "Combo2(3)", "[4]"},
        {dtmf, "Combo1(2)", "[2600]"}, {dtmf, "Combo1(6)", "[9]"},  {fleet, "Combo1(0)", "[351]"},
        {fleet, "Combo1(1)", "[999]"}, {fleet, "Combo1(2)", "[3]"}, {fleet, "Combo1(3)", "[7000]"},
        {fleet, "Combo1(4)", "[400]"},
    };
    for (const Shown& c : shown)
        QCOMPARE(control<QComboBox>(c.window, c.control)->currentText(), QString::fromUtf8(c.text));
    QCOMPARE(control<QLineEdit>(dtmf, "Text1(1)")->text(), QStringLiteral("12"));
    QCOMPARE(cell(fleet, 2, 1), QStringLiteral("[359]"));
    QCOMPARE(cell(fleet, 2, 2), QStringLiteral("[5004]"));
    // Visiting the cells and leaving everything: still nothing to save.
    showTab(fleet, 1);
    clickCell(fleet, 2, 1);
    clickCell(fleet, 2, 2);
    // Clicking the bracketed cells, committing and closing both windows must neither write the
    // state nor raise any dialog.
    QVERIFY(p.main().CommitPendingEdits());
    p.main().CloseCurAllWindows();
    QVERIFY(IsUnchanged(s));
    QVERIFY(p.dialogs().shown().empty());
}

// The settings are written before the window opens. Lists and boxes that stay invisible must still
// show the values they were loaded with.
void DtmfFleetSyncTest::theHiddenControlsAreLoaded() {
    RunningProgram p;
    ProgramState& s = p.state();
    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfPttId = 2;
    d.CallAlert = 1;
    d.ClearToTranspond = 1;
    d.StunType = 1;
    d.DecodeStunCode.set("98765", true);
    SnapshotSaved(s);
    QWidget* w = openDtmf(p);
    struct Shown {
        const char* control;
        const char* text;
    };
    for (const Shown& c : {Shown{"Combo1(6)", "EOT"}, Shown{"Combo2(2)", "Normal"},
                           Shown{"Combo3", "TX/RX Inhibit"}}) {
        auto* list = control<QComboBox>(w, c.control);
        // The control's name is the failure message, so a visible list is reported by name.
        QVERIFY2(!list->isVisible(), c.control);
        QCOMPARE(list->currentText(), QString::fromLatin1(c.text));
    }
    QVERIFY(control<QCheckBox>(w, "Check2")->isChecked());
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), QStringLiteral("98765"));
    QVERIFY(!control<QLineEdit>(w, "Text1(3)")->isVisible());
    QCOMPARE(control<QLabel>(w, "Label1(5)")->text(), QStringLiteral("Call Code"));
    QVERIFY(!control<QPushButton>(w, "CommandHelp")->isVisible());
    QVERIFY(IsUnchanged(s));
}

void DtmfFleetSyncTest::fleetSyncMenuEntryShowsOnlyWhenTheSettingsAskForIt() {
    {
        RunningProgram p;
        QVERIFY(!p.action("mnuFleetSync")->isVisible());
    }
    // The settings file is written into the program's home before start(), and the test relies on
    // it being read then with fleetSync=1.
    RunningProgram p("en_US", {}, false);
    p.home().write("language/mysetup.ini",
                   "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nfleetSync=1\r\n");
    p.start();
    QAction* entry = p.action("mnuFleetSync");
    QVERIFY(entry->isVisible());
    QVERIFY(entry->isEnabled());
    p.trigger("mnuFleetSync");
    QVERIFY(p.main().ChildWindow("FrmFleetSync"));
}

void DtmfFleetSyncTest::bothWindowsInChinese() {
    RunningProgram p("zh_CN");
    // The same window in Chinese also translates its list entries, labels and grid header, not
    // only its titles.
    QWidget* dtmf = openDtmf(p);
    QCOMPARE(dtmf->windowTitle(), QStringLiteral("DTMF(双音多频)"));
    auto* tabs = control<QTabWidget>(dtmf, "SSTab1");
    QCOMPARE(tabs->tabText(0), QStringLiteral("编码"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("自动拨号存储器"));
    QCOMPARE(control<QComboBox>(dtmf, "Combo1(4)")->itemText(3), QStringLiteral("3秒"));
    QCOMPARE(control<QComboBox>(dtmf, "Combo2(3)")->itemText(3), QStringLiteral("提示音+回复"));
    QCOMPARE(control<QLabel>(dtmf, "Label3(0)")->text(), QStringLiteral("传送ID信号的开始(BOT)"));
    QCOMPARE(grid(dtmf)->horizontalHeaderItem(0)->text(), QStringLiteral("编号"));
    QWidget* fleet = openFleetSync(p);
    QCOMPARE(fleet->windowTitle(), QStringLiteral("FleetSync(队列同步)"));
    QCOMPARE(control<QTabWidget>(fleet, "SSTab1")->tabText(1), QStringLiteral("队列表"));
    QCOMPARE(control<QComboBox>(fleet, "Combo1(4)")->itemText(0), QStringLiteral("关"));
    QCOMPARE(control<QLabel>(fleet, "Label1(0)")->text(), QStringLiteral("队列（自身）"));
    showTab(fleet, 1);
    // Typing "a" into a fleet cell shows "所有" in both cells, the Chinese text that takes the place
    // of "All", and still stores the fleet as 0.
    clickCell(fleet, 1, 1);
    typeHere("a");
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(cell(fleet, 1, 1), QStringLiteral("所有"));
    QCOMPARE(cell(fleet, 1, 2), QStringLiteral("所有"));
    QCOMPARE(p.state().Config.FleetList[0].Fleet, 0);
}

KORVEL_GUI_TEST_MAIN(DtmfFleetSyncTest)
#include "tst_dtmf_fleetsync.moc"
