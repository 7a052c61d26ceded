// What the korvel-cli commands that talk to a radio share: their common
// options, the console front end of the link (answers from the options, a
// progress bar on a terminal, one line per message otherwise) and running
// operations to their end: on one radio, or on several at once, each on its
// own port with its own link engine, all in one event loop.
#pragma once

#include "Cli.h"

#include "link/driver/LinkDriver.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel::cli {

// --port COM<n>|DEVICE (write and info: repeated, one radio each),
// --password TEXT, --test-mode, --yes, --retries N, --verbose.
struct LinkOptions {
    std::vector<std::string> ports; // at least one
    std::optional<std::string> password;
    bool testMode = false;
    bool yes = false;
    int retries = 0;
    bool verbose = false;
};

// The option and flag names of LinkOptions, to add to a command's own.
extern const std::vector<std::string> kLinkFlags;
extern const std::vector<std::string> kLinkOptions;
// Lines for the commands' usage texts.
extern const char* const kLinkUsage;

// ParseArgs with the shared flags and options added to the command's own.
std::optional<Args> ParseLinkArgs(Context& ctx, const Command& c,
                                  const std::vector<std::string>& raw,
                                  std::vector<std::string> flags = {},
                                  std::vector<std::string> options = {});

// Reads the shared options; on a usage error returns its text. Only a command
// that takes several radios (`severalPorts`) accepts more than one --port.
// Warnings (a password file others can read) go to ctx.err at once.
std::optional<std::string> ReadLinkOptions(Context& ctx, const char* command, const Args& args,
                                           LinkOptions& out, bool severalPorts = false);

// Factory test mode for this command: on only with --test-mode, and only where
// the marker file of the program's folder switches it on (the command line
// opens no door the program keeps shut). Prints why and returns false when
// --test-mode is given but the marker does not allow it.
bool PrepareTestMode(Context& ctx, const char* command, ProgramState& state,
                     const LinkOptions& options);

// Before a write: whether the radio's contents are kept first, and where.
// --no-backup, --backup-dir DIR.
struct BackupOptions {
    bool keep = true;
    std::filesystem::path folder;
};
std::optional<std::string> ReadBackupOptions(const Args& args, BackupOptions& out);

// How one radio's operation went.
struct RadioOutcome {
    std::string port;
    bool success = false;
    int exitCode = kLinkFailure; // 0, 1 (radio or link) or 3 (the file, or the backup)
    std::string result;          // "ok", or what went wrong, as one line
    // What the radio reported about itself, as the terminal may show it
    // (empty when it never answered that far); the serial number needs a
    // radio-information range (the backup read or `info`).
    std::string model, band, serialNumber;
    double seconds = 0;
    std::filesystem::path backup; // the backup's data file, when one was kept
    ProgramState state;           // the radio's state after the operation
    LinkTraffic traffic;
};

// Runs one operation on the radio on options.ports.front() with `state`
// (prepared by the command), answering as the options say, and leaves the
// radio's state in `state`. Messages and the progress go to ctx.err.
// `onDocumentReplaced` runs when a read has decoded the radio's content.
RadioOutcome RunLinkOperation(Context& ctx, const char* command, ProgramState& state,
                              const LinkOptions& options, link::Operation operation,
                              const std::function<void(ProgramState&)>& onDocumentReplaced = {});

// Runs `operation` on every radio of options.ports at once, each on its own
// copy of `document`; a write with `backup` keeping each radio's contents
// first (a radio whose backup fails is not written). A radio that fails never
// stops the others. `onRadioDone` runs as each radio finishes, in the order
// they finish; the outcomes come back in the order of the ports.
std::vector<RadioOutcome> RunOnRadios(Context& ctx, const char* command,
                                      const ProgramState& document, const LinkOptions& options,
                                      link::Operation operation, const BackupOptions* backup,
                                      const std::function<void(const RadioOutcome&)>& onRadioDone);

// The exit code of several radios: 0 when every one succeeded, else the
// highest of theirs (a file or backup problem, 3, above a link failure, 1).
int WorstExitCode(const std::vector<RadioOutcome>& outcomes);

// The summary of several radios on ctx.out: port, model, serial number,
// result and seconds, one row each.
void PrintSummary(Context& ctx, const std::vector<RadioOutcome>& outcomes);

} // namespace korvel::cli
