// The configuration of a new document: defaults, templates and their fallback.
#include "editor_fixture.h"
#include "model/ModFreFile.h"
#include "model/ModInitV.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace korvel;
using korvel::testing::TempDir;

namespace {

// Saves a template with a marker in its settings and `channels` channels.
void writeTemplate(const TempDir& home, const std::string& name, int channels, int band,
                   i16 marker) {
    // Templates are read from the Init folder under the home directory, so the folder is created
    // before the template is saved into it.
    std::filesystem::create_directories(home.path() / "Init");
    ProgramState t;
    t.BandText = BandTextOf(band);
    t.Config.ChannelCount = static_cast<i16>(channels);
    // Channels are numbered from 1, so a template with `channels` channels fills channel(1)
    // through channel(channels).
    for (int i = 1; i <= channels; ++i)
        t.Config.channel(i).ChannelNumber = static_cast<i16>(i);
    // The built-in default squelch level is 4, so a different marker such as 11 or 22 shows which
    // template, if any, ResetToDefaults loaded.
    t.Config.Options.SquelchLevel = marker;
    // The file name, such as T640A_0.dat, carries the model code and band number that
    // ResetToDefaults looks for.
    t.DocumentPath = (home.path() / "Init" / name).string();
    ASSERT_TRUE(Save(t).ok);
}

} // namespace

// With no Init folder, ResetToDefaults falls back to the built-in defaults.
// NoSignalTailElimination and CallResponse keep the values set before the call, while VoicePrompt,
// ChannelCount, Extra and the path are reset.
TEST(ResetToDefaults, WithoutAnyTemplateKeepsTheBuiltInDefaults) {
    TempDir home;
    ProgramState s;
    s.HomeDir = home.path();
    // These non-default values let each expectation below tell a reset field from one that kept
    // its value.
    s.Config.ChannelCount = 5;
    s.Config.Options.NoSignalTailElimination = 7;
    s.Config.Options.CallResponse = 3;
    s.Config.Options.VoicePrompt = 2;
    s.Extra = {1, 1, 1};
    s.DocumentPath = "/x/old.dat";
    s.Untitled = false;
    ResetToDefaults(s);
    const RadioConfig& c = s.Config;
    EXPECT_EQ(c.ChannelCount, 0);
    EXPECT_EQ(c.Options.TotTime, 4);
    EXPECT_EQ(c.Options.TotWarning, 5);
    EXPECT_EQ(c.Options.SquelchLevel, 4);
    EXPECT_EQ(c.Options.Beep, 1);
    EXPECT_EQ(c.Options.VoxLevel, 3);
    EXPECT_EQ(c.Options.VoxDelay, 17);
    EXPECT_EQ(c.Options.VoicePrompt, 0);
    // BotCode is compared as its 16 raw bytes: "12345", one NUL, then ten spaces.
    EXPECT_EQ(c.Options.BotCode.raw(), std::string("12345\0          ", 16));
    EXPECT_EQ(FieldText(c.Options.EotCode), "");
    // These two fields survive the reset: 7 and 3 come back as they were set.
    EXPECT_EQ(c.Options.NoSignalTailElimination, 7);
    EXPECT_EQ(c.Options.CallResponse, 3);
    EXPECT_EQ(c.Keys, (KeyAssignment{255, 1, 255, 255}));
    for (i16 p : c.Scan.PriorityChannel)
        EXPECT_EQ(p, 255);
    EXPECT_EQ(c.Scan.RevertChannel, 1);
    EXPECT_EQ(c.Dtmf.FirstDigitDelay, 10);
    EXPECT_EQ(FieldText(c.Dtmf.SelfId), "000");
    EXPECT_EQ(c.Dtmf.GroupCode, 255);
    EXPECT_EQ(c.FleetSync, (FleetSyncSettings{255, 0, 0, 400, 10, 1}));
    EXPECT_EQ(c.AutodialCount, 0);
    EXPECT_EQ(c.FleetCount, 0);
    EXPECT_EQ(s.Extra, ExtraOptions{});
    // A fresh document is untitled, named new.dat, and counts as unchanged, so it needs no save
    // prompt.
    EXPECT_EQ(s.DocumentPath, "new.dat");
    EXPECT_TRUE(s.Untitled);
    EXPECT_TRUE(IsUnchanged(s));
}

// With band 0, T640A_0.dat is loaded with 3 channels and marker 11, not the band-2 file with 2
// channels and marker 22.
TEST(ResetToDefaults, LoadsTheTemplateOfModelAndBand) {
    TempDir home;
    writeTemplate(home, "T640A_0.dat", 3, 0, 11);
    writeTemplate(home, "T640A_2.dat", 2, 2, 22);
    ProgramState s;
    s.HomeDir = home.path();
    s.BandText = BandTextOf(0);
    ResetToDefaults(s);
    EXPECT_EQ(s.Config.ChannelCount, 3);
    EXPECT_EQ(s.Config.Options.SquelchLevel, 11);
    EXPECT_EQ(s.BandText, "136 - 174 MHz");
    EXPECT_TRUE(IsUnchanged(s));
}

