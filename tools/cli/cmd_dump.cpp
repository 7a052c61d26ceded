// korvel-cli dump: the whole configuration of a data file as JSON.
#include "Cli.h"

#include "model/ConfigJson.h"

#include <ostream>

namespace korvel::cli {
namespace {

// Declared first so kDump can name it before its body.
int runDump(const std::vector<std::string>& raw, Context& ctx);

const Command kDump{"dump", "dump FILE.dat [--all-slots]",
                    "print the configuration as JSON (lists up to their counts; --all-slots: "
                    "every slot)",
                    runDump};
const Registration reg{kDump};

int runDump(const std::vector<std::string>& raw, Context& ctx) {
    // "all-slots" is the only name known, so any other option is a usage error.
    const auto args = ParseArgs(ctx, kDump, raw, {"all-slots"}, {});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kDump, "name one data file");
    ProgramState s = StartupState(ctx);
    if (!LoadDataFile(ctx, kDump.name, s, args->positional().front())) return kFileError;
    // The JSON goes to stdout only after a successful load; a failed load prints nothing there.
    ctx.out << ConfigToJson(s.Config, s.Extra, args->flag("all-slots")).dump(2) << "\n";
    return kOk;
}

} // namespace
} // namespace korvel::cli
