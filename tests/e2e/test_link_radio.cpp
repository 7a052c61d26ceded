// korvel-cli against korvel-radio over real pseudo-terminals: reading,
// writing, verifying and the radio information, the checks a radio can fail,
// and a line that loses or mangles replies.
#include "support/RadioProcess.h"
#include "support/TempDir.h"

#include "app/NewDocument.h"
#include "model/ModFreFile.h"
#include "testmode/TestDataFile.h"
#include "testmode/TestMode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------- documents

ProgramState newState(int band = 2) {
    // The home folder is set before the state is filled as a new document; band 2 is the default
    // every helper and test here shares.
    ProgramState s;
    s.HomeDir = BuildHome();
    NewDocumentForBand(s, band);
    return s;
}

// ASSERT inside a void helper returns only from the helper, so the calling test goes on after a
// failed save.
void save(ProgramState& s, const std::string& path) {
    s.DocumentPath = path;
    ASSERT_TRUE(Save(s).ok) << path;
}

// Loads over a fresh band-2 new document, so whatever the file does not hold keeps new-document
// values; the test-mode flag is set before LoadChecked so the load runs with it. A failed load is
// only an EXPECT failure.
ProgramState load(const std::string& path, bool testMode = false) {
    ProgramState s = newState();
    s.TestModeEnabled = testMode;
    const LoadResult r = LoadChecked(s, path);
    EXPECT_TRUE(r.ok) << path;
    return s;
}

// A configuration in which every field the radio's memory carries holds a
// value of its own (not a template default), in band 2.
ProgramState richDocument() {
    // Every value below comes from a formula on the channel number or a fixed literal, so a round
    // trip that drops, swaps or shifts a field shows up as a difference.
    ProgramState s = newState(2);
    RadioConfig& c = s.Config;
    // ChannelCount is cleared and then used as the next slot, so slots fill densely while channel
    // numbers skip 3 and 10: channel 4 lands in slot 3 and channel 11 in slot 9.
    c.ChannelCount = 0;
    // Five tone texts cycled by channel number; the first is the all-F text.
    const char* tones[] = {"FFFF", "0108", "0223", "0312", "8010"};
    for (int n = 1; n <= kMaxChannels; ++n) {
        if (n == 3 || n == 10) continue; // gaps in the channel-present bitmap
        ChannelRecord& ch = c.channel(++c.ChannelCount);
        // Resets the slot so nothing of the template channel that sat there stays in it.
        ch = ChannelRecord{};
        ch.ChannelNumber = static_cast<i16>(n);
        ch.FreDataOK = 1;
        // For channel 1 the receive text is 40075000 and the transmit text 45013750; every fourth
        // channel gets the all-F transmit text instead.
        ch.RxFreq.set(std::to_string(40012500 + n * 62500));
        ch.TxFreq.set(n % 4 == 0 ? "FFFFFFFF" : std::to_string(45012500 + n * 1250));
        // Decode and encode take tones two places apart in the list, so they differ on every
        // channel: channel 1 decodes 0108 and encodes 0312.
        ch.DecodeTone.set(tones[n % 5]);
        ch.EncodeTone.set(tones[(n + 2) % 5]);
        // The flags use different divisors and moduli, so neighbouring fields seldom share a value
        // on one channel; channel 5, for example, gets spacing 1, talk-around 0, reverse 1, power
        // 0, busy lockout 2 and PTT ID 1.
        ch.ChannelSpacing = static_cast<i16>(n % 2);
        ch.TalkAround = static_cast<i16>((n / 2) % 2);
        ch.Reverse = static_cast<i16>((n / 4) % 2);
        ch.TxPower = static_cast<i16>((n + 1) % 2);
        ch.BusyLockout = static_cast<i16>(n % 3);
        ch.PttId = static_cast<i16>(n % 4);
        ch.OptSignal = static_cast<i16>((n / 3) % 2);
        ch.SignalRelation = static_cast<i16>((n / 5) % 2);
        ch.Call1 = static_cast<i16>(n % 17);
        ch.Call2 = static_cast<i16>((16 - n) % 17);
        // ScanAdd is 0 when n + 1 is a multiple of 3, as for channels 2, 5 and 8.
        ch.ScanAdd = static_cast<i16>((n + 1) % 3 == 0 ? 0 : 1);
    }
    OptionalFeatures& o = c.Options;
    o.TotTime = 37, o.TotWarning = 9, o.VoicePrompt = 2, o.CallResponse = 3, o.SquelchLevel = 7;
    o.BatterySave = 2, o.Beep = 0, o.CancelOperation = 1, o.FrequencyShow = 1, o.VoxFunction = 1;
    o.VoxLevel = 8, o.VoxDelay = 26, o.VoxProceedTone = 1, o.Compander = 1, o.CloneMode = 1;
    o.NoSignalTailElimination = 201, o.MicNoiseReduction = 2, o.TailEliminationType = 3;
    // Extra lives on the state, not on Config, and is still compared after the round trip.
    s.Extra = {1, 1, 1};
    c.Keys = {3, 7, 11, kKeyNone};
    c.Scan.PriorityMode = 2;
    c.Scan.PriorityChannel = {2, 5, 9, 16, 256, 1, 7, 256};
    c.Scan.LookBackTimeA = 3, c.Scan.LookBackTimeB = 12, c.Scan.RevertChannel = 4;
    c.Scan.DropoutDelayTime = 9, c.Scan.TxDwellTime = 250;
    DtmfSettings& d = c.Dtmf;
    d.DtmfSpeed = 3, d.FirstDigitDelay = 7, d.DCodeAssignment = 2, d.AutoResetTimer = 30;
    d.DtmfSideTone = 1, d.FirstDigitTime = 5, d.StarHashTone = 1, d.DecodingResponse = 2;
    d.GroupCode = 14;
    d.SelfId.set("1234567890");
    d.DtmfBotCode.set("12AB", true);
    d.DtmfEotCode.set("0E0F9", true);
    d.StunCode.set("1357924680ABCDEF");
    d.KillCode.set("999", true);
    c.AutodialCount = 3;
    // Three entries with codes of 7, 16 and 1 characters sit at list numbers 1, 4 and 16, so a
    // number never equals its index.
    const std::pair<int, const char*> autodial[] = {
        {1, "5551234"}, {4, "0123456789ABCDEF"}, {16, "7"}};
    for (int i = 0; i < 3; ++i) {
        c.AutodialList[static_cast<std::size_t>(i)].Number = static_cast<i16>(autodial[i].first);
        c.AutodialList[static_cast<std::size_t>(i)].Code.set(autodial[i].second, true);
    }
    c.EmbeddedMessage1.set("KORVEL T640A DEALER TEST LINE 1");
    c.EmbeddedMessage2.set("0123456789ABCDEFGHIJKLMNOPQRSTUV"); // all 32 characters
    return s;
}

