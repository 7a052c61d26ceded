/*
 * Builds the printed report as pages of positioned text lines from a copy of the program state.
 * BuildReport walks the fixed section table in order. For each section the selection holds, a
 * section function gets a fresh page with the common header from ReportBuilder and appends lines
 * made from the editors' bound rows, dialog lists and field texts. Item positions are fractions of
 * the printable width. Each page's "- n -" footer is numbered when the page starts. The same table
 * gives the GUI each section's check box name and caption and lets a section be found by name.
 */
#include "print/PrintReport.h"

#include "app/WindowTexts.h"
#include "editors/BoundRows.h"
#include "editors/ChannelEditLists.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelWindowTexts.h"
#include "editors/EmbeddedMessage.h"
#include "editors/KeyAssignmForm.h"
#include "editors/OptFeaturesForm.h"
#include "editors/ScanInfoForm.h"
#include "print/DtmfReportRows.h"
#include "print/ReportTexts.h"

#include <algorithm>

namespace korvel {
namespace {

// This order is the print order, so DTMF prints before the embedded message although its check box
// index is higher; channelSection takes its caption from entry 0, so channels must stay first.
constexpr PrintSectionInfo kSections[] = {
    {PrintSection::Channels, "Check1(0)", {"Channel Infomation", "信道信息"}, "channels"},
    {PrintSection::Options, "Check1(1)", {"Function Setup", "功能设定"}, "options"},
    {PrintSection::Keys, "Check1(2)", {"Key Setting", "键设置"}, "keys"},
    {PrintSection::Scan, "Check1(3)", {"Scan Information", "扫描信息"}, "scan"},
    {PrintSection::Dtmf, "Check1(6)", {"DTMF", "DTMF"}, "dtmf"},
    {PrintSection::Message, "Check1(4)", {"Embedded Message", "嵌入信息"}, "message"},
    {PrintSection::Info, "Check1(5)", {"Local Message", "本机信息"}, "info"},
};

// Columns, as fractions of the printable width.
constexpr double kSectionCaptionX = 0.05;
constexpr double kCaptionX = 0.10;
constexpr double kValueX = 0.35;
constexpr double kSecondCaptionX = 0.55;
constexpr double kSecondValueX = 0.75;
constexpr double kCardValueX = 0.30;
constexpr double kMessageX = 0.20;
constexpr double kHeaderCaptionX = 0.08;
constexpr double kHeaderValueX = 0.25;
constexpr double kDateX = 0.75;

// A card is ten lines: the heading, seven two-pair rows, the scan-add row and an empty line.
constexpr std::size_t kCardsPerPage = 8;

// A line with no items, used as vertical space in the given font and weight.
PrintLine emptyLine(PrintFont font = PrintFont::Body, bool bold = false) {
    return {font, bold, {}};
}

// A caption with its value in the first column pair, and optionally a
// second pair.
PrintLine row(std::string caption, std::string value, double valueX = kValueX) {
    // The caption always sits at kCaptionX; only the value's column can move.
    return {PrintFont::Body, false, {{std::move(caption), kCaptionX}, {std::move(value), valueX}}};
}
PrintLine twoPairs(std::string caption1, std::string value1, std::string caption2,
                   std::string value2, double valueX = kValueX) {
    // The second pair always uses the fixed second columns, whatever valueX the first pair uses.
    PrintLine l = row(std::move(caption1), std::move(value1), valueX);
    l.items.push_back({std::move(caption2), kSecondCaptionX});
    l.items.push_back({std::move(value2), kSecondValueX});
    return l;
}

// Builds the pages of one report; every page starts with the header.
class ReportBuilder {
public:
    ReportBuilder(const ProgramState& s, std::string_view printedAt)
        : s_(s), lang_(s.LanguageIndex), printedAt_(printedAt) {}

