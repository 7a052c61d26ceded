// What a dealer used to other programming tools expects of the program,
// worked through its windows with keys and clicks: unsaved changes are
// offered for saving before anything replaces them, undo and redo across the
// windows, the keyboard in the grid and the small dialogs, recent files and
// folders, Qt's own dialogs in Chinese, and the channel table as CSV.
#include "app/NewDocument.h"
#include "app/gui/DocumentHistory.h"
#include "app/gui/QtDialogLanguage.h"
#include "editors/BatchForm.h"
#include "editors/BatchSettings.h"
#include "editors/ChannelCsv.h"
#include "editors/ChannelTable.h"
#include "editors/ModFreq.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/frmCommChInfo.h"
#include "link/gui/LinkUi.h"
#include "model/ModFreFile.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>

using namespace korvel;
using namespace korvel::test;
using gui::Answer;

namespace {

const QString kModified = QStringLiteral("File has been modify,save it now?");

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QString makeDataFile(const TestHome& home, const QString& name, const char* message) {
    ProgramState s;
    s.HomeDir = home.path();
    NewDocumentForBand(s, 2);
    s.Config.EmbeddedMessage1.set(message, true);
    s.DocumentPath = home.file(name).toStdString();
    if (!Save(s).ok) QTest::qFail("could not write the test file", __FILE__, __LINE__);
    return home.file(name);
}

// Makes a window the active one, as a click on it does.
void activate(QWidget* window) {
    window->activateWindow();
    // Not isActiveWindow(): that holds too while a window of its own, such as
    // the channel edit dialog, is the active one.
    QTRY_VERIFY(QApplication::activeWindow() == window);
}

// Keys and typing reach whichever widget has the focus, as at the keyboard.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        QTest::qFail("no widget has the focus", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, k, mods);
}
void type(const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The channel grid of the running program.
gui::frmCommChInfo* grid(RunningProgram& p) {
    return qobject_cast<gui::frmCommChInfo*>(p.main().ShowChildWindow("frmCommChInfo"));
}
QTableWidget* table(RunningProgram& p) {
    return grid(p)->findChild<QTableWidget*>("MSFlexGrid1");
}
void clickCell(RunningProgram& p, int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    QTableWidget* t = table(p);
    const QRect r = t->visualRect(t->model()->index(row - 1, column));
    QTest::mouseClick(t->viewport(), button, {}, r.center());
}

// Opens an editor window from its menu and gives it the keyboard.
QWidget* open(RunningProgram& p, const char* menu, const char* unit) {
    p.trigger(QString::fromLatin1(menu));
    QWidget* w = p.main().ChildWindow(QString::fromLatin1(unit));
    if (!w) QTest::qFail(unit, __FILE__, __LINE__);
    return w;
}

// Types a line into the embedded-message window's first box, as a user edits
// the document.
void editMessage(RunningProgram& p, const QString& text) {
    activate(&p.main());
    QWidget* w = open(p, "mnuEmbeddedMsg", "FrmEmbMsg");
    auto* box = control<QLineEdit>(w, "Text1(0)");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

QString messageLine(RunningProgram& p) {
    return QString::fromStdString(FieldText(p.state().Config.EmbeddedMessage1));
}

// A command that replaces the document or ends the program, as a user gives it.
struct Command {
    const char* name;
    std::function<void(RunningProgram&)> run;
};

void clickToolbar(RunningProgram& p, const char* key) {
    auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
    QTest::mouseClick(bar->widgetForAction(p.action(QString::fromUtf8(key))), Qt::LeftButton);
}

void changeBandWithOk(RunningProgram& p) {
    WhenModalShows("FrmModelInfo", [](QWidget* w) {
        auto* band = w->findChild<QComboBox*>("Combo2");
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Home);
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.trigger("mnuModelInfo");
}

const Command kReplacingCommands[] = {
    {"File > Exit", [](RunningProgram& p) { p.trigger("mnuFileExit"); }},
    {"the close box", [](RunningProgram& p) { p.main().close(); }},
    {"File > New", [](RunningProgram& p) { p.trigger("mnuFileNew"); }},
    {"the toolbar's New", [](RunningProgram& p) { clickToolbar(p, "新建"); }},
    {"File > Open", [](RunningProgram& p) { p.trigger("mnuFileOpen"); }},
    {"a band change", changeBandWithOk},
    {"Read from Radio", [](RunningProgram& p) { clickToolbar(p, "ReadRadio"); }},
};

// The batch window's Apply with a series of RX frequencies on channels 5 and 6.
void applyBatch(RunningProgram& p) {
    WithModalWindow(p, "MnuBatch", "FrmCHBatch", [&](QWidget* w) {
        auto click = [w](const char* name) {
            QWidget* b = control<QWidget>(w, name);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        };
        auto typeInto = [w](const char* name, const char* text) {
            auto* b = control<QLineEdit>(w, name);
            b->setFocus();
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(b, text);
            QTest::keyClick(b, Qt::Key_Return);
        };
        // Only the RX frequency takes part.
        click("CommandFun");
        click("CommandSelNone");
        click(FindRow(BatchItemRows(p.state()), static_cast<int>(BatchItem::RxFreq))
                  ->control.c_str());
        click("CommandFun");
        click("Option1(1)");
        typeInto("Text1(0)", "5");
        typeInto("Text1(1)", "6");
        typeInto("Text2(0)", "410");
        typeInto("Text2(1)", "25");
        click("CommandApply");
    });
}

} // namespace

class DealerGuiTest : public QObject {
    Q_OBJECT
private slots:
    void unsavedChangesAreOfferedAndCancelKeepsEverything_data();
    void unsavedChangesAreOfferedAndCancelKeepsEverything();
    void yesOnAnUntitledDocumentGoesThroughSaveAs_data();
    void yesOnAnUntitledDocumentGoesThroughSaveAs();
    void aReadThatCannotOpenThePortKeepsTheDocumentAndItsWindows();
    void undoAndRedoAcrossTheWindows();
    void typingInOneBoxIsOneStepAndTheUndoKeysReachTheHistory();
    void newAndOpenStartAFreshHistory();
    void fileShortcuts_data();
    void fileShortcuts();
    void gridClipboardKeysAndMenu();
    void enterPressesOk_data();
    void enterPressesOk();
    void recentFilesAndTheFolderLastUsed();
    void qtDialogsSpeakTheLanguage();
    void channelsAsCsvThroughTheMenu();
    void embeddedMessageShowsWholeLines();
};

// ---------------------------------------------------------------- never lose work

void DealerGuiTest::unsavedChangesAreOfferedAndCancelKeepsEverything_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kReplacingCommands)); ++i)
        QTest::newRow(kReplacingCommands[i].name) << i;
}

