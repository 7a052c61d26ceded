// korvel-cli info: what the radio reports about itself (the radio-information read).
#include "LinkCommand.h"
#include "RadioLog.h"

#include "model/ConfigJson.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace korvel::cli {
namespace {

// Declared ahead so kInfo can hold it as its handler; the definition follows the helpers.
int runInfo(const std::vector<std::string>& raw, Context& ctx);

const Command kInfo{"info",
                    "info --port COM<n>|DEVICE [--port ...] [--json] [--log FILE.csv] "
                    "[--retries N] [--verbose]",
                    "read the radio information (model, band, area code, serial number, "
                    "production date, manufacture and user codes, radio flags) of the radio, or "
                    "of every radio named by a --port, all at once",
                    runInfo};
// Built at static initialisation so that kInfo joins the command table that main searches and
// lists.
const Registration reg{kInfo};

// Falls back to the bare number when BandTextOf returns empty text: code 7 with no text prints
// "7", and with text T prints "7 (T)".
std::string bandName(int code) {
    const std::string text = BandTextOf(code);
    return text.empty() ? std::to_string(code) : std::to_string(code) + " (" + text + ")";
}

// Keys follow the RadioInfo field names. Unlike the text view, the band stays a plain number here,
// and the three radio flags become a three-element array.
Json infoJson(const ProgramState& s) {
    const RadioInfo& i = s.Info;
    return {{"InfoModelCode", StoredTextToUtf8(i.InfoModelCode)},
            {"InfoBandCode", i.InfoBandCode},
            {"AreaCode", StoredTextToUtf8(i.AreaCode)},
            {"SerialNumber", StoredTextToUtf8(FieldText(i.SerialNumber))},
            {"ProductionDate", StoredTextToUtf8(FieldText(i.ProductionDate))},
            {"ManufactureCode", StoredTextToUtf8(FieldText(i.ManufactureCode))},
            {"UserCode", StoredTextToUtf8(FieldText(i.UserCode))},
            {"RadioFlags", {s.Flags.RadioFlag0, s.Flags.RadioFlag1, s.Flags.RadioFlag2}}};
}

void printInfo(Context& ctx, const ProgramState& s) {
    const RadioInfo& i = s.Info;
    auto row = [&](const char* label, const std::string& value) {
        // setw(18) pads only the label; "manufacture code" is 16 characters, so every value still
        // starts in the same column after at least two spaces.
        ctx.out << std::left << std::setw(18) << label << Printable(value) << "\n";
    };
    row("model code", StoredTextToUtf8(i.InfoModelCode));
    row("band", bandName(i.InfoBandCode));
    row("area code", StoredTextToUtf8(i.AreaCode));
    row("serial number", StoredTextToUtf8(FieldText(i.SerialNumber)));
    row("production date", StoredTextToUtf8(FieldText(i.ProductionDate)));
    row("manufacture code", StoredTextToUtf8(FieldText(i.ManufactureCode)));
    row("user code", StoredTextToUtf8(FieldText(i.UserCode)));
    row("radio flags", std::to_string(s.Flags.RadioFlag0) + " " +
                           std::to_string(s.Flags.RadioFlag1) + " " +
                           std::to_string(s.Flags.RadioFlag2));
}

int runInfo(const std::vector<std::string>& raw, Context& ctx) {
    // Besides the link options, info accepts the --json flag and a --log option.
    const auto args = ParseLinkArgs(ctx, kInfo, raw, {"json"}, {"log"});
    if (!args) return kUsage;
    if (!args->positional().empty())
        return UsageError(ctx, kInfo, "unexpected argument " + args->positional().front());
    LinkOptions link;
    // The trailing true is also passed by write; both take several --port, while read and verify
    // leave it out.
    if (auto why = ReadLinkOptions(ctx, kInfo.name, *args, link, true))
        return UsageError(ctx, kInfo, *why);
    // The log is opened before any radio is contacted, so a bad log path ends the command with
    // kFileError and no link traffic.
    std::optional<RadioLog> log;
    if (const auto logPath = args->option("log")) {
        std::string why;
        // The empty braces stand where write passes its data file path, since info has no data
        // file.
        log = RadioLog::Open(*logPath, kInfo.name, {}, &why);
        if (!log) return Fail(ctx, kInfo.name, why, kFileError);
    }

    // A failed log append does not stop the other radios; it only raises the exit code at the end.
    bool logFailed = false;
    // The radios start from the startup state, run the RadioInfo operation and get no backup
    // options (nullptr). The callback logs each outcome as it arrives.
    const std::vector<RadioOutcome> radios =
        RunOnRadios(ctx, kInfo.name, StartupState(ctx), link, link::Operation::RadioInfo, nullptr,
                    [&](const RadioOutcome& radio) {
                        std::string why;
                        if (log && !log->Append(radio, &why)) {
                            logFailed = true;
                            Fail(ctx, kInfo.name, why, kFileError);
                        }
                    });
    const bool json = args->flag("json");
    // With one radio, a failure prints nothing here; the failure shows only in the exit code from
    // WorstExitCode.
    if (radios.size() == 1) {
        // One radio: its information alone, as it always was.
        if (radios.front().success) {
            if (json)
                ctx.out << infoJson(radios.front().state).dump(2) << "\n";
            else
                printInfo(ctx, radios.front().state);
        }
    } else if (json) {
        Json list = Json::array();
        for (const RadioOutcome& r : radios) {
            // Every radio gets an entry with its port and result, so failed radios still appear;
            // only successes carry "info".
            Json entry = {{"port", r.port}, {"result", r.result}};
            if (r.success) entry["info"] = infoJson(r.state);
            list.push_back(std::move(entry));
        }
        ctx.out << list.dump(2) << "\n";
    } else {
        for (const RadioOutcome& r : radios) {
            // Failed radios get no section here; PrintSummary below accounts for them.
            if (!r.success) continue;
            ctx.out << Printable(r.port) << ":\n";
            printInfo(ctx, r.state);
            ctx.out << "\n";
        }
        PrintSummary(ctx, radios);
    }
    const int worst = WorstExitCode(radios);
    // By main's exit codes (1 radio failure, 3 file error), a log failure turns 0 or 1 into 3.
    return logFailed ? std::max(worst, int{kFileError}) : worst;
}

} // namespace
} // namespace korvel::cli
