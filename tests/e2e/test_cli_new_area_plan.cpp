// korvel-cli new builds a new document with the channels of the configured
// area plan, and korvel-cli dump shows them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const fs::path kCli = fs::path(KORVEL_HOME_DIR) / "korvel-cli";

// Runs the command and returns its standard output and exit status.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

nlohmann::json newDocument(int band) {
    const fs::path file =
        fs::temp_directory_path() / ("korvel_plan_band" + std::to_string(band) + ".dat");
    const auto [newOut, newStatus] =
        run(quoted(kCli) + " new --band " + std::to_string(band) + " -o " + quoted(file));
    EXPECT_EQ(newStatus, 0) << newOut;
    const auto [dump, dumpStatus] = run(quoted(kCli) + " dump " + quoted(file));
    EXPECT_EQ(dumpStatus, 0);
    fs::remove(file);
    fs::remove(file.string().substr(0, file.string().size() - 3) + "NVD");
    return nlohmann::json::parse(dump);
}

} // namespace

TEST(CliNewAreaPlan, BandsWithAPlanGetTheChannelsOfArea2) {
    const struct {
        int band;
        const char* first;
        const char* firstTone;
        const char* last;
        const char* lastTone;
    } cases[] = {
        {0, "143225  ", "0100", "158225  ", "0238"}, // 143.225 67.0 … 158.225 D274N
        {2, "435225  ", "0100", "465225  ", "025B"}, // 435.225 67.0 … 465.225 D523N
    };
    for (const auto& c : cases) {
        const nlohmann::json doc = newDocument(c.band);
        ASSERT_EQ(doc["ChannelCount"], 16) << "band " << c.band;
        const auto& channels = doc["Channels"];
        ASSERT_EQ(channels.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(channels[i]["ChannelNumber"], i + 1);
            EXPECT_EQ(channels[i]["RxFreq"], channels[i]["TxFreq"]);
            EXPECT_EQ(channels[i]["DecodeTone"], channels[i]["EncodeTone"]);
        }
        EXPECT_EQ(channels[0]["RxFreq"], c.first);
        EXPECT_EQ(channels[0]["DecodeTone"], c.firstTone);
        EXPECT_EQ(channels[15]["RxFreq"], c.last);
        EXPECT_EQ(channels[15]["DecodeTone"], c.lastTone);
    }
}

TEST(CliNewAreaPlan, TheMiddleBandKeepsItsTemplateChannels) {
    const nlohmann::json doc = newDocument(1);
    EXPECT_EQ(doc["ChannelCount"], 3);
    EXPECT_EQ(doc["Channels"][0]["RxFreq"], "22350000");
}
