// Runs a program and collects its exit code, standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace korvel::testing {

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] is a path) with no shell in between; stdin is /dev/null.
CommandResult RunCommand(const std::vector<std::string>& argv);

} // namespace korvel::testing