// Every field the radio's memory carries, compared one by one (texts by their
// value: trailing blanks and anything from a NUL on do not count).
void expectSameCarriedFields(const ProgramState& a, const ProgramState& b) {
    // Compares slot by slot, so both documents must hold their channels in the same order as well
    // as the same count; the ASSERT on the count stops before the loop reaches slots one of them
    // lacks.
    const RadioConfig& x = a.Config;
    const RadioConfig& y = b.Config;
    ASSERT_EQ(x.ChannelCount, y.ChannelCount);
    for (int slot = 1; slot <= x.ChannelCount; ++slot) {
        const ChannelRecord& p = x.channel(slot);
        const ChannelRecord& q = y.channel(slot);
        // Failures are labelled by channel number, which differs from the slot after the gaps.
        SCOPED_TRACE("channel " + std::to_string(p.ChannelNumber));
        EXPECT_EQ(p.ChannelNumber, q.ChannelNumber);
        EXPECT_EQ(FieldText(p.RxFreq), FieldText(q.RxFreq));
        EXPECT_EQ(FieldText(p.TxFreq), FieldText(q.TxFreq));
        EXPECT_EQ(FieldText(p.DecodeTone), FieldText(q.DecodeTone));
        EXPECT_EQ(FieldText(p.EncodeTone), FieldText(q.EncodeTone));
        // Lists of pointers to members: a new integer field added to one of these structures is
        // compared only once it is also added to its list here.
        for (auto field :
             {&ChannelRecord::ChannelSpacing, &ChannelRecord::TalkAround, &ChannelRecord::Reverse,
              &ChannelRecord::TxPower, &ChannelRecord::BusyLockout, &ChannelRecord::PttId,
              &ChannelRecord::OptSignal, &ChannelRecord::SignalRelation, &ChannelRecord::Call1,
              &ChannelRecord::Call2, &ChannelRecord::ScanAdd})
            EXPECT_EQ(p.*field, q.*field);
    }
    EXPECT_EQ(FieldText(x.Model.ModelCode), FieldText(y.Model.ModelCode));
    EXPECT_EQ(x.Model.BandCode, y.Model.BandCode);
    const OptionalFeatures& o = x.Options;
    const OptionalFeatures& r = y.Options;
    for (auto field :
         {&OptionalFeatures::TotTime, &OptionalFeatures::TotWarning, &OptionalFeatures::VoicePrompt,
          &OptionalFeatures::CallResponse, &OptionalFeatures::SquelchLevel,
          &OptionalFeatures::BatterySave, &OptionalFeatures::Beep,
          &OptionalFeatures::CancelOperation, &OptionalFeatures::FrequencyShow,
          &OptionalFeatures::VoxFunction, &OptionalFeatures::VoxLevel, &OptionalFeatures::VoxDelay,
          &OptionalFeatures::VoxProceedTone, &OptionalFeatures::Compander,
          &OptionalFeatures::CloneMode, &OptionalFeatures::NoSignalTailElimination,
          &OptionalFeatures::MicNoiseReduction, &OptionalFeatures::TailEliminationType})
        EXPECT_EQ(o.*field, r.*field);
    EXPECT_EQ(a.Extra, b.Extra);
    // Keys, Scan and Extra are compared whole, through their own equality.
    EXPECT_EQ(x.Keys, y.Keys);
    EXPECT_EQ(x.Scan, y.Scan);
    const DtmfSettings& d = x.Dtmf;
    const DtmfSettings& e = y.Dtmf;
    for (auto field :
         {&DtmfSettings::DtmfSpeed, &DtmfSettings::FirstDigitDelay, &DtmfSettings::DCodeAssignment,
          &DtmfSettings::AutoResetTimer, &DtmfSettings::DtmfSideTone, &DtmfSettings::FirstDigitTime,
          &DtmfSettings::StarHashTone, &DtmfSettings::DecodingResponse, &DtmfSettings::GroupCode})
        EXPECT_EQ(d.*field, e.*field);
    EXPECT_EQ(FieldText(d.SelfId), FieldText(e.SelfId));
    EXPECT_EQ(FieldText(d.DtmfBotCode), FieldText(e.DtmfBotCode));
    EXPECT_EQ(FieldText(d.DtmfEotCode), FieldText(e.DtmfEotCode));
    EXPECT_EQ(FieldText(d.StunCode), FieldText(e.StunCode));
    EXPECT_EQ(FieldText(d.KillCode), FieldText(e.KillCode));
    // Only the first AutodialCount entries are compared; the rest of the list does not count.
    ASSERT_EQ(x.AutodialCount, y.AutodialCount);
    for (std::size_t i = 0; i < static_cast<std::size_t>(x.AutodialCount); ++i) {
        EXPECT_EQ(x.AutodialList[i].Number, y.AutodialList[i].Number);
        EXPECT_EQ(FieldText(x.AutodialList[i].Code), FieldText(y.AutodialList[i].Code));
    }
    EXPECT_EQ(FieldText(x.EmbeddedMessage1), FieldText(y.EmbeddedMessage1));
    EXPECT_EQ(FieldText(x.EmbeddedMessage2), FieldText(y.EmbeddedMessage2));
}