// Band 1 has no template of its own, so the settings come from T640A_2.dat (marker 22). Its
// channels are not taken, and the band stays the requested one: BandCode 1 and "200 - 260 MHz".
TEST(ResetToDefaults, FallsBackToTheSettingsOfTheStartUpTemplate) {
    TempDir home;
    writeTemplate(home, "T640A_2.dat", 2, 2, 22);
    ProgramState s;
    s.HomeDir = home.path();
    s.BandText = BandTextOf(1);
    ResetToDefaults(s);
    EXPECT_EQ(s.Config.ChannelCount, 0);
    EXPECT_EQ(s.Config.Options.SquelchLevel, 22);
    EXPECT_EQ(s.Config.Model.BandCode, 1);
    EXPECT_EQ(s.BandText, "200 - 260 MHz");
    EXPECT_EQ(s.Config.Model.ModelCode.raw(), "T640A");
}

// TemplatePath returns an empty path for any model code that is empty, contains a slash, a
// backslash, ".." or a space. A plain code gives <model>_<band>.dat, for example T640B_1.dat.
TEST(ResetToDefaults, ModelCodeNeverLeavesTheInitFolder) {
    TempDir home;
    writeTemplate(home, "T640A_2.dat", 1, 2, 22);
    for (const char* model : {"../x", "a/b", "", "T640A\\..", "T 64"})
        EXPECT_TRUE(TemplatePath(ProgramState{}, model, 2).empty()) << model;
    EXPECT_EQ(TemplatePath(ProgramState{}, "T640B", 1).filename(), "T640B_1.dat");

    ProgramState s;
    s.HomeDir = home.path();
    // A current model that would climb out of Init yields no template path, so the band's own
    // template is skipped.
    s.CurrentModel = "../../etc";
    ResetToDefaults(s);
    EXPECT_EQ(s.Config.Options.SquelchLevel, 22); // fell back to the start-up template
    EXPECT_EQ(s.Config.ChannelCount, 0);
}

// The template saves VoicePrompt 1. After the reset a Chinese system language gives 1 and an
// English one gives 2.
TEST(ResetToDefaults, VoicePromptFollowsTheSystemLanguage) {
    for (auto [lang, expected] :
         {std::pair{Language::Chinese, 1}, std::pair{Language::English, 2}}) {
        TempDir home;
        std::filesystem::create_directories(home.path() / "Init");
        ProgramState t;
        t.Config.Options.VoicePrompt = 1;
        t.DocumentPath = (home.path() / "Init" / "T640A_2.dat").string();
        ASSERT_TRUE(Save(t).ok);
        ProgramState s;
        s.HomeDir = home.path();
        s.SystemLanguage = lang;
        ResetToDefaults(s);
        EXPECT_EQ(s.Config.Options.VoicePrompt, expected);
    }
}

// The three hooks run in the order bookkeeping, radio info, area plan. The area plan sets a
// channel, yet the document still counts as unchanged, so the unchanged state is recorded after
// the area plan runs.
TEST(ResetToDefaults, HooksRunInTheirSteps) {
    TempDir home;
    std::vector<std::string> calls;
    ResetHooks hooks;
    hooks.resetBookkeeping = [&](ProgramState&) { calls.push_back("bookkeeping"); };
    hooks.resetRadioInfo = [&](ProgramState&) { calls.push_back("radioinfo"); };
    hooks.applyAreaPlan = [&](ProgramState& s) {
        calls.push_back("areaplan");
        s.Config.ChannelCount = 1; // the plan's channels are part of the saved state
    };
    ProgramState s;
    s.HomeDir = home.path();
    ResetToDefaults(s, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"bookkeeping", "radioinfo", "areaplan"}));
    EXPECT_TRUE(IsUnchanged(s));
}

// A template of the wrong size is reported as File > Open reports it, and the
// document is built from the defaults; a missing one stays silent.
TEST(ResetToDefaults, TemplateOfTheWrongSizeIsReported) {
    // Each case lists a band, the template files with their byte sizes, and how many
    // FileVersionError reports to expect. The sizes 2018 and 2020 sit one byte either side of the
    // 2019 the case names treat as right.
    struct Case {
        const char* what;
        int band;
        std::vector<std::pair<const char*, std::size_t>> templates; // name, size
        int reports;
    } cases[] = {
        {"the band's own template is one byte short", 2, {{"T640A_2.dat", 2018}}, 1},
        {"the band's own template is one byte long",
         0,
         {{"T640A_0.dat", 2020}, {"T640A_2.dat", 2019}},
         1},
        {"the start-up template the fallback reads is empty", 1, {{"T640A_2.dat", 0}}, 1},
        {"no template at all", 1, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir home;
        std::filesystem::create_directories(home.path() / "Init");
        // Each template is a file of `size` bytes all set to 9, so an empty size creates an empty
        // file.
        for (const auto& [name, size] : c.templates) {
            // A record full of a marker byte: a template that was used would show it.
            std::vector<char> bytes(size, 9);
            std::ofstream(home.path() / "Init" / name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        test::RecordingNotifier notifier;
        ProgramState s;
        s.HomeDir = home.path();
        s.Editor.Notifier = &notifier;
        s.BandText = BandTextOf(c.band);
        // Setting five channels before the call shows that the reset still clears the channels
        // when a template is rejected.
        s.Config.ChannelCount = 5;
        ResetToDefaults(s);
        EXPECT_EQ(notifier.count(Msg::FileVersionError), c.reports);
        // The report count must equal the number of messages shown, so no other message appears.
        EXPECT_EQ(notifier.shown.size(), static_cast<std::size_t>(c.reports));
        EXPECT_EQ(s.Config.ChannelCount, 0);
        EXPECT_EQ(s.Config.Options.SquelchLevel, 4);
        EXPECT_EQ(s.Config.Options.TotTime, 4);
        EXPECT_TRUE(IsUnchanged(s));
        EXPECT_TRUE(s.Untitled);
    }
}