    // A new page with the header and the section caption.
    PrintPage& startPage(TextItem caption, int emptyLinesAfter = 2) {
        // Pages are only appended, so the footer number equals the page's position; the returned
        // reference may be invalidated by the next startPage, because emplace_back can move the
        // stored pages.
        report_.pages.emplace_back();
        PrintPage& p = report_.pages.back();
        // Header lines: the title at half the width, the printed-at text at kDateX, then model,
        // band and file path, with empty bold lines as spacing.
        p.lines.push_back(
            {PrintFont::Title, true, {{std::string(print_texts::kTitle(lang_)), 0.5, true}}});
        p.lines.push_back(emptyLine(PrintFont::Title, true));
        p.lines.push_back({PrintFont::Body, true, {{printedAt_, kDateX}}});
        p.lines.push_back(emptyLine(PrintFont::Body, true));
        const std::pair<TextItem, std::string> header[] = {
            {kModelText, s_.ModelName},
            {kFrequencyText, s_.BandText},
            {kFileNameText, s_.DocumentPath},
        };
        for (const auto& [label, value] : header)
            p.lines.push_back(
                {PrintFont::Body,
                 true,
                 {{std::string(label(lang_)), kHeaderCaptionX}, {value, kHeaderValueX}}});
        p.lines.push_back(emptyLine(PrintFont::Body, true));
        p.lines.push_back(
            {PrintFont::Body, false, {{std::string(caption(lang_)), kSectionCaptionX}}});
        // Two empty lines follow the caption by default; an empty channel section asks for one.
        for (int i = 0; i < emptyLinesAfter; ++i)
            p.lines.push_back(emptyLine());
        p.footer = "- " + std::to_string(report_.pages.size()) + " -";
        return p;
    }

    PrintedReport take() { return std::move(report_); }

    Language lang() const { return lang_; }
    const ProgramState& state() const { return s_; }

