/*
 * Turns the DTMF settings and the autodial list of the program state into caption and text pairs
 * for the printed report, in the order of the DTMF window's encode tab. Each list-backed value
 * goes through ShowStoredValue, so a stored value the list lacks appears as the windows show it.
 * Stored digit strings are converted from Latin-1, with E and F shown as * and #.
 */
#include "print/DtmfReportRows.h"

#include "editors/BoundRows.h"
#include "editors/ShownList.h"
#include "print/ReportTexts.h"

#include <algorithm>

namespace korvel {
namespace {

constexpr TextItem kOff{"Off", "关"};

// Returns the entry ShowStoredValue marks as shown, or empty text when it marks none (shown below
// 0); unoffered is passed on for a value the entries lack.
std::string shown(const std::vector<ListEntry>& entries, int stored, const std::string& unoffered) {
    const ShownList list = ShowStoredValue(entries, stored, unoffered);
    return list.shown < 0 ? std::string() : list.entries[static_cast<std::size_t>(list.shown)];
}

// "Off", 100, 500, 1000 (entry i is value i).
std::vector<ListEntry> offTimes(Language l) {
    // Stored value i selects entry i, so 2 shows "500" and 0 shows the language's Off text.
    return {{std::string(kOff(l)), 0}, {"100", 1}, {"500", 2}, {"1000", 3}};
}

// The symbols the radio keeps as "E" and "F" are "*" and "#".
std::string decodeDtmfText(const std::string& stored) {
    std::string code = Latin1ToUtf8(stored);
    for (char& c : code) {
        if (c == 'E') c = '*';
        if (c == 'F') c = '#';
    }
    return code;
}

} // namespace

DtmfReport DtmfReportRows(const ProgramState& s, Language l) {
    const DtmfSettings& d = s.Config.Dtmf;
    DtmfReport out;
    const auto add = [&](TextItem caption, std::string value) {
        out.settings.emplace_back(std::string(caption(l)), std::move(value));
    };

    add({"DTMF Speed[ms]", "DTMF 速率[毫秒]"}, shown(NumberEntries(50, 50, 10), d.DtmfSpeed, {}));
    std::vector<ListEntry> delays{{std::string(kOff(l)), 0}};
    for (const ListEntry& e : NumberEntries(100, 100, 25, 1))
        delays.push_back(e);
    add({"First Digit Delay[ms]", "首位数码延迟[毫秒]"},
        shown(delays, d.FirstDigitDelay, std::to_string(d.FirstDigitDelay * 100)));
    std::vector<ListEntry> dCodes{{std::string(TextItem{"D Code", "D 码"}(l)), 0}};
    // Values 1..16 show as the number with the language's seconds suffix, so 5 shows "5s" in
    // English; 0 shows the D code text.
    for (int n = 1; n <= 16; ++n)
        dCodes.push_back({std::to_string(n) + std::string(TextItem{"s", "秒"}(l)), n});
    add({"D Code Assignment", "D键设定"}, shown(dCodes, d.DCodeAssignment, {}));
    add({"* and # Tone[ms]", "*和#音[毫秒]"}, shown(offTimes(l), d.StarHashTone, {}));
    add({"First Digit Time[ms]", "首位数码时间[毫秒]"}, shown(offTimes(l), d.FirstDigitTime, {}));
    add({"Call Code", "呼叫代码"}, {});
    // 1 shows On, 0 shows Off, and any other value shows its number through MarkedText.
    add({"DTMF Side Tone", "DTMF 侧音"}, d.DtmfSideTone == 1 ? std::string(kSwitchOn(l))
                                         : d.DtmfSideTone == 0
                                             ? std::string(kSwitchOff(l))
                                             : MarkedText(std::to_string(d.DtmfSideTone)));
    add({"Begin of TX code", "传送ID信号的开始(BOT)"}, decodeDtmfText(FieldText(d.DtmfBotCode)));
    add({"End of TX code", "传送ID信号的结束(EOT)"}, decodeDtmfText(FieldText(d.DtmfEotCode)));

    for (int row = 1; row <= kMaxAutodial; ++row) {
        std::string code;
        // Only the first AutodialCount entries are searched, with the count clamped to
        // 0..kMaxAutodial before indexing.
        const int count = std::clamp<int>(s.Config.AutodialCount, 0, kMaxAutodial);
        for (int i = 0; i < count; ++i) {
            const AutodialEntry& e = s.Config.AutodialList[static_cast<std::size_t>(i)];
            // If several entries carry the same number, the last one in the list wins; a row that
            // no entry names stays empty.
            if (e.Number == row) code = decodeDtmfText(FieldText(e.Code));
        }
        out.autodial.emplace_back(std::to_string(row), code);
    }
    return out;
}

} // namespace korvel
