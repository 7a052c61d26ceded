// The factory test-data window in the running program, in test mode: the box
// rule as the user types, the window's own copy of the values with Load, Save,
// OK and Cancel, the file dialogs, and the .ted file that rides beside a saved
// document. Outside test mode the window cannot be reached.
#include "support/RunningProgram.h"
#include "testmode/TestMode.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

// The program started on a folder whose TestData.ini holds the marker (or not).
struct Program {
    // Writes TestData.ini holding the marker before p.start(), so the file is in place when the
    // program starts; with testMode false no file is written and the program starts outside test
    // mode.
    explicit Program(bool testMode = true, const std::string& locale = "en_US")
        : p(locale, {}, false) {
        if (testMode)
            p.home().write("TestData.ini",
                           QByteArray::fromStdString(std::string(TestModeMarker())));
        p.start();
    }
    ProgramState& s() { return p.state(); }
    // Files the test writes, and the paths it feeds to the scripted file dialogs, are built from
    // the program's home folder.
    QString path(const QString& name) { return p.home().base(name); }
    RunningProgram p;
};

// The open test-data window and what a user does in it.
struct Window {
    QWidget* w;
    QLineEdit* box(int entry) const {
        // Each entry's box is found by the object name Text1(n). The lookup yields null when no
        // such box exists, and shown() dereferences it, so boxes 0 to 13 must all exist.
        return w->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(entry));
    }
    QStringList shown() const {
        QStringList out;
        // Reads all 14 boxes, including the hidden rows 12 and 13. TestValues has 16 entries, and
        // entries 14 and 15 have no box.
        for (int i = 0; i < 14; ++i)
            out << box(i)->text();
        return out;
    }
    // Types into the box after selecting its text, keys one by one.
    void type(int entry, const QString& keys) const {
        QLineEdit* b = box(entry);
        b->setFocus();
        // Ctrl+A selects the whole text so the keys replace it. With no keys, Backspace deletes
        // the selection, which is how the "everything deleted" row leaves the box empty before the
        // rule puts "0" back.
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        if (keys.isEmpty()) QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, keys);
    }
    void click(const char* button) const {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

// Opens the window from its menu entry and lets `act` work it; a window
// `act` leaves open is cancelled.
void withWindow(RunningProgram& p, const std::function<void(Window&)>& act) {
    // The menu action name and the window's unit name identify which modal window to run.
    WithModalWindow(p, "mnuTestData", "FrmTestData", [&](QWidget* w) {
        Window win{w};
        act(win);
    });
}

// The 32 bytes of a .ted file: 16 little-endian 16-bit values.
QByteArray tedBytes(const TestValues& v) {
    QByteArray out;
    for (i16 x : v) {
        // Casting to uint16 keeps the two's-complement bits, so -2 becomes 0xFFFE and is written
        // FE FF, low byte first.
        const auto u = static_cast<std::uint16_t>(x);
        out.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return out;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, so a comparison against expected bytes fails
    // instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestDataTest : public QObject {
    Q_OBJECT
private slots:
    void boxRuleAsTheUserTypes_data();
    void boxRuleAsTheUserTypes();
    void openingShowsValuesCorrectedAndOkTakesThem();
    void cancelChangesNothing();
    void loadAndSaveUseTheWindowsCopy();
    void saveProposesTheSidecarAndRefusesADataFile();
    void cancelledFileDialogsChangeNothing();
    void documentSaveAndOpenCarryTheSidecar();
    void onlyInTestMode();
    void captionsInChinese();
};

// Columns are the box index, the keys typed, the text the box then shows, and the entry's value
// after OK. Box 1 caps at FF (1FF shows FF, 255); boxes 3 and 8 cap at 400 (401 and FFF show 400,
// 1024; 3FF stays 1023); a leading 0 is dropped (0A shows A, 10); 1g2 keeps 12, which is 0x12 =
// 18.
void TestDataTest::boxRuleAsTheUserTypes_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("0 then A") << 0 << "0A"
                              << "A" << 10;
    QTest::newRow("everything deleted") << 0 << ""
                                        << "0" << 0;
    QTest::newRow("1FF in PowerH") << 1 << "1FF"
                                   << "FF" << 255;
    QTest::newRow("3FF in VDV stays") << 3 << "3FF"
                                      << "3FF" << 1023;
    QTest::newRow("401 in VDV") << 3 << "401"
                                << "400" << 1024;
    QTest::newRow("FFF in DTX") << 8 << "FFF"
                                << "400" << 1024;
    QTest::newRow("lower case becomes upper") << 11 << "c"
                                              << "C" << 12;
    QTest::newRow("other letters are dropped") << 4 << "1g2"
                                               << "12" << 18;
    QTest::newRow("three digits at most") << 3 << "1234"
                                          << "123" << 0x123;
}

void TestDataTest::boxRuleAsTheUserTypes() {
    QFETCH(int, entry);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, value);
    Program program;
    // Seeding 7 makes every expected value differ from the start. In particular, the 0 of the
    // "everything deleted" row must come from typing.
    program.s().TestData[static_cast<std::size_t>(entry)] = 7;
    withWindow(program.p, [&](Window& w) {
        w.type(entry, keys);
        QCOMPARE(w.box(entry)->text(), shown);
        // Enter moves on, as Tab does.
        QTest::keyClick(w.box(entry), Qt::Key_Return);
        QVERIFY(!w.box(entry)->hasFocus());
        w.click("CommandOK");
    });
    // int{} widens the i16 entry so QCOMPARE sees the same type on both sides.
    QCOMPARE(int{program.s().TestData[static_cast<std::size_t>(entry)]}, value);
}

