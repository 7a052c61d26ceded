// A korvel-radio on a pseudo-terminal for the length of a test or benchmark,
// and korvel-cli run with the build's program folder.
#pragma once

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace korvel::testing {

namespace fs = std::filesystem;

// The program's folder of the build (executables, Init/, language/).
fs::path BuildHome();

// The user's data folder of the test program (XDG_DATA_HOME, set on first
// use): a temporary folder, so backups go to <it>/KORVEL/backups.
const fs::path& TestDataHome();

// korvel-cli with the build's program folder unless the arguments name another,
// and with TestDataHome as the user's data folder.
CommandResult Cli(const std::vector<std::string>& args);

// A korvel-radio process; stopped with SIGTERM when the object goes.
class RadioProcess {
public:
    // Starts korvel-radio with `args` and waits until it reports its device
    // (or ends without doing so).
    explicit RadioProcess(const std::vector<std::string>& args);
    ~RadioProcess();
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    bool ready() const { return !device_.empty(); }
    const std::string& device() const { return device_; }
    // Whether the process is still running.
    bool Alive();
    // What the radio printed on stderr so far (for failure messages).
    std::string log() const;
    // Sends `signal` and waits; the exit code, or -1 when it did not end by itself.
    int Stop(int signal = SIGTERM);

private:
    TempDir logDir_;
    pid_t pid_ = -1;
    std::string device_;
};

} // namespace korvel::testing
