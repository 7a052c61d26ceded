// Reading, writing and the radio-information read through the GUI against
// the virtual radio korvel-radio on a real pseudo-terminal: the toolbar and
// menu commands, the questions, the progress window and the document after.
#include "app/gui/DocumentHistory.h"
#include "editors/DtmfForm.h"
#include "editors/ModFreq.h"
#include "editors/gui/FrmEMG.h"
#include "editors/gui/frmCommChInfo.h"
#include "link/driver/SerialPorts.h"
#include "link/gui/FrmProgress.h"
#include "link/gui/LinkUi.h"
#include "model/ModFreFile.h"
#include "support/RadioProcess.h"
#include "support/RunningProgram.h"
#include "testmode/TestBlock.h"
#include "testmode/TestMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

#include <filesystem>

using namespace korvel;
using namespace korvel::test;
using gui::Answer;

namespace {

// The program with the virtual radio plugged in as COM9 of its ports folder.
// With factory values, the radio's test-data block holds them and the
// program runs in test mode.
struct Bench {
    // Builds the radio's command line from the program's home: its link is the COM9 entry of the
    // ports folder and its memory is radio.img. The extra options go after the base arguments, for
    // example {"--drop-reply", "132"}. The radio and the port listing are both set up before
    // program.start() is called.
    explicit Bench(std::vector<std::string> radioOptions = {},
                   const TestBlock* factoryValues = nullptr, const std::string& locale = "en_US")
        : program(locale, {}, false) {
        const std::string home = program.home().path().string();
        std::vector<std::string> args{"--link",  home + "/ports/COM9",
                                      "--image", program.home().base("radio.img").toStdString(),
                                      "--home",  home};
        // Options such as --password, --latency-ms or --drop-reply reach the radio unchanged,
        // after --link, --image and --home.
        args.insert(args.end(), radioOptions.begin(), radioOptions.end());
        if (factoryValues) {
            // A first run of the radio makes its memory file; the block goes into it.
            {
                // The first radio lives only inside this block, so it is stopped and destroyed
                // before radio.img is opened and edited. The second radio then starts from the
                // edited file.
                testing::RadioProcess first(args);
                QVERIFY2(first.ready(), first.log().c_str());
                first.Stop();
            }
            QFile image(program.home().base("radio.img"));
            QVERIFY(image.open(QIODevice::ReadWrite));
            // The test-data block is written over kTestBlockSize bytes at img::TestDataBlock. The
            // rest of the image stays as the first run left it.
            QVERIFY(image.seek(img::TestDataBlock));
            image.write(reinterpret_cast<const char*>(factoryValues->data()), kTestBlockSize);
            image.close();
            // Writing the marker into TestData.ini is the step that, with the block, makes the
            // program run in test mode. testValuesGoToTheRadioAndComeBack checks this through
            // TestModeEnabled.
            program.home().write("TestData.ini",
                                 QByteArray::fromStdString(std::string(TestModeMarker())));
        }
        radio = std::make_unique<testing::RadioProcess>(args);
        // The lambda captures home by value, so the listing stays valid after the constructor
        // returns.
        program.session().listPorts = [home] { return ListPortsPresent(home); };
        // comPort=9 points the program at the COM9 link set up above. IsFirstRun=0 is written as
        // an ini section with CRLF line ends.
        program.home().write("language/mysetup.ini", "[language]\r\nIsFirstRun=0\r\ncomPort=9\r\n");
        program.start();
    }
    gui::LinkUi& link() { return program.link(); }
    // Clicks a toolbar button and waits for the operation to end.
    bool run(const QString& button, QWidget* about = nullptr) {
        // The spy is made before the click, so a finish signal sent during the click itself is
        // still caught. The isEmpty check below then skips the wait.
        QSignalSpy done(&link(), &gui::LinkUi::operationFinished);
        auto* bar = program.main().findChild<QToolBar*>("tbToolBar");
        if (about) Q_UNUSED(about);
        QTest::mouseClick(bar->widgetForAction(program.action(button)), Qt::LeftButton);
        // Returns false when no finish arrives within 30 seconds. The run is then counted as
        // failed, the same as a reported failure.
        if (done.isEmpty() && !done.wait(30000)) return false;
        // Argument 0 of operationFinished is the link::Operation and argument 1 is its success
        // flag. Only the first emission is looked at.
        return done.first().at(1).toBool();
    }

