// The File menu: New, Open, Save and Save As with scripted answers, the
// caption after each, and refusals that leave the document as it was.
#include "app/NewDocument.h"
#include "model/ModFreFile.h"
#include "support/RunningProgram.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace korvel;
using namespace korvel::test;
using gui::Answer;

namespace {

// Caption of an untitled document on the 400 - 480 MHz band that a fresh RunningProgram starts on;
// tests compare against it to show a refused or cancelled command left the untitled document as it
// was.
const QString kNewCaption = "KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]";

// A data file for band 0 with one changed text, written by our own save.
QString makeDataFile(const TestHome& home, const QString& name, int band, const char* message) {
    // The file is built in a separate ProgramState, so the running program under test is
    // untouched; only the home directory is shared, so the program's own file dialog can be
    // pointed at the result.
    ProgramState s;
    s.HomeDir = home.path();
    // NewDocumentForBand fills the whole document for the band before one message is changed, so
    // the saved file is a complete document that Open accepts.
    NewDocumentForBand(s, band);
    s.Config.EmbeddedMessage1.set(message, true);
    s.DocumentPath = home.file(name).toStdString();
    // Save writes through the same code the program uses, so the bytes match what the program's
    // Open expects to read.
    const SaveResult r = Save(s);
    if (!r.ok) QTest::qFail("could not write the test file", __FILE__, __LINE__);
    return home.file(name);
}

// Reads the whole file, or returns an empty array when it cannot be opened; tests compare these
// bytes before and after a command to show whether it wrote anything.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test queues its dialog replies with dialogs().answer and chooseFile before the trigger that
// shows the dialogs; the replies are used in the order the program asks, then the caption,
// ProgramState, files and child windows are checked.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void newAsksAndOkStartsAFreshDocument();
    void newCancelledChangesNothing();
    void openAnUnchangedDocumentAsksNothing();
    void openShowsTheFileAndItsBand();
    void openWithChangesOffersToSave_data();
    void openWithChangesOffersToSave();
    void openDialogCancelledChangesNothing();
    void openRefusals_data();
    void openRefusals();
    void aFileOfAnotherProgramVersionAsksToSwitch_data();
    void aFileOfAnotherProgramVersionAsksToSwitch();
    void newFromTheKeyboard();
    void saveOfAnUntitledDocumentAsksForAName();
    void saveAsksBeforeOverwritingWithTheQuotedName();
    void saveCancelledWritesNothing();
    void saveAsCancelledChangesNothing();
    void saveAsAddsTheExtension();
    void aFailedSaveKeepsTheDocumentUnsaved();
};

// The queued No answers the offer to save the edit and Ok accepts the clearing warning; afterwards
// the document counts as unchanged, the message is empty, and the channel grid is the only child
// window.
void FileCommandsTest::newAsksAndOkStartsAFreshDocument() {
    RunningProgram p;
    p.state().Config.EmbeddedMessage1.set("EDITED");
    p.trigger("mnuEmbeddedMsg");
    p.dialogs().answer(Answer::No); // the changes are not saved
    p.dialogs().answer(Answer::Ok);
    p.trigger("mnuFileNew");
    QCOMPARE(p.dialogs().lastText(), QStringLiteral("All data will be cleared."));
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Warning);
    QCOMPARE(p.dialogs().shown().back().buttons, gui::Buttons::OkCancel);
    QVERIFY(IsUnchanged(p.state()));
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string());
    QCOMPARE(p.main().windowTitle(), kNewCaption);
    QCOMPARE(p.main().mdiArea()->subWindowList().size(), 1);
    QVERIFY(p.main().FindWindowByName("frmCommChInfo"));
}

// Cancel on the clearing warning leaves the configuration equal to the copy taken before, and the
// embedded-message window stays open, so nothing is closed before the refusal.
void FileCommandsTest::newCancelledChangesNothing() {
    RunningProgram p;
    p.state().Config.EmbeddedMessage1.set("EDITED");
    p.trigger("mnuEmbeddedMsg");
    const RadioConfig before = p.state().Config;
    p.dialogs().answer(Answer::No); // the changes are not saved
    p.dialogs().answer(Answer::Cancel);
    p.trigger("mnuFileNew");
    QVERIFY(p.state().Config == before);
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
}

