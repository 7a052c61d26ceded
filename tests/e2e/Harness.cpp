/*
 * Runs the programs under test as child processes for the end-to-end tests. Run starts a program
 * with stdout and stderr on pipes and stdin on /dev/null. It collects both streams until they
 * close or the time limit passes, then reaps the child. Cli puts korvel-cli, and a --home unless
 * one is given, in front of Run. RadioProcess starts korvel-radio with stdout on a pipe and stderr
 * in a log file inside its own TempDir, and reads stdout until a ready line names the device; Stop
 * ends it with SIGTERM, then SIGKILL if needed.
 */
#include "Harness.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace korvel::e2e {

fs::path BuildHome() {
    return fs::path(KORVEL_HOME_DIR);
}

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        // A random 28-bit suffix names the folder. create_directory returns false when the folder
        // already exists, so the loop tries new names until one is free.
        path_ = fs::temp_directory_path() / ("korvel-e2e-" + std::to_string(rd() & 0xFFFFFFF));
        if (fs::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

namespace {

std::vector<char*> argvOf(const fs::path& program, const std::vector<std::string>& args,
                          std::vector<std::string>& storage) {
    // Builds the null-terminated argv for posix_spawn, with the program path as argv[0]. The
    // pointers point into `storage`, which the caller must keep alive and unchanged until the
    // spawn. They are taken only after every string is added, so no later growth of the vector
    // moves them.
    storage.clear();
    storage.push_back(program.string());
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

int exitCodeOf(int status) {
    // A child ended by a signal gives -1, the same value Run and Stop report for a killed child.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

RunResult Run(const fs::path& program, const std::vector<std::string>& args,
              std::chrono::seconds limit) {
    RunResult result;
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the pipe ends out of the child. The exceptions are the copies that dup2 puts
    // on fds 1 and 2, which don't carry the flag.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        result.err = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> storage;
    auto argv = argvOf(program, args, storage);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends are already closed, so each read end reaches end-of-file once the
    // child has closed its copy. A failed spawn closes the read ends too and returns with exitCode
    // still -1.
    if (rc != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        result.err = "cannot start " + program.string() + ": " + std::strerror(rc);
        return result;
    }
    // The deadline is fixed once, and each poll waits only for the time left, so `limit` bounds
    // the whole run, not each single wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    bool killed = false;
    char buf[4096];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // An interrupted poll goes round again. Any other poll error stops the reading, and
        // waitpid below still waits for the child.
        if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP is checked too, so a closed stream is read once more, returns 0 and is
            // counted as closed. A read error is handled the same way.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // After a kill, any stream still open is closed here.
    for (auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A killed child reports -1 whatever status waitpid returned, and stderr gets a note with the
    // limit in seconds.
    result.exitCode = killed ? -1 : exitCodeOf(status);
    if (killed) result.err += "\n[killed after " + std::to_string(limit.count()) + " s]";
    return result;
}

RunResult Cli(const std::vector<std::string>& args) {
    std::vector<std::string> full;
    bool hasHome = false;
    for (const auto& a : args)
        hasHome = hasHome || a == "--home" || a.rfind("--home=", 0) == 0;
    if (!hasHome) full = {"--home", BuildHome().string()};
    full.insert(full.end(), args.begin(), args.end());
    return Run(BuildHome() / "korvel-cli", full);
}

RadioProcess::RadioProcess(const std::vector<std::string>& args) {
    // logDir_ is a member, so it already exists here, and the log goes into that fresh temporary
    // folder.
    logFile_ = logDir_ / "radio.log";
    int outPipe[2];
    // When the pipe or the spawn fails, pid_ is -1 and device_ stays empty, so ready() is false
    // and Stop does nothing.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    // stderr goes to the log file, emptied first, so log() can show it; stdout carries only what
    // the ready line is read from.
    posix_spawn_file_actions_addopen(&actions, 2, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> storage;
    auto argv = argvOf(BuildHome() / "korvel-radio", args, storage);
    const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    if (rc != 0) {
        pid_ = -1;
        ::close(outPipe[0]);
        return;
    }
    // The radio prints its ready line once the device can be opened; a radio
    // that fails to start closes the pipe instead.
    std::string line;
    char c;
    pollfd fd{outPipe[0], POLLIN, 0};
    // Reading one byte at a time takes nothing past the ready line from the pipe. The loop also
    // ends when 30 s pass without a byte, or at end-of-file, and in both cases device_ stays
    // empty.
    while (::poll(&fd, 1, 30000) > 0 && ::read(outPipe[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        constexpr std::string_view kReady = "korvel-radio ready on ";
        if (line.rfind(kReady, 0) == 0) {
            // The device is the rest of the line after the prefix. Lines that don't start with the
            // prefix are dropped.
            device_ = line.substr(kReady.size());
            break;
        }
        line.clear();
    }
    ::close(outPipe[0]);
}

RadioProcess::~RadioProcess() {
    Stop();
}

std::string RadioProcess::log() const {
    // Reads the whole log file; a missing file gives an empty string.
    std::ifstream in(logFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RadioProcess::Stop() {
    if (pid_ < 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // A radio that ignores SIGTERM is killed after a while, and reported as
    // not having ended by itself.
    bool ended = false;
    // Waits for the exit with up to 1000 checks 10 ms apart, about 10 s in all.
    for (int i = 0; i < 1000 && !ended; ++i) {
        ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) ::usleep(10000);
    }
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        // After SIGKILL the radio is reaped so no zombie remains, and Stop reports -1.
        status = -1;
    }
    // Clearing pid_ makes a second Stop, such as the destructor's after an explicit call, return
    // -1 without sending a signal.
    pid_ = -1;
    return ended ? exitCodeOf(status) : -1;
}

} // namespace korvel::e2e
