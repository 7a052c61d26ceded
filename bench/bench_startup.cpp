// Start-up of the GUI program under an X display (run it under Xvfb, see
// bench/run-startup-bench.sh): for each run, the time from starting the
// process to the splash window's first paint, the time from the splash
// closing to the main window's first paint, and the process's peak memory.
// The program reports its moments through KORVEL_STARTUP_TRACE; the process
// start is taken here, just before the program is spawned.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
    double firstWindowMs = 0;     // process start → splash painted
    double mainAfterSplashMs = 0; // splash closed → main window painted
    double peakMb = 0;
    bool ok = false;
};

Run runOnce(const fs::path& program, const fs::path& home, const fs::path& trace) {
    Run r;
    fs::remove(trace);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("KORVEL_STARTUP_TRACE=" + trace.string());
    env.push_back("KORVEL_SPLASH_MS=300");
    env.push_back("KORVEL_QUIT_WHEN_SHOWN=1");
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string p = program.string(), h = "--home", hv = home.string();
    char* argv[] = {p.data(), h.data(), hv.data(), nullptr};

    const long long start = monotonicNs();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;

    std::ifstream in(trace);
    std::map<std::string, std::string> at;
    std::string key, value;
    while (in >> key >> value) {
        if (key == "peak-kb") {
            std::string unit; // "peak-kb <n> kB"
            in >> unit;
        }
        at[key] = value;
    }
    if (!at.count("splash-painted") || !at.count("splash-closed") || !at.count("main-painted"))
        return r;
    const auto ns = [&](const char* k) { return std::stoll(at[k]); };
    r.firstWindowMs = (ns("splash-painted") - start) / 1e6;
    r.mainAfterSplashMs = (ns("main-painted") - ns("splash-closed")) / 1e6;
    r.peakMb = std::stod(at["peak-kb"]) / 1024.0;
    r.ok = true;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: no X display; run bench/run-startup-bench.sh\n");
        return 2;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const fs::path build = KORVEL_HOME_DIR;
    // A copy of the program's folder, so the runs leave the build's settings alone.
    const fs::path home = fs::temp_directory_path() / ("korvel-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    fs::copy(build, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path trace = home / "trace.txt";

    runOnce(home / "korvel", home, trace); // warms the disk cache and the font cache
    std::vector<double> first, after, peak;
    for (int i = 0; i < runs; ++i) {
        const Run r = runOnce(home / "korvel", home, trace);
        if (!r.ok) {
            std::fprintf(stderr, "bench_startup: run %d failed\n", i + 1);
            continue;
        }
        first.push_back(r.firstWindowMs);
        after.push_back(r.mainAfterSplashMs);
        peak.push_back(r.peakMb);
    }
    fs::remove_all(home);
    if (first.empty()) return 1;
    const double f = median(first), a = median(after),
                 m = *std::max_element(peak.begin(), peak.end());
    std::printf("start-up of korvel, %zu runs (median; peak memory: largest)\n", first.size());
    std::printf("  process start -> first window painted : %7.1f ms  (target 100 ms, ratio %.2f)\n",
                f, f / 100.0);
    std::printf("  splash closed -> main window painted  : %7.1f ms  (target 100 ms, ratio %.2f)\n",
                a, a / 100.0);
    std::printf("  peak memory (VmHWM)                   : %7.1f MB  (target 60 MB, ratio %.2f)\n",
                m, m / 60.0);
    return 0;
}