void TestDataTest::openingShowsValuesCorrectedAndOkTakesThem() {
    Program program;
    ProgramState& s = program.s();
    // Each out-of-range value is shown corrected: -5 in box 0 shows 0; 300 in boxes 1 and 12 shows
    // FF; 2000 in box 3 and 1024 in box 8 show 400. Entries 14 and 15 (7 and -3) have no box.
    s.TestData = {-5, 300, 12, 2000, 4, 5, 6, 7, 1024, 9, 10, 11, 300, 13, 7, -3};
    withWindow(program.p, [&](Window& w) {
        QCOMPARE(w.shown(), (QStringList{"0", "FF", "C", "400", "4", "5", "6", "7", "400", "9", "A",
                                         "B", "FF", "D"}));
        // Rows 12 and 13 are hidden and disabled.
        QVERIFY(!w.box(12)->isVisible() && !w.box(12)->isEnabled());
        // Checking that box 11 is visible confirms the hiding stops at rows 12 and 13.
        QVERIFY(!w.box(13)->isVisible() && w.box(11)->isVisible());
        w.click("CommandOK");
    });
    // OK takes all 16 entries: the corrected ones, and 14 and 15 as they were.
    const TestValues expected = {0, 255, 12, 1024, 4, 5, 6, 7, 1024, 9, 10, 11, 255, 13, 7, -3};
    QVERIFY(s.TestData == expected);
}

void TestDataTest::cancelChangesNothing() {
    Program program;
    ProgramState& s = program.s();
    s.TestData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const TestValues before = s.TestData;
    withWindow(program.p, [&](Window& w) {
        // Both edits are inside the boxes' ranges, so only Cancel can explain why they are lost.
        w.type(0, "AB");
        w.type(3, "200");
        w.click("CommandCancel");
    });
    QVERIFY(s.TestData == before);
}

