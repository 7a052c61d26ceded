// The virtual radio's memory on disk: one file of exactly 1024 bytes, the
// radio's memory byte for byte. It is written whole into a temporary file and
// renamed over the old one, so a radio that is killed mid-write leaves either
// the old memory or the new one, never a mixture.
#pragma once

#include "model/RadioImage.h"

#include <optional>
#include <string>

namespace korvel::radio {

class ImageStore {
public:
    // Without a path the memory lives only as long as the radio runs.
    explicit ImageStore(std::string path) : path_(std::move(path)) {}

    enum class LoadStatus { Loaded, Missing, Failed };
    // Fails (with `why`) on a file of another size or one that cannot be read:
    // such a file is not ours to overwrite.
    LoadStatus Load(RadioImage& memory, std::string* why);

    // Writes the memory when it differs from what was last loaded or saved.
    bool SaveIfChanged(const RadioImage& memory, std::string* why);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::optional<RadioImage> onDisk_;
};

} // namespace korvel::radio