// ---------------------------------------------------------------- fixture

class LinkE2E : public ::testing::Test {
protected:
    // A radio with its memory in this test's folder (kept across restarts).
    void startRadio(std::vector<std::string> options = {}) {
        // The old radio is dropped first, so at most one radio runs per test; the image path stays
        // the same, so a restarted radio finds the memory the last one left.
        radio_.reset();
        // --image goes first, so the caller's options follow it.
        options.insert(options.begin(), {"--image", image()});
        radio_ = std::make_unique<RadioProcess>(options);
        // A failing ASSERT here returns only from startRadio, printing the radio's log; the caller
        // goes on.
        ASSERT_TRUE(radio_->ready()) << radio_->log();
    }
    CommandResult cli(std::vector<std::string> args) {
        // Appends the current radio's port; tests that need no port, or another name for it, call
        // Cli directly.
        args.insert(args.end(), {"--port", radio_->device()});
        return Cli(args);
    }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::string image() const { return dir_.file("radio.img"); }
    RadioProcess& radio() { return *radio_; }

    // radio_ is declared after dir_ and so is destroyed before it.
    TempDir dir_;
    std::unique_ptr<RadioProcess> radio_;
};

// ---------------------------------------------------------------- round trip

TEST_F(LinkE2E, WriteReadVerifyRoundTripsEveryFieldTheImageCarries) {
    startRadio();
    ProgramState written = richDocument();
    save(written, file("rich.dat"));
    // Exit codes used throughout: 0 success, 1 a failure with the radio or its port, 2 usage, 3 a
    // file, 4 verify found differences.
    const auto w = cli({"write", file("rich.dat")});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_TRUE(Contains(w.err, "Write Data Completed.")) << w.err;

    // The memory outlives the radio process.
    ASSERT_EQ(radio().Stop(), 0) << radio().log();
    // The second radio starts on the image the first one wrote.
    startRadio();
    const auto r = cli({"read", "-o", file("back.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "Read Data Completed.")) << r.err;
    // A read writes the data file and a .NVD file beside it under the same stem, each of a fixed
    // size.
    EXPECT_EQ(fs::file_size(file("back.dat")), 2019u);
    EXPECT_EQ(fs::file_size(file("back.NVD")), 6u);
    // Compared against the written state field by field, so only what the radio's memory carries
    // must come back.
    expectSameCarriedFields(written, load(file("back.dat")));

    const auto v = cli({"verify", file("rich.dat")});
    EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    // Empty standard output: verify lists no differing field.
    EXPECT_EQ(v.out, "");
}

// The document asks for the opposite of the radio's own value, so a write that carried the setting
// would change it.
TEST_F(LinkE2E, WriteKeepsTheRadiosOwnResetAllowedSetting) {
    startRadio();
    ASSERT_EQ(cli({"read", "-o", file("before.dat")}).exitCode, 0);
    const i16 radioOwn = load(file("before.dat")).Config.Options.ResetAllowed;
    ProgramState doc = richDocument();
    doc.Config.Options.ResetAllowed = static_cast<i16>(radioOwn == 0 ? 1 : 0);
    save(doc, file("doc.dat"));
    ASSERT_EQ(cli({"write", file("doc.dat")}).exitCode, 0);
    ASSERT_EQ(cli({"read", "-o", file("after.dat")}).exitCode, 0);
    // After the write the radio still holds its own value.
    EXPECT_EQ(load(file("after.dat")).Config.Options.ResetAllowed, radioOwn);
    // and verify does not count it as a difference
    EXPECT_EQ(cli({"verify", file("doc.dat")}).exitCode, 0);
}

TEST_F(LinkE2E, VerifyListsTheFieldsInWhichTheRadioDiffers) {
    startRadio();
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    ASSERT_EQ(cli({"write", file("doc.dat")}).exitCode, 0);
    doc.Config.channel(2).RxFreq.set("40987500");
    // SquelchLevel is 7 in richDocument and so on the radio; the three changes must give exactly
    // three lines, one per field.
    doc.Config.Options.SquelchLevel = 2;
    doc.Config.EmbeddedMessage1.set("CHANGED");
    save(doc, file("other.dat"));
    const auto v = cli({"verify", file("other.dat")});
    EXPECT_EQ(v.exitCode, 4) << v.err;
    // Channel differences name the channel by its number, not its slot.
    EXPECT_TRUE(Contains(v.out, "Channels[ChannelNumber=2].RxFreq: file \"40987500\"")) << v.out;
    EXPECT_TRUE(Contains(v.out, "OptionalFeatures.SquelchLevel: file 2, radio 7")) << v.out;
    EXPECT_TRUE(Contains(v.out, "EmbeddedMessage1: file")) << v.out;
    EXPECT_EQ(std::count(v.out.begin(), v.out.end(), '\n'), 3) << v.out;
    EXPECT_TRUE(Contains(v.err, "the radio differs from the file")) << v.err;
}

TEST_F(LinkE2E, ReadWithoutBaseTakesTheRadiosBandAndWithBaseKeepsWhatTheRadioDoesNotCarry) {
    // The radio reports band 0, while the base document below is band 2.
    startRadio({"--band", "0"});
    const auto r = cli({"read", "-o", file("band0.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ProgramState read = load(file("band0.dat"));
    EXPECT_EQ(read.BandText, "136 - 174 MHz");
    EXPECT_EQ(read.Config.Model.BandCode, 0);

    ProgramState base = newState(2);
    base.Config.FleetSync.OwnId = 4321; // not in the radio's memory
    save(base, file("base.dat"));
    // With --base, the fields the radio carries come from the radio and the rest from the base
    // file.
    const auto b = cli({"read", "-o", file("onbase.dat"), "--base", file("base.dat")});
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const ProgramState onBase = load(file("onbase.dat"));
    EXPECT_EQ(onBase.Config.FleetSync.OwnId, 4321);
    EXPECT_EQ(onBase.BandText, "136 - 174 MHz"); // the band follows the radio
}

TEST_F(LinkE2E, TestModeCarriesTheTuningValues) {
    // Test mode needs the marker in the program's folder: a folder of our own.
    const fs::path home = dir_.path() / "V300";
    // Init is linked from the build's home, and Version.ini is copied into the parent of the new
    // home, the same place it has relative to the build's home.
    fs::create_directories(home);
    fs::create_directory_symlink(BuildHome() / "Init", home / "Init");
    fs::copy_file(BuildHome() / ".." / "Version.ini", dir_.path() / "Version.ini");
    ProgramState doc = richDocument();
    doc.TestModeEnabled = true;
    // Sixteen tuning values; the read returns them in a .ted file beside the data file.
    doc.TestData = {10, 20, 30, 1234, 40, 50, 60, 70, 2345, 80, 90, 100, 110, 120, 0, 0};
    save(doc, file("tuned.dat"));
    startRadio();

    // Without the marker, --test-mode is refused as a usage error, exit 2.
    const auto refused = cli({"--home", home.string(), "write", file("tuned.dat"), "--test-mode"});
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_TRUE(Contains(refused.err, "factory test mode is not switched on")) << refused.err;

    // The temporary stream is flushed and closed at the end of this statement, so the marker is
    // complete before the next run.
    std::ofstream(home / kTestModeMarkerFile) << TestModeMarker();
    const auto w = cli({"--home", home.string(), "write", file("tuned.dat"), "--test-mode"});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    const auto r = cli({"--home", home.string(), "read", "-o", file("back.dat"), "--test-mode"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TestValues back{};
    // The .ted file was written by the read beside back.dat.
    ReadTestDataFile(file("back.ted"), back);
    EXPECT_EQ(back, doc.TestData);
}

TEST_F(LinkE2E, PacedRadioStillRoundTrips) {
    // The same write and verify against a radio started with --pace and a latency option.
    startRadio({"--pace", "--latency-ms", "2"});
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    ASSERT_EQ(cli({"write", file("doc.dat")}).exitCode, 0);
    const auto v = cli({"verify", file("doc.dat")});
    EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
}

// ---------------------------------------------------------------- radio information

TEST_F(LinkE2E, InfoShowsTheRadioInformation) {
    // The text form aligns each value in a fixed column, with the band shown as its code and
    // range; the JSON form gives the same facts as named fields.
    startRadio({"--model", "T640B", "--band", "1", "--firmware", "V200"});
    const auto text = cli({"info"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Contains(text.out, "model code        T640B\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "band              1 (200 - 260 MHz)\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "serial number     2024061500000042\n")) << text.out;

    const auto json = cli({"info", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json j = Json::parse(json.out);
    EXPECT_EQ(j["InfoModelCode"], "T640B");
    EXPECT_EQ(j["InfoBandCode"], 1);
    EXPECT_EQ(j["AreaCode"], "0086");
    EXPECT_EQ(j["SerialNumber"], "2024061500000042");
    EXPECT_EQ(j["ProductionDate"], "2024-06-15");
    EXPECT_EQ(j["ManufactureCode"], "06-1-E-1");
    EXPECT_EQ(j["UserCode"], "001A");
    EXPECT_EQ(j["RadioFlags"], Json::array({0, 0, 0}));
}

// ---------------------------------------------------------------- checks

TEST_F(LinkE2E, PasswordProtectedRadioIsReadOnlyWithItsPassword) {
    // Without --password the run stops with exit 1 and a hint, and a wrong password fails the same
    // way; neither leaves a data file.
    startRadio({"--password", "K7"});
    const auto without = cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_TRUE(Contains(without.err, "give it with --password")) << without.err;
    EXPECT_TRUE(Contains(without.err, "PassWord Failure!")) << without.err;
    EXPECT_FALSE(fs::exists(file("a.dat")));

    const auto wrong = cli({"read", "-o", file("a.dat"), "--password", "K7X"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(Contains(wrong.err, "PassWord Failure!")) << wrong.err;
    EXPECT_FALSE(fs::exists(file("a.dat")));

    const auto with = cli({"read", "-o", file("a.dat"), "--password", "K7"});
    EXPECT_EQ(with.exitCode, 0) << with.err;
    EXPECT_TRUE(fs::exists(file("a.dat")));

    // Kept out of the process list: the password from a file.
    std::ofstream(file("pw.txt")) << "K7\n";
    // The password file ends in a newline and still matches.
    const auto fromFile = cli({"read", "-o", file("b.dat"), "--password-file", file("pw.txt")});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
}

TEST_F(LinkE2E, BandMismatchRefusesWriteAndLeavesTheRadioAlone) {
    // --yes does not answer the band question here: the write still ends with exit 1, and the
    // image bytes show the radio's memory unchanged.
    startRadio({"--band", "0"});
    ProgramState doc = richDocument(); // band 2
    save(doc, file("doc.dat"));
    const std::string before = ReadFileBytes(image());
    const auto w = cli({"write", file("doc.dat"), "--yes"});
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_TRUE(Contains(w.err, "Frequency band is different,Overwrite?")) << w.err;
    EXPECT_FALSE(Contains(w.err, "Write Data Completed.")) << w.err;
    EXPECT_EQ(ReadFileBytes(image()), before);
}

TEST_F(LinkE2E, KilledAndStunnedRadiosRefuseWrites) {
    struct Case {
        std::vector<std::string> flags;
        const char* message;
        const char* notShown;
    };
    // When the radio is both killed and stunned, only the killed message shows.
    const Case cases[] = {
        {{"--killed"}, "Radio is killed,can't be written!", "fainted"},
        {{"--stunned"}, "Radio is fainted,can't be written!", "killed"},
        {{"--killed", "--stunned"}, "Radio is killed,can't be written!", "fainted"},
    };
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case restarts the radio on the same image with its own flags; the image is read
        // before the write for the byte comparison.
        startRadio(c.flags);
        const std::string before = ReadFileBytes(image());
        const auto w = cli({"write", file("doc.dat")});
        EXPECT_EQ(w.exitCode, 1);
        EXPECT_TRUE(Contains(w.err, c.message)) << w.err;
        EXPECT_FALSE(Contains(w.err, c.notShown)) << w.err;
        EXPECT_EQ(ReadFileBytes(image()), before);
        // Reading such a radio is allowed.
        EXPECT_EQ(cli({"read", "-o", file("read.dat")}).exitCode, 0);
    }
}

TEST_F(LinkE2E, ModelMismatchStopsARead) {
    startRadio({"--model", "X900A"});
    const auto r = cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.err, "Model type is wrong. / PC is ")) << r.err;
    EXPECT_FALSE(fs::exists(file("a.dat")));
}

// Either answer to the version question ends with exit 1 and no file; --yes only changes the
// answer shown.
TEST_F(LinkE2E, NewerFirmwareAsksTheVersionQuestionAndCannotSwitchHere) {
    startRadio({"--firmware", "V400"});
    // Without --yes the version question is answered no.
    const auto no = cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_TRUE(Contains(no.err, "-> no (--yes answers yes)")) << no.err;
    const auto yes = cli({"read", "-o", file("a.dat"), "--yes"});
    EXPECT_EQ(yes.exitCode, 1);
    EXPECT_TRUE(Contains(yes.err, "-> yes")) << yes.err;
    EXPECT_FALSE(fs::exists(file("a.dat")));
}

// ---------------------------------------------------------------- secrets and the terminal

// No byte of the output may be a control character: ESC, BEL, DEL, or CSI
// (0x9B, alone or as UTF-8).
bool drivesTheTerminal(const std::string& text) {
    // C0 controls other than newline (tab included), DEL and a raw 0x9B byte count. A 0xC2 lead
    // byte followed by any byte below 0xA0 counts too, which covers the two-byte UTF-8 forms of
    // U+0080 to U+009F, such as 0xC2 0x9B.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\n') || b == 0x7F || b == 0x9B) return true;
        if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

TEST_F(LinkE2E, TextFromAFileOrARadioCannotDriveTheTerminal) {
    // A channel frequency holding an escape sequence, which encode, write and verify refuse as a
    // file error, exit 3, while showing it escaped.
    ProgramState hostile = newState(2);
    hostile.Config.channel(1).RxFreq.set("\x1b[2J");
    save(hostile, file("hostile.dat"));
    ProgramState message = richDocument();
    // The literal is split after \x9b because a hex escape takes every hex digit that follows it,
    // and 3 and 1 are hex digits.
    message.Config.EmbeddedMessage1.set("BELL\x07 DEL\x7f CSI\x9b"
                                        "31m");
    save(message, file("message.dat"));
    struct Case {
        const char* name;
        std::vector<std::string> radioOptions;
        std::vector<std::string> args;
        int exitCode;
        std::string shown;
    };
    const Case cases[] = {
        {"encode", {}, {"encode", file("hostile.dat"), "-o", file("x.bin")}, 3, "\\x1b[2J"},
        {"write",
         {},
         {"write", file("hostile.dat")},
         3,
         "Channel 1: the receive frequency \"\\x1b[2J\""},
        {"verify, refused", {}, {"verify", file("hostile.dat")}, 3, "\\x1b[2J"},
        {"verify, a difference",
         {},
         {"verify", file("message.dat")},
         4,
         "BELL\\u0007 DEL\\x7f CSI\\x9b31m"},
        {"info", {"--model", "\x1b[31m"}, {"info"}, 0, "model code        \\x1b[31m"},
        {"the model-mismatch message",
         {"--model", "\x1b]0;X"},
         {"read", "-o", file("m.dat")},
         1,
         "Radio is \\x1b]0;X"},
        {"the version question",
         {"--firmware", "\x1b[1m"},
         {"read", "-o", file("v.dat")},
         1,
         "Firmware version: \\x1b["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The radio is dropped before its image is removed, so a new memory is made from the
        // options of the case.
        radio_.reset();
        fs::remove(image()); // a memory of its own, with the model it reports
        startRadio(c.radioOptions);
        auto args = c.args;
        // encode works on files only and takes no port.
        if (args.front() != "encode") args.insert(args.end(), {"--port", radio().device()});
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_TRUE(Contains(r.out + r.err, c.shown)) << r.out << r.err;
        // Showing the escaped text is not enough: no raw control byte may reach the output either.
        EXPECT_FALSE(drivesTheTerminal(r.out + r.err)) << r.out << r.err;
    }
}

TEST_F(LinkE2E, TheRadiosPasswordNeverShows) {
    // Both the radio and the program trace the exchange with --verbose.
    startRadio({"--password", "4321", "--verbose"});
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    };
    // The password is given, left out, used for a write, not needed at all, and followed by blanks
    // that are dropped before use.
    const Case cases[] = {
        {"read with the password", {"read", "-o", file("a.dat"), "--password", "4321"}, 0},
        {"read without it", {"read", "-o", file("b.dat")}, 1},
        {"write", {"write", file("doc.dat"), "--password", "4321"}, 0},
        {"radio information, no password at all", {"info"}, 0},
        {"trailing blanks go, as in the password window",
         {"read", "-o", file("c.dat"), "--password", "4321  "},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        args.push_back("--verbose");
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // Neither of the two forms checked may appear in any case, and the program's trace must
        // show the mask where the password would be.
        EXPECT_FALSE(Contains(r.out + r.err, "34 33 32 31")) << r.err;
        EXPECT_FALSE(Contains(r.out + r.err, "4321")) << r.err;
        EXPECT_TRUE(Contains(r.err, "** ** ** **")) << r.err; // where it was
    }
    // The radio's own log is checked the same way after all five runs.
    EXPECT_FALSE(Contains(radio().log(), "34 33 32 31")) << radio().log();
    EXPECT_TRUE(Contains(radio().log(), "** ** ** **")) << radio().log();
}

TEST_F(LinkE2E, APasswordFileOthersCanReadIsWarnedAbout) {
    startRadio({"--password", "K7"});
    std::ofstream(file("pw.txt")) << "K7\n";
    // A file readable by the group or by others gets the warning, and info still succeeds.
    for (const auto mode : {fs::perms::owner_read | fs::perms::group_read,
                            fs::perms::owner_read | fs::perms::others_read}) {
        fs::permissions(file("pw.txt"), mode);
        const auto open = cli({"info", "--password-file", file("pw.txt")});
        EXPECT_EQ(open.exitCode, 0) << open.err;
        EXPECT_TRUE(
            Contains(open.err, "warning: --password-file " + file("pw.txt") + " has permissions 0"))
            << open.err;
        EXPECT_TRUE(Contains(open.err, "others can read the radio's password (chmod 600"))
            << open.err;
    }
    // With only owner read and write, a read takes the password without any warning.
    fs::permissions(file("pw.txt"), fs::perms::owner_read | fs::perms::owner_write);
    const auto kept = cli({"read", "-o", file("a.dat"), "--password-file", file("pw.txt")});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_FALSE(Contains(kept.err, "warning")) << kept.err;
}

// ---------------------------------------------------------------- a bad line

TEST_F(LinkE2E, LostEntryAcknowledgeRecoversThroughTheEntryPacketResend) {
    // The reply to the first entry packet is dropped; the program resends the entry, the second
    // one is acknowledged, and no Check Connection question is asked.
    startRadio({"--drop-reply", "1", "--verbose"});
    const auto r = cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(Contains(r.err, "Check Connection")) << r.err;
    EXPECT_TRUE(Contains(radio().log(), "#1 entry -> (no reply)")) << radio().log();
    EXPECT_TRUE(Contains(radio().log(), "#2 entry -> 06")) << radio().log();
}

TEST_F(LinkE2E, SilentRadioEndsWithExitCode1AfterTheRetries) {
    startRadio({"--silent"});
    // --retries 1 allows one retry; after it the question is answered cancel, and neither the .dat
    // nor the .NVD file is left.
    const auto r = cli({"read", "-o", file("a.dat"), "--retries", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.err, "Check Connection. Retry or Cancel? -> retry (1 of 1)")) << r.err;
    EXPECT_TRUE(Contains(r.err, "Check Connection. Retry or Cancel? -> cancel")) << r.err;
    EXPECT_FALSE(fs::exists(file("a.dat")));
    EXPECT_FALSE(fs::exists(file("a.NVD")));
}

TEST_F(LinkE2E, GarbledOrShortBlockReplyAsksTheRetryQuestion) {
    // Request 10 is a block read; its mangled or cut-short reply is no frame.
    // The radio counts requests over its whole run, so each case starts a fresh radio.
    for (const char* fault : {"--garble", "--truncate"}) {
        SCOPED_TRACE(fault);
        startRadio({fault, "10"});
        const auto retried = cli({"read", "-o", file("a.dat"), "--retries", "1"});
        // The fault hits only request 10, so the single retry gets a good reply and the read
        // completes.
        EXPECT_EQ(retried.exitCode, 0) << retried.err;
        EXPECT_TRUE(Contains(retried.err, "Check Connection. Retry or Cancel? -> retry (1 of 1)"))
            << retried.err;
        EXPECT_TRUE(fs::exists(file("a.dat")));
        fs::remove(file("a.dat"));

        startRadio({fault, "10"});
        // Without --retries the question is answered cancel.
        const auto cancelled = cli({"read", "-o", file("b.dat")});
        EXPECT_EQ(cancelled.exitCode, 1);
        EXPECT_TRUE(Contains(cancelled.err, "Check Connection. Retry or Cancel? -> cancel"))
            << cancelled.err;
        EXPECT_FALSE(fs::exists(file("b.dat")));
    }
}

TEST_F(LinkE2E, AWriteThatFailsAfterItsFirstBlocksSaysTheRadioMayHoldPartOfIt) {
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    const std::string partly =
        "The write failed; the radio may hold part of the new configuration: write it again.";
    // The backup read before the write makes 122 requests (entry, identify,
    // two acknowledges, the password block, 58 blocks with their acknowledges,
    // the end); then request 10 of the write is its third block, request 2
    // its identification.
    startRadio({"--drop-reply", "132"});
    const auto late = cli({"write", file("doc.dat")});
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_TRUE(Contains(late.err, "Check Connection. Retry or Cancel? -> cancel")) << late.err;
    EXPECT_TRUE(Contains(late.err, "korvel-cli write: " + partly + "\n")) << late.err;

    startRadio({"--drop-reply", "124"});
    const auto early = cli({"write", file("doc.dat")});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_FALSE(Contains(early.err, partly)) << early.err; // nothing was sent
}

TEST_F(LinkE2E, ReadSucceedsWhenTheEndAcknowledgeNeverComes) {
    // A radio that never acknowledges the end of the read; the read still completes.
    startRadio({"--no-end-ack"});
    const auto r = cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "Read Data Completed.")) << r.err;
}

TEST_F(LinkE2E, RadioThatGoesAwayMidReadIsFoundAgainAfterARetry) {
    // A radio (or an adapter) that disappears mid-read and comes back under
    // the same name: the retry opens the port again and the read completes.
    const std::string link = file("COM4");
    startRadio({"--link", link, "--pace", "--verbose"});
    CommandResult result;
    // The read runs on its own thread so the test can stop and restart the radio under it; the
    // wait below ends on request #3 in the radio's log or when the radio has died, and result is
    // read only after join.
    std::thread reader([&] {
        result = Cli({"read", "--port", link, "-o", file("a.dat"), "--retries", "1"});
    });
    // Wait until the exchange is under way, then pull the radio out.
    while (!Contains(radio().log(), "#3 ") && radio().Alive())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    radio().Stop();
    // The new radio comes back under the same link name.
    startRadio({"--link", link, "--pace"});
    reader.join();
    // The program noticed the lost port, reopened it on the retry, and the read completed.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, "lost the port")) << result.err;
    EXPECT_TRUE(Contains(result.err, "-> retry (1 of 1)")) << result.err;
    EXPECT_TRUE(fs::exists(file("a.dat")));
}

// ---------------------------------------------------------------- ports

TEST_F(LinkE2E, PortsFolderMakesTheRadioACOMPortUntilItStops) {
    const fs::path home = dir_.path() / "V300";
    fs::create_directories(home);
    fs::create_directory_symlink(BuildHome() / "Init", home / "Init");
    fs::copy_file(BuildHome() / ".." / "Version.ini", dir_.path() / "Version.ini");
    // A link in the home's ports folder gives the radio a COM name that ports lists and --port
    // resolves.
    startRadio({"--link", (home / "ports" / "COM12").string()});

    const auto listed = Cli({"--home", home.string(), "ports", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    bool found = false;
    for (const Json& p : Json::parse(listed.out))
        found = found || (p["port"] == "COM12" && p["device"] == (home / "ports/COM12").string());
    EXPECT_TRUE(found) << listed.out;

    const auto r = Cli({"--home", home.string(), "read", "--port", "COM12", "-o", file("a.dat")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto absent =
        Cli({"--home", home.string(), "read", "--port", "COM200", "-o", file("b.dat")});
    EXPECT_EQ(absent.exitCode, 1);
    // A COM name with no link in the folder is not present, and the open fails with exit 1.
    EXPECT_TRUE(Contains(absent.err, "COM200 is not present")) << absent.err;
    EXPECT_TRUE(Contains(absent.err, "Cannot Open Communication Port.")) << absent.err;

    EXPECT_EQ(radio().Stop(), 0);
    // symlink_status looks at the link itself; exists on the path alone would follow the link and
    // miss one left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "ports" / "COM12")));
    const auto after = Cli({"--home", home.string(), "ports", "--json"});
    EXPECT_FALSE(Contains(after.out, "COM12")) << after.out;
}

// Another program that has the port open: it holds the device as the link does.
class OtherProgramsPort {
public:
    // Opened read-write, non-blocking and without becoming the controlling terminal; held is true
    // only if the open and a non-blocking exclusive flock both succeed.
    explicit OtherProgramsPort(const std::string& device)
        : fd_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock.
    ~OtherProgramsPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, so the descriptor is closed once.
    OtherProgramsPort(const OtherProgramsPort&) = delete;
    OtherProgramsPort& operator=(const OtherProgramsPort&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

TEST_F(LinkE2E, OnePortOneProgramUnderAnyOfItsNames) {
    const std::string link = file("COM7"); // a second name of the radio's pseudo-terminal
    startRadio({"--link", link, "--pace", "--verbose"});
    const std::string pts = radio().device();
    struct Case {
        std::string heldAs, askedAs;
    };
    // The lock follows the device, not the name: held through the link and asked for through the
    // pseudo-terminal, the reverse, and the same name both times, each open must fail with exit 1.
    for (const Case& c : {Case{link, pts}, Case{pts, link}, Case{pts, pts}}) {
        SCOPED_TRACE(c.heldAs + " held, " + c.askedAs + " asked for");
        OtherProgramsPort other(c.heldAs);
        ASSERT_TRUE(other.held());
        const auto r = Cli({"info", "--port", c.askedAs});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(
            Contains(r.err, "cannot open " + c.askedAs + ": it is in use by another program"))
            << r.err;
    }

    // Two runs of our own: a read holds the port from its first packet to its
    // end, and a write meanwhile would leave the radio part-written.
    ProgramState doc = richDocument();
    save(doc, file("doc.dat"));
    const std::string before = ReadFileBytes(image());
    CommandResult first;
    // The read runs on its own thread, and the write starts once the radio has logged request 3.
    std::thread reader([&] { first = Cli({"read", "--port", link, "-o", file("a.dat")}); });
    while (!Contains(radio().log(), "#3 ") && radio().Alive())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto second = Cli({"write", file("doc.dat"), "--port", pts});
    reader.join();
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_TRUE(Contains(second.err, "it is in use by another program")) << second.err;
    // The refused write leaves the image as it was before the read.
    EXPECT_EQ(ReadFileBytes(image()), before);
    EXPECT_EQ(Cli({"info", "--port", pts}).exitCode, 0); // free again once the read has ended
}

TEST_F(LinkE2E, RadioStopsCleanlyOnSigtermAndSigint) {
    // Each signal must stop the radio with exit status 0, remove its link and leave a 1024-byte
    // image.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        startRadio({"--link", file("COM5")});
        EXPECT_TRUE(fs::is_symlink(file("COM5")));
        EXPECT_EQ(radio().Stop(signal), 0) << radio().log();
        EXPECT_FALSE(fs::exists(fs::symlink_status(file("COM5"))));
        EXPECT_EQ(fs::file_size(image()), 1024u);
    }
}

TEST_F(LinkE2E, RadioRefusesAnImageThatIsNotOne) {
    // A file of the wrong size is refused at start-up and left as it was.
    std::ofstream(image()) << "not a radio image";
    RadioProcess r({"--image", image()});
    EXPECT_FALSE(r.ready());
    EXPECT_TRUE(Contains(r.log(), "an image is exactly 1024 bytes long")) << r.log();
    EXPECT_EQ(ReadFileBytes(image()), "not a radio image");
}

// ---------------------------------------------------------------- refusals

TEST_F(LinkE2E, UsageAndFileErrorsHaveTheirExitCodes) {
    startRadio();
    ProgramState empty = newState(2);
    empty.Config.ChannelCount = 0;
    save(empty, file("empty.dat"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // Option mistakes give exit 2; a missing input file, a missing output folder and a document
    // without channels are file errors, exit 3.
    const Case cases[] = {
        {{"read", "-o", file("a.dat"), "--retries", "x"}, 2, "--retries needs a number"},
        {{"read"}, 2, "missing -o FILE.dat"},
        {{"write", file("a.dat"), file("b.dat")}, 2, "name one data file"},
        {{"read", "-o", file("a.dat"), "--colour"}, 2, "unknown option --colour"},
        {{"write", file("missing.dat")}, 3, "no such file"},
        {{"read", "-o", file("nowhere/a.dat")}, 3, "does not exist"},
        {{"write", file("empty.dat")}, 3, "Only when it at least has data of one channel"},
    };
    for (const Case& c : cases) {
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.says << "\n" << r.err;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
    }
    // Cli is used without the fixture's port: a missing --port is a usage error, exit 2, while a
    // port path that does not exist fails to open, exit 1.
    const auto noPort = Cli({"read", "-o", file("a.dat")});
    EXPECT_EQ(noPort.exitCode, 2);
    EXPECT_TRUE(Contains(noPort.err, "missing --port")) << noPort.err;
    const auto badDevice = Cli({"read", "-o", file("a.dat"), "--port", file("no-such-tty")});
    EXPECT_EQ(badDevice.exitCode, 1);
    EXPECT_TRUE(Contains(badDevice.err, "no such device")) << badDevice.err;
    EXPECT_TRUE(Contains(badDevice.err, "Cannot Open Communication Port.")) << badDevice.err;
}

} // namespace
} // namespace korvel::testing
