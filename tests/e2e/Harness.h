// What the end-to-end tests need around the programs: temporary folders,
// running korvel-cli to completion, and a korvel-radio on a pseudo-terminal
// for the length of a test.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace korvel::e2e {

namespace fs = std::filesystem;

// The program's folder of the build (executables, Init/, language/).
fs::path BuildHome();

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

struct RunResult {
    int exitCode = -1; // -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// Runs a program to its end. A program still running after `limit` is killed
// (a hang shows up as a failure, not as a test run that never ends).
RunResult Run(const fs::path& program, const std::vector<std::string>& args,
              std::chrono::seconds limit = std::chrono::seconds(120));

// korvel-cli with the build's program folder unless the arguments name another.
RunResult Cli(const std::vector<std::string>& args);

// A korvel-radio process; stopped with SIGTERM when the object goes.
class RadioProcess {
public:
    // Starts korvel-radio with `args` and waits until it reports its device.
    explicit RadioProcess(const std::vector<std::string>& args);
    ~RadioProcess();
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    bool ready() const { return !device_.empty(); }
    const std::string& device() const { return device_; }
    // What the radio printed on stderr so far (for failure messages).
    std::string log() const;
    // Sends SIGTERM and waits; returns the exit code (-1 when killed by a signal).
    int Stop();

private:
    pid_t pid_ = -1;
    std::string device_;
    fs::path logFile_;
    TempDir logDir_;
};

} // namespace korvel::e2e
