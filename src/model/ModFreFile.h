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

// A sidecar of a data file: the data file's path with its extension replaced
// by `extension` (appended when it has none), always in the same folder:
// radio1.dat -> radio1.NVD, cfg/x -> cfg/x.NVD.
std::string SidecarPath(const std::string& dataPath, std::string_view extension);
// The option sidecar (".NVD").
std::string OptionSidecarPath(const std::string& dataPath);

// A data file may not take a sidecar's name: its extension must be neither
// ".NVD" nor ".ted" (in any case, for the file systems that ignore it), or
// saving it would write a sidecar over it. The reason, or nothing.
std::optional<std::string> WhyNotDataFileName(const std::string& path);

// Why a data file could not be saved at `path` (with its sidecars; the
// test-data sidecar only in test mode), checked before anything is written:
// the name rule above and WhyNotWritable for each file. Nothing when it looks
// possible.
std::optional<std::string> WhyCannotSave(const std::string& path, bool testMode = false);

struct LoadResult {
    bool ok = false;
    Msg message = Msg::None; // what to show when !ok
    // Set when the file's model gives a programming version ("V300" for T640A,
    // "V200" for T640B); the caller compares it with the running version and
    // offers to switch. The load itself goes on either way.
    std::string fileVersion;
    std::string detail; // the system's reason of a file error
};

// File > Open: length check, model check, sidecars, then the record becomes
// the working configuration. On failure the working configuration is untouched.
LoadResult LoadChecked(ProgramState& s, const std::string& path);

// Template load for a new document: no model or version check.
LoadResult LoadPlain(ProgramState& s, const std::string& path);
// Fallback template: only its settings are used (model follows the program, no channels).
LoadResult LoadTemplateSettings(ProgramState& s, const std::string& path);

// Writes the working configuration to DocumentPath with its option sidecar
// and, in test mode, its test-data sidecar: all of them or, on any failure,
// none (Msg::FileError with the reason; the saved copies stay as they were, so
// the document still counts as unsaved).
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
