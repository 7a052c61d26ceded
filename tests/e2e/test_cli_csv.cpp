// korvel-cli export-csv and import-csv: the channel table through a
// spreadsheet and back, and the refusal of a bad row.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using korvel::testing::RunCommand;
using korvel::testing::TempDir;

// Every test runs the command-line tool as a child process through RunCommand, from the build's
// home folder, and checks its exit code, stdout and stderr.
const std::string kCli = (std::filesystem::path(KORVEL_HOME_DIR) / "korvel-cli").string();

// Little-endian 16-bit value at a record offset, as the data file stores it.
void patchWord(const std::string& path, std::streamoff at, int value) {
    // The stream is opened for both input and output so the file is not truncated: only the bytes
    // at `at` change and the rest of the record stays as `new` wrote it.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    // Low byte first: for -3, `value & 0xFF` is 0xFD and `(value >> 8) & 0xFF` is 0xFF, so the
    // file gets FD FF.
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    f.write(bytes, 2);
}

// Writes the string's bytes with no terminator, so "829E" overwrites exactly four bytes and the
// byte after it is untouched.
void patchText(const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A nonzero exit only marks the test failed (EXPECT, not ASSERT); stdout is still parsed, and
// nlohmann throws if it is not JSON.
nlohmann::json dump(const std::string& file) {
    const auto r = RunCommand({kCli, "dump", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

} // namespace

// For each band 0, 1 and 2, a new file with values that defaults would not show is exported and
// imported onto itself, and both the data file and its sidecar must come back byte for byte.
TEST(CliCsv, ExportThenImportGivesTheSameDataFile) {
    for (int band = 0; band <= 2; ++band) {
        // A fresh folder per band, so no file from an earlier band can satisfy a later comparison.
        TempDir dir;
        const std::string dat = dir.file("a.dat");
        ASSERT_EQ(RunCommand({kCli, "new", "--band", std::to_string(band), "-o", dat}).exitCode, 0);
        // Channel 1 (entry at 2): TX power 5 at +34, SpareOption1 -3 at +44, a
        // non-standard encode tone at +28; the band extension in the sidecar.
        patchWord(dat, 2 + 34, 5);
        // A negative value (FD FF on disk) has to survive the trip through a text cell.
        patchWord(dat, 2 + 44, -3);
        patchText(dat, 2 + 28, "829E");
        // The sidecar shares the data file's stem; the import is expected to write b.NVD beside
        // b.dat.
        patchWord(dir.file("a.NVD"), 4, 1);

        const auto exported = RunCommand({kCli, "export-csv", dat, "-o", dir.file("a.csv")});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        // The CSV goes only to the -o file; nothing is printed on success.
        EXPECT_TRUE(exported.out.empty());
        const std::string csv = dir.read("a.csv");
        // The header ends at the first CRLF, so the export uses CRLF line ends; its 19 columns are
        // fixed in this order.
        EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
                  "CH,RX MHz,TX MHz,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power,Scan Add,"
                  "Opt Signal,PTT ID,Channel Spacing,Busy Channel Lock-out,SP Unmute,"
                  "Autodial Memory,Signal Relation,Call 1,Call 2,Reverse,Talk Around,"
                  "Stored Record");
        // The patched TX power 5 must show in its cell as [5].
        EXPECT_NE(csv.find(",[5],"), std::string::npos) << csv;

        // The import starts from the existing data file and replaces its channel table with the
        // CSV's rows.
        const auto imported =
            RunCommand({kCli, "import-csv", dat, dir.file("a.csv"), "-o", dir.file("b.dat")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        // A clean round trip warns about nothing.
        EXPECT_TRUE(imported.err.empty()) << imported.err;
        EXPECT_EQ(dir.read("b.dat"), dir.read("a.dat")) << "band " << band;
        EXPECT_EQ(dir.read("b.NVD"), dir.read("a.NVD")) << "band " << band;
    }
}

// A CSV with only some columns and LF line ends is accepted; its rows become channels in CSV
// order, and an out-of-band frequency is clamped with a warning.
TEST(CliCsv, ImportEntersEditedRowsAndWarnsAboutClampedFrequencies) {
    TempDir dir;
    const std::string dat = dir.file("a.dat");
    ASSERT_EQ(RunCommand({kCli, "new", "--band", "2", "-o", dat}).exitCode, 0);
    // Rows are given out of channel order (3, then 1) so the test can tell CSV order from channel
    // order.
    dir.write("edit.csv", "CH,RX MHz,TX MHz,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power\n"
                          "3,446.00625,446.00625,D023N,D023N,Low\n"
                          "1,600,700,None,None,High\n");
    const auto r =
        RunCommand({kCli, "import-csv", dat, dir.file("edit.csv"), "-o", dir.file("b.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The header is row 1, so the 600/700 MHz line is row 3.
    EXPECT_NE(r.err.find("nearest band limit in rows 3."), std::string::npos) << r.err;

    const nlohmann::json doc = dump(dir.file("b.dat"));
    // The channel table holds exactly the two CSV rows.
    ASSERT_EQ(doc["ChannelCount"], 2);
    const auto& a = doc["Channels"][0];
    EXPECT_EQ(a["ChannelNumber"], 3);
    // Frequencies are stored as eight digits in units of 10 Hz: 446.00625 MHz is 446,006,250 Hz,
    // or 44600625.
    EXPECT_EQ(a["RxFreq"], "44600625");
    EXPECT_EQ(a["DecodeTone"], "0201");
    // The TX Power cell "Low" is stored as 0.
    EXPECT_EQ(a["TxPower"], 0);
    const auto& b = doc["Channels"][1];
    EXPECT_EQ(b["ChannelNumber"], 1);
    EXPECT_EQ(b["RxFreq"], "52000000"); // RX may go to 520 MHz on this band
    EXPECT_EQ(b["TxFreq"], "48000000"); // TX only to 480 without the band extension
    // Everything outside the channel table is the file's.
    const nlohmann::json before = dump(dat);
    EXPECT_EQ(doc["OptionalFeatures"], before["OptionalFeatures"]);
    EXPECT_EQ(doc["DtmfSettings"], before["DtmfSettings"]);
}

// Every bad CSV is refused with exit code 3 and a single stderr line naming the row and column,
// and no output file is written.
TEST(CliCsv, BadRowsGetOneLineWithRowAndColumnAndWriteNothing) {
    TempDir dir;
    const std::string dat = dir.file("a.dat");
    ASSERT_EQ(RunCommand({kCli, "new", "-o", dat}).exitCode, 0);
    const std::string head = "CH,RX MHz,TX MHz,CTCSS/DCS Decode\n";
    // `says` is a substring the error must contain after the fixed "cannot import FILE: " prefix.
    struct Case {
        std::string csv;
        std::string says;
    } cases[] = {
        {head + "1,440,440,None\n2,44o,,None\n",
         "Row 3, column 2 (RX MHz): \"44o\" is not a frequency in MHz."},
        {head + "1,440,440,D999N\n", "Row 2, column 4 (CTCSS/DCS Decode): \"D999N\""},
        {head + "1,440,440,None\n1,441,441,None\n",
         "Row 3, column 1 (CH): channel 1 is already in row 2."},
        {head + "20,440,440,None\n", "Row 2, column 1 (CH): \"20\" is not a channel number"},
    };
    // bad.csv is overwritten for each case, and the same out.dat path is checked after each one.
    for (const Case& c : cases) {
        dir.write("bad.csv", c.csv);
        const auto r =
            RunCommand({kCli, "import-csv", dat, dir.file("bad.csv"), "-o", dir.file("out.dat")});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find("korvel-cli import-csv: cannot import " + dir.file("bad.csv") + ": " +
                             c.says),
                  std::string::npos)
            << r.err;
        // The first newline must be the last character, so the message is one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
        EXPECT_TRUE(r.out.empty());
        // A refused import leaves no partial output file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat")));
    }
}

// Usage mistakes exit 2 and unreadable or missing files exit 3; each case is matched by a message
// substring.
TEST(CliCsv, UsageAndFileErrors) {
    TempDir dir;
    const std::string dat = dir.file("a.dat");
    ASSERT_EQ(RunCommand({kCli, "new", "-o", dat}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        {{"export-csv", dat}, 2, "missing -o CHANNELS.csv"},
        {{"export-csv", "-o", dir.file("x.csv")}, 2, "name one data file"},
        {{"export-csv", dir.file("none.dat"), "-o", dir.file("x.csv")}, 3, "no such file"},
        {{"export-csv", dat, "-o", dir.file("no/folder/x.csv")}, 3, "does not exist"},
        {{"import-csv", dat, "-o", dir.file("x.dat")}, 2, "name one data file and one CSV file"},
        {{"import-csv", dat, dir.file("x.csv")}, 2, "missing -o OUT.dat"},
        {{"import-csv", dat, dir.file("none.csv"), "-o", dir.file("x.dat")},
         3,
         "cannot read " + dir.file("none.csv") + ": no such file"},
    };
    for (const auto& c : cases) {
        // The case's arguments follow the tool's path.
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = RunCommand(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // None of the failing runs creates x.csv or x.dat.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.dat")));
}
