// korvel-cli print: the report of a data file as a PDF file, read back with
// pdftotext; the refusals of files it cannot read or write.
#include "model/ModFreFile.h"
#include "support/PdfText.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using korvel::testing::PdfText;
using korvel::testing::ReadPdfText;
using korvel::testing::RunCommand;
using korvel::testing::TempDir;

namespace {

const std::string kCli = std::string(KORVEL_HOME_DIR) + "/korvel-cli";

// The command comes with the Qt programs; a build without them has none.
bool printBuilt() {
    // Computed on the first call and shared by every test in this process; print counts as built
    // when the help text lists it on a line indented by two spaces.
    static const bool built =
        RunCommand({kCli, "--help"}).out.find("\n  print ") != std::string::npos;
    return built;
}

// Pages are numbered from 1 as the tests pass them, and a line must match whole, so a label
// followed by other text does not count.
bool hasLine(const PdfText& pdf, int page, const std::string& line) {
    const auto lines = pdf.lines(page);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A new document with PF1 on "Monitor".
std::string documentWithKey(const TempDir& dir) {
    // The document is made by the program itself, then loaded, changed and saved back to the same
    // path; a failing step is only an EXPECT failure, so the caller still gets the path.
    const std::string path = dir.file("crew.dat");
    EXPECT_EQ(RunCommand({kCli, "new", "-o", path}).exitCode, 0);
    korvel::ProgramState s;
    EXPECT_TRUE(korvel::LoadChecked(s, path).ok);
    // Key value 2 is the one the Chinese report then names on its key page.
    s.Config.Keys.KeyPf1 = 2;
    // Save writes to s.DocumentPath, so it is set to the file just loaded before saving.
    s.DocumentPath = path;
    EXPECT_TRUE(korvel::Save(s).ok);
    return path;
}

} // namespace

TEST(CliPrint, WritesTheChosenSectionsInTheLanguageAsked) {
    if (!printBuilt()) GTEST_SKIP() << "korvel-cli was built without print";
    TempDir dir;
    const std::string in = documentWithKey(dir);
    // Only the info and keys sections, in Chinese: two pages, with the title, file name, band and
    // keys on page 1 and the radio information on page 2.
    const auto r = RunCommand({kCli, "print", in, "-o", dir.file("zh.pdf"), "--sections",
                               "info,keys", "--language", "zh"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PdfText pdf = ReadPdfText(dir.file("zh.pdf"));
    ASSERT_TRUE(pdf.error.empty()) << pdf.error;
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_TRUE(hasLine(pdf, 1, "KORVEL 对讲机编程信息"));
    EXPECT_TRUE(hasLine(pdf, 1, "文件名 " + in));
    EXPECT_TRUE(hasLine(pdf, 1, "频率 400 - 480 MHz"));
    EXPECT_TRUE(hasLine(pdf, 1, "键设定"));
    EXPECT_TRUE(hasLine(pdf, 1, "PF1 监听"));
    EXPECT_TRUE(hasLine(pdf, 2, "本机信息"));
    EXPECT_TRUE(hasLine(pdf, 2, "固件版本 V3.00"));
    EXPECT_TRUE(hasLine(pdf, 2, "- 2 -"));
    // About 595 points is the A4 width; no --paper was given here.
    EXPECT_NEAR(pdf.pages[0].width, 595, 1); // A4 unless asked otherwise

    // Without --sections every section is printed, here on letter paper, 612 points wide; each
    // page's footer carries its number, so the last footer names the page count.
    const auto all = RunCommand(
        {kCli, "print", in, "-o", dir.file("en.pdf"), "--language", "en", "--paper", "letter"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    const PdfText en = ReadPdfText(dir.file("en.pdf"));
    ASSERT_GE(en.pages.size(), 7u);
    const int last = static_cast<int>(en.pages.size());
    EXPECT_TRUE(hasLine(en, 1, "Channel Infomation"));
    EXPECT_TRUE(hasLine(en, last, "Local Message"));
    EXPECT_TRUE(hasLine(en, last, "- " + std::to_string(last) + " -"));
    EXPECT_NEAR(en.pages[0].width, 612, 1);
}

TEST(CliPrint, FilesItCannotReadOrWriteAreFileErrors) {
    if (!printBuilt()) GTEST_SKIP() << "korvel-cli was built without print";
    TempDir dir;
    const std::string in = documentWithKey(dir);
    // One hundred zero bytes: the file exists but cannot be a data file, so loading fails on its
    // version rather than on its absence.
    dir.write("short.dat", std::string(100, '\0'));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Exit code 3 covers both reading and writing. The write messages stop after the colon because
    // the system's reason that follows varies; the last case names a folder as the output.
    const Case cases[] = {
        {{"print", dir.file("none.dat"), "-o", dir.file("a.pdf")},
         "korvel-cli print: cannot load " + dir.file("none.dat") + ": file error: no such file"},
        {{"print", dir.file("short.dat"), "-o", dir.file("a.pdf")},
         "korvel-cli print: cannot load " + dir.file("short.dat") + ": file version error"},
        {{"print", in, "-o", dir.file("no/such/folder/a.pdf")},
         "korvel-cli print: cannot write " + dir.file("no/such/folder/a.pdf") + ": "},
        {{"print", in, "-o", dir.path().string()},
         "korvel-cli print: cannot write " + dir.path().string() + ": "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = RunCommand(argv);
        EXPECT_EQ(r.exitCode, 3) << c.message;
        // rfind with position 0 tests that standard error starts with the message, and a single
        // newline keeps the error to one line.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // No case may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.pdf")));
}

TEST(CliPrint, UsageErrors) {
    if (!printBuilt()) GTEST_SKIP() << "korvel-cli was built without print";
    TempDir dir;
    const std::string in = documentWithKey(dir);
    // Each of these is a usage error with exit 2 and the print usage text: no output, no input
    // file, a section list it rejects, an empty list, and a language and a paper size it does not
    // offer.
    const std::vector<std::string> cases[] = {
        {"print", in},
        {"print", "-o", dir.file("a.pdf")},
        {"print", in, "-o", dir.file("a.pdf"), "--sections", "channels,fleetsync"},
        {"print", in, "-o", dir.file("a.pdf"), "--sections", ""},
        {"print", in, "-o", dir.file("a.pdf"), "--language", "fr"},
        {"print", in, "-o", dir.file("a.pdf"), "--paper", "a5"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto r = RunCommand(argv);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("usage: korvel-cli print"), std::string::npos) << r.err;
    }
    // Usage errors are caught before any output is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.pdf")));
}
