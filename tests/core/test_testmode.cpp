// The factory test mode: the marker file, the test-data block and the .ted file.
#include "testmode/TestBlock.h"
#include "testmode/TestDataFile.h"
#include "testmode/TestDataForm.h"
#include "testmode/TestMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace korvel;

namespace {

// Each test gets its own folder under the system temporary directory, named after the test, so
// tests don't see each other's files. A leftover from an earlier run is removed before the folder
// is made again, and TearDown removes it with everything in it.
struct TestModeFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("korvel_testmode_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode lets a NUL or a line break in the content reach the file unchanged. The
        // stream is a temporary, so it is flushed and closed at the end of the statement.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

using TestModeSwitch = TestModeFixture;
using TestDataFiles = TestModeFixture;

} // namespace

TEST_F(TestModeSwitch, MarkerFileCases) {
    const std::string marker(TestModeMarker());
    ASSERT_EQ(marker.size(), 31u); // the build's default marker
    struct Case {
        const char* name;
        std::optional<std::string> content;
        bool on;
    };
    std::string upper = marker;
    for (auto& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The marker counts only at the start of the file, followed by nothing, by spaces, or by a NUL
    // and anything after it. Each of these leaves test mode off: a line break after the marker,
    // another letter case, an empty or missing file, or the marker placed after 128 bytes of
    // spaces.
    const Case cases[] = {
        {"exactly the marker", marker, true},
        {"marker and trailing spaces", marker + "   ", true},
        {"marker, NUL and anything", marker + std::string(1, '\0') + "junk", true},
        {"marker and a line break", marker + "\n", false},
        {"other letter case", upper, false},
        {"empty file", std::string(), false},
        {"no file", std::nullopt, false},
        {"marker beyond 128 bytes", std::string(128, ' ') + marker, false},
    };
    for (const auto& c : cases) {
        // Removed before each case so the "no file" case doesn't read the previous case's content.
        std::filesystem::remove(dir / "TestData.ini");
        if (c.content) write("TestData.ini", *c.content);
        ProgramState s;
        s.HomeDir = dir;
        // Both arrays start non-zero so the checks below show that CheckTestMode clears them
        // whether test mode turns on or not.
        s.TestData.fill(7);
        s.SavedTestData.fill(8);
        CheckTestMode(s);
        EXPECT_EQ(s.TestModeEnabled, c.on) << c.name;
        EXPECT_EQ(s.TestData, TestValues{}) << c.name;
        EXPECT_EQ(s.SavedTestData, TestValues{}) << c.name;
    }
}

TEST(TestBlockCodec, EncodePlacesEveryEntry) {
    TestValues t{};
    for (int i = 0; i < 16; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<i16>(10 + i);
    t[3] = 1024; // VDV
    t[8] = 300;  // DTX
    const TestBlock b = EncodeTestBlock(t);
    // Entries 3 and 8 take two bytes each, high byte first, and every other entry takes one. So
    // 1024 becomes 0x04 0x00 at bytes 3 and 4, and 300 becomes 0x01 0x2C at bytes 9 and 10. The 16
    // bytes thus hold entries 0 to 13, and entries 14 and 15 (24 and 25 here) are not sent.
    const TestBlock expected = {10, 11,   12,   0x04, 0x00, 14, 15, 16,
                                17, 0x01, 0x2C, 19,   20,   21, 22, 23};
    EXPECT_EQ(b, expected);
}

// One-byte entries are held to 0..255, so -5 gives 0 and 300 gives 255. A two-byte entry below
// zero gives 0 0, and 32767 goes out as 0x7F 0xFF.
TEST(TestBlockCodec, OutOfRangeValuesAreSentAsTheNearestTheBlockCarries) {
    TestValues t{};
    t[0] = -5;
    t[1] = 300;
    t[3] = -1;
    t[8] = 32767;
    const TestBlock b = EncodeTestBlock(t);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 255);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[9], 0x7F);
    EXPECT_EQ(b[10], 0xFF);
}

TEST(TestBlockCodec, DecodeFromAFrame) {
    // Four bytes come before the 16 data bytes, and the decode takes the data from byte 4 on.
    std::vector<std::uint8_t> frame = {0x57, 0x01, 0xF0, 0x10};
    const std::uint8_t data[16] = {1, 2, 3, 0x85, 0x10, 5, 6, 7, 8, 0x01, 0x2C, 11, 12, 13, 14, 15};
    frame.insert(frame.end(), std::begin(data), std::end(data));
    TestValues t;
    t.fill(-1);
    DecodeTestBlock(frame, t);
    // Entries 14 and 15, which the block lacks, become 0. The test expects 0x85 0x10 to give 0x10
    // for entry 3, and 0x01 0x2C to give 300 for entry 8.
    const TestValues expected = {1, 2, 3, 0x10, 5, 6, 7, 8, 300, 11, 12, 13, 14, 15, 0, 0};
    EXPECT_EQ(t, expected);

    TestValues untouched;
    untouched.fill(9);
    // A frame one byte short of the 20 it needs leaves the values as they were.
    DecodeTestBlock(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 19), untouched);
    EXPECT_EQ(untouched[0], 9);
}

