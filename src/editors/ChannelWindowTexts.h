// The captions, headers and list entries of the channel grid (frmCommChInfo)
// and the channel edit dialog (FrmCHInfoEdit) in both languages. The texts of
// the channel values themselves (power, spacing, lock-out, tones ...) belong to
// the channel value layer; these are the windows' own texts, kept in the core
// so that the printed report can use the same captions and list entries.
#pragma once

#include "app/LanguageTables.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// ---- channel grid
namespace grid_text {

constexpr int kColumns = 11;
constexpr int kRows = 16; // positions of one group

// "Channel Information[Channel -" + " " + row + "]"
constexpr TextItem kCaptionPrefix{"Channel Information[Channel -", "信道信息[信道 -"};
constexpr TextItem kGroupLabel{"Group", "组"};
constexpr TextItem kChannelEditButton{"Channel Edit", "信道编辑"};
constexpr std::string_view kMoreCell = ">>";

constexpr std::array<TextItem, kColumns> kHeaders{{
    {"CH", "信道"},
    {"RX Frequency", "接收频率"},
    {"TX FreQuency", "发射频率"},
    {"CTCSS/DCS Decode", "解码"},
    {"CTCSS/DCS Encode", "编码"},
    {"TX Power", "发射功率"},
    {"Scan Add", "扫描添加"},
    {"Opt Signal", "可选信令"},
    {"PTT ID", "PTT ID"},
    {"Channel Spacing", "宽/窄带"},
    {"More", "更多"},
}};

// Column widths in twips; a width of 0 hides the column.
constexpr std::array<int, kColumns> kColumnWidths{500,  1000, 1000, 1500, 1500, 1000,
                                                  1000, 0,    0,    1000, 1000};
constexpr int kHeaderRowHeight = 500;
constexpr int kWindowWidth = 9700;
constexpr int kWindowHeight = 6200;

// The list of the (hidden) PTT ID column offers only these two entries.
constexpr std::array<TextItem, 2> kPttIdColumnEntries{{{"Off", "关"}, {"On", "开"}}};

std::string Caption(Language lang, int row);

} // namespace grid_text

// ---- channel edit dialog
namespace dialog_text {

constexpr TextItem kCaption{"Channel Edit", "信道编辑"};
constexpr TextItem kChannel{"Channel", "信道"};
constexpr TextItem kRxFrequency{"RX Frequency", "接收频率"};
constexpr TextItem kTxFrequency{"TX Frequency", "发射频率"};
constexpr TextItem kDecode{"CTCSS/DCS Decode", "CTCSS/DCS 解码"};
constexpr TextItem kEncode{"CTCSS/DCS Encode", "CTCSS/DCS 编码"};
constexpr TextItem kTxPower{"TX Power", "发射功率"};
constexpr TextItem kChannelSpacing{"Channel Spacing", "宽/窄带"};
constexpr TextItem kBusyLockout{"Busy Channel Lock-out", "遇忙锁定"};
constexpr TextItem kOptSignal{"Option Signaling", "可选信令"};
constexpr TextItem kSignalRelation{"Signal Relation", "信令关系"};
constexpr TextItem kCall1{"Call 1", "呼叫1"};
constexpr TextItem kCall2{"Call 2", "呼叫2"};
constexpr TextItem kPttId{"PTT ID", "PTT ID"};
constexpr TextItem kSpUnmute{"SP Unmute", "SP不静音"};
constexpr TextItem kAutodialMemory{"Autodial Memory", "自动拨号存储器"};
constexpr TextItem kScanAdd{"Scan Add", "扫描添加"};
constexpr TextItem kReverse{"Reverse", "倒频"};
constexpr TextItem kTalkAround{"Talk Around", "脱网"};

constexpr std::array<TextItem, 2> kSignalRelationEntries{{{"And", "与"}, {"Or", "或"}}};
constexpr TextItem kCallOff{"Off", "关"};

// "1" ... "16": the channel positions the dialog can show.
std::vector<std::string> ChannelEntries();
// The Off text, then "1" ... "16" (the Call 1 and Call 2 lists).
std::vector<std::string> CallEntries(Language lang);
std::vector<std::string> SignalRelationEntries(Language lang);

} // namespace dialog_text

} // namespace korvel
