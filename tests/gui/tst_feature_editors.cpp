// Function Setup, Key Setting and Scan Information in the running program:
// every list and box writes its field the moment the user changes it, opening
// a window never writes, and the rules that tie settings together (VOX, alert
// lock, band extension, priority mode, the channels of a group).
#include "editors/ChannelTable.h"
#include "editors/gui/EditorWindow.h"
#include "model/ModInitV.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

using Field = std::function<int(const ProgramState&)>;

// Opens a window from its menu entry; the window by its unit name.
QWidget* open(RunningProgram& p, const char* menu, const char* unit) {
    // The window is looked up by its unit name only after the menu entry has been triggered. A
    // missing window fails the running test, and the unit name goes into the failure text.
    p.trigger(QString::fromLatin1(menu));
    QWidget* w = p.main().ChildWindow(QString::fromLatin1(unit));
    if (!w) QTest::qFail(qPrintable(QStringLiteral("no window ") + unit), __FILE__, __LINE__);
    return w;
}

// Controls are found by object name anywhere under the window, including hidden ones. A missing
// name fails the running test and names the control.
template <typename T> T* control(QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c) QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
    return c;
}

// Picks an entry of a pick-only list with the arrow keys, as a user does.
bool pick(QComboBox* list, const QString& entry) {
    // The index comes from the entry's visible text, so cases name entries as a user reads them.
    // The bool result is wrapped in QVERIFY2 by every caller, so a failed pick stops the case
    // before its field is compared.
    return PickWithKeys(list, list->findText(entry));
}

void click(QWidget* w) {
    // A real mouse press, 8 pixels in from the left edge at half height. The box's own toggle and
    // signal path runs as it does for a user, instead of a direct setChecked.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// A document as a radio may give it: values the lists do not offer.
void radioValues(ProgramState& s) {
    OptionalFeatures& o = s.Config.Options;
    // TotTime 40 is an offered value, which the list shows as "600" below. It is the one ordinary
    // field among the unoffered ones, so it checks that offered and unoffered values load side by
    // side.
    o.TotTime = 40;
    o.TotWarning = 0;
    o.VoxLevel = 0;
    o.BatterySave = 7;
    o.CallResponse = 9;
    o.VoicePrompt = 3;
    o.PttIdMode = 5;
    o.Beep = 2;
    s.Extra.AlertUnlocked = 0;
    // Four key codes in brace order. The checks below show 9, 15 and 200 as bracketed entries on
    // the key window and kKeyNone as plain "None".
    s.Config.Keys = {9, 15, kKeyNone, 200};
    AddChannelAt(s, 1, 4, "435.00000");
    ScanSettings& sc = s.Config.Scan;
    sc.PriorityMode = 0;
    sc.RevertChannel = 2;
    sc.PriorityChannel[0] = 256; // none, as a radio gives it back
    sc.LookBackTimeA = 12;
    // This state becomes the baseline, so IsUnchanged holds right after this call, as the next
    // test checks before opening any window.
    SnapshotSaved(s);
}

} // namespace

// Each private slot is one QtTest test function. Each builds its own RunningProgram, so no state
// carries from one test to the next.
class FeatureEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void functionSetupListsAndBoxesStoreAtOnce();
    void functionSetupLoadsTheHiddenControls();
    void keysStoreTheFunctionCode();
    void scanListsStoreAtOnce();
    void openingOnValuesTheListsDoNotOfferChangesNothing();
    void unofferedValueIsReplacedOnlyByTheUsersPick();
    void voxOffKeepsItsValuesAndDisablesItsControls();
    void alertLockTakesTheAlertKeyOffEveryKey();
    void codeBoxTakesDtmfCharactersOnly();
    void bandExtensionShowsOnEveryBandButAppliesOnlyOnUhf();
    void untickingBandExtensionLowersTxAndTheGridShowsIt();
    void priorityModeRebuildsTheRevertList();
    void priorityChannelListsFollowTheChannelsOfTheirGroup();
    void removingTheLastChannelOfAGroupWithScanOpenStoresNone();
    void windowsComeBackInTheOtherLanguage();
};

