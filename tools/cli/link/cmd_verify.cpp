// korvel-cli verify: reads the radio and compares what it holds with a data file.
#include "LinkCommand.h"

#include "link/RadioCompare.h"

#include <ostream>

namespace korvel::cli {
namespace {

int runVerify(const std::vector<std::string>& raw, Context& ctx);

const Command kVerify{
    "verify",
    "verify FILE.dat --port COM<n>|DEVICE [--password TEXT|--password-file FILE] [--test-mode] "
    "[--yes] [--retries N] [--verbose]",
    "read the radio back and list every field in which it differs from the "
    "file (exit 0 when they agree, 4 when they differ)",
    runVerify};
const Registration reg{kVerify};

int runVerify(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseLinkArgs(ctx, kVerify, raw);
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kVerify, "name one data file");
    LinkOptions link;
    if (auto why = ReadLinkOptions(ctx, kVerify.name, *args, link))
        return UsageError(ctx, kVerify, *why);

    ProgramState file = StartupState(ctx);
    if (!PrepareTestMode(ctx, kVerify.name, file, link)) return kUsage;
    if (!LoadDataFile(ctx, kVerify.name, file, args->positional().front())) return kFileError;
    // A file that a write would refuse is refused here too.
    if (const auto bad = WhyCannotVerify(file))
        return Fail(ctx, kVerify.name,
                    "cannot verify " + args->positional().front() + ": " +
                        MessageLine(EncodeErrorMessage(*bad)),
                    kFileError);

    // The radio's content decoded onto the file: what the image does not
    // carry stays the file's on both sides.
    ProgramState radio = file;
    const RadioOutcome outcome =
        RunLinkOperation(ctx, kVerify.name, radio, link, link::Operation::Read);
    if (!outcome.success) return outcome.exitCode;

    const std::vector<FieldDifference> differences = CompareWithRadio(file, radio);
    for (const FieldDifference& d : differences)
        ctx.out << Printable(DifferenceLine(d)) << "\n";
    ctx.err << "korvel-cli verify: "
            << (differences.empty() ? "the radio holds what the file says"
                                    : "the radio differs from the file")
            << "\n";
    return differences.empty() ? kOk : kDiffers;
}

} // namespace
} // namespace korvel::cli
