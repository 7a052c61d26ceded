// korvel-cli against korvel-radio: the backup every write keeps of the radio's
// contents first (and restoring from it), and several radios written or read
// at once, with the summary and the log.
#include "support/RadioProcess.h"
#include "support/TempDir.h"

#include "app/NewDocument.h"
#include "editors/CsvText.h"
#include "model/ModFreFile.h"
#include "model/RadioImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The new document of band 2 with a squelch level and a message line of its
// own, so that documents (and what radios hold) tell each other apart.
ProgramState document(int squelch, const char* message) {
    // Band 2 with its own squelch level and first message line, so each document can be told apart
    // from the others in a radio or a backup.
    ProgramState s;
    s.HomeDir = BuildHome();
    NewDocumentForBand(s, 2);
    s.Config.Options.SquelchLevel = static_cast<i16>(squelch);
    s.Config.EmbeddedMessage1.set(message);
    return s;
}

// Takes the state by value, so the caller's copy keeps no DocumentPath; returns the path so a call
// can be used inline.
std::string save(ProgramState s, const std::string& path) {
    s.DocumentPath = path;
    EXPECT_TRUE(Save(s).ok) << path;
    return path;
}

// A failed load is recorded as a test failure and the state is still returned.
ProgramState load(const std::string& path) {
    ProgramState s;
    s.HomeDir = BuildHome();
    EXPECT_TRUE(LoadChecked(s, path).ok) << path;
    return s;
}

// The names in a folder, sorted; none when it does not exist.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    // Sorted, so lists can be compared as vectors and the backup trio comes out as .NVD, .bin,
    // .dat.
    std::sort(names.begin(), names.end());
    return names;
}

// `rfind(start, 0) == 0` is a prefix test: it only looks for `start` at position 0.
std::size_t countStartingWith(const std::vector<std::string>& names, const std::string& start) {
    return static_cast<std::size_t>(std::count_if(
        names.begin(), names.end(), [&](const std::string& n) { return n.rfind(start, 0) == 0; }));
}

// The fixture owns the temporary folder and every radio process started in a test; the processes
// live until the fixture is destroyed.
class ManyRadios : public ::testing::Test {
protected:
    // A virtual radio with its memory in this test's folder, whose radio
    // information carries `serial` (16 characters).
    RadioProcess& startRadio(const std::string& name, const std::string& serial,
                             std::vector<std::string> options = {}) {
        // The radio's memory file is kept in the test's folder, named after the radio, so image()
        // can read it back.
        const std::string image = dir_.file(name + ".img");
        options.insert(options.begin(), {"--image", image});
        {
            // This first process exists only to make the memory file; its block ends it before the
            // serial number is patched in.
            RadioProcess first(options); // makes the memory file, of the radio's band
            EXPECT_TRUE(first.ready()) << first.log();
        }
        std::fstream f(image, std::ios::in | std::ios::out | std::ios::binary);
        // The serial goes at the image's serial-number offset; it is written raw, with no
        // terminator.
        f.seekp(static_cast<std::streamoff>(img::SerialNumber));
        f.write(serial.data(), static_cast<std::streamsize>(serial.size()));
        // Closed before the second process starts, so the patched bytes are on disk.
        f.close();
        // unique_ptr keeps each process at a fixed address, so references already returned stay
        // valid when the vector grows.
        radios_.push_back(std::make_unique<RadioProcess>(options));
        EXPECT_TRUE(radios_.back()->ready()) << radios_.back()->log();
        return *radios_.back();
    }
    std::string image(const std::string& name) const {
        return ReadFileBytes(dir_.file(name + ".img"));
    }
    std::string file(const std::string& name) const { return dir_.file(name); }

    TempDir dir_;
    std::vector<std::unique_ptr<RadioProcess>> radios_;
};

// ---------------------------------------------------------------- backups

