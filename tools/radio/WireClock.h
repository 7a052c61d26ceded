// The time bytes take on a 9600-baud serial line: 10 bit times per byte (start
// bit, 8 data bits, stop bit), one byte after the other. With pacing off the
// line is infinitely fast and every byte is there at once.
#pragma once

#include <chrono>

namespace korvel::radio {

using Clock = std::chrono::steady_clock;

inline constexpr int kBaudRate = 9600;
inline constexpr int kBitsPerByte = 10;
inline constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * kBitsPerByte / kBaudRate};

// One direction of the line.
class WireClock {
public:
    explicit WireClock(bool paced) : paced_(paced) {}
    // A byte that is put on the line no earlier than `earliest`: the moment its
    // stop bit has arrived at the other end. Bytes queue behind each other.
    Clock::time_point Carry(Clock::time_point earliest) {
        if (!paced_) return earliest;
        const Clock::time_point start = earliest > free_ ? earliest : free_;
        free_ = start + kByteTime;
        return free_;
    }

private:
    bool paced_;
    Clock::time_point free_{};
};

} // namespace korvel::radio
