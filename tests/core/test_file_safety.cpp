// What the program does with files that are not what they seem: saving over
// links, FIFOs, devices and folders, keeping permissions, cleaning up after an
// interrupted save, and reading files that could block (FIFOs, devices).
#include "app/PrivateProfile.h"
#include "app/Startup.h"
#include "editors/BatchSettings.h"
#include "link/ComPorts.h"
#include "link/ModVersion.h"
#include "model/FileBytes.h"
#include "model/ModFreFile.h"
#include "model/ModInitV.h"
#include "model/SettingFile.h"
#include "support/TempDir.h"
#include "testmode/TestDataFile.h"
#include "testmode/TestMode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;
using korvel::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The view points into text, so text must outlive it. A call such as bytesOf("new") passes a
// temporary that lives until the enclosing expression, with its write, ends.
ConstBytes bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// symlink_status reports a link as a link instead of following it, so the checks can tell whether
// a link was kept.
fs::file_type typeOf(const fs::path& p) {
    return fs::symlink_status(p).type();
}

// stat follows links, so a link reports the mode of the file it leads to. The mask keeps the
// permission and special bits, and a failed stat leaves zero.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Names in the folder that look like temporary files of a save.
std::vector<std::string> tempFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Runs `read`, which must not block on any of `fifos`. Should it block (the
// fault these tests guard against), a watchdog opens the FIFOs for writing and
// closes them again, which ends the wait: the case then fails instead of
// hanging the suite. Returns true when the read had to be released.
bool blocked(const std::vector<fs::path>& fifos, const std::function<void()>& read) {
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    std::thread watchdog([&] {
        using namespace std::chrono_literals;
        // The read gets two seconds (200 sleeps of 10 ms) before the watchdog starts releasing it.
        for (int i = 0; i < 200 && !done; ++i)
            std::this_thread::sleep_for(10ms);
        while (!done) {
            for (const auto& f : fifos) {
                // A non-blocking open for writing of a FIFO succeeds only while a reader has it
                // open, so success means the read is waiting on it. Closing the write end again
                // lets that reader see end of file.
                const int fd = ::open(f.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    // done is set only after read returns, so the release loop keeps running for as long as the
    // read is stuck.
    read();
    done = true;
    watchdog.join();
    return released;
}

void makeFifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    // An ASSERT inside a void helper ends only the helper; the calling test goes on.
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p;
}

} // namespace

// ------------------------------------------------------------------ saving

TEST(SaveTarget, HostileTargets) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> setUp; // makes "x.dat" (and what it leads to)
        bool saved;
        std::function<void(const TempDir&)> check;
    };
    const Case cases[] = {
        {"a symbolic link is written through to its file, and stays a link",
         [](const TempDir& d) {
             d.write("real/x.dat", "old");
             fs::create_symlink("real/x.dat", d.path() / "x.dat");
         },
         true,
         [](const TempDir& d) {
             EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::symlink);
             EXPECT_EQ(d.read("real/x.dat"), "new");
         }},
        {"a chain of links ends at the file replaced",
         [](const TempDir& d) {
             d.write("real/x.dat", "old");
             // real/y.dat links to x.dat inside real/, so the path runs from x.dat through
             // real/y.dat to real/x.dat.
             fs::create_symlink("x.dat", d.path() / "real" / "y.dat");
             fs::create_symlink(d.path() / "real" / "y.dat", d.path() / "x.dat");
         },
         true,
         [](const TempDir& d) {
             EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::symlink);
             EXPECT_EQ(typeOf(d.path() / "real" / "y.dat"), fs::file_type::symlink);
             EXPECT_EQ(d.read("real/x.dat"), "new");
         }},
        {"a dangling link makes the file it names",
         [](const TempDir& d) {
             fs::create_directories(d.path() / "real");
             fs::create_symlink("real/x.dat", d.path() / "x.dat");
         },
         true,
         [](const TempDir& d) {
             EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::symlink);
             EXPECT_EQ(d.read("real/x.dat"), "new");
         }},
        {"a FIFO is refused and stays", [](const TempDir& d) { makeFifo(d.path() / "x.dat"); },
         false,
         [](const TempDir& d) { EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::fifo); }},
        {"a link to a device is refused and stays",
         [](const TempDir& d) { fs::create_symlink("/dev/null", d.path() / "x.dat"); }, false,
         [](const TempDir& d) {
             EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::symlink);
             EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
         }},
        {"a folder is refused and stays",
         [](const TempDir& d) { fs::create_directories(d.path() / "x.dat"); }, false,
         [](const TempDir& d) { EXPECT_TRUE(fs::is_directory(d.path() / "x.dat")); }},
        {"a loop of links is refused and stays",
         [](const TempDir& d) {
             fs::create_symlink("y.dat", d.path() / "x.dat");
             fs::create_symlink("x.dat", d.path() / "y.dat");
         },
         false,
         [](const TempDir& d) { EXPECT_EQ(typeOf(d.path() / "x.dat"), fs::file_type::symlink); }},
    };
    // Each case builds x.dat as something other than a plain file and saves "new" over it. It
    // checks that the outcome matches the case and that WhyNotWritable agrees with it. A refusal
    // must come with a reason, and no temporary file may be left in the folder or in real/.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.setUp(dir);
        std::string why;
        bool ok = false;
        // The save runs under blocked, so a target that makes it wait fails the case instead of
        // hanging the suite.
        EXPECT_FALSE(blocked({dir.path() / "x.dat"}, [&] {
            ok = WriteFileAtomically(dir.path() / "x.dat", bytesOf("new"), &why);
        }));
        EXPECT_EQ(ok, c.saved) << why;
        EXPECT_EQ(ok, !WhyNotWritable(dir.path() / "x.dat").has_value());
        if (!ok) {
            EXPECT_FALSE(why.empty());
        }
        c.check(dir);
        EXPECT_EQ(tempFiles(dir.path()), std::vector<std::string>{});
        if (fs::is_directory(dir.path() / "real")) {
            EXPECT_EQ(tempFiles(dir.path() / "real"), std::vector<std::string>{});
        }
    }
}

