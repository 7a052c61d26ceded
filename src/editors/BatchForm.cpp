/*
 * Describes the batch channel window as tables rather than building widgets. kItems ties each
 * BatchItem to its Check2 box, its Label3 caption label and whether the box is shown.
 * BatchItemRows turns those entries into check rows that read and write the item's byte of
 * Editor.BatchFlags and save the settings file after each store. Captions are language-file
 * numbers collected once by buildCaptions and turned into text on each call by BatchCaptionText.
 * List entries, text-box rules and enable states are worked out from ProgramState or BatchParams,
 * and the static tables are built on first use and returned by reference.
 */
#include "editors/BatchForm.h"

#include "editors/LanguageText.h"
#include "editors/ToneList.h"

#include <array>

namespace korvel {
namespace {

// Item box i's caption is number 29010 + i; for example box 6 (TxPower) reads 29016.
constexpr int kItemCaptionBase = 29010; // + the item box's index
// Both call items share this number and differ only by the suffix added after the text.
constexpr int kCallCaption = 29022;     // "Call", followed by " 1" or " 2"
constexpr int kBatchChannels = 16;

// Label equals box for every item that has a label except Call2 (box 21, label 14), so caption
// numbers taken by box or by label agree for all the others.
struct ItemLayout {
    BatchItem item;
    int box;   // Check2(box)
    int label; // Label3(label); -1: none
    bool shown;
};

// Item order; the box numbers follow the language file's caption numbers.
constexpr std::array<ItemLayout, kBatchItemCount> kItems = {{
    {BatchItem::RxFreq, 0, 0, true},
    {BatchItem::TxFreq, 1, 1, true},
    {BatchItem::DecodeTone, 2, 2, true},
    {BatchItem::EncodeTone, 3, 3, true},
    {BatchItem::TxPower, 6, 6, true},
    {BatchItem::OptSignal, 7, 7, false},
    {BatchItem::PttId, 8, 8, true},
    {BatchItem::ChannelSpacing, 9, 9, true},
    {BatchItem::BusyLockout, 10, 10, false},
    {BatchItem::ReverseTalkAround, 11, 11, false},
    {BatchItem::SignalRelation, 13, 13, false},
    {BatchItem::Call1, 12, 12, false},
    {BatchItem::Call2, 21, 14, false},
    {BatchItem::ScanAdd, 14, -1, true},
    {BatchItem::Scramble, 15, -1, false},
    {BatchItem::TxInhibit, 16, -1, false},
    {BatchItem::TalkAround, 17, -1, true},
    {BatchItem::Reverse, 18, -1, true},
    {BatchItem::Whisper, 19, -1, false},
    {BatchItem::Compander, 20, -1, false},
}};

// Builds a control-array name: indexed("Check2", 3) gives "Check2(3)".
std::string indexed(const char* name, int i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}

// The caption of an item box and of its label: the box's number, or "Call 1"
// and "Call 2" for the two call items.
std::string itemCaption(const std::filesystem::path& home, Language lang, const ItemLayout& l) {
    // The call items are tested before the numeric case because Call2's box 21 would otherwise
    // read number 29031.
    if (l.item == BatchItem::Call1) return GetLanguageText(home, lang, kCallCaption) + " 1";
    if (l.item == BatchItem::Call2) return GetLanguageText(home, lang, kCallCaption) + " 2";
    return GetLanguageText(home, lang, kItemCaptionBase + l.box);
}

// Collects the fixed captions, then one Label3 caption per item that has a label, the seven Check1
// boxes, the two direction options of each series group, and the TX, tone and sub-label captions.
std::vector<BatchCaption> buildCaptions() {
    std::vector<BatchCaption> c = {
        {"Label1", 29001, {}},       {"Option1(0)", 29002, {}},    {"Option1(1)", 29003, {}},
        {"Label2", 29004, {}},       {"Label5", 29009, {}},        {"CommandApply", 29007, {}},
        {"CommandClose", 29008, {}}, {"CommandSelAll", 29045, {}}, {"CommandSelNone", 29046, {}},
        {"Check4", 29099, {}},
    };
    for (const ItemLayout& l : kItems) {
        // Items 13 to 19 have no Label3, because their Check1 value boxes carry the caption.
        if (l.label < 0) continue;
        // A call label keeps the shared call number and stores " 1" or " 2" as its suffix, which
        // BatchCaptionText appends.
        if (l.item == BatchItem::Call1 || l.item == BatchItem::Call2)
            c.push_back({indexed("Label3", l.label), kCallCaption,
                         l.item == BatchItem::Call1 ? " 1" : " 2"});
        else
            c.push_back({indexed("Label3", l.label), kItemCaptionBase + l.label, {}});
    }
    // Check1(0) … Check1(6) take numbers 29024 … 29030.
    for (int i = 0; i <= 6; ++i)
        c.push_back({indexed("Check1", i), 29024 + i, {}});
    // Each increase/decrease pair shares the same two captions: index 0 reads 29040 and index 1
    // reads 29041.
    for (const char* group : {"Option2", "Option5", "Option9", "Option10"}) {
        c.push_back({indexed(group, 0), 29040, {}});
        c.push_back({indexed(group, 1), 29041, {}});
    }
    c.insert(c.end(), {
                          {"Option4(0)", 29042, {}},
                          {"Option4(1)", 29043, {}},
                          {"Check3(0)", 29044, {}},
                          {"Check3(1)", 29044, {}},
                          {"Check3(2)", 29052, {}},
                          {"Option3(0)", 29052, {}},
                          {"Option3(1)", 29053, {}},
                          {"Option3(2)", 29050, {}},
                          {"Label4(0)", 29050, {}},
                          {"Label4(1)", 29051, {}},
                          {"Label4(2)", 29054, {}},
                          {"Label4(3)", 29055, {}},
                          {"Label4(5)", 29055, {}},
                          {"Label4(4)", 29056, {}},
                          {"Label4(6)", 29056, {}},
                      });
    return c;
}

// Reads each number in the order given, so entry i of the result is the text of the i-th number,
// and therefore stands for value i.
std::vector<std::string> fromLanguageFile(const ProgramState& s, std::initializer_list<int> nums) {
    std::vector<std::string> out;
    for (int n : nums)
        out.push_back(GetLanguageText(s, n));
    return out;
}

} // namespace

// Both language captions are read from the language files on each call, so the rows show the files
// as they are at that time.
BoundRows BatchItemRows(const ProgramState& s) {
    BoundRows rows;
    for (const ItemLayout& l : kItems) {
        // The item's enum value is both its byte in BatchFlags and the row id; the lambdas capture
        // it by value, so they work on whatever state is passed in.
        const auto byte = static_cast<std::size_t>(l.item);
        BoundRow r = RowHead(static_cast<int>(l.item), indexed("Check2", l.box),
                             l.label >= 0 ? indexed("Label3", l.label) : std::string(),
                             RowText(itemCaption(s.HomeDir, Language::English, l),
                                     itemCaption(s.HomeDir, Language::Chinese, l)),
                             RowKind::Check, l.shown);
        r.get = [byte](const ProgramState& st) { return int{st.Editor.BatchFlags[byte]}; };
        r.set = [byte](ProgramState& st, int v) {
            // A value above 255 would be cut to its low byte; StoreCheck only passes the RowHead
            // defaults, tickedValue 1 and clearValue 0.
            st.Editor.BatchFlags[byte] = static_cast<std::uint8_t>(v);
        };
        // Failures are not reported: the flags in memory hold for the run.
        r.afterStore = [](ProgramState& st) { SaveBatchSettings(st); };
        rows.push_back(std::move(r));
    }
    return rows;
}

// Indexed by the item's enum value, so the rows must stay in BatchItem order; the Combo1 numbers
// of items 10 and 11 are not in item order (Combo1(9) and Combo1(8)).
const std::vector<std::string>& BatchItemControls(BatchItem item) {
    static const std::array<std::vector<std::string>, kBatchItemCount> controls = {{
        {"Label4(0)", "Text2(0)", "Label4(1)", "Text2(1)", "Option2(0)", "Option2(1)"},
        {"Option3(0)", "Option3(1)", "Text2(2)", "Option4(0)", "Option4(1)", "Option3(2)",
         "Text2(3)", "Label4(2)", "Text2(4)", "Option5(0)", "Option5(1)"},
        {"Label4(3)", "Combo1(0)", "Label4(4)", "Text2(5)", "Check3(0)", "Option9(0)",
         "Option9(1)"},
        {"Label4(5)", "Combo1(1)", "Label4(6)", "Text2(6)", "Check3(1)", "Check3(2)", "Option10(0)",
         "Option10(1)"},
        {"Combo1(2)"},
        {"Combo1(3)"},
        {"Combo1(4)"},
        {"Combo1(5)"},
        {"Combo1(6)"},
        {"Combo1(7)"},
        {"Combo1(9)"},
        {"Combo1(8)"},
        {"Combo1(10)"},
        {"Check1(0)"},
        {"Check1(1)"},
        {"Check1(2)"},
        {"Check1(3)"},
        {"Check1(4)"},
        {"Check1(5)"},
        {"Check1(6)"},
    }};
    return controls[static_cast<std::size_t>(item)];
}

const std::vector<BatchCaption>& BatchCaptions() {
    // Built on the first call; later calls return the same list.
    static const std::vector<BatchCaption> captions = buildCaptions();
    return captions;
}

// The call labels get " 1" or " 2" appended; every other caption has an empty suffix.
std::string BatchCaptionText(const ProgramState& s, const BatchCaption& caption) {
    return GetLanguageText(s, caption.number) + caption.suffix;
}

// In each list, entry i stands for value i; an index outside 0 … 10 gives no entries.
std::vector<std::string> BatchListEntries(const ProgramState& s, int index) {
    switch (index) {
    case 0:
    case 1:
        return ToneList(s.LanguageIndex);
    case 2:
        return fromLanguageFile(s, {15044, 15046});
    case 3:
        return fromLanguageFile(s, {15030, 15043});
    case 4:
        return fromLanguageFile(s, {15030, 15037, 15038, 15039});
    case 5:
        return fromLanguageFile(s, {15042, 15040});
    case 6:
        return fromLanguageFile(s, {15030, 15031, 15032});
    case 7:
        return fromLanguageFile(s, {15034, 15035});
    case 9:
        return fromLanguageFile(s, {15050, 15051});
    case 8:
    // For lists 8 and 10, entry 0 is the Off text and entries 1 … 16 are the channel numbers, so
    // value n picks channel n.
    case 10: {
        std::vector<std::string> e{std::string(kSwitchOff(s.LanguageIndex))};
        for (int n = 1; n <= kBatchChannels; ++n)
            e.push_back(std::to_string(n));
        return e;
    }
    default:
        return {};
    }
}

const std::vector<BatchTextBox>& BatchTextBoxes() {
    // The leave field equals the box's Text2 index, so BatchFieldLeave applies the matching rule.
    // The range boxes have no leave field; BatchChannelText normalises them as they change.
    static const std::vector<BatchTextBox> boxes = {
        {"Text1(0)", 3, DigitChar, BatchChannelText, -1},
        {"Text1(1)", 3, DigitChar, BatchChannelText, -1},
        {"Text2(0)", 9, FreqEntryChar, nullptr, 0},
        {"Text2(1)", 6, FreqEntryChar, BatchStepLimit, 1},
        {"Text2(2)", 8, FreqEntryChar, nullptr, 2},
        {"Text2(3)", 9, FreqEntryChar, nullptr, 3},
        {"Text2(4)", 6, FreqEntryChar, BatchStepLimit, 4},
        {"Text2(5)", 2, DigitChar, nullptr, 5},
        {"Text2(6)", 2, DigitChar, nullptr, 6},
    };
    return boxes;
}

// Linear search by object name; returns nullptr for a control that is not a text box, such as a
// Combo1.
const BatchTextBox* FindBatchTextBox(std::string_view control) {
    for (const BatchTextBox& b : BatchTextBoxes())
        if (b.control == control) return &b;
    return nullptr;
}

// Tests run in order and the groups do not overlap, so the first match decides; Check3(0) and
// Check3(2) fall through and stay enabled.
bool BatchControlEnabled(const BatchParams& p, std::string_view c) {
    const auto in = [c](std::initializer_list<std::string_view> names) {
        for (std::string_view n : names)
            if (n == c) return true;
        return false;
    };
    if (in({"Text1(0)", "Text1(1)", "Check4"})) return !p.AllChannels;
    if (in({"Text2(2)", "Option4(0)", "Option4(1)"})) return p.TxMode == BatchTxMode::Offset;
    if (in({"Text2(3)", "Text2(4)", "Option5(0)", "Option5(1)"}))
        return p.TxMode == BatchTxMode::Start;
    if (in({"Combo1(0)", "Text2(5)", "Option9(0)", "Option9(1)"})) return !p.DecodeRandom;
    if (c == "Check3(1)") return !p.EncodeSameAsDecode;
    if (in({"Combo1(1)", "Text2(6)", "Option10(0)", "Option10(1)"}))
        return !p.EncodeSameAsDecode && !p.EncodeRandom;
    return true;
}

} // namespace korvel
