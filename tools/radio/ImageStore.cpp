/*
 * Keeps a radio image and its file at path_ in step. Load reads exactly one image and remembers
 * those bytes in onDisk_. SaveIfChanged writes only when memory differs from that copy, and
 * refreshes the copy after a successful atomic write. With an empty path, Load reports Missing and
 * SaveIfChanged returns true without writing.
 */
#include "ImageStore.h"

#include "model/FileBytes.h"

namespace korvel::radio {

ImageStore::LoadStatus ImageStore::Load(RadioImage& memory, std::string* why) {
    if (path_.empty()) return LoadStatus::Missing;
    // A short or long file is reported separately from an I/O error; IoError falls through to the
    // general message below.
    switch (ReadExact(path_, memory)) {
    case ReadStatus::Ok:
        onDisk_ = memory;
        return LoadStatus::Loaded;
    case ReadStatus::Missing:
        return LoadStatus::Missing;
    case ReadStatus::WrongSize:
        *why = path_ + " is not a radio image: an image is exactly 1024 bytes long";
        return LoadStatus::Failed;
    case ReadStatus::IoError:
        break;
    }
    *why = "cannot read " + path_;
    return LoadStatus::Failed;
}

bool ImageStore::SaveIfChanged(const RadioImage& memory, std::string* why) {
    // Before any successful Load or save, onDisk_ is empty, so the first save always writes.
    if (path_.empty() || (onDisk_ && *onDisk_ == memory)) return true;
    std::string reason;
    if (!WriteFileAtomically(path_, memory, &reason)) {
        *why = "cannot write " + path_ + ": " + reason;
        return false;
    }
    onDisk_ = memory;
    return true;
}

} // namespace korvel::radio
