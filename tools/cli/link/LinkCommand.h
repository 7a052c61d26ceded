// What the korvel-cli commands that talk to a radio share: their common
// options, the console front end of the link (answers from the options, a
// progress bar on a terminal, one line per message otherwise) and running one
// operation to its end.
#pragma once

#include "Cli.h"

#include "link/driver/LinkDriver.h"

#include <optional>
#include <string>
#include <vector>

namespace korvel::cli {

// --port COM<n>|DEVICE, --password TEXT, --test-mode, --yes, --retries N, --verbose.
struct LinkOptions {
    std::string port;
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

// Reads the shared options; on a usage error returns its text. Warnings (a
// password file others can read) go to ctx.err at once.
std::optional<std::string> ReadLinkOptions(Context& ctx, const char* command, const Args& args,
                                           LinkOptions& out);

// Factory test mode for this command: on only with --test-mode, and only where
// the marker file of the program's folder switches it on (the command line
// opens no door the program keeps shut). Prints why and returns false when
// --test-mode is given but the marker does not allow it.
bool PrepareTestMode(Context& ctx, const char* command, ProgramState& state,
                     const LinkOptions& options);

struct LinkOutcome {
    bool success = false;
    // Set when the operation could not run for a reason in the data file (no
    // channel, a text that cannot be sent): a file error rather than a link one.
    bool refusedFile = false;
    LinkTraffic traffic;
};

// Runs one operation on `state` (prepared by the command) with the radio on
// options.port, answering as the options say. Messages and the progress go to
// ctx.err. `onDocumentReplaced` runs when a read has decoded the radio's content.
LinkOutcome RunLinkOperation(Context& ctx, const char* command, ProgramState& state,
                             const LinkOptions& options, link::Operation operation,
                             const std::function<void()>& onDocumentReplaced = {});

// Exit code for an outcome: 0, 1 (radio or link) or 3 (the file cannot be written).
int ExitCodeOf(const LinkOutcome& outcome);

} // namespace korvel::cli