    RunningProgram program;
    std::unique_ptr<testing::RadioProcess> radio;
};

// Watches the progress window while an operation runs.
struct ProgressWatch {
    // The lambda captures this. The destructor's disconnect is what keeps it from firing on a
    // destroyed watch, so each watch lives in its own block around one operation.
    explicit ProgressWatch(gui::LinkUi& link) {
        connection =
            QObject::connect(&link, &gui::LinkUi::progressShown, [this, &link](int percent) {
                auto* w = link.progressWindow();
                seen = w && w->isVisible();
                modal = w && w->isModal();
                caption = w ? w->windowTitle() : QString();
                // Label2 holds the percentage as text; the tests expect "98%" at the end of a
                // write.
                label = w ? w->findChild<QLabel*>("Label2")->text() : QString();
                // climbs stays true only while each report is 0 or above the one before it. For
                // example, 0, 10, 98 keeps it true, but 50 followed by 40 clears it for good.
                // highest holds the last percent reported, which equals the largest one while
                // climbs holds.
                climbs = climbs && (percent == 0 || percent > highest);
                highest = percent;
            });
    }
    ~ProgressWatch() { QObject::disconnect(connection); }
    QMetaObject::Connection connection;
    bool climbs = true; // from 0 upwards, never back
    bool seen = false;
    bool modal = false;
    QString caption, label;
    int highest = 0;
};

// Opens a window from its menu entry and picks an entry of one of its lists
// with the arrow keys, as a user does.
void pickIn(Bench& b, const char* menu, const char* unit, const char* list, const char* entry) {
    // The menu entry opens, or brings up, the window named by unit. The list is then looked up in
    // it by object name.
    b.program.trigger(QString::fromLatin1(menu));
    auto* combo = b.program.main()
                      .ChildWindow(QString::fromLatin1(unit))
                      ->findChild<QComboBox*>(QString::fromLatin1(list));
    const int target = combo->findText(QString::fromLatin1(entry));
    // The failure message is the entry text, so a missing list entry names itself.
    QVERIFY2(target >= 0, entry);
    combo->setFocus();
    // The combo moves one arrow key at a time, so it gets the key events a user's choice makes.
    // For example, going from index 0 to target 3 takes three Down presses. A target above the
    // current index uses Down, one below uses Up.
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Writes the document to the radio, keeps it as the data file `name` and has
// the command line check the radio against that file.
void writeAndVerify(Bench& b, const char* name) {
    // The Ok is queued before the click, so it answers the write question when it comes. On
    // failure, every dialog text shown is joined with " | " into the message.
    ProgramState& s = b.program.state();
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY2(b.run("WriteRadio"), qPrintable(b.program.dialogs().texts().join(" | ")));
    // The document gets a path in the program's home before Save, so the command line can be given
    // the same file.
    s.DocumentPath = b.program.home().base(QString::fromLatin1(name)).toStdString();
    QVERIFY(Save(s).ok);
    const testing::CommandResult verify =
        testing::Cli({"verify", s.DocumentPath, "--port", b.radio->device()});
    QVERIFY2(verify.exitCode == 0, (verify.out + verify.err).c_str());
}

// The DTMF settings as the radio's memory holds them: the numbers and the
// codes' values.
QStringList radioDtmf(const DtmfSettings& d) {
    // The nine numbers come first, in this order, then the five codes as text. The expected list
    // in autodialAndDtmfGoToTheRadioAndComeBack follows this same order entry by entry.
    QStringList out;
    for (const int v :
         {d.DtmfSpeed, d.FirstDigitDelay, d.DCodeAssignment, d.AutoResetTimer, d.DtmfSideTone,
          d.FirstDigitTime, d.StarHashTone, d.DecodingResponse, d.GroupCode})
        out << QString::number(v);
    for (const std::string& code :
         {FieldText(d.DtmfBotCode), FieldText(d.DtmfEotCode), FieldText(d.StunCode),
          FieldText(d.KillCode), FieldText(d.SelfId)})
        out << QString::fromStdString(code);
    return out;
}

} // namespace

// QtTest runs these slots in declaration order. A slot ending in _data supplies the rows for the
// slot of the same name without it.
class RadioLinkTest : public QObject {
    Q_OBJECT
private slots:
    void writeThenReadThenRadioInformation();
    void readCancelledAtTheQuestionChangesNothing();
    void aPasswordProtectedRadioAsksForThePassword_data();
    void aPasswordProtectedRadioAsksForThePassword();
    void noPortShowsThePortError();
    void aWriteThatFailsAfterItsFirstBlocksSaysSo_data();
    void aWriteThatFailsAfterItsFirstBlocksSaysSo();
    void aReadAskedForDuringTheRadioInformationReadClosesNothing();
    void newPutsTheLinkCountersBackToIdle();
    void writeWithoutChannelsIsRefusedBeforeThePortOpens();
    void aWriteKeepsTheRadiosContentsFirst();
    void aWriteWhoseBackupReadFailsWritesNothing();
    void verifyFindsTheOneFieldAnotherProgramChanged_data();
    void verifyFindsTheOneFieldAnotherProgramChanged();
    void featureSettingsGoToTheRadioAndComeBack();
    void testValuesGoToTheRadioAndComeBack();
    void autodialAndDtmfGoToTheRadioAndComeBack();
};

void RadioLinkTest::writeThenReadThenRadioInformation() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    ProgramState& s = b.program.state();
    QVERIFY(s.Config.ChannelCount > 0); // the new document carries the area plan's channels
    // A copy of the configuration before the write. The read back later is compared against it
    // channel by channel.
    const RadioConfig written = s.Config;

