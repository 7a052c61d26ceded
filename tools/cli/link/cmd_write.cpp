// korvel-cli write: a data file into the radio, or into several radios at once.
#include "LinkCommand.h"
#include "RadioLog.h"

namespace korvel::cli {
namespace {

int runWrite(const std::vector<std::string>& raw, Context& ctx);

const Command kWrite{
    "write",
    "write FILE.dat --port COM<n>|DEVICE [--port ...] [--password TEXT|--password-file FILE] "
    "[--no-backup | --backup-dir DIR] [--log FILE.csv] [--test-mode] [--yes] [--retries N] "
    "[--verbose]",
    "write a data file into the radio, or into every radio named by a --port, all at once (each "
    "radio keeps its own reset-allowed setting); each radio's contents are read first and kept "
    "in the backups folder (~/.local/share/KORVEL/backups unless --backup-dir), and a radio "
    "that cannot be backed up is not written",
    runWrite};
const Registration reg{kWrite};

int runWrite(const std::vector<std::string>& raw, Context& ctx) {
    // Beyond the link options, write accepts the --no-backup flag and the --backup-dir and --log
    // options.
    const auto args = ParseLinkArgs(ctx, kWrite, raw, {"no-backup"}, {"backup-dir", "log"});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kWrite, "name one data file");
    const std::string& path = args->positional().front();
    LinkOptions link;
    if (auto why = ReadLinkOptions(ctx, kWrite.name, *args, link, true))
        return UsageError(ctx, kWrite, *why);
    BackupOptions backup;
    // Backup settings are checked before any file is loaded, so a bad combination fails as a usage
    // error without touching the disk.
    if (auto why = ReadBackupOptions(*args, backup)) return UsageError(ctx, kWrite, *why);

    ProgramState s = StartupState(ctx);
    if (!PrepareTestMode(ctx, kWrite.name, s, link)) return kUsage; // .ted comes along
    // The data file is loaded only after all options are valid; a load failure ends the command
    // with kFileError before any radio is contacted.
    if (!LoadDataFile(ctx, kWrite.name, s, path)) return kFileError;

    std::optional<RadioLog> log;
    if (const auto logPath = args->option("log")) {
        std::string why;
        // Unlike info, the log is opened with the data file path, since it records which file went
        // into the radios.
        log = RadioLog::Open(*logPath, kWrite.name, path, &why);
        if (!log) return Fail(ctx, kWrite.name, why, kFileError);
    }
    bool logFailed = false;
    // Passing &backup lets each radio be read and kept before it is written; a radio whose backup
    // fails is not written.
    const std::vector<RadioOutcome> radios = RunOnRadios(
        ctx, kWrite.name, s, link, link::Operation::Write, &backup, [&](const RadioOutcome& radio) {
            std::string why;
            if (log && !log->Append(radio, &why)) {
                logFailed = true;
                Fail(ctx, kWrite.name, why, kFileError);
            }
        });
    // The summary appears only for several radios; a single radio's outcome is left to its own
    // messages and exit code.
    if (radios.size() > 1) PrintSummary(ctx, radios);
    const int worst = WorstExitCode(radios);
    // A failed log append raises the result to at least kFileError, as in info.
    return logFailed ? std::max(worst, int{kFileError}) : worst;
}

} // namespace
} // namespace korvel::cli