void TestDataTest::loadAndSaveUseTheWindowsCopy() {
    Program program;
    ProgramState& s = program.s();
    const TestValues before = s.TestData;
    // Entries 14 and 15 (0x1234 and -2) have no box. Seeing them arrive after Load and OK shows
    // that the window's copy holds all 16 values, not only the shown ones.
    const TestValues inFile = {0x11,  0x22, 0x33, 0x3FF, 0x44, 0x55, 0x66,   0x77,
                               0x100, 0x88, 0x99, 0xAA,  0xBB, 0xCC, 0x1234, -2};
    const QString loaded = program.path("factory.ted");
    const QString saved = program.path("copy.ted");
    writeFile(loaded, tedBytes(inFile));
    // The scripted dialogs answer in queue order: the first answer goes to Load's open dialog, the
    // second to Save's.
    program.p.dialogs().chooseFile(loaded);
    program.p.dialogs().chooseFile(saved);
    withWindow(program.p, [&](Window& w) {
        w.click("Command1(0)"); // Load
        QCOMPARE(w.shown(), (QStringList{"11", "22", "33", "3FF", "44", "55", "66", "77", "100",
                                         "88", "99", "AA", "BB", "CC"}));
        QVERIFY(s.TestData == before); // only OK hands the values over
        w.type(1, "2A");
        w.click("Command1(1)"); // Save
        QVERIFY(s.TestData == before);
        w.click("CommandOK");
    });
    TestValues expected = inFile;
    expected[1] = 0x2A;
    // The saved file is the loaded values with box 1 changed to 0x2A, including the unseen entries
    // 14 and 15.
    QCOMPARE(readFile(saved), tedBytes(expected));
    QVERIFY(s.TestData == expected);
    // One filter is recorded per file dialog shown, here one for Load and one for Save.
    QCOMPARE(program.p.dialogs().filters,
             (QStringList{"Test Data File (*.ted)", "Test Data File (*.ted)"}));
    QVERIFY(program.p.dialogs().shown().empty());
}

void TestDataTest::saveProposesTheSidecarAndRefusesADataFile() {
    Program program;
    ProgramState& s = program.s();
    ScriptedDialogs& dialogs = program.p.dialogs();
    // A saved document: its test-data file is what Save proposes.
    const QString document = program.path("radio1.dat");
    // Save As on the document makes it the current document, which gives the test-data Save a name
    // to propose.
    dialogs.chooseFile(document);
    program.p.trigger("mnuFileSaveAs");
    QCOMPARE(QString::fromStdString(s.DocumentPath), document);
    const QByteArray config = readFile(document);
    // Only the size is checked here. The bytes are kept to prove below that the refused save left
    // them alone.
    QCOMPARE(config.size(), 2019);

    // The first test-data Save is answered with the document itself and must be refused. The
    // second is answered with a path in a missing folder and must fail.
    dialogs.chooseFile(document); // the user insists on the configuration file
    dialogs.chooseFile(program.path("folder-that-is-not-there/x.ted"));
    withWindow(program.p, [&](Window& w) {
        w.type(0, "5");
        w.click("Command1(1)");
        w.click("Command1(1)");
    });
    // The first preset belongs to Save As. Both test-data saves propose the document's name with
    // .ted beside it.
    QCOMPARE(dialogs.savePresets().mid(1),
             (QStringList{program.path("radio1.ted"), program.path("radio1.ted")}));
    QCOMPARE(readFile(document), config); // not a byte of it changed
    QCOMPARE(dialogs.shown().size(), std::size_t{2});
    QCOMPARE(dialogs.shown()[0].icon, gui::Icon::Error);
    QCOMPARE(dialogs.shown()[0].text,
             "cannot write the test data to " + document +
                 ": it is a configuration file, which test data would damage; save them in a "
                 ".ted file");
    QCOMPARE(dialogs.shown()[1].icon, gui::Icon::Error);
    // Only the start of this message is fixed; on failure the whole text is printed.
    QVERIFY2(dialogs.shown()[1].text.startsWith("cannot write the test data to " +
                                                program.path("folder-that-is-not-there/x.ted") +
                                                ": the folder"),
             qPrintable(dialogs.shown()[1].text));
}

void TestDataTest::cancelledFileDialogsChangeNothing() {
    Program program;
    ProgramState& s = program.s();
    s.TestData[0] = 0x12;
    const TestValues before = s.TestData;
    // std::nullopt answers a file dialog as cancelled, one for Load and one for Save.
    program.p.dialogs().chooseFile(std::nullopt);
    program.p.dialogs().chooseFile(std::nullopt);
    withWindow(program.p, [&](Window& w) {
        w.type(2, "3");
        w.click("Command1(0)");
        QCOMPARE(w.box(2)->text(), QStringLiteral("3")); // the typed value is still there
        w.click("Command1(1)");
        w.click("CommandCancel");
    });
    QVERIFY(s.TestData == before);
    // The script being used up shows that both dialogs really opened and took their answers.
    QVERIFY(program.p.dialogs().scriptUsedUp());
    QVERIFY(program.p.dialogs().shown().empty());
}

