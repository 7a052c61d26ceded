// The virtual radio behind the pseudo-terminal: the core's radio-side
// responder with the options of the command line, its memory kept in the
// image file, and a log of what it was asked.
#pragma once

#include "ImageStore.h"
#include "RadioLoop.h"
#include "RadioOptions.h"

#include "link/VirtualRadio.h"

#include <filesystem>
#include <string>

namespace korvel::radio {

class RadioDevice : public LineHandler {
public:
    explicit RadioDevice(const RadioOptions& options);

    // Loads the image file, or makes a new memory from the band's default
    // configuration (taken from the templates in `home`) and stores it.
    bool Prepare(const std::filesystem::path& home, std::string* why);
    // Stores the memory when it changed since it was last stored.
    bool Save(std::string* why);

    std::vector<std::uint8_t> OnByte(std::uint8_t byte) override;
    void OnLineIdle() override { radio_.lineIdle(); }

private:
    void log(const link::Request& r, const std::vector<std::uint8_t>& reply) const;

    RadioOptions options_;
    link::VirtualRadio radio_;
    ImageStore store_;
    std::size_t requestsSeen_ = 0;
};

} // namespace korvel::radio
