#include "support/RadioProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace korvel::testing {

fs::path BuildHome() {
    return fs::path(KORVEL_HOME_DIR);
}

const fs::path& TestDataHome() {
    // Made once per test program and removed at its end: the backups that
    // every write keeps land here, never in the user's own data folder.
    static const TempDir data;
    static const bool set = ::setenv("XDG_DATA_HOME", data.path().c_str(), 1) == 0;
    (void)set;
    return data.path();
}

CommandResult Cli(const std::vector<std::string>& args) {
    TestDataHome();
    std::vector<std::string> argv{(BuildHome() / "korvel-cli").string()};
    bool hasHome = false;
    for (const auto& a : args)
        hasHome = hasHome || a == "--home" || a.rfind("--home=", 0) == 0;
    if (!hasHome) argv.insert(argv.end(), {"--home", BuildHome().string()});
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv);
}

RadioProcess::RadioProcess(const std::vector<std::string>& args) {
    const std::string logFile = logDir_.file("radio.log");
    int outPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> storage{(BuildHome() / "korvel-radio").string()};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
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
    while (::poll(&fd, 1, 30000) > 0 && ::read(outPipe[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        constexpr std::string_view kReady = "korvel-radio ready on ";
        if (line.rfind(kReady, 0) == 0) {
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

bool RadioProcess::Alive() {
    if (pid_ < 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = -1; // ended by itself; nothing left to stop
    return false;
}

std::string RadioProcess::log() const {
    std::ifstream in(logDir_.file("radio.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RadioProcess::Stop(int signal) {
    if (pid_ < 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    // A radio that ignores SIGTERM is killed after a while, and reported as
    // not having ended by itself.
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) ::usleep(10000);
    }
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        status = -1;
    }
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace korvel::testing
