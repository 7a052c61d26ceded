#include "LinkCommand.h"

#include "link/ModVersion.h"
#include "link/OperationChecks.h"
#include "link/driver/SerialPorts.h"
#include "testmode/TestMode.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::cli {

const std::vector<std::string> kLinkFlags{"test-mode", "yes", "verbose"};
const std::vector<std::string> kLinkOptions{"port", "password", "password-file", "retries"};
const char* const kLinkUsage = "--port COM<n>|DEVICE [--password TEXT | --password-file FILE] "
                               "[--test-mode] [--yes] [--retries N] [--verbose]";

std::optional<Args> ParseLinkArgs(Context& ctx, const Command& c,
                                  const std::vector<std::string>& raw,
                                  std::vector<std::string> flags,
                                  std::vector<std::string> options) {
    flags.insert(flags.end(), kLinkFlags.begin(), kLinkFlags.end());
    options.insert(options.end(), kLinkOptions.begin(), kLinkOptions.end());
    return ParseArgs(ctx, c, raw, flags, options);
}

std::optional<std::string> ReadLinkOptions(Context& ctx, const char* command, const Args& args,
                                           LinkOptions& out) {
    const auto port = args.option("port");
    if (!port || port->empty()) return "missing --port COM<n> or --port DEVICE";
    if (port->front() != '/' && !ParseComName(*port))
        return "--port takes COM1 .. COM255 or a device path such as /dev/ttyUSB0, not '" + *port +
               "'";
    out.port = *port;
    out.password = args.option("password");
    // A password on the command line shows in the process list; a file keeps
    // it to those who may read the file.
    if (const auto file = args.option("password-file")) {
        if (out.password) return "give --password or --password-file, not both";
        std::ifstream in(*file, std::ios::binary);
        std::string line;
        if (!in || !std::getline(in, line)) return "--password-file: cannot read " + *file;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.password = line;
        // As ssh does for a key: the password still works, but the owner hears of it.
        struct stat st {};
        if (::stat(file->c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            Fail(ctx, command,
                 std::string("warning: --password-file ") + *file + " has permissions " + mode +
                     ": others can read the radio's password (chmod 600 " + *file + ")",
                 kOk);
        }
    }
    // Trailing blanks go, as the password window drops them.
    if (out.password) out.password = NormalisePassword(*out.password);
    if (out.password && out.password->size() > 4)
        return "--password: a radio password has at most 4 characters";
    out.testMode = args.flag("test-mode");
    out.yes = args.flag("yes");
    out.verbose = args.flag("verbose");
    if (const auto r = args.option("retries")) {
        int n = -1;
        const auto [end, ec] = std::from_chars(r->data(), r->data() + r->size(), n);
        if (ec != std::errc{} || end != r->data() + r->size() || n < 0 || n > 1000)
            return "--retries needs a number from 0 to 1000, not '" + *r + "'";
        out.retries = n;
    }
    return std::nullopt;
}

bool PrepareTestMode(Context& ctx, const char* command, ProgramState& state,
                     const LinkOptions& options) {
    CheckTestMode(state);
    if (!options.testMode) {
        state.TestModeEnabled = false;
        return true;
    }
    if (state.TestModeEnabled) return true;
    Fail(ctx, command,
         "--test-mode: factory test mode is not switched on in " + state.HomeDir.string() + " (" +
             kTestModeMarkerFile + ")",
         kUsage);
    return false;
}

namespace {

bool isFileRefusal(Msg id) {
    return id == Msg::NoChannel || id == Msg::CannotEncodeChannel ||
           id == Msg::CannotEncodeAutodial || id == Msg::CannotEncodeField;
}

const char* verbOf(link::Operation op) {
    switch (op) {
    case link::Operation::Read:
        return "reading";
    case link::Operation::Write:
        return "writing";
    case link::Operation::RadioInfo:
        break;
    }
    return "reading radio information";
}

// Finds the program version folder that goes with a firmware, without
// starting anything: the command line does not switch programs.
class NoStart : public ProcessStarter {
public:
    bool start(const std::filesystem::path& program, std::string&) override {
        target = program;
        return true;
    }
    std::filesystem::path target;
};

class ConsoleFrontEnd : public LinkFrontEnd {
public:
    ConsoleFrontEnd(Context& ctx, const char* command, const LinkOptions& options,
                    const std::function<void()>& onDocumentReplaced)
        : ctx_(ctx), command_(command), retriesLeft_(options.retries), options_(options),
          onDocumentReplaced_(onDocumentReplaced), terminal_(::isatty(STDERR_FILENO) == 1) {}

    Answer Ask(const link::Ask& q) override {
        switch (q.question) {
        case link::Question::ReadConfirm:
        case link::Question::WriteConfirm:
            return Answer::Ok; // running the command is the confirmation
        case link::Question::Retry:
            endProgressLine();
            if (retriesLeft_ > 0) {
                --retriesLeft_;
                line(MessageLine(q.text) + " -> retry (" +
                     std::to_string(options_.retries - retriesLeft_) + " of " +
                     std::to_string(options_.retries) + ")");
                return Answer::Ok;
            }
            line(MessageLine(q.text) + " -> cancel" +
                 (options_.retries == 0 ? " (--retries N retries N times)" : ""));
            return Answer::Cancel;
        case link::Question::VersionSwitch:
            endProgressLine();
            line(MessageLine(q.text) + (options_.yes ? " -> yes" : " -> no (--yes answers yes)"));
            return options_.yes ? Answer::Yes : Answer::No;
        }
        return Answer::Cancel;
    }

    void ShowMessage(const link::ShowMessage& m) override {
        endProgressLine();
        if (isFileRefusal(m.text.id)) refusedFile_ = true;
        line(MessageLine(m.text));
    }

    std::optional<std::string> EnterPassword() override {
        endProgressLine();
        line(options_.password ? "the radio refused the password given with --password"
                               : "the radio has a programming password; give it with --password");
        return std::nullopt;
    }

    void PortFailed(const std::string& device, const std::string& reason) override {
        endProgressLine();
        line(device.empty() ? "cannot open " + options_.port + ": " + reason
                            : "cannot open " + device + ": " + reason);
    }

    void PortLost(const std::string& reason) override {
        endProgressLine();
        line("lost the port " + options_.port + ": " + reason);
    }

    void ShowProgress(link::Operation op) override {
        operation_ = op;
        progressShown_ = true;
        progress(0);
    }
    void SetProgress(int percent) override { progress(percent); }
    void HideProgress() override {
        endProgressLine();
        progressShown_ = false;
    }

    void DocumentReplaced() override {
        if (onDocumentReplaced_) onDocumentReplaced_();
    }

    void SwitchVersion(const std::string& firmware) override {
        NoStart finder;
        const SwitchOutcome o =
            SwitchToVersion(LoadVersionTable(ctx_.home), firmware, ctx_.home / "korvel-cli", finder,
                            Language::English, {});
        if (o.kind == SwitchOutcome::Kind::Started)
            line("the radio's firmware " + firmware + " goes with the program in " +
                 finder.target.parent_path().string() + "; run its korvel-cli");
        else
            line(MessageLine(o.message));
    }

    void Finished(link::Operation, bool success) override {
        endProgressLine();
        success_ = success;
    }

    bool success() const { return success_; }
    bool refusedFile() const { return refusedFile_; }

private:
    void line(const std::string& text) {
        ctx_.err << "korvel-cli " << command_ << ": " << Printable(text) << "\n";
        ctx_.err.flush();
    }
    // The bar is drawn only on a terminal; a log gets the messages alone.
    void progress(int percent) {
        if (!terminal_ || !progressShown_) return;
        constexpr int kWidth = 40;
        const int filled = percent * kWidth / 100;
        ctx_.err << "\r" << verbOf(operation_) << " [" << std::string(filled, '#')
                 << std::string(kWidth - filled, ' ') << "] " << percent << "%";
        ctx_.err.flush();
        barOpen_ = true;
    }
    void endProgressLine() {
        if (!barOpen_) return;
        ctx_.err << "\n";
        barOpen_ = false;
    }

    Context& ctx_;
    const char* command_;
    int retriesLeft_;
    const LinkOptions& options_;
    const std::function<void()>& onDocumentReplaced_;
    bool terminal_;
    link::Operation operation_ = link::Operation::Read;
    bool progressShown_ = false;
    bool barOpen_ = false;
    bool success_ = false;
    bool refusedFile_ = false;
};

} // namespace

LinkOutcome RunLinkOperation(Context& ctx, const char* command, ProgramState& state,
                             const LinkOptions& options, link::Operation operation,
                             const std::function<void()>& onDocumentReplaced) {
    // Serial ports and timers need an event loop; one command runs one operation.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "korvel-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (options.password) state.ProgramPassword = *options.password;

    link::ModCommOptions engineOptions = link::StandardLinkOptions(state);
    ConsoleFrontEnd frontEnd(ctx, command, options, onDocumentReplaced);
    const std::filesystem::path home = ctx.home;
    const std::string portName = options.port;
    LinkDriver driver(
        state, std::move(engineOptions), frontEnd,
        [home, portName](std::string* why) { return DeviceForPortName(portName, home, why); });
    if (options.verbose)
        driver.SetTrace(
            [&ctx](const std::string& text) { ctx.err << "  " << Printable(text) << "\n"; });

    QEventLoop loop;
    bool done = false;
    QObject::connect(&driver, &LinkDriver::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    driver.Start(operation);
    if (!done) loop.exec();
    return {frontEnd.success(), frontEnd.refusedFile(), driver.Traffic()};
}

int ExitCodeOf(const LinkOutcome& outcome) {
    if (outcome.success) return kOk;
    return outcome.refusedFile ? kFileError : kLinkFailure;
}

} // namespace korvel::cli
