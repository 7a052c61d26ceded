// korvel-cli read: a full read of the radio, saved as a data file with its sidecar.
#include "LinkCommand.h"

#include "app/NewDocument.h"
#include "link/RadioBackup.h"
#include "model/ModFreFile.h"

namespace korvel::cli {
namespace {

int runRead(const std::vector<std::string>& raw, Context& ctx);

const Command kRead{"read",
                    "read --port COM<n>|DEVICE -o FILE.dat [--base FILE.dat] [--password "
                    "TEXT|--password-file FILE] "
                    "[--test-mode] [--yes] [--retries N] [--verbose]",
                    "read the whole radio onto a new document of its band (or onto the base "
                    "file) and save it; nothing is saved when the read fails",
                    runRead};
const Registration reg{kRead};

int runRead(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseLinkArgs(ctx, kRead, raw, {}, {"o", "base"});
    if (!args) return kUsage;
    if (!args->positional().empty())
        return UsageError(ctx, kRead, "unexpected argument " + args->positional().front());
    LinkOptions link;
    if (auto why = ReadLinkOptions(ctx, kRead.name, *args, link))
        return UsageError(ctx, kRead, *why);
    const auto out = args->option("o");
    if (!out || out->empty()) return UsageError(ctx, kRead, "missing -o FILE.dat");
    if (auto why = WhyCannotSave(*out))
        return Fail(ctx, kRead.name, "cannot save " + *out + ": " + *why, kFileError);

    ProgramState s = StartupState(ctx);
    if (!PrepareTestMode(ctx, kRead.name, s, link)) return kUsage;
    const auto base = args->option("base");
    if (base) {
        if (!LoadDataFile(ctx, kRead.name, s, *base)) return kFileError;
    } else {
        NewDocumentForBand(s, BandCodeOf(s.BandText));
    }
    // Without a base file the radio's content lands on the new document of the
    // radio's own band, so what the radio does not carry (the test
    // frequencies, FleetSync) fits that band.
    std::function<void(ProgramState&)> onRead;
    if (!base) onRead = OntoNewDocumentOfRadioBand;
    const RadioOutcome outcome =
        RunLinkOperation(ctx, kRead.name, s, link, link::Operation::Read, onRead);
    if (!outcome.success) return outcome.exitCode;
    return SaveDataFile(ctx, kRead.name, s, *out) ? kOk : kFileError;
}

} // namespace
} // namespace korvel::cli