// With no edits, Open shows no message box at all; the file dialog offers only the .dat filter,
// and the caption takes the file's name and its band (band 2 shows 400 - 480 MHz).
void FileCommandsTest::openAnUnchangedDocumentAsksNothing() {
    RunningProgram p;
    const QString file = makeDataFile(p.home(), "radio1.dat", 2, "HELLO");
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    QVERIFY(p.dialogs().shown().empty());
    QCOMPARE(p.dialogs().filters, QStringList{"Data File (*.dat)"});
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string("HELLO"));
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:radio1.dat]"));
}

// In Chinese the filter and caption labels are translated while the band text stays numeric; band
// 0 gives 136 - 174 MHz and a BandMin of 136.
void FileCommandsTest::openShowsTheFileAndItsBand() {
    RunningProgram p("zh_CN");
    const QString file = makeDataFile(p.home(), "vhf.dat", 0, "VHF");
    p.trigger("mnuEmbeddedMsg");
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    QCOMPARE(p.dialogs().filters, QStringList{"数据文件 (*.dat)"});
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:136 - 174 MHz][文件名:vhf.dat]"));
    QCOMPARE(p.state().BandMin, 136.0);
    // The child windows were closed and the channel grid opened.
    QVERIFY(!p.main().FindWindowByName("FrmEmbMsg"));
    QVERIFY(p.main().FindWindowByName("frmCommChInfo"));
    QVERIFY(!p.state().Untitled);
}

// Each row gives the reply to the save offer, whether the second file then opens, and whether the
// edited document is written first.
void FileCommandsTest::openWithChangesOffersToSave_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("savesFirst");
    QTest::newRow("yes") << int(Answer::Yes) << true << true;
    QTest::newRow("no") << int(Answer::No) << true << false;
    QTest::newRow("cancel") << int(Answer::Cancel) << false << false;
}

void FileCommandsTest::openWithChangesOffersToSave() {
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(bool, savesFirst);
    RunningProgram p;
    const QString other = makeDataFile(p.home(), "other.dat", 2, "OTHER");
    const QString mine = makeDataFile(p.home(), "mine.dat", 2, "MINE");
    p.dialogs().chooseFile(mine);
    p.trigger("mnuFileOpen");
    // The edit is made after mine.dat is open, so the next Open meets a change to protect and Yes
    // has a path to write it to.
    p.state().Config.EmbeddedMessage1.set("EDITED", true);
    // Taken after the edit but before the second Open, so any difference found later comes from
    // that Open's save.
    const QByteArray mineBefore = bytesOf(mine);

    p.dialogs().answer(Answer(answer));
    // Cancel stops before the file dialog, so its row queues no file and scriptUsedUp can confirm
    // every queued reply was used.
    if (opens) p.dialogs().chooseFile(other);
    p.trigger("mnuFileOpen");
    QCOMPARE(p.dialogs().texts().first(), QStringLiteral("File has been modify,save it now?"));
    QCOMPARE(p.dialogs().shown().front().buttons, gui::Buttons::YesNoCancel);
    QVERIFY(p.dialogs().scriptUsedUp());
    // Yes saves to the document's own path without asking for a name.
    QCOMPARE(bytesOf(mine) != mineBefore, savesFirst);
    // Reloading with LoadChecked shows that Yes wrote a readable document holding the edit, not
    // only different bytes.
    if (savesFirst) {
        ProgramState check;
        QVERIFY(LoadChecked(check, mine.toStdString()).ok);
        QCOMPARE(FieldText(check.Config.EmbeddedMessage1), std::string("EDITED"));
    }
    // After Cancel the edit stays in memory and the caption keeps mine.dat.
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string(opens ? "OTHER" : "EDITED"));
    QCOMPARE(p.main().windowTitle(), QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:%1]")
                                         .arg(opens ? "other.dat" : "mine.dat"));
}

// Declining the save and then cancelling the file dialog with nullopt must leave the
// configuration, the open window and the untitled caption as they were.
void FileCommandsTest::openDialogCancelledChangesNothing() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    p.state().Config.EmbeddedMessage2.set("EDITED", true);
    const RadioConfig before = p.state().Config;
    p.dialogs().answer(Answer::No);
    p.dialogs().chooseFile(std::nullopt);
    p.trigger("mnuFileOpen");
    QVERIFY(p.state().Config == before);
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
    QCOMPARE(p.main().windowTitle(), kNewCaption);
}

