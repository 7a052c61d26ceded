/*
 * Describes the Function Setup window as a fixed list of bound rows. Each row ties a control name,
 * a caption and list entries to one i16 field of OptionalFeatures or ExtraOptions, or to a text
 * field for the DTMF codes. The helper builders set the row kind and field binding, and buildRows
 * assembles the rows in window order. OptFeaturesRows builds the list once and hands out that same
 * instance afterwards. Some rows carry afterStore hooks that repair other state after a value is
 * stored: locking the alert purges alert keys, and changing the band extension reclamps transmit
 * frequencies. The free functions at the end decide which controls are usable.
 */
#include "editors/OptFeaturesForm.h"

#include "editors/ChannelTable.h"
#include "editors/EntryNumbers.h"
#include "editors/ModShowOptFun.h"

namespace korvel {
namespace {

using namespace opt_features;
using Entries = RowEntries;
using OptField = i16 OptionalFeatures::*;

// This is the common part of list and check rows bound to OptionalFeatures; the row reads and
// writes the given member of s.Config.Options.
BoundRow optRow(int id, std::string control, std::string label, TextItem caption, OptField field,
                bool shown) {
    BoundRow r = RowHead(id, std::move(control), std::move(label), caption, RowKind::List, shown);
    BindField(
        r, [](auto& s) -> auto& { return s.Config.Options; }, field);
    return r;
}

// The row defaults to shown, so hidden rows must pass false explicitly.
BoundRow optList(int id, std::string control, std::string label, TextItem caption, OptField field,
                 Entries entries, bool shown = true) {
    BoundRow r = optRow(id, std::move(control), std::move(label), caption, field, shown);
    r.entries = std::move(entries);
    return r;
}

// A check row has no label control, so the label passed on is empty.
BoundRow optCheck(int id, std::string control, TextItem caption, OptField field,
                  bool shown = true) {
    BoundRow r = optRow(id, std::move(control), {}, caption, field, shown);
    r.kind = RowKind::Check;
    return r;
}

// A check box of one of the ExtraOptions flags.
BoundRow extraCheck(int id, std::string control, TextItem caption, i16 ExtraOptions::*flag,
                    bool tickedMeansZero, bool shown) {
    // tickedMeansZero inverts the box. For "Alert Locked", which is bound to AlertUnlocked, a tick
    // stores 0 and a clear box stores 1, so the caption reads opposite to the field's name.
    BoundRow r = RowHead(id, std::move(control), {}, caption, RowKind::Check, shown);
    BindField(
        r, [](auto& s) -> auto& { return s.Extra; }, flag);
    r.tickedValue = tickedMeansZero ? 0 : 1;
    r.clearValue = tickedMeansZero ? 1 : 0;
    return r;
}

BoundRow codeBox(int id, std::string control, std::string label, TextItem caption,
                 FixedText<16> OptionalFeatures::*field) {
    // Code boxes are text rows that start hidden. Input is limited to DTMF code characters and to
    // 16 characters, the width of the FixedText field.
    BoundRow r = RowHead(id, std::move(control), std::move(label), caption, RowKind::Text, false);
    r.getText = [field](const ProgramState& s) { return FieldText(s.Config.Options.*field); };
    r.setText = [field](ProgramState& s, std::string_view t) { (s.Config.Options.*field).set(t); };
    r.charRule = DtmfCodeChar;
    r.maxLength = 16;
    return r;
}

std::vector<ListEntry> totEntries(Language l) {
    // Entry value 0 is the switched-off choice, listed first in the window's language; the
    // numbered entries follow it.
    std::vector<ListEntry> e{{std::string(kSwitchOff(l)), 0}};
    for (const ListEntry& n : NumberEntries(15, 15, 40, 1))
        e.push_back(n);
    return e;
}

std::vector<ListEntry> voxDelayEntries() {
    std::vector<ListEntry> e;
    // This gives 28 entries with codes 0 … 27 and texts 0.3 … 3.0 seconds in 0.1 s steps; for
    // example, code 5 shows as "0.8".
    for (int m = 0; m <= 27; ++m)
        e.push_back({FormatFixed(0.3 + 0.1 * m, 1, 1), m});
    return e;
}

BoundRows buildRows() {
    BoundRows rows;
    // Visible, top to bottom.
    BoundRow tot = optList(
        TotTime, "Combo1(0)", "Label1(0)", {"Time Out Timer(TOT)[s]", "超时定时器(TOT)[秒]"},
        &OptionalFeatures::TotTime, [](const ProgramState&, Language l) { return totEntries(l); });
    tot.shownAs = [](int v) { return v < 1 ? 0 : v; }; // anything below one step is off
    // A stored value that the list does not offer is shown as seconds at 15 per step, so 50 shows
    // as "750".
    tot.unofferedText = [](int v, Language) { return std::to_string(v * 15); };
    rows.push_back(tot);
    rows.push_back(optList(TotWarning, "Combo1(1)", "Label1(1)",
                           {"TOT Warnig Time[s]", "超时定时器预警[秒]"},
                           &OptionalFeatures::TotWarning, FixedEntries(NumberEntries(5, 1, 6, 5))));
    rows.push_back(optList(SquelchLevel, "Combo1(2)", "Label1(2)", {"Squelch Level", "静噪等级"},
                           &OptionalFeatures::SquelchLevel,
                           FixedEntries(NumberEntries(0, 1, 10, 0))));
    BoundRow voice =
        optList(VoicePrompt, "Combo1(4)", "Label1(4)", {"Voice Prompt", "提示音"},
                &OptionalFeatures::VoicePrompt,
                TextEntries(TextList<3>{{"Off", "Chinese", "English"}, {"关", "中文", "英文"}}));
    // The radio knows a Russian prompt that this program does not offer.
    voice.unofferedText = [](int v, Language l) {
        // Code 3 gets a translated name; any other unoffered code shows as its plain number.
        return v == 3 ? std::string(TextItem{"Russian", "俄文"}(l)) : std::to_string(v);
    };
    rows.push_back(voice);
    rows.push_back(optList(
        TailEliminationType, "Combo1(8)", "Label1(8)",
        {"Tail Elimination Type", "CTCSS尾音消除方式"}, &OptionalFeatures::TailEliminationType,
        TextEntries(TextList<4>{{"Silence", "120 Degree", "180 Degree", "240 Degree"},
                                {"静默", "120度", "180度", "240度"}})));
    rows.push_back(optList(
        NoSignalTailElimination, "Combo1(6)", "Label1(6)", kNoSignalTailCheck,
        &OptionalFeatures::NoSignalTailElimination,
        TextEntries(TextList<3>{{"Off", "55.2 Hz", "259.2 Hz"}, {"关", "55.2 Hz", "259.2 Hz"}})));
    rows.push_back(optList(
        BatterySave, "Combo1(7)", "Label1(7)", {"Battery Save", "省电"},
        &OptionalFeatures::BatterySave,
        TextEntries(TextList<4>{{"Off", "1:4", "1:8", "1:16"}, {"关", "1:4", "1:8", "1:16"}})));
    // Passing true makes a ticked "Alert Locked" store AlertUnlocked = 0.
    BoundRow alert = extraCheck(AlertLocked, "Check1(4)", {"Alert Locked", "报警锁定"},
                                &ExtraOptions::AlertUnlocked, true, true);
    // Runs after each store. Once the alert is locked, any programmable key set to Alert Key is
    // reset to None; while it is unlocked, PurgeAlertKeys leaves the keys alone.
    alert.afterStore = [](ProgramState& s) { PurgeAlertKeys(s); };
    rows.push_back(alert);
    // On the "400 - 480 MHz" band the transmit maximum is 520 MHz only while BandExtension is 1
    // (see FreqMaximum), so clearing this box lowers the transmit limit to BandMax.
    BoundRow extension =
        extraCheck(BandExtension, "Check6", {"Freqency Band Extension", "频段扩展"},
                   &ExtraOptions::BandExtension, false, true);
    // The transmit limit moved: every channel's TX frequency is checked again.
    extension.afterStore = [](ProgramState& s) { ReclampTxFrequencies(s); };
    rows.push_back(extension);

    // The VOX group.
    rows.push_back(optCheck(VoxFunction, "Check2(0)", {"VOX Function", "声控功能"},
                            &OptionalFeatures::VoxFunction));
    // The VOX rows other than VOX Function stay in the list whatever its state; VoxControlsEnabled
    // decides whether they are usable.
    rows.push_back(optList(VoxLevel, "Combo3(0)", "Label3(0)", {"VOX Level", "声控等级"},
                           &OptionalFeatures::VoxLevel, FixedEntries(NumberEntries(1, 1, 9, 1))));
    BoundRow delay =
        optList(VoxDelay, "Combo3(1)", "Label3(1)", {"VOX Delay Time[s]", "声控延时[秒]"},
                &OptionalFeatures::VoxDelay, FixedEntries(voxDelayEntries()));
    // Delay codes outside the list use the same formula as the entries, so code 30 shows as "3.3".
    delay.unofferedText = [](int v, Language) { return FormatFixed(0.3 + 0.1 * v, 1, 1); };
    rows.push_back(delay);
    rows.push_back(optCheck(CancelOperation, "Check2(1)", {"Cancel Operation", "取消操作"},
                            &OptionalFeatures::CancelOperation));
    rows.push_back(optCheck(VoxProceedTone, "Check2(2)", {"VOX Proceed Tone", "声控可进行音调"},
                            &OptionalFeatures::VoxProceedTone));

    // Never shown; loaded for the report.
    rows.push_back(optList(MicSensitivity, "Combo1(3)", "Label1(3)",
                           {"Mic Sensitivity", "麦克风灵敏度"}, &OptionalFeatures::MicSensitivity,
                           TextEntries(TextList<2>{{"Normal", "High"}, {"常规", "高"}}), false));
    rows.push_back(
        optList(MicNoiseReduction, "Combo1(5)", "Label1(5)", {"Mic Noise Reduction", "麦克风降噪"},
                &OptionalFeatures::MicNoiseReduction,
                TextEntries(TextList<3>{{"Through", "Low Noise Reduction", "High Noise Reduction"},
                                        {"直通", "降噪低", "降噪高"}}),
                false));
    rows.push_back(optCheck(Beep, "Check1(1)", {"Beep", "哗音"}, &OptionalFeatures::Beep, false));
    rows.push_back(optCheck(ScramblerActivation, "Check1(2)",
                            {"Scrambler Activation", "扰频器激活"},
                            &OptionalFeatures::ScramblerActivation, false));
    rows.push_back(optCheck(ScramblerBackup, "Check1(3)", {"Scrambler Backup", "扰频器备份"},
                            &OptionalFeatures::ScramblerBackup, false));
    // This row uses the same inversion as Alert Locked, so a tick stores FunctionUnlocked = 0.
    // Unlike Alert Locked, it has no afterStore hook.
    rows.push_back(extraCheck(FunctionLocked, "Check1(5)", {"Function Locked", "功能锁定"},
                              &ExtraOptions::FunctionUnlocked, true, false));
    rows.push_back(optCheck(ResetAllowed, "Check1(6)", {"Reset Allowed", "复位允许"},
                            &OptionalFeatures::ResetAllowed, false));
    rows.push_back(optCheck(FrequencyShow, "Check2(3)", {"Frequency Show", "频率显示"},
                            &OptionalFeatures::FrequencyShow, false));
    rows.push_back(optCheck(CloneMode, "Check3", {"Clone Mode", "复制模式"},
                            &OptionalFeatures::CloneMode, false));
    rows.push_back(
        optCheck(Compander, "Check5", {"Compander", "压扩"}, &OptionalFeatures::Compander, false));
    rows.push_back(optList(
        CallResponse, "Combo4", "Label4", {"Call Response", "呼叫响应"},
        &OptionalFeatures::CallResponse,
        TextEntries(TextList<6>{
            {"Off", "Vibration", "Chord1", "Chord2", "Vibration + Chord1", "Vibration + Chord2"},
            {"关", "振动", "和弦1", "和弦2", "振动+和弦1", "振动+和弦2"}}),
        false));
    rows.push_back(optList(
        PttIdType, "Combo2(0)", "Label2(0)", {"PTT ID Type", "PTT ID类型"},
        &OptionalFeatures::PttIdType,
        TextEntries(TextList<2>{{"DTMF", "FleetSync"}, {"DTMF(双音多频)", "FleetSync(队列同步)"}}),
        false));
    rows.push_back(optList(
        PttIdMode, "Combo2(1)", "Label2(1)", {"PTT ID", "PTT ID"}, &OptionalFeatures::PttIdMode,
        TextEntries(TextList<3>{{"BOT", "EOT", "Both"}, {"发射开始", "发射结束", "两者"}}), false));
    // The BOT and EOT boxes edit 16-character code texts rather than list values; PttCodeBoxesFor
    // decides which of them is usable.
    rows.push_back(codeBox(BotCode, "Text1(0)", "Label2(2)", {"Begin of TX", "发射开始"},
                           &OptionalFeatures::BotCode));
    rows.push_back(codeBox(EotCode, "Text1(1)", "Label2(3)", {"End of TX", "发射结束"},
                           &OptionalFeatures::EotCode));
    return rows;
}

} // namespace

const BoundRows& OptFeaturesRows() {
    // This is a function-local static, built on the first call and reused afterwards. The rows
    // therefore cannot capture state; entries that vary by language or state are functions
    // evaluated later.
    static const BoundRows rows = buildRows();
    return rows;
}

bool VoxControlsEnabled(const ProgramState& s) {
    // Only the value 1 counts as ticked; any other stored value disables the VOX controls.
    return s.Config.Options.VoxFunction == 1;
}

PttCodeBoxes PttCodeBoxesFor(int pttIdMode) {
    switch (pttIdMode) {
    case 0:
        return {true, false};
    case 1:
        return {false, true};
    case 2:
        return {true, true};
    // Any mode outside 0 … 2 leaves both boxes unusable.
    default:
        return {false, false};
    }
}

bool BandExtensionOffered(const ProgramState& s) {
    // Compares the band text with the third entry of kBandTexts.
    return s.BandText == kBandTexts[2];
}

} // namespace korvel
