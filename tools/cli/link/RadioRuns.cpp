// Running link operations from the command line: the console front end of
// each radio, the progress lines of all of them, and the runs themselves. The
// link engine does no I/O of its own, so several radios need no threads: each
// has its own driver (port and timers) in the one event loop.
#include "LinkCommand.h"

#include "link/ModVersion.h"
#include "link/RadioBackup.h"
#include "link/driver/SerialPorts.h"
#include "model/ConfigJson.h"
#include "model/ModCodec.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace korvel::cli {
namespace {

using Clock = std::chrono::steady_clock;

// These messages mean the document itself cannot be sent, so a failed run that showed one exits
// with kFileError (3) instead of kLinkFailure (1).
bool isFileRefusal(Msg id) {
    return id == Msg::NoChannel || id == Msg::CannotEncodeChannel ||
           id == Msg::CannotEncodeAutodial || id == Msg::CannotEncodeField;
}

// Where the lines and progress bars of the radios go (stderr). Each message
// is one line; with several radios it names the radio's port. On a terminal
// each radio has a progress bar: one radio's is redrawn in place on its line,
// several radios' stand in a block of lines (one per port) below the
// messages, redrawn as they move.
class ConsoleBoard {
public:
    // Whether stderr is a terminal is decided once here; it governs all progress drawing.
    ConsoleBoard(Context& ctx, const char* command, const std::vector<std::string>& ports)
        : ctx_(ctx), command_(command), terminal_(::isatty(STDERR_FILENO) == 1) {
        std::size_t width = 0;
        for (const std::string& p : ports)
            width = std::max(width, Printable(p).size());
        // Labels are padded to the widest port, e.g. "COM3" beside "/dev/ttyUSB0" becomes 12
        // characters, so the bars line up; each bar starts as "waiting".
        for (const std::string& p : ports) {
            names_.push_back(Printable(p));
            std::string label = names_.back();
            label.resize(width, ' ');
            labels_.push_back(label);
            bars_.push_back(label + "  waiting");
        }
    }

    // The port prefix appears only with several radios; with one, messages carry just the command
    // name.
    void message(std::size_t radio, const std::string& text) {
        print("korvel-cli " + std::string(command_) + ": " + prefix(radio) + Printable(text));
    }
    void trace(std::size_t radio, const std::string& text) {
        print("  " + prefix(radio) + Printable(text));
    }

    void progress(std::size_t radio, const std::string& verb, int percent) {
        if (!terminal_) return;
        constexpr int kWidth = 40;
        // Bar length from the percentage, e.g. 37% gives 37*40/100 = 14 '#' and 26 blanks; the
        // printed number itself is not clamped.
        const int filled = std::clamp(percent, 0, 100) * kWidth / 100;
        const std::string bar = verb + " [" + std::string(filled, '#') +
                                std::string(kWidth - filled, ' ') + "] " + std::to_string(percent) +
                                "%";
        // Several radios update their stored line and redraw the block; one radio overwrites its
        // own line after a carriage return.
        if (several()) {
            bars_[radio] = labels_[radio] + "  " + bar;
            shown_ = true;
            draw();
        } else {
            ctx_.err << "\r" << bar;
            barOpen_ = true;
        }
        ctx_.err.flush();
    }
    // The bar of an operation that has ended (one radio: the line is closed).
    void endProgress() {
        // Only an open single-radio bar needs its line closed; the block of several radios stays
        // drawn.
        if (several() || !barOpen_) return;
        ctx_.err << "\n";
        barOpen_ = false;
    }
    // The last word of a radio's bar once it is done.
    void settle(std::size_t radio, const std::string& state) {
        // Block mode only; the block is redrawn only once a bar has begun, so a radio that fails
        // before any progress does not draw it early.
        if (!several() || !terminal_) return;
        bars_[radio] = labels_[radio] + "  " + state;
        if (shown_) draw();
        ctx_.err.flush();
    }

private:
    // More than one port means block mode.
    bool several() const { return names_.size() > 1; }
    std::string prefix(std::size_t radio) const {
        return several() ? names_[radio] + ": " : std::string();
    }
    void print(const std::string& line) {
        // ESC[nA moves the cursor up n lines and ESC[J clears from there to the end of the screen,
        // which erases the whole block.
        if (drawn_) {
            // Up over the bars and away with them; the message takes their
            // place and they are drawn again below it.
            ctx_.err << "\x1b[" << bars_.size() << "A\x1b[J";
            drawn_ = false;
        }
        // Closes an open single-radio bar so the message starts on a fresh line.
        endProgress();
        ctx_.err << line << "\n";
        // Once bars have begun, they are drawn again below each new message.
        if (shown_) draw();
        ctx_.err.flush();
    }
    void draw() {
        // On a redraw, the cursor goes back up over the block and each line is cleared with ESC[2K
        // before it is rewritten.
        if (drawn_) ctx_.err << "\x1b[" << bars_.size() << "A";
        for (const std::string& bar : bars_)
            ctx_.err << "\r\x1b[2K" << bar << "\n";
        drawn_ = true;
    }

