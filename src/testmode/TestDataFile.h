// The ".ted" file: 16 signed 16-bit test values, little-endian, as the first 32
// bytes of the file. It rides beside a data file as its sidecar in test mode.
#pragma once

#include "model/RadioConfig.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel {

constexpr std::size_t kTestDataFileSize = 32;
constexpr std::uintmax_t kConfigurationFileSize = 2019;

// Reads the first 32 bytes of the file into `dest`. A missing or unreadable file
// (a FIFO or device included: they are never waited on) leaves `dest` as it
// was; a shorter file reads as if filled up with zeros.
void ReadTestDataFile(const std::filesystem::path& path, TestValues& dest);

enum class TestFileWrite { Written, Failed, RefusedDataFile };

// What a .ted file at `path` is to hold: `source` as the first 32 bytes, then
// the bytes of an existing longer file after its first 32, which stay. A path
// ending in ".dat", or an existing file of exactly the size of a configuration
// file, is refused: a configuration file is never overwritten with test values.
// An existing file that cannot be read fails (its tail could not be kept).
struct TestFileContent {
    TestFileWrite status = TestFileWrite::Failed; // Written: `bytes` may be written
    std::vector<std::uint8_t> bytes;
    std::string why; // the reason of a failure or refusal
};
TestFileContent TestDataFileContent(const std::filesystem::path& path, const TestValues& source);

// Writes the content above whole, through the atomic writer (FileBytes.h).
TestFileWrite WriteTestDataFile(const std::filesystem::path& path, const TestValues& source,
                                std::string* why = nullptr);

// The sidecar of a data file: its path with the extension replaced by ".ted"
// (SidecarPath, model/ModFreFile.h).
std::string TestDataSidecarPath(const std::string& dataPath);

} // namespace korvel
