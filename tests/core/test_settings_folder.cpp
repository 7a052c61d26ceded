// Where the files the program writes live: beside the program, or per user in
// $XDG_CONFIG_HOME/KORVEL when the program's folder is read-only or installed.
#include "app/ProgramFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// The mysetup.ini an installation ships. Tests compare against it to check a user's copy and that
// the original is never changed.
constexpr const char* kInstalledSetup = "[language]\r\nIsFirstRun=1\r\ncomPort=3\r\n";

// Sets an environment variable (or removes it for nullopt) for one test.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv or unsetenv run, since those calls may
    // invalidate the pointer getenv returned. The name is kept only as a pointer, so it must
    // outlive this object; the string literals used here do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // The previous value is restored, or the variable is removed if it was unset before.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Holds nullopt when the variable did not exist before.
    std::optional<std::string> old_;
};

// A program's folder V300 with the installation's mysetup.ini, a user's
// home and a config folder beside it.
struct SettingsFolderTest : ::testing::Test {
    // Members are built in the order they are declared: root first, then the paths made from it,
    // then the environment overrides. They are destroyed in reverse, so the environment is
    // restored before the temporary tree is deleted.
    korvel::testing::TempDir root;
    fs::path program = root.path() / "V300";
    fs::path home = root.path() / "home";
    fs::path config = root.path() / "config";
    // HOME points into the test's tree, so a fall-back to ~/.config never touches the real home
    // folder.
    ScopedEnv homeEnv{"HOME", home.string()};
    ScopedEnv xdgEnv{"XDG_CONFIG_HOME", config.string()};

    SettingsFolderTest() { root.write("V300/language/mysetup.ini", kInstalledSetup); }
    // Owner write is put back so the temporary tree can delete what is inside the program folder.
    ~SettingsFolderTest() override { writable(program); } // so that it can be removed
    // All write bits are removed while read and execute stay, so the folder can still be listed
    // and its files copied.
    static void readOnly(const fs::path& p) {
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
    }
    static void writable(const fs::path& p) {
        std::error_code ec;
        // This overload does not throw, so the destructor can call it even after a test has
        // removed or changed the folder.
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    }
};

struct FolderCase {
    const char* name;
    bool readOnly;
    bool marker;
    std::optional<std::string> xdg; // relative to the test's root when not empty
    const char* expected;           // "program", "xdg" or "home"
};

class SettingsFolderChoice : public SettingsFolderTest,
                             public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SettingsFolderChoice, FollowsTheProgramFolderAndTheEnvironment) {
    const FolderCase& c = GetParam();
    std::optional<std::string> xdg = c.xdg;
    // Any value not starting with '.' is made absolute under the test's root. "./relative" stays
    // relative, "" is set as an empty variable and nullopt removes it; the expected "home" for
    // those three shows each is ignored.
    if (xdg && !xdg->empty() && xdg->front() != '.') xdg = (root.path() / *xdg).string();
    // This override outlives only the test body, and then the fixture's xdgEnv restores its own
    // value.
    ScopedEnv env("XDG_CONFIG_HOME", xdg);
    // The marker file makes the program folder count as installed even while it is writable.
    if (c.marker) root.write(std::string("V300/") + kPerUserMarker, "");
    if (c.readOnly) readOnly(program);

    const fs::path chosen = ChooseSettingsFolder(program);
    const std::string expected = c.expected;
    if (expected == "program") {
        EXPECT_EQ(chosen, program);
        // When the program folder is kept, no per-user folder is created in either place.
        EXPECT_FALSE(fs::exists(root.path() / "xdg"));
        EXPECT_FALSE(fs::exists(home / ".config"));
    } else {
        const fs::path user =
            expected == "xdg" ? root.path() / "xdg" / "KORVEL" : home / ".config" / "KORVEL";
        EXPECT_EQ(chosen, user);
        // A user folder is seeded with the installed mysetup.ini and gets a ports folder.
        EXPECT_EQ(root.read(fs::relative(user / "language/mysetup.ini", root.path())),
                  kInstalledSetup);
        EXPECT_TRUE(fs::is_directory(user / "ports"));
    }
    // Whichever folder is chosen, no write-probe file is left in the program folder.
    EXPECT_FALSE(fs::exists(program / ".korvel-write-probe"));
    EXPECT_EQ(root.read("V300/language/mysetup.ini"), kInstalledSetup);
}

