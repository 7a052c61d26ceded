// The link engine ModComm driven through whole operations against a radio
// whose every reply the input may keep, garble, cut short, lengthen, replace
// or withhold, in any chunks; the user's answers come from the input too.
// Properties: every requested operation ends with exactly one Finished (of
// that operation), in bounded steps and never stuck waiting with nothing to
// wait for; the engine is idle after it and stays so whatever bytes or timer
// ticks arrive later; nothing is sent on a closed port; progress stays within
// 0..100.
#include "FuzzSupport.h"
#include "core/SmallConfig.h"

#include "link/ModComm.h"
#include "link/VirtualRadio.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <deque>
#include <type_traits>

using namespace korvel;
using namespace korvel::link;

namespace {

constexpr int kMaxEvents = 20000;
constexpr int kMaxRetries = 4;         // "Check Connection" answered OK at most this often
constexpr int kMaxPasswordDialogs = 3; // then the dialog is cancelled

class World {
public:
    explicit World(FuzzedDataProvider& in) : in_(in), radio_(radioOptions(in)) {
        s_.CurrentModel = "T640A";
        s_.BandText = BandTextOf(in.ConsumeIntegralInRange(0, 2));
        SetBandLimits(s_);
        s_.ProgramPassword = in.ConsumeBool() ? "" : in.ConsumeRandomLengthString(6);
        if (in.ConsumeBool()) radio_.setPassword(in.ConsumeRandomLengthString(5));
        s_.TestModeEnabled = in.ConsumeBool();
        // A few channels of the band, so that a write has something to send.
        testing::FillSmallConfig(s_, in.ConsumeIntegralInRange(0, 3));
        ModCommOptions options;
        options.versions.pairs = {{"V300", "V300"}, {"V200", "V200"}};
        comm_.emplace(s_, options);
    }

    void run(Operation op) {
        requested_ = op;
        finished_ = 0;
        retries_ = 0;
        passwordDialogs_ = 0;
        replyTimer_ = writeTimer_ = false;
        switch (op) {
        case Operation::Read:
            queue_.push_back(ReadRequested{});
            break;
        case Operation::Write:
            queue_.push_back(WriteRequested{});
            break;
        case Operation::RadioInfo:
            queue_.push_back(RadioInfoRequested{});
            break;
        }
        for (int events = 0; finished_ == 0; ++events) {
            FUZZ_CHECK(events < kMaxEvents); // the operation does not end
            if (queue_.empty()) {
                // Nothing arrives: a timer that runs fires; with none the
                // engine would wait for ever.
                if (writeTimer_) {
                    writeTimer_ = false;
                    queue_.push_back(WriteStartTimerFired{});
                } else if (replyTimer_) {
                    replyTimer_ = false;
                    radio_.lineIdle();
                    queue_.push_back(ReplyTimerFired{});
                } else {
                    FUZZ_CHECK(false && "the engine waits with nothing to wait for");
                }
            }
            const Event e = queue_.front();
            queue_.pop_front();
            for (const Action& a : comm_->handle(e))
                std::visit([this](const auto& x) { act(x); }, a);
        }
        FUZZ_CHECK(finished_ == 1);
        FUZZ_CHECK(comm_->idle() && !portOpen_);
        // Whatever comes late is ignored.
        queue_.clear();
        for (int i = in_.ConsumeIntegralInRange(0, 3); i > 0; --i) {
            const Event late = in_.ConsumeBool()   ? Event{BytesArrived{junk()}}
                               : in_.ConsumeBool() ? Event{ReplyTimerFired{}}
                                                   : Event{WriteStartTimerFired{}};
            for (const Action& a : comm_->handle(late))
                std::visit([](const auto& x) { lateAction(x); }, a);
            FUZZ_CHECK(comm_->idle());
        }
    }

private:
    FuzzedDataProvider& in_;
    ProgramState s_;
    VirtualRadio radio_;
    std::optional<ModComm> comm_;
    std::deque<Event> queue_;
    Operation requested_ = Operation::Read;
    int finished_ = 0;
    int retries_ = 0;
    int passwordDialogs_ = 0;
    bool portOpen_ = false;
    bool replyTimer_ = false;
    bool writeTimer_ = false;

