#include "Cli.h"

#include "app/Messages.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace korvel::cli {

Args::Args(const std::vector<std::string>& raw, const std::vector<std::string>& flagNames) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string& a = raw[i];
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string name = a.substr(2);
            if (auto eq = name.find('='); eq != std::string::npos) {
                options_[name.substr(0, eq)] = name.substr(eq + 1);
            } else if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                flags_.push_back(name);
            } else if (i + 1 < raw.size()) {
                options_[name] = raw[++i];
            } else {
                error_ = "option --" + name + " needs a value";
            }
        } else if (a == "-o" && i + 1 < raw.size()) {
            options_["o"] = raw[++i];
        } else if (a == "-o") {
            error_ = "option -o needs a file name";
        } else {
            positional_.push_back(a);
        }
    }
}

bool Args::flag(const std::string& name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> Args::option(const std::string& name) const {
    if (auto it = options_.find(name); it != options_.end()) return it->second;
    return std::nullopt;
}

std::string Args::unknown(const std::vector<std::string>& known) const {
    auto isKnown = [&](const std::string& n) {
        return std::find(known.begin(), known.end(), n) != known.end();
    };
    for (const auto& [name, value] : options_)
        if (!isKnown(name)) return name == "o" ? "-o" : "--" + name;
    for (const auto& name : flags_)
        if (!isKnown(name)) return "--" + name;
    return {};
}

namespace {
std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}
} // namespace

Registration::Registration(Command c) {
    registry().push_back(c);
}

const std::vector<Command>& Commands() {
    auto& r = registry();
    std::sort(r.begin(), r.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return r;
}

int Fail(Context& ctx, const char* command, const std::string& message, int code) {
    ctx.err << "korvel-cli " << command << ": " << message << "\n";
    return code;
}

int UsageError(Context& ctx, const Command& c, const std::string& message) {
    ctx.err << "korvel-cli " << c.name << ": " << message << "\nusage: korvel-cli " << c.usage
            << "\n";
    return kUsage;
}

std::optional<Args> ParseArgs(Context& ctx, const Command& c, const std::vector<std::string>& raw,
                              const std::vector<std::string>& flags,
                              const std::vector<std::string>& options) {
    Args args(raw, flags);
    if (!args.ok()) {
        UsageError(ctx, c, args.error());
        return std::nullopt;
    }
    std::vector<std::string> known = options;
    known.insert(known.end(), flags.begin(), flags.end());
    if (auto bad = args.unknown(known); !bad.empty()) {
        UsageError(ctx, c, "unknown option " + bad);
        return std::nullopt;
    }
    return args;
}

namespace {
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
    s.DocumentPath = path;
    const SaveResult r = Save(s);
    if (r.ok) return true;
    Fail(ctx, command, "cannot save " + path + ": file error: " + r.detail, kFileError);
    return false;
}

ProgramState StartupState(const Context& ctx) {
    ProgramState s;
    s.HomeDir = ctx.home;
    SetBandLimits(s);
    return s;
}

} // namespace korvel::cli
