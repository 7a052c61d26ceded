/*
 * Reads and writes .ted files of test values. Reading fills the values from the first 32 bytes as
 * little-endian 16-bit words. Writing first builds the whole new content, after checking the path
 * and any existing file, and only then hands it to the atomic writer. A refused or unreadable
 * target therefore reaches no write call.
 */
#include "testmode/TestDataFile.h"

#include "model/FileBytes.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace korvel {

void ReadTestDataFile(const std::filesystem::path& path, TestValues& dest) {
    std::array<std::uint8_t, kTestDataFileSize> raw{};
    if (!ReadFilePrefix(path, raw)) return;
    for (std::size_t i = 0; i < dest.size(); ++i)
        dest[i] = le16(raw, 2 * i);
}

TestFileContent TestDataFileContent(const std::filesystem::path& path, const TestValues& source) {
    TestFileContent out;
    std::string ext = path.extension().string();
    // Lower-casing the extension makes ".DAT" and ".Dat" refused as well as ".dat".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string refused = "a configuration file is never overwritten with test values";
    if (ext == ".dat") {
        out.status = TestFileWrite::RefusedDataFile;
        out.why = refused;
        return out;
    }
    std::string old;
    // The existing file is read before anything is built, because its size decides refusal and its
    // tail must be kept.
    if (!ReadFileIfAny(path, old, &out.why)) return out;
    // A configuration file under another name is known by its size.
    if (old.size() == kConfigurationFileSize) {
        out.status = TestFileWrite::RefusedDataFile;
        out.why = refused;
        return out;
    }
    // Example: an existing 40-byte file keeps size 40, with bytes 32..39 as they were and the
    // first 32 replaced. A 10-byte file grows to 32.
    out.bytes.resize(std::max<std::size_t>(kTestDataFileSize, old.size()));
    std::copy(old.begin(), old.end(), out.bytes.begin());
    for (std::size_t i = 0; i < source.size(); ++i)
        putLe16(out.bytes, 2 * i, source[i]);
    out.status = TestFileWrite::Written;
    out.why.clear();
    return out;
}

TestFileWrite WriteTestDataFile(const std::filesystem::path& path, const TestValues& source,
                                std::string* why) {
    TestFileContent content = TestDataFileContent(path, source);
    // The atomic write is attempted only for content marked Written; refusals and read failures
    // pass their status and reason straight through.
    if (content.status == TestFileWrite::Written &&
        !WriteFileAtomically(path, content.bytes, &content.why))
        content.status = TestFileWrite::Failed;
    if (why) *why = content.why;
    return content.status;
}

std::string TestDataSidecarPath(const std::string& dataPath) {
    return SidecarPath(dataPath, ".ted");
}

} // namespace korvel
