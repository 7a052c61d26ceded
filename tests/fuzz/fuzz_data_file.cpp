// The data-file loader fed any data file with any option and test-data
// sidecars. Properties: a refused file leaves the document as it was, with the
// message its size and model call for; a loaded one saves and loads again to
// the same configuration, flags and test values, and a second save writes the
// same bytes as the first (a fixed point).
#include "FuzzSupport.h"

#include "model/ModFreFile.h"
#include "testmode/TestDataFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file of `length` bytes, or none for -1.
void putOrRemove(const fs::path& p, FuzzedDataProvider& in, int length) {
    fs::remove(p);
    if (length >= 0) put(p, in.ConsumeBytesAsString(static_cast<std::size_t>(length)));
}

ProgramState withEdits(bool testMode) {
    ProgramState s;
    s.TestModeEnabled = testMode;
    s.Config.ChannelCount = 1;
    s.Config.channel(1).ChannelNumber = 5;
    s.Config.EmbeddedMessage1.set("working copy");
    s.Extra = {1, 0, 1};
    s.TestData.fill(3);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = fuzz::ScratchFolder();
    FuzzedDataProvider in(data, size);
    const bool testMode = in.ConsumeBool();
    const int nvdLength = in.ConsumeBool() ? 6 : in.ConsumeIntegralInRange(-1, 8);
    const int tedLength = in.ConsumeBool() ? 32 : in.ConsumeIntegralInRange(-1, 40);
    const int dataLength = in.ConsumeBool() ? 2019 : in.ConsumeIntegralInRange(0, 2100);
    putOrRemove(folder / "in.NVD", in, nvdLength);
    putOrRemove(folder / "in.ted", in, tedLength);
    putOrRemove(folder / "in.dat", in, dataLength);
    const std::string record = get(folder / "in.dat");

    ProgramState s = withEdits(testMode);
    const ProgramState before = s;
    const LoadResult r = LoadChecked(s, (folder / "in.dat").string());
    if (!r.ok) {
        FUZZ_CHECK(s.Config == before.Config && s.Extra == before.Extra);
        FUZZ_CHECK(s.TestData == before.TestData && s.SavedConfig == before.SavedConfig);
        if (record.size() != 2019)
            FUZZ_CHECK(r.message == Msg::FileVersionError);
        else
            FUZZ_CHECK(r.message == Msg::ModelError);
        return 0;
    }
    FUZZ_CHECK(record.size() == 2019);
    FUZZ_CHECK(r.fileVersion == "V300" || r.fileVersion == "V200");
    FUZZ_CHECK(IsUnchanged(s) && !s.Untitled);
    // A sidecar is used only when it is exactly 6 bytes long.
    if (nvdLength != 6) FUZZ_CHECK(s.Extra == ExtraOptions{});

    s.DocumentPath = (folder / "out.dat").string();
    const SaveResult saved = Save(s);
    FUZZ_CHECK(saved.ok);
    const std::string first = get(folder / "out.dat");
    const std::string firstOptions = get(folder / "out.NVD");
    FUZZ_CHECK(first.size() == 2019 && firstOptions.size() == 6);

    ProgramState back = withEdits(testMode);
    FUZZ_CHECK(LoadChecked(back, s.DocumentPath).ok);
    FUZZ_CHECK(back.Config == s.Config);
    FUZZ_CHECK(back.Extra == s.Extra);
    if (testMode) FUZZ_CHECK(back.TestData == s.TestData);

    back.DocumentPath = (folder / "again.dat").string();
    FUZZ_CHECK(Save(back).ok);
    FUZZ_CHECK(get(folder / "again.dat") == first);
    FUZZ_CHECK(get(folder / "again.NVD") == firstOptions);
    if (testMode)
        FUZZ_CHECK(get(folder / "again.ted").substr(0, 32) ==
                   get(folder / "out.ted").substr(0, 32));
    return 0;
}