void DealerGuiTest::unsavedChangesAreOfferedAndCancelKeepsEverything() {
    QFETCH(int, index);
    const Command& command = kReplacingCommands[index];
    RunningProgram p;
    editMessage(p, "UNSAVED");
    const RadioConfig before = p.state().Config;
    const int steps = p.main().history().Steps();
    QCOMPARE(steps, 1);

    p.dialogs().answer(Answer::Cancel);
    command.run(p);
    QCOMPARE(p.dialogs().texts(), QStringList{kModified});
    QCOMPARE(p.dialogs().shown().front().buttons, gui::Buttons::YesNoCancel);
    QCOMPARE(p.dialogs().shown().front().icon, gui::Icon::Warning);
    // Cancel stopped the command: the program, the document, its windows and
    // its history are as they were.
    QVERIFY(p.main().isVisible());
    QVERIFY(p.state().Config == before);
    QCOMPARE(messageLine(p), QStringLiteral("UNSAVED"));
    QCOMPARE(QString::fromStdString(p.state().BandText), QStringLiteral("400 - 480 MHz"));
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
    QVERIFY(p.main().FindWindowByName("frmCommChInfo"));
    QCOMPARE(p.main().history().Steps(), steps);
    QCOMPARE(p.dialogs().fileDialogs(), 0);
}

