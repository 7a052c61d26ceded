// The port, password, embedded-message, radio-information and progress windows.
#include "editors/gui/FrmEMG.h"
#include "link/gui/FrmComSet.h"
#include "link/gui/FrmProgress.h"
#include "link/gui/FrmVerify.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

using namespace korvel;
using namespace korvel::test;

namespace {

// Finds the message line edit whose object name carries the given index, where 0 is the first line
// and 1 the second. It searches inside the child window named FrmEmbMsg, so every caller triggers
// mnuEmbeddedMsg before using it.
QLineEdit* messageBox(RunningProgram& p, int i) {
    return p.main()
        .ChildWindow("FrmEmbMsg")
        ->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
}

} // namespace

// Each slot creates its own RunningProgram from a locale and, where ports matter, a list of port
// number, device path and description entries.
class SmallWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void portWindowListsPortsWithTheirDevices();
    void portWindowOkStoresTheNumber();
    void portWindowCancelChangesNothing();
    void portWindowFollowsPortsPluggedInAndOut();
    void portWindowWithoutPorts();
    void passwordIsMaskedAndTrimmed();
    void passwordCancelKeepsThePassword();
    void messageLinesAreStoredAsTyped();
    void messageBoxesRefuseCopyPasteAndWideCharacters();
    void messageLineCommittedBeforeAWrite();
    void radioInformationShowsTheDefaults();
    void radioInformationShowsARadio();
    void maintenanceReasonRowHoldsSeveralLines();
    void progressWindowShowsThePercentage();
    void verifyWindowShowsTextsWithoutTheirPadding();
};