TEST(SaveTarget, KeepsTheModeOfTheFileItReplaces) {
    // Every mode, the read-only 0444 among them, is still on the file after the save replaces its
    // contents.
    for (unsigned mode : {0600u, 0640u, 0604u, 0444u, 0755u}) {
        TempDir dir;
        dir.write("x.dat", "old");
        fs::permissions(dir.path() / "x.dat", static_cast<fs::perms>(mode));
        std::string why;
        ASSERT_TRUE(WriteFileAtomically(dir.path() / "x.dat", bytesOf("new"), &why)) << why;
        EXPECT_EQ(dir.read("x.dat"), "new");
        EXPECT_EQ(modeOf(dir.path() / "x.dat"), mode) << std::oct << mode;
    }
    // Through a link the mode of the file it leads to is kept, and the link's own stays.
    TempDir dir;
    dir.write("real.dat", "old");
    fs::permissions(dir.path() / "real.dat", static_cast<fs::perms>(0600));
    fs::create_symlink("real.dat", dir.path() / "x.dat");
    ASSERT_TRUE(WriteFileAtomically(dir.path() / "x.dat", bytesOf("new")));
    EXPECT_EQ(modeOf(dir.path() / "real.dat"), 0600u);
}

TEST(SaveTarget, RemovesTheTemporaryFilesOfAnInterruptedSave) {
    TempDir dir;
    dir.write("x.dat", "old");
    // Left by a save killed before its rename.
    dir.write(".x.dat.tmpk3x9a1", "half");
    dir.write(".x.dat.tmp0zz00q", "half");
    // Not ours: another file's temporary file, and names that only look alike.
    dir.write(".y.dat.tmpk3x9a1", "other");
    dir.write(".x.dat.tmpk3x9a1.keep", "other");
    dir.write("x.dat.tmpk3x9a1", "other");
    // A save of the same file still running holds a lock on its temporary file.
    dir.write(".x.dat.tmpbusy01", "running");
    const int busy = ::open((dir.path() / ".x.dat.tmpbusy01").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    // The exclusive lock stays held for the whole save, so the save must leave this file in place.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(dir.path() / "x.dat", bytesOf("new")));
    ::close(busy);
    EXPECT_EQ(dir.read("x.dat"), "new");
    // The two stale temporary files of x.dat are gone. The locked one, the other file's, and the
    // look-alikes with an extra suffix or without the leading dot remain.
    std::vector<std::string> left = tempFiles(dir.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".x.dat.tmpbusy01", ".x.dat.tmpk3x9a1.keep",
                                              ".y.dat.tmpk3x9a1", "x.dat.tmpk3x9a1"}));
}

