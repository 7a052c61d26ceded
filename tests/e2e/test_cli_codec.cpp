// korvel-cli encode and decode, run as the user runs them.
#include "support/RunCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using korvel::testing::CommandResult;

namespace {

// A stored frequency text as the radio gets it: blanks off, zeros up to 8 digits.
std::string onAir(const std::string& stored) {
    // Trailing spaces are cut, and the text is padded with '0' (or cut) to eight characters, so
    // "438.5   " becomes "438.5000". "FFFFFFFF" stays as it is. A text of only spaces gives
    // "00000000", because find_last_not_of returns npos and npos + 1 wraps to 0.
    std::string t = stored.substr(0, stored.find_last_not_of(' ') + 1);
    if (t != "FFFFFFFF") t.resize(8, '0');
    return t;
}

std::string slurp(const fs::path& p) {
    // Reads the whole file as bytes; a missing file gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CliCodec : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // Each test works in its own folder named after the test, cleared first in case an earlier
        // run left it behind.
        dir = fs::temp_directory_path() /
              ("korvel_cli_codec_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path at(const std::string& name) const { return dir / name; }

    // Runs korvel-cli with the arguments, without a shell.
    CommandResult cli(const std::vector<std::string>& args,
                      std::chrono::seconds limit = std::chrono::seconds(300)) const {
        // The program runs by its full path in the build folder, and the arguments are passed as
        // separate strings, so a name with spaces reaches it unchanged.
        std::vector<std::string> argv = {(fs::path(KORVEL_HOME_DIR) / "korvel-cli").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return korvel::testing::RunCommand(argv, limit);
    }

    nlohmann::json dump(const fs::path& file) const {
        const CommandResult r = cli({"dump", file.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The dump command prints the document as JSON. A nonzero exit is recorded as a failure,
        // but the output is still parsed.
        return nlohmann::json::parse(r.out);
    }

    std::vector<std::uint8_t> image(const fs::path& file) const {
        const std::string b = slurp(file);
        return {b.begin(), b.end()};
    }

    void newDocument(const fs::path& file, int band = 2) const {
        // The document is made by the program itself with the given band and written with -o.
        const CommandResult r = cli({"new", "--band", std::to_string(band), "-o", file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
};

} // namespace

TEST_F(CliCodec, EncodeWritesTheImageOfTheFile) {
    newDocument(at("a.dat"), 1);
    const CommandResult r = cli({"encode", at("a.dat").string(), "-o", at("a.bin").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto img = image(at("a.bin"));
    // An encoded image has 1024 bytes. Bytes 0 to 15 are 0xFF, the model text sits at 417 to 421
    // with the band at 422, bytes 432 to 511 are 0xFF, and bytes 928 to 1023 are zero.
    ASSERT_EQ(img.size(), 1024u);
    for (std::size_t a = 0; a < 16; ++a)
        EXPECT_EQ(img[a], 0xFF) << a;
    EXPECT_EQ(std::string(img.begin() + 417, img.begin() + 422), "T640A");
    EXPECT_EQ(img[422], 1); // the file's band
    for (std::size_t a = 432; a < 512; ++a)
        EXPECT_EQ(img[a], 0xFF) << a;
    for (std::size_t a = 928; a < 1024; ++a)
        EXPECT_EQ(img[a], 0) << a;

    // Every channel of the file is present in the bitmap with its frequency.
    const auto doc = dump(at("a.dat"));
    ASSERT_GT(doc["ChannelCount"].get<int>(), 0);
    for (const auto& ch : doc["Channels"]) {
        const int n = ch["ChannelNumber"];
        // Channel n is bit (n-1) % 8, counted from the low bit, of byte 272 + (n-1) / 8; for n =
        // 10 that is bit 1 of byte 273.
        EXPECT_TRUE(img[272 + (n - 1) / 8] >> ((n - 1) % 8) & 1) << n;
        // Channel n's record starts at byte n * 16. Its first four bytes, high byte first, divided
        // by 10 give the dump's RxFreq text.
        const std::uint32_t hz = static_cast<std::uint32_t>(img[n * 16]) << 24 |
                                 static_cast<std::uint32_t>(img[n * 16 + 1]) << 16 |
                                 static_cast<std::uint32_t>(img[n * 16 + 2]) << 8 | img[n * 16 + 3];
        EXPECT_EQ(std::to_string(hz / 10), ch["RxFreq"].get<std::string>()) << n;
    }
}

TEST_F(CliCodec, EncodeRefusesATextTheRadioCannotTake) {
    newDocument(at("bad.dat"));
    // Slot 1's receive frequency (offset 2 + 4) gets a letter in it.
    {
        std::fstream f(at("bad.dat"), std::ios::binary | std::ios::in | std::ios::out);
        // Two bytes past the start of slot 1's receive frequency text, so the letter lands among
        // its characters.
        f.seekp(2 + 4 + 2);
        f.put('x');
    }
    // The number comes from the dump because the error message names the channel by its number,
    // not by its slot.
    const int number = dump(at("bad.dat"))["Channels"][0]["ChannelNumber"];
    const CommandResult r = cli({"encode", at("bad.dat").string(), "-o", at("bad.bin").string()});
    // Exit code 3 marks a refused input here and in the decode refusals below, and no image file
    // is written.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("Channel " + std::to_string(number) + ": the receive frequency"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(at("bad.bin")));
}

TEST_F(CliCodec, DecodeAndEncodeAgreeOnEveryFieldTheImageCarries) {
    newDocument(at("a.dat"));
    // Encode a, decode into b, encode b, decode into c. Equal b and c show that a second encode
    // and decode changes nothing more.
    ASSERT_EQ(cli({"encode", at("a.dat").string(), "-o", at("a.bin").string()}).exitCode, 0);
    const CommandResult d1 = cli({"decode", at("a.bin").string(), "--model", "T640A", "--band", "2",
                                  "-o", at("b.dat").string()});
    ASSERT_EQ(d1.exitCode, 0) << d1.err;
    ASSERT_EQ(cli({"encode", at("b.dat").string(), "-o", at("b.bin").string()}).exitCode, 0);
    ASSERT_EQ(cli({"decode", at("b.bin").string(), "--model", "T640A", "--band", "2", "-o",
                   at("c.dat").string()})
                  .exitCode,
              0);
    const auto a = dump(at("a.dat")), b = dump(at("b.dat")), c = dump(at("c.dat"));
    EXPECT_EQ(b, c); // a decoded image is a fixed point
    // The counts must match before channels are compared pairwise in their order.
    ASSERT_EQ(a["ChannelCount"], b["ChannelCount"]);
    for (std::size_t i = 0; i < a["Channels"].size(); ++i) {
        // A shorter frequency text goes to the radio with zeros appended.
        EXPECT_EQ(onAir(a["Channels"][i]["RxFreq"]), b["Channels"][i]["RxFreq"]);
        EXPECT_EQ(onAir(a["Channels"][i]["TxFreq"]), b["Channels"][i]["TxFreq"]);
        EXPECT_EQ(a["Channels"][i]["DecodeTone"], b["Channels"][i]["DecodeTone"]);
        EXPECT_EQ(a["Channels"][i]["EncodeTone"], b["Channels"][i]["EncodeTone"]);
    }
    EXPECT_EQ(a["OptionalFeatures"]["TotTime"], b["OptionalFeatures"]["TotTime"]);
    // The memories the file lacks go out empty, not as what the image held before.
    EXPECT_EQ(b["AutodialCount"], a["AutodialCount"]);
}

TEST_F(CliCodec, DecodeTakesTheModelAndBandGiven) {
    // An image of 1024 bytes, all 0xFF, decodes to a document with no channels.
    std::ofstream(at("blank.bin"), std::ios::binary) << std::string(1024, '\xFF');
    // A read of a T640B radio stores it as a T640A (the identification
    // checks count them as one model); a decode does the same.
    for (const char* model : {"T640A", "T640B"}) {
        SCOPED_TRACE(model);
        const CommandResult r = cli({"decode", at("blank.bin").string(), "--model", model, "--band",
                                     "0", "--firmware", "V200", "-o", at("t.dat").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto doc = dump(at("t.dat"));
        // The band code comes from --band, and the model code is T640A for both models.
        EXPECT_EQ(doc["ChannelCount"], 0);
        EXPECT_EQ(doc["ModelInfo"]["BandCode"], 0);
        EXPECT_EQ(doc["ModelInfo"]["ModelCode"], "T640A");
    }
}

TEST_F(CliCodec, DecodeRefusals) {
    // One file is 24 bytes short and one has the right size. The symlinks form a loop of two, plus
    // one link to a file that doesn't exist.
    std::ofstream(at("short.bin"), std::ios::binary) << std::string(1000, '\0');
    std::ofstream(at("ok.bin"), std::ios::binary) << std::string(1024, '\0');
    fs::create_directory(at("folder.bin"));
    ASSERT_EQ(::mkfifo(at("fifo.bin").c_str(), 0600), 0);
    fs::create_symlink(at("loop2.bin"), at("loop1.bin"));
    fs::create_symlink(at("loop1.bin"), at("loop2.bin"));
    fs::create_symlink(at("gone.bin"), at("dangling.bin"));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const std::string out = at("o.dat").string();
    // Argument errors exit with 2 and file errors with 3. Each message names the problem, and the
    // file errors also name the file.
    const Case cases[] = {
        {{"decode", at("short.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "exactly 1024 bytes"},
        {{"decode", at("none.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "no such file"},
        {{"decode", at("ok.bin").string(), "--model", "X1", "--band", "2", "-o", out},
         2,
         "--model must be T640A or T640B"},
        {{"decode", at("ok.bin").string(), "--model", "T640A", "--band", "7", "-o", out},
         2,
         "--band must be 0, 1 or 2"},
        {{"decode", at("ok.bin").string(), "--band", "2", "-o", out}, 2, "missing --model"},
        {{"decode", at("ok.bin").string(), "--model", "T640A", "--band", "2"}, 2, "missing -o"},
        {{"decode", at("ok.bin").string(), "--model", "T640A", "--band", "2", "--firmware", "junk",
          "-o", out},
         2,
         "--firmware takes a letter and three digits, such as V300, not 'junk'"},
        // The real reason, and at once: a FIFO is never opened.
        {{"decode", at("folder.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "folder.bin: it is a folder"},
        {{"decode", at("fifo.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "fifo.bin: it is a FIFO (named pipe), not a regular file"},
        {{"decode", "/dev/null", "--model", "T640A", "--band", "2", "-o", out},
         3,
         "/dev/null: it is a device, not a regular file"},
        {{"decode", at("loop1.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "loop1.bin: too many levels of symbolic links"},
        {{"decode", at("dangling.bin").string(), "--model", "T640A", "--band", "2", "-o", out},
         3,
         "dangling.bin: no such file"},
    };
    for (const auto& c : cases) {
        const CommandResult r = cli(c.args, std::chrono::seconds(20)); // a FIFO would hang it
        EXPECT_EQ(r.exitCode, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Each refusal prints exactly one line on stderr.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The output is never created, so this check holds after every case, not just the first.
        EXPECT_FALSE(fs::exists(out));
    }
}