void TestDataTest::documentSaveAndOpenCarryTheSidecar() {
    Program program;
    ProgramState& s = program.s();
    withWindow(program.p, [&](Window& w) {
        // 2A0 lies below the 400 cap of box 3, so both values are stored as typed.
        w.type(0, "81");
        w.type(3, "2A0");
        w.click("CommandOK");
    });
    const TestValues typed = s.TestData;
    QCOMPARE(int{typed[3]}, 0x2A0);
    QVERIFY(!IsUnchanged(s)); // new test values count as a change

    const QString document = program.path("radio1.dat");
    program.p.dialogs().chooseFile(document);
    program.p.trigger("mnuFileSaveAs");
    // Save As wrote the test values into radio1.ted beside the document, and the saved state
    // counts as unchanged again.
    QCOMPARE(readFile(program.path("radio1.ted")), tedBytes(typed));
    QVERIFY(IsUnchanged(s));

    // Other values, then the document opened again: its sidecar's values come back.
    withWindow(program.p, [&](Window& w) {
        // Changing entry 0 means only the reopened sidecar can bring 81 back.
        w.type(0, "1");
        w.click("CommandOK");
    });
    // Answering No keeps the changed values out of the document and its sidecar before Open reads
    // them.
    program.p.dialogs().answer(gui::Answer::No); // "File has been modify,save it now?"
    program.p.dialogs().chooseFile(document);
    program.p.trigger("mnuFileOpen");
    QVERIFY(s.TestData == typed);
    withWindow(program.p, [&](Window& w) {
        QCOMPARE(w.box(0)->text(), QStringLiteral("81"));
        QCOMPARE(w.box(3)->text(), QStringLiteral("2A0"));
    });
}

void TestDataTest::onlyInTestMode() {
    // Collects the UserRole id of each child of the first top-level tree item; N10 is the id
    // checked for the test-data node.
    const auto treeNodes = [](RunningProgram& p) {
        QStringList nodes;
        auto* tree = p.main().findChild<QTreeWidget*>("TreeView1");
        for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
            nodes << tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString();
        return nodes;
    };
    {
        Program off(false);
        QVERIFY(!off.s().TestModeEnabled);
        QVERIFY(!off.p.action("mnuTestData")->isVisible());
        QVERIFY(!treeNodes(off.p).contains("N10"));
        // Even a command that reaches the entry opens nothing.
        off.p.trigger("mnuTestData");
        QVERIFY(!QApplication::activeModalWidget());
    }
    Program on;
    QVERIFY(on.s().TestModeEnabled);
    QVERIFY(on.p.action("mnuTestData")->isVisible() && on.p.action("mnuTestData")->isEnabled());
    QVERIFY(treeNodes(on.p).contains("N10"));
    // The tree node opens the window too.
    auto* tree = on.p.main().findChild<QTreeWidget*>("TreeView1");
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole) == "N10")
            node = tree->topLevelItem(0)->child(i);
    QString opened;
    // The handler is set up before the click that opens the window. It records the title and
    // cancels, so the window closes again.
    WhenModalShows("FrmTestData", [&](QWidget* w) {
        opened = w->windowTitle();
        QTest::mouseClick(w->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
    });
    // The node is clicked at the centre of its rectangle, in viewport coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCOMPARE(opened, QStringLiteral("Test Data"));
}

void TestDataTest::captionsInChinese() {
    Program program(true, "zh_CN");
    // One cancelled answer serves the Load click below, whose filter is then recorded in Chinese.
    program.p.dialogs().chooseFile(std::nullopt);
    withWindow(program.p, [&](Window& w) {
        QCOMPARE(w.w->windowTitle(), QStringLiteral("测试数据"));
        QStringList captions;
        for (const char* b : {"Command1(0)", "Command1(1)", "CommandOK", "CommandCancel"})
            captions << w.w->findChild<QPushButton*>(b)->text();
        QCOMPARE(captions, (QStringList{"加载(&L)", "保存(&S)", "确定(&O)", "取消(&C)"}));
        w.click("Command1(0)");
    });
    // Only Load opened a file dialog, so exactly one filter is recorded.
    QCOMPARE(program.p.dialogs().filters, QStringList{"测试数据文件 (*.ted)"});
}

KORVEL_GUI_TEST_MAIN(TestDataTest)
#include "tst_test_data.moc"
