// The printed report of the open document: which sections there are, the
// texts only the report uses, and the pages as data. Each page is a list of
// lines; each line holds texts at horizontal positions given as fractions of
// the printable width, so the same report fits any paper. The vertical
// spacing (the height of a line) is left to the renderer, which measures the
// texts in the font it prints with.
//
// The captions and values come from the row tables of the editor windows and
// the channel value layer, computed from the document: building a report
// opens no window and writes nothing.
#pragma once

#include "app/LanguageTables.h"
#include "model/ProgramState.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The sections, in the order they print.
enum class PrintSection : int { Channels, Options, Keys, Scan, Dtmf, Message, Info };
inline constexpr std::size_t kPrintSectionCount = 7;

struct PrintSectionInfo {
    PrintSection section;
    std::string_view control; // its box in the print list, "Check1(6)"
    TextItem box;             // the box's caption
    std::string_view name;    // the command line's name, "dtmf"
};
// The seven sections in print order (the print list shows its boxes in this order).
std::span<const PrintSectionInfo> PrintSections();
std::optional<PrintSection> PrintSectionNamed(std::string_view name);

// Which sections print, indexed by PrintSection.
using PrintSelection = std::array<bool, kPrintSectionCount>;
inline bool Selected(const PrintSelection& s, PrintSection section) {
    return s[static_cast<std::size_t>(section)];
}

namespace print_texts {
inline constexpr TextItem kTitle{"KORVEL Radio Programming Information", "KORVEL 对讲机编程信息"};
inline constexpr TextItem kGroup{"Group", "组"};
inline constexpr TextItem kChannel{"Channel", "信道"};
inline constexpr std::string_view kMhz = " MHz";
inline constexpr TextItem kNothingTicked{"Please select printing items.", "请选择打印项目。"};
// The print list window.
inline constexpr TextItem kListCaption{"Print List", "打印列表"};
inline constexpr TextItem kSelectAll{"Select &All", "选择所有(&A)"};
inline constexpr TextItem kClearAll{"&Clear All", "清除所有(&C)"};
inline constexpr TextItem kSetUp{"&Set", "设置(&S)"};
inline constexpr TextItem kPreview{"Pre&view", "预览(&V)"};
inline constexpr TextItem kSavePdf{"Save as &PDF", "保存为PDF(&P)"};
inline constexpr TextItem kPdfFiles{"PDF Files", "PDF 文件"};
inline constexpr TextItem kPageTooSmall{"The paper is too small to hold the report.",
                                        "纸张太小，放不下报告。"};
inline constexpr TextItem kPrinterFailed{"Printing failed: the printer could not be used.",
                                         "打印失败：无法使用打印机。"};
// %1 the file, %2 the reason.
inline constexpr TextItem kCannotSavePdf{"Cannot save %1: %2", "无法保存 %1：%2"};
// The radio-information section is captioned as the menu entry that reads it.
inline constexpr TextItem kLocalMessage{"Local Message", "本机信息"};
} // namespace print_texts

// Font sizes at full scale; the renderer may scale every size down by one
// factor so that each page holds what it prints.
inline constexpr double kTitlePoints = 25;
inline constexpr double kBodyPoints = 10;
// The first line starts at this fraction of the printable height; the page
// number stands at kFooterTop.
inline constexpr double kHeaderTop = 0.02;
inline constexpr double kFooterTop = 0.97;

// One text of a line: its left edge (or, centred, its middle) as a fraction
// of the printable width.
struct PrintItem {
    std::string text; // UTF-8
    double x = 0;
    bool centred = false;
    friend bool operator==(const PrintItem&, const PrintItem&) = default;
};
enum class PrintFont { Title, Body };
// A line of the page; a line without items is an empty line of its font's height.
struct PrintLine {
    PrintFont font = PrintFont::Body;
    bool bold = false;
    std::vector<PrintItem> items;
};
struct PrintPage {
    std::vector<PrintLine> lines; // from kHeaderTop down
    std::string footer;           // centred at kFooterTop: "- 3 -"
};
struct PrintedReport {
    std::vector<PrintPage> pages;
};

// The report of the selected sections in the current language. `printedAt`
// is the date and time the header shows (the caller formats them, see
// PrintedAtText). Frequency texts that cannot be read are shown as the
// windows show them, without the message a window would give.
PrintedReport BuildReport(const ProgramState& s, const PrintSelection& selection,
                          std::string_view printedAt);

// The header's date and time: the date, four blanks, the time.
std::string PrintedAtText(std::string_view date, std::string_view time);

// "Group 1  Channel 5": the heading of a channel's card.
std::string ChannelCardHeading(int channelNumber, Language lang);

} // namespace korvel
