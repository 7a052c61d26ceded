// korvel-radio: a virtual KORVEL radio on a pseudo-terminal. It answers the
// programming protocol as a radio does, keeps its memory in an image file, and
// can be linked into the program's folder as a COM port (ports/COM<n>).
#include "Pty.h"
#include "RadioDevice.h"
#include "RadioLoop.h"
#include "RadioOptions.h"

#include "app/ProgramFolder.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace korvel::radio;

namespace {
int fail(const std::string& message, int code) {
    std::fprintf(stderr, "korvel-radio: %s\n", message.c_str());
    return code;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kRadioUsage, stdout);
            return 0;
        }
    }
    std::string why;
    const auto options = ParseRadioOptions(args, &why);
    if (!options) {
        std::fprintf(stderr, "korvel-radio: %s\n%s", why.c_str(), kRadioUsage);
        return 2;
    }
    // Signals first: from here on a stop request ends the loop cleanly.
    if (!InstallStopSignals(&why)) return fail(why, 1);

    const auto home = korvel::ResolveProgramFolder(
        options->home.empty() ? std::nullopt : std::optional<std::string>(options->home));
    RadioDevice radio(*options);
    if (!radio.Prepare(home, &why)) return fail(why, 1);

    Pty pty;
    if (!pty.Open(&why)) return fail(why, 1);
    DeviceLink link;
    if (!options->link.empty() && !link.Create(options->link, pty.SlavePath(), &why))
        return fail(why, 1);

    std::printf("korvel-radio ready on %s\n", pty.SlavePath().c_str());
    std::fflush(stdout);

    LineTiming timing;
    timing.paced = options->pace;
    timing.latency = options->latency;
    const bool lineOk = RunLine(pty.MasterFd(), radio, timing, &why);

    int code = 0;
    if (!lineOk) code = fail(why, 1);
    if (!radio.Save(&why)) code = fail(why, 1);
    link.Remove();
    return code;
}
