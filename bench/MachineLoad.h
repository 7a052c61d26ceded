// What the benches print beside their figures: how busy the machine was.
// Every exchange with a virtual radio waits for processes to be woken, so
// the figures mean little on a machine that is busy with other work.
#pragma once

#include <cstdio>
#include <string>

namespace korvel::bench {

// The 1, 5 and 15 minute load averages, as /proc/loadavg gives them.
inline std::string LoadAverage() {
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return "unknown";
    char buf[64] = {};
    const char* got = std::fgets(buf, sizeof buf, f);
    std::fclose(f);
    std::string text = got ? buf : "unknown";
    return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

} // namespace korvel::bench
