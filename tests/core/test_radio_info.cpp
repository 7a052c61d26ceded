// Radio information defaults of a new document and the Setting.ini record.
#include "app/NewDocument.h"
#include "model/SettingFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace korvel;

namespace {

// Builds a value the way the fields below are stored: the text, one NUL when there is room, then
// spaces up to the width. For example, "7/3/2025" at width 16 gives 8 characters, a NUL and 7
// spaces, and "" at width 96 gives a NUL and 95 spaces.
std::string nulPadded(const std::string& value, std::size_t width) {
    std::string t = value;
    if (t.size() < width) t += '\0';
    t.resize(width, ' ');
    return t;
}

// The folder name joins gtest's random seed and the current test's name, so tests do not share a
// folder. Any leftover from an earlier run of the same test is removed first, and the destructor
// removes the folder again.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("korvel_info_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(ResetRadioInfo, DefaultsFromTheInjectedDate) {
    // The date is fixed, and shortDate is replaced with a day/month/year form, so the expected
    // texts show which fields go through that hook.
    DateSource dates = FixedDateSource({2025, 3, 7});
    dates.shortDate = [](const CalendarDate& d) {
        return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
    };
    RadioInfo info;
    // AreaCode is filled in first to show that the reset clears it.
    info.AreaCode = "0086";
    ResetRadioInfo(info, dates);
    EXPECT_EQ(info.InfoModelCode, "T640A");
    EXPECT_EQ(info.InfoBandCode, 3);
    EXPECT_EQ(info.AreaCode, "");
    // The serial is the fixed date as year, month and day followed by a counter: 2025-03-07 gives
    // "20250307" + "00000001".
    EXPECT_EQ(info.SerialNumber.raw(), "2025030700000001");
    EXPECT_EQ(info.ProductionDate.raw(), nulPadded("7/3/2025", 16));
    EXPECT_EQ(info.ManufactureCode.raw(), "03-1-E-1");
    EXPECT_EQ(info.UserCode.raw(), "001A");
    EXPECT_EQ(info.MaintenanceDate.raw(), nulPadded("7/3/2025", 16));
    // The reason field is 96 wide and the other text fields checked here are 16 wide, all padded
    // as nulPadded pads them.
    EXPECT_EQ(info.MaintenanceReason.raw(), nulPadded("", 96));
    EXPECT_EQ(info.FirmwareVersion, "V3.00");
    EXPECT_EQ(info.DealerCode.raw(), nulPadded("", 16));
    EXPECT_EQ(info.StockDate.raw(), nulPadded("7/3/2025", 16));
    EXPECT_EQ(info.SellDate.raw(), nulPadded("7/3/2025", 16));
    EXPECT_EQ(info.Seller.raw(), nulPadded("", 16));
}

TEST(ResetRadioInfo, NewDocumentResetsIt) {
    ProgramState s;
    s.HomeDir = KORVEL_HOME_DIR;
    s.Info.InfoModelCode = "XYZ12";
    s.Info.UserCode.set("9999");
    // The standard hooks reset Info as part of a new document, using the date they are given.
    ResetToDefaults(s, StandardResetHooks(FixedDateSource({2024, 12, 31})));
    EXPECT_EQ(s.Info.InfoModelCode, "T640A");
    EXPECT_EQ(s.Info.UserCode.raw(), "001A");
    EXPECT_EQ(s.Info.SerialNumber.raw(), "2024123100000001");
    // FieldText gives the production date in year-month-day form under the standard hooks, unlike
    // the day/month/year hook above.
    EXPECT_EQ(FieldText(s.Info.ProductionDate), "2024-12-31");
}

// The record is 16 bytes. The three flags are 16-bit little-endian at offsets 0, 2 and 4, and
// offsets 6 to 11 are zero. LinkFlagA 0x0102 is stored as 2, 1 at offset 12, and LinkFlagB -1 as
// 0xFF, 0xFF at offset 14.
TEST(SettingFile, RecordOffsets) {
    SettingRecord r;
    r.Flags = {1, 0, 1};
    r.LinkFlagA = 0x0102;
    r.LinkFlagB = -1;
    const auto b = PackSettingRecord(r);
    const std::array<std::uint8_t, 16> expected = {1, 0, 0, 0, 1, 0, 0,    0,
                                                   0, 0, 0, 0, 2, 1, 0xFF, 0xFF};
    EXPECT_EQ(b, expected);
}

TEST(SettingFile, ReadsTheThreeFlagsOrNothing) {
    TempDir dir;
    const auto path = dir.path / "Setting.ini";
    // A missing file gives default flags, not an error.
    EXPECT_EQ(ReadSettingFile(path), RadioFlags{}); // missing

    {
        std::ofstream out(path, std::ios::binary);
        // The flags are taken from offsets 0, 2 and 4 (0, 1, 1); the 9s fill the other bytes and
        // do not change the result.
        const char bytes[16] = {0, 0, 1, 0, 1, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        out.write(bytes, sizeof bytes);
    }
    EXPECT_EQ(ReadSettingFile(path), (RadioFlags{0, 1, 1}));

    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The count of 4 makes the embedded NULs get written too. A record shorter than 16 bytes
        // yields no flags at all, not the first two.
        out.write("\1\0\1\0", 4); // short: nothing is taken
    }
    EXPECT_EQ(ReadSettingFile(path), RadioFlags{});

    // Writing always produces the full 16 bytes, and reading them back returns the same three
    // flags.
    ASSERT_TRUE(WriteSettingFile(path, SettingRecord{{1, 1, 0}, 0, 0}));
    EXPECT_EQ(std::filesystem::file_size(path), 16u);
    EXPECT_EQ(ReadSettingFile(path), (RadioFlags{1, 1, 0}));
}