    Context& ctx_;
    const char* command_;
    bool terminal_;
    std::vector<std::string> names_, labels_, bars_;
    bool shown_ = false;   // several radios: the bars have begun
    bool drawn_ = false;   // several radios: the bars are on the screen below the cursor
    bool barOpen_ = false; // one radio: its bar line is not closed yet
};

// Finds the program version folder that goes with a firmware, without
// starting anything: the command line does not switch programs.
class NoStart : public ProcessStarter {
public:
    // Records the program instead of running it and reports success, so SwitchToVersion ends as
    // Started with the target known.
    bool start(const std::filesystem::path& program, std::string&) override {
        target = program;
        return true;
    }
    std::filesystem::path target;
};

// The link's questions answered from the options, its messages as lines.
class ConsoleFrontEnd : public LinkFrontEnd {
public:
    ConsoleFrontEnd(Context& ctx, ConsoleBoard& board, std::size_t radio,
                    const LinkOptions& options, std::string port)
        : ctx_(ctx), board_(board), radio_(radio), options_(options), port_(std::move(port)),
          retriesLeft_(options.retries) {}

    // The backup read before a write: the command is its confirmation, and
    // its "Read Data Completed." is not said (the backup's file is).
    void SetBackupRead(bool on) { backupRead_ = on; }
    std::function<void()> onDocumentReplaced;

    Answer Ask(const link::Ask& q) override {
        switch (q.question) {
        // No prompt: reads and writes proceed at once.
        case link::Question::ReadConfirm:
        case link::Question::WriteConfirm:
            return Answer::Ok; // running the command is the confirmation
        case link::Question::Retry:
            // Each Retry question spends one retry; with --retries 2 the first says "retry (1 of
            // 2)", the second "(2 of 2)", and the third cancels.
            if (retriesLeft_ > 0) {
                --retriesLeft_;
                line(MessageLine(q.text) + " -> retry (" +
                     std::to_string(options_.retries - retriesLeft_) + " of " +
                     std::to_string(options_.retries) + ")");
                return Answer::Ok;
            }
            // Kept as the reason that becomes the outcome's result line.
            problem_ = MessageLine(q.text);
            line(MessageLine(q.text) + " -> cancel" +
                 (options_.retries == 0 ? " (--retries N retries N times)" : ""));
            return Answer::Cancel;
        case link::Question::VersionSwitch:
            problem_ = "the radio's firmware needs another program version";
            line(MessageLine(q.text) + (options_.yes ? " -> yes" : " -> no (--yes answers yes)"));
            return options_.yes ? Answer::Yes : Answer::No;
        }
        // Any other question is cancelled.
        return Answer::Cancel;
    }

