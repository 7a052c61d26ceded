/*
 * Turns the command-line options shared by the radio commands into checked values. ParseLinkArgs
 * first adds the shared flag and option names to a command's own, so the parse accepts them.
 * ReadLinkOptions and ReadBackupOptions then read the parsed arguments into LinkOptions and
 * BackupOptions. They report a usage problem by returning its text and leave printing it to the
 * caller. ReadBackupOptions reads "no-backup" and "backup-dir", which are not in the shared lists,
 * so a command that uses it must name them itself. PrepareTestMode settles the state's test mode
 * once the options are known.
 */
#include "LinkCommand.h"

#include "link/OperationChecks.h"
#include "link/RadioBackup.h"
#include "link/driver/SerialPorts.h"
#include "testmode/TestMode.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace korvel::cli {

const std::vector<std::string> kLinkFlags{"test-mode", "yes", "verbose"};
const std::vector<std::string> kLinkOptions{"port", "password", "password-file", "retries"};
const char* const kLinkUsage = "--port COM<n>|DEVICE [--password TEXT | --password-file FILE] "
                               "[--test-mode] [--yes] [--retries N] [--verbose]";

std::optional<Args> ParseLinkArgs(Context& ctx, const Command& c,
                                  const std::vector<std::string>& raw,
                                  std::vector<std::string> flags,
                                  std::vector<std::string> options) {
    // The lists come by value, so adding the shared names leaves the caller's lists unchanged.
    flags.insert(flags.end(), kLinkFlags.begin(), kLinkFlags.end());
    options.insert(options.end(), kLinkOptions.begin(), kLinkOptions.end());
    return ParseArgs(ctx, c, raw, flags, options);
}

std::optional<std::string> ReadLinkOptions(Context& ctx, const char* command, const Args& args,
                                           LinkOptions& out, bool severalPorts) {
    out.ports = args.options("port");
    if (out.ports.empty()) return "missing --port COM<n> or --port DEVICE";
    if (out.ports.size() > 1 && !severalPorts)
        return "give one --port (write and info take several)";
    for (auto p = out.ports.begin(); p != out.ports.end(); ++p) {
        // A port is a device path starting with '/' or a name ParseComName accepts; the empty test
        // comes first so front() is never read on an empty string.
        if (p->empty() || (p->front() != '/' && !ParseComName(*p)))
            return "--port takes COM1 .. COM255 or a device path such as /dev/ttyUSB0, not '" + *p +
                   "'";
        // Compared only with the ports before it, by exact text, so "--port COM3 --port COM3"
        // fails on the second.
        if (std::find(out.ports.begin(), p, *p) != p) return "--port " + *p + " is given twice";
    }
    out.password = args.option("password");
    // A password on the command line shows in the process list; a file keeps
    // it to those who may read the file.
    if (const auto file = args.option("password-file")) {
        // Both forms set the same value, so giving both is refused rather than one silently
        // winning.
        if (out.password) return "give --password or --password-file, not both";
        std::ifstream in(*file, std::ios::binary);
        std::string line;
        // Only the first line is the password; an empty file fails getline and is reported, while
        // a file holding just a newline gives an empty password.
        if (!in || !std::getline(in, line)) return "--password-file: cannot read " + *file;
        // Drops the carriage return of a CRLF line ending, which would otherwise count as part of
        // the password.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.password = line;
        // As ssh does for a key: the password still works, but the owner hears of it.
        struct stat st {};
        // Warns when the group or others may read the file; if stat fails, no warning is given.
        if (::stat(file->c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            // Called only for its message, with kOk; its result is ignored and reading the options
            // goes on.
            Fail(ctx, command,
                 std::string("warning: --password-file ") + *file + " has permissions " + mode +
                     ": others can read the radio's password (chmod 600 " + *file + ")",
                 kOk);
        }
    }
    // Trailing blanks go, as the password window drops them.
    if (out.password) out.password = NormalisePassword(*out.password);
    // Checked after trailing blanks are dropped, so "1234  " passes; size() counts bytes, not
    // characters.
    if (out.password && out.password->size() > 4)
        return "--password: a radio password has at most 4 characters";
    out.testMode = args.flag("test-mode");
    out.yes = args.flag("yes");
    out.verbose = args.flag("verbose");
    if (const auto r = args.option("retries")) {
        int n = -1;
        // from_chars must take the whole text, so "3x" and "" are refused, as is anything outside
        // 0 to 1000.
        const auto [end, ec] = std::from_chars(r->data(), r->data() + r->size(), n);
        if (ec != std::errc{} || end != r->data() + r->size() || n < 0 || n > 1000)
            return "--retries needs a number from 0 to 1000, not '" + *r + "'";
        out.retries = n;
    }
    return std::nullopt;
}

bool PrepareTestMode(Context& ctx, const char* command, ProgramState& state,
                     const LinkOptions& options) {
    // CheckTestMode runs first so that TestModeEnabled reflects the marker; without --test-mode it
    // is then forced off even where the marker allows it.
    CheckTestMode(state);
    if (!options.testMode) {
        state.TestModeEnabled = false;
        return true;
    }
    // The flag is granted only when the marker check has already switched it on.
    if (state.TestModeEnabled) return true;
    Fail(ctx, command,
         "--test-mode: factory test mode is not switched on in " + state.HomeDir.string() + " (" +
             kTestModeMarkerFile + ")",
         kUsage);
    return false;
}

std::optional<std::string> ReadBackupOptions(const Args& args, BackupOptions& out) {
    // Backups are kept unless --no-backup is given.
    out.keep = !args.flag("no-backup");
    const auto folder = args.option("backup-dir");
    if (folder && !out.keep) return "give --no-backup or --backup-dir, not both";
    if (folder && folder->empty()) return "--backup-dir needs a folder";
    // The folder is worked out even with --no-backup, but it is only checked below when backups
    // are kept.
    out.folder = folder ? std::filesystem::path(*folder) : DefaultBackupFolder();
    // An empty default folder is what this reports as HOME not being set.
    if (out.keep && out.folder.empty())
        return "no folder for the backups: HOME is not set; give --backup-dir DIR";
    return std::nullopt;
}

} // namespace korvel::cli
