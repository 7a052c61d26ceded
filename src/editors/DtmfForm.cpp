/*
 * Describes the DTMF window as a table of bound rows, built once, where small builders tie each
 * list, check box or text box to a field of the configuration's DTMF block and give it its
 * entries, accessors and character rule. List rows store the entry's value, while code boxes
 * convert between the shown "*"/"#" and the stored "E"/"F" on every read and write. Beside the
 * rows the file holds the window's other rules: the characters and lengths a Self ID may have, how
 * a group code value is written, and how an edit in the autodial grid adds, changes or removes a
 * memory in the configuration's autodial list.
 */
#include "editors/DtmfForm.h"

#include "editors/DtmfText.h"

#include <algorithm>
#include <cctype>

namespace korvel {
namespace {

using namespace dtmf;
using Entries = RowEntries;
using DtmfField = i16 DtmfSettings::*;

// "Off" (value 0), then the numbers first, first + step, … for values 1, 2, ….
Entries offThenNumbers(int first, int step, int count) {
    // The lambda copies the three numbers and builds the list anew in the language of each call;
    // offThenNumbers(100, 100, 25) gives Off (0) and then 100 … 2500 for values 1 … 25, which is
    // 26 entries.
    return [=](const ProgramState&, Language l) {
        std::vector<ListEntry> e{{std::string(kSwitchOff(l)), 0}};
        for (const ListEntry& n : NumberEntries(first, step, count, 1))
            e.push_back(n);
        return e;
    };
}

// Every DTMF row starts as a list row; the check and text builders change the kind afterwards.
BoundRow dtmfRow(int id, std::string control, std::string label, TextItem caption, bool shown) {
    return RowHead(id, std::move(control), std::move(label), caption, RowKind::List, shown);
}

// One generic accessor serves both const and non-const state, so a row reads the DTMF block for
// display and changes it on store through the same lambda.
constexpr auto kDtmfBlock = [](auto& s) -> auto& {
    return s.Config.Dtmf;
};

BoundRow dtmfList(int id, std::string control, std::string label, TextItem caption, DtmfField field,
                  Entries entries, bool shown = true) {
    BoundRow r = dtmfRow(id, std::move(control), std::move(label), caption, shown);
    r.entries = std::move(entries);
    BindField(r, kDtmfBlock, field);
    return r;
}

BoundRow dtmfCheck(int id, std::string control, TextItem caption, DtmfField field, bool shown) {
    // Goes through the list builder only for the field binding, with no label and no entries, then
    // marks the row as a check box.
    BoundRow r = dtmfList(id, std::move(control), {}, caption, field, nullptr, shown);
    r.kind = RowKind::Check;
    return r;
}

// A box of a 16-symbol code: shows "*"/"#", stores "E"/"F", blank-filled.
BoundRow codeBox(int id, std::string control, std::string label, TextItem caption,
                 FixedText<16> DtmfSettings::*field, bool shown = true) {
    BoundRow r = dtmfRow(id, std::move(control), std::move(label), caption, shown);
    r.kind = RowKind::Text;
    // The whole raw field is decoded when it is read and encoded when it is stored, so a stored
    // "12E" shows as "12*" and a typed "#" is stored as "F".
    r.getText = [field](const ProgramState& s) {
        return ShownDtmfCode((s.Config.Dtmf.*field).raw());
    };
    r.setText = [field](ProgramState& s, std::string_view t) {
        (s.Config.Dtmf.*field).set(EncodeDtmfText(t));
    };
    r.charRule = DtmfCodeChar;
    r.maxLength = kCodeLength;
    return r;
}

std::string hexDigits(int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The do-while writes at least one digit, so 0 gives "0"; each pass puts the lowest nibble in
    // front, so 26 gives "1A" and 255 gives "FF".
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value > 0);
    return out;
}

std::vector<ListEntry> groupCodeEntries(Language l) {
    // The entry texts come from GroupCodeText, which the row also uses for a value outside the
    // list, so 14 shows "*" and 15 shows "#" in both places.
    std::vector<ListEntry> e{{std::string(kSwitchOff(l)), kGroupCodeOff}};
    // The four letters, then "#" before "*".
    for (const int value : {10, 11, 12, 13, 15, 14})
        e.push_back({GroupCodeText(value, l), value});
    return e;
}

std::string trimmed(std::string t) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    // Trailing blanks go first, then find_if_not skips the leading ones; the unsigned char cast
    // keeps std::isspace defined for bytes above 127.
    while (!t.empty() && blank(static_cast<unsigned char>(t.back())))
        t.pop_back();
    const auto first = std::find_if_not(
        t.begin(), t.end(), [&](char c) { return blank(static_cast<unsigned char>(c)); });
    return std::string(first, t.end());
}

