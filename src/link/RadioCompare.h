// What a radio holds against what a data file says: the comparison behind
// Program > Verify and `korvel-cli verify`.
//
// The file side is what a write of the file would put into the radio, read
// back as a read decodes it (the same slots, the same limits), so only what
// the radio holds differently shows: a text the radio stores shorter, a value
// a read limits, a channel number the image cannot hold never count.
#pragma once

#include "app/LanguageTables.h"
#include "model/ModCodec.h"
#include "model/ProgramState.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel {

// One field in which the radio differs. `field` names it as the JSON dump
// does, list entries by their own numbers ("Channels[ChannelNumber=2].RxFreq",
// "OptionalFeatures.SquelchLevel"); the values are JSON texts ("\"40987500\"",
// "7"), "(none)" where one side has no such entry.
struct FieldDifference {
    std::string field;
    std::string file;
    std::string radio;
    friend bool operator==(const FieldDifference&, const FieldDifference&) = default;
};

// A file that a write would refuse cannot be verified either: the first text
// the radio could not take.
std::optional<EncodeError> WhyCannotVerify(const ProgramState& file);

// Compares the file with `radio`: the state a successful read left, started
// from a copy of `file` (so what the image does not carry is the file's on
// both sides). The model and band are compared as the radio reported them;
// the reset-allowed setting is the radio's own and never counts (a write keeps
// it). In test mode the tuning values count too ("TestData[3]"). The file must
// pass WhyCannotVerify. Empty when the radio holds what the file says.
std::vector<FieldDifference> CompareWithRadio(const ProgramState& file, const ProgramState& radio);

// "Channels[ChannelNumber=2].RxFreq: file "40987500", radio "40987600"".
std::string DifferenceLine(const FieldDifference& d);

// The file's and the radio's value as the Verify window shows them: a text
// without the blanks and NULs that fill it to its field's length
// ("\"DEPOT\"" for "\"DEPOT\\u0000   \""), unless that would make the two
// look alike (then both exactly as stored); anything else as it is.
std::pair<std::string, std::string> ShownValues(const FieldDifference& d);

// The window that lists the differences (FrmVerify).
namespace verify_texts {
inline constexpr TextItem kCaption{"Verify", "校验对讲机数据"};
inline constexpr TextItem kFieldColumn{"Field", "项目"};
inline constexpr TextItem kFileColumn{"In the file", "文件中"};
inline constexpr TextItem kRadioColumn{"In the radio", "对讲机中"};
} // namespace verify_texts

} // namespace korvel
