// Runs a program and collects its exit code, standard output and standard error.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace korvel::testing {

// Whether a program's output (or any text) holds `part`.
inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] is a path) with no shell in between; stdin is /dev/null.
// A program still running after `limit` is killed and reported with exit code
// -1, so a hang shows as a failure rather than as a test run that never ends.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         std::chrono::seconds limit = std::chrono::seconds(300));

} // namespace korvel::testing
