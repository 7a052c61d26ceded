// A small configuration for the link's tests and fuzzer (no test framework
// needed).
#pragma once

#include "model/ProgramState.h"

#include <string>

namespace korvel::testing {

// A configuration with a few channels that a radio of band 2 takes.
inline void FillSmallConfig(ProgramState& s, int channels = 3) {
    RadioConfig& c = s.Config;
    c.ChannelCount = 0;
    for (int n = 1; n <= channels; ++n) {
        ChannelRecord& ch = c.channel(++c.ChannelCount);
        ch = {};
        ch.ChannelNumber = static_cast<i16>(n);
        ch.FreDataOK = 1;
        ch.RxFreq.set("4351" + std::to_string(n) + "500");
        ch.TxFreq.set("FFFFFFFF");
        ch.DecodeTone.set("FFFF");
        ch.EncodeTone.set("0108");
        ch.TxPower = 1;
        ch.ScanAdd = 1;
    }
    c.Scan.PriorityChannel.fill(255);
    c.Dtmf.SelfId.set("123", true);
    c.EmbeddedMessage1.set("HELLO", true);
    c.EmbeddedMessage2.set("");
    c.Options.ResetAllowed = 0;
}

} // namespace korvel::testing
