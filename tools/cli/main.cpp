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
    out << "\n`korvel-cli <command> --help` shows one command.\n"
           "exit codes: 0 success, 1 radio or link failure, 2 usage error, 3 file error (also a "
           "file that cannot be written into a radio), 4 verify found differences\n";
}

bool asksForHelp(char** first, char** last) {
    for (char** a = first; a != last; ++a)
        if (std::strcmp(*a, "--help") == 0 || std::strcmp(*a, "-h") == 0) return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    const auto home = korvel::TakeHomeOption(argc, argv);
    Context ctx{korvel::ResolveProgramFolder(home), std::cout, std::cerr};
    // An installed program keeps its settings per user: the folder is made
    // ready (and seeded) at the first start, whatever the command.
    korvel::SettingsFolder(ctx.home);
    if (argc < 2) {
        std::cerr << "korvel-cli: name a command; korvel-cli --help lists them\n";
        return kUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return kOk;
    }
    for (const Command& c : Commands()) {
        if (name != c.name) continue;
        if (asksForHelp(argv + 2, argv + argc)) {
            std::cout << "usage: korvel-cli " << c.usage << "\n  " << c.summary << "\n";
            return kOk;
        }
        return c.run(std::vector<std::string>(argv + 2, argv + argc), ctx);
    }
    std::cerr << "korvel-cli: unknown command '" << Printable(name)
              << "'; korvel-cli --help lists the commands\n";
    return kUsage;
}
