// The serial link against the virtual radio over a real pseudo-terminal:
//  (a) with the radio pacing every byte at 9600 baud, the time a full read and
//      a full write take against the wire-time bound (bytes sent and received
//      x 10 bits / 9600), counted from the first packet out to the last reply
//      in;
//  (b) without pacing, how many request/reply exchanges the link completes
//      per second.
#include "app/NewDocument.h"
#include "link/driver/LinkDriver.h"
#include "support/RadioProcess.h"

#include "MachineLoad.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace korvel;
using Clock = std::chrono::steady_clock;

namespace {

// Answers every question with OK and shows nothing.
class SilentFrontEnd : public LinkFrontEnd {
public:
    // A yes/no question gets No and any other question gets Ok, so a run needs no person to
    // answer.
    Answer Ask(const link::Ask& q) override {
        return q.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    void ShowMessage(const link::ShowMessage&) override {}
    // No password is offered.
    std::optional<std::string> EnterPassword() override { return std::nullopt; }
};

// One operation's outcome and its traffic. seconds() spans only the first packet sent to the last
// reply received, so driver setup and port opening before the first send are not counted.
struct Run {
    bool ok = false;
    LinkTraffic traffic;
    double seconds() const {
        return std::chrono::duration<double>(traffic.lastReceive - traffic.firstSend).count();
    }
    // Ten bit times per byte at 9600 baud: 960 bytes sent and received in all give a bound of 1.0
    // s.
    double wireBound() const {
        return static_cast<double>(traffic.bytesSent + traffic.bytesReceived) * 10.0 / 9600.0;
    }
};

// The port callback always returns the given device. The driver's finished signal stops a local
// event loop. If finished is emitted before Start returns, quit finds no running loop to stop, so
// exec is skipped; otherwise exec would wait with nothing left to stop it. Traffic is read only
// after the operation has ended.
Run runOnce(ProgramState& s, const std::string& device, link::Operation op) {
    SilentFrontEnd frontEnd;
    LinkDriver driver(s, link::StandardLinkOptions(s), frontEnd,
                      [device](std::string*) { return device; });
    QEventLoop loop;
    Run run;
    bool done = false;
    QObject::connect(&driver, &LinkDriver::finished, &loop, [&](link::Operation, bool ok) {
        run.ok = ok;
        done = true;
        loop.quit();
    });
    driver.Start(op);
    if (!done) loop.exec();
    run.traffic = driver.Traffic();
    return run;
}

// Each run gets a fresh document, so what one read loaded does not become what the next write
// sends.
ProgramState newDocument() {
    ProgramState s;
    s.HomeDir = KORVEL_HOME_DIR;
    NewDocumentForBand(s, 2);
    return s;
}

const char* nameOf(link::Operation op) {
    return op == link::Operation::Read ? "read" : "write";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::TempDir dir;
    int failures = 0;
    std::printf("load average %s on %ld processors\n\n", bench::LoadAverage().c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN));

    std::printf("(a) paced radio (9600 baud both ways): time of the exchange / wire-time bound\n");
    {
        // Each radio writes to its own image file in the temporary folder.
        testing::RadioProcess radio({"--pace", "--image", dir.file("paced.img")});
        if (!radio.ready()) {
            std::fprintf(stderr, "korvel-radio did not start: %s\n", radio.log().c_str());
            return 1;
        }
        std::vector<double> ratios;
        // Four rounds of a read and a write give eight ratios.
        for (int i = 0; i < 4; ++i) {
            for (link::Operation op : {link::Operation::Read, link::Operation::Write}) {
                ProgramState s = newDocument();
                const Run r = runOnce(s, radio.device(), op);
                if (!r.ok) ++failures;
                // A ratio of 1.0 means the exchange took exactly its wire time.
                const double ratio = r.seconds() / r.wireBound();
                ratios.push_back(ratio);
                // What each exchange took beyond its wire time, on average.
                const double overMs = (r.seconds() - r.wireBound()) * 1000.0 /
                                      static_cast<double>(r.traffic.packetsSent);
                // For example, 2.1 s against a bound of 2.0 s over 50 packets gives +2.00 ms per
                // exchange.
                std::printf("  %-5s %3zu exchanges %4zu bytes out %4zu bytes in  %6.3f s  "
                            "bound %6.3f s  ratio %.4f  (+%.2f ms per exchange)%s\n",
                            nameOf(op), r.traffic.packetsSent, r.traffic.bytesSent,
                            r.traffic.bytesReceived, r.seconds(), r.wireBound(), ratio, overMs,
                            r.ok ? "" : "  FAILED");
            }
        }
        std::sort(ratios.begin(), ratios.end());
        // With eight ratios the median is the mean of the 4th and 5th sorted values.
        std::printf("  ratio: best %.4f, median %.4f, worst %.4f (target at most 1.05)\n\n",
                    ratios.front(), (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2,
                    ratios.back());
    }

    std::printf("(b) unpaced radio: exchanges (packet out, reply in) per second\n");
    {
        // The unpaced radio answers as fast as the pseudo-terminal carries bytes, so the figure
        // measures the link's own per-exchange cost.
        testing::RadioProcess radio({"--image", dir.file("fast.img")});
        if (!radio.ready()) {
            std::fprintf(stderr, "korvel-radio did not start: %s\n", radio.log().c_str());
            return 1;
        }
        std::size_t exchanges = 0;
        double seconds = 0;
        constexpr int kRounds = 20;
        // Twenty rounds of a read and a write make forty operations, each started from a new
        // document.
        for (int i = 0; i < kRounds; ++i) {
            for (link::Operation op : {link::Operation::Read, link::Operation::Write}) {
                ProgramState s = newDocument();
                const Run r = runOnce(s, radio.device(), op);
                if (!r.ok) ++failures;
                exchanges += r.traffic.packetsSent;
                // Only each run's span from the first send to the last reply is summed, so time
                // spent between runs is left out. For example, 4000 exchanges in 1.6 s give 2500
                // exchanges/s.
                seconds += r.seconds();
            }
        }
        std::printf("  %d reads and %d writes: %zu exchanges in %.3f s = %.0f exchanges/s "
                    "(target at least 2000)\n",
                    kRounds, kRounds, exchanges, seconds, static_cast<double>(exchanges) / seconds);
    }
    if (failures > 0) std::printf("\n%d operations FAILED\n", failures);
    // Any failed operation makes the bench exit with 1, even though all its figures are printed.
    return failures > 0 ? 1 : 0;
}