void DealerGuiTest::yesOnAnUntitledDocumentGoesThroughSaveAs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("chooses"); // false: the Save As dialog is cancelled
    QTest::newRow("Exit, saved") << 0 << true;
    QTest::newRow("New, saved") << 2 << true;
    QTest::newRow("Exit, Save As cancelled") << 0 << false;
    QTest::newRow("Open, Save As cancelled") << 4 << false;
}

void DealerGuiTest::yesOnAnUntitledDocumentGoesThroughSaveAs() {
    QFETCH(int, index);
    QFETCH(bool, chooses);
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    {
        RunningProgram p;
        editMessage(p, "KEEP ME");
        const QString target = p.home().file("kept.dat");
        p.dialogs().answer(Answer::Yes);
        p.dialogs().chooseFile(chooses ? std::optional<QString>(target) : std::nullopt);
        if (chooses && index == 2) p.dialogs().answer(Answer::Ok); // "All data will be cleared."
        kReplacingCommands[index].run(p);

        QCOMPARE(p.dialogs().texts().first(), kModified);
        QCOMPARE(p.dialogs().savePresets(), QStringList{"new.dat"});
        QVERIFY(p.dialogs().scriptUsedUp());
        if (chooses) {
            ProgramState check;
            QVERIFY(LoadChecked(check, target.toStdString()).ok);
            QCOMPARE(FieldText(check.Config.EmbeddedMessage1), std::string("KEEP ME"));
            QCOMPARE(p.main().isVisible(), index != 0);
        } else {
            // Without a file the command does not go on.
            QVERIFY(!QFile::exists(target));
            QVERIFY(p.main().isVisible());
            QCOMPARE(messageLine(p), QStringLiteral("KEEP ME"));
            QVERIFY(p.state().Untitled);
        }
    }
    // Nothing was written where the program happened to be started.
    QCOMPARE(QDir(working.path()).entryList(QDir::Files), QStringList());
    QVERIFY(QDir::setCurrent(previous));
}

void DealerGuiTest::aReadThatCannotOpenThePortKeepsTheDocumentAndItsWindows() {
    // COM3 is listed, but its device cannot be opened.
    RunningProgram p("en_US", {{3, "/nonexistent/ttyKORVEL", "unplugged adapter"}});
    editMessage(p, "MINE");
    clickCell(p, 2, 1);
    const QString shownBefore = grid(p)->cellText(1, 1);
    const RadioConfig before = p.state().Config;
    gui::LinkUi* link = &p.link();
    QSignalSpy done(link, &gui::LinkUi::operationFinished);
    p.dialogs().answer(Answer::No); // the changes are not saved first
    clickToolbar(p, "ReadRadio");
    QVERIFY(!done.isEmpty() || done.wait(5000));
    QVERIFY(!done.first().at(1).toBool());
    QCOMPARE(p.dialogs().texts(), (QStringList{kModified, "Cannot Open Communication Port."}));
    QVERIFY(p.state().Config == before);
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
    QCOMPARE(grid(p)->cellText(1, 1), shownBefore);
    QCOMPARE(grid(p)->currentRow(), 2);
    // The history goes on: the edit can still be undone.
    QVERIFY(p.main().history().CanUndo());
}

// ---------------------------------------------------------------- undo and redo