    // Write: a line typed in the message window is committed before the image is made.
    b.program.trigger("mnuEmbeddedMsg");
    auto* line = b.program.main().ChildWindow("FrmEmbMsg")->findChild<QLineEdit*>("Text1(0)");
    line->setFocus();
    // The typed text is not confirmed with Return. The check after the read at the end of this
    // part shows that the write committed it.
    QTest::keyClicks(line, "FROM THE GUI");
    b.program.dialogs().answer(Answer::Ok); // "Write data to radio."
    {
        // The watch lives only for the write. Its destructor disconnects it before the read's
        // watch is made.
        ProgressWatch watch(b.link());
        QVERIFY2(b.run("WriteRadio"), qPrintable(b.program.dialogs().texts().join(" | ")));
        QVERIFY(watch.seen && watch.modal);
        QCOMPARE(watch.caption, QStringLiteral("Write data to radio"));
        // The last progress reported is 98, not 100, both here and in the read below.
        QCOMPARE(watch.highest, 98);
        QCOMPARE(watch.label, QStringLiteral("98%"));
    }
    // The dialog texts are kept in the order shown: the question, then the completion message.
    QCOMPARE(
        b.program.dialogs().texts(),
        (QStringList{"Write data to radio.\r\nDo you wish continue?", "Write Data Completed."}));
    // The progress window is gone once the operation has ended.
    QVERIFY(!b.link().progressWindow());
    QVERIFY(s.Config.ChannelCount == written.ChannelCount); // a write leaves the document alone

    // A new document, then read the radio back into it.
    auto* bar = b.program.main().findChild<QToolBar*>("tbToolBar");
    // Clearing the channel count makes a successful read visible: the comparison at the end of
    // this part needs the count restored from the radio.
    s.Config.ChannelCount = 0;
    b.program.trigger("mnuEmbeddedMsg");
    // Clearing the texts keeps the comparison below to the dialogs of this read only.
    b.program.dialogs().clear();
    // Queued answers are used in the order the questions come: first the save question, then the
    // read question.
    b.program.dialogs().answer(Answer::No); // the edited document is not saved first
    b.program.dialogs().answer(Answer::Ok); // "Read data from radio."
    {
        ProgressWatch watch(b.link());
        QVERIFY(b.run("ReadRadio"));
        QCOMPARE(watch.caption, QStringLiteral("Read data from radio"));
        QCOMPARE(watch.highest, 98);
        QVERIFY(watch.climbs);
    }
    QCOMPARE(
        b.program.dialogs().texts(),
        (QStringList{"File has been modify,save it now?",
                     "Read data from radio.\r\nDo you wish continue?", "Read Data Completed."}));
    // After the read, each channel's receive frequency is compared in its displayed form, together
    // with its channel number.
    QCOMPARE(s.Config.ChannelCount, written.ChannelCount);
    for (int i = 1; i <= written.ChannelCount; ++i) {
        QCOMPARE(FreqToDisplay(s, s.Config.channel(i).RxFreq),
                 FreqToDisplay(s, written.channel(i).RxFreq));
        QCOMPARE(s.Config.channel(i).ChannelNumber, written.channel(i).ChannelNumber);
    }
    QCOMPARE(FieldText(s.Config.EmbeddedMessage1), std::string("FROM THE GUI"));
    // The document read from the radio is named new.dat and left untitled, even though the earlier
    // document was a different one.
    QCOMPARE(QString::fromStdString(s.DocumentPath), QStringLiteral("new.dat"));
    QVERIFY(s.Untitled);
    // What the radio holds starts a history of its own.
    QVERIFY(!b.program.main().history().CanUndo());
    // The child windows were closed and the grid shows the radio's channels.
    QVERIFY(!b.program.main().FindWindowByName("FrmEmbMsg"));
    // The channel grid is open again after the read.
    auto* grid = qobject_cast<gui::frmCommChInfo*>(b.program.main().ChildWindow("frmCommChInfo"));
    QVERIFY(grid);
    for (int i = 1; i <= written.ChannelCount; ++i) {
        const ChannelRecord& c = written.channel(i);
        // Only channels numbered 1 to 16 are checked in the grid. The row is the channel number
        // and column 1 holds the displayed receive frequency.
        if (c.ChannelNumber >= 1 && c.ChannelNumber <= 16)
            QCOMPARE(grid->cellText(c.ChannelNumber, 1),
                     QString::fromStdString(FreqToDisplay(s, c.RxFreq)));
    }
    QCOMPARE(b.program.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]"));
    Q_UNUSED(bar);

    // The radio-information read: no question, then the information window.
    b.program.dialogs().clear();
    QStringList shown;
    // The handler is registered before the menu is triggered. It records the window's fields and
    // then presses Close, and that click is what lets the operation finish.
    WhenModalShows("FrmEMG", [&](QWidget* w) {
        shown << w->objectName() << w->findChild<QComboBox*>("Combo1(0)")->currentText()
              << w->findChild<QComboBox*>("Combo1(1)")->currentText()
              << w->findChild<QLineEdit*>("Text1(1)")->text()
              << w->findChild<QLineEdit*>("Text1(7)")->text();
        QTest::mouseClick(w->findChild<QPushButton*>("CommandClose"), Qt::LeftButton);
    });
    // The spy is made before the trigger, as in Bench::run, so an early finish is not missed.
    QSignalSpy done(&b.link(), &gui::LinkUi::operationFinished);
    b.program.trigger("mnuEMG");
    QVERIFY(!done.isEmpty() || done.wait(30000));
    QVERIFY(done.first().at(1).toBool());
    // The information read asks no question, unlike the data read.
    QVERIFY(b.program.dialogs().shown().empty());
    QCOMPARE(shown, (QStringList{"FrmEMG", "KORVEL", "400 - 480 MHz", "2024061500000042", "001A"}));
}