TEST_F(ManyRadios, AWriteKeepsWhatTheRadioHeldAndWritingTheBackupRestoresIt) {
    // A write first reads the radio into a backup of three files named from its serial number;
    // writing that backup back restores what the radio held.
    RadioProcess& radio = startRadio("radio", "2024061500000101");
    const std::string before = save(document(3, "HELD BEFORE"), file("before.dat"));
    // --no-backup here so this first write adds nothing to any backup folder; `held` is the image
    // after it.
    ASSERT_EQ(Cli({"write", before, "--port", radio.device(), "--no-backup"}).exitCode, 0);
    const std::string held = image("radio");

    const std::string after = save(document(6, "WRITTEN AFTER"), file("after.dat"));
    const fs::path backups = dir_.path() / "backups";
    const auto w =
        Cli({"write", after, "--port", radio.device(), "--backup-dir", backups.string()});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_TRUE(Contains(w.err, "the radio's contents before the write: " +
                                    (backups / "2024061500000101-").string()))
        << w.err;
    EXPECT_TRUE(Contains(w.err, "Write Data Completed.")) << w.err;
    // The backup read does not report "Read Data Completed."; only the write's completion is
    // printed.
    EXPECT_FALSE(Contains(w.err, "Read Data Completed.")) << w.err;

    // <serial>-<date>-<time>.dat, .NVD and the memory image .bin.
    const std::vector<std::string> kept = filesIn(backups);
    ASSERT_EQ(kept.size(), 3u) << ::testing::PrintToString(kept);
    // The stem is the shared name without its extension.
    const std::string stem = kept[0].substr(0, kept[0].rfind('.'));
    EXPECT_EQ(kept, (std::vector<std::string>{stem + ".NVD", stem + ".bin", stem + ".dat"}));
    // Serial (16) + "-" + date (8) + "-" + time (6) is 32 characters; only the length is compared,
    // since the date and time are the run's.
    EXPECT_EQ(stem.size(), std::string("2024061500000101-20240615-101010").size()) << stem;
    // The backup folder is made readable, writable and searchable by its owner alone.
    EXPECT_EQ(fs::status(backups).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::file_size(backups / (stem + ".dat")), 2019u);
    EXPECT_EQ(fs::file_size(backups / (stem + ".NVD")), 6u);
    // The memory as the radio held it, in every byte a read transfers.
    const std::string raw = ReadFileBytes(backups / (stem + ".bin"));
    // The .bin is a full image, but only bytes below TransferEnd are compared, since those are
    // what a read transfers.
    ASSERT_EQ(raw.size(), kImageSize);
    EXPECT_EQ(raw.substr(0, img::TransferEnd), held.substr(0, img::TransferEnd));
    const ProgramState backup = load((backups / (stem + ".dat")).string());
    // The backup holds the "before" document: squelch 3 and its message.
    EXPECT_EQ(backup.Config.Options.SquelchLevel, 3);
    EXPECT_EQ(FieldText(backup.Config.EmbeddedMessage1), "HELD BEFORE");
    // The write itself still put the new document in the radio.
    EXPECT_EQ(Cli({"verify", after, "--port", radio.device()}).exitCode, 0);

    // Restoring: the backup written back, and the radio holds the old file again.
    const auto restore = Cli({"write", (backups / (stem + ".dat")).string(), "--port",
                              radio.device(), "--backup-dir", backups.string()});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    const auto v = Cli({"verify", before, "--port", radio.device()});
    EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    // The restore kept what it replaced, under a name of its own.
    EXPECT_EQ(filesIn(backups).size(), 6u);

    // Without --backup-dir: the user's data folder.
    const std::size_t already =
        countStartingWith(filesIn(TestDataHome() / "KORVEL/backups"), "2024061500000101-");
    ASSERT_EQ(Cli({"write", after, "--port", radio.device()}).exitCode, 0);
    EXPECT_EQ(countStartingWith(filesIn(TestDataHome() / "KORVEL/backups"), "2024061500000101-"),
              already + 3);
}

