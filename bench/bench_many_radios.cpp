// Writing several radios at once against writing one: eight paced virtual
// radios (every byte takes its 9600-baud wire time, both ways) written in one
// event loop, one link engine and port each, take about as long as one radio
// does when nothing serialises them; the bench prints both times and their
// ratio.
//
// It runs the command line's own multi-port runner, RunOnRadios of korvel-cli
// (tools/cli/link/RadioRuns.cpp, linked into the bench), in this process
// rather than korvel-cli as a subprocess, so that no process start-up or file
// loading is counted: the time is that of the call, from the first radio's
// start to the last radio's end. The backup read is off, as with
// `korvel-cli write --no-backup`.
#include "app/NewDocument.h"
#include "link/LinkCommand.h"
#include "support/RadioProcess.h"

#include "MachineLoad.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace korvel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kMany = 8;
constexpr int kRounds = 3;

struct Round {
    double seconds = 0;   // the whole call
    double slowest = 0;   // the slowest radio, from its start to its end
    double wireBound = 0; // the longest wire time of one radio
    int failures = 0;
};

Round writeAll(cli::Context& ctx, const ProgramState& document,
               const std::vector<std::string>& devices) {
    cli::LinkOptions options;
    options.ports = devices;
    cli::BackupOptions backup;
    backup.keep = false;
    const auto start = Clock::now();
    const std::vector<cli::RadioOutcome> outcomes =
        cli::RunOnRadios(ctx, "write", document, options, link::Operation::Write, &backup, {});
    Round r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const cli::RadioOutcome& o : outcomes) {
        if (!o.success) {
            ++r.failures;
            std::fprintf(stderr, "%s: %s\n", o.port.c_str(), o.result.c_str());
        }
        r.slowest = std::max(r.slowest, o.seconds);
        const double wire =
            static_cast<double>(o.traffic.bytesSent + o.traffic.bytesReceived) * 10.0 / 9600.0;
        r.wireBound = std::max(r.wireBound, wire);
    }
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::TempDir dir;
    std::printf("load average %s on %ld processors\n\n", bench::LoadAverage().c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN));

    std::vector<std::unique_ptr<testing::RadioProcess>> radios;
    std::vector<std::string> devices;
    for (std::size_t i = 0; i < kMany; ++i) {
        radios.push_back(std::make_unique<testing::RadioProcess>(std::vector<std::string>{
            "--pace", "--image", dir.file("radio" + std::to_string(i) + ".img")}));
        if (!radios.back()->ready()) {
            std::fprintf(stderr, "korvel-radio did not start: %s\n", radios.back()->log().c_str());
            return 1;
        }
        devices.push_back(radios.back()->device());
    }

    // The messages of the runs ("Write Data Completed.") are not the figures.
    std::ostringstream out, err;
    cli::Context ctx{KORVEL_HOME_DIR, out, err};
    ProgramState document;
    document.HomeDir = KORVEL_HOME_DIR;
    NewDocumentForBand(document, 2);

    std::printf("paced radios (9600 baud both ways), written through korvel-cli's runner\n");
    std::vector<double> ones, manys;
    int failures = 0;
    const std::vector<std::string> first(devices.begin(), devices.begin() + 1);
    for (int round = 0; round < kRounds; ++round) {
        const Round one = writeAll(ctx, document, first);
        const Round many = writeAll(ctx, document, devices);
        failures += one.failures + many.failures;
        ones.push_back(one.seconds);
        manys.push_back(many.seconds);
        std::printf("  round %d: one radio %6.3f s (wire %5.3f s)   %zu radios %6.3f s "
                    "(slowest radio %6.3f s)   ratio %.3f\n",
                    round + 1, one.seconds, one.wireBound, kMany, many.seconds, many.slowest,
                    many.seconds / one.seconds);
    }
    const double one = median(ones), many = median(manys);
    std::printf("  median: one radio %.3f s, %zu radios %.3f s, ratio %zu/1 %.3f "
                "(target at most 1.15)\n",
                one, kMany, many, kMany, many / one);
    if (failures > 0) std::printf("\n%d writes FAILED\n", failures);
    return failures > 0 ? 1 : 0;
}