BoundRows buildRows() {
    // The push order is the order of DtmfRows (Encode tab, Decode tab, then the hidden controls),
    // not the order of the ids.
    BoundRows rows;
    // Encode tab.
    rows.push_back(dtmfList(DtmfSpeed, "Combo1(0)", "Label1(0)",
                            {"DTMF Speed[ms]", "DTMF 速率[毫秒]"}, &DtmfSettings::DtmfSpeed,
                            FixedEntries(NumberEntries(50, 50, 10, 0))));
    BoundRow delay = dtmfList(FirstDigitDelay, "Combo1(2)", "Label1(2)",
                              {"First Digit Delay[ms]", "首位数码延迟[毫秒]"},
                              &DtmfSettings::FirstDigitDelay, offThenNumbers(100, 100, 25));
    // A stored value the list lacks is shown as its milliseconds, so 30 shows "3000".
    delay.unofferedText = [](int v, Language) { return std::to_string(v * 100); };
    rows.push_back(delay);
    rows.push_back(
        dtmfList(DCodeAssignment, "Combo1(4)", "Label1(4)", {"D Code Assignment", "D键设定"},
                 &DtmfSettings::DCodeAssignment, [](const ProgramState&, Language l) {
                     // Value 0 is the D code itself; values 1 … 16 show as seconds, "1s" … "16s"
                     // in English.
                     std::vector<ListEntry> e{{std::string(TextItem{"D Code", "D 码"}(l)), 0}};
                     const std::string unit(TextItem{"s", "秒"}(l));
                     for (int n = 1; n <= 16; ++n)
                         e.push_back({std::to_string(n) + unit, n});
                     return e;
                 }));
    const TextList<4> toneTimes{{"Off", "100", "500", "1000"}, {"关", "100", "500", "1000"}};
    rows.push_back(dtmfList(StarHashTone, "Combo1(3)", "Label1(3)",
                            {"* and # Tone[ms]", "*和#音[毫秒]"}, &DtmfSettings::StarHashTone,
                            TextEntries(toneTimes)));
    rows.push_back(dtmfList(FirstDigitTime, "Combo1(1)", "Label1(1)",
                            {"First Digit Time[ms]", "首位数码时间[毫秒]"},
                            &DtmfSettings::FirstDigitTime, TextEntries(toneTimes)));
    rows.push_back(dtmfCheck(SideTone, "Check1", {"DTMF Side Tone", "DTMF 侧音"},
                             &DtmfSettings::DtmfSideTone, true));
    rows.push_back(codeBox(BotCode, "Text1(0)", "Label3(0)",
                           {"Begin of TX code", "传送ID信号的开始(BOT)"},
                           &DtmfSettings::DtmfBotCode));
    rows.push_back(codeBox(EotCode, "Text1(2)", "Label3(1)",
                           {"End of TX code", "传送ID信号的结束(EOT)"},
                           &DtmfSettings::DtmfEotCode));

    // Decode tab.
    BoundRow self = dtmfRow(SelfId, "Text1(1)", "Label3(2)", {"Self ID", "自身ID码"}, true);
    // The Self ID read trims blanks on both ends of the field text, and its write stores the typed
    // text with no NUL after it.
    self.kind = RowKind::Text;
    self.getText = [](const ProgramState& s) { return trimmed(FieldText(s.Config.Dtmf.SelfId)); };
    self.setText = [](ProgramState& s, std::string_view t) { s.Config.Dtmf.SelfId.set(t); };
    // Only digits, up to 10 of them; the minimum of 3 is not enforced by this row but by
    // SelfIdAcceptable.
    self.charRule = SelfIdChar;
    self.maxLength = kSelfIdMaxLength;
    rows.push_back(self);
    BoundRow group = dtmfList(GroupCode, "Combo2(0)", "Label2(0)", {"Group Code", "组呼码"},
                              &DtmfSettings::GroupCode,
                              [](const ProgramState&, Language l) { return groupCodeEntries(l); });
    // A stored value the list lacks is still written as hex digits, so 5 shows "5".
    group.unofferedText = [](int v, Language l) { return GroupCodeText(v, l); };
    rows.push_back(group);
    BoundRow reset = dtmfList(AutoResetTimer, "Combo2(1)", "Label2(1)",
                              {"Auto Reset Timer[s]", "自动复位时间[秒]"},
                              &DtmfSettings::AutoResetTimer, offThenNumbers(1, 1, 15));
    rows.push_back(reset);
    rows.push_back(
        dtmfList(DecodingResponse, "Combo2(3)", "Label2(2)", {"Decoding Response", "解码响应"},
                 &DtmfSettings::DecodingResponse,
                 TextEntries(TextList<4>{{"Off", "Shock", "Beep Tone", "Beep Tone & Response"},
                                         {"关", "震动", "提示音", "提示音+回复"}})));
    rows.push_back(
        codeBox(StunCode, "Text1(4)", "Label3(3)", {"Stun", "遥晕"}, &DtmfSettings::StunCode));
    rows.push_back(
        codeBox(KillCode, "Text1(5)", "Label3(4)", {"Kill", "遥毙"}, &DtmfSettings::KillCode));

    // Never shown; loaded like the others.
    rows.push_back(dtmfList(
        PttId, "Combo1(6)", "Label1(6)", {"PTT ID", "PTT ID"}, &DtmfSettings::DtmfPttId,
        TextEntries(TextList<4>{{"Off", "BOT", "EOT", "Both"}, {"关", "BOT", "EOT", "两者"}}),
        false));
    rows.push_back(dtmfList(
        CallAlert, "Combo2(2)", "Label2(3)", {"Call Alert", "呼叫告警"}, &DtmfSettings::CallAlert,
        TextEntries(TextList<3>{{"Off", "Normal", "Continuous"}, {"关", "常规", "连续"}}), false));
    rows.push_back(dtmfCheck(ClearToTranspond, "Check2", {"Clear to Transpond", "清除自动应答"},
                             &DtmfSettings::ClearToTranspond, false));
    BoundRow stunCode =
        dtmfRow(DecodeStunCode, "Text2", "Label4(0)", {"Stun Code", "遥毙码"}, false);
    stunCode.kind = RowKind::Text;
    // Neither this read nor the write below converts between "*"/"#" and "E"/"F", unlike the code
    // boxes.
    stunCode.getText = [](const ProgramState& s) {
        return FieldText(s.Config.Dtmf.DecodeStunCode);
    };
    // As typed, with a NUL after a code shorter than the field.
    stunCode.setText = [](ProgramState& s, std::string_view t) {
        s.Config.Dtmf.DecodeStunCode.set(t, /*nulAfter=*/true);
    };
    stunCode.charRule = DtmfCodeChar;
    stunCode.maxLength = kDecodeStunCodeLength;
    rows.push_back(stunCode);
    rows.push_back(dtmfList(
        StunType, "Combo3", "Label4(1)", {"Stun Type", "遥毙类型"}, &DtmfSettings::StunType,
        TextEntries(TextList<2>{{"TX Inhibit", "TX/RX Inhibit"}, {"发射抑制", "发射/接收 抑制"}}),
        false));
    // The call code row holds no field: it always reads empty and drops what is typed, so the
    // printed report, which lists it, shows it blank.
    BoundRow callCode =
        dtmfRow(CallCode, "Text1(3)", "Label1(5)", {"Call Code", "呼叫代码"}, false);
    callCode.kind = RowKind::Text;
    callCode.getText = [](const ProgramState&) { return std::string(); };
    callCode.setText = [](ProgramState&, std::string_view) {};
    callCode.charRule = DtmfCodeChar;
    callCode.maxLength = kCodeLength;
    rows.push_back(callCode);
    return rows;
}

} // namespace

