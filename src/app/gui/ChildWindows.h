// The windows the main window opens by name: the editor windows shown as
// child windows (at most one of each) and the modal windows of the menus.
// Each window's unit is listed once in ChildWindows.cpp.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel::gui {

class frmMain;

// Builds the child window of that name, or returns nullptr for a name that no
// window answers to (yet).
QWidget* CreateChildWindow(const QString& name, frmMain& main);

// Runs the modal window of that name; false when there is none.
bool RunModalWindow(const QString& name, frmMain& main);

// Whether the program can build the window of that unit name (a child or a
// modal window); the menu entries and tree nodes of the others are disabled.
bool CanBuildWindow(const QString& name);

// A child window that can commit a value still being typed (before a write to
// a radio the main window asks every open one to do so).
class CommitsPendingEdit {
public:
    virtual ~CommitsPendingEdit() = default;
    virtual void commitPendingEdit() = 0;
};

// A child window that must learn about the channel clipboard's commands.
class TakesChannelEditCommands {
public:
    virtual ~TakesChannelEditCommands() = default;
    // "X" cut, "C" copy, "V" paste, "D" delete.
    virtual void SetCHEdit(const QString& command) = 0;
};

} // namespace korvel::gui