    void ShowMessage(const link::ShowMessage& m) override {
        // During a backup read, "Read Data Completed." is not shown.
        if (backupRead_ && m.text.id == Msg::ReadDone) return;
        if (isFileRefusal(m.text.id)) refusedFile_ = true;
        // "Cannot Open Communication Port." says less than the reason before it.
        const bool done = m.text.id == Msg::ReadDone || m.text.id == Msg::WriteDone;
        // Completion messages never replace the problem, and a port error does not replace a more
        // specific reason recorded before it, such as from PortFailed.
        if (!done && !(m.text.id == Msg::PortError && !problem_.empty()))
            problem_ = MessageLine(m.text);
        line(MessageLine(m.text));
    }

    std::optional<std::string> EnterPassword() override {
        // Answers with no password, so the console never asks again; the line only tells which
        // case it is.
        line(options_.password ? "the radio refused the password given with --password"
                               : "the radio has a programming password; give it with --password");
        return std::nullopt;
    }

    void PortFailed(const std::string& device, const std::string& reason) override {
        // Names the device the driver tried, or the port as given when the device name is empty.
        problem_ = "cannot open " + (device.empty() ? port_ : device) + ": " + reason;
        line(problem_);
    }

    void PortLost(const std::string& reason) override {
        line("lost the port " + port_ + ": " + reason);
    }

    void ShowProgress(link::Operation op) override {
        // The verb of the bar: the backup read comes first, then the operation.
        verb_ = backupRead_                        ? "backing up"
                : op == link::Operation::Write     ? "writing"
                : op == link::Operation::RadioInfo ? "reading radio information"
                                                   : "reading";
        progressShown_ = true;
        board_.progress(radio_, verb_, 0);
    }
    void SetProgress(int percent) override {
        // Progress before ShowProgress is ignored, so no bar appears before its verb is set.
        if (progressShown_) board_.progress(radio_, verb_, percent);
    }
    void HideProgress() override {
        board_.endProgress();
        progressShown_ = false;
    }

    void DocumentReplaced() override {
        // Content decoded by the backup read is not the document, so the callback runs only for
        // the operation itself.
        if (onDocumentReplaced && !backupRead_) onDocumentReplaced();
    }

    void SwitchVersion(const std::string& firmware) override {
        NoStart finder;
        // The program folder is passed as home/"korvel-cli"; NoStart records the target instead of
        // starting it.
        const SwitchOutcome o =
            SwitchToVersion(LoadVersionTable(ctx_.home), firmware, ctx_.home / "korvel-cli", finder,
                            Language::English, {});
        if (o.kind == SwitchOutcome::Kind::Started)
            line("the radio's firmware " + firmware + " goes with the program in " +
                 finder.target.parent_path().string() + "; run its korvel-cli");
        else
            line(MessageLine(o.message));
    }

    // Closes the single-radio bar line when an operation ends.
    void Finished(link::Operation, bool) override { board_.endProgress(); }

