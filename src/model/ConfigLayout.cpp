/*
 * Converts a RadioConfig to and from its fixed byte record by running the shared field list with a
 * Reader or a Writer. Both only move words, dwords and texts at the given absolute offsets. The
 * static assertions check that each list's slots end exactly where the next member begins. The
 * option sidecar is packed directly as three little-endian words.
 */
#include "model/ConfigLayout.h"
#include "model/ConfigFields.h"

#include <cassert>
#include <type_traits>

namespace korvel {
namespace {

// One field list serves both directions: a Reader fills the record from the
// bytes, a Writer puts the record into the bytes. Both ignore the structure.
struct Flat {
    // Offsets are absolute, so the structure hooks have nothing to do.
    void enter(const char*) const {}
    void leave() const {}
    void enterList(const char*) const {}
    void leaveList() const {}
    void enterItem(std::size_t) const {}
    void leaveItem() const {}
};
struct Reader : Flat {
    ConstBytes b;
    explicit Reader(ConstBytes bytes) : b(bytes) {}
    void word(const char*, std::size_t at, i16& v) const { v = le16(b, at); }
    void dword(const char*, std::size_t at, i32& v) const { v = le32(b, at); }
    template <std::size_t N> void text(const char*, std::size_t at, FixedText<N>& t) const {
        t.readFrom(b, at);
    }
};
struct Writer : Flat {
    Bytes b;
    explicit Writer(Bytes bytes) : b(bytes) {}
    void word(const char*, std::size_t at, const i16& v) const { putLe16(b, at, v); }
    void dword(const char*, std::size_t at, const i32& v) const { putLe32(b, at, v); }
    template <std::size_t N> void text(const char*, std::size_t at, const FixedText<N>& t) const {
        t.writeTo(b, at);
    }
};

// For 2 + 62 × kMaxChannels to equal 994, there must be sixteen channels. The next assertions
// likewise need 16 autodial entries (1247 + 288 = 1535), 16 test frequencies (1537 + 352 = 1889)
// and 8 fleets (1955 + 64 = 2019).
static_assert(layout::Channels + layout::ChannelSize * kMaxChannels == layout::ModelInfo);
static_assert(layout::AutodialList + layout::AutodialSize * kMaxAutodial ==
              layout::TestFrequencyCount);
static_assert(layout::TestFrequencies + layout::TestFrequencySize * kMaxTestFrequencies ==
              layout::EmbeddedMessage1);
static_assert(layout::FleetList + layout::FleetSize * kMaxFleets == layout::kRecordSize);

} // namespace

ConfigBytes PackConfig(const RadioConfig& c) {
    // Starts zeroed, so any byte that no field writes stays 0.
    ConfigBytes out{};
    fields::config(Writer{out}, c);
    return out;
}

RadioConfig UnpackConfig(ConstBytes record) {
    // The size check disappears in builds with NDEBUG.
    assert(record.size() == layout::kRecordSize);
    RadioConfig c;
    fields::config(Reader{record}, c);
    return c;
}

SidecarBytes PackExtraOptions(const ExtraOptions& x) {
    SidecarBytes out{};
    putLe16(out, layout::sidecar::AlertUnlocked, x.AlertUnlocked);
    putLe16(out, layout::sidecar::FunctionUnlocked, x.FunctionUnlocked);
    putLe16(out, layout::sidecar::BandExtension, x.BandExtension);
    return out;
}

ExtraOptions UnpackExtraOptions(ConstBytes record) {
    assert(record.size() == layout::kSidecarSize);
    // The three values are matched to ExtraOptions' members by position, in the order
    // AlertUnlocked, FunctionUnlocked, BandExtension.
    return {le16(record, layout::sidecar::AlertUnlocked),
            le16(record, layout::sidecar::FunctionUnlocked),
            le16(record, layout::sidecar::BandExtension)};
}

} // namespace korvel
