/*
 * Implements korvel-cli's shared plumbing. Commands add themselves to one static list through
 * Registration objects built at program start, and Commands hands that list back sorted by name. A
 * command's run function passes its raw arguments to ParseArgs, which builds an Args and turns its
 * first error into a usage line. The command then works on a ProgramState from StartupState
 * through LoadDataFile and SaveDataFile. Every message these helpers write to stderr passes
 * through Printable, so text from files or arguments is escaped before it reaches the terminal.
 */
#include "Cli.h"

#include "app/Messages.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace korvel::cli {

// Walks `raw` once, left to right. A listed option without "=" takes the next argument whatever it
// looks like, so "--model --band" gives model the value "--band".
Args::Args(const std::vector<std::string>& raw, const std::vector<std::string>& flagNames,
           const std::vector<std::string>& optionNames) {
    auto listed = [](const std::vector<std::string>& names, const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    // Only the first error is kept; parsing goes on, so later arguments still land in the lists.
    auto fail = [this](std::string why) {
        if (error_.empty()) error_ = std::move(why);
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string& a = raw[i];
        // A bare "--" is not taken here; it reaches the dash branch below and is reported as an
        // unknown option.
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string name = a.substr(2);
            std::optional<std::string> value;
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
            // A flag given a value is still recorded, but the error makes ParseArgs reject the
            // whole call.
            if (listed(flagNames, name)) {
                if (value) fail("option --" + name + " takes no value");
                flags_.push_back(name);
            } else if (!listed(optionNames, name)) {
                fail("unknown option --" + name);
            } else if (value) {
                options_.emplace_back(name, *value);
            } else if (i + 1 < raw.size()) {
                options_.emplace_back(name, raw[++i]);
            } else {
                fail("option --" + name + " needs a value");
            }
        } else if (a == "-o" && listed(optionNames, "o")) {
            if (i + 1 < raw.size())
                options_.emplace_back("o", raw[++i]);
            else
                fail("option -o needs a file name");
        } else if (a.size() > 1 && a.front() == '-' && a != "-") {
            // Any other dash-led argument is an error, except a lone "-", which stays positional.
            fail("unknown option " + a);
        } else {
            positional_.push_back(a);
        }
    }
}

bool Args::flag(const std::string& name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

// Searched from the back, so with "--o A --o B" the result is B.
std::optional<std::string> Args::option(const std::string& name) const {
    for (auto it = options_.rbegin(); it != options_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

std::vector<std::string> Args::options(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [n, v] : options_)
        if (n == name) values.push_back(v);
    return values;
}

namespace {
// A function-local static exists before its first use, so a Registration in another file can push
// into it whatever order the files' statics are built in.
std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}
} // namespace

Registration::Registration(Command c) {
    registry().push_back(c);
}

// Sorts the shared list in place on every call, by byte order of the names: "decode", "dump",
// "encode", "export-csv".
const std::vector<Command>& Commands() {
    auto& r = registry();
    std::sort(r.begin(), r.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return r;
}

std::string Printable(std::string_view text) {
    std::string out;
    auto escape = [&out](unsigned value) {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[(value >> 4) & 0xF];
        out += kHex[value & 0xF];
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // ASCII is copied as is, except C0 controls and DEL.
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F)
                escape(b);
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A UTF-8 sequence: its length from the first byte, then continuation bytes.
        const std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xF0 && b <= 0xF4 ? 4
                                                            : 0;
        // A sequence cut off by the end of the text is not whole.
        bool whole = length > 0 && i + length <= text.size();
        unsigned code = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            whole = (c & 0xC0) == 0x80;
            code = code << 6 | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        whole = whole && !(length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF));
        // Only the lead byte is escaped. Its continuation bytes are then met one by one and,
        // having length 0, are escaped as well.
        if (!whole) {
            escape(b);
            ++i;
        } else if (code < 0xA0) {
            escape(code); // a C1 control: CSI (U+009B) starts an escape sequence too
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// "A\r\nB" becomes "A / B": the \r before a \n is dropped and the \n replaced. A lone \r is kept
// and then escaped as \x0d.
std::string MessageLine(const Message& m) {
    const std::string text = FormatMessage(m, Language::English);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            out += " / ";
            continue;
        }
        out += text[i];
    }
    return Printable(out);
}

int Fail(Context& ctx, const char* command, const std::string& message, int code) {
    // Only the message is escaped; the command name and the prefix are written as they are. The
    // code is passed back so callers can return Fail(...) directly.
    ctx.err << "korvel-cli " << command << ": " << Printable(message) << "\n";
    return code;
}

// The usage text is written unescaped after the escaped message.
int UsageError(Context& ctx, const Command& c, const std::string& message) {
    ctx.err << "korvel-cli " << c.name << ": " << Printable(message) << "; usage: korvel-cli "
            << c.usage << "\n";
    return kUsage;
}

// On error, prints the usage line and returns nothing; the caller must return kUsage itself.
std::optional<Args> ParseArgs(Context& ctx, const Command& c, const std::vector<std::string>& raw,
                              const std::vector<std::string>& flags,
                              const std::vector<std::string>& options) {
    Args args(raw, flags, options);
    if (!args.error().empty()) {
        UsageError(ctx, c, args.error());
        return std::nullopt;
    }
    return args;
}

namespace {
// Guesses a reason from the path's state after a load failed. The error_code overloads make a
// failed check give false instead of throwing.
std::string systemReason(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "no such file";
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    return "cannot read it";
}
} // namespace

bool LoadDataFile(Context& ctx, const char* command, ProgramState& s, const std::string& path) {
    const LoadResult r = LoadChecked(s, path);
    if (r.ok) return true;
    std::string why;
    // Messages other than the two named ones use the loader's detail, or a reason guessed from the
    // path when that detail is empty.
    switch (r.message) {
    case Msg::FileVersionError:
        why = "file version error: a data file is exactly 2019 bytes long";
        break;
    case Msg::ModelError:
        why = "Model Error!: the model code is neither T640A nor T640B";
        break;
    default:
        why = "file error: " + (r.detail.empty() ? systemReason(path) : r.detail);
        break;
    }
    Fail(ctx, command, "cannot load " + path + ": " + why, kFileError);
    return false;
}

bool SaveDataFile(Context& ctx, const char* command, ProgramState& s, const std::string& path) {
    // Save gets no path argument, so the target is set on the state first. It stays set even when
    // the save fails.
    s.DocumentPath = path;
    const SaveResult r = Save(s);
    if (r.ok) return true;
    Fail(ctx, command, "cannot save " + path + ": file error: " + r.detail, kFileError);
    return false;
}

// Only the program folder and band limits are set; a later LoadDataFile takes model and band from
// the file.
ProgramState StartupState(const Context& ctx) {
    ProgramState s;
    s.HomeDir = ctx.home;
    SetBandLimits(s);
    return s;
}

} // namespace korvel::cli
