// The COM numbering of serial devices, the folder "ports" and the start-up check.
#include "link/ComPorts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace korvel {
namespace {
namespace fs = std::filesystem;

// One device path and the COM number it must map to, where 0 means the path gets no number.
struct DeviceCase {
    const char* device;
    int number;
};

// The cases fix three blocks of 32. ttyS0–31 map to 1–32, ttyUSB0–31 to 33–64 and ttyACM0–31 to
// 65–96, so ttyUSB31 gives 32 + 31 + 1 = 64. Numbers past 31, leading zeros, signs, missing or
// trailing characters, other device names and paths not directly under /dev all give 0.
TEST(ComPorts, DeviceNamesFollowTheFixedRule) {
    const DeviceCase cases[] = {
        {"/dev/ttyS0", 1},     {"/dev/ttyS3", 4},    {"/dev/ttyS31", 32},   {"/dev/ttyUSB0", 33},
        {"/dev/ttyUSB31", 64}, {"/dev/ttyACM0", 65}, {"/dev/ttyACM31", 96}, {"/dev/ttyS32", 0},
        {"/dev/ttyUSB", 0},    {"/dev/ttyS01", 0},   {"/dev/ttyS-1", 0},    {"/dev/ttyAMA0", 0},
        {"/dev/pts/3", 0},     {"ttyS0", 0},         {"/tmp/dev/ttyS0", 0}, {"/dev/ttyUSB1x", 0},
        {"/dev/ttyACM100", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComNumberOfDevice(c.device), c.number) << c.device;
}

// Accepted numbers run from 1 to 255 with one to three digits, and the prefix matches in either
// case, as com9 shows.
TEST(ComPorts, ComNamesParseWithOneToThreeDigits) {
    EXPECT_EQ(ParseComName("COM1"), 1);
    EXPECT_EQ(ParseComName("COM12"), 12);
    EXPECT_EQ(ParseComName("COM123"), 123);
    EXPECT_EQ(ParseComName("com9"), 9);
    EXPECT_EQ(ParseComName("COM255"), 255);
    // COM1234 fails on its length and COM256 on its value. The two cases with a space show that no
    // blanks are trimmed.
    for (const char* bad :
         {"COM", "COM0", "COM256", "COM1234", "COMx", "COM-1", "COM+3", "PORT3", "COM 3", "COM3 "})
        EXPECT_FALSE(ParseComName(bad).has_value()) << bad;
    EXPECT_EQ(ComName(123), "COM123");
}

// Each test gets its own empty temporary folder, which is deleted afterwards together with any
// links and subfolders inside it.
class PortsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("korvel-ports-" + std::to_string(std::random_device{}() & 0xFFFFFF));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void writeFile(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is closed and flushed at the end of this
        // statement, before anything reads it.
        std::ofstream(dir_ / name) << text;
    }
    fs::path dir_;
};

// A link named COMn yields an entry whose Device is the link itself and whose Target is where it
// points. A regular file named COMn yields the absolute path on its first line as Device. Other
// names, like README, are passed over without being reported. Entries come out in number order, 9
// before 12, even though COM12 sorts first as text.
TEST_F(PortsFolder, LinksAndDeviceFilesAddPorts) {
    fs::create_symlink("/dev/null", dir_ / "COM9");
    writeFile("COM12", "/dev/null\nignored second line\n");
    writeFile("README", "not a port");
    std::vector<std::string> skipped;
    const auto entries = ReadPortsFolder(dir_, &skipped);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Number, 9);
    EXPECT_EQ(entries[0].Device, (dir_ / "COM9").string());
    EXPECT_EQ(entries[0].Target, "/dev/null");
    EXPECT_EQ(entries[1].Number, 12);
    EXPECT_EQ(entries[1].Device, "/dev/null");
    EXPECT_TRUE(skipped.empty());
}

