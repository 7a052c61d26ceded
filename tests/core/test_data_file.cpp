// Loading and saving data files with their option sidecar.
#include "model/ModFreFile.h"
#include "support/TempDir.h"
#include "testmode/TestDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace korvel;
using korvel::testing::TempDir;

namespace {

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Truncating matters where one path is rewritten in a loop: a shorter write must not leave
    // bytes from the earlier one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 2019-byte record written by hand: model code, band and one channel.
std::vector<std::uint8_t> handRecord(const std::string& model, int band) {
    std::vector<std::uint8_t> b(2019, 0);
    for (std::size_t i = 0; i < model.size() && i < 5; ++i)
        b[994 + i] = static_cast<std::uint8_t>(model[i]);
    // Short model names are padded with spaces to the fixed 5-character field, so an empty name
    // becomes five spaces.
    for (std::size_t i = model.size(); i < 5; ++i)
        b[994 + i] = ' ';
    // Only the low byte of the band word at 999 is set, and the high byte stays 0.
    b[999] = static_cast<std::uint8_t>(band);
    b[0] = 1; // ChannelCount
    b[2] = 3; // ChannelNumber of slot 1
    b[4] = 1; // FreDataOK
    const std::string rx = "43512500";
    for (std::size_t i = 0; i < 8; ++i)
        b[2 + 4 + i] = static_cast<std::uint8_t>(rx[i]);
    b[1889] = 'H'; // EmbeddedMessage1
    return b;
}

// Config differs from a default one while SavedConfig does not, so the edits count as unsaved and
// a load that overwrote them would be seen.
ProgramState stateWithEdits() {
    ProgramState s;
    s.Config.ChannelCount = 2;
    s.Config.channel(1).ChannelNumber = 1;
    s.Config.channel(2).ChannelNumber = 2;
    s.Config.EmbeddedMessage1.set("working copy");
    return s;
}

} // namespace