void DealerGuiTest::undoAndRedoAcrossTheWindows() {
    RunningProgram p;
    ProgramState& s = p.state();
    // What the open windows show: a grid cell, the edit dialog's power list,
    // a Function Setup list and the first message line.
    QWidget* opt = open(p, "mnuOptFeature", "FrmOptFeatures");
    QWidget* msg = open(p, "mnuEmbeddedMsg", "FrmEmbMsg");
    p.trigger("mnuChannelInfo");
    QTest::mouseClick(grid(p)->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
    QWidget* dialog = grid(p)->editDialog();
    QVERIFY(dialog);
    const auto shown = [&] {
        return QStringList{grid(p)->cellText(3, 1), grid(p)->cellText(5, 1),
                           control<QComboBox>(dialog, "Combo2(4)")->currentText(),
                           control<QComboBox>(opt, "Combo1(0)")->currentText(),
                           control<QLineEdit>(msg, "Text1(0)")->text()};
    };
    std::vector<RadioConfig> states{s.Config};
    std::vector<QStringList> views{shown()};
    const auto record = [&] {
        QCoreApplication::processEvents(); // the checkpoint after the last key or click
        states.push_back(s.Config);
        views.push_back(shown());
        QCOMPARE(p.main().history().Steps(), int(states.size()) - 1);
        QVERIFY(!(states.back() == states[states.size() - 2]));
    };

    // The grid: a new RX frequency typed into row 3.
    activate(&p.main());
    p.trigger("mnuChannelInfo");
    clickCell(p, 3, 1);
    type("441.5");
    key(Qt::Key_Return);
    record();
    // The edit dialog: another power for the channel of row 3.
    clickCell(p, 3, 2);
    activate(dialog);
    auto* power = control<QComboBox>(dialog, "Combo2(4)");
    QVERIFY(PickWithKeys(power, power->currentIndex() == 0 ? 1 : 0));
    record();
    // An option window.
    activate(&p.main());
    p.trigger("mnuOptFeature");
    QVERIFY(pick(control<QComboBox>(opt, "Combo1(0)"), "120"));
    record();
    // Typing a message line.
    editMessage(p, "UNDO ME");
    record();
    // The batch window's Apply.
    applyBatch(p);
    record();
    QCOMPARE(FreqToDisplay(s, s.Config.channel(FindChannel(s.Config, 6)).RxFreq),
             std::string("410.02500"));

    // Undo walks back through every state, each window showing it; from the
    // menu, the toolbar and the keyboard alike.
    const int last = int(states.size()) - 1;
    for (int i = last; i > 0; --i) {
        switch (i % 3) {
        case 0:
            p.trigger("mnuUndo");
            break;
        case 1:
            clickToolbar(p, "Undo");
            break;
        default:
            activate(&p.main());
            QTest::keyClick(&p.main(), Qt::Key_Z, Qt::ControlModifier);
            break;
        }
        QVERIFY2(s.Config == states[i - 1], qPrintable(QString::number(i)));
        QCOMPARE(shown(), views[i - 1]);
    }
    QVERIFY(!p.action("mnuUndo")->isEnabled());
    QVERIFY(!p.action("Undo")->isEnabled());
    QVERIFY(IsUnchanged(s)); // back where the document started
    // And forward again.
    activate(&p.main());
    for (int i = 1; i <= last; ++i) {
        if (i % 2)
            p.trigger("mnuRedo");
        else
            QTest::keyClick(&p.main(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(s.Config == states[i], qPrintable(QString::number(i)));
        QCOMPARE(shown(), views[i]);
    }
    QVERIFY(!p.action("mnuRedo")->isEnabled());
    QVERIFY(p.action("mnuUndo")->isEnabled());
}

void DealerGuiTest::typingInOneBoxIsOneStepAndTheUndoKeysReachTheHistory() {
    RunningProgram p;
    ProgramState& s = p.state();
    QWidget* msg = open(p, "mnuEmbeddedMsg", "FrmEmbMsg");
    auto* first = control<QLineEdit>(msg, "Text1(0)");
    auto* second = control<QLineEdit>(msg, "Text1(1)");
    const QString firstBefore = first->text(), secondBefore = second->text();
    const RadioConfig start = s.Config;
    first->setFocus();
    QTest::keyClicks(first, "ONE");
    QCoreApplication::processEvents();
    const RadioConfig afterFirst = s.Config;
    second->setFocus();
    QTest::keyClicks(second, "TWO");
    QCoreApplication::processEvents();
    QCOMPARE(p.main().history().Steps(), 2);

    // Ctrl+Z in the box is the document's undo, not the box's own.
    QTest::keyClick(second, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(s.Config == afterFirst);
    QCOMPARE(second->text(), secondBefore);
    QCOMPARE(first->text(), firstBefore + "ONE");
    QTest::keyClick(second, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(s.Config == start);
    QCOMPARE(first->text(), firstBefore);
    QTest::keyClick(second, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(first->text(), firstBefore + "ONE");

    // Typed and taken back again: no step.
    p.trigger("mnuRedo");
    QCOMPARE(p.main().history().Steps(), 2);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_X);
    QTest::keyClick(second, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(p.main().history().Steps(), 2);
}

void DealerGuiTest::newAndOpenStartAFreshHistory() {
    RunningProgram p;
    editMessage(p, "EDITED");
    QVERIFY(p.main().history().CanUndo());
    p.dialogs().answer(Answer::No);
    p.dialogs().answer(Answer::Ok);
    p.trigger("mnuFileNew");
    QVERIFY(!p.main().history().CanUndo());
    QVERIFY(!p.action("mnuUndo")->isEnabled());

    editMessage(p, "EDITED");
    const QString file = makeDataFile(p.home(), "a.dat", "A");
    p.dialogs().answer(Answer::No);
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    QCOMPARE(messageLine(p), QStringLiteral("A"));
    QVERIFY(!p.main().history().CanUndo());
    // A band change builds a new document: a history of its own.
    editMessage(p, "EDITED");
    p.dialogs().answer(Answer::No);
    p.dialogs().answer(Answer::Ok);
    changeBandWithOk(p);
    QCOMPARE(QString::fromStdString(p.state().BandText), QStringLiteral("136 - 174 MHz"));
    QVERIFY(!p.main().history().CanUndo());
}

// ---------------------------------------------------------------- keyboard

void DealerGuiTest::fileShortcuts_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QString>("expect");
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << "All data will be cleared.";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "open dialog";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "save dialog";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "FrmPrintList";
}

void DealerGuiTest::fileShortcuts() {
    QFETCH(int, keyCode);
    QFETCH(QString, expect);
    RunningProgram p;
    QString modal;
    if (expect.startsWith("Frm"))
        WhenModalShows(expect, [&](QWidget* w) {
            modal = w->objectName();
            static_cast<QDialog*>(w)->reject();
        });
    else if (expect.endsWith("dialog"))
        p.dialogs().chooseFile(std::nullopt);
    else
        p.dialogs().answer(Answer::Cancel);
    QTest::keyClick(&p.main(), Qt::Key(keyCode), Qt::ControlModifier);
    if (expect.startsWith("Frm"))
        QTRY_COMPARE(modal, expect);
    else if (expect == "open dialog")
        QCOMPARE(p.dialogs().openFolders().size(), 1);
    else if (expect == "save dialog")
        QCOMPARE(p.dialogs().savePresets().size(), 1);
    else
        QCOMPARE(p.dialogs().texts(), QStringList{expect});
}

void DealerGuiTest::gridClipboardKeysAndMenu() {
    RunningProgram p;
    ProgramState& s = p.state();
    // An empty channel table (the area plan fills every row).
    s.Config.ChannelCount = 0;
    SnapshotSaved(s);
    gui::frmCommChInfo* g = grid(p);
    g->SetGridData();
    const auto rx = [&s](int number) {
        const int slot = FindChannel(s.Config, number);
        return slot ? QString::fromStdString(FreqToDisplay(s, s.Config.channel(slot).RxFreq))
                    : QString();
    };
    clickCell(p, 1, 1);
    type("441");
    key(Qt::Key_Return);
    QCOMPARE(rx(1), QStringLiteral("441.00000"));
    const int count = s.Config.ChannelCount;

    // Copy row 1, paste on row 9; Delete removes row 9 again.
    clickCell(p, 1, 2);
    key(Qt::Key_C, Qt::ControlModifier);
    clickCell(p, 9, 2);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rx(9), QStringLiteral("441.00000"));
    QCOMPARE(g->cellText(9, 1), QStringLiteral("441.00000"));
    key(Qt::Key_Delete);
    QCOMPARE(rx(9), QString());
    QCOMPARE(g->cellText(9, 1), QString());
    // Cut row 1 and paste it on row 10.
    clickCell(p, 1, 2);
    key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(rx(1), QString());
    clickCell(p, 10, 2);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rx(10), QStringLiteral("441.00000"));
    QCOMPARE(int{s.Config.ChannelCount}, count);

    // Delete in a cell's editor edits the text, not the channel table.
    clickCell(p, 10, 1);
    key(Qt::Key_Return); // opens the editor
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    QVERIFY(rx(10) == QStringLiteral("441.00000"));
    key(Qt::Key_Escape);

    // The right button on row 10 offers the Channel Edit menu's commands.
    QStringList offered;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            offered << a->text();
        QTest::keyClick(menu, Qt::Key_D); // Delete(&D)
    });
    // The right button's press, then the context-menu request it makes.
    clickCell(p, 10, 1, Qt::RightButton);
    const QPoint at = table(p)->visualRect(table(p)->model()->index(9, 1)).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, table(p)->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table(p)->viewport(), &request);
    QCOMPARE(offered, (QStringList{"Cut(&X)", "Copy(&C)", "Paste(&V)", "Delete(&D)"}));
    QCOMPARE(rx(10), QString());
    QCOMPARE(g->currentRow(), 10);
}