    std::string shown(const BoundRow& r) const {
        const std::string text = RowShownText(s_, r, lang_);
        // Text rows hold Latin-1 stored text and are converted to UTF-8; other kinds are used as
        // RowShownText returns them.
        return r.kind == RowKind::Text ? Latin1ToUtf8(text) : text;
    }
    std::string caption(const BoundRow& r) const { return r.caption(lang_); }
    std::string onOff(bool on) const {
        return std::string(on ? kSwitchOn(lang_) : kSwitchOff(lang_));
    }

private:
    const ProgramState& s_;
    Language lang_;
    std::string printedAt_;
    PrintedReport report_;
};

std::string listText(const ShownList& list) {
    // Same rule as the DTMF rows: empty text when the list marks no entry as shown.
    return list.shown < 0 ? std::string() : list.entries[static_cast<std::size_t>(list.shown)];
}

// One channel's card: its heading, then the eight rows of the channel edit
// dialog's captions and what its controls show.
void channelCard(ReportBuilder& b, PrintPage& page, int slot) {
    using namespace dialog_text;
    const ProgramState& s = b.state();
    const Language l = b.lang();
    // The record is chosen by slot, while the heading uses the record's own ChannelNumber.
    const ChannelRecord& r = s.Config.channel(slot);
    const auto text = [&](TextItem t) { return std::string(t(l)); };
    const auto list = [&](ChannelDialogList which) { return listText(DialogList(s, which, slot)); };

    const std::string rx = ChannelFieldDisplay(s, r, kFieldRxFreq);
    const std::string tx = ChannelFieldDisplay(s, r, kFieldTxFreq);
    const bool hasTx = !tx.empty();
    // Without a transmit frequency the dialog shows no TX frequency, a blank
    // encode list and a clear Reverse box.
    const auto withUnit = [](const std::string& f) {
        // The unit is added only to non-empty text, so a missing frequency prints blank, not a
        // lone unit.
        return f.empty() ? f : f + std::string(print_texts::kMhz);
    };

    auto& lines = page.lines;
    lines.push_back(
        {PrintFont::Body, false, {{ChannelCardHeading(r.ChannelNumber, l), kSectionCaptionX}}});
    const auto pairRow = [&](TextItem c1, std::string v1, TextItem c2, std::string v2) {
        lines.push_back(twoPairs(text(c1), std::move(v1), text(c2), std::move(v2), kCardValueX));
    };
    pairRow(kRxFrequency, withUnit(rx), kTxFrequency, withUnit(tx));
    pairRow(kDecode, ChannelFieldDisplay(s, r, kFieldDecodeTone), kEncode,
            hasTx ? ChannelFieldDisplay(s, r, kFieldEncodeTone) : std::string());
    pairRow(kTxPower, list(ChannelDialogList::TxPower), kChannelSpacing,
            list(ChannelDialogList::Spacing));
    pairRow(kBusyLockout, list(ChannelDialogList::BusyLockout), kPttId,
            list(ChannelDialogList::PttId));
    pairRow(kOptSignal, list(ChannelDialogList::OptSignal), kSignalRelation,
            list(ChannelDialogList::SignalRelation));
    pairRow(kCall1, list(ChannelDialogList::Call1), kCall2, list(ChannelDialogList::Call2));
    // Reverse prints Off whenever there is no TX frequency, whatever value is stored.
    pairRow(kReverse, b.onOff(hasTx && r.Reverse != 0), kTalkAround, b.onOff(r.TalkAround != 0));
    lines.push_back(row(text(kScanAdd), b.onOff(r.ScanAdd != 0), kCardValueX));
    lines.push_back(emptyLine());
}

void channelSection(ReportBuilder& b) {
    const TextItem caption = kSections[0].box;
    const RadioConfig& c = b.state().Config;
    std::vector<int> slots;
    for (int slot = 1; slot <= ChannelsInUse(c); ++slot)
        slots.push_back(slot);
    // With no channel in use the section still gets one page with its header, and no cards.
    if (slots.empty()) {
        b.startPage(caption, 1);
        return;
    }
    // Cards are ordered by channel number; the stable sort keeps slots with equal numbers in slot
    // order.
    std::stable_sort(slots.begin(), slots.end(), [&c](int a, int z) {
        return c.channel(a).ChannelNumber < c.channel(z).ChannelNumber;
    });
    // At most eight cards per page: 19 channels give pages of 8, 8 and 3 cards.
    for (std::size_t first = 0; first < slots.size(); first += kCardsPerPage) {
        PrintPage& page = b.startPage(caption);
        const std::size_t end = std::min(slots.size(), first + kCardsPerPage);
        for (std::size_t i = first; i < end; ++i)
            channelCard(b, page, slots[i]);
    }
}

void optionsSection(ReportBuilder& b) {
    using namespace opt_features;
    const BoundRows& rows = OptFeaturesRows();
    PrintPage& page = b.startPage(kCaption);
    // Every id used below has to be present in OptFeaturesRows, because FindRow's result is
    // dereferenced directly.
    const auto r = [&](int id) -> const BoundRow& { return *FindRow(rows, id); };
    const auto pair = [&](int first, int second) {
        page.lines.push_back(twoPairs(b.caption(r(first)), b.shown(r(first)), b.caption(r(second)),
                                      b.shown(r(second))));
    };
    const auto single = [&](int id, double valueX = kValueX) {
        page.lines.push_back(row(b.caption(r(id)), b.shown(r(id)), valueX));
    };
    // The pairings here set the printed layout: each pair puts its second row's caption and value
    // in the second column pair.
    pair(TotTime, TotWarning);
    pair(SquelchLevel, VoicePrompt);
    pair(CallResponse, MicNoiseReduction);
    single(BatterySave);
    single(AlertLocked);
    single(BandExtension);
    single(ResetAllowed);
    // The two long captions have their values further right.
    single(TailEliminationType, kSecondCaptionX);
    single(NoSignalTailElimination, kSecondCaptionX);
    single(VoxFunction);
    pair(VoxLevel, VoxDelay);
    pair(CancelOperation, VoxProceedTone);
}

void rowsSection(ReportBuilder& b, TextItem caption, const BoundRows& rows) {
    PrintPage& page = b.startPage(caption);
    // Keys and scan print one row per bound row, in the rows' own order.
    for (const BoundRow& r : rows)
        page.lines.push_back(row(b.caption(r), b.shown(r)));
}

void dtmfSection(ReportBuilder& b) {
    PrintPage& page = b.startPage(dtmf_report::kCaption);
    const DtmfReport dtmf = DtmfReportRows(b.state(), b.lang());
    for (const auto& [caption, value] : dtmf.settings)
        page.lines.push_back(row(caption, value));
    // The settings rows, an empty line, then the sixteen autodial rows as row number and code.
    page.lines.push_back(emptyLine());
    for (const auto& [number, code] : dtmf.autodial)
        page.lines.push_back(row(number, code));
}

void messageSection(ReportBuilder& b) {
    PrintPage& page = b.startPage(embedded_texts::kCaption);
    for (const BoundRow& r : EmbeddedMessageRows())
        page.lines.push_back({PrintFont::Body, false, {{b.shown(r), kMessageX}}});
}

void infoSection(ReportBuilder& b) {
    PrintPage& page = b.startPage(print_texts::kLocalMessage);
    for (const InfoRowText& r : RadioInfoRows(b.state().Info, b.lang()))
        page.lines.push_back(row(r.caption, r.value));
}

} // namespace

std::span<const PrintSectionInfo> PrintSections() {
    // The span views the static table, so it stays valid for the whole run.
    return kSections;
}

std::optional<PrintSection> PrintSectionNamed(std::string_view name) {
    // Linear search by name, so "dtmf" gives PrintSection::Dtmf; an unknown name gives nullopt.
    for (const PrintSectionInfo& s : kSections)
        if (s.name == name) return s.section;
    return std::nullopt;
}

std::string PrintedAtText(std::string_view date, std::string_view time) {
    // Date and time are joined by four spaces.
    return std::string(date) + "    " + std::string(time);
}

std::string ChannelCardHeading(int channelNumber, Language lang) {
    // Numbers count from 1: channel kGroupSize is group 1, position kGroupSize, and channel
    // kGroupSize + 1 is group 2, position 1.
    const int group = (channelNumber - 1) / kGroupSize + 1;
    const int position = (channelNumber - 1) % kGroupSize + 1;
    return std::string(print_texts::kGroup(lang)) + " " + std::to_string(group) + "  " +
           std::string(print_texts::kChannel(lang)) + " " + std::to_string(position);
}

PrintedReport BuildReport(const ProgramState& state, const PrintSelection& selection,
                          std::string_view printedAt) {
    // The report shows texts only: nothing it reads may raise a window's
    // message or ask an open window to show itself again.
    ProgramState quiet = state;
    // Only the copy loses its notifier and views; the caller's state keeps them.
    quiet.Editor.Notifier = nullptr;
    quiet.Editor.Views = nullptr;

    ReportBuilder b(quiet, printedAt);
    // Sections always print in table order, whatever order the selection lists them in.
    for (const PrintSectionInfo& info : kSections) {
        if (!Selected(selection, info.section)) continue;
        switch (info.section) {
        case PrintSection::Channels:
            channelSection(b);
            break;
        case PrintSection::Options:
            optionsSection(b);
            break;
        case PrintSection::Keys:
            rowsSection(b, key_assignm::kCaption, KeyAssignmRows());
            break;
        case PrintSection::Scan:
            rowsSection(b, scan_info::kCaption, ScanInfoRows());
            break;
        case PrintSection::Dtmf:
            dtmfSection(b);
            break;
        case PrintSection::Message:
            messageSection(b);
            break;
        case PrintSection::Info:
            infoSection(b);
            break;
        }
    }
    return b.take();
}

} // namespace korvel
