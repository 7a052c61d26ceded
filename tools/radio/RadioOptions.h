// Command line of korvel-radio.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvel::radio {

struct RadioOptions {
    std::string link;              // --link PATH: symbolic link to the pseudo-terminal
    std::string image;             // --image FILE: the radio's memory, kept across runs
    std::string home;              // --home DIR: the program's folder (templates for a new image)
    std::string model = "T640A";   // --model
    int band = 2;                  // --band 0|1|2
    std::string firmware = "V300"; // --firmware
    bool stunned = false;          // --stunned
    bool killed = false;           // --killed
    std::optional<std::string> password;  // --password TEXT: stored in the radio's password block
    bool pace = false;                    // --pace: 9600-baud wire time in both directions
    std::chrono::microseconds latency{0}; // --latency-ms N
    // Fault injection.
    // Requests are counted from 1 over the radio's whole run.
    std::set<long> dropReplies;     // --drop-reply N: request N goes unanswered
    std::set<long> garbleReplies;   // --garble N: the reply to request N has every byte changed
    std::set<long> truncateReplies; // --truncate N: the reply to request N lacks its last byte
    std::set<long> extraReplies;    // --extra N: stray bytes follow the reply to request N
    bool silent = false;            // --silent: answers nothing
    bool noEndAck = false;          // --no-end-ack: the end packet goes unanswered
    bool verbose = false;           // --verbose: every packet on stderr
};

// Parses argv; on a usage error returns nothing and `why` says what is wrong.
std::optional<RadioOptions> ParseRadioOptions(const std::vector<std::string>& args,
                                              std::string* why);

extern const char* const kRadioUsage;

} // namespace korvel::radio
