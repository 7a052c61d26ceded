// korvel-mktemplate: builds the template data files of Init/ from a readable
// JSON definition, so the shipped binaries are reproducible and never edited by hand.
//   korvel-mktemplate DEFINITION.json OUTDIR
#include "model/ModFreFile.h"
#include "model/ModInitV.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

using namespace korvel;
using Json = nlohmann::json;

namespace {

// Stored frequency digits from "146.52000".
std::string storedFreq(const std::string& display) {
    // Every '.' is dropped and exactly eight characters must remain: "146.52000" gives "14652000",
    // while "146.5" fails. Only the length is checked, not that the characters are digits.
    std::string digits;
    for (char ch : display)
        if (ch != '.') digits.push_back(ch);
    if (digits.size() != 8)
        throw std::runtime_error("frequency must look like 146.52000: " + display);
    return digits;
}

// Only number and rx are required. tx defaults to rx, tones default to "FFFF", and power and
// spacing default to 1. Every channel is marked valid and added to scan.
ChannelRecord channelFrom(const Json& j) {
    ChannelRecord r;
    r.ChannelNumber = j.at("number").get<i16>();
    r.FreDataOK = 1;
    r.RxFreq.set(storedFreq(j.at("rx")));
    r.TxFreq.set(storedFreq(j.value("tx", j.at("rx").get<std::string>())));
    // TxFromRx depends on whether the key is present, not on its value: an explicit tx equal to rx
    // still gives 0.
    r.TxFromRx = j.contains("tx") ? 0 : 1;
    r.DecodeTone.set(j.value("decode", "FFFF"));
    r.EncodeTone.set(j.value("encode", "FFFF"));
    r.TxPower = j.value("power", 1);
    r.ChannelSpacing = j.value("spacing", 1);
    r.ScanAdd = 1;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: korvel-mktemplate DEFINITION.json OUTDIR\n";
        // Exit 2 for wrong usage, 1 for any error inside the run.
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        // Comments are allowed in the definition; a parse error is caught below like any other
        // failure.
        const Json def = Json::parse(in, nullptr, true, /*ignore_comments=*/true);
        const std::string model = def.at("model");
        for (const Json& t : def.at("templates")) {
            ProgramState s;
            s.HomeDir = "/nonexistent"; // the settings of a new document, no template
            s.CurrentModel = model;
            // BandText is filled before SetBandLimits and ResetToDefaults, which both receive the
            // whole state.
            s.BandText = BandTextOf(t.at("band").get<int>());
            SetBandLimits(s);
            ResetToDefaults(s);
            int count = 0;
            for (const Json& ch : t.value("channels", Json::array())) {
                // The check comes before storing, so the first entry past kMaxChannels throws
                // instead of writing out of range.
                if (count == kMaxChannels) throw std::runtime_error("more than 16 channels");
                s.Config.Channels[static_cast<std::size_t>(count++)] = channelFrom(ch);
            }
            // ChannelCount is the number of entries given, not the highest channel number.
            s.Config.ChannelCount = static_cast<i16>(count);
            // Each template is named after the model and band code: model M with band 2 becomes
            // OUTDIR/M_2.dat.
            s.DocumentPath = (std::filesystem::path(argv[2]) /
                              (model + "_" + std::to_string(t.at("band").get<int>()) + ".dat"))
                                 .string();
            const SaveResult r = Save(s);
            // One failed save aborts the rest of the run; templates already saved stay on disk.
            if (!r.ok) throw std::runtime_error("cannot write " + s.DocumentPath + ": " + r.detail);
        }
    } catch (const std::exception& e) {
        std::cerr << "korvel-mktemplate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
