// The data file (.dat, one 2019-byte record) with its option sidecar (.NVD, 6
// bytes) and, in test mode, its test-data sidecar (.ted). The procedures change
// the program state and say what to show; they never show anything themselves.
#pragma once

#include "app/Messages.h"
#include "model/ConfigLayout.h"
#include "model/FileBytes.h"
#include "model/ProgramState.h"

#include <optional>
#include <string>

namespace korvel {

// The sidecar of a data file: its path with the last three characters replaced by "NVD".
std::string OptionSidecarPath(const std::string& dataPath);

struct LoadResult {
    bool ok = false;
    Msg message = Msg::None; // what to show when !ok
    // Set when the file's model gives a programming version ("V300" for T640A,
    // "V200" for T640B); the caller compares it with the running version and
    // offers to switch. The load itself goes on either way.
    std::string fileVersion;
};

// File > Open: length check, model check, sidecars, then the record becomes
// the working configuration. On failure the working configuration is untouched.
LoadResult LoadChecked(ProgramState& s, const std::string& path);

// Template load for a new document: no model or version check.
LoadResult LoadPlain(ProgramState& s, const std::string& path);
// Fallback template: only its settings are used (model follows the program, no channels).
LoadResult LoadTemplateSettings(ProgramState& s, const std::string& path);

// Writes the working configuration to DocumentPath with its sidecars.
struct SaveResult {
    bool ok = false;
    Msg message = Msg::None;
    std::string detail; // the system's reason, for a front end that shows it
};
SaveResult Save(ProgramState& s);

// The file version a model code stands for: "V300" for T640A, "V200" for T640B,
// nothing for any other model.
std::optional<std::string> FileVersionOfModel(const std::string& modelCodeText);

// Main-window caption: KORVEL[<ModelName>:<BandText>][File Name:<name>].
std::string MainCaption(const ProgramState& s);

} // namespace korvel
