// Whole small files in and out: the data files, sidecars, settings records,
// ini files, tables and radio images are all read and written through these.
//
// Reading takes regular files only, and opening one can never block: a FIFO
// or a device in place of a file (named like a sidecar, a settings file or the
// test-mode marker) is refused with a reason instead of hanging the program.
//
// Writing replaces a file whole and only ever a regular file: the new content
// goes into a temporary file in the target's folder, is flushed to the disk,
// and is renamed over the target. A symbolic link is written through (the file
// it leads to is replaced, the link stays); a folder, FIFO, device or socket in
// the way is refused. The replaced file's permissions (and, where allowed, its
// owner) are kept, so a data file of mode 0600 stays private.
#pragma once

#include "model/ByteField.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace korvel {

// Reads a whole file when it is exactly `out.size()` bytes long. Missing: no
// file of that name (a dangling symbolic link included). A folder, FIFO or
// device is an IoError. `why` (when given) receives the reason of a failure.
enum class ReadStatus { Ok, Missing, WrongSize, IoError };
ReadStatus ReadExact(const std::filesystem::path& path, std::span<std::uint8_t> out,
                     std::string* why = nullptr);

// Reads the first `out.size()` bytes of a file, or fewer when it is shorter
// (the rest of `out` is left as it was). Returns how many bytes were read;
// nothing when the file cannot be opened or read.
std::optional<std::size_t> ReadFilePrefix(const std::filesystem::path& path,
                                          std::span<std::uint8_t> out, std::string* why = nullptr);

// The largest file ReadWholeFile takes: far above any ini file or table of
// the program, far below what would hurt to hold in memory.
constexpr std::uintmax_t kMaxWholeFile = 4 * 1024 * 1024;

// The whole file as bytes in `out`: Ok, Missing (no file of that name) or
// IoError (with the reason in `why`); WrongSize when it exceeds kMaxWholeFile.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out,
                         std::string* why = nullptr);
// The same, nothing on any failure.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// The whole file, or an empty `out` when there is no file of that name; false
// (with the reason in `why`) only for a file that exists but cannot be read,
// which a writer that keeps part of the old content must then leave alone.
bool ReadFileIfAny(const std::filesystem::path& path, std::string& out, std::string* why = nullptr);

// Why a file cannot be written at `path` before anything is tried: a folder,
// FIFO, device or socket in the way (also at the end of a symbolic link), a
// chain of links that does not end, a folder that does not exist or that takes
// no new file (no permission, a read-only file system). Nothing when it looks
// writable.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& path);

// Writes a file whole, as described at the top. On failure `why` (when given)
// receives the reason and the old file is as it was.
bool WriteFileAtomically(const std::filesystem::path& path, ConstBytes bytes,
                         std::string* why = nullptr);

// Several files that belong together (a data file and its sidecars): either
// all of them are replaced or none is. Every new content is written and
// flushed first; then the files are renamed into place in the order given, and
// should a rename fail, the files already replaced get their old content back.
// Put the most important file last: it is the one never replaced in vain.
struct FileWrite {
    std::filesystem::path path;
    ConstBytes bytes;
};
struct WriteFailure {
    std::size_t file = 0; // index of the file that could not be written
    std::string reason;
};
std::optional<WriteFailure> WriteFilesTogether(std::span<const FileWrite> files);

} // namespace korvel
