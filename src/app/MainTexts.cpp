/*
 * Holds the main window's constant tables (menu entries, toolbar buttons and program windows) and
 * answers lookups on them by a linear scan. The tables are tied together by name strings: a button
 * or window names its menu entry, and a button's tooltip is read from that entry's caption.
 * Matching is exact and case-sensitive, so "MnuCHCut" and "mnuCHCut" are different names. The
 * remaining functions build status-bar, file-dialog, recent-file and About texts from the language
 * tables.
 */
#include "app/MainTexts.h"

#include <array>

namespace korvel {
namespace {

// Each entry gives its name, its parent's name (empty for a top-level menu) and its captions, with
// an optional flag and shortcut text after those. Entries with empty captions are separator bars.
// Children follow their parent in table order. The Redo shortcut text holds two sequences
// separated by "; ".
constexpr MenuEntry kMenu[] = {
    {"mnuFile", "", {"&File", "文件&F"}},
    {"mnuFileNew", "mnuFile", {"&New", "新建(&N)"}, false, "Ctrl+N"},
    {"mnuFileOpen", "mnuFile", {"&Open", "打开(&O)"}, false, "Ctrl+O"},
    {"mnuFileSave", "mnuFile", {"&Save", "保存(&S)"}, false, "Ctrl+S"},
    {"mnuFileSaveAs", "mnuFile", {"Save &As", "另存为(&A)"}},
    {"mnuFileBar2", "mnuFile", {}},
    {"mnuFileExportCsv", "mnuFile", {"&Export Channels", "导出信道(&E)"}},
    {"mnuFileImportCsv", "mnuFile", {"&Import Channels", "导入信道(&I)"}},
    {"mnuFileBar0", "mnuFile", {}},
    {"mnuFilePrint", "mnuFile", {"&Print", "打印(&P)"}, false, "Ctrl+P"},
    {"mnuFileBar1", "mnuFile", {}},
    // The files last opened or saved stand here, above Exit (frmMain).
    {"mnuFileBar3", "mnuFile", {}},
    {"mnuFileExit", "mnuFile", {"E&xit", "退出(&X)"}},

    {"mnuModel", "", {"&Model", "机型(&M)"}},
    {"mnuModelInfo", "mnuModel", {"&Model Information", "机型信息(&M)"}},

    {"mnuCHEdit", "", {"&Channel Edit", "信道编辑(&C)"}},
    {"MnuCHCut", "mnuCHEdit", {"Cut(&X)", "剪切(&X)"}},
    {"MnuCHCopy", "mnuCHEdit", {"Copy(&C)", "复制(&C)"}},
    {"MnuCHPaste", "mnuCHEdit", {"Paste(&V)", "粘帖(&V)"}},
    {"MnuCHDelete", "mnuCHEdit", {"Delete(&D)", "删除(&D)"}},

    {"mnuEdit", "", {"&Edit", "编辑(E)"}},
    {"mnuUndo", "mnuEdit", {"&Undo", "撤销(&U)"}, false, "Ctrl+Z"},
    {"mnuRedo", "mnuEdit", {"&Redo", "重做(&R)"}, false, "Ctrl+Y; Ctrl+Shift+Z"},
    {"mnuEditBar4", "mnuEdit", {}},
    {"mnuChannelInfo", "mnuEdit", {"&Channel Information", "信道信息(&C)"}},
    {"mnuEditBar0", "mnuEdit", {}},
    {"mnuOptFeature", "mnuEdit", {"&Function Setup", "功能设定(&O)"}},
    {"mnuKeyAssignm", "mnuEdit", {"&Key Setting", "键设置(&K)"}},
    {"mnuScanInfo", "mnuEdit", {"&Scan Information", "扫描信息(&S)"}},
    {"mnuDTMF", "mnuEdit", {"&DTMF", "DTMF(双音多频)(&D)"}},
    {"mnuFleetSync", "mnuEdit", {"&Fleet Sync", "Fleet Sync(队列同步)(&F)"}, true},
    {"mnuTestFre", "mnuEdit", {"&Test FreQuence", "测试频率(&T)"}, true},
    {"mnuEditBar1", "mnuEdit", {}},
    {"mnuEmbeddedMsg", "mnuEdit", {"Embedded &Message", "嵌入信息(&M)"}},
    {"mnuEMG", "mnuEdit", {"&Local Message", "本机信息(&L)"}},
    {"mnuEditBar2", "mnuEdit", {}},
    {"mnuTestData", "mnuEdit", {"Test Data &Information", "测试数据(&I)"}},
    {"mnuEditBar3", "mnuEdit", {}},
    {"MnuBatch", "mnuEdit", {"&Batch ChannelEdit", "批信道编辑(&B)"}},

    {"mnuProgram", "", {"&Program", "编程(&P)"}},
    {"mnuReadFromRadio", "mnuProgram", {"&Read from Radio", "从对讲机读取数据(&R)"}},
    {"mnuWriteToRadio", "mnuProgram", {"&Write to Radio", "向对讲机写入数据(&W)"}},
    {"mnuVerify", "mnuProgram", {"&Verify", "校验对讲机数据(&V)"}},
    {"mnuTest", "mnuProgram", {"&Test Mode", "测试模式(&T)"}, true},
    {"mnuMWriteToRadio",
     "mnuProgram",
     {"Write to &Group of Radios", "成批向对讲机写入数据(&G)"},
     true},
    {"mnuProgramBar0", "mnuProgram", {}},
    {"MnuProPassWord", "mnuProgram", {"&PassWord", "密码(&P)"}},

    {"mnuTools", "", {"&Tools", "工具(&T)"}, true},
    {"mnuRadioInfo", "mnuTools", {"&Radio Information", "对讲机信息(&R)"}, true},
    {"mnuSetRadioInfo", "mnuTools", {"&Set Radio Information", "设置对讲机信息(&S)"}, true},

    {"mnuSet", "", {"&Setting", "设置(&S)"}},
    {"mnuComm", "mnuSet", {"Set &COM", "串口设置(&C)"}},
    {"mnuLanguage", "mnuSet", {"Set &Language", "语言设置(&L)"}},
    {"mnuSetBar0", "mnuSet", {}},
    {"mnuBackupBeforeWrite",
     "mnuSet",
     {"&Back up the radio before writing", "写入前备份对讲机数据(&B)"}},

    {"mnuView", "", {"&View", "视图(&V)"}},
    {"mnuTreeView", "mnuView", {"Tree &View", "树视图(&V)"}},
    {"mnuViewBar0", "mnuView", {}},
    {"mnuViewToolbar", "mnuView", {"&Toolbar", "工具栏(&T)"}},
    {"mnuViewStatusBar", "mnuView", {"&Status Bar", "状态栏(&S)"}},

    {"mnuWindow", "", {"&Window", "窗口(&W)"}},
    {"mnuWindowCascade", "mnuWindow", {"&Cascade", "层叠(&C)"}},
    {"mnuWindowTileHorizontal",
     "mnuWindow",
     {"Tile Windows &Horizontally", "横向平铺窗口(&H)"},
     true},
    {"mnuWindowTileVertical", "mnuWindow", {"Tile Windows &Vertically", "纵向平铺窗口(&V)"}, true},
    {"mnuWindowArrangeIcons", "mnuWindow", {"&Arrange Icons", "排列图标(&A)"}, true},
    {"mnuWindowBar0", "mnuWindow", {}},
    {"mnuCloseAll", "mnuWindow", {"Close All &Windows", "关闭所有窗口(&W)"}},
    {"mnuWindowBar1", "mnuWindow", {}},

    {"mnuHelp", "", {"&Help", "帮助(&H)"}},
    {"mnuHelpTopic", "mnuHelp", {"&Help topics", "帮助主题(&H)"}, true},
    {"mnuHelpBar0", "mnuHelp", {}},
    {"mnuHelpAbout", "mnuHelp", {"&About KORVEL", "关于 KORVEL(&A)"}},
};

// The second field of each button must equal a name in kMenu exactly; otherwise ToolTipOf finds no
// entry and the tooltip is empty. Buttons that give no ButtonShows value take the struct's
// default.
constexpr ToolButton kButtons[] = {
    {"新建", "mnuFileNew"},
    {"打开", "mnuFileOpen"},
    {"保存", "mnuFileSave"},
    {"打印", "mnuFilePrint"},
    {"Undo", "mnuUndo"},
    {"Redo", "mnuRedo"},
    {"ReadRadio", "mnuReadFromRadio"},
    {"CommSet", "mnuComm"},
    {"WriteRadio", "mnuWriteToRadio"},
    {"MWriteRadio", "mnuMWriteToRadio", ButtonShows::Never},
    {"CHCut", "MnuCHCut", ButtonShows::WithChannelClipboard},
    {"CHCopy", "MnuCHCopy", ButtonShows::WithChannelClipboard},
    {"CHPaste", "MnuCHPaste", ButtonShows::WithChannelClipboard},
    {"CHDelete", "MnuCHDelete", ButtonShows::WithChannelClipboard},
    {"About", "mnuHelpAbout"},
};

// Each menu name appears only once here, so the first match WindowOfMenu finds is the only one.
constexpr ProgramWindow kWindows[] = {
    {"frmCommChInfo", "mnuChannelInfo", "N1"},
    {"FrmOptFeatures", "mnuOptFeature", "N2"},
    {"FrmKeyAssignm", "mnuKeyAssignm", "N3"},
    {"FrmScanInfo", "mnuScanInfo", "N4"},
    {"FrmDTMF", "mnuDTMF", "N5"},
    {"FrmEmbMsg", "mnuEmbeddedMsg", "N8"},
    {"FrmTestData", "mnuTestData", "N10", WindowKind::Modal, true},
    {"FrmEMG", "mnuEMG", "N9", WindowKind::RadioInformation},
    {"FrmFleetSync", "mnuFleetSync", ""},
    {"FrmPrintList", "mnuFilePrint", "", WindowKind::Modal},
    {"FrmModelInfo", "mnuModelInfo", "", WindowKind::Modal},
    {"FrmCHBatch", "MnuBatch", "", WindowKind::Modal},
    {"FrmPassWord", "MnuProPassWord", "", WindowKind::Modal},
    {"FrmComSet", "mnuComm", "", WindowKind::Modal},
    {"FrmSetLanguage", "mnuLanguage", "", WindowKind::Modal},
    {"frmAbout", "mnuHelpAbout", "", WindowKind::Modal},
};

} // namespace

// The span views a static array and stays valid for the whole program.
std::span<const MenuEntry> MainMenuEntries() {
    return kMenu;
}

// This returns the first entry whose name matches exactly, or null when none does.
const MenuEntry* FindMenuEntry(std::string_view name) {
    for (const auto& e : kMenu)
        if (e.name == name) return &e;
    return nullptr;
}

std::span<const ToolButton> MainToolButtons() {
    return kButtons;
}

// The tooltip is the menu caption without access-key marks: "&Open" → "Open" and "Cut(&X)" →
// "Cut(X)".
std::string ToolTipOf(const ToolButton& b, Language lang) {
    const MenuEntry* e = FindMenuEntry(b.menu);
    return e ? WithoutAccessKeys(e->caption(lang)) : std::string();
}

std::span<const ProgramWindow> ProgramWindows() {
    return kWindows;
}

const ProgramWindow* WindowOfMenu(std::string_view menu) {
    for (const auto& w : kWindows)
        if (w.menu == menu) return &w;
    return nullptr;
}

// Windows are found by their unit name here, where WindowOfMenu finds them by their menu name.
const ProgramWindow* WindowNamed(std::string_view unit) {
    for (const auto& w : kWindows)
        if (w.unit == unit) return &w;
    return nullptr;
}

// The panel reads like "M1[B]" for model name "M1" and band text "B".
std::string ModelPanelText(const ProgramState& s) {
    return s.ModelName + "[" + s.BandText + "]";
}

// In English, port 3 gives "COM3".
std::string PortPanelText(int comPort, Language lang) {
    return std::string(kComPrefix(lang)) + std::to_string(comPort);
}

std::string DataFileFilter(Language lang) {
    return std::string(MessageText(Msg::DataFile, lang)) + " (*.dat)";
}

std::string ChannelCsvFilter(Language lang) {
    return std::string(kChannelTable(lang)) + " (*.csv)";
}

// The number becomes the access key, and each "&" of the path is doubled so it shows as itself:
// number 1 with "a&b.dat" gives "&1 a&&b.dat".
std::string RecentFileCaption(int number, std::string_view path) {
    std::string caption = "&" + std::to_string(number) + " ";
    // A "&" of the path is shown, not taken for an access key.
    for (const char c : path) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

// The three numbers are joined with dots after the prefix, so 2, 1 and 0 give "<prefix>2.1.0".
std::string AboutVersionText(Language lang, int major, int minor, int revision) {
    return std::string(kVersionPrefix(lang)) + std::to_string(major) + "." + std::to_string(minor) +
           "." + std::to_string(revision);
}

} // namespace korvel
