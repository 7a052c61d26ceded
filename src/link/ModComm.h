// ModComm, the link engine: the read, write and radio-information operations
// as a deterministic state machine without any I/O of its own.
//
// The engine never touches a port, a timer or a window. A driver feeds it
// events (an operation was requested, the port opened, bytes arrived, a timer
// fired, the user answered) and carries out the actions it returns, in order:
//
//     std::deque<link::Event> queue{link::ReadRequested{}};
//     while (!queue.empty()) {
//         auto event = std::move(queue.front());
//         queue.pop_front();
//         for (const link::Action& a : comm.handle(event))
//             std::visit([&](const auto& x) { perform(x, queue); }, a);
//     }
//
// where `perform` opens the port (and queues PortOpened or PortFailed), writes
// bytes, (re)starts or stops the two one-shot timers, shows windows and
// questions (and queues the user's answer), and so on. Serial input and timer
// ticks arrive later from the driver's event loop and go through the same
// queue.
//
// Rules for drivers:
// - Never call handle() from inside handle() or while carrying out its
//   actions: queue events that arrive meanwhile (a modal message box runs the
//   event loop, so readyRead and timer ticks can arrive there) and hand them
//   over afterwards, in order.
// - An action that waits for an answer (OpenPort, Ask, ShowPasswordDialog) is
//   always the last one of its list. Answer it with exactly one event:
//   OpenPort -> PortOpened / PortFailed, Ask -> Answered, ShowPasswordDialog ->
//   PasswordEntered.
// - ShowMessage needs no answer: show it (modally in a GUI, as a line in a CLI)
//   and go on with the next action.
// - Hand over every byte read from the port as BytesArrived, in any chunks. The
//   engine keeps the receive threshold itself: it cuts a frame of exactly the
//   expected length out of what arrived and drops the rest, so the driver does
//   not need to wait for a byte count.
// - Send means: discard the port's pending output, then its pending input, then
//   write the bytes. It always comes right after ArmReplyTimer.
// - The reply timer is one-shot, 1500 ms; arming it again restarts it. The
//   write start timer is one-shot, 100 ms. When one fires, hand over
//   ReplyTimerFired / WriteStartTimerFired.
// - Finished ends every requested operation exactly once (also a refused or
//   cancelled one); after it the engine is idle and the port is closed.
//
// The engine works on the one ProgramState of the program: it fills its image,
// reads the configuration and the password, and at the successful end of a
// read decodes the image into the working configuration (announced by
// DocumentReplaced), at the end of a radio-information read into RadioInfo
// (announced by ShowRadioInfo). A write leaves the configuration unchanged
// (apart from ModelInfo following the program-wide model, as before a save).
#pragma once

#include "app/Messages.h"
#include "link/ModVersion.h"
#include "link/Packets.h"
#include "model/ProgramState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korvel::link {

enum class Operation { Read, Write, RadioInfo };

// ---------------------------------------------------------------- events
// The user asked for an operation (menu, toolbar, command line). Ignored while
// another operation runs.
struct ReadRequested {};
struct WriteRequested {};
struct RadioInfoRequested {};
// The answer to OpenPort.
struct PortOpened {};
struct PortFailed {
    std::string reason; // the system's reason, for a front end that shows it
};
// Bytes read from the port.
struct BytesArrived {
    ByteVector bytes;
};
// The reply timer (1500 ms) or the write start timer (100 ms) ran out.
struct ReplyTimerFired {};
struct WriteStartTimerFired {};
// The answer to Ask.
struct Answered {
    Answer answer = Answer::Ok;
};
// The answer to ShowPasswordDialog: the text of the box on OK, nothing on
// Cancel. Trailing blanks and anything from a NUL on are removed.
struct PasswordEntered {
    std::optional<std::string> password;
};

using Event =
    std::variant<ReadRequested, WriteRequested, RadioInfoRequested, PortOpened, PortFailed,
                 BytesArrived, ReplyTimerFired, WriteStartTimerFired, Answered, PasswordEntered>;

