// korvel-cli decode: a 1024-byte radio memory image decoded onto a new
// document, as the end of a read does, and saved as a data file.
#include "Cli.h"

#include "app/NewDocument.h"
#include "link/OperationChecks.h"
#include "model/ModCodec.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <cctype>

namespace korvel::cli {
namespace {

int runDecode(const std::vector<std::string>& raw, Context& ctx);

const Command kDecode{"decode",
                      "decode IMAGE.bin --model T640A|T640B --band 0|1|2 [--firmware V300] -o "
                      "OUT.dat",
                      "decode a radio memory image (as read from a radio of that model and band) "
                      "onto a new document and save it",
                      runDecode};
const Registration reg{kDecode};

int runDecode(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kDecode, raw, {}, {"model", "band", "firmware", "o"});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kDecode, "name one image file");
    const auto out = args->option("o");
    if (!out) return UsageError(ctx, kDecode, "missing -o OUT.dat");
    const auto model = args->option("model");
    if (!model) return UsageError(ctx, kDecode, "missing --model T640A or T640B");
    if (!FileVersionOfModel(*model))
        return UsageError(ctx, kDecode, "--model must be T640A or T640B, not '" + *model + "'");
    const auto band = args->option("band");
    if (!band) return UsageError(ctx, kDecode, "missing --band 0, 1 or 2");
    if (*band != "0" && *band != "1" && *band != "2")
        return UsageError(ctx, kDecode, "--band must be 0, 1 or 2, not '" + *band + "'");
    // A firmware version is a letter and three digits, as the radio reports it.
    const std::string firmware = args->option("firmware").value_or("V300");
    const bool firmwareOk =
        firmware.size() == 4 && std::isalpha(static_cast<unsigned char>(firmware[0])) &&
        std::all_of(firmware.begin() + 1, firmware.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (!firmwareOk)
        return UsageError(ctx, kDecode,
                          "--firmware takes a letter and three digits, such as V300, not '" +
                              firmware + "'");

    const std::string& in = args->positional().front();
    ProgramState s = StartupState(ctx);
    NewDocumentForBand(s, (*band)[0] - '0');
    std::string why;
    switch (ReadExact(in, s.Image, &why)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::WrongSize:
        return Fail(ctx, kDecode.name, "cannot decode " + in + ": an image is exactly 1024 bytes",
                    kFileError);
    case ReadStatus::Missing:
        return Fail(ctx, kDecode.name, "cannot read " + in + ": no such file", kFileError);
    case ReadStatus::IoError: // the reader's own reason: a folder, a FIFO, a device, a loop
        return Fail(ctx, kDecode.name, "cannot read " + in + ": " + why, kFileError);
    }
    // The model as a read leaves it: the identification checks count a T640B
    // radio as a T640A.
    s.Ident = {NormaliseModelCode(*model), static_cast<i16>((*band)[0] - '0'), firmware, 0, 0};
    DecodeConfig(s);
    return SaveDataFile(ctx, kDecode.name, s, *out) ? kOk : kFileError;
}

} // namespace
} // namespace korvel::cli