    bool refusedFile() const { return refusedFile_; }
    // What went wrong last, as one line.
    const std::string& problem() const { return problem_; }
    void line(const std::string& text) { board_.message(radio_, text); }

private:
    Context& ctx_;
    ConsoleBoard& board_;
    std::size_t radio_;
    const LinkOptions& options_;
    std::string port_;
    int retriesLeft_;
    bool backupRead_ = false;
    std::string verb_ = "reading";
    bool progressShown_ = false;
    bool refusedFile_ = false;
    std::string problem_;
};

std::string shownText(std::string_view stored) {
    // Stored text is converted to UTF-8 and made printable before it reaches the terminal or
    // summary.
    return Printable(StoredTextToUtf8(stored));
}

std::string bandName(int code) {
    const std::string text = BandTextOf(code);
    // A code with no name is shown as its number, e.g. code 7 becomes "7".
    return text.empty() ? std::to_string(code) : text;
}

// One radio: an optional backup read, then the operation, each on a driver of
// its own (a driver serves one state), one after the other.
class RadioRun {
public:
    RadioRun(Context& ctx, ConsoleBoard& board, std::size_t index, ProgramState state,
             const LinkOptions& options, std::string port, link::Operation operation,
             const BackupOptions* backup, std::function<void(ProgramState&)> onDocumentReplaced,
             std::function<void(RadioRun&)> onDone)
        : ctx_(ctx), board_(board), index_(index), options_(options), operation_(operation),
          backup_(backup), onDone_(std::move(onDone)), frontEnd_(ctx, board, index, options, port) {
        // The run owns its state; a --password goes into it so the driver can offer it to the
        // radio.
        outcome_.port = std::move(port);
        outcome_.state = std::move(state);
        if (options.password) outcome_.state.ProgramPassword = *options.password;
        // The wrapper hands the callback this run's own state, which is why each run must stay at
        // one address.
        if (onDocumentReplaced)
            frontEnd_.onDocumentReplaced = [this, f = std::move(onDocumentReplaced)] {
                f(outcome_.state);
            };
    }

    void start() {
        // Timing starts here, so the seconds include any backup read.
        started_ = Clock::now();
        // A write refused before the port opens needs no backup: it says why.
        if (operation_ == link::Operation::Write && backup_ && backup_->keep &&
            !link::WriteRefusal(outcome_.state)) {
            // Reached only for a write whose options keep a backup and that WriteRefusal does not
            // refuse; the read uses a detached copy so the document to write stays untouched.
            backupState_ = DetachedReadState(outcome_.state);
            frontEnd_.SetBackupRead(true);
            backupDriver_ = makeDriver(backupState_);
            backupDriver_->Start(link::Operation::Read);
            // The main operation starts later, from afterBackupRead.
            return;
        }
        startMain();
    }

    RadioOutcome& outcome() { return outcome_; }

private:
    std::unique_ptr<LinkDriver> makeDriver(ProgramState& s) {
        const std::filesystem::path home = ctx_.home;
        const std::string port = outcome_.port;
        // Each driver serves one state; the port name is turned into a device only when the driver
        // asks, through copies of home and port.
        auto driver = std::make_unique<LinkDriver>(
            s, link::StandardLinkOptions(s), frontEnd_,
            [home, port](std::string* why) { return DeviceForPortName(port, home, why); });
        if (options_.verbose)
            driver->SetTrace([this](const std::string& text) { board_.trace(index_, text); });
        LinkDriver* d = driver.get();
        // The driver is the connection's context, so the connection ends with the driver.
        QObject::connect(d, &LinkDriver::finished, d,
                         [this, d](link::Operation, bool ok) { finished(d, ok); });
        return driver;
    }

    void startMain() {
        mainDriver_ = makeDriver(outcome_.state);
        mainDriver_->Start(operation_);
    }

    void finished(LinkDriver* driver, bool ok) {
        // Both drivers report here; the backup driver's end leads into the write, not to the
        // outcome.
        if (driver == backupDriver_.get()) {
            afterBackupRead(ok);
            return;
        }
        ProgramState& s = outcome_.state;
        // A successful RadioInfo gives the serial number; otherwise the ident fills model and band
        // only if nothing set them yet, e.g. the backup read.
        if (operation_ == link::Operation::RadioInfo && ok)
            describe(s.Info);
        else if (outcome_.model.empty() && !s.Ident.ModelCode.empty())
            describe(s.Ident);
        // Reached only for the main driver, since the backup driver's end returned above.
        outcome_.traffic = mainDriver_->Traffic();
        // A failure after a document refusal exits with 3, otherwise with 1.
        if (ok)
            finish(true, kOk, "ok");
        else
            finish(false, frontEnd_.refusedFile() ? kFileError : kLinkFailure,
                   "failed: " + problemOr("the operation did not end"));
    }

