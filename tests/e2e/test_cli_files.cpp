// korvel-cli on data files: new, dump, and the refusals of bad files.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

using korvel::testing::RunCommand;
using korvel::testing::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// The path of the tool under the build's home folder; every test runs it as a child process.
const std::string kCli = std::string(KORVEL_HOME_DIR) + "/korvel-cli";

// Creates or truncates the file to exactly `size` bytes of `fill`; the temporary stream is flushed
// and closed at the end of the statement.
void writeBytes(const std::string& path, std::size_t size, char fill) {
    std::ofstream(path, std::ios::binary) << std::string(size, fill);
}

} // namespace

// `new` writes a 2019-byte data file and a 6-byte sidecar, and `dump` prints them as a single JSON
// object with its top-level keys in a fixed order.
TEST(CliFiles, NewThenDumpGivesTheDocumentAsJson) {
    TempDir dir;
    const auto made = RunCommand({kCli, "new", "--band", "1", "-o", dir.file("a.dat")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.dat")), 2019u);
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.NVD")), 6u);

    const auto dumped = RunCommand({kCli, "dump", dir.file("a.dat")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    // ordered_json keeps the keys in the order the tool printed them, so the key list below checks
    // that order, not just the set.
    const Json j = Json::parse(dumped.out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "ChannelCount", "Channels", "ModelInfo", "OptionalFeatures", "KeyAssignment",
                  "ScanSettings", "DtmfSettings", "FleetSyncSettings", "AutodialCount",
                  "AutodialList", "TestFrequencyCount", "TestFrequencies", "EmbeddedMessage1",
                  "EmbeddedMessage2", "FleetCount", "FleetList", "ExtraOptions"}));
    EXPECT_EQ(j["ModelInfo"]["ModelCode"], "T640A");
    EXPECT_EQ(j["ModelInfo"]["BandCode"], 1);
    // By default `dump` lists as many channels as ChannelCount says.
    EXPECT_EQ(j["Channels"].size(), j["ChannelCount"].get<std::size_t>());
    // The scan settings hold eight priority channels.
    EXPECT_EQ(j["ScanSettings"]["PriorityChannel"].size(), 8u);
    // Texts keep their stored bytes: "12345", a NUL, then spaces.
    EXPECT_EQ(j["OptionalFeatures"]["BotCode"].get<std::string>(),
              std::string("12345\0          ", 16));

    // --all-slots lists every slot, not only the counted ones: 16 channels and 8 fleets.
    const auto all = RunCommand({kCli, "dump", dir.file("a.dat"), "--all-slots"});
    const Json a = Json::parse(all.out);
    EXPECT_EQ(a["Channels"].size(), 16u);
    EXPECT_EQ(a["FleetList"].size(), 8u);
}

// Bytes above 0x7F in a text field must come through `dump` without being lost or replaced.
TEST(CliFiles, DumpIsLosslessForHighBytes) {
    TempDir dir;
    ASSERT_EQ(RunCommand({kCli, "new", "-o", dir.file("b.dat")}).exitCode, 0);
    {
        std::fstream f(dir.file("b.dat"), std::ios::binary | std::ios::in | std::ios::out);
        // The four bytes land at the start of EmbeddedMessage1, as the check below expects.
        f.seekp(1889);
        f.write("\xC4\xE3\xBA\xC3", 4); // a message line in a double-byte code page
    }
    const auto dumped = RunCommand({kCli, "dump", dir.file("b.dat")});
    ASSERT_EQ(dumped.exitCode, 0);
    const std::string line = Json::parse(dumped.out)["EmbeddedMessage1"];
    // Each stored byte becomes the code point of the same value, e.g. 0xC4 becomes U+00C4, two
    // bytes in UTF-8, so four stored bytes make the first eight bytes of the string.
    EXPECT_EQ(line.substr(0, 8), "\u00C4\u00E3\u00BA\u00C3");
}

TEST(CliFiles, BadInputGetsOneClearLineAndAnExitCode) {
    TempDir dir;
    // One byte short of the 2019-byte size gives "file version error"; the right size filled with
    // spaces gives "Model Error!".
    writeBytes(dir.file("short.dat"), 2018, '\0');
    writeBytes(dir.file("blank.dat"), 2019, ' ');
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        {{"dump", dir.file("short.dat")}, 3, "file version error"},
        {{"dump", dir.file("blank.dat")}, 3, "Model Error!"},
        {{"dump", dir.file("none.dat")}, 3, "no such file"},
        {{"dump"}, 2, "usage: korvel-cli dump"},
        {{"new", "--band", "7", "-o", dir.file("x.dat")}, 2, "--band must be 0, 1 or 2"},
        {{"new"}, 2, "missing -o"},
        {{"new", "-o", dir.file("no/such/folder/x.dat")}, 3, "does not exist"},
        {{"frobnicate"}, 2, "unknown command"},
    };
    // Each refusal has its exit code and message, and prints nothing on stdout.
    for (const auto& c : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = RunCommand(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // Neither the bad --band case nor the missing-folder case leaves x.dat behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.dat")));
}

// Each refusal, whether of options, ports or file kinds, is exactly one stderr line with its own
// wording and nothing on stdout.
TEST(CliFiles, EveryRefusalIsOneLineThatNamesIt) {
    TempDir dir;
    writeBytes(dir.file("short.dat"), 2018, '\0');
    // Every case that names an output uses this path; none may create it.
    const std::string out = dir.file("x.dat");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        // A mistyped option is unknown wherever it stands, never "needs a value".
        {{"ports", "--jsn"}, 2, "unknown option --jsn"},
        {{"dump", dir.file("short.dat"), "--jsn"}, 2, "unknown option --jsn"},
        {{"new", "-o", out, "--bnd", "1"}, 2, "unknown option --bnd"},
        {{"info", "--port", "COM3", "--jsn"}, 2, "unknown option --jsn"},
        {{"ports", "--json=yes"}, 2, "option --json takes no value"},
        {{"new", "-x"}, 2, "unknown option -x"},
        {{"read", "-o", out, "--port"}, 2, "option --port needs a value"},
        // A port that no machine has is a usage error, not a link failure.
        {{"read", "-o", out, "--port", "COM0"}, 2, "--port takes COM1 .. COM255"},
        {{"info", "--port", "COM256"}, 2, "not 'COM256'"},
        {{"info", "--port", "ttyUSB0"}, 2, "a device path such as /dev/ttyUSB0"},
        {{"write", dir.file("short.dat"), "--port", "com"}, 2, "not 'com'"},
        // A data file that is no file.
        {{"dump", dir.path().string()}, 3, "it is a folder"},
        {{"dump", "/dev/null"}, 3, "it is a device, not a regular file"},
        {{"encode", "/dev/zero", "-o", out}, 3, "it is a device, not a regular file"},
        // What used to take two lines or more.
        {{"dump"}, 2, "name one data file; usage: korvel-cli dump"},
        {{}, 2, "name a command; korvel-cli --help lists them"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'; korvel-cli --help"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Each run is given at most 20 seconds.
        const auto r = RunCommand(argv, std::chrono::seconds(20));
        // The case with no arguments has no command to name in failure messages.
        const std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.exitCode, c.exitCode) << name << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline in stderr: the refusal is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The global --help lists exit codes 0 through 4, and each command has its own usage text.
TEST(CliFiles, HelpListsEveryExitCodeAndEachCommandHasItsOwn) {
    const auto all = RunCommand({kCli, "--help"});
    EXPECT_EQ(all.exitCode, 0);
    for (const char* code : {"0 success", "1 radio or link failure", "2 usage error",
                             "3 file error", "4 verify found differences"})
        EXPECT_NE(all.out.find(code), std::string::npos) << code << "\n" << all.out;

    // --help after a command prints that command's usage and exits 0.
    const auto encode = RunCommand({kCli, "encode", "--help"});
    EXPECT_EQ(encode.exitCode, 0) << encode.err;
    EXPECT_NE(encode.out.find("usage: korvel-cli encode FILE.dat -o IMAGE.bin"), std::string::npos)
        << encode.out;
    // What a write really sends of 512..1023.
    EXPECT_NE(encode.out.find("sends this image's 0..431 and 512..927"), std::string::npos)
        << encode.out;
    EXPECT_NE(encode.out.find("the radio's own bytes wherever the file puts nothing"),
              std::string::npos)
        << encode.out;
    // --help wins over the other options given with it: no port is opened and exit is 0.
    const auto read = RunCommand({kCli, "read", "-o", "x.dat", "--help"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_NE(read.out.find("usage: korvel-cli read --port"), std::string::npos) << read.out;
}

// `read` checks that its output can be written before it opens the port, so a bad output gives
// exit 3 and a file message.
TEST(CliFiles, ReadRefusesAnOutputItCannotWriteBeforeThePortIsTouched) {
    TempDir dir;
    // The port does not exist: a check made after the port would report that instead.
    const std::string port = dir.file("no-such-tty");
    struct Case {
        std::string out;
        std::string says;
    } cases[] = {
        {dir.file("nowhere/a.dat"), "does not exist"},
        {dir.path().string(), "it is a folder"},
    };
    // Both an output in a missing folder and an output that is a folder are refused with exit 3.
    for (const auto& c : cases) {
        const auto r = RunCommand({kCli, "read", "--port", port, "-o", c.out});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }

    // A read-only file system refuses even root: mounted in a namespace of
    // the command's own where the system allows it.
    const std::string ro = dir.file("ro");
    // The folder that the read-only file system will be mounted over.
    std::filesystem::create_directories(ro);
    // The rest of the test needs unshare; without it the test is skipped, not failed.
    if (!std::filesystem::exists("/usr/bin/unshare")) GTEST_SKIP() << "no /usr/bin/unshare";
    // unshare -r maps the user to root and -m gives a private mount namespace; the shell mounts a
    // read-only tmpfs on $1 or exits 77, then execs the tool so its exit code and stderr are the
    // run's. "sh" becomes $0; ro, kCli and port are $1, $2 and $3.
    const auto r = RunCommand({"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                               "mount -t tmpfs -o ro none \"$1\" 2>/dev/null || exit 77; "
                               "exec \"$2\" read --port \"$3\" -o \"$1/a.dat\"",
                               "sh", ro, kCli, port});
    // Exit 77 (the mount failed) or an unshare error means the system does not allow this, so the
    // test skips.
    if (r.exitCode == 77 || r.err.find("unshare:") != std::string::npos)
        GTEST_SKIP() << "no mount namespace here: " << r.err;
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // The message names both the target file and its folder, and gives the reason.
    EXPECT_NE(r.err.find("cannot save " + ro + "/a.dat: cannot write in " + ro +
                         ": read-only file system"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}
