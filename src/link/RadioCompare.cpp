#include "link/RadioCompare.h"

#include "link/OperationChecks.h"
#include "model/ConfigJson.h"

#include <algorithm>

namespace korvel {
namespace {

// List entries are matched by their own numbers, so a channel missing on one
// side shows as that channel rather than as every slot after it.
Json keyedByNumber(const Json& list, const char* key) {
    Json byNumber = Json::object();
    for (const Json& item : list) {
        if (!item.is_object() || !item.contains(key)) return list;
        byNumber["[" + std::string(key) + "=" + item[key].dump() + "]"] = item;
    }
    return byNumber;
}

std::string shown(const Json& value) {
    return value.is_null() ? "(none)" : value.dump();
}

void diff(const Json& file, const Json& radio, const std::string& path,
          std::vector<FieldDifference>& out) {
    if (file.is_object() && radio.is_object()) {
        // "Channels[ChannelNumber=2]" for a keyed list entry, "a.b" otherwise.
        const auto below = [&path](const std::string& key) {
            if (path.empty() || key.front() == '[') return path + key;
            return path + "." + key;
        };
        for (auto it = file.begin(); it != file.end(); ++it)
            diff(it.value(), radio.contains(it.key()) ? radio[it.key()] : Json(), below(it.key()),
                 out);
        for (auto it = radio.begin(); it != radio.end(); ++it)
            if (!file.contains(it.key())) diff(Json(), it.value(), below(it.key()), out);
        return;
    }
    if (file.is_array() && radio.is_array() && file.size() == radio.size()) {
        for (std::size_t i = 0; i < file.size(); ++i)
            diff(file[i], radio[i], path + "[" + std::to_string(i + 1) + "]", out);
        return;
    }
    if (file != radio) out.push_back({path, shown(file), shown(radio)});
}

// The configuration as the comparison sees it: lists keyed by number.
Json comparable(const ProgramState& s) {
    Json j = ConfigToJson(s.Config, s.Extra, false);
    j["Channels"] = keyedByNumber(j["Channels"], "ChannelNumber");
    j["AutodialList"] = keyedByNumber(j["AutodialList"], "Number");
    return j;
}

// What a write of the file puts into the radio (nothing when it cannot).
std::optional<ProgramState> encoded(const ProgramState& file) {
    ProgramState expected = file;
    std::fill(expected.Image.begin(), expected.Image.end(), std::uint8_t{0xFF});
    if (EncodeConfig(expected)) return std::nullopt;
    return expected;
}

} // namespace

std::optional<EncodeError> WhyCannotVerify(const ProgramState& file) {
    ProgramState probe = file;
    return EncodeConfig(probe);
}

std::vector<FieldDifference> CompareWithRadio(const ProgramState& file, const ProgramState& radio) {
    std::vector<FieldDifference> result;
    // The model and band are the radio's own, not part of its memory.
    if (NormaliseModelCode(file.CurrentModel) != NormaliseModelCode(radio.CurrentModel))
        result.push_back({"model", file.CurrentModel, radio.CurrentModel});
    if (file.BandText != radio.BandText) result.push_back({"band", file.BandText, radio.BandText});

    std::optional<ProgramState> expected = encoded(file);
    if (!expected) return result; // the caller checked WhyCannotVerify
    // Both sides go through the same decoder, with the radio's identification.
    expected->Ident = radio.Ident;
    expected->FreqWarningsOff = true;
    DecodeConfig(*expected);
    // A write never changes the radio's reset-allowed setting.
    ProgramState radioSide = radio;
    radioSide.Config.Options.ResetAllowed = expected->Config.Options.ResetAllowed;
    diff(comparable(*expected), comparable(radioSide), "", result);

    // The tuning values travel as they are, outside the image.
    if (file.TestModeEnabled)
        for (std::size_t i = 0; i < file.TestData.size(); ++i)
            if (file.TestData[i] != radio.TestData[i])
                result.push_back({"TestData[" + std::to_string(i + 1) + "]",
                                  std::to_string(file.TestData[i]),
                                  std::to_string(radio.TestData[i])});
    return result;
}

std::string DifferenceLine(const FieldDifference& d) {
    return d.field + ": file " + d.file + ", radio " + d.radio;
}

std::pair<std::string, std::string> ShownValues(const FieldDifference& d) {
    const auto trimmed = [](const std::string& value) -> std::optional<std::string> {
        const Json j = Json::parse(value, nullptr, false);
        if (!j.is_string()) return std::nullopt; // a number, "(none)"
        std::string text = j.get<std::string>();
        text.erase(text.find_last_not_of(std::string_view(" \0", 2)) + 1);
        return Json(text).dump();
    };
    const auto file = trimmed(d.file), radio = trimmed(d.radio);
    if (file && radio && *file == *radio) return {d.file, d.radio};
    return {file.value_or(d.file), radio.value_or(d.radio)};
}

} // namespace korvel