// With --no-backup the radio sees a write but never a read of block 0000, and no backup appears.
TEST_F(ManyRadios, NoBackupWritesWithoutReadingTheRadioFirst) {
    // --verbose makes the virtual radio log each request, which the checks below search.
    RadioProcess& radio = startRadio("radio", "2024061500000102", {"--verbose"});
    const std::string doc = save(document(4, "NO BACKUP"), file("doc.dat"));
    const auto w = Cli({"write", doc, "--port", radio.device(), "--no-backup"});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_FALSE(Contains(radio.log(), " read 0000 ")) << radio.log();
    EXPECT_TRUE(Contains(radio.log(), " write 0000 ")) << radio.log();
    EXPECT_EQ(countStartingWith(filesIn(TestDataHome() / "KORVEL/backups"), "2024061500000102-"),
              0u);
}

// If the backup cannot be made, whether the radio stays silent or the folder cannot be made, the
// write stops with "nothing was written" and leaves the radio's memory as it was.
TEST_F(ManyRadios, AWriteWhoseBackupFailsWritesNothing) {
    const std::string doc = save(document(5, "NEVER WRITTEN"), file("doc.dat"));
    // A regular file, so a backups folder under it cannot be created.
    std::ofstream(file("a-file")) << "in the way";
    struct Case {
        const char* name;
        std::vector<std::string> radioOptions;
        std::string backupDir;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        // Request 40 is a block of the backup read: its reply never comes.
        {"silent at the backup read",
         {"--drop-reply", "40"},
         file("b1"),
         1,
         "Check Connection. Retry or Cancel? -> cancel"},
        {"silent radio", {"--silent"}, file("b2"), 1, "Check Connection. Retry or Cancel?"},
        {"backups folder that cannot be made",
         {},
         file("a-file") + "/backups",
         3,
         "cannot keep the radio's contents: cannot make the folder"},
    };
    // Each case gets its own radio and memory file; all of them use the same serial number.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "radio" + std::to_string(++n);
        RadioProcess& radio = startRadio(name, "2024061500000103", c.radioOptions);
        const std::string held = image(name);
        const auto w = Cli({"write", doc, "--port", radio.device(), "--backup-dir", c.backupDir});
        EXPECT_EQ(w.exitCode, c.exitCode) << w.err;
        EXPECT_TRUE(Contains(w.err, c.says)) << w.err;
        EXPECT_TRUE(Contains(w.err, "nothing was written")) << w.err;
        EXPECT_FALSE(Contains(w.err, "Write Data Completed.")) << w.err;
        // The radio's memory is byte for byte what it held before the command.
        EXPECT_EQ(image(name), held);
        // No backup file was left, and for the folder that could not be made, filesIn gives an
        // empty list.
        EXPECT_TRUE(filesIn(c.backupDir).empty());
    }
}

// ---------------------------------------------------------------- several radios