void DealerGuiTest::enterPressesOk_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("control"); // has the focus when Enter is pressed
    QTest::addColumn<int>("keyBefore");   // pressed there first (0: none)
    QTest::newRow("Set Language") << "mnuLanguage"
                                  << "FrmSetLanguage"
                                  << "Combo1" << int(Qt::Key_Up);
    QTest::newRow("PassWord") << "MnuProPassWord"
                              << "FrmPassWord"
                              << "Text1" << int(Qt::Key_A);
    QTest::newRow("Model Information, the name") << "mnuModelInfo"
                                                 << "FrmModelInfo"
                                                 << "Combo1" << 0;
    QTest::newRow("Model Information, the band") << "mnuModelInfo"
                                                 << "FrmModelInfo"
                                                 << "Combo2" << 0;
    QTest::newRow("Set COM") << "mnuComm"
                             << "FrmComSet"
                             << "Combo1" << int(Qt::Key_Down);
}

void DealerGuiTest::enterPressesOk() {
    QFETCH(QString, menu);
    QFETCH(QString, unit);
    QFETCH(QString, control);
    QFETCH(int, keyBefore);
    RunningProgram p("zh_CN", {{3, "/dev/ttyS2", ""}, {5, "/dev/ttyUSB0", ""}});
    int result = -1;
    bool closed = false;
    WithModalWindow(p, menu, unit, [&](QWidget* w) {
        auto* dialog = static_cast<QDialog*>(w);
        QWidget* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
        if (keyBefore) key(Qt::Key(keyBefore));
        key(Qt::Key_Return);
        closed = !dialog->isVisible();
        result = dialog->result();
    });
    QVERIFY(closed);
    QCOMPARE(result, int(QDialog::Accepted));
    // What OK does happened.
    if (unit == "FrmSetLanguage") QCOMPARE(p.state().LanguageIndex, Language::English);
    if (unit == "FrmPassWord") QCOMPARE(QString::fromStdString(p.state().ProgramPassword), "a");
    if (unit == "FrmComSet") QCOMPARE(p.session().comPort, 5);
}

