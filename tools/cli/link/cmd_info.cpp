// korvel-cli info: what the radio reports about itself (the radio-information read).
#include "LinkCommand.h"

#include "ConfigJson.h"

#include <iomanip>
#include <ostream>

namespace korvel::cli {
namespace {

int runInfo(const std::vector<std::string>& raw, Context& ctx);

const Command kInfo{"info", "info --port COM<n>|DEVICE [--json] [--retries N] [--verbose]",
                    "read the radio information (model, band, area code, serial number, "
                    "production date, manufacture and user codes, radio flags)",
                    runInfo};
const Registration reg{kInfo};

std::string bandName(int code) {
    const std::string text = BandTextOf(code);
    return text.empty() ? std::to_string(code) : std::to_string(code) + " (" + text + ")";
}

int runInfo(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseLinkArgs(ctx, kInfo, raw, {"json"});
    if (!args) return kUsage;
    if (!args->positional().empty())
        return UsageError(ctx, kInfo, "unexpected argument " + args->positional().front());
    LinkOptions link;
    if (auto why = ReadLinkOptions(ctx, kInfo.name, *args, link))
        return UsageError(ctx, kInfo, *why);

    ProgramState s = StartupState(ctx);
    const LinkOutcome outcome =
        RunLinkOperation(ctx, kInfo.name, s, link, link::Operation::RadioInfo);
    if (!outcome.success) return ExitCodeOf(outcome);

    const RadioInfo& i = s.Info;
    const std::string flagsText = std::to_string(s.Flags.RadioFlag0) + " " +
                                  std::to_string(s.Flags.RadioFlag1) + " " +
                                  std::to_string(s.Flags.RadioFlag2);
    if (args->flag("json")) {
        Json j = {{"InfoModelCode", StoredTextToUtf8(i.InfoModelCode)},
                  {"InfoBandCode", i.InfoBandCode},
                  {"AreaCode", StoredTextToUtf8(i.AreaCode)},
                  {"SerialNumber", StoredTextToUtf8(FieldText(i.SerialNumber))},
                  {"ProductionDate", StoredTextToUtf8(FieldText(i.ProductionDate))},
                  {"ManufactureCode", StoredTextToUtf8(FieldText(i.ManufactureCode))},
                  {"UserCode", StoredTextToUtf8(FieldText(i.UserCode))},
                  {"RadioFlags", {s.Flags.RadioFlag0, s.Flags.RadioFlag1, s.Flags.RadioFlag2}}};
        ctx.out << j.dump(2) << "\n";
        return kOk;
    }
    auto row = [&](const char* label, const std::string& value) {
        ctx.out << std::left << std::setw(18) << label << Printable(value) << "\n";
    };
    row("model code", StoredTextToUtf8(i.InfoModelCode));
    row("band", bandName(i.InfoBandCode));
    row("area code", StoredTextToUtf8(i.AreaCode));
    row("serial number", StoredTextToUtf8(FieldText(i.SerialNumber)));
    row("production date", StoredTextToUtf8(FieldText(i.ProductionDate)));
    row("manufacture code", StoredTextToUtf8(FieldText(i.ManufactureCode)));
    row("user code", StoredTextToUtf8(FieldText(i.UserCode)));
    row("radio flags", flagsText);
    return kOk;
}

} // namespace
} // namespace korvel::cli
