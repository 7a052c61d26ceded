// korvel-cli new builds a new document with the channels of the configured
// area plan, and korvel-cli dump shows them.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using korvel::testing::RunCommand;
using korvel::testing::TempDir;

// The program is found under KORVEL_HOME_DIR, a macro this file gets from its build.
const std::string kCli = (std::filesystem::path(KORVEL_HOME_DIR) / "korvel-cli").string();

// Runs new for the band into a temporary file, then runs dump on that file, and parses dump's
// standard output as JSON. A failing command is only an EXPECT failure, so parsing still happens
// and throws if dump printed nothing.
nlohmann::json newDocument(int band) {
    const TempDir dir;
    const std::string file = dir.file("new.dat");
    const auto made = RunCommand({kCli, "new", "--band", std::to_string(band), "-o", file});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    const auto dump = RunCommand({kCli, "dump", file});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    return nlohmann::json::parse(dump.out);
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
        // ASSERT here ends the whole test at the first band whose document has the wrong count, so
        // the per-channel checks only run on a 16-channel document.
        ASSERT_EQ(doc["ChannelCount"], 16) << "band " << c.band;
        const auto& channels = doc["Channels"];
        ASSERT_EQ(channels.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(channels[i]["ChannelNumber"], i + 1);
            // Every channel of the plan must use one frequency for receive and transmit and one
            // tone for decode and encode, so checking only the receive and decode values of the
            // end channels is enough below.
            EXPECT_EQ(channels[i]["RxFreq"], channels[i]["TxFreq"]);
            EXPECT_EQ(channels[i]["DecodeTone"], channels[i]["EncodeTone"]);
        }
        // Frequencies are compared as exact texts, trailing blanks included.
        EXPECT_EQ(channels[0]["RxFreq"], c.first);
        EXPECT_EQ(channels[0]["DecodeTone"], c.firstTone);
        EXPECT_EQ(channels[15]["RxFreq"], c.last);
        EXPECT_EQ(channels[15]["DecodeTone"], c.lastTone);
    }
}

// Band 1 is the case without a plan: its document keeps the template's three channels, whose
// frequency text has a different form from the plan's.
TEST(CliNewAreaPlan, TheMiddleBandKeepsItsTemplateChannels) {
    const nlohmann::json doc = newDocument(1);
    EXPECT_EQ(doc["ChannelCount"], 3);
    EXPECT_EQ(doc["Channels"][0]["RxFreq"], "22350000");
}
