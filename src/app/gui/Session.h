// Everything the running program holds beside its windows and the program
// state: the port number, the version table and the platform's port list.
// One exists for the run; windows get it by reference.
#pragma once

#include "editors/gui/ChannelWindowViews.h"
#include "link/ComPorts.h"
#include "link/ModVersion.h"
#include "model/ProgramState.h"

#include <functional>

namespace korvel::gui {

struct Session {
    Session() { state.Editor.Views = &channelViews; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ProgramState state;
    int comPort = 0; // 0: no port
    bool fullRange = false;
    VersionTable versions;

    // The serial ports present, in the platform's order.
    std::function<PortList()> listPorts;
    PortList portsPresent() const { return listPorts ? listPorts() : PortList{}; }

    // The open channel windows, as the channel operations tell them about a
    // change; plugged into state.Editor.
    ChannelWindowViews channelViews;
};

} // namespace korvel::gui
