#include "app/ProgramFolder.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace korvel {

namespace fs = std::filesystem;

fs::path ResolveProgramFolder(const std::optional<std::string>& homeOption) {
    if (homeOption && !homeOption->empty()) return fs::absolute(*homeOption);
    if (const char* env = std::getenv("KORVEL_HOME"); env && *env) return fs::absolute(env);
    // The link in /usr/bin leads here too: /proc/self/exe is the file itself.
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    return fs::current_path(ec);
}

std::optional<std::string> TakeHomeOption(int& argc, char** argv) {
    std::optional<std::string> home;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc) {
            home = argv[++i];
        } else if (std::strncmp(argv[i], "--home=", 7) == 0) {
            home = argv[i] + 7;
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    argv[argc] = nullptr;
    return home;
}

namespace {

constexpr SettingsItem kSeededFiles[] = {SettingsItem::MySetup, SettingsItem::SettingRecord,
                                         SettingsItem::BatchFlags};

fs::path relativePath(SettingsItem item) {
    switch (item) {
    case SettingsItem::MySetup:
        return fs::path("language") / "mysetup.ini";
    case SettingsItem::SettingRecord:
        return "Setting.ini";
    case SettingsItem::BatchFlags:
        return "BatchFun.ini";
    case SettingsItem::Ports:
        return "ports";
    }
    return {};
}

// A folder whose mode grants writing to nobody counts as read-only even for
// root; otherwise only an attempt tells whether this user may write in it.
bool canWrite(const fs::path& folder) {
    std::error_code ec;
    const fs::perms mode = fs::status(folder, ec).permissions();
    if (ec) return false;
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((mode & anyWrite) == fs::perms::none) return false;
    const fs::path probe = folder / ".korvel-write-probe";
    if (!std::ofstream(probe, std::ios::app)) return false;
    fs::remove(probe, ec);
    return true;
}

// $XDG_CONFIG_HOME/KORVEL; a relative XDG_CONFIG_HOME is not valid and is
// passed over. Empty when neither it nor HOME is set.
fs::path userSettingsFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "KORVEL";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "KORVEL";
    return {};
}

// True unless `p` is surely not there; a link counts, wherever it leads.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Copies what the user's folder lacks from the program's folder: the
// installation's mysetup.ini on the first start, and whatever else is there.
// A copy is the user's own to write, whatever the mode of the original.
void seed(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to / relativePath(SettingsItem::MySetup).parent_path(), ec);
    for (SettingsItem item : kSeededFiles) {
        const fs::path target = to / relativePath(item);
        if (present(target)) continue;
        if (!fs::is_regular_file(from / relativePath(item), ec)) continue;
        if (fs::copy_file(from / relativePath(item), target, ec))
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
    }
    const fs::path ports = to / relativePath(SettingsItem::Ports);
    if (present(ports)) return;
    const fs::path installed = from / relativePath(SettingsItem::Ports);
    if (fs::is_directory(installed, ec))
        fs::copy(installed, ports, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
                 ec);
    else
        fs::create_directory(ports, ec);
}

} // namespace

fs::path ChooseSettingsFolder(const fs::path& home) {
    std::error_code ec;
    // A folder that is not there is left as it is: its files cannot be read,
    // and writing them fails as it would anywhere.
    if (!fs::is_directory(home, ec)) return home;
    if (!fs::exists(home / kPerUserMarker, ec) && canWrite(home)) return home;
    const fs::path user = userSettingsFolder();
    if (user.empty()) return home;
    seed(home, user);
    return user;
}

fs::path SettingsFolder(const fs::path& home) {
    static std::mutex guard;
    static std::map<fs::path, fs::path> decided;
    const std::lock_guard lock(guard);
    auto [it, fresh] = decided.try_emplace(home);
    if (fresh) it->second = ChooseSettingsFolder(home);
    return it->second;
}

fs::path SettingsPath(const fs::path& home, SettingsItem item) {
    return SettingsFolder(home) / relativePath(item);
}

} // namespace korvel
