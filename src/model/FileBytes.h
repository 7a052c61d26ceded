// Whole small files in and out: the data files, sidecars, settings records and
// radio images are all read and written through these.
#pragma once

#include "model/ByteField.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace korvel {

// Reads a whole file when it is exactly `out.size()` bytes long.
enum class ReadStatus { Ok, Missing, WrongSize, IoError };
ReadStatus ReadExact(const std::filesystem::path& path, std::span<std::uint8_t> out);

// Reads the first `out.size()` bytes of a file, or fewer when it is shorter
// (the rest of `out` is left as it was). Returns how many bytes were read;
// nothing when the file cannot be opened or read.
std::optional<std::size_t> ReadFilePrefix(const std::filesystem::path& path,
                                          std::span<std::uint8_t> out);

// The whole file as bytes in a string; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Why a file cannot be written at `path` before anything is tried: the name
// is a folder, its folder does not exist, or the folder takes no new file (no
// permission, a read-only file system). Nothing when it looks writable.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& path);

// Writes a file whole: into a temporary file in the same folder, then renamed
// over the target, so a failure never leaves a half-written file behind.
// On failure `why` (when given) receives the system's reason.
bool WriteFileAtomically(const std::filesystem::path& path, ConstBytes bytes,
                         std::string* why = nullptr);

} // namespace korvel
