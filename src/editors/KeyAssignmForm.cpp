/*
 * Builds the four key rows once, binding each list to one i16 member of KeyAssignment through a
 * member pointer in kKeys. Function names are indexed by code. The lists offer only the codes in
 * OfferedKeyFunctions, while shownAs and unofferedText decide how a stored 255 or an unoffered
 * code appears.
 */
#include "editors/KeyAssignmForm.h"

#include <array>

namespace korvel {
namespace {

// In each language, the position of a name equals the function code that KeyFunctionName looks up.
constexpr TextList<key_assignm::kFunctionCount> kFunctions{
    {"None", "Squelch Off", "Monitor", "Current Channel Power Inquiry", "Scan", "Reverse",
     "Talk Around", "Check Power", "Call", "Interference Channel Momentarily Delete",
     "Mic Noise Reduction", "Call 1", "Call 2", "Power Change", "Light", "Alert Key"},
    {"无", "取消静噪", "监听", "当前信道功率查询", "扫描", "倒频", "脱网", "电池电量查询", "呼叫",
     "干扰信道暂时删除", "麦克风降噪", "呼叫1", "呼叫2", "功率切换", "照明灯", "报警键"}};

struct KeyField {
    const char* control;
    const char* label;
    const char* caption;
    i16 KeyAssignment::*field;
};
constexpr std::array<KeyField, key_assignm::kKeyLists> kKeys{{
    {"Combo1(0)", "Label1(0)", "PF1", &KeyAssignment::KeyPf1},
    {"Combo1(1)", "Label1(1)", "PF2", &KeyAssignment::KeyPf2},
    {"Combo1(2)", "Label1(2)", "PF1_1s", &KeyAssignment::KeyPf1Long},
    {"Combo1(3)", "Label1(3)", "PF2_1s", &KeyAssignment::KeyPf2Long},
}};

BoundRows buildRows() {
    BoundRows rows;
    for (int k = 0; k < key_assignm::kKeyLists; ++k) {
        const KeyField& key = kKeys[static_cast<std::size_t>(k)];
        // The caption is the same text in both languages.
        BoundRow r = RowHead(k, key.control, key.label, RowText(key.caption, key.caption));
        BindField(
            r, [](auto& s) -> auto& { return s.Config.Keys; }, key.field);
        r.entries = [](const ProgramState&, Language l) {
            std::vector<ListEntry> e;
            for (int code : OfferedKeyFunctions())
                e.push_back({KeyFunctionName(code, l), code});
            return e;
        };
        // 255 is "no assignment", which the lists show as "None".
        r.shownAs = [](int v) { return v == kKeyNone ? 0 : v; };
        // Codes 8–10, 14 and 15 have names but are not offered, so they show by name. Codes
        // outside 0..15 show as their number.
        r.unofferedText = [](int v, Language l) {
            const std::string name = KeyFunctionName(v, l);
            return name.empty() ? std::to_string(v) : name;
        };
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

std::string KeyFunctionName(int code, Language lang) {
    // Negative codes and codes of 16 and up give an empty string, which unofferedText uses to fall
    // back to the number.
    if (code < 0 || code >= key_assignm::kFunctionCount) return {};
    return std::string(kFunctions(lang)[static_cast<std::size_t>(code)]);
}

std::vector<std::string> KeyFunctionNames(Language lang) {
    std::vector<std::string> names;
    for (std::string_view n : kFunctions(lang))
        names.emplace_back(n);
    return names;
}

const std::vector<int>& OfferedKeyFunctions() {
    static const std::vector<int> codes{0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13};
    return codes;
}

const BoundRows& KeyAssignmRows() {
    static const BoundRows rows = buildRows();
    return rows;
}

} // namespace korvel