// A Cancel at the read question makes run return false without touching the document or the link.
void RadioLinkTest::readCancelledAtTheQuestionChangesNothing() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.trigger("mnuEmbeddedMsg");
    const RadioConfig before = b.program.state().Config;
    b.program.dialogs().answer(Answer::Cancel);
    QVERIFY(!b.run("ReadRadio"));
    QCOMPARE(b.program.dialogs().texts(),
             QStringList{"Read data from radio.\r\nDo you wish continue?"});
    QVERIFY(b.program.state().Config == before);
    // The link is back to idle even though no transfer was started.
    QVERIFY(b.link().Idle());
    // A read that never started leaves the windows open.
    QVERIFY(b.program.main().FindWindowByName("FrmEmbMsg"));
    QVERIFY(b.program.main().FindWindowByName("frmCommChInfo"));
}

void RadioLinkTest::aPasswordProtectedRadioAsksForThePassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    // The two trailing spaces are typed along with "ab". The password kept afterwards is compared
    // as "ab".
    QTest::newRow("right password") << "ab  " << true;
    // This row types nothing and presses Cancel instead of OK.
    QTest::newRow("cancelled") << "" << false;
}

void RadioLinkTest::aPasswordProtectedRadioAsksForThePassword() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    Bench b({"--password", "ab"});
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.dialogs().answer(Answer::Ok);
    QString caption;
    // The password window is modal. Its box must echo as password characters before anything is
    // typed into it.
    WhenModalShows("FrmPassWord", [&](QWidget* w) {
        caption = w->windowTitle();
        auto* text = w->findChild<QLineEdit*>("Text1");
        QCOMPARE(text->echoMode(), QLineEdit::Password);
        text->setFocus();
        QTest::keyClicks(text, typed);
        QTest::mouseClick(w->findChild<QPushButton*>(ok ? "CommandOK" : "CommandCancel"),
                          Qt::LeftButton);
    });
    // A cancelled password makes the read fail and the last dialog says "PassWord Failure!". The
    // kept password then stays empty.
    QCOMPARE(b.run("ReadRadio"), ok);
    QCOMPARE(caption, QStringLiteral("Program PassWord"));
    QCOMPARE(b.program.dialogs().texts().last(),
             ok ? QStringLiteral("Read Data Completed.") : QStringLiteral("PassWord Failure!"));
    QCOMPARE(QString::fromStdString(b.program.state().ProgramPassword), ok ? "ab" : "");
}

void RadioLinkTest::aWriteThatFailsAfterItsFirstBlocksSaysSo_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("shown");
    // The same three messages in each locale: the write question, the retry question and the
    // failure message. They must appear in this order.
    QTest::newRow("English") << "en_US"
                             << QStringList{"Write data to radio.\r\nDo you wish continue?",
                                            "Check Connection. Retry or Cancel?",
                                            "The write failed; the radio may hold part of the new "
                                            "configuration: write it again."};
    QTest::newRow("Chinese") << "zh_CN"
                             << QStringList{"向对讲机写入数据。\r\n是否继续？",
                                            "检测连接。重试或取消？",
                                            "写入失败；对讲机可能只保存了部分新配置：请重新写入。"};
}

void RadioLinkTest::aWriteThatFailsAfterItsFirstBlocksSaysSo() {
    QFETCH(QString, locale);
    QFETCH(QStringList, shown);
    // Request 132 is the third block of the write (after the 122 requests of
    // the backup read): its acknowledge never comes.
    Bench b({"--drop-reply", "132"}, nullptr, locale.toStdString());
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.dialogs().answer(Answer::Ok);     // the write question
    b.program.dialogs().answer(Answer::Cancel); // "Check Connection. Retry or Cancel?"
    QVERIFY(!b.run("WriteRadio"));
    // The retry question is answered with Cancel, so the failure message follows it in the same
    // run.
    QCOMPARE(b.program.dialogs().texts(), shown);
    // The last message is shown with the error icon.
    QCOMPARE(b.program.dialogs().shown().back().icon, gui::Icon::Error);
    QVERIFY(!b.link().progressWindow());
}

void RadioLinkTest::aReadAskedForDuringTheRadioInformationReadClosesNothing() {
    // The 150 ms latency keeps the information read running long enough for the read request below
    // to arrive while it is busy.
    Bench b({"--latency-ms", "150"});
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.trigger("mnuEmbeddedMsg");
    QVERIFY(b.program.main().FindWindowByName("FrmEmbMsg"));
    bool informationShown = false;
    WhenModalShows("FrmEMG", [&](QWidget* w) {
        informationShown = true;
        QTest::mouseClick(w->findChild<QPushButton*>("CommandClose"), Qt::LeftButton);
    });
    QSignalSpy done(&b.link(), &gui::LinkUi::operationFinished);
    b.program.trigger("mnuEMG");
    // Right after the trigger the link is not idle, which is the state the read request must meet.
    QVERIFY(!b.link().Idle());
    b.program.trigger("mnuReadFromRadio"); // refused: the radio information is being read
    QVERIFY(b.program.main().FindWindowByName("FrmEmbMsg"));
    QVERIFY(b.program.dialogs().shown().empty()); // no read question
    // Exactly one operation ends, the information read itself. The refused read sends no finish of
    // its own.
    QVERIFY(done.wait(30000));
    QCOMPARE(done.count(), 1);
    QVERIFY(done.first().at(0).value<link::Operation>() == link::Operation::RadioInfo);
    QVERIFY(done.first().at(1).toBool());
    QVERIFY(informationShown);
    // The message window opened before is still open after the information read.
    QVERIFY(b.program.main().FindWindowByName("FrmEmbMsg"));
}