TEST_F(TestDataFiles, WriteKeepsALongerFileAndRefusesConfigurationFiles) {
    TestValues t{};
    t[0] = 0x0102;
    t[15] = -2;
    write("long.ted", std::string(40, 'x'));
    EXPECT_EQ(WriteTestDataFile(dir / "long.ted", t), TestFileWrite::Written);
    const std::string bytes = read("long.ted");
    ASSERT_EQ(bytes.size(), 40u);
    // Each value is stored as two bytes, low byte first, from the start of the file: 0x0102 gives
    // 0x02 0x01, and entry 15 (-2) gives 0xFE at byte 30. Bytes past the first 32 are kept, and
    // the file is not shortened.
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(static_cast<unsigned char>(bytes[30]), 0xFE);
    EXPECT_EQ(bytes.substr(32), std::string(8, 'x'));

    EXPECT_EQ(WriteTestDataFile(dir / "radio1.dat", t), TestFileWrite::RefusedDataFile);
    // The name is matched without regard to letter case, and the refused file is not created.
    EXPECT_EQ(WriteTestDataFile(dir / "RADIO1.DAT", t), TestFileWrite::RefusedDataFile);
    EXPECT_FALSE(std::filesystem::exists(dir / "radio1.dat"));
    // A configuration file under another name is recognised by its size.
    write("radio1.ted", std::string(2019, '\0'));
    // A file of 2019 bytes is refused even under a .ted name, and its bytes are left unchanged.
    EXPECT_EQ(WriteTestDataFile(dir / "radio1.ted", t), TestFileWrite::RefusedDataFile);
    EXPECT_EQ(read("radio1.ted"), std::string(2019, '\0'));

    TestValues back;
    back.fill(5);
    ReadTestDataFile(dir / "long.ted", back);
    EXPECT_EQ(back, t);
    back.fill(5);
    ReadTestDataFile(dir / "missing.ted", back);
    // A missing file leaves the values untouched.
    EXPECT_EQ(back[0], 5);
}

TEST(TestDataWindow, BoxRule) {
    // The text is read as hex: leading zeros go, letters are shown upper case, and empty or
    // non-hex text shows 0. Entries 3 and 8 are capped at 400 and the others at FF. "FFFF" and
    // "8000" read as negative 16-bit values and show 0, while "7FFF" is capped at FF or 400.
    const struct {
        int entry;
        const char* text;
        const char* shown;
    } cases[] = {
        {0, "0A", "A"},    {0, "", "0"},      {0, "G", "0"},     {1, "1FF", "FF"},
        {1, "FF", "FF"},   {1, "100", "FF"},  {3, "3FF", "3FF"}, {3, "400", "400"},
        {3, "401", "400"}, {8, "FFF", "400"}, {8, "0FF", "FF"},  {12, "FFF", "FF"},
        {0, "FFFF", "0"},  {3, "8000", "0"},  {0, "7FFF", "FF"}, {3, "7FFF", "400"},
        {0, "a", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestBoxRule(c.entry, c.text), c.shown) << c.entry << " " << c.text;
}

TEST(TestDataWindow, ValuesShownCorrectedAndRead) {
    // As with typed text, 256 is capped at FF for entry 0 and 1025 at 400 for entry 3, and a
    // negative value shows 0.
    const struct {
        int entry;
        i16 value;
        const char* shown;
    } cases[] = {
        {0, 0, "0"},      {0, 10, "A"},     {0, 255, "FF"},  {0, 256, "FF"}, {0, -1, "0"},
        {3, 1024, "400"}, {3, 1025, "400"}, {3, 300, "12C"}, {8, -300, "0"}, {8, 32767, "400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestValueText(c.entry, c.value), c.shown) << c.entry << " " << c.value;
    // Reads hex, so "12C" gives 300; empty text gives 0.
    EXPECT_EQ(TestValueOf("12C"), 300);
    EXPECT_EQ(TestValueOf("0"), 0);
    EXPECT_EQ(TestValueOf(""), 0);

    int shown = 0;
    // Twelve rows are shown and row 13 is among the hidden ones.
    for (const TestDataRow& r : TestDataRows())
        shown += r.shown;
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(TestDataRows()[11].caption, "PGA GAIN");
    EXPECT_FALSE(TestDataRows()[13].shown);
}

TEST(TestDataWindow, FileNamesOfLoadAndSave) {
    // The extension is added when the name has none, and a trailing dot is replaced. A dot in a
    // folder name doesn't count, and a name that already has an extension is kept as it is.
    EXPECT_EQ(WithTestDataExtension("/tmp/x/tuning"), "/tmp/x/tuning.ted");
    EXPECT_EQ(WithTestDataExtension("/tmp/x.y/tuning."), "/tmp/x.y/tuning.ted");
    EXPECT_EQ(WithTestDataExtension("/tmp/x/radio1.dat"), "/tmp/x/radio1.dat");
    EXPECT_EQ(TestDataFileFilter(Language::English), "Test Data File (*.ted)");
    EXPECT_EQ(TestDataFileFilter(Language::Chinese), "测试数据文件 (*.ted)");
}

TEST_F(TestDataFiles, AFailedWriteSaysWhy) {
    std::string why;
    // The parent folders don't exist, so the write fails, and the text passed back through the
    // third argument gives the reason.
    EXPECT_EQ(WriteTestDataFile(dir / "no" / "such" / "x.ted", TestValues{}, &why),
              TestFileWrite::Failed);
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
}
