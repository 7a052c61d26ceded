// What the fuzz targets share: a property check and a scratch folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

// A property of a fuzz target: when it does not hold, the input is a finding.
// abort() makes libFuzzer keep the input as a crash artifact and stop.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__,        \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace korvel::fuzz {

// A folder of this process for the files a target writes, removed at exit. On
// a memory file system when there is one: saving flushes every file to the
// disk, which is free there.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string name = (base / "korvel-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        std::atexit([] {
            std::error_code ignore;
            fs::remove_all(ScratchFolder(), ignore);
        });
        return fs::path(name);
    }();
    return folder;
}

} // namespace korvel::fuzz