// Only exactly 2019 bytes are accepted. One byte short, one byte over, or an empty file gives
// FileVersionError and leaves both Config and SavedConfig as they were.
TEST(LoadChecked, RefusesWrongLengthsAndLeavesTheDocument) {
    TempDir dir;
    for (std::size_t size : {std::size_t{0}, std::size_t{2018}, std::size_t{2020}}) {
        std::vector<std::uint8_t> bytes = handRecord("T640A", 2);
        bytes.resize(size, 0);
        writeBytes(dir.file("bad.dat"), bytes);
        ProgramState s = stateWithEdits();
        const ProgramState before = s;
        const LoadResult r = LoadChecked(s, dir.file("bad.dat"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, Msg::FileVersionError) << size;
        EXPECT_EQ(s.Config, before.Config);
        EXPECT_EQ(s.SavedConfig, before.SavedConfig);
    }
}

// A file that cannot be read gives FileError, which is kept apart from the length check's
// FileVersionError.
TEST(LoadChecked, MissingFileIsAFileError) {
    TempDir dir;
    ProgramState s;
    EXPECT_EQ(LoadChecked(s, dir.file("none.dat")).message, Msg::FileError);
}

// The model code alone decides acceptance, case-sensitively: T640A loads as V300 and T640B as
// V200. Anything else gives ModelError with an empty version and leaves the document untouched.
TEST(LoadChecked, ModelDecidesTheFileVersion) {
    struct Case {
        std::string model;
        bool ok;
        std::string version;
    } cases[] = {{"T640A", true, "V300"},
                 {"T640B", true, "V200"},
                 {"", false, ""},
                 {"X640A", false, ""},
                 {"t640a", false, ""}};
    TempDir dir;
    for (const auto& c : cases) {
        writeBytes(dir.file("m.dat"), handRecord(c.model, 0));
        ProgramState s = stateWithEdits();
        const RadioConfig savedBefore = s.SavedConfig;
        const LoadResult r = LoadChecked(s, dir.file("m.dat"));
        EXPECT_EQ(r.ok, c.ok) << c.model;
        EXPECT_EQ(r.fileVersion, c.version) << c.model;
        if (!c.ok) {
            EXPECT_EQ(r.message, Msg::ModelError);
            EXPECT_EQ(FieldText(s.Config.EmbeddedMessage1), "working copy");
            // Unsaved edits must still count as unsaved after a refused open.
            EXPECT_EQ(s.SavedConfig, savedBefore);
        }
    }
}

// Band 0 sets the text "136 - 174 MHz" and the limits 136 and 174. The loaded record also becomes
// SavedConfig, which is why IsUnchanged holds, and Untitled is cleared.
TEST(LoadChecked, LoadedRecordBecomesTheDocument) {
    TempDir dir;
    writeBytes(dir.file("r.dat"), handRecord("T640B", 0));
    ProgramState s = stateWithEdits();
    ASSERT_TRUE(LoadChecked(s, dir.file("r.dat")).ok);
    EXPECT_EQ(s.Config.ChannelCount, 1);
    EXPECT_EQ(s.Config.channel(1).ChannelNumber, 3);
    EXPECT_EQ(s.CurrentModel, "T640B");
    EXPECT_EQ(s.BandText, "136 - 174 MHz");
    EXPECT_EQ(s.BandMin, 136);
    EXPECT_EQ(s.BandMax, 174);
    EXPECT_FALSE(s.Untitled);
    EXPECT_TRUE(IsUnchanged(s));
    // No sidecar: the three flags load as 0.
    EXPECT_EQ(s.Extra, ExtraOptions{});
}

// The sidecar is the data file's name with .NVD. Only a 6-byte sidecar is read. With 5 or 7 bytes
// the flags become 0 even though they were 5 before, so a load never keeps earlier values.
TEST(LoadChecked, SidecarOnlyWhenExactlySixBytes) {
    TempDir dir;
    writeBytes(dir.file("r.dat"), handRecord("T640A", 2));
    struct Case {
        std::vector<std::uint8_t> sidecar;
        ExtraOptions expected;
    } cases[] = {{{1, 0, 1, 0, 1, 0}, {1, 1, 1}},
                 {{1, 0, 0, 0, 1, 0}, {1, 0, 1}},
                 {{1, 0, 1, 0, 1}, {0, 0, 0}},
                 {{1, 0, 1, 0, 1, 0, 0}, {0, 0, 0}}};
    for (const auto& c : cases) {
        writeBytes(dir.file("r.NVD"), c.sidecar);
        ProgramState s;
        s.Extra = {5, 5, 5};
        ASSERT_TRUE(LoadChecked(s, dir.file("r.dat")).ok);
        EXPECT_EQ(s.Extra, c.expected);
    }
}

// Save takes the model code from CurrentModel and the band byte from BandText, so "200 - 260 MHz"
// is stored as 1. Extra {1, 0, 1} is written as the words 1, 0, 1 in six little-endian bytes.
TEST(Save, WritesRecordAndSidecarWithModelFromTheProgram) {
    TempDir dir;
    ProgramState s;
    s.CurrentModel = "T640A";
    s.BandText = "200 - 260 MHz";
    s.Extra = {1, 0, 1};
    s.DocumentPath = dir.file("radio1.dat");
    ASSERT_TRUE(Save(s).ok);
    const auto rec = readBytes(dir.file("radio1.dat"));
    ASSERT_EQ(rec.size(), 2019u);
    EXPECT_EQ(std::string(rec.begin() + 994, rec.begin() + 999), "T640A");
    EXPECT_EQ(rec[999], 1);
    EXPECT_EQ(readBytes(dir.file("radio1.NVD")), (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(s.Untitled);
    EXPECT_TRUE(IsUnchanged(s));
}

// Writing into a folder that does not exist gives FileError with a non-empty detail, and the state
// stays unsaved.
TEST(Save, FailureKeepsOldFileAndUnsavedState) {
    TempDir dir;
    ProgramState s;
    s.DocumentPath = dir.file("missing-folder/radio.dat");
    s.Config.EmbeddedMessage1.set("edited");
    const SaveResult r = Save(s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, Msg::FileError);
    EXPECT_FALSE(r.detail.empty());
    EXPECT_FALSE(IsUnchanged(s)); // still offered for saving

    // A folder in the way fails cleanly and leaves no temporary file behind.
    std::filesystem::create_directory(dir.file("radio.dat"));
    s.DocumentPath = dir.file("radio.dat");
    EXPECT_FALSE(Save(s).ok);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Bytes 1001–1888 get (i * 7) mod 256, so 1001 holds 7007 mod 256 = 95. Loading and saving must
// give back the same bytes, including the model and band that Save rebuilds from the loaded state.
TEST(Save, FileRoundTripReachesAFixedPoint) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = handRecord("T640A", 2);
    for (std::size_t i = 1001; i < 1889; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    writeBytes(dir.file("in.dat"), bytes);
    ProgramState s;
    ASSERT_TRUE(LoadChecked(s, dir.file("in.dat")).ok);
    s.DocumentPath = dir.file("out.dat");
    ASSERT_TRUE(Save(s).ok);
    EXPECT_EQ(readBytes(dir.file("out.dat")), bytes);
}

// The last extension is replaced by .NVD or .ted, which are always spelled this way whatever the
// case of the original. A leading dot or a dot in a folder name does not count as an extension.
// The caption shows only the file name, and new.dat when there is no path.
TEST(Sidecars, PathsFollowTheDataFile) {
    struct Case {
        std::string data, option, testData;
    } cases[] = {
        {"/x/radio1.dat", "/x/radio1.NVD", "/x/radio1.ted"},
        {"RADIO.DAT", "RADIO.NVD", "RADIO.ted"},
        // No extension: appended, in the same folder.
        {"cfg/x", "cfg/x.NVD", "cfg/x.ted"},
        {"x", "x.NVD", "x.ted"},
        {"cfg.d/x", "cfg.d/x.NVD", "cfg.d/x.ted"},
        {"/x/.radio", "/x/.radio.NVD", "/x/.radio.ted"},
        // Only the last extension is replaced, whatever its length.
        {"radio.backup.data", "radio.backup.NVD", "radio.backup.ted"},
        {"a.b", "a.NVD", "a.ted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OptionSidecarPath(c.data), c.option) << c.data;
        EXPECT_EQ(TestDataSidecarPath(c.data), c.testData) << c.data;
    }
    EXPECT_EQ(MainCaption(ProgramState{}), "KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]");
    ProgramState zh;
    zh.LanguageIndex = Language::Chinese;
    zh.DocumentPath = "/home/u/radio1.dat";
    EXPECT_EQ(MainCaption(zh), "KORVEL[KORVEL:400 - 480 MHz][文件名:radio1.dat]");
}

// Data file names ending in .NVD or .ted, in any case, are refused before anything is written, so
// the folder stays empty. WhyCannotSave gives the same reason as Save. WhyNotDataFileName looks
// only at the last extension, so radio.NVD.dat and NVD pass.
TEST(Save, ADataFileCannotTakeASidecarsName) {
    // A fresh folder for each name keeps the emptiness check independent of earlier cases.
    for (const char* name : {"radio.NVD", "radio.ted", "radio.nvd", "RADIO.TED", "x.Nvd"}) {
        TempDir dir;
        ProgramState s;
        s.TestModeEnabled = true;
        s.DocumentPath = dir.file(name);
        const SaveResult r = Save(s);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_EQ(r.message, Msg::FileError);
        EXPECT_NE(r.detail.find("*.NVD or *.ted"), std::string::npos) << r.detail;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << name;
        EXPECT_EQ(WhyCannotSave(dir.file(name)), r.detail);
    }
    EXPECT_EQ(WhyNotDataFileName("radio.dat"), std::nullopt);
    EXPECT_EQ(WhyNotDataFileName("radio.NVD.dat"), std::nullopt);
    EXPECT_EQ(WhyNotDataFileName("NVD"), std::nullopt);
}

// A save writes the data file and its sidecars, or none of them.
TEST(Save, ASidecarThatCannotBeWrittenFailsTheWholeSave) {
    // Each case puts something in a sidecar's place before saving. seenBefore separates problems
    // that WhyCannotSave finds in advance from those that only show up during the save itself.
    struct Case {
        const char* what;
        bool testMode;
        std::function<void(const TempDir&)> block;
        const char* sidecar; // named in the reason
        bool seenBefore;     // WhyCannotSave finds it before anything is tried
    } cases[] = {
        {"a folder has the option sidecar's name", false,
         [](const TempDir& d) { std::filesystem::create_directory(d.file("radio.NVD")); },
         "radio.NVD", true},
        {"the option sidecar is a link to a device", false,
         [](const TempDir& d) {
             std::filesystem::create_symlink("/dev/null", d.file("radio.NVD"));
         },
         "radio.NVD", true},
        {"the option sidecar is another name of the data file", false,
         [](const TempDir& d) {
             std::filesystem::create_symlink("radio.dat", d.file("radio.NVD"));
         },
         "radio.NVD", false},
        {"a folder has the test-data sidecar's name", true,
         [](const TempDir& d) { std::filesystem::create_directory(d.file("radio.ted")); },
         "radio.ted", true},
        {"the test-data sidecar is a configuration file", true,
         [](const TempDir& d) { writeBytes(d.file("radio.ted"), handRecord("T640A", 2)); },
         "radio.ted", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::vector<std::uint8_t> oldData = handRecord("T640B", 0);
        writeBytes(dir.file("radio.dat"), oldData);
        c.block(dir);
        // Snapshots the three files, with anything that is not a regular file read as empty.
        // is_regular_file follows links, so a link to radio.dat is read through to its contents.
        const auto before = [&] {
            std::vector<std::vector<std::uint8_t>> contents;
            for (const char* n : {"radio.dat", "radio.NVD", "radio.ted"})
                contents.push_back(std::filesystem::is_regular_file(dir.file(n))
                                       ? readBytes(dir.file(n))
                                       : std::vector<std::uint8_t>{});
            return contents;
        };
        const auto contentsBefore = before();
        ProgramState s = stateWithEdits();
        s.TestModeEnabled = c.testMode;
        s.Extra = {1, 1, 1};
        s.DocumentPath = dir.file("radio.dat");
        // WhyCannotSave takes the test-mode flag, so problems with the .ted sidecar are only
        // looked for when test mode is on.
        EXPECT_EQ(WhyCannotSave(s.DocumentPath, c.testMode).has_value(), c.seenBefore);
        const SaveResult r = Save(s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, Msg::FileError);
        EXPECT_NE(r.detail.find(c.sidecar), std::string::npos) << r.detail;
        EXPECT_EQ(before(), contentsBefore);
        // The data file keeps its old bytes even though writing it alone would succeed, which is
        // what makes the save all or nothing.
        EXPECT_EQ(readBytes(dir.file("radio.dat")), oldData);
        EXPECT_FALSE(IsUnchanged(s)); // still offered for saving
        EXPECT_TRUE(s.Untitled);
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// The existing .ted file is longer than what is written. The TestData words overwrite its first 32
// bytes little-endian, and bytes 32–39 keep their 0xAB.
TEST(Save, TestModeWritesTheTestDataSidecarKeepingItsTail) {
    TempDir dir;
    std::vector<std::uint8_t> longer(40, 0xAB);
    writeBytes(dir.file("radio.ted"), longer);
    ProgramState s;
    s.TestModeEnabled = true;
    // Each word is 0x01 in its high byte with a different low byte, so word 0 must show up as 00
    // 01 and word 15 as 0F 01.
    for (std::size_t i = 0; i < s.TestData.size(); ++i)
        s.TestData[i] = static_cast<i16>(0x0100 + i);
    s.DocumentPath = dir.file("radio.dat");
    ASSERT_TRUE(Save(s).ok);
    const auto ted = readBytes(dir.file("radio.ted"));
    ASSERT_EQ(ted.size(), 40u);
    EXPECT_EQ(ted[0], 0x00);
    EXPECT_EQ(ted[1], 0x01);
    EXPECT_EQ(ted[30], 0x0F);
    EXPECT_EQ(ted[31], 0x01);
    EXPECT_EQ(std::vector<std::uint8_t>(ted.begin() + 32, ted.end()),
              std::vector<std::uint8_t>(8, 0xAB));
}