void RadioLinkTest::newPutsTheLinkCountersBackToIdle() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("ReadRadio"));
    // The engine's counters after a full read: block address 928 and last percent 98.
    const link::ModComm& engine = b.link().driver().Engine();
    QCOMPARE(engine.blockAddress(), 928);
    QCOMPARE(engine.lastPercent(), 98);
    b.program.dialogs().answer(Answer::No); // the read data was never saved: not now
    b.program.dialogs().answer(Answer::Ok); // "All data will be cleared."
    // New first asks to save the unsaved read data, then asks to clear all data. The queued No and
    // Ok answer them in that order.
    b.program.trigger("mnuFileNew");
    // Address, end address and percent are all back to 0 after New.
    QCOMPARE(engine.blockAddress(), 0);
    QCOMPARE(engine.endAddress(), 0);
    QCOMPARE(engine.lastPercent(), 0);
    QVERIFY(b.program.state().Untitled);
}

void RadioLinkTest::noPortShowsThePortError() {
    // This program is built without a Bench, so no radio or port listing is set up and the read
    // cannot open a port.
    RunningProgram p("en_US", {});
    auto* link = &p.link();
    QSignalSpy done(link, &gui::LinkUi::operationFinished);
    p.trigger("mnuReadFromRadio");
    // The wait is 5 seconds here, because a port error needs no transfer.
    QVERIFY(!done.isEmpty() || done.wait(5000));
    // No read question comes before the port error: only the error message is shown, with the
    // error icon.
    QCOMPARE(p.dialogs().texts(), QStringList{"Cannot Open Communication Port."});
    QCOMPARE(p.dialogs().shown().front().icon, gui::Icon::Error);
}

void RadioLinkTest::writeWithoutChannelsIsRefusedBeforeThePortOpens() {
    RunningProgram p("en_US", {});
    // With no channels, the write is refused with a message before any question is asked or the
    // port is opened.
    p.state().Config.ChannelCount = 0;
    auto* link = &p.link();
    QSignalSpy done(link, &gui::LinkUi::operationFinished);
    p.trigger("mnuWriteToRadio");
    QVERIFY(!done.isEmpty() || done.wait(5000));
    QCOMPARE(p.dialogs().texts(),
             QStringList{"Only when it at least has data of one channel,  can it be writed."});
}

// The radio's memory file as korvel-radio keeps it.
QByteArray radioMemory(Bench& b) {
    // An empty array means the memory file could not be opened.
    QFile image(b.program.home().base("radio.img"));
    return image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
}

QByteArray fileBytes(const std::filesystem::path& path) {
    QFile f(QString::fromStdString(path.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void RadioLinkTest::aWriteKeepsTheRadiosContentsFirst() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    // The radio's memory before the write. The backup image is compared with it below.
    const QByteArray held = radioMemory(b);
    QAction* backup = b.program.action("mnuBackupBeforeWrite");
    QVERIFY(backup->isCheckable() && backup->isChecked()); // on unless turned off
    QCOMPARE(backup->text(), QStringLiteral("&Back up the radio before writing"));

    // One question, as before: the backup read comes after it, unannounced.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY2(b.run("WriteRadio"), qPrintable(b.program.dialogs().texts().join(" | ")));
    QCOMPARE(
        b.program.dialogs().texts(),
        (QStringList{"Write data to radio.\r\nDo you wish continue?", "Write Data Completed."}));
    // The backup is kept in the backups folder under the test data home. Its name starts with the
    // same string the information window showed in Text1(1) in writeThenReadThenRadioInformation.
    const std::filesystem::path kept = b.link().lastBackup();
    QCOMPARE(kept.parent_path(), testing::TestDataHome() / "KORVEL" / "backups");
    // rfind(prefix, 0) == 0 tests that the name starts with the prefix.
    QVERIFY2(kept.filename().string().rfind("2024061500000042-", 0) == 0, kept.c_str());
    // The backup file itself is 2019 bytes. Next to it, the .bin file holds the image, whose first
    // img::TransferEnd bytes must equal what the radio held.
    QCOMPARE(fileBytes(kept).size(), 2019);
    std::filesystem::path image = kept;
    image.replace_extension(".bin");
    QCOMPARE(fileBytes(image).left(img::TransferEnd).toHex(' '),
             held.left(img::TransferEnd).toHex(' '));
    // The status bar names the backup file once the write is done.
    QVERIFY(b.program.main().statusBar()->currentMessage().contains(
        QString::fromStdString(kept.filename().string())));

    // Turned off: the next write keeps nothing, and the choice is remembered.
    const auto on = qScopeGuard([&b] { b.link().SetBackupBeforeWrite(true); });
    // Triggering the checkable action turns it off. The link and the stored setting both follow.
    backup->trigger();
    QVERIFY(!b.link().BackupBeforeWrite());
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "KORVEL", "KORVEL");
    QCOMPARE(store.value("Settings/BackupBeforeWrite").toBool(), false);
    // The number of entries in the backups folder before the second write. It must be unchanged
    // after that write.
    const auto backupsBefore = std::distance(std::filesystem::directory_iterator(kept.parent_path()),
                                             std::filesystem::directory_iterator());
    b.program.dialogs().clear();
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("WriteRadio"));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(kept.parent_path()),
                           std::filesystem::directory_iterator()),
             backupsBefore);
    // Only the question and the completion message are shown: no backup step adds a dialog.
    QCOMPARE(b.program.dialogs().texts().size(), 2);
}