// ---------------------------------------------------------------- files

void DealerGuiTest::recentFilesAndTheFolderLastUsed() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        QVERIFY(p.main().RecentFiles().isEmpty());
        QVERIFY(!p.main().findChild<QAction*>("mnuRecentFile1"));
        QVERIFY(!p.action("mnuFileBar3")->isVisible());
        QDir().mkpath(p.home().file("jobs"));
        const QString a = makeDataFile(p.home(), "jobs/a.dat", "A");
        const QString b = makeDataFile(p.home(), "b.dat", "B");
        p.dialogs().chooseFile(a);
        p.trigger("mnuFileOpen");
        p.dialogs().chooseFile(b);
        p.trigger("mnuFileOpen");
        // The second dialog started where the first file was.
        QCOMPARE(p.dialogs().openFolders(), (QStringList{QString(), p.home().file("jobs")}));
        QCOMPARE(p.main().RecentFiles(), (QStringList{b, a}));
        QCOMPARE(p.action("mnuRecentFile1")->text(), "&1 " + b);
        QCOMPARE(p.action("mnuRecentFile2")->text(), "&2 " + a);
        QVERIFY(p.action("mnuFileBar3")->isVisible());
        // The entries stand above Exit.
        const QList<QAction*> file = p.main().findChild<QMenu*>("mnuFile")->actions();
        QVERIFY(file.indexOf(p.action("mnuRecentFile2")) < file.indexOf(p.action("mnuFileExit")));

        p.trigger("mnuRecentFile2");
        QCOMPARE(messageLine(p), QStringLiteral("A"));
        QCOMPARE(p.main().RecentFiles(), (QStringList{a, b}));
        // A saved file joins the list; an untitled document's Save As starts in
        // the folder last used.
        p.dialogs().answer(Answer::Ok);
        p.trigger("mnuFileNew");
        const QString c = p.home().file("jobs/c.dat");
        p.dialogs().chooseFile(c);
        p.trigger("mnuFileSaveAs");
        QCOMPARE(p.dialogs().savePresets(), QStringList{p.home().file("jobs/new.dat")});
        QCOMPARE(p.main().RecentFiles(), (QStringList{c, a, b}));
        // A file that is gone leaves the list when it is chosen.
        QVERIFY(QFile::remove(b));
        p.trigger("mnuRecentFile3");
        QVERIFY(p.dialogs().lastText().startsWith("file error") ||
                p.dialogs().lastText().startsWith(QStringLiteral("文件错误")));
        QCOMPARE(p.main().RecentFiles(), (QStringList{c, a}));
    }
}

