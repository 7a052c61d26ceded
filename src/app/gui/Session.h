// Everything the running program holds beside its windows: the program state
// with the open document, the port, the password, the settings record and the
// platform's port list. One exists for the run; windows get it by reference.
#pragma once

#include "link/PortChoice.h"
#include "model/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace korvel::gui {

struct Session {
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
};

} // namespace korvel::gui
