// korvel-cli on data files: new, dump, and the refusals of bad files.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using korvel::testing::RunCommand;
using korvel::testing::TempDir;
using Json = nlohmann::ordered_json;

namespace {

const std::string kCli = std::string(KORVEL_HOME_DIR) + "/korvel-cli";

void writeBytes(const std::string& path, std::size_t size, char fill) {
    std::ofstream(path, std::ios::binary) << std::string(size, fill);
}

} // namespace

TEST(CliFiles, NewThenDumpGivesTheDocumentAsJson) {
    TempDir dir;
    const auto made = RunCommand({kCli, "new", "--band", "1", "-o", dir.file("a.dat")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.dat")), 2019u);
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.NVD")), 6u);

    const auto dumped = RunCommand({kCli, "dump", dir.file("a.dat")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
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
    EXPECT_EQ(j["Channels"].size(), j["ChannelCount"].get<std::size_t>());
    EXPECT_EQ(j["ScanSettings"]["PriorityChannel"].size(), 8u);
    // Texts keep their stored bytes: "12345", a NUL, then spaces.
    EXPECT_EQ(j["OptionalFeatures"]["BotCode"].get<std::string>(),
              std::string("12345\0          ", 16));

    const auto all = RunCommand({kCli, "dump", dir.file("a.dat"), "--all-slots"});
    const Json a = Json::parse(all.out);
    EXPECT_EQ(a["Channels"].size(), 16u);
    EXPECT_EQ(a["FleetList"].size(), 8u);
}

TEST(CliFiles, DumpIsLosslessForHighBytes) {
    TempDir dir;
    ASSERT_EQ(RunCommand({kCli, "new", "-o", dir.file("b.dat")}).exitCode, 0);
    {
        std::fstream f(dir.file("b.dat"), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(1889);
        f.write("\xC4\xE3\xBA\xC3", 4); // a message line in a double-byte code page
    }
    const auto dumped = RunCommand({kCli, "dump", dir.file("b.dat")});
    ASSERT_EQ(dumped.exitCode, 0);
    const std::string line = Json::parse(dumped.out)["EmbeddedMessage1"];
    EXPECT_EQ(line.substr(0, 8), "\u00C4\u00E3\u00BA\u00C3");
}

TEST(CliFiles, BadInputGetsOneClearLineAndAnExitCode) {
    TempDir dir;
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
    for (const auto& c : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = RunCommand(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.dat")));
}
