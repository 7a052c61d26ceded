// BatchFun.ini: the 20-byte record of batch item flags.
#include "editors/BatchSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

struct BatchSettingsFile : ::testing::Test {
    fs::path dir;
    ProgramState s;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("korvel_batch_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing first keeps bytes left in this folder by an earlier run from changing what a
        // test reads.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The code under test finds BatchFun.ini in HomeDir, so each test works on its own folder
        // named after the test.
        s.HomeDir = dir;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads the whole file as raw bytes. A missing file gives an empty vector, because a failed
    // stream makes both iterators equal.
    std::vector<std::uint8_t> fileBytes() {
        std::ifstream in(dir / "BatchFun.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeFile(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir / "BatchFun.ini", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
};

// The default record, byte by byte in item order.
const std::vector<std::uint8_t> kDefaultRecord = {1, 1, 1, 1, 1, 0, 1, 1, 1, 0,
                                                  0, 0, 0, 1, 0, 0, 1, 1, 0, 0};

} // namespace

// With no file, loading counts as success: the 20 default bytes are written and the same bytes are
// held in memory.
TEST_F(BatchSettingsFile, AFirstRunCreatesTheFileWithTheDefaults) {
    EXPECT_TRUE(LoadBatchSettings(s));
    EXPECT_EQ(fileBytes(), kDefaultRecord);
    EXPECT_EQ(std::vector<std::uint8_t>(s.Editor.BatchFlags.begin(), s.Editor.BatchFlags.end()),
              kDefaultRecord);
}

// Bytes 5, 10, 11 and 12 read as 0 in memory even when the file holds 1 there. The file itself
// keeps its 1s, and Call2 is among the cleared items.
TEST_F(BatchSettingsFile, ItemsThatCanNeverTakePartAreClearedInMemoryOnly) {
    const std::vector<std::uint8_t> allOn(20, 1);
    writeFile(allOn);
    EXPECT_TRUE(LoadBatchSettings(s));
    for (int i = 0; i < 20; ++i) {
        const bool forced = i == 5 || i == 10 || i == 11 || i == 12;
        EXPECT_EQ(s.Editor.BatchFlags[i], forced ? 0 : 1) << "byte " << i;
    }
    EXPECT_EQ(fileBytes(), allOn) << "the file keeps its bytes until the next write";
    EXPECT_TRUE(BatchItemOn(s, BatchItem::BusyLockout));
    EXPECT_FALSE(BatchItemOn(s, BatchItem::Call2));
}

// A 3-byte file fills bytes 3 to 19 with 0. In a 25-byte file, byte 19 is still read and the bytes
// after the 20th are not used.
TEST_F(BatchSettingsFile, ShortAndLongFiles) {
    writeFile({1, 0, 1});
    EXPECT_TRUE(LoadBatchSettings(s));
    EXPECT_EQ(s.Editor.BatchFlags[0], 1);
    EXPECT_EQ(s.Editor.BatchFlags[1], 0);
    EXPECT_EQ(s.Editor.BatchFlags[2], 1);
    for (int i = 3; i < 20; ++i)
        EXPECT_EQ(s.Editor.BatchFlags[i], 0) << i;

    std::vector<std::uint8_t> longer(25, 0);
    longer[19] = 1;
    longer[20] = 1;
    writeFile(longer);
    EXPECT_TRUE(LoadBatchSettings(s));
    EXPECT_EQ(s.Editor.BatchFlags[19], 1);
}

// Each SetBatchItem call rewrites the whole 20-byte record, not one byte. TxPower sits at byte 4
// and Whisper at byte 18 of it.
TEST_F(BatchSettingsFile, AnItemBoxChangeWritesTheWholeRecord) {
    LoadBatchSettings(s);
    SetBatchItem(s, BatchItem::TxPower, false);
    SetBatchItem(s, BatchItem::Whisper, true);
    std::vector<std::uint8_t> expected = kDefaultRecord;
    expected[4] = 0;
    expected[18] = 1;
    EXPECT_EQ(fileBytes(), expected);
}

// Neither failure raises anything. Loading returns false and the flags in memory stay as they
// were.
TEST_F(BatchSettingsFile, FailuresAreSilentAndKeepTheFlags) {
    s.HomeDir = dir / "missing" / "folder";
    EXPECT_FALSE(LoadBatchSettings(s)) << "the file cannot be created";
    EXPECT_TRUE(BatchItemOn(s, BatchItem::RxFreq)) << "the defaults stay in memory";

    s.HomeDir = dir;
    // A folder with the file's name makes both the read and the save fail while the home folder
    // itself exists.
    fs::create_directories(dir / "BatchFun.ini"); // a folder where the file should be
    s.Editor.BatchFlags.fill(1);
    EXPECT_FALSE(LoadBatchSettings(s));
    EXPECT_TRUE(BatchItemOn(s, BatchItem::Whisper)) << "nothing read: the flags stay";
    // OptSignal still reads off although every flag was set to 1, so the forced items are off even
    // when nothing could be read.
    EXPECT_FALSE(BatchItemOn(s, BatchItem::OptSignal));
    EXPECT_FALSE(SaveBatchSettings(s));
}