// Each row gives the file's content, the first line of the refusal and the reason shown after the
// path; an empty content row stands for a file that does not exist.
void FileCommandsTest::openRefusals_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("why"); // below the message, after the file's path
    // Right length, but the five bytes at offset 994 hold a model code other than T640A or T640B,
    // so the model check refuses it.
    QByteArray model(2019, '\0');
    model.replace(994, 5, "XYZ12");
    // One byte short and one byte over give the same version message; only the count in the reason
    // differs.
    QTest::newRow("2018 bytes") << QByteArray(2018, '\0') << "file version error."
                                << "a data file is exactly 2,019 bytes long; this one has 2,018";
    QTest::newRow("2020 bytes") << QByteArray(2020, '\0') << "file version error."
                                << "a data file is exactly 2,019 bytes long; this one has 2,020";
    // Spaces at the right length give a blank model code and the model refusal.
    QTest::newRow("blank model") << QByteArray(2019, ' ') << "Model Error!"
                                 << "the model code is neither T640A nor T640B";
    QTest::newRow("unknown model") << model << "Model Error!"
                                   << "the model code is neither T640A nor T640B";
    QTest::newRow("missing") << QByteArray() << "file error."
                             << "no such file";
}

void FileCommandsTest::openRefusals() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, why);
    RunningProgram p;
    const QString mine = makeDataFile(p.home(), "mine.dat", 2, "MINE");
    p.dialogs().chooseFile(mine);
    p.trigger("mnuFileOpen");
    const RadioConfig before = p.state().Config;
    QString bad = p.home().file("bad.dat");
    // An empty content row points at absent.dat, which is never written, so the load reports that
    // no such file exists.
    if (content.isEmpty())
        bad = p.home().file("absent.dat");
    else
        p.home().write("bad.dat", content);

    p.dialogs().chooseFile(bad);
    p.trigger("mnuFileOpen");
    // One box with one text: the message, CRLF, then the chosen path and the reason, for example
    // "file version error.\r\n<home>/bad.dat: a data file is exactly 2,019 bytes long; this one
    // has 2,018".
    QCOMPARE(p.dialogs().texts(), QStringList{message + "\r\n" + bad + ": " + why});
    QVERIFY(p.state().Config == before);
    // The document keeps its name, so a later Save cannot overwrite the refused file.
    QCOMPARE(QString::fromStdString(p.state().DocumentPath), mine);
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:mine.dat]"));
    // The channel grid opened for mine.dat is still there after the refusal.
    QVERIFY(p.main().FindWindowByName("frmCommChInfo"));
}

// Both replies to the offer to switch program versions are tried; with Yes no other version is
// found, which adds a second message.
void FileCommandsTest::aFileOfAnotherProgramVersionAsksToSwitch_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(Answer::No);
    QTest::newRow("yes, but none installed") << int(Answer::Yes);
}

void FileCommandsTest::aFileOfAnotherProgramVersionAsksToSwitch() {
    QFETCH(int, answer);
    RunningProgram p;
    // A T640B file needs the V200 program; only V300 is installed.
    const QString file = makeDataFile(p.home(), "b.dat", 2, "MODEL B");
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Only the model code at offset 994 is overwritten with T640B, so the length stays 2,019 and
    // the file is otherwise the band 2 document just saved.
    f.seek(994);
    f.write("T640B");
    f.close();
    p.dialogs().answer(Answer(answer));
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    const QStringList texts = p.dialogs().texts();
    QVERIFY(!texts.isEmpty());
    // The question names both program versions; the full text is printed if the check fails.
    QVERIFY2(texts.first().contains("V2.00") && texts.first().contains("V3.00"),
             qPrintable(texts.first()));
    QCOMPARE(p.dialogs().shown().front().buttons, gui::Buttons::YesNo);
    // Yes adds one more message, No none; the main window stays visible, so declining or failing
    // the switch does not end the program.
    QCOMPARE(texts.size(), answer == int(Answer::Yes) ? 2 : 1);
    // The load goes on either way.
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string("MODEL B"));
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:b.dat]"));
    QVERIFY(p.main().isVisible());
}

