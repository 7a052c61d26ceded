// The main window's texts and structure: every menu entry with its object
// name, captions in both languages and visibility; the toolbar buttons with
// the menu entry each one stands for; the nodes of the tree; the status bar.
#pragma once

#include "app/LanguageTables.h"
#include "model/ProgramState.h"

#include <span>
#include <string>
#include <string_view>

namespace korvel {

// One entry of the menu bar. A top-level menu has no parent; a separator has
// no caption. Hidden entries are never visible.
struct MenuEntry {
    std::string_view name;
    std::string_view parent;
    TextItem caption;
    bool hidden = false;
    bool isSeparator() const { return caption.english.empty(); }
};

// All entries in menu order (a parent comes before its entries).
std::span<const MenuEntry> MainMenuEntries();
// The entry of that name, or nullptr.
const MenuEntry* FindMenuEntry(std::string_view name);

// A button of the command toolbar: its key, the menu entry whose caption is
// its tooltip (and whose command it runs), and when it shows.
enum class ButtonShows { Always, Never, WithChannelClipboard };
struct ToolButton {
    std::string_view key;
    std::string_view menu;
    ButtonShows shows = ButtonShows::Always;
};
std::span<const ToolButton> MainToolButtons();

// The tooltip of a toolbar button: its menu entry's caption without access keys.
std::string ToolTipOf(const ToolButton& b, Language lang);

// The program's windows: each one's unit name, the menu entry that opens it
// and, where it has one, its node in the tree below the root "N0" (the node's
// text is the menu entry's caption without access keys). The menus, the
// toolbar buttons (through their menu entries), the tree and the main
// window's ShowChildWindow all read this one table; the front end adds the
// factory that builds each window, and an entry whose window it cannot build
// yet is shown disabled.
enum class WindowKind {
    Child,           // an editor window inside the main window, at most one of each
    Modal,           // a dialog that runs to its end
    RadioInformation // shown after the radio-information read the entry starts
};
struct ProgramWindow {
    std::string_view unit;
    std::string_view menu;
    std::string_view treeNode; // empty: not in the tree
    WindowKind kind = WindowKind::Child;
    bool testModeOnly = false;
};
// In tree order for the entries with a node.
std::span<const ProgramWindow> ProgramWindows();
// The window that a menu entry opens, or nullptr for a plain command.
const ProgramWindow* WindowOfMenu(std::string_view menu);
const ProgramWindow* WindowNamed(std::string_view unit);

// The tree pane's label and the tree's root text.
inline constexpr std::string_view kProductLabel = "KORVEL";
// The key of the tree pane's own toolbar button that closes the pane.
inline constexpr std::string_view kTreeCloseKey = "删除";

// Status bar panel 2: ModelName[BandText].
std::string ModelPanelText(const ProgramState& s);
// Status bar panel 3: "COM3" (Chinese "通信口3").
std::string PortPanelText(int comPort, Language lang);

// The file-dialog filter: "Data File (*.dat)" in the current language.
std::string DataFileFilter(Language lang);

// About boxes.
inline constexpr std::string_view kApplicationTitle = "KORVEL";
inline constexpr TextItem kVersionPrefix{"Version ", "版本 "};
inline constexpr TextItem kAboutCaption{"About KORVEL", "关于 KORVEL"};
inline constexpr TextItem kSystemInfoCaption{"&System Info...", "系统信息(&S)..."};
inline constexpr std::string_view kNoSystemInfo = "此时系统信息不可用";
// "Version 3.0.0": the program's major, minor and revision numbers.
std::string AboutVersionText(Language lang, int major, int minor, int revision);

} // namespace korvel
