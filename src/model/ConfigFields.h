// The field list of the stored configuration record, written once and walked
// by visitors: the binary reader and writer, the JSON dump and the field
// comparison all use it, so the order, offsets and names live in one place.
//
// A visitor provides
//   word(name, offset, i16&), dword(name, offset, i32&), text(name, offset, FixedText<N>&)
//   enter(name) / leave()            a nested record
//   enterList(name) / leaveList()    a list of slots
//   enterItem(index) / leaveItem()   one slot of a list (index 0-based)
// (with const references when it only reads the record).
#pragma once

#include "model/ConfigLayout.h"

namespace korvel::fields {

// Walks one channel entry in stored order. Every offset is relative to `at`, the entry's first
// byte, so the caller picks the slot. R is deduced as a const type when the visitor only reads the
// record, so one body serves unpacking, packing and the JSON dump alike. Call2, the last field,
// sits at 60 and ends at 62, the full ChannelSize.
template <typename Io, typename R> void channel(const Io& io, std::size_t at, R& r) {
    using namespace layout::ch;
    io.word("ChannelNumber", at + ChannelNumber, r.ChannelNumber);
    io.word("FreDataOK", at + FreDataOK, r.FreDataOK);
    // The offsets leave 8 bytes for each frequency text: RxFreq takes 4..12 and TxFreq takes
    // 12..20.
    io.text("RxFreq", at + RxFreq, r.RxFreq);
    io.text("TxFreq", at + TxFreq, r.TxFreq);
    io.word("SpareOption0", at + SpareOption0, r.SpareOption0);
    io.word("TxFromRx", at + TxFromRx, r.TxFromRx);
    io.text("DecodeTone", at + DecodeTone, r.DecodeTone);
    io.text("EncodeTone", at + EncodeTone, r.EncodeTone);
    io.word("SpUnmute", at + SpUnmute, r.SpUnmute);
    io.word("TxPower", at + TxPower, r.TxPower);
    io.word("ChannelSpacing", at + ChannelSpacing, r.ChannelSpacing);
    io.word("BusyLockout", at + BusyLockout, r.BusyLockout);
    io.word("PttId", at + PttId, r.PttId);
    io.word("AutodialMemory", at + AutodialMemory, r.AutodialMemory);
    io.word("SpareOption1", at + SpareOption1, r.SpareOption1);
    io.word("ScanAdd", at + ScanAdd, r.ScanAdd);
    io.word("SpareOption2", at + SpareOption2, r.SpareOption2);
    io.word("Reverse", at + Reverse, r.Reverse);
    io.word("TalkAround", at + TalkAround, r.TalkAround);
    io.word("OptSignal", at + OptSignal, r.OptSignal);
    io.word("SignalRelation", at + SignalRelation, r.SignalRelation);
    io.word("Call1", at + Call1, r.Call1);
    io.word("Call2", at + Call2, r.Call2);
}

// Walks the optional-feature block as two runs of consecutive 16-bit words, one on each side of
// the two code texts. Each word's offset is its run's start plus twice its position. For example,
// PttIdMode, the eleventh word, sits at FirstWords + 20 and ends at 22, where BotCode begins.
// ResetAllowed sits at LastWords + 24 = 78 and ends at 80, the block's length (1081 − 1001).
template <typename Io, typename R> void options(const Io& io, std::size_t at, R& o) {
    using namespace layout::opt;
    // TotTime .. PttIdMode: eleven words from FirstWords.
    io.word("TotTime", at + FirstWords + 0, o.TotTime);
    io.word("TotWarning", at + FirstWords + 2, o.TotWarning);
    io.word("SquelchLevel", at + FirstWords + 4, o.SquelchLevel);
    io.word("MicSensitivity", at + FirstWords + 6, o.MicSensitivity);
    io.word("VoicePrompt", at + FirstWords + 8, o.VoicePrompt);
    io.word("BatterySave", at + FirstWords + 10, o.BatterySave);
    io.word("Beep", at + FirstWords + 12, o.Beep);
    io.word("ScramblerActivation", at + FirstWords + 14, o.ScramblerActivation);
    io.word("ScramblerBackup", at + FirstWords + 16, o.ScramblerBackup);
    io.word("PttIdType", at + FirstWords + 18, o.PttIdType);
    io.word("PttIdMode", at + FirstWords + 20, o.PttIdMode);
    // BotCode and EotCode take 16 bytes each (22..38 and 38..54), which is why the second run of
    // words starts at 54.
    io.text("BotCode", at + BotCode, o.BotCode);
    io.text("EotCode", at + EotCode, o.EotCode);
    // VoxFunction .. ResetAllowed: thirteen words from LastWords.
    io.word("VoxFunction", at + LastWords + 0, o.VoxFunction);
    io.word("VoxLevel", at + LastWords + 2, o.VoxLevel);
    io.word("VoxDelay", at + LastWords + 4, o.VoxDelay);
    io.word("CancelOperation", at + LastWords + 6, o.CancelOperation);
    io.word("VoxProceedTone", at + LastWords + 8, o.VoxProceedTone);
    io.word("FrequencyShow", at + LastWords + 10, o.FrequencyShow);
    io.word("CloneMode", at + LastWords + 12, o.CloneMode);
    io.word("NoSignalTailElimination", at + LastWords + 14, o.NoSignalTailElimination);
    io.word("TailEliminationType", at + LastWords + 16, o.TailEliminationType);
    io.word("CallResponse", at + LastWords + 18, o.CallResponse);
    io.word("Compander", at + LastWords + 20, o.Compander);
    io.word("MicNoiseReduction", at + LastWords + 22, o.MicNoiseReduction);
    io.word("ResetAllowed", at + LastWords + 24, o.ResetAllowed);
}

// Four key words at 0, 2, 4 and 6 fill the 8 bytes before ScanSettings.
template <typename Io, typename R> void keyAssignment(const Io& io, std::size_t at, R& k) {
    using namespace layout::keys;
    io.word("KeyPf1", at + KeyPf1, k.KeyPf1);
    io.word("KeyPf2", at + KeyPf2, k.KeyPf2);
    io.word("KeyPf1Long", at + KeyPf1Long, k.KeyPf1Long);
    io.word("KeyPf2Long", at + KeyPf2Long, k.KeyPf2Long);
}

// The priority-channel list takes its length from the record's own array, not from a count field,
// so every slot is visited each time.
template <typename Io, typename R> void scan(const Io& io, std::size_t at, R& s) {
    using namespace layout::scan;
    io.word("PriorityMode", at + PriorityMode, s.PriorityMode);
    // Each item holds one field with the same name as the list itself. The JSON builder relies on
    // that match to turn the list into a plain array of numbers, so renaming either one breaks it.
    io.enterList("PriorityChannel");
    for (std::size_t g = 0; g < s.PriorityChannel.size(); ++g) {
        io.enterItem(g);
        // Slots are packed words, so slot g is at PriorityChannel + 2g. In a block at 1089, slot 3
        // is at 1089 + 2 + 6 = 1097. The layout leaves 16 bytes (2..18), room for eight slots.
        io.word("PriorityChannel", at + PriorityChannel + 2 * g, s.PriorityChannel[g]);
        io.leaveItem();
    }
    io.leaveList();
    io.word("LookBackTimeA", at + LookBackTimeA, s.LookBackTimeA);
    io.word("LookBackTimeB", at + LookBackTimeB, s.LookBackTimeB);
    io.word("RevertChannel", at + RevertChannel, s.RevertChannel);
    io.word("DropoutDelayTime", at + DropoutDelayTime, s.DropoutDelayTime);
    io.word("TxDwellTime", at + TxDwellTime, s.TxDwellTime);
}

// Text widths follow from the next offset: SelfId and DecodeStunCode take 10 bytes each, and the
// four codes from DtmfBotCode on take 16 bytes each, with KillCode ending at 110.
template <typename Io, typename R> void dtmf(const Io& io, std::size_t at, R& d) {
    using namespace layout::dtmf;
    io.word("DtmfSpeed", at + DtmfSpeed, d.DtmfSpeed);
    io.word("FirstDigitTime", at + FirstDigitTime, d.FirstDigitTime);
    io.word("FirstDigitDelay", at + FirstDigitDelay, d.FirstDigitDelay);
    io.word("StarHashTone", at + StarHashTone, d.StarHashTone);
    io.word("DCodeAssignment", at + DCodeAssignment, d.DCodeAssignment);
    io.word("DtmfSideTone", at + DtmfSideTone, d.DtmfSideTone);
    io.text("SelfId", at + SelfId, d.SelfId);
    io.word("GroupCode", at + GroupCode, d.GroupCode);
    io.word("AutoResetTimer", at + AutoResetTimer, d.AutoResetTimer);
    io.word("CallAlert", at + CallAlert, d.CallAlert);
    io.word("DecodingResponse", at + DecodingResponse, d.DecodingResponse);
    io.word("ClearToTranspond", at + ClearToTranspond, d.ClearToTranspond);
    io.text("DecodeStunCode", at + DecodeStunCode, d.DecodeStunCode);
    io.word("StunType", at + StunType, d.StunType);
    io.word("DtmfPttId", at + DtmfPttId, d.DtmfPttId);
    io.text("DtmfBotCode", at + DtmfBotCode, d.DtmfBotCode);
    io.text("DtmfEotCode", at + DtmfEotCode, d.DtmfEotCode);
    io.text("StunCode", at + StunCode, d.StunCode);
    io.text("KillCode", at + KillCode, d.KillCode);
}

// OwnId, TxModulationDelay and MessageModeTimer are 32-bit values of four bytes each. That is why
// BaudRate follows OwnId at 6, and PttIdSideTone lands at 16 after two dwords in a row.
template <typename Io, typename R> void fleetSync(const Io& io, std::size_t at, R& f) {
    using namespace layout::fleetsync;
    io.word("OwnFleet", at + OwnFleet, f.OwnFleet);
    io.dword("OwnId", at + OwnId, f.OwnId);
    io.word("BaudRate", at + BaudRate, f.BaudRate);
    io.dword("TxModulationDelay", at + TxModulationDelay, f.TxModulationDelay);
    io.dword("MessageModeTimer", at + MessageModeTimer, f.MessageModeTimer);
    io.word("PttIdSideTone", at + PttIdSideTone, f.PttIdSideTone);
}

// Visits one slot of a list as a nested item.
template <typename Io, typename Fn>
void slots(const Io& io, const char* name, std::size_t n, Fn fn) {
    // The enter and leave calls must stay paired and nested. The JSON builder keeps a stack of
    // open nodes and pops one per leave, while the binary visitors ignore these calls.
    io.enterList(name);
    for (std::size_t i = 0; i < n; ++i) {
        io.enterItem(i);
        // fn gets only the 0-based index and computes its own absolute offset as base + size ×
        // index.
        fn(i);
        io.leaveItem();
    }
    io.leaveList();
}

// Brackets fn in enter/leave so that visitors tracking structure see a nested record. Offsets
// passed inside stay absolute; the nesting changes names only.
template <typename Io, typename R> void record(const Io& io, const char* name, R fn) {
    io.enter(name);
    fn();
    io.leave();
}

// Walks the whole record, member by member, in stored order. Each count is handled as a plain word
// before its list, and every list is walked to its full array size whatever the count says.
// Dropping unused slots is left to the caller, as ConfigToJson does.
template <typename Io, typename C> void config(const Io& io, C& c) {
    namespace L = layout;
    io.word("ChannelCount", L::ChannelCount, c.ChannelCount);
    // Channel i starts at 2 + 62i, so channel 2 is at 126 and the last of sixteen is at 932.
    slots(io, "Channels", c.Channels.size(),
          [&](std::size_t i) { channel(io, L::Channels + L::ChannelSize * i, c.Channels[i]); });
    // Model info has no helper of its own: a 5-byte ModelCode text, then BandCode at 5, seven
    // bytes in all.
    record(io, "ModelInfo", [&] {
        io.text("ModelCode", L::ModelInfo + L::model::ModelCode, c.Model.ModelCode);
        io.word("BandCode", L::ModelInfo + L::model::BandCode, c.Model.BandCode);
    });
    record(io, "OptionalFeatures", [&] { options(io, L::OptionalFeatures, c.Options); });
    record(io, "KeyAssignment", [&] { keyAssignment(io, L::KeyAssignment, c.Keys); });
    record(io, "ScanSettings", [&] { scan(io, L::ScanSettings, c.Scan); });
    record(io, "DtmfSettings", [&] { dtmf(io, L::DtmfSettings, c.Dtmf); });
    record(io, "FleetSyncSettings", [&] { fleetSync(io, L::FleetSyncSettings, c.FleetSync); });
    io.word("AutodialCount", L::AutodialCount, c.AutodialCount);
    slots(io, "AutodialList", c.AutodialList.size(), [&](std::size_t i) {
        // Entry i starts at 1247 + 18i, so entry 1 is at 1265 and its Code text is at 1267.
        const std::size_t at = L::AutodialList + L::AutodialSize * i;
        io.word("Number", at + L::autodial::Number, c.AutodialList[i].Number);
        io.text("Code", at + L::autodial::Code, c.AutodialList[i].Code);
    });
    io.word("TestFrequencyCount", L::TestFrequencyCount, c.TestFrequencyCount);
    slots(io, "TestFrequencies", c.TestFrequencies.size(), [&](std::size_t i) {
        // Entry i is at 1537 + 22i, so entry 1's RxFreq text is at 1559 + 2 = 1561.
        const std::size_t at = L::TestFrequencies + L::TestFrequencySize * i;
        auto& t = c.TestFrequencies[i];
        io.word("Channel", at + L::testfreq::Channel, t.Channel);
        io.text("RxFreq", at + L::testfreq::RxFreq, t.RxFreq);
        io.text("TxFreq", at + L::testfreq::TxFreq, t.TxFreq);
        io.word("Spare1", at + L::testfreq::Spare1, t.Spare1);
        io.word("Spare2", at + L::testfreq::Spare2, t.Spare2);
    });
    // Two 32-byte texts at 1889 and 1921, directly before FleetCount.
    io.text("EmbeddedMessage1", L::EmbeddedMessage1, c.EmbeddedMessage1);
    io.text("EmbeddedMessage2", L::EmbeddedMessage2, c.EmbeddedMessage2);
    io.word("FleetCount", L::FleetCount, c.FleetCount);
    // Entry i is at 1955 + 8i. Entry 7, the last of eight, is at 2011, and its dword Id spans
    // 2015..2019, ending exactly at the record's end.
    slots(io, "FleetList", c.FleetList.size(), [&](std::size_t i) {
        const std::size_t at = L::FleetList + L::FleetSize * i;
        io.word("Number", at + L::fleet::Number, c.FleetList[i].Number);
        io.word("Fleet", at + L::fleet::Fleet, c.FleetList[i].Fleet);
        io.dword("Id", at + L::fleet::Id, c.FleetList[i].Id);
    });
}

} // namespace korvel::fields