// The same New flow reached through Alt+F and N on the popup menu; QTRY polls because the popup
// and the dialogs appear only as events are processed, and the texts show the save offer (No)
// followed by the clearing warning (Ok).
void FileCommandsTest::newFromTheKeyboard() {
    RunningProgram p;
    p.state().Config.EmbeddedMessage1.set("EDITED", true);
    p.dialogs().answer(Answer::No); // the changes are not saved
    p.dialogs().answer(Answer::Ok);
    QTest::keyClick(&p.main(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    QTRY_COMPARE(p.dialogs().texts(),
                 (QStringList{"File has been modify,save it now?", "All data will be cleared."}));
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string());
}

// Save of an untitled document goes straight to the file dialog preset to new.dat with no
// question; it writes the 2,019-byte data file and a 6-byte .NVD file with the same base name, and
// the caption and Untitled follow the new name.
void FileCommandsTest::saveOfAnUntitledDocumentAsksForAName() {
    RunningProgram p;
    const QString target = p.home().file("first.dat");
    p.dialogs().chooseFile(target);
    p.trigger("mnuFileSave");
    QCOMPARE(p.dialogs().savePresets(), QStringList{"new.dat"});
    QVERIFY(p.dialogs().shown().empty());
    QCOMPARE(bytesOf(target).size(), 2019);
    QCOMPARE(bytesOf(p.home().file("first.NVD")).size(), 6);
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:first.dat]"));
    QVERIFY(!p.state().Untitled);
}

// Saving a titled document asks before overwriting, with the file name quoted; after Ok, loading
// the file again shows the edit, and the document counts as unchanged.
void FileCommandsTest::saveAsksBeforeOverwritingWithTheQuotedName() {
    RunningProgram p;
    const QString file = makeDataFile(p.home(), "radio1.dat", 2, "OLD");
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    p.state().Config.EmbeddedMessage1.set("NEW", true);
    p.dialogs().answer(Answer::Ok);
    p.trigger("mnuFileSave");
    QCOMPARE(p.dialogs().lastText(),
             QStringLiteral("\"radio1.dat\"file will be Overwrite,Continue?"));
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Question);
    ProgramState check;
    QVERIFY(LoadChecked(check, file.toStdString()).ok);
    QCOMPARE(FieldText(check.Config.EmbeddedMessage1), std::string("NEW"));
    QVERIFY(IsUnchanged(p.state()));
}

// Cancel on the overwrite question leaves the file byte for byte as it was, and the edit is still
// pending.
void FileCommandsTest::saveCancelledWritesNothing() {
    RunningProgram p;
    const QString file = makeDataFile(p.home(), "radio1.dat", 2, "OLD");
    p.dialogs().chooseFile(file);
    p.trigger("mnuFileOpen");
    const QByteArray before = bytesOf(file);
    p.state().Config.EmbeddedMessage1.set("NEW", true);
    p.dialogs().answer(Answer::Cancel);
    p.trigger("mnuFileSave");
    QCOMPARE(bytesOf(file), before);
    QVERIFY(!IsUnchanged(p.state()));
}

// Cancelling Save As keeps the untitled path new.dat and writes nothing named new.dat into the
// home folder.
void FileCommandsTest::saveAsCancelledChangesNothing() {
    RunningProgram p;
    p.dialogs().chooseFile(std::nullopt);
    p.trigger("mnuFileSaveAs");
    QCOMPARE(QString::fromStdString(p.state().DocumentPath), QStringLiteral("new.dat"));
    QVERIFY(p.state().Untitled);
    QCOMPARE(p.main().windowTitle(), kNewCaption);
    QVERIFY(!QFile::exists(p.home().file("new.dat")));
}

// A name chosen without an extension gets .dat, and the .NVD file takes the same base name.
void FileCommandsTest::saveAsAddsTheExtension() {
    RunningProgram p;
    p.dialogs().chooseFile(p.home().file("radio2"));
    p.trigger("mnuFileSaveAs");
    QCOMPARE(bytesOf(p.home().file("radio2.dat")).size(), 2019);
    QCOMPARE(bytesOf(p.home().file("radio2.NVD")).size(), 6);
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:radio2.dat]"));
}

// A path in a folder that does not exist makes the save fail with an error box starting "file
// error."; the document stays untitled as new.dat and keeps its unsaved edit.
void FileCommandsTest::aFailedSaveKeepsTheDocumentUnsaved() {
    RunningProgram p;
    p.state().Config.EmbeddedMessage1.set("KEEP", true);
    p.dialogs().chooseFile(p.home().file("no/such/folder/x.dat"));
    p.trigger("mnuFileSaveAs");
    QVERIFY(p.dialogs().lastText().startsWith("file error."));
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Error);
    QVERIFY(p.state().Untitled);
    QCOMPARE(QString::fromStdString(p.state().DocumentPath), QStringLiteral("new.dat"));
    QVERIFY(!IsUnchanged(p.state()));
}

KORVEL_GUI_TEST_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