const BoundRows& DtmfRows() {
    // The function-local static is built on the first call only, so the rows live for the whole
    // run and pointers into them stay valid.
    static const BoundRows rows = buildRows();
    return rows;
}

std::vector<const BoundRow*> DtmfPrintedRows() {
    return RowsWithIds(DtmfRows(), {DtmfSpeed, FirstDigitDelay, DCodeAssignment, StarHashTone,
                                    FirstDigitTime, CallCode, SideTone, BotCode, EotCode});
}

char SelfIdChar(char c) {
    return c >= '0' && c <= '9' ? c : 0;
}

bool SelfIdAcceptable(std::string_view text) {
    // The length test comes first: "12" fails on length, "123" passes, and "12a4" fails on the
    // letter.
    return text.size() >= kSelfIdMinLength && text.size() <= kSelfIdMaxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return SelfIdChar(c) != 0; });
}

std::string GroupCodeText(int value, Language lang) {
    // Off is tested before the hex conversion, which would turn 255 into "FF" and show "##";
    // otherwise 14 gives "E" and shows "*".
    if (value == kGroupCodeOff) return std::string(kSwitchOff(lang));
    // A negative value is written in decimal with its sign and never reaches hexDigits.
    if (value < 0) return std::to_string(value);
    return DecodeDtmfText(hexDigits(value));
}

