#include "model/ModFreFile.h"

#include "testmode/TestDataFile.h"

#include <system_error>

namespace korvel {

namespace fs = std::filesystem;

std::string OptionSidecarPath(const std::string& dataPath) {
    if (dataPath.size() < 3) return dataPath + "NVD";
    return dataPath.substr(0, dataPath.size() - 3) + "NVD";
}

std::optional<std::string> FileVersionOfModel(const std::string& modelCodeText) {
    if (modelCodeText == "T640A") return "V300";
    if (modelCodeText == "T640B") return "V200";
    return std::nullopt;
}

namespace {

ExtraOptions readOptionSidecar(const std::string& dataPath) {
    SidecarBytes raw{};
    if (ReadExact(OptionSidecarPath(dataPath), raw) != ReadStatus::Ok) return {};
    return UnpackExtraOptions(raw);
}

// The option flags and, in test mode, the test values that travel beside a data file.
void readSidecars(ProgramState& s, const std::string& dataPath) {
    s.SavedExtraOptions = readOptionSidecar(dataPath);
    if (s.TestModeEnabled) {
        if (auto ted = TestDataSidecarPath(dataPath); !ted.empty())
            ReadTestDataFile(ted, s.SavedTestData);
    }
}

enum class TemplateMode { Whole, SettingsOnly };

LoadResult loadPlain(ProgramState& s, const std::string& path, TemplateMode mode) {
    ConfigBytes raw{};
    switch (ReadExact(path, raw)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::WrongSize:
        return {false, Msg::FileVersionError, {}};
    case ReadStatus::Missing:
    case ReadStatus::IoError:
        // The saved copy goes back to the working configuration, without a message.
        s.SavedConfig = s.Config;
        return {false, Msg::None, {}};
    }
    s.SavedConfig = UnpackConfig(raw);
    readSidecars(s, path);
    if (mode == TemplateMode::SettingsOnly) {
        // The record's model follows the program, and none of its channels is used.
        s.SavedConfig.Model.ModelCode.set(s.CurrentModel, /*nulAfter=*/true);
        s.SavedConfig.Model.BandCode = BandCodeOf(s.BandText);
        s.SavedConfig.ChannelCount = 0;
    }
    RestoreFromSaved(s);
    return {true, Msg::None, {}};
}

} // namespace

LoadResult LoadChecked(ProgramState& s, const std::string& path) {
    ConfigBytes raw{};
    switch (ReadExact(path, raw)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::WrongSize:
        return {false, Msg::FileVersionError, {}};
    case ReadStatus::Missing:
    case ReadStatus::IoError:
        return {false, Msg::FileError, {}};
    }
    RadioConfig read = UnpackConfig(raw);
    const auto version = FileVersionOfModel(FieldText(read.Model.ModelCode));
    if (!version) {
        // The saved copy stays as it was, so unsaved edits are still offered for saving.
        return {false, Msg::ModelError, {}};
    }
    s.SavedConfig = read;
    readSidecars(s, path);
    const bool warningsWere = s.FreqWarningsOff;
    s.FreqWarningsOff = true;
    RestoreFromSaved(s);
    s.Untitled = false;
    s.FreqWarningsOff = warningsWere;
    return {true, Msg::None, *version};
}

LoadResult LoadPlain(ProgramState& s, const std::string& path) {
    return loadPlain(s, path, TemplateMode::Whole);
}

LoadResult LoadTemplateSettings(ProgramState& s, const std::string& path) {
    return loadPlain(s, path, TemplateMode::SettingsOnly);
}

SaveResult Save(ProgramState& s) {
    // Keep the previous saved copies: a failed save must not make the document
    // look saved, or File > Open would no longer offer to save it.
    const RadioConfig prevConfig = s.SavedConfig;
    const ExtraOptions prevExtra = s.SavedExtraOptions;
    const TestValues prevTest = s.SavedTestData;

    if (s.TestModeEnabled) s.SavedTestData = s.TestData;
    s.SavedExtraOptions = s.Extra;
    ModelToConfig(s);
    s.SavedConfig = s.Config;

    const ConfigBytes record = PackConfig(s.SavedConfig);
    std::string why;
    if (!WriteFileAtomically(s.DocumentPath, record, &why)) {
        s.SavedConfig = prevConfig;
        s.SavedExtraOptions = prevExtra;
        s.SavedTestData = prevTest;
        return {false, Msg::FileError, why};
    }
    // Sidecar errors are ignored: the configuration itself is safe on disk.
    WriteFileAtomically(OptionSidecarPath(s.DocumentPath), PackExtraOptions(s.SavedExtraOptions));
    if (s.TestModeEnabled) {
        if (auto ted = TestDataSidecarPath(s.DocumentPath); !ted.empty())
            WriteTestDataFile(ted, s.SavedTestData);
    }
    s.Untitled = false;
    return {true, Msg::None, {}};
}

std::string MainCaption(const ProgramState& s) {
    std::string name = s.DocumentPath;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    return "KORVEL[" + s.ModelName + ":" + s.BandText + "][" +
           std::string(MessageText(Msg::FileNameLabel, s.LanguageIndex)) + ":" + name + "]";
}

} // namespace korvel
