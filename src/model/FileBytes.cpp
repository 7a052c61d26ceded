#include "model/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace korvel {

namespace fs = std::filesystem;

ReadStatus ReadExact(const fs::path& path, std::span<std::uint8_t> out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return ReadStatus::Missing;
    const auto size = fs::file_size(path, ec);
    if (ec) return ReadStatus::IoError;
    if (size != out.size()) return ReadStatus::WrongSize;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadStatus::IoError;
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return in.gcount() == static_cast<std::streamsize>(out.size()) ? ReadStatus::Ok
                                                                   : ReadStatus::IoError;
}

std::optional<std::size_t> ReadFilePrefix(const fs::path& path, std::span<std::uint8_t> out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.bad()) return std::nullopt;
    return static_cast<std::size_t>(in.gcount());
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}
} // namespace

std::optional<std::string> WhyNotWritable(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    const fs::path dir = folderOf(path);
    if (!fs::is_directory(dir, ec)) return "the folder " + dir.string() + " does not exist";
    // The new file is made in the folder: it must take one (a read-only file
    // system refuses even root).
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot write in " + dir.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

bool WriteFileAtomically(const fs::path& path, ConstBytes bytes, std::string* why) {
    auto fail = [&](const std::string& reason, const fs::path& tmp) {
        if (why) *why = reason;
        std::error_code ignore;
        if (!tmp.empty()) fs::remove(tmp, ignore);
        return false;
    };
    if (auto reason = WhyNotWritable(path)) return fail(*reason, {});
    const fs::path dir = folderOf(path);
    std::error_code ec;
    std::random_device rd;
    const fs::path tmp =
        dir / ("." + path.filename().string() + ".tmp" + std::to_string(rd() & 0xFFFFFF));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail("cannot create a file in " + dir.string() + ": " + std::strerror(errno),
                        {});
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return fail(std::string("write failed: ") + std::strerror(errno), tmp);
    }
    fs::rename(tmp, path, ec);
    if (ec) return fail("cannot replace the file: " + ec.message(), tmp);
    return true;
}

} // namespace korvel