void RadioLinkTest::aWriteWhoseBackupReadFailsWritesNothing() {
    // Request 40 is a block of the backup read: its reply never comes.
    Bench b({"--drop-reply", "40"});
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    b.program.state().Config.Options.SquelchLevel = 1; // not what the radio holds
    const QByteArray held = radioMemory(b);
    b.program.dialogs().answer(Answer::Ok);     // the write question
    b.program.dialogs().answer(Answer::Cancel); // "Check Connection. Retry or Cancel?"
    QVERIFY(!b.run("WriteRadio"));
    QCOMPARE(b.program.dialogs().texts(),
             (QStringList{"Write data to radio.\r\nDo you wish continue?",
                          "Check Connection. Retry or Cancel?",
                          "The radio could not be read for its backup; nothing was written."}));
    // The memory is byte for byte what it was before the write, although the document's squelch
    // level differs. So no block of the write reached the radio.
    QCOMPARE(radioMemory(b).toHex(' '), held.toHex(' '));
    // No backup path is recorded when the backup read fails.
    QVERIFY(b.link().lastBackup().empty());
    QVERIFY(!b.link().progressWindow());
    QVERIFY(b.link().Idle());
}

void RadioLinkTest::verifyFindsTheOneFieldAnotherProgramChanged_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("differs");
    QTest::addColumn<QString>("same");
    QTest::newRow("English") << "en_US" << "Read data from radio.\r\nDo you wish continue?"
                             << "The radio differs from the file in 1 field(s):"
                             << "The radio holds what the file says.";
    QTest::newRow("Chinese") << "zh_CN" << "从对讲机读取数据。\r\n是否继续？"
                             << "对讲机与文件有 1 处不同："
                             << "对讲机中的数据与文件一致。";
}

