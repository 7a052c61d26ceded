#include "RadioDevice.h"

#include "app/NewDocument.h"
#include "link/Packets.h"
#include "model/ModCodec.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace korvel::radio {

namespace {

link::VirtualRadioOptions radioOptions(const RadioOptions& o) {
    link::VirtualRadioOptions r;
    r.model = o.model;
    r.band = o.band;
    r.firmware = o.firmware;
    r.stunned = o.stunned;
    r.killed = o.killed;
    return r;
}

// The radio's memory as a factory would leave it for the band: the default
// configuration of a new document in the ranges a write fills, the radio's
// own identification and information (already in `memory`) everywhere else.
void fillWithDefaultConfiguration(RadioImage& memory, int band, const std::filesystem::path& home) {
    ProgramState s;
    s.HomeDir = home;
    NewDocumentForBand(s, band);
    s.Image = memory;
    if (EncodeConfig(s)) return; // the templates hold nothing that cannot be encoded
    for (std::size_t at = 0; at < img::TransferEnd; ++at) {
        const bool radioOwn = at >= img::IdentBlock && at < img::LowerHalfEnd;
        if (!radioOwn) memory[at] = s.Image[at];
    }
}

} // namespace

RadioDevice::RadioDevice(const RadioOptions& options)
    : options_(options), radio_(radioOptions(options)), store_(options.image) {
    radio_.silent = options.silent;
    radio_.noEndAck = options.noEndAck;
    radio_.fault = [this](const link::Request& r) {
        const long n = static_cast<long>(r.index);
        if (options_.dropReplies.count(n)) return link::Fault::Drop;
        if (options_.garbleReplies.count(n)) return link::Fault::Garble;
        if (options_.truncateReplies.count(n)) return link::Fault::Truncate;
        if (options_.extraReplies.count(n)) return link::Fault::Extra;
        return link::Fault::None;
    };
}

bool RadioDevice::Prepare(const std::filesystem::path& home, std::string* why) {
    switch (store_.Load(radio_.memory(), why)) {
    case ImageStore::LoadStatus::Failed:
        return false;
    case ImageStore::LoadStatus::Missing:
        fillWithDefaultConfiguration(radio_.memory(), options_.band, home);
        break;
    case ImageStore::LoadStatus::Loaded:
        break;
    }
    if (options_.password) radio_.setPassword(*options_.password);
    return Save(why);
}

bool RadioDevice::Save(std::string* why) {
    return store_.SaveIfChanged(radio_.memory(), why);
}

std::vector<std::uint8_t> RadioDevice::OnByte(std::uint8_t byte) {
    const std::uint8_t in[1] = {byte};
    std::vector<std::uint8_t> reply = radio_.receive(in);
    const auto& requests = radio_.requests();
    if (requests.size() == requestsSeen_) return reply;
    requestsSeen_ = requests.size();
    const link::Request& r = requests.back();
    if (options_.verbose) log(r, reply);
    // The memory goes to disk once a write has moved past its blocks (at a
    // segment mark, the end packet, or the next session), not after each
    // block: a crash loses at most the blocks of an unfinished segment and
    // never leaves a torn file.
    if (r.kind != link::RequestKind::Write) {
        std::string why;
        if (!Save(&why)) std::fprintf(stderr, "korvel-radio: %s\n", why.c_str());
    }
    return reply;
}

void RadioDevice::log(const link::Request& r, const std::vector<std::uint8_t>& reply) const {
    std::string line = "#" + std::to_string(r.index) + " " + link::RequestKindName(r.kind);
    if (r.kind == link::RequestKind::Read || r.kind == link::RequestKind::Write) {
        char address[16];
        std::snprintf(address, sizeof address, " %04X", static_cast<unsigned>(r.address));
        line += address;
    }
    if (r.kind == link::RequestKind::SegmentMark) line += " " + std::to_string(r.length);
    line += " ->";
    if (reply.empty()) line += " (no reply)";
    // The radio's password stays out of the log as it stays out of the program's traces.
    if (!reply.empty())
        line +=
            " " + link::TraceHex(std::span(reply).first(std::min<std::size_t>(reply.size(), 20)));
    std::fprintf(stderr, "korvel-radio: %s\n", line.c_str());
}

} // namespace korvel::radio