void FeatureEditorsTest::functionSetupListsAndBoxesStoreAtOnce() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Options.VoxFunction = 1; // the VOX lists are usable
    QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
    struct ListCase {
        const char* control;
        const char* entry;
        Field field;
        int expected;
    };
    // Some cases share a field and pick the same list more than once, so each pick must overwrite
    // the one before: "600" stores 40, then "Off" 0, then "15" 1.
    const Field tot = [](const ProgramState& s) { return s.Config.Options.TotTime; };
    const Field delay = [](const ProgramState& s) { return s.Config.Options.VoxDelay; };
    // Stored codes are not the entry text. For the VOX delay, code = (seconds − 0.3) × 10, for
    // example "2.0" → 17 and "3.0" → 27.
    const ListCase lists[] = {
        {"Combo1(0)", "600", tot, 40},
        {"Combo1(0)", "Off", tot, 0},
        {"Combo1(0)", "15", tot, 1},
        {"Combo1(1)", "8", [](const ProgramState& s) { return s.Config.Options.TotWarning; }, 8},
        {"Combo1(2)", "9", [](const ProgramState& s) { return s.Config.Options.SquelchLevel; }, 9},
        {"Combo1(4)", "English", [](const ProgramState& s) { return s.Config.Options.VoicePrompt; },
         2},
        {"Combo1(8)", "240 Degree",
         [](const ProgramState& s) { return s.Config.Options.TailEliminationType; }, 3},
        {"Combo1(6)", "259.2 Hz",
         [](const ProgramState& s) { return s.Config.Options.NoSignalTailElimination; }, 2},
        {"Combo1(7)", "1:16", [](const ProgramState& s) { return s.Config.Options.BatterySave; },
         3},
        {"Combo3(0)", "9", [](const ProgramState& s) { return s.Config.Options.VoxLevel; }, 9},
        {"Combo3(1)", "3.0", delay, 27},
        {"Combo3(1)", "0.3", delay, 0},
        {"Combo3(1)", "2.0", delay, 17},
    };
    // Each field is compared right after its pick, with no close or commit in between, which is
    // what storing at once means here.
    for (const ListCase& c : lists) {
        QVERIFY2(pick(control<QComboBox>(w, c.control), QString::fromLatin1(c.entry)), c.entry);
        QCOMPARE(c.field(s), c.expected);
    }
    struct CheckCase {
        const char* control;
        Field field;
        int ticked, clear;
    };
    // The alert box stores the opposite of its tick (ticked → 0). The VOX on/off box comes last
    // because unticking it disables the other VOX boxes above it.
    const CheckCase checks[] = {
        {"Check1(4)", [](const ProgramState& s) { return s.Extra.AlertUnlocked; }, 0, 1},
        {"Check6", [](const ProgramState& s) { return s.Extra.BandExtension; }, 1, 0},
        {"Check2(1)", [](const ProgramState& s) { return s.Config.Options.CancelOperation; }, 1, 0},
        {"Check2(2)", [](const ProgramState& s) { return s.Config.Options.VoxProceedTone; }, 1, 0},
        {"Check2(0)", [](const ProgramState& s) { return s.Config.Options.VoxFunction; }, 1, 0},
    };
    // Each box is clicked twice from whatever state it opened in, so both directions are tested
    // without assuming the first tick. `was` decides which expectation comes first.
    for (const CheckCase& c : checks) {
        auto* box = control<QCheckBox>(w, c.control);
        const bool was = box->isChecked();
        click(box);
        QCOMPARE(c.field(s), was ? c.clear : c.ticked);
        click(box);
        QCOMPARE(c.field(s), was ? c.ticked : c.clear);
    }
}