    void afterBackupRead(bool ok) {
        frontEnd_.SetBackupRead(false);
        // A password the backup read needed is the write's too.
        outcome_.state.ProgramPassword = backupState_.ProgramPassword;
        if (!ok) {
            // Model and band are recorded if the radio identified itself before the read failed.
            if (!backupState_.Ident.ModelCode.empty()) describe(backupState_.Ident);
            frontEnd_.line("the radio could not be read for its backup; nothing was written");
            finish(false, kLinkFailure,
                   "not written: backup read failed: " + problemOr("the read did not end"));
            return;
        }
        RadioInfo info;
        RadioFlags flags;
        // The backup image is decoded for its radio information, which gives the serial number
        // even for a write.
        DecodeRadioInfo(backupState_.Image, info, flags);
        describe(info);
        // The current time is passed in to place the backup, and the write goes ahead only if it
        // is saved.
        const BackupResult kept =
            SaveRadioBackup(backupState_, backup_->folder, std::time(nullptr));
        if (!kept.ok) {
            frontEnd_.line("cannot keep the radio's contents: " + kept.why +
                           "; nothing was written (--no-backup writes without a backup)");
            finish(false, kFileError, "not written: backup not saved: " + kept.why);
            return;
        }
        outcome_.backup = kept.dataFile;
        frontEnd_.line("the radio's contents before the write: " + kept.dataFile.string() +
                       " (memory image " + kept.imageFile.filename().string() + ")");
        // The write begins only after the backup files exist.
        startMain();
    }

    std::string problemOr(const char* fallback) const {
        return frontEnd_.problem().empty() ? fallback : frontEnd_.problem();
    }

    void describe(const RadioInfo& info) {
        outcome_.model = shownText(info.InfoModelCode);
        outcome_.band = bandName(info.InfoBandCode);
        outcome_.serialNumber = shownText(FieldText(info.SerialNumber));
    }
    void describe(const RadioIdent& ident) {
        outcome_.model = shownText(ident.ModelCode);
        outcome_.band = bandName(ident.BandCode);
    }

    void finish(bool ok, int exitCode, std::string result) {
        outcome_.success = ok;
        outcome_.exitCode = exitCode;
        outcome_.result = std::move(result);
        // Seconds from start(), covering backup read and operation together.
        outcome_.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
        board_.settle(index_, ok ? "done" : "failed");
        // Called last, since it may count the final run and quit the event loop.
        onDone_(*this);
    }