// Read-only and marker each move the settings to the user's folder. XDG_CONFIG_HOME is used only
// when it is set to an absolute path; otherwise $HOME/.config is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFolderChoice,
    ::testing::Values(FolderCase{"writable", false, false, "xdg", "program"},
                      FolderCase{"read_only", true, false, "xdg", "xdg"},
                      FolderCase{"installed_marker", false, true, "xdg", "xdg"},
                      FolderCase{"xdg_unset", true, false, std::nullopt, "home"},
                      FolderCase{"xdg_empty", true, false, "", "home"},
                      FolderCase{"xdg_relative", true, false, "./relative", "home"}),
    [](const auto& info) { return std::string(info.param.name); });

// A program folder that does not exist is returned as it is, and nothing is created under the
// config folder.
TEST_F(SettingsFolderTest, AFolderThatIsNotThereIsLeftAsItIs) {
    EXPECT_EQ(ChooseSettingsFolder(root.path() / "missing"), root.path() / "missing");
    EXPECT_FALSE(fs::exists(config));
}

TEST_F(SettingsFolderTest, SeedingAddsWhatTheUserLacksAndKeepsWhatTheUserHas) {
    root.write("V300/Setting.ini", std::string(16, '\1'));
    root.write("V300/BatchFun.ini", std::string(20, '\1'));
    root.write("V300/ports/COM12", "/dev/ttyUSB3\n");
    // Port entries are copied as symbolic links, pointing at the same target, not as the files
    // they point to.
    fs::create_symlink("/dev/null", program / "ports" / "COM9");
    // A read-only original gives a copy its user can write.
    fs::permissions(program / "BatchFun.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The user already has a mysetup.ini, so seeding must keep it rather than overwrite it with
    // the installed one.
    root.write("config/KORVEL/language/mysetup.ini", "[language]\r\ncomPort=7\r\n");
    readOnly(program);

    const fs::path user = ChooseSettingsFolder(program);
    ASSERT_EQ(user, config / "KORVEL");
    EXPECT_EQ(root.read("config/KORVEL/language/mysetup.ini"), "[language]\r\ncomPort=7\r\n");
    EXPECT_EQ(root.read("config/KORVEL/Setting.ini"), std::string(16, '\1'));
    EXPECT_EQ(root.read("config/KORVEL/BatchFun.ini"), std::string(20, '\1'));
    EXPECT_NE(fs::status(user / "BatchFun.ini").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_EQ(root.read("config/KORVEL/ports/COM12"), "/dev/ttyUSB3\n");
    ASSERT_TRUE(fs::is_symlink(user / "ports" / "COM9"));
    EXPECT_EQ(fs::read_symlink(user / "ports" / "COM9"), "/dev/null");

    // The user's own files are never replaced by the installed ones again.
    root.write("config/KORVEL/Setting.ini", std::string(16, '\2'));
    fs::remove(user / "ports" / "COM12");
    // On a later call the user's changed Setting.ini stays as it is, and a port the user deleted
    // is not copied back.
    ChooseSettingsFolder(program);
    EXPECT_EQ(root.read("config/KORVEL/Setting.ini"), std::string(16, '\2'));
    EXPECT_FALSE(fs::exists(user / "ports" / "COM12"));
}

TEST_F(SettingsFolderTest, EveryItemLivesInTheChosenFolderForTheWholeRun) {
    readOnly(program);
    const fs::path user = config / "KORVEL";
    // Each item has a fixed place under the chosen folder: mysetup.ini under language, the two
    // records at the top and the ports folder beside them.
    EXPECT_EQ(SettingsPath(program, SettingsItem::MySetup), user / "language" / "mysetup.ini");
    EXPECT_EQ(SettingsPath(program, SettingsItem::SettingRecord), user / "Setting.ini");
    EXPECT_EQ(SettingsPath(program, SettingsItem::BatchFlags), user / "BatchFun.ini");
    EXPECT_EQ(SettingsPath(program, SettingsItem::Ports), user / "ports");
    // Decided once: a folder that turns writable during the run keeps its
    // settings where start-up found them.
    writable(program);
    // The choice made earlier in the process is returned again, even though the folder is now
    // writable.
    EXPECT_EQ(SettingsFolder(program), user);
}

} // namespace
