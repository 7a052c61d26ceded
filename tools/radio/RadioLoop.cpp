#include "RadioLoop.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace korvel::radio {

namespace {

// The self-pipe that turns a stop signal into something poll can wait for.
int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    const int saved = errno;
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(stopPipe[1], &b, 1);
    errno = saved;
}

struct TimedByte {
    std::uint8_t byte;
    Clock::time_point due;
};

timespec toTimespec(Clock::duration d) {
    if (d < Clock::duration::zero()) d = Clock::duration::zero();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

} // namespace

bool InstallStopSignals(std::string* why) {
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        *why = std::string("cannot create the signal pipe: ") + std::strerror(errno);
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool RunLine(int masterFd, LineHandler& radio, const LineTiming& timing, std::string* why) {
    WireClock fromPc(timing.paced);
    WireClock toPc(timing.paced);
    std::deque<TimedByte> inbound;  // read from the PC, still on the wire
    std::deque<TimedByte> outbound; // replies, on their way to the PC
    // When the line counts as quiet; kNever while the radio has nothing to wait for.
    constexpr Clock::time_point kNever = Clock::time_point::max();
    Clock::time_point quietAt = kNever;
    std::vector<std::uint8_t> chunk(4096);
    // Pacing wakes up for every byte at its moment; the default slack of the
    // kernel's timers would add tens of microseconds to each.
    if (timing.paced) ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);

    for (;;) {
        Clock::time_point now = Clock::now();

        // Bytes that have crossed the line reach the radio; its replies queue up.
        while (!inbound.empty() && inbound.front().due <= now) {
            const TimedByte in = inbound.front();
            inbound.pop_front();
            const std::vector<std::uint8_t> reply = radio.OnByte(in.byte);
            // The reply leaves once the request is complete and the radio has
            // thought about it; counted from when the request arrived, so a
            // late wake-up here does not stretch the exchange.
            const Clock::time_point ready = in.due + timing.latency;
            for (std::uint8_t b : reply)
                outbound.push_back({b, toPc.Carry(ready)});
            quietAt = in.due + kLineIdleTime;
        }
        if (inbound.empty() && quietAt <= now) {
            radio.OnLineIdle();
            quietAt = kNever;
        }

        // Send what has arrived at the PC's end by now, in one write.
        std::size_t dueCount = 0;
        while (dueCount < outbound.size() && outbound[dueCount].due <= now)
            ++dueCount;
        if (dueCount > 0) {
            std::vector<std::uint8_t> out(dueCount);
            for (std::size_t i = 0; i < dueCount; ++i)
                out[i] = outbound[i].byte;
            const ssize_t n = ::write(masterFd, out.data(), out.size());
            if (n > 0) {
                outbound.erase(outbound.begin(), outbound.begin() + n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                *why = std::string("cannot write to the pseudo-terminal: ") + std::strerror(errno);
                return false;
            }
        }

        // Sleep until the next byte is due, the line goes quiet, a byte comes
        // in or a signal stops us.
        Clock::time_point next = kNever;
        if (!inbound.empty()) next = std::min(next, inbound.front().due);
        if (!outbound.empty()) next = std::min(next, outbound.front().due);
        if (inbound.empty()) next = std::min(next, quietAt);
        pollfd fds[2] = {{stopPipe[0], POLLIN, 0}, {masterFd, POLLIN, 0}};
        // A reply that could not be written whole (the PC is not reading)
        // waits for room on the line.
        if (!outbound.empty() && outbound.front().due <= now) fds[1].events |= POLLOUT;
        timespec wait{};
        if (next != kNever) wait = toTimespec(next - Clock::now());
        if (::ppoll(fds, 2, next != kNever ? &wait : nullptr, nullptr) < 0) {
            if (errno == EINTR) continue;
            *why = std::string("cannot wait for the line: ") + std::strerror(errno);
            return false;
        }
        if (fds[0].revents & POLLIN) return true;
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(masterFd, chunk.data(), chunk.size());
            now = Clock::now();
            if (n > 0) {
                for (ssize_t i = 0; i < n; ++i)
                    inbound.push_back({chunk[static_cast<std::size_t>(i)], fromPc.Carry(now)});
            } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                *why = std::string("cannot read the pseudo-terminal: ") + std::strerror(errno);
                return false;
            }
        }
    }
}

} // namespace korvel::radio
