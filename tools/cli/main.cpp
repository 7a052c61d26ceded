// korvel-cli: headless access to KORVEL data files, the radio image codec and
// the radio link. One file per command; each registers itself in the table.
#include "Cli.h"

#include "app/ProgramFolder.h"

#include <cstring>
#include <iostream>

using namespace korvel::cli;

namespace {
void printHelp(std::ostream& out) {
    out << "usage: korvel-cli [--home DIR] <command> [options]\n\ncommands:\n";
    for (const Command& c : Commands())
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    out << "\nexit codes: 0 success, 1 radio or link failure, 2 usage error, 3 file error\n";
}
} // namespace

int main(int argc, char** argv) {
    const auto home = korvel::TakeHomeOption(argc, argv);
    Context ctx{korvel::ResolveProgramFolder(home), std::cout, std::cerr};
    // An installed program keeps its settings per user: the folder is made
    // ready (and seeded) at the first start, whatever the command.
    korvel::SettingsFolder(ctx.home);
    if (argc < 2) {
        printHelp(std::cerr);
        return kUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return kOk;
    }
    for (const Command& c : Commands()) {
        if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc), ctx);
    }
    std::cerr << "korvel-cli: unknown command '" << name << "'\n";
    printHelp(std::cerr);
    return kUsage;
}
