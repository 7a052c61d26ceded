/*
 * Turns the korvel-radio command line into RadioOptions and holds the usage text printed with
 * errors. Each argument is a name, with its value either after '=' in the same argument or in the
 * next one. The names are tried in one chain of comparisons; the first error stops parsing, sets
 * `why` and returns nothing. A repeated single-valued option keeps its last value, while the fault
 * options collect their request numbers in sets. --help is not among the names, so main must catch
 * it before calling the parser.
 */
#include "RadioOptions.h"

#include <charconv>

namespace korvel::radio {

const char* const kRadioUsage =
    "usage: korvel-radio [--link PATH] [--image FILE] [--home DIR]\n"
    "                    [--model T640A] [--band 0|1|2] [--firmware V300]\n"
    "                    [--stunned] [--killed] [--password TEXT]\n"
    "                    [--pace] [--latency-ms N]\n"
    "                    [--drop-reply N]... [--garble N]... [--silent] [--no-end-ack] "
    "[--verbose]\n"
    "\n"
    "A virtual KORVEL radio on a pseudo-terminal. It prints 'korvel-radio ready on <device>'\n"
    "once the device can be opened, and runs until SIGTERM or SIGINT.\n"
    "  --link PATH      symbolic link to the device, e.g. <program folder>/ports/COM9\n"
    "  --image FILE     the radio's 1024-byte memory; made from the band's default\n"
    "                   configuration when missing, written back atomically\n"
    "  --home DIR       the program's folder holding Init/ (default: this program's folder)\n"
    "  --model, --band, --firmware, --stunned, --killed   what the radio reports about itself\n"
    "                   (the model and firmware texts may hold any bytes)\n"
    "  --password TEXT  the radio's programming password (at most 4 characters)\n"
    "  --pace           take the time a 9600-baud line takes for every byte, both ways\n"
    "  --latency-ms N   wait N ms before each reply\n"
    "  --drop-reply N   leave request N unanswered (requests are counted from 1 over the\n"
    "                   radio's whole run; each fault option may be repeated)\n"
    "  --garble N       answer request N with every byte changed\n"
    "  --truncate N     answer request N without the last byte of the reply\n"
    "  --extra N        answer request N with three stray bytes after the reply\n"
    "  --silent         answer nothing\n"
    "  --no-end-ack     leave the end packet unanswered\n"
    "  --verbose        log every packet and reply on stderr\n";

namespace {

// The whole text must be a base-10 number within [min, max]: "12x", "" and "+5" fail, and "-1"
// parses but falls below a minimum of 0 or 1; "60001" fails against a maximum of 60000.
std::optional<long> parseCount(const std::string& text, long min, long max) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Only bytes 0x20 to 0x7E pass; an empty string passes too.
bool printableAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

} // namespace

std::optional<RadioOptions> ParseRadioOptions(const std::vector<std::string>& args,
                                              std::string* why) {
    RadioOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, at the first '=': "--image=a=b" gives the
        // value "a=b". A bare "x=y" stays whole and ends as an unknown option.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // Advancing i makes the outer loop skip the consumed argument; the next argument is
            // taken even when it looks like an option, so "--link --pace" sets the link to
            // "--pace".
            if (i + 1 < args.size()) return args[++i];
            *why = name + " needs a value";
            return std::nullopt;
        };
        // Any inline value is refused, an empty one too: "--pace=" fails as well as "--pace=1".
        auto flag = [&](bool& target) {
            if (inlineValue) {
                *why = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // When the value is missing, `why` was already set by value(); when it is out of range or
        // not a number, the message names the option and quotes the text.
        auto count = [&](const char* what, long min, long max) -> std::optional<long> {
            const auto v = value();
            if (!v) return std::nullopt;
            const auto n = parseCount(*v, min, max);
            if (!n) *why = name + " needs " + what + ", not '" + *v + "'";
            return n;
        };
        if (name == "--link" || name == "--image" || name == "--home") {
            const auto v = value();
            if (!v) return std::nullopt;
            (name == "--link" ? o.link : name == "--image" ? o.image : o.home) = *v;
        } else if (name == "--model") {
            const auto v = value();
            if (!v) return std::nullopt;
            // Any bytes: a radio may report control characters, and the
            // program must show them harmlessly.
            if (v->empty() || v->size() > 5)
                return (*why = "--model needs 1 to 5 characters, such as T640A", std::nullopt);
            o.model = *v;
        } else if (name == "--firmware") {
            const auto v = value();
            if (!v) return std::nullopt;
            // Exactly four bytes of any content.
            if (v->size() != 4)
                return (*why = "--firmware needs 4 characters, such as V300", std::nullopt);
            o.firmware = *v;
        } else if (name == "--password") {
            const auto v = value();
            if (!v) return std::nullopt;
            // An empty password passes ("--password="), which sets the optional, unlike leaving
            // the option out.
            if (v->size() > 4 || !printableAscii(*v))
                return (*why = "--password needs at most 4 printable characters", std::nullopt);
            o.password = *v;
        } else if (name == "--band") {
            const auto n = count("0, 1 or 2", 0, 2);
            if (!n) return std::nullopt;
            o.band = static_cast<int>(*n);
        } else if (name == "--latency-ms") {
            const auto n = count("a number of milliseconds up to 60000", 0, 60000);
            if (!n) return std::nullopt;
            o.latency = std::chrono::milliseconds(*n);
        } else if (name == "--drop-reply" || name == "--garble" || name == "--truncate" ||
                   name == "--extra") {
            // The same request number given twice collapses into one entry of the set.
            const auto n = count("a request number from 1", 1, 1'000'000'000);
            if (!n) return std::nullopt;
            (name == "--drop-reply" ? o.dropReplies
             : name == "--garble"   ? o.garbleReplies
             : name == "--truncate" ? o.truncateReplies
                                    : o.extraReplies)
                .insert(*n);
        } else if (name == "--stunned") {
            if (!flag(o.stunned)) return std::nullopt;
        } else if (name == "--killed") {
            if (!flag(o.killed)) return std::nullopt;
        } else if (name == "--pace") {
            if (!flag(o.pace)) return std::nullopt;
        } else if (name == "--silent") {
            if (!flag(o.silent)) return std::nullopt;
        } else if (name == "--no-end-ack") {
            if (!flag(o.noEndAck)) return std::nullopt;
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return std::nullopt;
        } else {
            *why = "unknown option '" + name + "'";
            return std::nullopt;
        }
    }
    // Anything not given keeps the default from the RadioOptions declaration, such as band 2 and
    // model T640A.
    return o;
}

} // namespace korvel::radio