void FeatureEditorsTest::functionSetupLoadsTheHiddenControls() {
    RunningProgram p;
    ProgramState& s = p.state();
    OptionalFeatures& o = s.Config.Options;
    o.MicSensitivity = 1;
    o.MicNoiseReduction = 2;
    o.CallResponse = 5;
    o.PttIdType = 1;
    o.PttIdMode = 2;
    o.Beep = 0;
    o.ScramblerActivation = 1;
    o.ResetAllowed = 1;
    o.FrequencyShow = 1;
    o.CloneMode = 1;
    o.Compander = 1;
    o.BotCode.set("123*");
    o.EotCode.set("#9");
    s.Extra.FunctionUnlocked = 0;
    // The baseline is taken after the fields are set, so the IsUnchanged at the end shows that
    // loading hidden controls wrote nothing back.
    SnapshotSaved(s);
    QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
    struct Shown {
        const char* control;
        const char* text;
    };
    // These lists are hidden, yet each still shows the text for its stored code, so the value is
    // held even though the user cannot see it.
    for (const Shown& c : {Shown{"Combo1(3)", "High"}, Shown{"Combo1(5)", "High Noise Reduction"},
                           Shown{"Combo4", "Vibration + Chord2"}, Shown{"Combo2(0)", "FleetSync"},
                           Shown{"Combo2(1)", "Both"}}) {
        auto* list = control<QComboBox>(w, c.control);
        QVERIFY2(!list->isVisible(), c.control);
        QCOMPARE(list->currentText(), QString::fromUtf8(c.text));
    }
    // Each box, hidden or not, must reflect its stored value. Beep 0 leaves Check1(1) clear.
    for (const auto& [name, ticked] :
         {std::pair{"Check1(1)", false}, std::pair{"Check1(2)", true}, std::pair{"Check1(5)", true},
          std::pair{"Check1(6)", true}, std::pair{"Check2(3)", true}, std::pair{"Check3", true},
          std::pair{"Check5", true}})
        QVERIFY2(control<QCheckBox>(w, name)->isChecked() == ticked, name);
    QCOMPARE(control<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("123*"));
    QCOMPARE(control<QLineEdit>(w, "Text1(1)")->text(), QStringLiteral("#9"));
    // Both code boxes serve PTT ID "Both".
    QVERIFY(control<QLineEdit>(w, "Text1(0)")->isEnabled());
    QVERIFY(control<QLineEdit>(w, "Text1(1)")->isEnabled());
    // These three controls stay hidden on this window.
    for (const char* name : {"Check1(0)", "Check4", "CommandHelp"})
        QVERIFY2(!control<QWidget>(w, name)->isVisible(), name);
    QVERIFY(IsUnchanged(s));
}

void FeatureEditorsTest::keysStoreTheFunctionCode() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* w = open(p, "mnuKeyAssignm", "FrmKeyAssignm");
    // The default document: PF2 is "Squelch Off", the others have no assignment.
    QCOMPARE(control<QComboBox>(w, "Combo1(0)")->currentText(), QStringLiteral("None"));
    QCOMPARE(control<QComboBox>(w, "Combo1(1)")->currentText(), QStringLiteral("Squelch Off"));
    QCOMPARE(s.Config.Keys.KeyPf1, kKeyNone); // shown as "None", still as stored
    // Lists differ in size: the PF1 list offers 11 entries and Combo1(4) offers 16.
    QCOMPARE(ComboEntries(control<QComboBox>(w, "Combo1(0)")).size(), 11);
    QCOMPARE(ComboEntries(control<QComboBox>(w, "Combo1(4)")).size(), 16);
    struct Case {
        const char* control;
        const char* entry;
        i16 KeyAssignment::*field;
        int code;
    };
    // Picking "None" stores 0. A key nobody touched keeps the value it held, as the kKeyNone check
    // above shows.
    const Case cases[] = {
        {"Combo1(0)", "Call 2", &KeyAssignment::KeyPf1, 12},
        {"Combo1(1)", "Power Change", &KeyAssignment::KeyPf2, 13},
        {"Combo1(2)", "Current Channel Power Inquiry", &KeyAssignment::KeyPf1Long, 3},
        {"Combo1(3)", "Check Power", &KeyAssignment::KeyPf2Long, 7},
        {"Combo1(3)", "None", &KeyAssignment::KeyPf2Long, 0},
    };
    for (const Case& c : cases) {
        QVERIFY2(pick(control<QComboBox>(w, c.control), QString::fromLatin1(c.entry)), c.entry);
        // The member pointer chooses the field, and the brace cast turns the i16 into an int so
        // both QCOMPARE arguments have the same type.
        QCOMPARE(int{s.Config.Keys.*c.field}, c.code);
    }
}