// WriteFilesTogether reports the index of the first file it cannot write, along with the reason,
// and in that case writes none of the files.
TEST(SaveTarget, FilesWrittenTogetherAreAllOrNothing) {
    TempDir dir;
    dir.write("a.NVD", "old sidecar");
    dir.write("a.dat", "old data");
    // The second file cannot be written: nothing is.
    fs::create_directories(dir.path() / "b.dat");
    // The bytes live in named strings because the FileWrite arrays keep views into them beyond the
    // end of each statement.
    const std::string one = "new sidecar", two = "new data";
    const FileWrite refused[] = {{dir.path() / "a.NVD", bytesOf(one)},
                                 {dir.path() / "b.dat", bytesOf(two)}};
    const auto failure = WriteFilesTogether(refused);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, 1u);
    EXPECT_EQ(failure->reason, "it is a folder");
    EXPECT_EQ(dir.read("a.NVD"), "old sidecar");
    EXPECT_EQ(tempFiles(dir.path()), std::vector<std::string>{});

    // Two names of one file cannot both be written.
    fs::create_symlink("a.dat", dir.path() / "same.NVD");
    const FileWrite same[] = {{dir.path() / "same.NVD", bytesOf(one)},
                              {dir.path() / "a.dat", bytesOf(two)}};
    ASSERT_TRUE(WriteFilesTogether(same).has_value());
    EXPECT_EQ(dir.read("a.dat"), "old data");

    const FileWrite both[] = {{dir.path() / "a.NVD", bytesOf(one)},
                              {dir.path() / "a.dat", bytesOf(two)}};
    // An empty result means every file was written.
    EXPECT_FALSE(WriteFilesTogether(both).has_value());
    EXPECT_EQ(dir.read("a.NVD"), "new sidecar");
    EXPECT_EQ(dir.read("a.dat"), "new data");
}

// ------------------------------------------------------------------ reading