void RadioLinkTest::verifyFindsTheOneFieldAnotherProgramChanged() {
    QFETCH(QString, locale);
    QFETCH(QString, question);
    QFETCH(QString, differs);
    QFETCH(QString, same);
    Bench b({}, nullptr, locale.toStdString());
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    ProgramState& s = b.program.state();
    b.program.dialogs().answer(Answer::Ok);
    // The first write makes the radio hold exactly the document, so only the other program's
    // change can differ.
    QVERIFY(b.run("WriteRadio"));

    // Another program changes one setting in the radio.
    const int squelch = s.Config.Options.SquelchLevel;
    // The new value is always in 0 to 9 and always differs from the old one. For example, 3
    // becomes 4 and 9 becomes 0.
    const int changed = (squelch + 1) % 10;
    ProgramState other = s;
    other.Config.Options.SquelchLevel = static_cast<i16>(changed);
    other.DocumentPath = b.program.home().base("other.dat").toStdString();
    QVERIFY(Save(other).ok);
    // --no-backup keeps the command-line write from making a backup of its own.
    const testing::CommandResult w = testing::Cli(
        {"write", other.DocumentPath, "--port", b.radio->device(), "--no-backup"});
    QVERIFY2(w.exitCode == 0, w.err.c_str());

    // Verify lists that one field; the document and its windows stay as they were.
    b.program.trigger("mnuEmbeddedMsg");
    const RadioConfig document = s.Config;
    SnapshotSaved(s); // as if just saved: a verify must leave nothing to save
    const std::string path = s.DocumentPath;
    // Each call clears the dialog texts, queues the Ok for the read question and triggers Verify.
    // It returns the grid's rows flattened three cells per row, or a marker text when the verify
    // times out or its read fails, so a QCOMPARE prints that marker.
    const auto verify = [&b](QString* summary) {
        QStringList rows;
        WhenModalShows("FrmVerify", [&](QWidget* window) {
            *summary = window->findChild<QLabel*>("Label1")->text();
            auto* grid = window->findChild<QTableWidget*>("Grid1");
            // A hidden grid gives no rows at all, which is the result expected when the radio
            // matches.
            for (int r = 0; grid->isVisibleTo(window) && r < grid->rowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    rows << grid->item(r, c)->text();
            QTest::mouseClick(window->findChild<QPushButton*>("CommandClose"), Qt::LeftButton);
        });
        QSignalSpy done(&b.link(), &gui::LinkUi::verifyFinished);
        b.program.dialogs().clear();
        b.program.dialogs().answer(Answer::Ok); // "Read data from radio."
        b.program.trigger("mnuVerify");
        if (done.isEmpty() && !done.wait(30000)) return QStringList{"(verify did not end)"};
        if (!done.first().at(0).toBool()) return QStringList{"(the read failed)"};
        return rows;
    };
    QString summary;
    // One row: the field name, the value this program wrote, and the value the other program
    // wrote.
    QCOMPARE(verify(&summary), (QStringList{"OptionalFeatures.SquelchLevel",
                                            QString::number(squelch), QString::number(changed)}));
    QCOMPARE(summary, differs);
    QCOMPARE(b.program.dialogs().texts(), QStringList{question}); // no "Read Data Completed."
    // The verify reads the radio but leaves the document, its saved state, its path and its
    // windows unchanged.
    QVERIFY(s.Config == document);
    QVERIFY(IsUnchanged(s));
    QCOMPARE(s.DocumentPath, path);
    QVERIFY(b.program.main().FindWindowByName("FrmEmbMsg"));

    // Written again from the program: the radio holds what the document says.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("WriteRadio"));
    // After the program writes again the grid is hidden and the summary says the radio matches the
    // file.
    QCOMPARE(verify(&summary), QStringList{});
    QCOMPARE(summary, same);
}

void RadioLinkTest::featureSettingsGoToTheRadioAndComeBack() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    ProgramState& s = b.program.state();
    b.program.dialogs().answer(Answer::Ok);
    // The read makes the document match the radio before anything is changed.
    QVERIFY(b.run("ReadRadio"));

    // Changes in all three windows, each picked as a user picks it.
    auto pick = [&](const char* menu, const char* unit, const char* list, const char* entry) {
        pickIn(b, menu, unit, list, entry);
    };
    pick("mnuOptFeature", "FrmOptFeatures", "Combo1(0)", "120");
    pick("mnuOptFeature", "FrmOptFeatures", "Combo1(2)", "7");
    pick("mnuOptFeature", "FrmOptFeatures", "Combo1(7)", "1:8");
    pick("mnuKeyAssignm", "FrmKeyAssignm", "Combo1(0)", "Scan");
    pick("mnuKeyAssignm", "FrmKeyAssignm", "Combo1(3)", "Talk Around");
    pick("mnuScanInfo", "FrmScanInfo", "Combo1(0)", "Fixd");
    pick("mnuScanInfo", "FrmScanInfo", "Combo1(4)", "Priority");
    pick("mnuScanInfo", "FrmScanInfo", "Combo1(2)", "3.0");
    // The picks reach the document as soon as they are made, before any write.
    QCOMPARE(s.Config.Options.TotTime, 8);
    QCOMPARE(s.Config.Keys.KeyPf2Long, 6);
    const RadioConfig changed = s.Config;
    const ExtraOptions extra = s.Extra;

    // The file of the document as written, checked against the radio by the command line.
    writeAndVerify(b, "written.dat");
    // A failed QVERIFY inside writeAndVerify returns only from that helper, so the test checks for
    // a recorded failure itself.
    if (QTest::currentTestFailed()) return;

    // Read back into the program: the same settings.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("ReadRadio"));
    // Each settings group is compared on its own, and the extra options as well.
    QVERIFY(s.Config.Options == changed.Options);
    QVERIFY(s.Config.Keys == changed.Keys);
    QVERIFY(s.Config.Scan == changed.Scan);
    QVERIFY(s.Extra == extra);
}

void RadioLinkTest::testValuesGoToTheRadioAndComeBack() {
    const TestBlock factory = {0x80, 0xC8, 0x3C, 0x02, 0xA0, 0x64, 0x70, 0x28,
                               0x1E, 0x01, 0xF4, 0x55, 0x50, 0x0C, 0x20, 0x30};
    // The factory block goes into the radio's memory before the program starts, and the program
    // starts in test mode.
    Bench b({}, &factory);
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    ProgramState& s = b.program.state();
    QVERIFY(s.TestModeEnabled);
    // Reads the kTestBlockSize bytes at img::TestDataBlock from the radio's memory file. An empty
    // array means the open or the seek failed.
    const auto radioBlock = [&b] {
        QFile image(b.program.home().base("radio.img"));
        if (!image.open(QIODevice::ReadOnly) || !image.seek(img::TestDataBlock))
            return QByteArray();
        return image.read(kTestBlockSize);
    };
    // The test-data window: what its boxes show, and `change` typed over PowerH.
    const auto openWindow = [&b](const QString& change) {
        QStringList shown;
        WithModalWindow(b.program, "mnuTestData", "FrmTestData", [&](QWidget* w) {
            for (int i = 0; i < 14; ++i)
                shown << w->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i))->text();
            auto* powerH = w->findChild<QLineEdit*>("Text1(1)");
            powerH->setFocus();
            QTest::keyClick(powerH, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(powerH, change);
            QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        });
        return shown;
    };

    // A read in test mode brings the radio's factory values.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY2(b.run("ReadRadio"), qPrintable(b.program.dialogs().texts().join(" | ")));
    QCOMPARE(openWindow("C9"), (QStringList{"80", "C8", "3C", "2A0", "64", "70", "28", "1E", "1F4",
                                            "55", "50", "C", "20", "30"}));
    // After OK, the value typed in PowerH is held as entry 1 of the document's test data.
    QCOMPARE(int{s.TestData[1]}, 0xC9);

    // A write sends them first; the radio keeps them at 0x1F0.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("WriteRadio"));
    // The expected block is the factory block with only byte 1 replaced by the value typed into
    // PowerH.
    QByteArray expected(reinterpret_cast<const char*>(factory.data()), kTestBlockSize);
    expected[1] = char(0xC9);
    QCOMPARE(radioBlock().toHex(' '), expected.toHex(' '));

    // Read back: the window shows the new value.
    s.TestData.fill(0);
    b.program.dialogs().answer(Answer::No); // the document read before is not saved first
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("ReadRadio"));
    // Entry 1 of the shown boxes is PowerH, now showing the value written to the radio.
    QCOMPARE(openWindow("C9").at(1), QStringLiteral("C9"));
    QCOMPARE(int{s.TestData[3]}, 0x2A0);
}