void FeatureEditorsTest::scanListsStoreAtOnce() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Scan.PriorityMode = 1; // look-back times usable
    QWidget* w = open(p, "mnuScanInfo", "FrmScanInfo");
    struct Case {
        const char* control;
        const char* entry;
        i16 ScanSettings::*field;
        int expected;
    };
    // The mode is picked last. Until then it stays 1, where the look-back lists are enabled and
    // the revert list offers all four entries.
    const Case cases[] = {
        {"Combo1(2)", "5.0", &ScanSettings::LookBackTimeA, 8},
        {"Combo1(3)", "1.5", &ScanSettings::LookBackTimeB, 1},
        {"Combo1(4)", "Priority+Talk Back", &ScanSettings::RevertChannel, 3},
        {"Combo1(5)", "3.0", &ScanSettings::DropoutDelayTime, 4},
        {"Combo1(6)", "1.0", &ScanSettings::TxDwellTime, 0},
        {"Combo1(0)", "Selected", &ScanSettings::PriorityMode, 2},
    };
    for (const Case& c : cases) {
        QVERIFY2(pick(control<QComboBox>(w, c.control), QString::fromLatin1(c.entry)), c.entry);
        QCOMPARE(int{s.Config.Scan.*c.field}, c.expected);
    }
}

void FeatureEditorsTest::openingOnValuesTheListsDoNotOfferChangesNothing() {
    RunningProgram p;
    ProgramState& s = p.state();
    radioValues(s);
    // Checks the baseline before any window opens, so a failure at the next IsUnchanged can only
    // come from opening.
    QVERIFY(IsUnchanged(s));
    QWidget* opt = open(p, "mnuOptFeature", "FrmOptFeatures");
    QWidget* keys = open(p, "mnuKeyAssignm", "FrmKeyAssignm");
    QWidget* scan = open(p, "mnuScanInfo", "FrmScanInfo");
    // Opening three windows on unoffered values writes nothing.
    QVERIFY(IsUnchanged(s));
    struct Shown {
        QWidget* window;
        const char* control;
        const char* text;
    };
    // An unoffered value shows in square brackets. It carries its name where the window has one
    // ([Russian] for VoicePrompt 3, [Priority] under mode None) and the raw number otherwise ([7],
    // [200]).
    const Shown shown[] = {
        {opt, "Combo1(0)", "600"},
        {opt, "Combo1(1)", "[0]"},
        {opt, "Combo3(0)", "[0]"},
        {opt, "Combo1(7)", "[7]"},
        {opt, "Combo4", "[9]"},
        {opt, "Combo1(4)", "[Russian]"},
        {opt, "Combo2(1)", "[5]"},
        {keys, "Combo1(0)", "[Interference Channel Momentarily Delete]"},
        {keys, "Combo1(1)", "[Alert Key]"}, // opening does not purge the alert key
        {keys, "Combo1(2)", "None"},
        {keys, "Combo1(3)", "[200]"},
        {scan, "Combo1(4)", "[Priority]"}, // mode None offers no "Priority"
        {scan, "Combo1(7)", "[None]"},
        {scan, "Combo1(2)", "[12]"},
    };
    for (const Shown& c : shown)
        QCOMPARE(control<QComboBox>(c.window, c.control)->currentText(), QString::fromUtf8(c.text));
    // Beep 2 is neither 0 nor 1, so the box is partly checked rather than forced to a side.
    QCOMPARE(control<QCheckBox>(opt, "Check1(1)")->checkState(), Qt::PartiallyChecked);
    // Nothing typed into a box, no window closed: still nothing to save.
    p.main().CommitPendingEdits();
    p.main().CloseCurAllWindows();
    // Neither the commit nor closing every window wrote a value.
    QVERIFY(IsUnchanged(s));
}

