// A driver for ModComm in virtual time: the port is an in-process VirtualRadio,
// the timers are entries on a virtual clock, and the user's answers are
// scripted. It records every packet the PC sent (with its time), every
// message, question and progress value.
#pragma once

#include "SmallConfig.h"
#include "link/ModComm.h"
#include "link/VirtualRadio.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel::testing {

using namespace korvel::link;

struct SentPacket {
    long at; // virtual milliseconds since the start
    ByteVector bytes;
};

class LinkHarness {
public:
    ProgramState state;
    VirtualRadio radio;
    ModCommOptions options;
    std::optional<ModComm> comm;

    // Behaviour of the simulated world.
    long replyLatencyMs = 5;   // from the end of a send to the reply
    std::size_t chunkSize = 0; // deliver replies in chunks of this size (0 = whole)
    bool portOpens = true;
    std::function<Answer(const Ask&)> answer = [](const Ask&) { return Answer::Ok; };
    std::function<std::optional<std::string>()> password = [] {
        return std::optional<std::string>();
    };
    // Called for every frame of the radio's reply before it is delivered; may
    // replace it (e.g. with garbage) to test the engine.
    std::function<ByteVector(const ByteVector&)> tamper;

    // What happened.
    long now = 0;
    std::vector<SentPacket> sent;
    std::vector<Ask> questions;
    std::vector<ShowMessage> messages;
    std::vector<int> progress;
    std::vector<std::string> trace; // as a driver's --verbose trace shows it
    std::vector<Action> actions;
    int passwordDialogs = 0;
    int portOpenings = 0;
    bool portOpen = false;
    std::optional<Finished> finished;

    LinkHarness() {
        options.versions.pairs = {{"V300", "V300"}};
        state.CurrentModel = "T640A";
        state.BandText = "400 - 480 MHz";
    }

    ModComm& engine() {
        if (!comm) comm.emplace(state, options);
        return *comm;
    }

    // Runs an operation to its end (or until nothing more can happen).
    void run(const Event& start, int maxSteps = 200000) {
        finished.reset();
        queue_.push_back(start);
        for (int steps = 0; steps < maxSteps; ++steps) {
            if (queue_.empty() && !advanceClock()) return;
            if (queue_.empty()) continue;
            const Event e = queue_.front();
            queue_.pop_front();
            trace.push_back(std::to_string(now) + " <- " + traceLines_(e));
            for (const Action& a : engine().handle(e))
                perform(a);
            if (finished && queue_.empty()) return;
        }
        ADD_FAILURE() << "the operation did not end";
    }

    // The packets sent, as byte vectors.
    std::vector<ByteVector> packets() const {
        std::vector<ByteVector> out;
        for (const auto& p : sent)
            out.push_back(p.bytes);
        return out;
    }
    std::string messageTexts() const {
        std::string out;
        for (const auto& m : messages)
            out += FormatMessage(m.text, Language::English) + "|";
        return out;
    }
    std::string dump() const {
        std::string out;
        for (const auto& t : trace)
            out += t + "\n";
        return out;
    }

private:
    struct Pending {
        long at;
        ByteVector bytes;
    };
    std::deque<Event> queue_;
    std::deque<Pending> replies_;
    TraceLines traceLines_;
    std::optional<long> replyTimerAt_;
    std::optional<long> writeTimerAt_;

    void perform(const Action& a) {
        trace.push_back(std::to_string(now) + " -> " + traceLines_(a));
        actions.push_back(a);
        std::visit([this](const auto& x) { act(x); }, a);
    }

    void act(const OpenPort&) {
        ++portOpenings;
        portOpen = portOpens;
        if (portOpens)
            queue_.push_back(PortOpened{});
        else
            queue_.push_back(PortFailed{"no such port"});
    }
    void act(const ClosePort&) {
        portOpen = false;
        replies_.clear();
    }
    void act(const Send& s) {
        EXPECT_TRUE(portOpen) << "sent on a closed port at " << now;
        sent.push_back({now, s.bytes});
        replies_.clear(); // the send discards what was pending
        ByteVector reply = radio.receive(s.bytes);
        if (tamper) reply = tamper(reply);
        if (reply.empty()) return;
        if (chunkSize == 0) {
            replies_.push_back({now + replyLatencyMs, reply});
            return;
        }
        for (std::size_t i = 0; i < reply.size(); i += chunkSize)
            replies_.push_back({now + replyLatencyMs + static_cast<long>(i),
                                ByteVector(reply.begin() + static_cast<std::ptrdiff_t>(i),
                                           reply.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                               reply.size(), i + chunkSize)))});
    }
    void act(const ArmReplyTimer& t) { replyTimerAt_ = now + t.milliseconds; }
    void act(const DisarmReplyTimer&) { replyTimerAt_.reset(); }
    void act(const ArmWriteStartTimer& t) { writeTimerAt_ = now + t.milliseconds; }
    void act(const Ask& q) {
        questions.push_back(q);
        queue_.push_back(Answered{answer(q)});
    }
    void act(const ShowMessage& m) { messages.push_back(m); }
    void act(const ShowPasswordDialog&) {
        ++passwordDialogs;
        queue_.push_back(PasswordEntered{password()});
    }
    void act(const SetProgress& p) { progress.push_back(p.percent); }
    void act(const Finished& f) { finished = f; }
    template <typename Other> void act(const Other&) {}

    // Moves the clock to the next reply or timer; false when nothing is due.
    bool advanceClock() {
        std::optional<long> next;
        auto consider = [&](std::optional<long> t) {
            if (t && (!next || *t < *next)) next = t;
        };
        if (!replies_.empty()) consider(replies_.front().at);
        consider(replyTimerAt_);
        consider(writeTimerAt_);
        if (!next) return false;
        now = *next;
        if (!replies_.empty() && replies_.front().at == now) {
            queue_.push_back(BytesArrived{replies_.front().bytes});
            replies_.pop_front();
        } else if (replyTimerAt_ && *replyTimerAt_ == now) {
            replyTimerAt_.reset();
            queue_.push_back(ReplyTimerFired{});
        } else {
            writeTimerAt_.reset();
            queue_.push_back(WriteStartTimerFired{});
        }
        return true;
    }
};

} // namespace korvel::testing