TEST_F(ManyRadios, ThreeRadiosOneSilentWritesTwoAndLogsThree) {
    // Radios a and b take the password K7, given once for all ports; c never answers, so its
    // backup read fails.
    RadioProcess& a = startRadio("a", "2024061500000201", {"--password", "K7"});
    RadioProcess& b = startRadio("b", "2024061500000202");
    RadioProcess& c = startRadio("c", "2024061500000203", {"--silent"});
    const std::string doc = save(document(2, "FLEET OF THREE"), file("fleet.dat"));
    const std::string silentHeld = image("c");
    const std::string log = file("log.csv");

    const auto w =
        Cli({"write", doc, "--port", a.device(), "--port", b.device(), "--port", c.device(),
             "--password", "K7", "--backup-dir", file("backups"), "--log", log});
    // Exit 1 because one radio failed, even though two were written.
    EXPECT_EQ(w.exitCode, 1) << w.err;
    // Every line names its radio.
    EXPECT_TRUE(Contains(w.err, "korvel-cli write: " + a.device() + ": Write Data Completed."))
        << w.err;
    EXPECT_TRUE(Contains(w.err, "korvel-cli write: " + b.device() + ": Write Data Completed."))
        << w.err;
    EXPECT_TRUE(Contains(w.err, "korvel-cli write: " + c.device() +
                                    ": the radio could not be read for its backup"))
        << w.err;
    // Both working radios now hold the document.
    for (RadioProcess* r : {&a, &b}) {
        const auto v = Cli({"verify", doc, "--port", r->device(), "--password", "K7"});
        EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    }
    EXPECT_EQ(image("c"), silentHeld);

    // The summary: a header and one row per port, in the order given.
    std::istringstream summary(w.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(summary, line);)
        lines.push_back(line);
    // A header plus one row per port.
    ASSERT_EQ(lines.size(), 4u) << w.out;
    EXPECT_TRUE(Contains(lines[0], "port") && Contains(lines[0], "serial number") &&
                Contains(lines[0], "seconds"))
        << w.out;
    // Rows start with the port, in the order the --port options were given.
    EXPECT_EQ(lines[1].rfind(a.device(), 0), 0u) << w.out;
    EXPECT_TRUE(Contains(lines[1], "T640A  2024061500000201  ok")) << w.out;
    EXPECT_TRUE(Contains(lines[2], "2024061500000202  ok")) << w.out;
    EXPECT_EQ(lines[3].rfind(c.device(), 0), 0u) << w.out;
    EXPECT_TRUE(Contains(lines[3], "not written: backup read failed")) << w.out;

    // The log: a header and three rows, the file's SHA-256 in each.
    const CsvParse rows = ParseCsv(ReadFileBytes(log));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.rows.size(), 4u) << ReadFileBytes(log);
    EXPECT_EQ(rows.rows[0], (CsvCells{"date and time", "operation", "port", "model", "band",
                                      "serial number", "file", "SHA-256", "result"}));
    // The system's sha256sum gives an independent hash of the document file.
    const auto sum = RunCommand({"/usr/bin/sha256sum", doc});
    ASSERT_EQ(sum.exitCode, 0) << sum.err;
    // sha256sum prints the hash, then a space and the file name.
    const std::string sha = sum.out.substr(0, sum.out.find(' '));
    std::vector<std::string> serials;
    for (std::size_t i = 1; i < rows.rows.size(); ++i) {
        const CsvCells& row = rows.rows[i];
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(row[1], "write");
        // The log records the document's absolute path, not the one given.
        EXPECT_EQ(row[6], fs::absolute(doc).string());
        EXPECT_EQ(row[7], sha);
        // The radio that was never read has no serial number in its row.
        if (row[2] == c.device()) {
            EXPECT_EQ(row[5], "");
            EXPECT_TRUE(Contains(row[8], "not written")) << row[8];
        } else {
            EXPECT_EQ(row[3], "T640A");
            EXPECT_EQ(row[4], "400 - 480 MHz");
            EXPECT_EQ(row[8], "ok");
            serials.push_back(row[5]);
        }
    }
    // Sorted, because only the set of serials is checked, not the order of the rows.
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(serials, (std::vector<std::string>{"2024061500000201", "2024061500000202"}));
    // Each radio's backup carries its own serial number.
    const std::vector<std::string> kept = filesIn(file("backups"));
    // Each written radio left its own trio of backup files, and the silent one left none.
    EXPECT_EQ(countStartingWith(kept, "2024061500000201-"), 3u);
    EXPECT_EQ(countStartingWith(kept, "2024061500000202-"), 3u);
    EXPECT_EQ(kept.size(), 6u);
}