void FeatureEditorsTest::unofferedValueIsReplacedOnlyByTheUsersPick() {
    RunningProgram p;
    ProgramState& s = p.state();
    radioValues(s);
    QWidget* keys = open(p, "mnuKeyAssignm", "FrmKeyAssignm");
    auto* pf1 = control<QComboBox>(keys, "Combo1(0)");
    // Moving onto the marked entry and back to it stores nothing ...
    QVERIFY(pick(pf1, "Monitor"));
    // Picking "Monitor" stores 2.
    QCOMPARE(s.Config.Keys.KeyPf1, 2);
    // ... and once another value is stored, the marked entry is gone.
    QCOMPARE(pf1->count(), 11);
    QVERIFY(!ComboEntries(pf1).contains("[Interference Channel Momentarily Delete]"));
    QWidget* opt = open(p, "mnuOptFeature", "FrmOptFeatures");
    auto* beep = control<QCheckBox>(opt, "Check1(1)");
    // QTest sends the key straight to the widget, so the space toggle reaches the box even though
    // it is hidden.
    beep->setFocus();
    QTest::keyClick(beep, Qt::Key_Space); // the hidden box, as a keyboard user would reach it
    // From partly checked, the user's toggle goes to Checked and stores 1 in place of 2.
    QCOMPARE(s.Config.Options.Beep, 1);
    QCOMPARE(beep->checkState(), Qt::Checked);
}

void FeatureEditorsTest::voxOffKeepsItsValuesAndDisablesItsControls() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Options.VoxFunction = 1;
    s.Config.Options.VoxLevel = 5;
    s.Config.Options.VoxDelay = 10;
    s.Config.Options.CancelOperation = 1;
    QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
    // These four controls depend on the VOX on/off box.
    const char* voxControls[] = {"Combo3(0)", "Combo3(1)", "Check2(1)", "Check2(2)"};
    for (const char* name : voxControls)
        QVERIFY2(control<QWidget>(w, name)->isEnabled(), name);
    click(control<QCheckBox>(w, "Check2(0)"));
    QCOMPARE(s.Config.Options.VoxFunction, 0);
    for (const char* name : voxControls)
        QVERIFY2(!control<QWidget>(w, name)->isEnabled(), name);
    // Unticking VOX only disables the dependent controls; their stored values stay as they were.
    QCOMPARE(s.Config.Options.VoxLevel, 5);
    QCOMPARE(s.Config.Options.VoxDelay, 10);
    QCOMPARE(s.Config.Options.CancelOperation, 1);
    // VoxDelay 10 shows as "1.3": 0.3 + 10 / 10, the same mapping as the picks in the first test.
    QCOMPARE(control<QComboBox>(w, "Combo3(1)")->currentText(), QStringLiteral("1.3"));
}