void DealerGuiTest::qtDialogsSpeakTheLanguage() {
    const auto open = [] { return QCoreApplication::translate("QFileDialog", "&Open"); };
    RunningProgram zh("zh_CN");
    QVERIFY2(open() != QStringLiteral("&Open"), qPrintable(open()));
    // Switched to English, Qt's dialogs follow.
    WithModalWindow(zh, "mnuLanguage", "FrmSetLanguage", [](QWidget* w) {
        QVERIFY(pick(control<QComboBox>(w, "Combo1"), QStringLiteral("英语")));
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(open(), QStringLiteral("&Open"));
}

void DealerGuiTest::channelsAsCsvThroughTheMenu() {
    RunningProgram p;
    ProgramState& s = p.state();
    // Export: the channel table as the core writes it.
    const QString csv = p.home().file("channels.csv");
    p.dialogs().chooseFile(p.home().file("channels"));
    p.trigger("mnuFileExportCsv");
    QCOMPARE(p.dialogs().filters, QStringList{"Channel Table (*.csv)"});
    // Named after the document; an untitled one has no folder of its own.
    QCOMPARE(p.dialogs().savePresets(), QStringList{"new.csv"});
    QCOMPARE(bytesOf(csv), QByteArray::fromStdString(ExportChannelsCsv(s)));
    QVERIFY(p.dialogs().shown().empty());

    // Import of a changed table: one step, shown in the grid.
    ProgramState other = s;
    other.Editor.Views = nullptr;
    other.Editor.Notifier = nullptr;
    QVERIFY(s.Config.ChannelCount > 0); // the area plan's channels
    const int first = s.Config.channel(1).ChannelNumber;
    ApplyChannelEdit(other, 1, first, 1, "442.12500", true);
    writeFile(csv, QByteArray::fromStdString(ExportChannelsCsv(other)));
    const RadioConfig before = s.Config;
    p.dialogs().chooseFile(csv);
    p.trigger("mnuFileImportCsv");
    QVERIFY(p.dialogs().shown().empty());
    QVERIFY(s.Config.Channels == other.Config.Channels);
    QCOMPARE(grid(p)->cellText(first, 1), QStringLiteral("442.12500"));
    QCOMPARE(p.main().history().Steps(), 1);
    p.trigger("mnuUndo");
    QVERIFY(s.Config == before);
    QCOMPARE(grid(p)->cellText(first, 1),
             QString::fromStdString(FreqToDisplay(s, before.channel(1).RxFreq)));

    // A bad cell is named by row and column, and nothing is imported.
    QByteArray bad = bytesOf(csv);
    const int lineEnd = bad.indexOf("\r\n");
    const int secondRow = lineEnd + 2;
    const int rxCell = bad.indexOf(',', secondRow) + 1;
    bad.replace(rxCell, bad.indexOf(',', rxCell) - rxCell, "abc");
    writeFile(csv, bad);
    p.dialogs().clear();
    p.dialogs().chooseFile(csv);
    p.trigger("mnuFileImportCsv");
    QCOMPARE(p.dialogs().shown().size(), std::size_t(1));
    QVERIFY2(p.dialogs().lastText().startsWith(
                 "Row 2, column 2 (RX MHz): \"abc\" is not a frequency in MHz."),
             qPrintable(p.dialogs().lastText()));
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Error);
    QVERIFY(s.Config == before);
    QCOMPARE(p.main().history().Steps(), 0);

    // A frequency out of the band lands on its limit, with the warning.
    QByteArray high = QByteArray::fromStdString(ExportChannelsCsv(s));
    const int cell = high.indexOf(',', high.indexOf("\r\n") + 2) + 1;
    // The band receives up to 520 MHz.
    high.replace(cell, high.indexOf(',', cell) - cell, "530");
    writeFile(csv, high);
    p.dialogs().clear();
    p.dialogs().chooseFile(csv);
    p.trigger("mnuFileImportCsv");
    QCOMPARE(p.dialogs().texts(),
             QStringList{"Frequencies out of range were set to the nearest band limit in rows 2."});
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Warning);
    QCOMPARE(grid(p)->cellText(first, 1), QStringLiteral("520.00000"));
    QCOMPARE(p.main().history().Steps(), 1);
}

void DealerGuiTest::embeddedMessageShowsWholeLines() {
    RunningProgram p;
    const std::string full(32, 'W');
    p.state().Config.EmbeddedMessage1.set(full);
    QWidget* w = open(p, "mnuEmbeddedMsg", "FrmEmbMsg");
    auto* box = control<QLineEdit>(w, "Text1(0)");
    QCOMPARE(box->text(), QString::fromStdString(full));
    // The box, in its frame, is wide enough for the whole line.
    const int needed = box->fontMetrics().horizontalAdvance(box->text());
    QVERIFY2(box->width() > needed,
             qPrintable(QStringLiteral("%1 <= %2").arg(box->width()).arg(needed)));
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(frame);
    QVERIFY(frame->width() >= w->minimumSizeHint().width());
}

KORVEL_GUI_TEST_MAIN(DealerGuiTest)
#include "tst_dealer_gui.moc"
