// korvel-cli encode: the 1024-byte radio memory image of a data file, as a
// write would send it.
#include "Cli.h"

#include "model/ModCodec.h"
#include "model/ModFreFile.h"

namespace korvel::cli {
namespace {

int runEncode(const std::vector<std::string>& raw, Context& ctx);

// Registered under "encode", needing exactly one data file and -o.
const Command kEncode{
    "encode", "encode FILE.dat -o IMAGE.bin",
    "write the radio memory image of a data file (1024 bytes): addresses 0..511 start as 0xFF and "
    "512..1023 as 0, then the file is encoded over them. `korvel-cli write` sends this image's "
    "0..431 and 512..927; the program's write after a read of a radio sends, at 512..927, the "
    "radio's own bytes wherever the file puts nothing (unused autodial memories, 800..863, "
    "905..911, 922..927)",
    runEncode};
const Registration reg{kEncode};

int runEncode(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kEncode, raw, {}, {"o"});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kEncode, "name one data file");
    const auto out = args->option("o");
    if (!out) return UsageError(ctx, kEncode, "missing -o IMAGE.bin");

    // Loaded as File > Open does, so the model and band are the file's.
    ProgramState s = StartupState(ctx);
    const std::string& in = args->positional().front();
    if (!LoadDataFile(ctx, kEncode.name, s, in)) return kFileError;

    // The fill comes before EncodeConfig, so every byte the encoder leaves alone keeps these
    // values in the output. With img::LowerHalfEnd as the split, that is 0xFF below it and 0 from
    // it on.
    std::fill_n(s.Image.begin(), img::LowerHalfEnd, std::uint8_t{0xFF});
    std::fill(s.Image.begin() + img::LowerHalfEnd, s.Image.end(), std::uint8_t{0});
    // On an encoding problem, nothing is written and the problem's message is flattened to one
    // escaped line.
    if (const auto bad = EncodeConfig(s)) {
        return Fail(ctx, kEncode.name,
                    "cannot encode " + in + ": " + MessageLine(EncodeErrorMessage(*bad)),
                    kFileError);
    }
    std::string why;
    // On failure, `why` holds the writer's reason, printed after the output path.
    if (!WriteFileAtomically(*out, s.Image, &why))
        return Fail(ctx, kEncode.name, "cannot write " + *out + ": " + why, kFileError);
    return kOk;
}

} // namespace
} // namespace korvel::cli