void FeatureEditorsTest::alertLockTakesTheAlertKeyOffEveryKey() {
    // Run once without and once with the key window open. The stored keys must change either way,
    // and an open window must also redraw its lists.
    for (const bool keyWindowOpen : {false, true}) {
        RunningProgram p;
        ProgramState& s = p.state();
        s.Extra.AlertUnlocked = 1;
        // Code 15 is what the key window shows as "[Alert Key]" in the radio-values test. The lone
        // 2 is "Monitor".
        s.Config.Keys = {15, 2, 15, 15};
        QWidget* keys = keyWindowOpen ? open(p, "mnuKeyAssignm", "FrmKeyAssignm") : nullptr;
        QWidget* opt = open(p, "mnuOptFeature", "FrmOptFeatures");
        click(control<QCheckBox>(opt, "Check1(4)"));
        QCOMPARE(s.Extra.AlertUnlocked, 0);
        // Every 15 becomes 0, and the 2 stays.
        QCOMPARE(s.Config.Keys, (KeyAssignment{0, 2, 0, 0}));
        if (keys) {
            QCOMPARE(control<QComboBox>(keys, "Combo1(0)")->currentText(), QStringLiteral("None"));
            QCOMPARE(control<QComboBox>(keys, "Combo1(1)")->currentText(),
                     QStringLiteral("Monitor"));
        }
        // Unlocking gives nothing back.
        click(control<QCheckBox>(opt, "Check1(4)"));
        QCOMPARE(s.Extra.AlertUnlocked, 1);
        QCOMPARE(s.Config.Keys, (KeyAssignment{0, 2, 0, 0}));
    }
}

void FeatureEditorsTest::codeBoxTakesDtmfCharactersOnly() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Options.PttIdMode = 0; // BOT: the BOT box is usable, the EOT box is not
    s.Config.Options.BotCode.set("");
    QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
    auto* bot = control<QLineEdit>(w, "Text1(0)");
    QVERIFY(bot->isEnabled());
    QVERIFY(!control<QLineEdit>(w, "Text1(1)")->isEnabled());
    // Lower case a is upper-cased, '*' and '#' are kept, and 'x' is dropped, and the box text
    // matches what is stored.
    QTest::keyClicks(bot, "a*#x");
    QCOMPARE(bot->text(), QStringLiteral("A*#"));
    // The stored field is padded with spaces to 16 characters.
    QCOMPARE(s.Config.Options.BotCode.raw(), std::string("A*#") + std::string(13, ' '));
    // In the appended input, 'e' is dropped while b, c, d and D are kept. The field fills at 16:
    // "A*#" + "BCDD" + "012345678", and the remaining digits are lost.
    QTest::keyClicks(bot, "bcdeD0123456789999");
    QCOMPARE(s.Config.Options.BotCode.raw(), std::string("A*#BCDD012345678"));
}

void FeatureEditorsTest::bandExtensionShowsOnEveryBandButAppliesOnlyOnUhf() {
    // On each band the box loads ticked, but only band 2 allows changing it.
    for (const int band : {0, 1, 2}) {
        RunningProgram p;
        ProgramState& s = p.state();
        s.BandText = BandTextOf(band);
        SetBandLimits(s);
        s.Extra.BandExtension = 1;
        QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
        auto* box = control<QCheckBox>(w, "Check6");
        QVERIFY(box->isChecked());
        QCOMPARE(box->isEnabled(), band == 2);
    }
}

void FeatureEditorsTest::untickingBandExtensionLowersTxAndTheGridShowsIt() {
    RunningProgram p;
    ProgramState& s = p.state();
    p.main().CloseCurAllWindows();
    s.Config.ChannelCount = 0;
    s.Extra.BandExtension = 1;
    AddChannelAt(s, 1, 1, "500.00000");
    // With band extension on, the transmit frequency is raised above the receive one to 510.
    ApplyChannelEdit(s, 1, 1, 2, "510.00000", false);
    p.main().ShowChannelGrid();
    auto* grid = p.main().ChildWindow("frmCommChInfo")->findChild<QTableWidget*>("MSFlexGrid1");
    // Grid column 2 shows the transmit frequency.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("510.00000"));
    QWidget* w = open(p, "mnuOptFeature", "FrmOptFeatures");
    click(control<QCheckBox>(w, "Check6"));
    QCOMPARE(s.Extra.BandExtension, 0);
    // Unticking lowers transmit from 510 to 480 while receive stays at 500. The stored text has 8
    // digits and no point, unlike the grid's "480.00000".
    QCOMPARE(FieldText(s.Config.channel(1).TxFreq), std::string("48000000"));
    QCOMPARE(FieldText(s.Config.channel(1).RxFreq), std::string("50000000"));
    // The open grid shows the new value without being reopened.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("480.00000"));
}

