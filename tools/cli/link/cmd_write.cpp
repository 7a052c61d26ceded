// korvel-cli write: a data file into the radio.
#include "LinkCommand.h"

#include <algorithm>

namespace korvel::cli {
namespace {

int runWrite(const std::vector<std::string>& raw, Context& ctx);

const Command kWrite{
    "write",
    "write FILE.dat --port COM<n>|DEVICE [--password TEXT|--password-file FILE] [--test-mode] "
    "[--yes] [--retries N] [--verbose]",
    "write a data file into the radio (the radio keeps its own reset-allowed "
    "setting)",
    runWrite};
const Registration reg{kWrite};

int runWrite(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseLinkArgs(ctx, kWrite, raw);
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kWrite, "name one data file");
    LinkOptions link;
    if (auto why = ReadLinkOptions(ctx, kWrite.name, *args, link))
        return UsageError(ctx, kWrite, *why);

    ProgramState s = StartupState(ctx);
    if (!PrepareTestMode(ctx, kWrite.name, s, link)) return kUsage; // .ted comes along
    if (!LoadDataFile(ctx, kWrite.name, s, args->positional().front())) return kFileError;
    return ExitCodeOf(RunLinkOperation(ctx, kWrite.name, s, link, link::Operation::Write));
}

} // namespace
} // namespace korvel::cli