std::string AutodialCellText(const RadioConfig& c, int number) {
    // FindAutodial gives a 1-based slot, with 0 for no memory, so the list index is one less.
    const int slot = FindAutodial(c, number);
    if (slot == 0) return {};
    return ShownDtmfCode(c.AutodialList[static_cast<std::size_t>(slot - 1)].Code.raw());
}

bool SetAutodialEntry(RadioConfig& c, int number, std::string_view shown) {
    if (number < 1 || number > kAutodialRows) return false;
    // Comparing whole configurations means that storing the code a memory already holds returns
    // false.
    const RadioConfig before = c;
    // Only the first 16 shown characters are kept before "*" and "#" are encoded.
    const std::string code = EncodeDtmfText(shown.substr(0, kCodeLength));
    // Clamping keeps a stored count outside 0 … kMaxAutodial from indexing past the list.
    const int count = std::clamp<int>(c.AutodialCount, 0, kMaxAutodial);
    if (const int slot = FindAutodial(c, number)) {
        if (code.empty()) {
            // Each memory after the removed slot moves up by one: with three memories and the
            // first removed, memories 2 and 3 become 1 and 2, and the count drops to 2.
            for (int i = slot; i < count; ++i)
                c.AutodialList[static_cast<std::size_t>(i - 1)] =
                    c.AutodialList[static_cast<std::size_t>(i)];
            c.AutodialCount = static_cast<i16>(count - 1);
        } else {
            c.AutodialList[static_cast<std::size_t>(slot - 1)].Code.set(code, /*nulAfter=*/true);
        }
    } else if (!code.empty() && count < kMaxAutodial) {
        // A new memory goes at the end of the used list, not in number order; when the list is
        // full, nothing is stored and the result is false.
        AutodialEntry& e = c.AutodialList[static_cast<std::size_t>(count)];
        e.Number = static_cast<i16>(number);
        e.Code.set(code, /*nulAfter=*/true);
        c.AutodialCount = static_cast<i16>(count + 1);
    }
    return !(before == c);
}

} // namespace korvel