// `info` reads several radios, as text or JSON, and each run appends to the same log; a run that
// is killed keeps the rows already written.
TEST_F(ManyRadios, InfoReadsSeveralRadiosAndTheLogGrowsRowByRow) {
    RadioProcess& a = startRadio("a", "2024061500000301");
    // Radio b is started on band 0, so the band column differs between the rows.
    RadioProcess& b = startRadio("b", "2024061500000302", {"--band", "0"});
    const std::string log = file("info.csv");
    const auto text = Cli({"info", "--port", a.device(), "--port", b.device(), "--log", log});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // In text output each port heads its own block, followed by aligned "name value" lines.
    EXPECT_TRUE(Contains(text.out, a.device() + ":\nmodel code        T640A\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "serial number     2024061500000302\n")) << text.out;

    const auto json =
        Cli({"info", "--port", a.device(), "--port", b.device(), "--json", "--log", log});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json j = Json::parse(json.out);
    // JSON output is an array with one object per port, in the given order.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["port"], a.device());
    EXPECT_EQ(j[0]["result"], "ok");
    EXPECT_EQ(j[0]["info"]["SerialNumber"], "2024061500000301");
    EXPECT_EQ(j[1]["info"]["InfoBandCode"], 0);

    // Two runs of two radios: one header, four rows, no file name for info.
    const CsvParse rows = ParseCsv(ReadFileBytes(log));
    ASSERT_EQ(rows.rows.size(), 5u) << ReadFileBytes(log);
    EXPECT_EQ(rows.rows[0][0], "date and time");
    for (std::size_t i = 1; i < rows.rows.size(); ++i) {
        EXPECT_EQ(rows.rows[i][1], "info");
        // An info row names no file and no hash.
        EXPECT_EQ(rows.rows[i][6], "");
        EXPECT_EQ(rows.rows[i][7], "");
    }
    for (std::size_t i = 1; i < rows.rows.size(); ++i)
        EXPECT_EQ(rows.rows[i][4],
                  rows.rows[i][2] == b.device() ? "136 - 174 MHz" : "400 - 480 MHz");

    // A run cut short keeps the rows of the radios already done: the silent
    // radio is still being tried when the command is killed.
    RadioProcess& silent = startRadio("c", "2024061500000303", {"--silent"});
    TestDataHome();
    // Run directly, not through Cli, so a 3-second limit can kill it while the silent radio is
    // still being tried.
    const auto killed =
        RunCommand({(BuildHome() / "korvel-cli").string(), "--home", BuildHome().string(), "info",
                    "--port", a.device(), "--port", silent.device(), "--log", log},
                   std::chrono::seconds(3));
    // -1 is how RunCommand reports a run it had to kill.
    EXPECT_EQ(killed.exitCode, -1) << killed.err;
    const CsvParse after = ParseCsv(ReadFileBytes(log));
    // One more row than before: radio a's, already in the file when the run was killed.
    ASSERT_EQ(after.rows.size(), 6u) << ReadFileBytes(log);
    EXPECT_EQ(after.rows[5][2], a.device());
    EXPECT_EQ(after.rows[5][5], "2024061500000301");
}

// Duplicate or extra ports, conflicting backup options and logs that cannot be appended to are all
// refused before any request reaches the radio.
TEST_F(ManyRadios, PortsBackupsAndLogsAreCheckedBeforeAnyRadioIsTouched) {
    RadioProcess& radio = startRadio("radio", "2024061500000401", {"--verbose"});
    const std::string doc = save(document(7, "REFUSED"), file("doc.dat"));
    const std::string port = radio.device();
    fs::create_directory(file("folder"));
    // A named pipe, so the log path exists but is not a regular file.
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {{"write", doc, "--port", port, "--port", port}, 2, "--port " + port + " is given twice"},
        {{"read", "-o", file("a.dat"), "--port", port, "--port", "COM3"},
         2,
         "give one --port (write and info take several)"},
        {{"verify", doc, "--port", port, "--port", "COM3"}, 2, "give one --port"},
        {{"write", doc, "--port", port, "--no-backup", "--backup-dir", file("b")},
         2,
         "give --no-backup or --backup-dir, not both"},
        {{"write", doc, "--port", port, "--log", file("folder")}, 3, "cannot append to"},
        {{"info", "--port", port, "--log", file("fifo")}, 3, "it is not a regular file"},
        {{"write", doc, "--port", port, "--port", "COM1x"}, 2, "--port takes COM1 .. COM255"},
    };
    // The trace names the expected message, so a failure shows which case it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
    }
    // The verbose radio log never shows a request numbered #1, so no case sent it anything.
    EXPECT_FALSE(Contains(radio.log(), "#1 ")) << radio.log(); // never asked anything
}

} // namespace
} // namespace korvel::testing
