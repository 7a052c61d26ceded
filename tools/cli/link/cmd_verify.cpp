// korvel-cli verify: reads the radio and compares what it holds with a data file.
#include "LinkCommand.h"

#include "ConfigJson.h"
#include "model/ModCodec.h"

#include <algorithm>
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

// List entries are matched by their own numbers, so a channel missing on one
// side shows as that channel rather than as every slot after it.
Json keyedByNumber(const Json& list, const char* key) {
    Json byNumber = Json::object();
    for (const Json& item : list) {
        if (!item.is_object() || !item.contains(key)) return list;
        byNumber["[" + std::string(key) + "=" + item[key].dump() + "]"] = item;
    }
    return byNumber;
}

void diff(const Json& file, const Json& radio, const std::string& path,
          std::vector<std::string>& out) {
    if (file.is_object() && radio.is_object()) {
        // "Channels[ChannelNumber=2]" for a keyed list entry, "a.b" otherwise.
        const auto below = [&path](const std::string& key) {
            if (path.empty() || key.front() == '[') return path + key;
            return path + "." + key;
        };
        for (auto it = file.begin(); it != file.end(); ++it)
            diff(it.value(), radio.contains(it.key()) ? radio[it.key()] : Json(), below(it.key()),
                 out);
        for (auto it = radio.begin(); it != radio.end(); ++it)
            if (!file.contains(it.key())) diff(Json(), it.value(), below(it.key()), out);
        return;
    }
    if (file.is_array() && radio.is_array() && file.size() == radio.size()) {
        for (std::size_t i = 0; i < file.size(); ++i)
            diff(file[i], radio[i], path + "[" + std::to_string(i + 1) + "]", out);
        return;
    }
    if (file != radio)
        out.push_back(path + ": file " + (file.is_null() ? "(none)" : file.dump()) + ", radio " +
                      (radio.is_null() ? "(none)" : radio.dump()));
}

// The configuration as the comparison sees it: lists keyed by number.
Json comparable(const ProgramState& s) {
    Json j = ConfigToJson(s.Config, s.Extra, false);
    j["Channels"] = keyedByNumber(j["Channels"], "ChannelNumber");
    j["AutodialList"] = keyedByNumber(j["AutodialList"], "Number");
    return j;
}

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
    // What a write of the file puts into the radio; refused here as a write
    // would refuse it.
    ProgramState expected = file;
    std::fill(expected.Image.begin(), expected.Image.end(), std::uint8_t{0xFF});
    if (const auto bad = EncodeConfig(expected))
        return Fail(ctx, kVerify.name,
                    "cannot verify " + args->positional().front() + ": " +
                        MessageLine(EncodeErrorMessage(*bad)),
                    kFileError);

    // The radio's content decoded onto the file: what the image does not
    // carry stays the file's on both sides.
    ProgramState radio = file;
    const LinkOutcome outcome =
        RunLinkOperation(ctx, kVerify.name, radio, link, link::Operation::Read);
    if (!outcome.success) return ExitCodeOf(outcome);

    std::vector<std::string> differences;
    // The model and band are the radio's own, not part of its memory.
    const std::string fileModel = file.CurrentModel == "T640B" ? "T640A" : file.CurrentModel;
    if (fileModel != radio.CurrentModel)
        differences.push_back("model: file " + file.CurrentModel + ", radio " + radio.CurrentModel);
    if (file.BandText != radio.BandText)
        differences.push_back("band: file " + file.BandText + ", radio " + radio.BandText);

    // Both sides go through the same decoder (same slots, same limits), so
    // only what the radio holds differently shows.
    expected.Ident = radio.Ident;
    const bool warningsWere = expected.FreqWarningsOff;
    expected.FreqWarningsOff = true;
    DecodeConfig(expected);
    expected.FreqWarningsOff = warningsWere;
    // A write never changes the radio's reset-allowed setting.
    const auto radioResetAllowed = radio.Config.Options.ResetAllowed;
    radio.Config.Options.ResetAllowed = expected.Config.Options.ResetAllowed;
    diff(comparable(expected), comparable(radio), "", differences);
    radio.Config.Options.ResetAllowed = radioResetAllowed;

    for (const std::string& d : differences)
        ctx.out << Printable(d) << "\n";
    if (link.testMode && file.TestData != radio.TestData)
        ctx.out << "test data: the radio's tuning values differ from the file's\n";
    const bool same = differences.empty() && (!link.testMode || file.TestData == radio.TestData);
    ctx.err << "korvel-cli verify: "
            << (same ? "the radio holds what the file says" : "the radio differs from the file")
            << "\n";
    return same ? kOk : kDiffers;
}

} // namespace
} // namespace korvel::cli
