// Shared pieces of korvel-cli: the command table, argument parsing and exit codes.
#pragma once

#include "app/Messages.h"
#include "model/ProgramState.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel::cli {

// Exit codes, as the README documents them.
enum Exit : int { kOk = 0, kLinkFailure = 1, kUsage = 2, kFileError = 3, kDiffers = 4 };

struct Context {
    std::filesystem::path home; // the program's folder
    std::ostream& out;
    std::ostream& err;
};

// Options are "--name value" or "--name=value" (and "-o FILE"); the names in
// `flagNames` take no value. A name in neither list is an unknown option and
// takes no value, so a mistyped option is named as such wherever it stands.
// Everything else is positional.
class Args {
public:
    Args(const std::vector<std::string>& raw, const std::vector<std::string>& flagNames,
         const std::vector<std::string>& optionNames);
    // The first thing wrong with the arguments; empty when there is none.
    const std::string& error() const { return error_; }
    bool flag(const std::string& name) const;
    // The value of an option given once (given more often: the last one).
    std::optional<std::string> option(const std::string& name) const;
    // Every value of an option, in the order given ("--port A --port B").
    std::vector<std::string> options(const std::string& name) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::vector<std::pair<std::string, std::string>> options_; // in the order given
    std::vector<std::string> flags_;
    std::vector<std::string> positional_;
    std::string error_;
};

using CommandFn = int (*)(const std::vector<std::string>& args, Context& ctx);

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    CommandFn run;
};

// Each command file registers itself with a static Registration.
struct Registration {
    explicit Registration(Command c);
};
const std::vector<Command>& Commands();

// Text for the terminal: control characters (C0, DEL and C1) and bytes that
// are not UTF-8 are shown as \xNN, so that a text from a file or a radio
// cannot move the cursor, clear the screen or retitle the window.
std::string Printable(std::string_view text);
// A message of the program (English) as one printable line: its lines are
// joined with " / ".
std::string MessageLine(const Message& m);

// Prints "korvel-cli <name>: <message>" as one line on stderr and returns the code.
int Fail(Context& ctx, const char* command, const std::string& message, int code);
// The same with the command's usage at the end of the line; returns kUsage.
int UsageError(Context& ctx, const Command& c, const std::string& message);

// Parses a command's arguments: the names in `flags` take no value, those in
// `options` one. A malformed argument or a name the command does not know
// prints the usage error and gives nothing; the command then returns kUsage.
std::optional<Args> ParseArgs(Context& ctx, const Command& c, const std::vector<std::string>& raw,
                              const std::vector<std::string>& flags,
                              const std::vector<std::string>& options);

// Loads a data file as File > Open does (model and band come from the file).
// On failure prints a line naming the file and the reason and returns false.
bool LoadDataFile(Context& ctx, const char* command, ProgramState& s, const std::string& path);
// Saves s.Config to `path` with its sidecar; prints the reason on failure.
bool SaveDataFile(Context& ctx, const char* command, ProgramState& s, const std::string& path);
// A fresh program state with the program's folder and start-up values.
ProgramState StartupState(const Context& ctx);

} // namespace korvel::cli
