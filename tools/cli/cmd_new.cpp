// korvel-cli new: the configuration of a new document for a band, saved with its sidecar.
#include "Cli.h"

#include "app/NewDocument.h"

namespace korvel::cli {
namespace {

int runNew(const std::vector<std::string>& raw, Context& ctx);

const Command kNew{"new", "new [--band 0|1|2] -o FILE.dat",
                   "build a new document for the band (default 2: 400 - 480 MHz) and save it",
                   runNew};
const Registration reg{kNew};

int runNew(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kNew, raw, {}, {"band", "o"});
    if (!args) return kUsage;
    if (!args->positional().empty())
        return UsageError(ctx, kNew, "unexpected argument " + args->positional().front());
    const auto out = args->option("o");
    if (!out) return UsageError(ctx, kNew, "missing -o FILE.dat");
    // Band 2 when --band is absent, as the usage text says.
    int band = 2;
    if (auto b = args->option("band")) {
        // Only the exact texts "0", "1" and "2" pass, so "02" or "2x" are refused; then, e.g., "1"
        // minus '0' gives band 1.
        if (*b != "0" && *b != "1" && *b != "2")
            return UsageError(ctx, kNew, "--band must be 0, 1 or 2, not '" + *b + "'");
        band = (*b)[0] - '0';
    }
    // The new document starts from the startup state, and NewDocumentForBand fills it for the
    // chosen band.
    ProgramState s = StartupState(ctx);
    NewDocumentForBand(s, band);
    return SaveDataFile(ctx, kNew.name, s, *out) ? kOk : kFileError;
}

} // namespace
} // namespace korvel::cli
