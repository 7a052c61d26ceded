// The ".ted" file: 16 signed 16-bit test values, little-endian, as the first 32
// bytes of the file. It rides beside a data file as its sidecar in test mode.
#pragma once

#include "model/RadioConfig.h"

#include <filesystem>
#include <string>

namespace korvel {

constexpr std::size_t kTestDataFileSize = 32;
constexpr std::uintmax_t kConfigurationFileSize = 2019;

// Reads the first 32 bytes of the file into `dest`. A missing or unreadable file
// leaves `dest` as it was; a shorter file reads as if filled up with zeros.
void ReadTestDataFile(const std::filesystem::path& path, TestValues& dest);

enum class TestFileWrite { Written, Failed, RefusedDataFile };
// Writes `source` as the first 32 bytes, keeping the bytes of a longer file
// after them. A path ending in ".dat", or an existing file of exactly the size
// of a configuration file, is refused: a configuration file is never
// overwritten with test values. On failure `why` (when given) receives the
// system's reason.
TestFileWrite WriteTestDataFile(const std::filesystem::path& path, const TestValues& source,
                                std::string* why = nullptr);

// The sidecar of a data file: its path with the last four characters replaced
// by ".ted"; empty for a path of three characters or fewer.
std::string TestDataSidecarPath(const std::string& dataPath);

} // namespace korvel
