#include "app/ProgramFolder.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace korvel {

std::filesystem::path ResolveProgramFolder(const std::optional<std::string>& homeOption) {
    if (homeOption && !homeOption->empty()) return std::filesystem::absolute(*homeOption);
    if (const char* env = std::getenv("KORVEL_HOME"); env && *env)
        return std::filesystem::absolute(env);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    return std::filesystem::current_path(ec);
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

} // namespace korvel