void FeatureEditorsTest::priorityModeRebuildsTheRevertList() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.Scan.PriorityMode = 1;
    // 3 is "Priority+Talk Back", per the scan pick cases.
    s.Config.Scan.RevertChannel = 3;
    QWidget* w = open(p, "mnuScanInfo", "FrmScanInfo");
    auto* mode = control<QComboBox>(w, "Combo1(0)");
    auto* revert = control<QComboBox>(w, "Combo1(4)");
    QCOMPARE(ComboEntries(revert),
             (QStringList{"Selected", "Selected+Talk Back", "Priority", "Priority+Talk Back"}));
    QVERIFY(control<QComboBox>(w, "Combo1(2)")->isEnabled());
    // With mode None the revert list keeps only the Selected entries. The talk-back half carries
    // over, so 3 becomes 1 and is stored at once.
    QVERIFY(pick(mode, "None"));
    QCOMPARE(ComboEntries(revert), (QStringList{"Selected", "Selected+Talk Back"}));
    QCOMPARE(revert->currentText(), QStringLiteral("Selected+Talk Back"));
    QCOMPARE(s.Config.Scan.RevertChannel, 1);
    // Mode None disables both look-back lists.
    QVERIFY(!control<QComboBox>(w, "Combo1(2)")->isEnabled());
    QVERIFY(!control<QComboBox>(w, "Combo1(3)")->isEnabled());
    QVERIFY(pick(revert, "Selected"));
    QCOMPARE(s.Config.Scan.RevertChannel, 0);
    // Mode Selected offers only the Priority entries. "Selected" (0) becomes "Priority" (2), so
    // talk-back off carries over.
    QVERIFY(pick(mode, "Selected"));
    QCOMPARE(ComboEntries(revert), (QStringList{"Priority", "Priority+Talk Back"}));
    QCOMPARE(revert->currentText(), QStringLiteral("Priority"));
    QCOMPARE(s.Config.Scan.RevertChannel, 2);
    QVERIFY(control<QComboBox>(w, "Combo1(2)")->isEnabled());
}

void FeatureEditorsTest::priorityChannelListsFollowTheChannelsOfTheirGroup() {
    RunningProgram p;
    ProgramState& s = p.state();
    s.Config.ChannelCount = 0;
    // Channels are added out of numeric order, so the group lists are built from channel data, not
    // insertion order.
    for (int number : {20, 17, 18, 3})
        AddChannel(s, number, "435.00000");
    s.Config.Scan.PriorityMode = 1;
    // 255 in the later slots; groups 1 and 2 hold 3 and 4.
    s.Config.Scan.PriorityChannel = {3, 4, 255, 255, 255, 255, 255, 255};
    SnapshotSaved(s);
    QWidget* w = open(p, "mnuScanInfo", "FrmScanInfo");
    auto* group1 = control<QComboBox>(w, "Combo1(7)");
    auto* group2 = control<QComboBox>(w, "Combo1(8)");
    auto* group3 = control<QComboBox>(w, "Combo1(9)");
    QVERIFY(group1->isVisible());
    QVERIFY(!group2->isVisible());
    // The second group's list is hidden, yet it is filled, enabled and set to its stored 4.
    QCOMPARE(ComboEntries(group2), (QStringList{"1", "2", "4"}));
    QCOMPARE(group2->currentText(), QStringLiteral("4"));
    QVERIFY(group2->isEnabled());
    // A group with no channels gets an empty, disabled list.
    QVERIFY(ComboEntries(group3).isEmpty());
    QVERIFY(!group3->isEnabled());
    QCOMPARE(control<QLabel>(w, "Label1(8)")->text(), QStringLiteral("Priority Channel 2"));
    // Filling all the group lists stored nothing.
    QVERIFY(IsUnchanged(s));
    // Mode Selected: the lists are there but not for choosing.
    QVERIFY(pick(control<QComboBox>(w, "Combo1(0)"), "Selected"));
    QVERIFY(!group1->isEnabled());
}

