// Where the program's installation files live: the executable's folder, unless
// --home DIR or the environment variable KORVEL_HOME names another one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvel {

std::filesystem::path ResolveProgramFolder(const std::optional<std::string>& homeOption);

// Takes "--home DIR" or "--home=DIR" out of an argument list and returns DIR.
std::optional<std::string> TakeHomeOption(int& argc, char** argv);

} // namespace korvel