TEST(ReadingNeverBlocks, FifosInPlaceOfTheProgramsFiles) {
    // Each case puts a FIFO in place of one file the program reads, then runs the code that reads
    // it. The read must not wait on the FIFO, and each reader falls back: an error naming FIFO for
    // the data file, default options, no test mode, or empty or zero results.
    struct Case {
        const char* what;
        const char* fifo; // relative to the program's folder "home/"
        std::function<void(const TempDir&, ProgramState&)> read;
    };
    const Case cases[] = {
        {"a data file", "radio.dat",
         [](const TempDir& d, ProgramState& s) {
             const LoadResult r = LoadChecked(s, (d.path() / "home" / "radio.dat").string());
             EXPECT_EQ(r.message, Msg::FileError);
             EXPECT_NE(r.detail.find("FIFO"), std::string::npos) << r.detail;
         }},
        {"the option sidecar", "radio.NVD",
         [](const TempDir& d, ProgramState& s) {
             ASSERT_TRUE(LoadChecked(s, (d.path() / "home" / "radio.dat").string()).ok);
             EXPECT_EQ(s.Extra, ExtraOptions{});
         }},
        {"the test-data sidecar", "radio.ted",
         [](const TempDir& d, ProgramState& s) {
             s.TestModeEnabled = true;
             s.SavedTestData.fill(7);
             ASSERT_TRUE(LoadChecked(s, (d.path() / "home" / "radio.dat").string()).ok);
             // With the sidecar a FIFO the load still succeeds, and TestData[0] is 7, the value
             // put in SavedTestData.
             EXPECT_EQ(s.TestData[0], 7);
         }},
        {"the test-mode marker", "TestData.ini",
         [](const TempDir&, ProgramState& s) {
             CheckTestMode(s);
             EXPECT_FALSE(s.TestModeEnabled);
         }},
        {"a language file", "language/english.ini",
         [](const TempDir& d, ProgramState&) {
             EXPECT_EQ(ReadProfileString(d.path() / "home/language/english.ini", "Batch", "1"),
                       std::nullopt);
         }},
        {"mysetup.ini", "language/mysetup.ini",
         [](const TempDir&, ProgramState& s) {
             EXPECT_EQ(CheckPortSetting(s.HomeDir, {}, false).unreadable.id,
                       Msg::SettingsFileUnreadable);
         }},
        {"dec.tbl", "dec.tbl",
         [](const TempDir&, ProgramState& s) { EXPECT_FALSE(ReadDecTable(s.HomeDir)); }},
        {"Setting.ini", "Setting.ini",
         [](const TempDir&, ProgramState& s) {
             EXPECT_EQ(ReadSettingFile(SettingFilePath(s.HomeDir)).RadioFlag0, 0);
         }},
        {"BatchFun.ini", "BatchFun.ini",
         [](const TempDir&, ProgramState& s) { EXPECT_FALSE(LoadBatchSettings(s)); }},
        {"Version.ini", "Version.ini",
         [](const TempDir&, ProgramState& s) {
             EXPECT_TRUE(LoadVersionTable(s.HomeDir).pairs.empty());
         }},
        {"a template", "home/Init/T640A_2.dat",
         [](const TempDir&, ProgramState& s) {
             ResetToDefaults(s);
             EXPECT_EQ(s.Config.ChannelCount, 0);
         }},
        {"a port file", "ports/COM12",
         [](const TempDir&, ProgramState& s) {
             std::vector<std::string> skipped;
             EXPECT_TRUE(ReadPortsFolder(s.HomeDir / "ports", &skipped).empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ProgramState s;
        s.HomeDir = dir.path() / "home";
        fs::create_directories(s.HomeDir / "language");
        // A data file to load beside the sidecars.
        ProgramState writer;
        writer.DocumentPath = (s.HomeDir / "radio.dat").string();
        ASSERT_TRUE(Save(writer).ok);
        // The save writes radio.dat; removing radio.NVD means each load meets an option sidecar
        // only where a case puts its FIFO.
        fs::remove(s.HomeDir / "radio.NVD");
        // Version.ini lives in the folder above the program's folder.
        const std::string where = std::string(c.fifo);
        // Paths that begin with home/ are taken from the temporary folder, which puts the template
        // at home/Init. The other paths sit under HomeDir.
        const fs::path fifo = where == "Version.ini"         ? dir.path() / where
                              : where.rfind("home/", 0) == 0 ? dir.path() / where
                                                             : s.HomeDir / where;
        // Any file of that name left by the save is removed first, because mkfifo fails on an
        // existing path.
        fs::remove(fifo);
        makeFifo(fifo);
        EXPECT_FALSE(blocked({fifo}, [&] { c.read(dir, s); }));
        // The FIFO must still be there after the read.
        EXPECT_EQ(typeOf(fifo), fs::file_type::fifo);
    }
}

// A link to a device and a folder are both refused with IoError and a reason, leave the output
// text untouched, and yield no prefix. A missing file and a dangling link both report Missing.
TEST(ReadingNeverBlocks, OnlyRegularFilesAreRead) {
    TempDir dir;
    fs::create_symlink("/dev/null", dir.path() / "null.ini");
    fs::create_directories(dir.path() / "folder.ini");
    for (const char* name : {"null.ini", "folder.ini"}) {
        std::string text = "unchanged", why;
        EXPECT_EQ(ReadWholeFile(dir.path() / name, text, &why), ReadStatus::IoError) << name;
        EXPECT_EQ(text, "unchanged");
        EXPECT_FALSE(why.empty());
        std::array<std::uint8_t, 4> four{};
        EXPECT_FALSE(ReadFilePrefix(dir.path() / name, four).has_value()) << name;
        EXPECT_EQ(ReadExact(dir.path() / name, four), ReadStatus::IoError) << name;
    }
    std::array<std::uint8_t, 4> four{};
    EXPECT_EQ(ReadExact(dir.path() / "none", four), ReadStatus::Missing);
    fs::create_symlink("gone", dir.path() / "dangling");
    EXPECT_EQ(ReadExact(dir.path() / "dangling", four), ReadStatus::Missing);
}

// ------------------------------------------------------------------ ini files

TEST(IniFiles, OneThatCannotBeReadIsNotRewritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { makeFifo(p); }, fs::file_type::fifo},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink("mysetup.ini", p); },
         fs::file_type::symlink},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::symlink},
    };
    // For each unreadable mysetup.ini, CheckPortSetting reports it without waiting and still
    // returns port 3, the one port passed in. A later write to the file is refused with a reason
    // that begins "cannot read it: ", and the file keeps its type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir home;
        fs::create_directories(home.path() / "language");
        const fs::path ini = MySetupPath(home.path());
        c.make(ini);
        PortSetting p;
        EXPECT_FALSE(blocked({ini}, [&] {
            p = CheckPortSetting(home.path(), {{3, "/dev/ttyS2", ""}}, false);
        }));
        EXPECT_EQ(p.unreadable.id, Msg::SettingsFileUnreadable);
        EXPECT_EQ(p.comPort, 3);
        EXPECT_EQ(typeOf(ini), c.type);
        std::string why;
        EXPECT_FALSE(WriteProfileString(ini, "language", "comPort", "1", &why));
        EXPECT_EQ(why.rfind("cannot read it: ", 0), 0u) << why;
        EXPECT_EQ(typeOf(ini), c.type);
        // The message to the user names the file's path and says that it is left as it is.
        const std::string text = FormatMessage(p.unreadable, Language::English);
        EXPECT_NE(text.find(ini.string()), std::string::npos) << text;
        EXPECT_NE(text.find("left as it is"), std::string::npos) << text;
    }
}

TEST(IniFiles, OneWithoutReadPermissionIsNotRewritten) {
    // The check needs a user to whom file permissions apply; for root the read would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "an administrator can read any file";
    TempDir home;
    home.write("language/mysetup.ini", "[language]\r\ncomPort=4\r\n; my notes\r\n");
    const fs::path ini = MySetupPath(home.path());
    // With write permission alone, the file cannot be read by its owner.
    fs::permissions(ini, fs::perms::owner_write);
    const PortSetting p = CheckPortSetting(home.path(), {}, false);
    EXPECT_EQ(p.unreadable.id, Msg::SettingsFileUnreadable);
    // Read permission comes back only to compare the text, which must keep its notes line and CRLF
    // endings byte for byte.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(home.read("language/mysetup.ini"), "[language]\r\ncomPort=4\r\n; my notes\r\n");
}
