/*
 * Drives a read, a write or a radio-information read as a state machine that performs no I/O
 * itself. handle() takes one Event, routes it to an on* method, and returns the Actions the caller
 * must carry out, such as opening or closing the port, sending bytes, arming timers, asking the
 * user or showing progress. mode_ says which operation runs, waiting_ says which outside reply is
 * awaited, and the read or write step plus blockAddress_/endAddress_ track the radio dialogue.
 * Decoded data lands in the shared ProgramState. A run goes from request, to port open, to the
 * confirm question, to the entry packet and handshake, to handshakeChecks, to the block loop, to
 * the end packet, and finally to endOperation, which always resets to idle. Describe and
 * TraceLines render events and actions as text.
 */
#include "link/ModComm.h"

#include "editors/LanguageText.h"
#include "link/OperationChecks.h"
#include "model/ModCodec.h"
#include "testmode/TestBlock.h"

#include <algorithm>
#include <cmath>

namespace korvel::link {
namespace {

// Block ranges: a read and a write run from 16 below address 0 to 928; the
// radio-information read from 416 to 496 (blocks 432..480).
constexpr int kFullRangeStart = -16;
// The full range ends where img::TransferEnd says, and the same end applies to both reads and
// writes.
constexpr int kFullRangeEnd = static_cast<int>(img::TransferEnd);
constexpr int kInfoRangeStart = 416;
constexpr int kInfoRangeEnd = 496;
// The write sends segment 1 (0..416), mark 1, segment 2 (512..912), mark 2.
constexpr int kSegmentOneEnd = 432;
// In nextWriteBlock an address that lands on 448 jumps to 512, so the blocks between are never
// written.
constexpr int kSkippedBlock = 448;
constexpr int kSegmentTwoStart = 512;
// Reply-timer expiries on the entry packet before the user is asked.
constexpr int kEntryAttempts = 3;

// Cancel and No both count as refusals.
bool isOk(Answer a) {
    return a == Answer::Ok || a == Answer::Yes;
}

// Rounded to the nearest integer, ties to even (the default rounding mode).
int roundHalfEven(double v) {
    // Under the default rounding mode, 2.5 rounds to 2 and 3.5 rounds to 4.
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// Collects the actions produced while one event is handled; handle() returns them in the order
// they were added.
class ModComm::Run {
public:
    template <typename A> void add(A a) { actions.emplace_back(std::move(a)); }
    std::vector<Action> actions;
};

// The channel count is checked first, so a configuration with no channels reports that before any
// encoding problem.
std::optional<ShowMessage> WriteRefusal(const ProgramState& s) {
    if (s.Config.ChannelCount <= 0) return ShowMessage{{Msg::NoChannel}, Icon::None};
    // A text the radio cannot take stops the write before the port is opened.
    if (const auto bad = FindUnencodable(s.Config))
        return ShowMessage{EncodeErrorMessage(*bad), Icon::Warning};
    return std::nullopt;
}

// The language-text lambda keeps a reference to s, so s must outlive the returned options.
ModCommOptions StandardLinkOptions(const ProgramState& s) {
    ModCommOptions o;
    o.versions = LoadVersionTable(s.HomeDir);
    o.languageText = [&s](int number) { return GetLanguageText(s, number); };
    return o;
}

ModComm::ModComm(ProgramState& state, ModCommOptions options)
    : s_(state), options_(std::move(options)) {}

// All three conditions are needed. Between a write request and its timer, mode_ is still Idle, yet
// waiting_ and requested_ keep new requests out.
bool ModComm::idle() const {
    return mode_ == CommMode::Idle && waiting_ == Waiting::Nothing && !requested_;
}

// Does nothing during an operation, so the live counters are never reset mid-exchange.
void ModComm::ResetBookkeeping() {
    if (!idle()) return;
    blockLength_ = wire::BlockLength;
    blockAddress_ = 0;
    endAddress_ = 0;
    entryCounter_ = 0;
    lastPercent_ = 0;
    versionFirmware_.clear();
}

// Every event is handled synchronously. An event that does not fit the current state leaves the
// actions empty.
std::vector<Action> ModComm::handle(const Event& e) {
    Run r;
    std::visit(
        [&](const auto& ev) {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, ReadRequested>)
                onReadRequested(r);
            else if constexpr (std::is_same_v<T, WriteRequested>)
                onWriteRequested(r);
            else if constexpr (std::is_same_v<T, RadioInfoRequested>)
                onRadioInfoRequested(r);
            else if constexpr (std::is_same_v<T, PortOpened>)
                onPortOpened(r);
            else if constexpr (std::is_same_v<T, PortFailed>)
                onPortFailed(r);
            else if constexpr (std::is_same_v<T, BytesArrived>)
                onBytes(r, ev.bytes);
            else if constexpr (std::is_same_v<T, ReplyTimerFired>)
                onReplyTimer(r);
            else if constexpr (std::is_same_v<T, WriteStartTimerFired>)
                onWriteStartTimer(r);
            else if constexpr (std::is_same_v<T, Answered>)
                onAnswer(r, ev.answer);
            else if constexpr (std::is_same_v<T, PasswordEntered>)
                onPassword(r, ev.password);
        },
        e);
    return std::move(r.actions);
}

// ------------------------------------------------------------ starting

void ModComm::onReadRequested(Run& r) {
    // A second request made while something is running is ignored.
    if (!idle()) return;
    requested_ = Operation::Read;
    r.add(CloseChildWindows{});
    mode_ = CommMode::Read;
    readStep_ = 0;
    openForOperation(r, Waiting::PortForStart);
}

void ModComm::onWriteRequested(Run& r) {
    if (!idle()) return;
    requested_ = Operation::Write;
    // Cleared so that the incomplete-write message refers only to blocks sent in this write.
    blocksWritten_ = false;
    // The editors commit what is still being typed; the write goes on at the timer.
    r.add(CommitPendingEdits{});
    r.add(ArmWriteStartTimer{});
    // mode_ stays Idle until the timer fires, while requested_ and waiting_ make idle() false in
    // the meantime.
    waiting_ = Waiting::WriteStartTimer;
}

void ModComm::onWriteStartTimer(Run& r) {
    // A timer that fires after the operation has ended or moved on is ignored.
    if (waiting_ != Waiting::WriteStartTimer) return;
    waiting_ = Waiting::Nothing;
    if (auto refusal = WriteRefusal(s_)) {
        r.add(std::move(*refusal));
        // mode_ is still Idle here, so endOperation reports Write through requested_ and shows no
        // incomplete-write message.
        endOperation(r, false);
        return;
    }
    mode_ = CommMode::Write;
    writeStep_ = 0;
    openForOperation(r, Waiting::PortForStart);
}

void ModComm::onRadioInfoRequested(Run& r) {
    if (!idle()) return;
    requested_ = Operation::RadioInfo;
    mode_ = CommMode::RadioInfo;
    openForOperation(r, Waiting::PortForStart);
}

// nextReadBlock and nextWriteBlock add blockLength_ before each send. The start address is
// therefore one block length below the first block transferred. The cutter stays off until
// sendEntryPacket turns it on.
void ModComm::openForOperation(Run& r, Waiting then) {
    blockLength_ = wire::BlockLength;
    if (mode_ == CommMode::RadioInfo) {
        blockAddress_ = kInfoRangeStart;
        endAddress_ = kInfoRangeEnd;
    } else {
        blockAddress_ = kFullRangeStart;
        endAddress_ = kFullRangeEnd;
    }
    lastPercent_ = 0;
    entryCounter_ = 0;
    cutter_.setEnabled(false);
    r.add(OpenPort{});
    waiting_ = then;
}

void ModComm::onPortOpened(Run& r) {
    const Waiting w = waiting_;
    // Only a port open that was asked for is taken. PortForStart means the confirm question comes
    // next, while PortForExchange means the user already agreed.
    if (w != Waiting::PortForStart && w != Waiting::PortForExchange) return;
    portOpen_ = true;
    waiting_ = Waiting::Nothing;
    if (w == Waiting::PortForExchange) {
        startExchange(r);
        return;
    }
    switch (mode_) {
    case CommMode::Read:
        // The port was only tried; the progress window opens it again.
        r.add(ClosePort{});
        portOpen_ = false;
        r.add(Ask{Question::ReadConfirm, {Msg::ReadQuestion}, Buttons::OkCancel, Icon::Question});
        waiting_ = Waiting::StartAnswer;
        break;
    case CommMode::Write:
        r.add(Ask{Question::WriteConfirm, {Msg::WriteQuestion}, Buttons::OkCancel, Icon::Question});
        waiting_ = Waiting::StartAnswer;
        break;
    case CommMode::RadioInfo:
        // The radio-information read asks nothing. It fills the lower image half with 0xFF and
        // starts talking at once.
        std::fill_n(s_.Image.begin(), img::LowerHalfEnd, std::uint8_t{0xFF});
        startExchange(r);
        break;
    case CommMode::Idle:
        endOperation(r, false);
        break;
    }
}

void ModComm::onPortFailed(Run& r) {
    // A failure report that was not asked for is ignored.
    if (waiting_ != Waiting::PortForStart && waiting_ != Waiting::PortForExchange) return;
    waiting_ = Waiting::Nothing;
    portOpen_ = false;
    r.add(ShowMessage{{Msg::PortError}, Icon::Error});
    endOperation(r, false);
}

void ModComm::startExchange(Run& r) {
    entryCounter_ = 0;
    sendEntryPacket(r);
}

// ------------------------------------------------------------ answers

void ModComm::onAnswer(Run& r, Answer a) {
    // Only the three question states accept an answer; a late or stray answer is ignored.
    const Waiting w = waiting_;
    if (w != Waiting::StartAnswer && w != Waiting::RetryAnswer && w != Waiting::VersionAnswer)
        return;
    waiting_ = Waiting::Nothing;

    if (w == Waiting::RetryAnswer) {
        if (isOk(a))
            retryFromStart(r);
        else
            endOperation(r, false);
        return;
    }
    if (w == Waiting::VersionAnswer) {
        if (isOk(a)) {
            // The other program version takes over; this operation ends either way.
            if (portOpen_) r.add(ClosePort{});
            portOpen_ = false;
            // The firmware saved by handshakeChecks is passed on, because the Ident may change
            // before the switch is carried out.
            r.add(SwitchVersion{versionFirmware_});
        }
        endOperation(r, false);
        return;
    }

    // The read or write question.
    if (!isOk(a)) {
        endOperation(r, false);
        return;
    }
    // The fill happens for both reads and writes. For a write, EncodeConfig runs after it, and an
    // encoding error ends the operation before any packet is sent.
    std::fill_n(s_.Image.begin(), img::LowerHalfEnd, std::uint8_t{0xFF});
    if (mode_ == CommMode::Write) {
        if (const auto bad = EncodeConfig(s_)) {
            r.add(ShowMessage{EncodeErrorMessage(*bad), Icon::Warning});
            endOperation(r, false);
            return;
        }
    }
    progressShown_ = true;
    r.add(ShowProgress{operation()});
    r.add(SetProgress{0});
    // For a write the port stayed open from the first attempt, so the exchange starts at once. A
    // read opens it again here.
    if (!portOpen_) {
        r.add(OpenPort{});
        waiting_ = Waiting::PortForExchange;
        return;
    }
    startExchange(r);
}

// A cancelled dialog (nullopt) leaves ProgramPassword unchanged, and the stored frame is then
// checked against it again.
void ModComm::onPassword(Run& r, const std::optional<std::string>& password) {
    if (waiting_ != Waiting::PasswordDialog) return;
    waiting_ = Waiting::Nothing;
    if (password) s_.ProgramPassword = NormalisePassword(*password);
    if (PasswordAccepted(RadioPasswordOf(passwordFrame_), s_.ProgramPassword)) {
        // Start again from the entry packet at once, without asking.
        retryFromStart(r);
        return;
    }
    r.add(ShowMessage{{Msg::PasswordFailure}, Icon::None});
    endOperation(r, false);
}

// ------------------------------------------------------------ sending

void ModComm::setStepsForMode(std::int16_t st) {
    if (mode_ == CommMode::Write) {
        writeStep_ = st;
        readStep_ = 0;
    } else {
        readStep_ = st;
        writeStep_ = 0;
    }
}

// The cutter is enabled only from here, so bytes that arrive before the first entry packet go
// through no framing.
void ModComm::sendEntryPacket(Run& r) {
    setStepsForMode(step::EntrySent);
    cutter_.setEnabled(true);
    send(r, EntryPacket());
}

// The reply timer is armed before the send, so a reply that never comes always leads to
// onReplyTimer. The cutter is told how many bytes to expect.
void ModComm::send(Run& r, const Packet& p) {
    r.add(ArmReplyTimer{});
    cutter_.onSend(p.expect);
    r.add(Send{p.bytes, p.expect});
}

// ------------------------------------------------------------ receiving

void ModComm::onBytes(Run& r, const ByteVector& bytes) {
    // Nothing is awaited from the radio while the user is being asked.
    if (mode_ == CommMode::Idle || waiting_ != Waiting::Nothing) return;
    // The cutter hands back a frame only when it has a complete one; partial input is held until
    // more bytes arrive.
    if (auto frame = cutter_.feed(bytes)) onFrame(r, *frame);
}

// Recognise judges each frame against this snapshot, so the same bytes can mean different replies
// at different steps.
RecogniserState ModComm::recogniserState() const {
    return {mode_, readStep_, writeStep_, blockAddress_, blockLength_};
}

void ModComm::onFrame(Run& r, const ByteVector& frame) {
    switch (Recognise(frame, recogniserState())) {
    case Reply::None:
        return; // ignored: the reply timer will notice the missing reply
    case Reply::Acknowledge:
        break;
    case Reply::Identification:
        // The radio-information read does not store the identification.
        if (mode_ == CommMode::Read || mode_ == CommMode::Write)
            s_.Ident = DecodeIdentification(frame, s_.Image);
        break;
    case Reply::TestDataBlock:
        DecodeTestBlock(frame, s_.TestData);
        // The sweep's own block at 0x01F0 moves the bar like any other block.
        if (mode_ == CommMode::Read) updateProgress(r);
        break;
    case Reply::PasswordBlock:
        passwordCheck(r, frame);
        return;
    case Reply::ResetAllowedBlock:
        // The radio keeps its own reset-allowed setting whatever the configuration says.
        s_.Image[img::ResetAllowed] = frame[wire::ResetAllowedFrameByte];
        break;
    case Reply::DataBlock:
        // blockAddress_ was advanced before the request went out, so it is the address of the
        // block this frame answers.
        StoreBlock(frame, blockAddress_, s_.Image);
        if (mode_ == CommMode::Read) updateProgress(r);
        break;
    }
    advance(r);
}

void ModComm::passwordCheck(Run& r, const ByteVector& frame) {
    // On success advance is called from here. onFrame returns without calling advance for this
    // reply, so the step moves only once.
    if (PasswordAccepted(RadioPasswordOf(frame), s_.ProgramPassword)) {
        advance(r);
        return;
    }
    // The timer is disarmed because the dialog may stay open for any length of time. onReplyTimer
    // would also ignore it while waiting_ is set.
    r.add(DisarmReplyTimer{});
    passwordFrame_ = frame;
    waiting_ = Waiting::PasswordDialog;
    r.add(ShowPasswordDialog{});
}

// ------------------------------------------------------------ advancing

void ModComm::advance(Run& r) {
    // Every branch that talks further calls send, which arms the timer again.
    r.add(DisarmReplyTimer{});
    switch (mode_) {
    case CommMode::Read:
        advanceRead(r);
        break;
    case CommMode::Write:
        advanceWrite(r);
        break;
    case CommMode::RadioInfo:
        advanceRadioInfo(r);
        break;
    case CommMode::Idle:
        endOperation(r, false);
        break;
    }
}

// A read runs entry, identify, ack, password read and ack, then handshakeChecks. After that it
// alternates: BlockSent is answered by an ack, and BlockAcknowledged requests the next block,
// until the end packet.
void ModComm::advanceRead(Run& r) {
    switch (readStep_) {
    case step::EntrySent:
        readStep_ = step::IdentifySent;
        send(r, IdentifyRequestPacket());
        break;
    case step::IdentifySent:
        readStep_ = step::IdentAcknowledged;
        send(r, AcknowledgePacket());
        break;
    case step::IdentAcknowledged:
        readStep_ = step::PasswordReadSent;
        send(r, PasswordBlockReadPacket());
        break;
    case step::PasswordReadSent:
        readStep_ = step::HandshakeDone;
        send(r, AcknowledgePacket());
        break;
    case step::HandshakeDone:
        handshakeChecks(r);
        break;
    case step::BlockSent:
        readStep_ = step::BlockAcknowledged;
        send(r, AcknowledgePacket());
        break;
    case step::BlockAcknowledged:
        // Set before nextReadBlock, which replaces it with EndSent once the range is used up.
        readStep_ = step::BlockSent;
        nextReadBlock(r);
        break;
    case step::EndSent:
        endOperation(r, true);
        break;
    default:
        endOperation(r, false);
        break;
    }
}

// A write adds a reset-allowed read to the handshake. In the block phase it sends no ack of its
// own: each reply to a BlockSent moves straight on to the next block.
void ModComm::advanceWrite(Run& r) {
    switch (writeStep_) {
    case step::EntrySent:
        writeStep_ = step::IdentifySent;
        send(r, IdentifyRequestPacket());
        break;
    case step::IdentifySent:
        writeStep_ = step::IdentAcknowledged;
        send(r, AcknowledgePacket());
        break;
    case step::IdentAcknowledged:
        writeStep_ = step::PasswordReadSent;
        send(r, PasswordBlockReadPacket());
        break;
    case step::PasswordReadSent:
        writeStep_ = step::PasswordAcknowledged;
        send(r, AcknowledgePacket());
        break;
    case step::PasswordAcknowledged:
        writeStep_ = step::ResetReadSent;
        send(r, ResetAllowedBlockReadPacket());
        break;
    case step::ResetReadSent:
        writeStep_ = step::HandshakeDone;
        send(r, AcknowledgePacket());
        break;
    case step::HandshakeDone:
        handshakeChecks(r);
        break;
    case step::BlockSent:
        nextWriteBlock(r);
        break;
    case step::EndSent:
        endOperation(r, true);
        break;
    default:
        endOperation(r, false);
        break;
    }
}

// The radio-information read skips the password and handshakeChecks, and goes from the identify
// ack straight into the read/ack block loop.
void ModComm::advanceRadioInfo(Run& r) {
    switch (readStep_) {
    case step::EntrySent:
        readStep_ = step::IdentifySent;
        send(r, IdentifyRequestPacket());
        break;
    case step::IdentifySent:
        readStep_ = step::HandshakeDone;
        send(r, AcknowledgePacket());
        break;
    case step::HandshakeDone:
    case step::BlockAcknowledged:
        readStep_ = step::BlockSent;
        nextReadBlock(r);
        break;
    case step::BlockSent:
        readStep_ = step::BlockAcknowledged;
        send(r, AcknowledgePacket());
        break;
    case step::EndSent:
        endOperation(r, true);
        break;
    default:
        endOperation(r, false);
        break;
    }
}

// Each failing check ends the operation with its own message. A version mismatch ends nothing yet
// and waits for the Yes/No answer.
void ModComm::handshakeChecks(Run& r) {
    r.add(DisarmReplyTimer{});
    const bool writing = mode_ == CommMode::Write;
    switch (CheckIdentification(s_, options_.versions, writing)) {
    case IdentCheck::Pass:
        break;
    case IdentCheck::ModelWrong:
        r.add(ShowMessage{
            {Msg::ModelMismatch, {ModelNameOf(s_.CurrentModel), ModelNameOf(s_.Ident.ModelCode)}},
            Icon::None});
        endOperation(r, false);
        return;
    case IdentCheck::BandDiffers:
        r.add(ShowMessage{{Msg::BandDiffers}, Icon::Warning});
        endOperation(r, false);
        return;
    case IdentCheck::VersionMismatch:
        // This is kept for onAnswer, which needs it for SwitchVersion once the user says Yes.
        versionFirmware_ = s_.Ident.Firmware;
        r.add(Ask{Question::VersionSwitch,
                  {Msg::LanguageFileText,
                   {VersionQuestion(s_.CurrentVersion, s_.Ident.Firmware, s_.LanguageIndex,
                                    options_.languageText)}},
                  Buttons::YesNo,
                  Icon::Question});
        waiting_ = Waiting::VersionAnswer;
        return;
    case IdentCheck::Killed:
        r.add(ShowMessage{{Msg::RadioKilled}, Icon::None});
        endOperation(r, false);
        return;
    case IdentCheck::Stunned:
        r.add(ShowMessage{{Msg::RadioStunned}, Icon::None});
        endOperation(r, false);
        return;
    }
    // Passed: the block phase starts, in test mode with the test-data block.
    if (writing) {
        writeStep_ = step::BlockSent;
        // This is set before the first block goes out, so any failure from here on shows the
        // incomplete-write message.
        blocksWritten_ = true;
        // In test mode the first packet carries the test-data block, and the next BlockSent reply
        // moves on to nextWriteBlock as usual.
        if (s_.TestModeEnabled)
            send(r, TestDataBlockWritePacket(EncodeTestBlock(s_.TestData)));
        else
            nextWriteBlock(r);
    } else {
        readStep_ = step::BlockSent;
        if (s_.TestModeEnabled)
            send(r, TestDataBlockReadPacket());
        else
            nextReadBlock(r);
    }
}

// For example, with the range 416..496 and a length of 16, the requests go to 432, 448, 464 and
// 480, and reaching 496 sends the end packet.
void ModComm::nextReadBlock(Run& r) {
    blockAddress_ += blockLength_;
    if (blockAddress_ >= endAddress_) {
        readStep_ = step::EndSent;
        send(r, EndPacket());
        return;
    }
    send(r, ReadRequestPacket(blockAddress_, blockLength_));
}

// The two mark checks below depend on the address landing exactly on 432 and on endAddress_. After
// mark 1 the address stays put, and the next call adds one length to it. After mark 2 the next
// call goes past the end and sends the end packet.
void ModComm::nextWriteBlock(Run& r) {
    blockAddress_ += blockLength_;
    if (blockAddress_ == kSegmentOneEnd) {
        send(r, SegmentMarkPacket(1)); // the address stays 432
        return;
    }
    if (blockAddress_ == kSkippedBlock) {
        blockAddress_ = kSegmentTwoStart;
    } else if (blockAddress_ == endAddress_) {
        send(r, SegmentMarkPacket(2));
        return;
    }
    if (blockAddress_ >= endAddress_) {
        writeStep_ = step::EndSent;
        send(r, EndPacket());
        return;
    }
    const Packet p = WritePacket(blockAddress_, s_.Image, blockLength_);
    // Progress moves before the packet for this address is sent.
    updateProgress(r);
    send(r, p);
}

// For example, address 464 of an end of 928 gives 50%. Negative start addresses give percentages
// below lastPercent_, and a rise of less than one point sends nothing.
void ModComm::updateProgress(Run& r) {
    if (endAddress_ <= 0) return;
    const int percent = roundHalfEven(blockAddress_ * 100.0 / endAddress_);
    if (percent - lastPercent_ < 1) return;
    lastPercent_ = percent;
    if (progressShown_) r.add(SetProgress{percent});
}

// ------------------------------------------------------------ timeouts

void ModComm::onReplyTimer(Run& r) {
    if (waiting_ != Waiting::Nothing) return; // the timer is off while the user is asked
    // setStepsForMode keeps the idle step at 0, so the step of the running mode is the one read
    // here.
    const std::int16_t st = mode_ == CommMode::Write ? writeStep_ : readStep_;
    auto listed = [st](std::initializer_list<std::int16_t> steps) {
        return std::find(steps.begin(), steps.end(), st) != steps.end();
    };

    switch (mode_) {
    case CommMode::Read:
    case CommMode::Write:
        if (st == step::EntrySent) {
            // With three attempts, the entry packet goes out three times in all before the retry
            // question: the first send and two resends.
            if (++entryCounter_ < kEntryAttempts)
                sendEntryPacket(r);
            else
                askRetry(r);
        } else if (st == step::EndSent) {
            // This mirrors a received end reply: endOperation succeeds either way.
            endOperation(r, true); // a lost end acknowledge still ends well
        } else if ((mode_ == CommMode::Read &&
                    listed({step::IdentifySent, step::IdentAcknowledged, step::PasswordReadSent,
                            step::HandshakeDone, step::BlockSent, step::BlockAcknowledged})) ||
                   (mode_ == CommMode::Write &&
                    listed({step::IdentifySent, step::IdentAcknowledged, step::PasswordReadSent,
                            step::PasswordAcknowledged, step::ResetReadSent, step::HandshakeDone,
                            step::BlockSent}))) {
            // A read or write step not listed here lets the timeout pass with no action.
            askRetry(r);
        }
        break;
    // Here a silent radio during the handshake ends the operation with a message rather than the
    // retry question. Only a missing block reply asks the user.
    case CommMode::RadioInfo:
        if (st == step::EntrySent) {
            if (++entryCounter_ < kEntryAttempts) {
                sendEntryPacket(r);
            } else {
                connectionMessage(r);
                endOperation(r, false);
            }
        } else if (listed({step::IdentifySent, step::HandshakeDone, step::BlockAcknowledged})) {
            connectionMessage(r);
            endOperation(r, false);
        } else if (st == step::BlockSent) {
            askRetry(r);
        } else if (st == step::EndSent) {
            endOperation(r, true);
        }
        break;
    case CommMode::Idle:
        break;
    }
}

void ModComm::askRetry(Run& r) {
    // Disabling the cutter drops replies that arrive during the question; sendEntryPacket turns it
    // back on after OK.
    cutter_.setEnabled(false); // replies arriving meanwhile are dropped
    r.add(Ask{Question::Retry, {Msg::Retry}, Buttons::OkCancel, Icon::Question});
    waiting_ = Waiting::RetryAnswer;
}

void ModComm::retryFromStart(Run& r) {
    entryCounter_ = 0;
    sendEntryPacket(r);
    // Blocks are read or written again from the start of the range; the image
    // is not cleared.
    blockAddress_ = mode_ == CommMode::RadioInfo ? kInfoRangeStart : kFullRangeStart;
    if (progressShown_) r.add(SetProgress{0});
    lastPercent_ = 0;
}

void ModComm::connectionMessage(Run& r) {
    // This shows the retry text as a plain message without buttons, and the operation is then
    // ended.
    r.add(ShowMessage{{Msg::Retry}, Icon::None});
}

// ------------------------------------------------------------ the end

Operation ModComm::operation() const {
    // requested_ takes precedence because, before the write-start timer fires, mode_ is still
    // Idle.
    if (requested_) return *requested_;
    switch (mode_) {
    case CommMode::Write:
        return Operation::Write;
    case CommMode::RadioInfo:
        return Operation::RadioInfo;
    default:
        return Operation::Read;
    }
}

void ModComm::endOperation(Run& r, bool success) {
    // This is read before requested_ is reset below, so the Finished action names the right
    // operation.
    const Operation op = operation();
    if (portOpen_) r.add(ClosePort{});
    portOpen_ = false;
    entryCounter_ = 0;
    if (progressShown_) r.add(HideProgress{});
    progressShown_ = false;
    // The radio has taken some of the new blocks, perhaps not all: only
    // another write makes it whole.
    if (!success && mode_ == CommMode::Write && blocksWritten_)
        r.add(ShowMessage{{Msg::WriteIncomplete}, Icon::Error});
    blocksWritten_ = false;

    if (success && mode_ == CommMode::Read) {
        r.add(CloseChildWindows{});
        // A successful read replaces the open document with the decoded image, under an untitled
        // name.
        DecodeConfig(s_);
        s_.DocumentPath = "new.dat";
        s_.Untitled = true;
        r.add(DocumentReplaced{});
    }
    if (success && mode_ == CommMode::RadioInfo) {
        DecodeRadioInfo(s_.Image, s_.Info, s_.Flags);
        r.add(ShowRadioInfo{});
    }
    if (success && mode_ == CommMode::Read) r.add(ShowMessage{{Msg::ReadDone}, Icon::None});
    if (success && mode_ == CommMode::Write) r.add(ShowMessage{{Msg::WriteDone}, Icon::None});

    // Everything is reset so that idle() is true afterwards and a new request can start. Finished
    // is always the last action of an operation.
    r.add(DisarmReplyTimer{});
    mode_ = CommMode::Idle;
    readStep_ = 0;
    writeStep_ = 0;
    cutter_.setEnabled(false);
    waiting_ = Waiting::Nothing;
    requested_.reset();
    passwordFrame_.clear();
    r.add(Finished{op, success});
}

// ------------------------------------------------------------ descriptions

namespace {

const char* operationName(Operation op) {
    switch (op) {
    case Operation::Read:
        return "read";
    case Operation::Write:
        return "write";
    case Operation::RadioInfo:
        return "radio-information read";
    }
    return "?";
}

const char* questionName(Question q) {
    switch (q) {
    case Question::ReadConfirm:
        return "read-confirm";
    case Question::WriteConfirm:
        return "write-confirm";
    case Question::Retry:
        return "retry";
    case Question::VersionSwitch:
        return "version-switch";
    }
    return "?";
}

const char* answerName(Answer a) {
    switch (a) {
    case Answer::Ok:
        return "OK";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

} // namespace

std::string Describe(const Event& e) {
    return std::visit(
        [](const auto& ev) -> std::string {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, ReadRequested>)
                return "ReadRequested";
            else if constexpr (std::is_same_v<T, WriteRequested>)
                return "WriteRequested";
            else if constexpr (std::is_same_v<T, RadioInfoRequested>)
                return "RadioInfoRequested";
            else if constexpr (std::is_same_v<T, PortOpened>)
                return "PortOpened";
            else if constexpr (std::is_same_v<T, PortFailed>)
                return "PortFailed(" + ev.reason + ")";
            else if constexpr (std::is_same_v<T, BytesArrived>)
                return "BytesArrived(" + TraceHex(ev.bytes) + ")";
            else if constexpr (std::is_same_v<T, ReplyTimerFired>)
                return "ReplyTimerFired";
            else if constexpr (std::is_same_v<T, WriteStartTimerFired>)
                return "WriteStartTimerFired";
            else if constexpr (std::is_same_v<T, Answered>)
                return std::string("Answered(") + answerName(ev.answer) + ")";
            else if constexpr (std::is_same_v<T, PasswordEntered>)
                return ev.password ? "PasswordEntered(***)" : "PasswordEntered(cancel)";
        },
        e);
}

std::string Describe(const Action& a) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, OpenPort>)
                return "OpenPort";
            else if constexpr (std::is_same_v<T, ClosePort>)
                return "ClosePort";
            else if constexpr (std::is_same_v<T, Send>)
                return "Send(" + TraceHex(x.bytes) + "; expect " + std::to_string(x.expect) + ")";
            else if constexpr (std::is_same_v<T, ArmReplyTimer>)
                return "ArmReplyTimer(" + std::to_string(x.milliseconds) + " ms)";
            else if constexpr (std::is_same_v<T, DisarmReplyTimer>)
                return "DisarmReplyTimer";
            else if constexpr (std::is_same_v<T, ArmWriteStartTimer>)
                return "ArmWriteStartTimer(" + std::to_string(x.milliseconds) + " ms)";
            else if constexpr (std::is_same_v<T, Ask>)
                return std::string("Ask(") + questionName(x.question) + ": " +
                       FormatMessage(x.text, Language::English) + ")";
            else if constexpr (std::is_same_v<T, ShowMessage>)
                return "ShowMessage(" + FormatMessage(x.text, Language::English) + ")";
            else if constexpr (std::is_same_v<T, ShowPasswordDialog>)
                return "ShowPasswordDialog";
            else if constexpr (std::is_same_v<T, ShowProgress>)
                return std::string("ShowProgress(") + operationName(x.operation) + ")";
            else if constexpr (std::is_same_v<T, SetProgress>)
                return "SetProgress(" + std::to_string(x.percent) + "%)";
            else if constexpr (std::is_same_v<T, HideProgress>)
                return "HideProgress";
            else if constexpr (std::is_same_v<T, CloseChildWindows>)
                return "CloseChildWindows";
            else if constexpr (std::is_same_v<T, CommitPendingEdits>)
                return "CommitPendingEdits";
            else if constexpr (std::is_same_v<T, DocumentReplaced>)
                return "DocumentReplaced";
            else if constexpr (std::is_same_v<T, ShowRadioInfo>)
                return "ShowRadioInfo";
            else if constexpr (std::is_same_v<T, SwitchVersion>)
                return "SwitchVersion(" + x.firmware + ")";
            else if constexpr (std::is_same_v<T, Finished>)
                return std::string("Finished(") + operationName(x.operation) +
                       (x.success ? ", success)" : ", failure)");
        },
        a);
}

// TraceHex is given both the bytes received since the last Send and the new ones, so each chunk of
// a reply is shown in relation to what came before.
std::string TraceLines::operator()(const Event& e) {
    const auto* bytes = std::get_if<BytesArrived>(&e);
    if (!bytes) return Describe(e);
    std::string line = "BytesArrived(" + TraceHex(bytes->bytes, arrived_) + ")";
    arrived_.insert(arrived_.end(), bytes->bytes.begin(), bytes->bytes.end());
    return line;
}

std::string TraceLines::operator()(const Action& a) {
    // A Send starts a new reply, so the bytes gathered so far are dropped.
    if (std::holds_alternative<Send>(a)) arrived_.clear();
    return Describe(a);
}

} // namespace korvel::link
