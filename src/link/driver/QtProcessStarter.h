// Starts another installed version of the program for SwitchToVersion: the
// program is started directly (no shell) as a detached process.
#pragma once

#include "link/ModVersion.h"

namespace korvel {

class QtProcessStarter : public ProcessStarter {
public:
    bool start(const std::filesystem::path& program, std::string& why) override;
};

} // namespace korvel