    Context& ctx_;
    ConsoleBoard& board_;
    std::size_t index_;
    const LinkOptions& options_;
    link::Operation operation_;
    const BackupOptions* backup_;
    std::function<void(RadioRun&)> onDone_;
    ConsoleFrontEnd frontEnd_;
    RadioOutcome outcome_;
    ProgramState backupState_;
    std::unique_ptr<LinkDriver> backupDriver_, mainDriver_;
    Clock::time_point started_{};
};

// Serial ports and timers need an event loop; korvel-cli has no application
// object until a command talks to a radio.
std::unique_ptr<QCoreApplication> ensureApplication() {
    // With an application already present, none is made and null comes back; the static arguments
    // outlive any object made here.
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 1;
    static char name[] = "korvel-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

std::vector<RadioOutcome> runAll(Context& ctx, const char* command,
                                 const std::vector<ProgramState>& states,
                                 const LinkOptions& options, link::Operation operation,
                                 const BackupOptions* backup,
                                 const std::function<void(ProgramState&)>& onDocumentReplaced,
                                 const std::function<void(const RadioOutcome&)>& onRadioDone) {
    // Held to the end of this function so the event loop has an application throughout.
    const auto app = ensureApplication();
    ConsoleBoard board(ctx, command, options.ports);
    QEventLoop loop;
    // Counts down as runs finish; the loop quits when it reaches zero.
    std::size_t running = options.ports.size();
    std::vector<std::unique_ptr<RadioRun>> runs;
    // Each run lives behind a unique_ptr so the this-pointers its callbacks capture stay valid as
    // the vector grows.
    for (std::size_t i = 0; i < options.ports.size(); ++i)
        runs.push_back(std::make_unique<RadioRun>(ctx, board, i, states[i], options,
                                                  options.ports[i], operation, backup,
                                                  onDocumentReplaced, [&](RadioRun& run) {
                                                      if (onRadioDone) onRadioDone(run.outcome());
                                                      if (--running == 0) loop.quit();
                                                  }));
    // All runs start before the loop, so their ports and timers share the one event loop.
    for (auto& run : runs)
        run->start();
    // If every run already finished during start, exec is skipped, since nothing would be left to
    // quit the loop.
    if (running > 0) loop.exec();
    std::vector<RadioOutcome> outcomes;
    // Outcomes are collected in port order, whatever order the runs finished in.
    for (auto& run : runs)
        outcomes.push_back(std::move(run->outcome()));
    return outcomes;
}

} // namespace

RadioOutcome RunLinkOperation(Context& ctx, const char* command, ProgramState& state,
                              const LinkOptions& options, link::Operation operation,
                              const std::function<void(ProgramState&)>& onDocumentReplaced) {
    // Only the first port is kept; there is no backup and no per-radio callback.
    LinkOptions one = options;
    one.ports.resize(1);
    std::vector<RadioOutcome> outcomes =
        runAll(ctx, command, {state}, one, operation, nullptr, onDocumentReplaced, {});
    // The radio's resulting state is copied back to the caller's state.
    state = outcomes.front().state;
    return std::move(outcomes.front());
}

std::vector<RadioOutcome> RunOnRadios(Context& ctx, const char* command,
                                      const ProgramState& document, const LinkOptions& options,
                                      link::Operation operation, const BackupOptions* backup,
                                      const std::function<void(const RadioOutcome&)>& onRadioDone) {
    // Each port gets its own copy of the document, so runs never share a state.
    const std::vector<ProgramState> states(options.ports.size(), document);
    return runAll(ctx, command, states, options, operation, backup, {}, onRadioDone);
}

int WorstExitCode(const std::vector<RadioOutcome>& outcomes) {
    int worst = kOk;
    for (const RadioOutcome& o : outcomes)
        worst = std::max(worst, o.success ? int{kOk} : o.exitCode);
    return worst;
}

void PrintSummary(Context& ctx, const std::vector<RadioOutcome>& outcomes) {
    const std::vector<std::string> head{"port", "model", "serial number", "result", "seconds"};
    std::vector<std::vector<std::string>> rows;
    for (const RadioOutcome& o : outcomes) {
        std::ostringstream seconds;
        // One decimal, e.g. 12.34 seconds prints as "12.3".
        seconds << std::fixed << std::setprecision(1) << o.seconds;
        // Model and serial number that are unknown show as "-".
        auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
        rows.push_back({Printable(o.port), orDash(o.model), orDash(o.serialNumber),
                        Printable(o.result), seconds.str()});
    }
    // Each column is as wide as its longest cell or its heading.
    std::vector<std::size_t> width(head.size());
    for (std::size_t c = 0; c < head.size(); ++c) {
        width[c] = head[c].size();
        for (const auto& r : rows)
            width[c] = std::max(width[c], r[c].size());
    }
    auto print = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The last column is padded on the left, e.g. "12.3" in width 7 gets three blanks;
            // every other cell is padded on the right.
            std::string cell = cells[c];
            // The seconds align right; the result, last but one, may be long.
            if (c + 1 == cells.size())
                cell.insert(0, width[c] - cell.size(), ' ');
            else
                cell.resize(width[c], ' ');
            // Columns are separated by two blanks, with none before the first.
            line += (c ? "  " : "") + cell;
        }
        ctx.out << line << "\n";
    };
    print(head);
    for (const auto& r : rows)
        print(r);
}

} // namespace korvel::cli
