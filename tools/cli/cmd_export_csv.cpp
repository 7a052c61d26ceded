// korvel-cli export-csv: the channel table of a data file as a spreadsheet (CSV).
#include "Cli.h"

#include "editors/ChannelCsv.h"
#include "model/FileBytes.h"

namespace korvel::cli {
namespace {

int runExportCsv(const std::vector<std::string>& raw, Context& ctx);

const Command kExportCsv{"export-csv", "export-csv FILE.dat -o CHANNELS.csv",
                         "write the channel table as CSV (UTF-8, a header row, the texts the "
                         "channel windows show in English)",
                         runExportCsv};
const Registration reg{kExportCsv};

// Same pattern as the other commands: one positional data file and a required -o.
int runExportCsv(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kExportCsv, raw, {}, {"o"});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kExportCsv, "name one data file");
    const auto out = args->option("o");
    if (!out) return UsageError(ctx, kExportCsv, "missing -o CHANNELS.csv");

    ProgramState s = StartupState(ctx);
    if (!LoadDataFile(ctx, kExportCsv.name, s, args->positional().front())) return kFileError;
    // The CSV text is built from the loaded state, so model and band are the file's.
    const std::string csv = ExportChannelsCsv(s);
    std::string why;
    // The string's characters are handed over as unsigned bytes through the same writer as images.
    // `csv` is a local that lives through the call.
    if (!WriteFileAtomically(
            *out, ConstBytes(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()), &why))
        return Fail(ctx, kExportCsv.name, "cannot write " + *out + ": " + why, kFileError);
    return kOk;
}

} // namespace
} // namespace korvel::cli
