#include "testmode/TestDataFile.h"

#include "model/FileBytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace korvel {

void ReadTestDataFile(const std::filesystem::path& path, TestValues& dest) {
    std::array<std::uint8_t, kTestDataFileSize> raw{};
    if (!ReadFilePrefix(path, raw)) return;
    for (std::size_t i = 0; i < dest.size(); ++i)
        dest[i] = le16(raw, 2 * i);
}

TestFileWrite WriteTestDataFile(const std::filesystem::path& path, const TestValues& source,
                                std::string* why) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".dat") return TestFileWrite::RefusedDataFile;
    // A configuration file under another name is known by its size.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) == kConfigurationFileSize && !ec)
        return TestFileWrite::RefusedDataFile;

    std::array<std::uint8_t, kTestDataFileSize> raw{};
    for (std::size_t i = 0; i < source.size(); ++i)
        putLe16(raw, 2 * i, source[i]);

    // Open for update so that bytes after the first 32 of a longer file stay.
    const auto failed = [&] {
        const int err = errno;
        if (why)
            *why = WhyNotWritable(path).value_or(err ? std::strerror(err)
                                                     : "the file cannot be written");
        return TestFileWrite::Failed;
    };
    errno = 0;
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) f.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!f) return failed();
    f.seekp(0);
    f.write(reinterpret_cast<const char*>(raw.data()), raw.size());
    f.flush();
    return f ? TestFileWrite::Written : failed();
}

std::string TestDataSidecarPath(const std::string& dataPath) {
    if (dataPath.size() <= 3) return {};
    return dataPath.substr(0, dataPath.size() - 4) + ".ted";
}

} // namespace korvel
