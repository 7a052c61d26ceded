// Starting another installed program version: a detached process started
// directly (no shell), with no arguments.
#pragma once

#include "link/ModVersion.h"

namespace korvel::gui {

class QtProcessStarter : public ProcessStarter {
public:
    bool start(const std::filesystem::path& program, std::string& why) override;
};

} // namespace korvel::gui
