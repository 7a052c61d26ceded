// Everything the running program holds beside its windows: the program state
// with the open document, the port, the password, the settings record and the
// platform's port list. One exists for the run; windows get it by reference.
#pragma once

#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/EditorMessageBoxes.h"
#include "link/PortChoice.h"
#include "model/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace korvel::gui {

struct Session {
    Session() {
        state.Editor.Views = &channelViews;
        state.Editor.Notifier = &editorMessages;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ProgramState state;
    int comPort = 0; // 0: no port
    bool fullRange = false;
    std::string languageFile = "english.ini";
    std::string programPassword; // held for the run, never stored

    // The serial ports present, in the platform's order.
    std::function<std::vector<PortInfo>()> listPorts;

    std::vector<PortInfo> portsPresent() const {
        return listPorts ? listPorts() : std::vector<PortInfo>{};
    }
    std::vector<int> portNumbersPresent() const;

    // What the channel operations tell after a change (the open channel
    // windows) and the messages they show; plugged into state.Editor.
    ChannelWindowViews channelViews;
    EditorMessageBoxes editorMessages{state};
};

} // namespace korvel::gui