// ---------------------------------------------------------------- actions
// Open the configured port with 9600,N,8,1, no handshaking (closing it first if
// it is open). Answer with PortOpened or PortFailed; on failure the engine
// shows "Cannot Open Communication Port." itself.
struct OpenPort {};
struct ClosePort {};
// Discard pending output and input, then write `bytes`. `expect` is the length
// of the reply (for information: the engine cuts frames itself).
struct Send {
    ByteVector bytes;
    std::size_t expect = 0;
};
// (Re)start the one-shot reply timer; stop it.
struct ArmReplyTimer {
    int milliseconds = 1500;
};
struct DisarmReplyTimer {};
// Start the one-shot write start timer.
struct ArmWriteStartTimer {
    int milliseconds = 100;
};

// Which question is being asked (a CLI answers by kind).
enum class Question {
    ReadConfirm,   // "Read data from radio." / "Do you wish continue?", OK/Cancel
    WriteConfirm,  // "Write data to radio." / "Do you wish continue?", OK/Cancel
    Retry,         // "Check Connection. Retry or Cancel?", OK/Cancel
    VersionSwitch, // the version question, Yes/No; Yes leads to SwitchVersion
};
// Ask the user; answer with Answered.
struct Ask {
    Question question = Question::Retry;
    Message text;
    Buttons buttons = Buttons::OkCancel;
    Icon icon = Icon::Question;
};
// Show a message with an OK button; no answer expected.
struct ShowMessage {
    Message text;
    Icon icon = Icon::None;
};
// Show FrmPassWord modally (it edits ProgramState::ProgramPassword's text);
// answer with PasswordEntered.
struct ShowPasswordDialog {};

// The progress window FrmProgress of a read or write: shown (modal for the
// user, but the link goes on behind it: do not block the driver), its bar and
// label set to a percentage ("0%" .. "98%"), hidden at the end.
struct ShowProgress {
    Operation operation = Operation::Read;
};
struct SetProgress {
    int percent = 0;
};
struct HideProgress {};

// Main-window effects. Before a read all child windows close; before a write
// the open editors commit a value still being typed (then the write starts at
// the write start timer).
struct CloseChildWindows {};
struct CommitPendingEdits {};
// A read succeeded: the working configuration now holds the radio's content,
// the model and band follow the radio, and the document is the untitled
// "new.dat". Rebuild the caption, re-apply the language, open the channel grid
// and cascade the child windows.
struct DocumentReplaced {};
// A radio-information read succeeded: RadioInfo holds what the radio reported;
// show FrmEMG modally.
struct ShowRadioInfo {};
// The user chose to switch to the program version of this firmware: the port is
// already closed; call SwitchToVersion (ModVersion.h) and, when it started the
// other program, end this one at once; otherwise show its message and go on.
struct SwitchVersion {
    std::string firmware;
};
// The operation has ended. After a failure its reason has already been shown;
// a write that fails after it has sent blocks also says that the radio may
// hold part of the new configuration.
struct Finished {
    Operation operation = Operation::Read;
    bool success = false;
};

using Action = std::variant<OpenPort, ClosePort, Send, ArmReplyTimer, DisarmReplyTimer,
                            ArmWriteStartTimer, Ask, ShowMessage, ShowPasswordDialog, ShowProgress,
                            SetProgress, HideProgress, CloseChildWindows, CommitPendingEdits,
                            DocumentReplaced, ShowRadioInfo, SwitchVersion, Finished>;

// One line describing an event or action, for traces and test failures. A
// password is never shown: neither one typed nor the radio's own in a block
// that carries it (TraceHex).
std::string Describe(const Event& e);
std::string Describe(const Action& a);

// Describe for the running trace of a driver. It keeps what has arrived since
// the last packet went out, so that the radio's password is hidden also when
// its block reply arrives in pieces.
class TraceLines {
public:
    std::string operator()(const Event& e);
    std::string operator()(const Action& a);

private:
    ByteVector arrived_;
};

// What the engine waits for besides radio replies.
enum class Waiting {
    Nothing,         // idle, or waiting for a reply / timer
    WriteStartTimer, // a write was requested; WriteStartTimerFired starts it
    PortForStart,    // OpenPort of the operation start
    StartAnswer,     // the read or write question
    PortForExchange, // OpenPort when the progress window loads
    RetryAnswer,     // "Check Connection. Retry or Cancel?"
    PasswordDialog,  // FrmPassWord after a password failure
    VersionAnswer,   // the version question
};

