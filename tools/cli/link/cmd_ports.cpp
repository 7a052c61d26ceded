// korvel-cli ports: the serial ports present, as the port window lists them.
#include "Cli.h"

#include "link/driver/SerialPorts.h"
#include "model/ConfigJson.h"

#include <iomanip>
#include <ostream>

namespace korvel::cli {
namespace {

// Declared ahead so kPorts can name it as its handler.
int runPorts(const std::vector<std::string>& raw, Context& ctx);

const Command kPorts{"ports", "ports [--json]",
                     "list the serial ports present: COM number, device and description "
                     "(the folder ports/ of the settings folder adds or replaces numbers)",
                     runPorts};
// Enters kPorts into the command table at static initialisation.
const Registration reg{kPorts};

int runPorts(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kPorts, raw, {"json"}, {});
    if (!args) return kUsage;
    if (!args->positional().empty())
        return UsageError(ctx, kPorts, "unexpected argument " + args->positional().front());
    // The settings folder under ctx.home is passed so that its ports/ folder can add or replace
    // COM numbers.
    const PortList ports = ListPortsPresent(ctx.home);
    // The JSON path returns early: no ports gives "[]" with no stderr note.
    if (args->flag("json")) {
        Json list = Json::array();
        for (const SerialPortEntry& p : ports)
            list.push_back({{"port", ComName(p.Number)},
                            {"number", p.Number},
                            {"device", p.Device},
                            {"description", p.Description}});
        ctx.out << list.dump(2) << "\n";
        return kOk;
    }
    // An empty list is reported on stderr only, and the command still exits with kOk.
    if (ports.empty()) ctx.err << "korvel-cli ports: no serial port found\n";
    for (const SerialPortEntry& p : ports)
        ctx.out << std::left << std::setw(7) << ComName(p.Number) << " " << std::setw(24)
                << p.Device << " " << p.Description << "\n";
    return kOk;
}

} // namespace
} // namespace korvel::cli