// Eight COM-named entries are rejected here, but only five of them are reported in skipped.
TEST_F(PortsFolder, EntriesThatLeadToNoDeviceAreLeftOut) {
    writeFile("plain.bin", "data");
    fs::create_symlink(dir_ / "gone", dir_ / "COM3");        // dangling: the radio has stopped
    fs::create_symlink(dir_ / "plain.bin", dir_ / "COM4");   // a plain file is never a port
    writeFile("COM5", "dev/null\n");                         // relative path
    writeFile("COM6", "\n");                                 // nothing named
    writeFile("COM7", (dir_ / "plain.bin").string() + "\n"); // names a plain file
    fs::create_directory(dir_ / "COM8");                     // a folder
    fs::create_symlink("/dev/null", dir_ / "COM0");          // no such number
    fs::create_symlink("/dev/null", dir_ / "COM256");
    std::vector<std::string> skipped;
    EXPECT_TRUE(ReadPortsFolder(dir_, &skipped).empty());
    EXPECT_EQ(skipped.size(), 5u);
}

// A folder that does not exist gives an empty list, not an error, and the skipped list may be left
// out of the call.
TEST_F(PortsFolder, MissingFolderGivesNoEntries) {
    EXPECT_TRUE(ReadPortsFolder(dir_ / "nowhere").empty());
}

// System devices are numbered by ComNumberOfDevice, and ttyAMA0, which has no number, is dropped.
// ttyS2 maps to 3, so the folder's COM3 takes its place. The result is ordered 1, 3, 9, 33. A
// folder entry's Description joins the last folder and file name of its Device with its Target.
TEST(ComPorts, PortListNumbersSystemDevicesAndLetTheFolderReplace) {
    const std::vector<SystemPort> system{
        {"/dev/ttyUSB0", "USB serial"},
        {"/dev/ttyS0", "built-in"},
        {"/dev/ttyAMA0", "no number"},
        {"/dev/ttyS2", "built-in"},
    };
    const std::vector<PortFolderEntry> folder{
        {3, "/home/k/ports/COM3", "/dev/pts/4"},
        {9, "/home/k/ports/COM9", "/dev/pts/5"},
    };
    const PortList list = BuildPortList(system, folder);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Number, 1);
    EXPECT_EQ(list[0].Device, "/dev/ttyS0");
    EXPECT_EQ(list[1].Number, 3); // /dev/ttyS2 replaced by the folder entry
    EXPECT_EQ(list[1].Device, "/home/k/ports/COM3");
    EXPECT_EQ(list[1].Description, "ports/COM3 -> /dev/pts/4");
    EXPECT_EQ(list[2].Number, 9);
    EXPECT_EQ(list[3].Number, 33);
    EXPECT_EQ(list[3].Description, "USB serial");
}

TEST(ComPorts, PresenceAndFirstPort) {
    // PortPresent never matches 0. FirstPort gives the number of the first entry, or 0 for an
    // empty list.
    const PortList list{{3, "/dev/ttyS2", ""}, {5, "/dev/ttyS4", ""}};
    EXPECT_TRUE(PortPresent(list, 3));
    EXPECT_FALSE(PortPresent(list, 4));
    EXPECT_FALSE(PortPresent(list, 0));
    EXPECT_EQ(FirstPort(list), 3);
    EXPECT_EQ(FirstPort({}), 0);
    ASSERT_NE(FindPort(list, 5), nullptr);
    EXPECT_EQ(FindPort(list, 5)->Device, "/dev/ttyS4");
}

// When the second argument is false, a stored number that is present is kept. Otherwise the first
// port is used, or 0 if there is none. When the argument is true, the stored number is returned
// unchanged even with no ports.
TEST(ComPorts, StartupCheck) {
    const PortList three{{3, "/dev/ttyS2", ""}, {5, "/dev/ttyS4", ""}};
    EXPECT_EQ(CheckStartupPort(7, false, three), 3); // stored port gone: the first one
    EXPECT_EQ(CheckStartupPort(5, false, three), 5); // present: kept
    EXPECT_EQ(CheckStartupPort(0, false, three), 3);
    EXPECT_EQ(CheckStartupPort(7, false, {}), 0); // no port at all
    EXPECT_EQ(CheckStartupPort(7, true, {}), 7);  // full range: never changed
}

} // namespace
} // namespace korvel