struct ModCommOptions {
    VersionTable versions;       // the version pair table read at start-up
    LanguageTextFn languageText; // texts of the language file by number (may be empty)
};

// Why a write of the working configuration would be refused before the port
// is even opened (no channel in use, a text the radio cannot take): the
// message the write shows then. Nothing when the write can start.
std::optional<ShowMessage> WriteRefusal(const ProgramState& s);

// The options of an installed program: Version.ini from the folder above
// s.HomeDir and the texts of the current language file. The lookup refers to
// `s`, which must outlive the engine (it is the program's one state).
ModCommOptions StandardLinkOptions(const ProgramState& s);

class ModComm {
public:
    ModComm(ProgramState& state, ModCommOptions options);

    // Feeds one event; returns the actions to carry out, in order.
    std::vector<Action> handle(const Event& e);

    // A new document: the block counters, the end address and the last
    // percentage go back to their idle values (the end of an operation leaves
    // them where it stopped). An operation that is running keeps its own.
    void ResetBookkeeping();

    // The state, for drivers (e.g. to enable menus) and tests.
    CommMode mode() const { return mode_; }
    bool idle() const;
    std::int16_t readStep() const { return readStep_; }
    std::int16_t writeStep() const { return writeStep_; }
    int blockAddress() const { return blockAddress_; }
    int endAddress() const { return endAddress_; }
    int entryPacketCount() const { return entryCounter_; }
    int lastPercent() const { return lastPercent_; }
    bool receiveEnabled() const { return cutter_.enabled(); }
    std::size_t expectedReplyLength() const { return cutter_.expected(); }
    Waiting waiting() const { return waiting_; }
    const ModCommOptions& options() const { return options_; }

private:
    class Run; // the actions of one handle() call
    void onReadRequested(Run& r);
    void onWriteRequested(Run& r);
    void onRadioInfoRequested(Run& r);
    void onPortOpened(Run& r);
    void onPortFailed(Run& r);
    void onBytes(Run& r, const ByteVector& bytes);
    void onReplyTimer(Run& r);
    void onWriteStartTimer(Run& r);
    void onAnswer(Run& r, Answer a);
    void onPassword(Run& r, const std::optional<std::string>& password);

    void openForOperation(Run& r, Waiting then);
    void startExchange(Run& r);
    void sendEntryPacket(Run& r);
    void send(Run& r, const Packet& p);
    void onFrame(Run& r, const ByteVector& frame);
    void advance(Run& r);
    void advanceRead(Run& r);
    void advanceWrite(Run& r);
    void advanceRadioInfo(Run& r);
    void nextReadBlock(Run& r);
    void nextWriteBlock(Run& r);
    void updateProgress(Run& r);
    void handshakeChecks(Run& r);
    void passwordCheck(Run& r, const ByteVector& frame);
    void askRetry(Run& r);
    void retryFromStart(Run& r);
    void connectionMessage(Run& r);
    void endOperation(Run& r, bool success);
    void setStepsForMode(std::int16_t s);
    RecogniserState recogniserState() const;
    Operation operation() const;

    ProgramState& s_;
    ModCommOptions options_;
    FrameCutter cutter_;

    CommMode mode_ = CommMode::Idle;
    std::int16_t readStep_ = 0;
    std::int16_t writeStep_ = 0;
    int blockLength_ = 16;
    int blockAddress_ = 0;
    int endAddress_ = 0;
    int entryCounter_ = 0;
    int lastPercent_ = 0;
    bool portOpen_ = false;
    bool progressShown_ = false;
    bool blocksWritten_ = false; // this write has sent the radio a block or a mark
    Waiting waiting_ = Waiting::Nothing;
    std::optional<Operation> requested_; // the operation being started or run
    ByteVector passwordFrame_;           // kept for the check after FrmPassWord
    std::string versionFirmware_;        // the firmware of a pending version question
};

} // namespace korvel::link