void RadioLinkTest::autodialAndDtmfGoToTheRadioAndComeBack() {
    Bench b;
    QVERIFY2(b.radio->ready(), b.radio->log().c_str());
    ProgramState& s = b.program.state();
    // A radio that holds autodial memories 1, 3 and 5, read into the program.
    for (const auto& [number, code] : {std::pair{1, "111"}, {3, "3*3"}, {5, "5#5"}})
        SetAutodialEntry(s.Config, number, code);
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("WriteRadio"));
    b.program.dialogs().answer(Answer::No); // the document is not saved first
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("ReadRadio"));
    QCOMPARE(s.Config.AutodialCount, 3);

    // Memory 3 cleared in the window.
    b.program.trigger("mnuDTMF");
    QWidget* w = b.program.main().ChildWindow("FrmDTMF");
    auto* tabs = w->findChild<QTabWidget*>("SSTab1");
    // Tab 2, the third tab, holds the autodial grid.
    tabs->setCurrentIndex(2);
    auto* grid = w->findChild<QTableWidget*>("MSFlexGrid1");
    // The main window is made active, and the test waits for it, before the click on the grid.
    b.program.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.program.main()));
    // Row 2 is the third memory in the list, memory 3. Clicking its column 1 puts its code in the
    // Text3 editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 1)).center());
    auto* cell = w->findChild<QLineEdit*>("Text3");
    QCOMPARE(cell->text(), QStringLiteral("3*3"));
    QTest::keyClick(cell, Qt::Key_Backspace);
    QTest::keyClick(cell, Qt::Key_Return);
    // After Backspace and Return the count drops from 3 to 2, so memory 3 is gone from the
    // document.
    QCOMPARE(s.Config.AutodialCount, 2);

    // The DTMF settings changed, each as a user changes it.
    tabs->setCurrentIndex(0);
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo1(0)", "300");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo1(2)", "1500");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo1(4)", "5s");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo1(3)", "500");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo1(1)", "100");
    auto* side = w->findChild<QCheckBox*>("Check1");
    // The click lands 8 pixels in from the left, on the box part of the check box, and toggles it.
    QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(8, side->height() / 2));
    // Select all, then type. No Return is pressed, so the text is left in the box uncommitted.
    const auto typeInto = [&](const char* box, const char* text) {
        auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(box));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    typeInto("Text1(0)", "12*#");
    typeInto("Text1(2)", "d0");
    tabs->setCurrentIndex(1);
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo2(0)", "#");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo2(1)", "3");
    pickIn(b, "mnuDTMF", "FrmDTMF", "Combo2(3)", "Shock");
    typeInto("Text1(4)", "99");
    typeInto("Text1(5)", "*0#");
    // The Self ID is still being typed when the write starts: it is committed first.
    typeInto("Text1(1)", "12345");
    // The Self ID in the document is still the old value while its box holds the new text.
    QCOMPARE(FieldText(s.Config.Dtmf.SelfId), std::string("000"));

    writeAndVerify(b, "dtmf.dat");
    if (QTest::currentTestFailed()) return;
    QCOMPARE(FieldText(s.Config.Dtmf.SelfId), std::string("12345"));
    const QStringList written = radioDtmf(s.Config.Dtmf);
    // The codes are held in a form where the typed "12*#" becomes "12EF" and "*0#" becomes "E0F":
    // * is held as E and # as F. The typed "d0" is held in upper case.
    QCOMPARE(written, (QStringList{"5", "15", "5", "3", "0", "1", "2", "1", "15", "12EF", "D0",
                                   "99", "E0F", "12345"}));

    // Read back: memories 1 and 5 only, and the same DTMF settings.
    b.program.dialogs().answer(Answer::Ok);
    QVERIFY(b.run("ReadRadio"));
    // Only memories 1 and 5 come back, in that order. Memory 5's "5#5" comes back as "5F5".
    QCOMPARE(s.Config.AutodialCount, 2);
    QCOMPARE(s.Config.AutodialList[0].Number, 1);
    QCOMPARE(FieldText(s.Config.AutodialList[0].Code), std::string("111"));
    QCOMPARE(s.Config.AutodialList[1].Number, 5);
    QCOMPARE(FieldText(s.Config.AutodialList[1].Code), std::string("5F5"));
    QCOMPARE(radioDtmf(s.Config.Dtmf), written);
}

// The Q_OBJECT class is declared in this .cpp, so its moc output is included right after the test
// main.
KORVEL_GUI_TEST_MAIN(RadioLinkTest)
#include "tst_radio_link.moc"