void FeatureEditorsTest::removingTheLastChannelOfAGroupWithScanOpenStoresNone() {
    RunningProgram p;
    ProgramState& s = p.state();
    p.main().CloseCurAllWindows();
    s.Config.ChannelCount = 0;
    AddChannelAt(s, 1, 3, "435.00000");
    AddChannelAt(s, 1, 6, "436.00000");
    s.Config.Scan.PriorityMode = 1;
    // The priority is the channel deleted first below.
    s.Config.Scan.PriorityChannel[0] = 6;
    p.main().ShowChannelGrid();
    QWidget* scan = open(p, "mnuScanInfo", "FrmScanInfo");
    auto* group1 = control<QComboBox>(scan, "Combo1(7)");
    QCOMPARE(ComboEntries(group1), (QStringList{"3", "6"}));
    // Delete row 6, then row 3, from the grid's Channel Edit menu.
    auto* grid = p.main().ChildWindow("frmCommChInfo");
    auto* table = grid->findChild<QTableWidget*>("MSFlexGrid1");
    // The channel menu is triggered before each delete, and row − 1 turns a channel number into
    // the grid's zero-based row. Deleting 6 first removes the priority channel while 3 is still
    // left.
    for (const int row : {6, 3}) {
        p.trigger("mnuChannelInfo");
        table->setCurrentCell(row - 1, 1);
        p.trigger("MnuCHDelete");
    }
    QCOMPARE(s.Config.ChannelCount, 0);
    // Once the group is empty, the scan window, still open, stores kNoPriorityChannel.
    QCOMPARE(s.Config.Scan.PriorityChannel[0], kNoPriorityChannel);
    // The emptied list is cleared and disabled.
    QVERIFY(ComboEntries(group1).isEmpty());
    QVERIFY(!group1->isEnabled());
}

void FeatureEditorsTest::windowsComeBackInTheOtherLanguage() {
    RunningProgram p("zh_CN");
    ProgramState& s = p.state();
    // These codes have entries named in the default-language cases ("English" for VoicePrompt 2,
    // "Selected+Talk Back" for revert 1), so the checks below compare their translated text.
    s.Config.Options.VoicePrompt = 2;
    s.Config.Keys.KeyPf1 = 3;
    s.Config.Scan.RevertChannel = 1;
    QWidget* opt = open(p, "mnuOptFeature", "FrmOptFeatures");
    QCOMPARE(opt->windowTitle(), QStringLiteral("功能设定"));
    QCOMPARE(control<QComboBox>(opt, "Combo1(4)")->currentText(), QStringLiteral("英文"));
    QCOMPARE(control<QLabel>(opt, "Label1(0)")->text(), QStringLiteral("超时定时器(TOT)[秒]"));
    // The translated button text keeps its &C shortcut.
    QCOMPARE(control<QPushButton>(opt, "CommandClose")->text(), QStringLiteral("关闭(&C)"));
    QWidget* keys = open(p, "mnuKeyAssignm", "FrmKeyAssignm");
    QCOMPARE(keys->windowTitle(), QStringLiteral("键设定"));
    // Code 3 is the entry "Current Channel Power Inquiry" in the default-language key cases.
    QCOMPARE(control<QComboBox>(keys, "Combo1(0)")->currentText(),
             QStringLiteral("当前信道功率查询"));
    QWidget* scan = open(p, "mnuScanInfo", "FrmScanInfo");
    QCOMPARE(scan->windowTitle(), QStringLiteral("扫描信息"));
    QCOMPARE(control<QComboBox>(scan, "Combo1(4)")->currentText(), QStringLiteral("选定+当前通话"));
}

KORVEL_GUI_TEST_MAIN(FeatureEditorsTest)
#include "tst_feature_editors.moc"