void SmallWindowsTest::portWindowListsPortsWithTheirDevices() {
    // The port numbers take one, two and three digits. The expected entries below show the layout:
    // "COM" and the number, three spaces, the device path, two spaces, then the description in
    // parentheses.
    RunningProgram p("en_US", {{3, "/dev/ttyS2", "serial port"},
                               {12, "/dev/ttyUSB0", "FT232R"},
                               {123, "/tmp/ports/COM123", "virtual"}});
    QStringList entries;
    QString selected, caption, label;
    // The port window is modal, so its contents can only be read inside the callback given to
    // WhenModalShows. The callback copies the values out and closes the window with Cancel, and
    // the checks run after the click returns.
    WhenModalShows([&](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>("Combo1");
        entries = ComboEntries(combo);
        selected = combo->currentText();
        caption = w->windowTitle();
        label = w->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(w->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
    });
    auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
    // Opens the window from the toolbar button of the CommSet action, while the other tests use
    // the mnuComm menu entry.
    QTest::mouseClick(bar->widgetForAction(p.action("CommSet")), Qt::LeftButton);
    QCOMPARE(entries,
             (QStringList{"COM3   /dev/ttyS2  (serial port)", "COM12   /dev/ttyUSB0  (FT232R)",
                          "COM123   /tmp/ports/COM123  (virtual)"}));
    // With COM3 as the current port, the selection starts on the first entry.
    QCOMPARE(selected, entries.first());
    QCOMPARE(caption, QStringLiteral("Set COM"));
    QCOMPARE(label, QStringLiteral("Comm Port"));
}

void SmallWindowsTest::portWindowOkStoresTheNumber() {
    // With empty descriptions, an entry ends after the device path and has no parenthesised part.
    RunningProgram p("zh_CN", {{3, "/dev/ttyS2", ""}, {12, "/dev/ttyUSB0", ""}});
    QString caption;
    WhenModalShows([&](QWidget* w) {
        caption = w->windowTitle();
        auto* combo = w->findChild<QComboBox*>("Combo1");
        combo->setFocus();
        // One Down key moves the selection from COM3 to COM12. OK must then store 12 in three
        // places: the session, mysetup.ini (as a CRLF-terminated line) and the status panel, whose
        // text follows the window's language.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    p.trigger("mnuComm");
    QCOMPARE(caption, QStringLiteral("串口设置"));
    QCOMPARE(p.session().comPort, 12);
    QVERIFY(p.home().read("language/mysetup.ini").contains("comPort=12\r\n"));
    QCOMPARE(p.main().findChild<QLabel*>("Panel3")->text(), QStringLiteral("通信口12"));
}

void SmallWindowsTest::portWindowCancelChangesNothing() {
    RunningProgram p("en_US", {{3, "/dev/ttyS2", ""}, {4, "/dev/ttyS3", ""}});
    // Snapshot of the settings file taken before the window opens. Cancel must leave it byte for
    // byte equal, even though the selection was moved to COM4.
    const QByteArray before = p.home().read("language/mysetup.ini");
    WhenModalShows([&](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>("Combo1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(w->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
    });
    p.trigger("mnuComm");
    QCOMPARE(p.session().comPort, 3);
    QCOMPARE(p.home().read("language/mysetup.ini"), before);
}

void SmallWindowsTest::portWindowFollowsPortsPluggedInAndOut() {
    RunningProgram p("en_US", {{3, "/dev/ttyS2", ""}, {5, "/dev/ttyS4", ""}});
    // The window is built directly instead of through the menu, so no modal loop blocks the test
    // and the refresh timer can be reached.
    gui::FrmComSet window(p.main());
    auto* combo = window.findChild<QComboBox*>("Combo1");
    // While the window is open it rebuilds the port list every 1000 ms. Closing it with reject
    // stops the timer.
    auto* timer = window.findChild<QTimer*>("ReShowComPortTimer");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Index 1 is COM5. When COM1 appears ahead of it, COM5 moves to index 2, and the refresh must
    // keep COM5 selected by its number rather than by its position.
    combo->setCurrentIndex(1); // COM5 is remembered
    p.ports() = {{1, "/dev/ttyS0", ""}, {3, "/dev/ttyS2", ""}, {5, "/dev/ttyS4", ""}};
    // Waits up to three seconds for the timer to fire and rebuild the list with the new third
    // port.
    QTRY_COMPARE_WITH_TIMEOUT(combo->count(), 3, 3000); // within about a second
    QCOMPARE(combo->currentText(), QStringLiteral("COM5   /dev/ttyS4"));
    p.ports() = {{1, "/dev/ttyS0", ""}};
    // With the remembered COM5 gone, a direct ReShowComPort call rebuilds the list at once without
    // waiting for the timer. The selection falls back to index 0, the only entry.
    window.ReShowComPort();
    QCOMPARE(ComboEntries(combo), QStringList{"COM1   /dev/ttyS0"});
    QCOMPARE(combo->currentIndex(), 0);
    window.reject();
    QVERIFY(!timer->isActive());
}

void SmallWindowsTest::portWindowWithoutPorts() {
    // With an empty port list the session port is 0, the combo box has no entries, and OK keeps 0.
    // The panel then reads COM0.
    RunningProgram p("en_US", {});
    QCOMPARE(p.session().comPort, 0);
    int count = -1;
    WhenModalShows([&](QWidget* w) {
        count = w->findChild<QComboBox*>("Combo1")->count();
        QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    p.trigger("mnuComm");
    QCOMPARE(count, 0);
    QCOMPARE(p.session().comPort, 0);
    QCOMPARE(p.main().findChild<QLabel*>("Panel3")->text(), QStringLiteral("COM0"));
}

void SmallWindowsTest::passwordIsMaskedAndTrimmed() {
    RunningProgram p("zh_CN");
    // A two-character password lets the masked display be checked for its length and for the
    // absence of the real letters.
    p.state().ProgramPassword = "ab";
    QString shown, caption, label;
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    WhenModalShows([&](QWidget* w) {
        auto* text = w->findChild<QLineEdit*>("Text1");
        caption = w->windowTitle();
        label = w->findChild<QLabel*>("Label1")->text();
        shown = text->displayText();
        mode = text->echoMode();
        QCOMPARE(text->contextMenuPolicy(), Qt::NoContextMenu);
        text->setFocus();
        // Selecting all first makes the typed text replace "ab" instead of being added to it.
        text->selectAll();
        // Typed with two trailing spaces. The stored result is "x9", so OK trims them.
        QTest::keyClicks(text, "x9  ");
        QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    p.trigger("MnuProPassWord");
    QCOMPARE(caption, QStringLiteral("编程密码"));
    QCOMPARE(label, QStringLiteral("密码"));
    QCOMPARE(mode, QLineEdit::Password);
    // The display shows two mask characters for "ab" and neither of the real letters.
    QVERIFY(!shown.contains('a') && !shown.contains('b') && shown.size() == 2);
    QCOMPARE(QString::fromStdString(p.state().ProgramPassword), QStringLiteral("x9"));
}

void SmallWindowsTest::passwordCancelKeepsThePassword() {
    RunningProgram p;
    p.state().ProgramPassword = "ab";
    WhenModalShows([&](QWidget* w) {
        auto* text = w->findChild<QLineEdit*>("Text1");
        text->setFocus();
        // The text is typed without selecting first. Cancel then discards whatever it produced,
        // and the password stays "ab".
        QTest::keyClicks(text, "zz");
        QTest::mouseClick(w->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
    });
    p.trigger("MnuProPassWord");
    QCOMPARE(QString::fromStdString(p.state().ProgramPassword), QStringLiteral("ab"));
}

void SmallWindowsTest::messageLinesAreStoredAsTyped() {
    RunningProgram p;
    // The embedded message window is an MDI child rather than a modal window, so it stays open and
    // its fields are checked after the trigger returns.
    p.trigger("mnuEmbeddedMsg");
    QLineEdit* first = messageBox(p, 0);
    QLineEdit* second = messageBox(p, 1);
    // Each message line holds at most 32 characters and has no context menu.
    QCOMPARE(first->maxLength(), 32);
    QCOMPARE(first->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(
        !p.main().ChildWindow("FrmEmbMsg")->findChild<QPushButton*>("CommandHelp")->isVisible());
    first->setFocus();
    QTest::keyClicks(first, "HELLO");
    // Enter moves on as Tab does.
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    // "HELLO" is stored as 32 bytes: the five letters, a NUL, then 26 spaces (5 + 1 + 26 = 32). It
    // is already stored when Return moves focus away.
    QCOMPARE(p.state().Config.EmbeddedMessage1.raw(),
             std::string("HELLO") + '\0' + std::string(26, ' '));
    // Forty characters are typed, but the length limit keeps 32. A full line has no room for a
    // NUL, so the stored value is exactly 32 X characters.
    QTest::keyClicks(second, QString(40, 'X'));
    QCOMPARE(second->text(), QString(32, 'X'));
    QCOMPARE(p.state().Config.EmbeddedMessage2.raw(), std::string(32, 'X'));
    // A stored full line with trailing spaces is shown whole when the window opens again.
    p.state().Config.EmbeddedMessage1.setRaw("ABC" + std::string(29, ' '));
    // Closing every child window makes the next trigger build a fresh window that reads the stored
    // line again.
    p.main().CloseCurAllWindows();
    p.trigger("mnuEmbeddedMsg");
    QCOMPARE(messageBox(p, 0)->text(), QStringLiteral("ABC") + QString(29, ' '));
}

void SmallWindowsTest::messageBoxesRefuseCopyPasteAndWideCharacters() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    QLineEdit* first = messageBox(p, 0);
    first->setFocus();
    QTest::keyClicks(first, "AB");
    QApplication::clipboard()->setText("PASTED");
    // Ctrl+V with text on the clipboard inserts nothing.
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    for (const QString& wide : {QStringLiteral("中"), QStringLiteral("é")}) {
        // Key events that carry only the text "中" or "é", with no key code, are sent straight to
        // the field and must be refused.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, wide);
        QApplication::sendEvent(first, &press);
    }
    QTest::keyClicks(first, " C");
    // Only the typed characters remain: nothing from the paste and none of the wide characters.
    QCOMPARE(first->text(), QStringLiteral("AB C"));
    first->selectAll();
    // Ctrl+X on a full selection leaves the text as it was, so cut is refused too.
    QTest::keyClick(first, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(first->text(), QStringLiteral("AB C"));
}

void SmallWindowsTest::messageLineCommittedBeforeAWrite() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    QLineEdit* first = messageBox(p, 0);
    first->setFocus();
    first->setText("TYPED"); // set behind the window's back, as an input method may do
    // setText raises no key events, so the field is marked as modified by hand. CommitPendingEdits
    // must copy the text into the config even though focus never left the field.
    first->setModified(true);
    p.main().CommitPendingEdits();
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string("TYPED"));
}

void SmallWindowsTest::radioInformationShowsTheDefaults() {
    RunningProgram p;
    // Built directly from the state and the main window, so a fresh state shows its default
    // values.
    gui::FrmEMG w(p.state(), &p.main());
    QCOMPARE(w.windowTitle(), QStringLiteral("Embedded Message"));
    // The default serial is the current date as eight yyyyMMdd digits followed by 00000001,
    // sixteen characters in all.
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    QCOMPARE(w.findChild<QLineEdit*>("Text1(1)")->text(), today + "00000001");
    QCOMPARE(w.findChild<QLineEdit*>("Text1(7)")->text(), QStringLiteral("001A"));
    QCOMPARE(w.findChild<QLineEdit*>("Text1(5)")->text(), QStringLiteral("V3.00"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1(1)")->currentText(), QStringLiteral("136 - 174 MHz"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1(0)")->currentText(), QStringLiteral("KORVEL"));
    // Text1(6) is visible but disabled, while the help button and the Text1(0) row are hidden.
    // isVisibleTo is used because the window is never shown.
    QVERIFY(!w.findChild<QLineEdit*>("Text1(6)")->isEnabled());
    QVERIFY(!w.findChild<QPushButton*>("CommandHelp")->isVisibleTo(&w));
    QVERIFY(!w.findChild<QLineEdit*>("Text1(0)")->isVisibleTo(&w)); // the area code row is hidden
    QVERIFY(w.findChild<QLineEdit*>("Text1(6)")->isVisibleTo(&w));
}

void SmallWindowsTest::radioInformationShowsARadio() {
    RunningProgram p("zh_CN");
    p.state().Info.InfoModelCode = "XYZ12";
    p.state().Info.InfoBandCode = 1;
    // An empty serial number shows an empty field rather than the dated default.
    p.state().Info.SerialNumber.set("", true);
    gui::FrmEMG w(p.state(), &p.main());
    QCOMPARE(w.windowTitle(), QStringLiteral("嵌入信息"));
    QCOMPARE(w.findChild<QLabel*>("Label1(1)")->text(), QStringLiteral("机型"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1(0)")->currentText(), QStringLiteral("XYZ12"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1(1)")->currentText(), QStringLiteral("200 - 260 MHz"));
    QCOMPARE(w.findChild<QLineEdit*>("Text1(1)")->text(), QString());
    p.state().Info.InfoBandCode = 7;
    p.state().Info.InfoModelCode = "T640B";
    // ShowByData reloads the changed state into the existing window. Band code 7 and model T640B
    // then show as 136 - 174 MHz and KORVEL.
    w.ShowByData();
    QCOMPARE(w.findChild<QComboBox*>("Combo1(1)")->currentText(), QStringLiteral("136 - 174 MHz"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1(0)")->currentText(), QStringLiteral("KORVEL"));
}

void SmallWindowsTest::maintenanceReasonRowHoldsSeveralLines() {
    RunningProgram p;
    // The stored reason uses CRLF line breaks. The plain text edit shows LF only and holds two
    // blocks.
    p.state().Info.MaintenanceReason.set("SCREEN CRACKED\r\nKEYPAD REPLACED", true);
    gui::FrmEMG w(p.state(), &p.main());
    auto* reason = w.findChild<QPlainTextEdit*>("Text1(4)");
    QVERIFY(reason);
    QCOMPARE(reason->toPlainText(), QStringLiteral("SCREEN CRACKED\nKEYPAD REPLACED"));
    QCOMPARE(reason->document()->blockCount(), 2);
    QVERIFY(!reason->isEnabled());
    QVERIFY(!reason->isVisibleTo(&w)); // a hidden row, for the printed report
    // Label1(6) keeps its English text even though the reason row is hidden.
    QCOMPARE(w.findChild<QLabel*>("Label1(6)")->text(), QStringLiteral("Maintained"));
}

void SmallWindowsTest::progressWindowShowsThePercentage() {
    RunningProgram p("zh_CN");
    gui::FrmProgress w(true, Language::Chinese, &p.main());
    QCOMPARE(w.windowTitle(), QStringLiteral("向对讲机写入数据"));
    QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("完成进度:"));
    QCOMPARE(w.findChild<QLabel*>("Label2")->text(), QStringLiteral("0%"));
    // SetProgress moves the bar and rewrites the percentage label together.
    w.SetProgress(57);
    QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), 57);
    QCOMPARE(w.findChild<QLabel*>("Label2")->text(), QStringLiteral("57%"));
    w.show();
    // Escape does not close the progress window, so it stays visible.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

void SmallWindowsTest::verifyWindowShowsTextsWithoutTheirPadding() {
    RunningProgram p;
    const std::string message = R"("DEPOT NORTH\u0000                    ")";
    // Each entry is a field name followed by two values. The heading counts the entries, 2 here.
    gui::FrmVerify w({{"EmbeddedMessage1", R"("\u0000   ")", message},
                      {"OptionalFeatures.SquelchLevel", "4", "7"}},
                     Language::English, &p.main());
    w.show();
    QCOMPARE(w.findChild<QLabel*>("Label1")->text(),
             QStringLiteral("The radio differs from the file in 2 field(s):"));
    auto* grid = w.findChild<QTableWidget*>("Grid1");
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
    QCOMPARE(cells, (QStringList{"EmbeddedMessage1", R"("")", R"("DEPOT NORTH")",
                                 "OptionalFeatures.SquelchLevel", "4", "7"}));
    // The value as stored is in the cell's tip, and no cell wraps onto a second line.
    QCOMPARE(grid->item(0, 2)->toolTip(), QString::fromStdString(message));
    QVERIFY(!grid->wordWrap());
}

KORVEL_GUI_TEST_MAIN(SmallWindowsTest)
#include "tst_small_windows.moc"
