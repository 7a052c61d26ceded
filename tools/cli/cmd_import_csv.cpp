// korvel-cli import-csv: a data file with its channel table replaced by a
// spreadsheet (CSV), checked row by row as the channel windows check entries.
#include "Cli.h"

#include "editors/ChannelCsv.h"
#include "model/FileBytes.h"

#include <ostream>

namespace korvel::cli {
namespace {

// Declared ahead so that the command entry below can name it before its body.
int runImportCsv(const std::vector<std::string>& raw, Context& ctx);

const Command kImportCsv{"import-csv", "import-csv FILE.dat CHANNELS.csv -o OUT.dat",
                         "replace the channel table of a data file by a CSV file and save the "
                         "result; a bad cell is named by row and column and nothing is written",
                         runImportCsv};
const Registration reg{kImportCsv};

int runImportCsv(const std::vector<std::string>& raw, Context& ctx) {
    // No flags and one option, -o; the two file names come as positionals.
    const auto args = ParseArgs(ctx, kImportCsv, raw, {}, {"o"});
    if (!args) return kUsage;
    if (args->positional().size() != 2)
        return UsageError(ctx, kImportCsv, "name one data file and one CSV file");
    const auto out = args->option("o");
    if (!out) return UsageError(ctx, kImportCsv, "missing -o OUT.dat");
    const std::string& dat = args->positional()[0];
    const std::string& csvPath = args->positional()[1];

    // The data file is loaded into the startup state first, and the CSV then replaces only its
    // channel table.
    ProgramState s = StartupState(ctx);
    if (!LoadDataFile(ctx, kImportCsv.name, s, dat)) return kFileError;
    const auto csv = ReadWholeFile(csvPath);
    if (!csv) {
        std::error_code ec;
        // Tells a missing file from an unreadable one; the error_code form keeps exists from
        // throwing, and an error there counts as "no such file".
        const char* why = std::filesystem::exists(csvPath, ec) ? "cannot read it" : "no such file";
        return Fail(ctx, kImportCsv.name, "cannot read " + csvPath + ": " + why, kFileError);
    }
    // Every row is checked before anything changes, so a bad cell returns here with the loaded
    // state untouched and no output file written.
    const ChannelCsvImport imported = ImportChannelsCsv(s, *csv);
    if (!imported.ok()) {
        return Fail(ctx, kImportCsv.name,
                    "cannot import " + csvPath + ": " +
                        FormatMessage(imported.error->message, Language::English),
                    kFileError);
    }
    // A warning is printed but does not stop the import.
    if (const auto warning = imported.warning())
        ctx.err << "korvel-cli " << kImportCsv.name << ": " << csvPath << ": "
                << FormatMessage(*warning, Language::English) << "\n";
    ApplyChannelImport(s, imported);
    // Saved to the -o path, never over the data file given as input.
    return SaveDataFile(ctx, kImportCsv.name, s, *out) ? kOk : kFileError;
}

} // namespace
} // namespace korvel::cli