    static VirtualRadioOptions radioOptions(FuzzedDataProvider& in) {
        VirtualRadioOptions o;
        if (!in.ConsumeBool()) o.model = in.ConsumeBool() ? "T640B" : in.ConsumeBytesAsString(5);
        o.band = in.ConsumeIntegralInRange(0, 3);
        if (in.ConsumeBool()) o.firmware = in.ConsumeBool() ? "V200" : in.ConsumeBytesAsString(4);
        o.stunned = in.ConsumeIntegralInRange(0, 7) == 0;
        o.killed = in.ConsumeIntegralInRange(0, 7) == 0;
        return o;
    }

    ByteVector junk() { return in_.ConsumeBytes<std::uint8_t>(in_.ConsumeIntegralInRange(0, 24)); }

    // The radio's answer as the input has it arrive.
    ByteVector hostile(ByteVector reply) {
        // Mostly the radio's own answer (also once the input has run out).
        switch (in_.ConsumeIntegralInRange(0, 15)) {
        case 11: // withheld
            return {};
        case 12: // one byte changed
            if (!reply.empty())
                reply[in_.ConsumeIntegralInRange<std::size_t>(0, reply.size() - 1)] ^=
                    in_.ConsumeIntegralInRange<std::uint8_t>(1, 255);
            return reply;
        case 13: // cut short
            if (!reply.empty())
                reply.resize(in_.ConsumeIntegralInRange<std::size_t>(0, reply.size() - 1));
            return reply;
        case 14: { // followed by stray bytes
            const ByteVector more = junk();
            reply.insert(reply.end(), more.begin(), more.end());
            return reply;
        }
        case 15: // something else entirely
            return junk();
        default:
            return reply;
        }
    }

    void act(const OpenPort&) {
        if (in_.ConsumeIntegralInRange(0, 31) == 0) {
            queue_.push_back(PortFailed{"no such port"});
        } else {
            portOpen_ = true;
            queue_.push_back(PortOpened{});
        }
    }
    void act(const ClosePort&) { portOpen_ = false; }
    void act(const Send& send) {
        FUZZ_CHECK(portOpen_);
        const ByteVector reply = hostile(radio_.receive(send.bytes));
        for (std::size_t at = 0; at < reply.size();) {
            const std::size_t n = in_.ConsumeIntegralInRange<std::size_t>(1, reply.size() - at);
            queue_.push_back(
                BytesArrived{ByteVector(reply.begin() + static_cast<std::ptrdiff_t>(at),
                                        reply.begin() + static_cast<std::ptrdiff_t>(at + n))});
            at += n;
        }
    }
    void act(const ArmReplyTimer&) { replyTimer_ = true; }
    void act(const DisarmReplyTimer&) { replyTimer_ = false; }
    void act(const ArmWriteStartTimer&) { writeTimer_ = true; }
    void act(const Ask& q) {
        Answer a = Answer::Ok;
        switch (q.question) {
        case Question::ReadConfirm:
        case Question::WriteConfirm:
            a = in_.ConsumeIntegralInRange(0, 15) == 0 ? Answer::Cancel : Answer::Ok;
            break;
        case Question::Retry:
            a = (++retries_ <= kMaxRetries && in_.ConsumeBool()) ? Answer::Ok : Answer::Cancel;
            break;
        case Question::VersionSwitch:
            a = in_.ConsumeBool() ? Answer::Yes : Answer::No;
            break;
        }
        queue_.push_back(Answered{a});
    }
    void act(const ShowPasswordDialog&) {
        std::optional<std::string> typed;
        if (++passwordDialogs_ <= kMaxPasswordDialogs && in_.ConsumeBool())
            typed = in_.ConsumeRandomLengthString(6);
        queue_.push_back(PasswordEntered{typed});
    }
    void act(const SetProgress& p) { FUZZ_CHECK(p.percent >= 0 && p.percent <= 100); }
    void act(const Finished& f) {
        ++finished_;
        FUZZ_CHECK(f.operation == requested_);
    }
    template <typename Other> void act(const Other&) {}

    // After Finished: nothing may start again on its own.
    template <typename A> static void lateAction(const A&) {
        constexpr bool starts = std::is_same_v<A, OpenPort> || std::is_same_v<A, Send> ||
                                std::is_same_v<A, Ask> || std::is_same_v<A, ShowPasswordDialog> ||
                                std::is_same_v<A, ShowProgress> || std::is_same_v<A, Finished>;
        FUZZ_CHECK(!starts);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    World world(in);
    for (int i = in.ConsumeIntegralInRange(1, 3); i > 0; --i)
        world.run(static_cast<Operation>(in.ConsumeIntegralInRange(0, 2)));
    return 0;
}
