/*
 * Loads and saves the data file together with its option sidecar and, in test mode, its test-data
 * sidecar. Loading reads the fixed-size record with ReadExact and unpacks it into SavedConfig. It
 * then reads the sidecars into the saved copies and lets RestoreFromSaved copy everything into the
 * working state. LoadChecked also checks the model first and keeps range warnings off meanwhile.
 * Saving goes the other way: it snapshots the working state into the saved copies, packs them, and
 * hands all files to WriteFilesTogether. On any failure it puts the previous saved copies back.
 */
#include "model/ModFreFile.h"

#include "testmode/TestDataFile.h"

#include <algorithm>
#include <vector>

namespace korvel {

namespace fs = std::filesystem;

// replace_extension replaces only the last extension, so "a.b.dat" becomes "a.b.NVD", and it
// appends one when there is none.
std::string SidecarPath(const std::string& dataPath, std::string_view extension) {
    return fs::path(dataPath).replace_extension(extension).string();
}

std::string OptionSidecarPath(const std::string& dataPath) {
    return SidecarPath(dataPath, ".NVD");
}

std::optional<std::string> WhyNotDataFileName(const std::string& path) {
    // Only ASCII letters are lowered, so ".NVD", ".Nvd" and ".TED" all match. Only the last
    // extension counts, so "x.nvd.dat" is accepted.
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (ext == ".nvd" || ext == ".ted")
        return "a data file cannot be named *.NVD or *.ted: those names belong to the files "
               "saved beside a data file (choose a name ending in .dat)";
    return std::nullopt;
}

namespace {
std::string sidecarProblem(const std::string& sidecar, const std::string& why) {
    return "its sidecar " + sidecar + ": " + why;
}
} // namespace

// The checks run in order: the name rule, the data file, the option sidecar, then the test sidecar
// in test mode. The first reason found is returned, and a sidecar's reason is prefixed with that
// sidecar's path. Nothing is written here.
std::optional<std::string> WhyCannotSave(const std::string& path, bool testMode) {
    if (auto why = WhyNotDataFileName(path)) return why;
    if (auto why = WhyNotWritable(path)) return why;
    std::vector<std::string> sidecars{OptionSidecarPath(path)};
    if (testMode) sidecars.push_back(TestDataSidecarPath(path));
    for (const auto& sidecar : sidecars)
        if (auto why = WhyNotWritable(sidecar)) return sidecarProblem(sidecar, *why);
    return std::nullopt;
}

// This is an exact comparison, so callers pass the text through FieldText first to drop trailing
// spaces and anything after a NUL.
std::optional<std::string> FileVersionOfModel(const std::string& modelCodeText) {
    if (modelCodeText == "T640A") return "V300";
    if (modelCodeText == "T640B") return "V200";
    return std::nullopt;
}

namespace {

// A missing, wrong-sized or unreadable option sidecar is not an error: it yields default
// ExtraOptions with every flag 0, so a data file without its .NVD still loads.
ExtraOptions readOptionSidecar(const std::string& dataPath) {
    SidecarBytes raw{};
    if (ReadExact(OptionSidecarPath(dataPath), raw) != ReadStatus::Ok) return {};
    return UnpackExtraOptions(raw);
}

// The option flags and, in test mode, the test values that travel beside a data file.
void readSidecars(ProgramState& s, const std::string& dataPath) {
    // SavedExtraOptions is always replaced. SavedTestData is replaced only in test mode and
    // otherwise keeps its previous value.
    s.SavedExtraOptions = readOptionSidecar(dataPath);
    if (s.TestModeEnabled) ReadTestDataFile(TestDataSidecarPath(dataPath), s.SavedTestData);
}

enum class TemplateMode { Whole, SettingsOnly };

// Unlike LoadChecked, a missing or unreadable file gives ok=false with Msg::None and resets
// SavedConfig to the working configuration. A wrong size reports FileVersionError and changes
// nothing.
LoadResult loadPlain(ProgramState& s, const std::string& path, TemplateMode mode) {
    ConfigBytes raw{};
    std::string why;
    switch (ReadExact(path, raw, &why)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::WrongSize:
        return {false, Msg::FileVersionError, {}, why};
    case ReadStatus::Missing:
    case ReadStatus::IoError:
        // The saved copy goes back to the working configuration, without a message.
        s.SavedConfig = s.Config;
        return {false, Msg::None, {}, why};
    }
    s.SavedConfig = UnpackConfig(raw);
    readSidecars(s, path);
    // ChannelCount 0 hides the template's channel records without clearing them; lookups and
    // IsUnchanged look only at slots up to the count.
    if (mode == TemplateMode::SettingsOnly) {
        // The record's model follows the program, and none of its channels is used.
        s.SavedConfig.Model.ModelCode.set(s.CurrentModel, /*nulAfter=*/true);
        s.SavedConfig.Model.BandCode = BandCodeOf(s.BandText);
        s.SavedConfig.ChannelCount = 0;
    }
    // RestoreFromSaved ends with ConfigToModel, so CurrentModel, BandText and the band limits are
    // derived again from the record just read.
    RestoreFromSaved(s);
    return {true, Msg::None, {}, {}};
}

} // namespace

// The read and the model check both happen before any state changes. On failure the caller gets
// FileError (missing or unreadable), FileVersionError (wrong size) or ModelError, and the program
// state stays as it was.
LoadResult LoadChecked(ProgramState& s, const std::string& path) {
    ConfigBytes raw{};
    std::string why;
    switch (ReadExact(path, raw, &why)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::WrongSize:
        return {false, Msg::FileVersionError, {}, why};
    case ReadStatus::Missing:
    case ReadStatus::IoError:
        return {false, Msg::FileError, {}, why};
    }
    RadioConfig read = UnpackConfig(raw);
    const auto version = FileVersionOfModel(FieldText(read.Model.ModelCode));
    if (!version) {
        // The saved copy stays as it was, so unsaved edits are still offered for saving.
        return {false, Msg::ModelError, {}, {}};
    }
    s.SavedConfig = read;
    readSidecars(s, path);
    // The earlier setting is restored rather than cleared, so a caller that already had warnings
    // off keeps them off after the load.
    const bool warningsWere = s.FreqWarningsOff;
    s.FreqWarningsOff = true;
    RestoreFromSaved(s);
    // Untitled is cleared only here, on the success path.
    s.Untitled = false;
    s.FreqWarningsOff = warningsWere;
    // The version comes from the model mapping, e.g. a file whose model is T640B returns "V200".
    return {true, Msg::None, *version, {}};
}

LoadResult LoadPlain(ProgramState& s, const std::string& path) {
    return loadPlain(s, path, TemplateMode::Whole);
}

LoadResult LoadTemplateSettings(ProgramState& s, const std::string& path) {
    return loadPlain(s, path, TemplateMode::SettingsOnly);
}

SaveResult Save(ProgramState& s) {
    if (auto why = WhyNotDataFileName(s.DocumentPath)) return {false, Msg::FileError, *why};
    // Keep the previous saved copies: a failed save must not make the document
    // look saved, or File > Open would no longer offer to save it.
    const RadioConfig prevConfig = s.SavedConfig;
    const ExtraOptions prevExtra = s.SavedExtraOptions;
    const TestValues prevTest = s.SavedTestData;
    // This is the single failure exit. It restores all three saved copies and returns FileError
    // with the reason, so IsUnchanged still reports the document as changed.
    const auto fail = [&](std::string why) {
        s.SavedConfig = prevConfig;
        s.SavedExtraOptions = prevExtra;
        s.SavedTestData = prevTest;
        return SaveResult{false, Msg::FileError, std::move(why)};
    };

    // These steps match SnapshotSaved: ModelToConfig runs before the copy so the saved record
    // carries CurrentModel and BandText.
    if (s.TestModeEnabled) s.SavedTestData = s.TestData;
    s.SavedExtraOptions = s.Extra;
    ModelToConfig(s);
    s.SavedConfig = s.Config;

    // The sidecars first, the data file last: should a rename fail, the files
    // already replaced get their old content back (FileBytes.h).
    const SidecarBytes options = PackExtraOptions(s.SavedExtraOptions);
    std::vector<FileWrite> files{{OptionSidecarPath(s.DocumentPath), options}};
    TestFileContent ted;
    if (s.TestModeEnabled) {
        const std::string tedPath = TestDataSidecarPath(s.DocumentPath);
        ted = TestDataFileContent(tedPath, s.SavedTestData);
        // The test-data content is built before anything is written, so an error here returns with
        // no file touched.
        if (ted.status != TestFileWrite::Written) return fail(sidecarProblem(tedPath, ted.why));
        files.push_back({tedPath, ted.bytes});
    }
    const ConfigBytes record = PackConfig(s.SavedConfig);
    files.push_back({s.DocumentPath, record});
    if (const auto failure = WriteFilesTogether(files)) {
        // The data file is always the last entry; e.g. in test mode the list has 3 files and
        // failure->file 2 is the data file, whose reason is shown unprefixed.
        if (failure->file + 1 == files.size()) return fail(failure->reason);
        return fail(sidecarProblem(files[failure->file].path.string(), failure->reason));
    }
    // The saved copies now equal the working state, so IsUnchanged returns true until the next
    // edit.
    s.Untitled = false;
    return {true, Msg::None, {}};
}

// Everything up to the last '/' or '\' is dropped, so "C:\cfg\radio1.dat" shows as "radio1.dat".
// The label is taken in the shown language.
std::string MainCaption(const ProgramState& s) {
    std::string name = s.DocumentPath;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    return "KORVEL[" + s.ModelName + ":" + s.BandText + "][" +
           std::string(MessageText(Msg::FileNameLabel, s.LanguageIndex)) + ":" + name + "]";
}

} // namespace korvel
