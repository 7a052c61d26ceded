// The printed report as pages of texts: which pages, in which order, with
// which headings, and that building it neither writes nor talks.
#include "core/editor_fixture.h"
#include "editors/ChannelTable.h"
#include "print/PrintReport.h"

#include <gtest/gtest.h>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// Sets one slot per listed section, with the enum's value as the array index, so the order of the
// list does not matter and a section listed twice just sets the same slot again.
PrintSelection only(std::initializer_list<PrintSection> sections) {
    PrintSelection s{};
    for (PrintSection p : sections)
        s[static_cast<std::size_t>(p)] = true;
    return s;
}

// Turns every section on, which is the widest job the report can print.
PrintSelection all() {
    PrintSelection s{};
    s.fill(true);
    return s;
}

// The header takes the first lines of a page; the section caption follows.
constexpr std::size_t kCaptionLine = 8;

// Both at() calls throw when the page has fewer than nine lines or an empty caption line, so a
// malformed page fails the test instead of reading past the end.
std::string captionOf(const PrintPage& p) {
    return p.lines.at(kCaptionLine).items.at(0).text;
}

// The text right of `caption` on the page (first match), or "<none>".
std::string valueOf(const PrintPage& p, const std::string& caption) {
    // The bound i + 1 < size stops a caption that ends its line from matching, because there is no
    // item to its right to return.
    for (const PrintLine& l : p.lines)
        for (std::size_t i = 0; i + 1 < l.items.size(); ++i)
            if (l.items[i].text == caption) return l.items[i + 1].text;
    // The sentinel keeps a missing caption apart from one whose value is empty: the no-TX test
    // expects "" for a caption that is present.
    return "<none>";
}

std::vector<std::string> cardHeadings(const PrintPage& p) {
    std::vector<std::string> out;
    for (std::size_t i = kCaptionLine + 3; i < p.lines.size(); ++i) {
        const PrintLine& l = p.lines[i];
        if (l.items.size() == 1 && l.items[0].x == 0.05) out.push_back(l.items[0].text);
    }
    return out;
}

// Turns a flat channel number into a group and a channel in that group, 16 to a group: n = 18
// gives group 17 / 16 + 1 = 2 and channel 17 % 16 + 1 = 2. A failing ASSERT returns from this
// helper only, with the number in its message.
void addChannels(ProgramState& s, std::initializer_list<int> numbers) {
    for (int n : numbers)
        ASSERT_NE(AddChannelAt(s, (n - 1) / 16 + 1, (n - 1) % 16 + 1, "435.00000"), 0) << n;
}

} // namespace

// Nine channels fill two channel pages of up to eight cards. Each of the other six sections takes
// one page, giving eight pages, and the footers count "- 1 -" to "- 8 -" across the whole job.
TEST(PrintReport, SectionsPrintInTheirOrderAndThePagesAreNumberedThroughTheJob) {
    EditorFixture f;
    addChannels(f.s, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The last argument is the header's date-and-time text, which the report prints exactly as
    // given.
    const PrintedReport r = BuildReport(f.s, all(), "1/2/2025    10:00");
    ASSERT_EQ(r.pages.size(), 8u);
    const std::vector<std::string> captions{"Channel Infomation", "Channel Infomation",
                                            "Function Setup",     "Key Setting",
                                            "Scan Information",   "DTMF",
                                            "Embedded Message",   "Local Message"};
    for (std::size_t i = 0; i < r.pages.size(); ++i) {
        EXPECT_EQ(captionOf(r.pages[i]), captions[i]) << i;
        EXPECT_EQ(r.pages[i].footer, "- " + std::to_string(i + 1) + " -");
    }

    // Info is listed before Keys, yet the Key Setting page comes first, so the pages follow the
    // report's fixed section order. The numbering also starts again at "- 1 -" for each new job.
    const PrintedReport two = BuildReport(f.s, only({PrintSection::Info, PrintSection::Keys}), "");
    ASSERT_EQ(two.pages.size(), 2u);
    EXPECT_EQ(captionOf(two.pages[0]), "Key Setting");
    EXPECT_EQ(captionOf(two.pages[1]), "Local Message");
    EXPECT_EQ(two.pages[1].footer, "- 2 -");
    // A value-initialised selection has every slot false, and it yields no page at all, not even a
    // blank one.
    EXPECT_TRUE(BuildReport(f.s, PrintSelection{}, "").pages.empty());
}

TEST(PrintReport, ChannelPagesHoldEightCardsInAscendingChannelOrder) {
    EditorFixture f;
    // The numbers are added out of order. The cards come out sorted by flat number, so 1, 2, 3, 5,
    // 7, 9, 16 and 17 fill page 0, and 18 (Group 2 Channel 2) spills onto page 1.
    addChannels(f.s, {5, 2, 9, 18, 1, 16, 3, 17, 7});
    const PrintedReport nine = BuildReport(f.s, only({PrintSection::Channels}), "");
    ASSERT_EQ(nine.pages.size(), 2u);
    EXPECT_EQ(
        cardHeadings(nine.pages[0]),
        (std::vector<std::string>{"Group 1  Channel 1", "Group 1  Channel 2", "Group 1  Channel 3",
                                  "Group 1  Channel 5", "Group 1  Channel 7", "Group 1  Channel 9",
                                  "Group 1  Channel 16", "Group 2  Channel 1"}));
    EXPECT_EQ(cardHeadings(nine.pages[1]), (std::vector<std::string>{"Group 2  Channel 2"}));

    // A full table (16 entries, the most a document holds) also takes two pages.
    addChannels(f.s, {4, 6, 8, 10, 11, 12, 13});
    // Nine earlier channels plus seven more make 16, the count the comment above calls the most a
    // document holds.
    ASSERT_EQ(ChannelsInUse(f.s.Config), 16);
    const PrintedReport full = BuildReport(f.s, only({PrintSection::Channels}), "");
    // Sixteen cards split eight and eight, so the full table still takes two pages and ends with
    // channel 18.
    ASSERT_EQ(full.pages.size(), 2u);
    EXPECT_EQ(cardHeadings(full.pages[1]).back(), "Group 2  Channel 2");
    EXPECT_EQ(cardHeadings(full.pages[1]).size(), 8u);

    // Only the language changes here; the channel heading is built from the language's own words
    // for group and channel.
    f.s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(cardHeadings(BuildReport(f.s, only({PrintSection::Channels}), "").pages[0]).front(),
              "组 1  信道 1");
}

// An empty channel table still prints its section, so the job keeps a page with the caption and a
// footer.
TEST(PrintReport, NoChannelsPrintOnePageWithTheCaptionAndTheNumber) {
    EditorFixture f;
    const PrintedReport r = BuildReport(f.s, only({PrintSection::Channels}), "");
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(captionOf(r.pages[0]), "Channel Infomation");
    ASSERT_EQ(r.pages[0].lines.size(), kCaptionLine + 2); // the caption and one empty line
    EXPECT_TRUE(r.pages[0].lines.back().items.empty());
    EXPECT_EQ(r.pages[0].footer, "- 1 -");
}

// Channel 2 gets tones and Reverse that would print on a channel that can transmit. Channel 1 gets
// the same settings as the control case, so the difference in the output comes from the missing TX
// frequency alone.
TEST(PrintReport, ChannelWithoutTxPrintsNoTxFrequencyNoEncodeToneAndNoReverse) {
    EditorFixture f;
    addChannels(f.s, {1, 2});
    ChannelRecord& noTx = f.s.Config.channel(2);
    // The test treats this all-F text as "no transmit frequency".
    noTx.TxFreq.set("FFFFFFFF");
    noTx.DecodeTone.set("0100");
    noTx.EncodeTone.set("0105");
    noTx.Reverse = 1; // as a file may hold it; the dialog shows the box clear
    f.s.Config.channel(1).DecodeTone.set("0100");
    f.s.Config.channel(1).EncodeTone.set("0100");
    f.s.Config.channel(1).Reverse = 1;
    const PrintedReport r = BuildReport(f.s, only({PrintSection::Channels}), "");
    const PrintPage& p = r.pages.at(0);
    // The first card is channel 1, the second channel 2.
    std::vector<const PrintLine*> rows;
    // Each card has one row whose first item is "RX Frequency": item 1 holds the RX value, item 2
    // the TX caption and item 3 the TX value.
    for (const PrintLine& l : p.lines)
        if (l.items.size() >= 2 && l.items[0].text == "RX Frequency") rows.push_back(&l);
    ASSERT_EQ(rows.size(), 2u);
    // AddChannelAt gave channel 1 the same TX frequency as RX, and only channel 2's TxFreq was
    // overwritten.
    EXPECT_EQ(rows[0]->items[3].text, "435.00000 MHz");
    EXPECT_EQ(rows[1]->items[1].text, "435.00000 MHz");
    EXPECT_EQ(rows[1]->items[2].text, "TX Frequency");
    EXPECT_EQ(rows[1]->items[3].text, "");
    std::vector<std::string> encode, reverse;
    for (const PrintLine& l : p.lines) {
        // Encode values sit in the third and fourth items of a four-item row, and Reverse in the
        // first and second, so each check looks at a different column.
        if (l.items.size() == 4 && l.items[2].text == "CTCSS/DCS Encode")
            encode.push_back(l.items[3].text);
        if (l.items.size() == 4 && l.items[0].text == "Reverse") reverse.push_back(l.items[1].text);
    }
    // Channel 2's encode value is blank even though its EncodeTone was set, because it cannot
    // transmit.
    EXPECT_EQ(encode, (std::vector<std::string>{"67.0", ""}));
    EXPECT_EQ(reverse, (std::vector<std::string>{"On", "Off"}));
}

TEST(PrintReport, HeaderShowsTheDocumentsModelBandAndFileInTheLanguageShown) {
    EditorFixture f;        // band 2
    // The header's frequency range comes from the document's band (band 2 in the fixture, which
    // prints "400 - 480 MHz"), not from the band of the radio last identified.
    f.s.Ident.BandCode = 0; // a radio of another band identified earlier changes nothing
    // The path is printed unchanged, with its non-ASCII folder name and its space.
    f.s.DocumentPath = "/home/经销商/radios/crew 7.dat"; // as the file dialog gives it
    f.s.ModelName = "KORVEL";
    struct Case {
        Language lang;
        std::string title, model, frequency, file;
    };
    const Case cases[] = {
        {Language::English, "KORVEL Radio Programming Information", "Model", "Frequency",
         "File Name"},
        {Language::Chinese, "KORVEL 对讲机编程信息", "机型", "频率", "文件名"},
    };
    // The same state is rebuilt once per language, so only the language differs between the two
    // passes.
    for (const Case& c : cases) {
        f.s.LanguageIndex = c.lang;
        const PrintPage p =
            BuildReport(f.s, only({PrintSection::Keys}), "2025/1/2    9:05").pages.at(0);
        const PrintItem& title = p.lines.at(0).items.at(0);
        EXPECT_EQ(title.text, c.title);
        EXPECT_TRUE(title.centred);
        EXPECT_EQ(p.lines.at(0).font, PrintFont::Title);
        EXPECT_EQ(p.lines.at(2).items.at(0), (PrintItem{"2025/1/2    9:05", 0.75, false}));
        EXPECT_EQ(valueOf(p, c.model), "KORVEL");
        EXPECT_EQ(valueOf(p, c.frequency), "400 - 480 MHz");
        EXPECT_EQ(valueOf(p, c.file), "/home/经销商/radios/crew 7.dat");
        // Every header line from 0 to 7 is bold, and the caption line right after the header is
        // not.
        for (std::size_t i = 0; i < kCaptionLine; ++i)
            EXPECT_TRUE(p.lines[i].bold) << i;
        EXPECT_FALSE(p.lines[kCaptionLine].bold);
    }
}

// Each stored value that its list does not offer is printed in brackets. Some are printed as a
// name (2 as [FleetSync], 3 as [Russian], 14 as [Light]), some as the raw number ([40], [200],
// [7], [12], [2]), and two are scaled: TotTime 50 prints [750] and FirstDigitDelay 30 prints
// [3000].
TEST(PrintReport, ValuesTheListsDoNotOfferPrintAsTheirWindowsShowThem) {
    EditorFixture f;
    addChannels(f.s, {1});
    ChannelRecord& c = f.s.Config.channel(1);
    c.OptSignal = 2;   // FleetSync, which the dialog does not offer
    c.BusyLockout = 3; // Option Signalling, never offered
    c.Call1 = 40;
    f.s.Config.Options.TotTime = 50;
    f.s.Config.Options.VoicePrompt = 3;
    f.s.Config.Keys.KeyPf1 = 14;
    f.s.Config.Keys.KeyPf2 = 200;
    f.s.Config.Scan.PriorityMode = 7;
    f.s.Config.Dtmf.DtmfSpeed = 12;
    f.s.Config.Dtmf.FirstDigitDelay = 30;
    f.s.Config.Dtmf.DtmfSideTone = 2;
    // With one channel, page 0 is the channel page, so pages 1 to 4 are Function Setup, Key
    // Setting, Scan Information and DTMF, the indexes the cases use.
    const PrintedReport r = BuildReport(f.s, all(), "");
    struct Case {
        std::size_t page;
        std::string caption, value;
    };
    const Case cases[] = {
        {0, "Option Signaling", "[FleetSync]"},
        {0, "Busy Channel Lock-out", "[Option Signalling]"},
        {0, "Call 1", "[40]"},
        {1, "Time Out Timer(TOT)[s]", "[750]"},
        {1, "Voice Prompt", "[Russian]"},
        {2, "PF1", "[Light]"},
        {2, "PF2", "[200]"},
        {3, "Priority", "[7]"},
        {4, "DTMF Speed[ms]", "[12]"},
        {4, "First Digit Delay[ms]", "[3000]"},
        {4, "DTMF Side Tone", "[2]"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(valueOf(r.pages.at(k.page), k.caption), k.value) << k.caption;
}

TEST(PrintReport, BuildingTheReportWritesNothingAndShowsNoMessage) {
    EditorFixture f;
    addChannels(f.s, {1});
    // A damaged frequency must not stop the build or raise the message a window would show for it.
    f.s.Config.channel(1).RxFreq.set("43X00000"); // damaged: a window would say "Not IsNumeric"
    f.s.Config.Keys.KeyPf1 = kKeyNone;
    f.s.Config.Scan.PriorityChannel[0] = 255;
    // The current state is recorded as saved, so the IsUnchanged check below proves that building
    // the report did not mark the document as modified.
    SnapshotSaved(f.s);
    // A full copy is taken so that Config and Extra can be compared member by member after the
    // build.
    const ProgramState before = f.s;
    const PrintedReport r = BuildReport(f.s, all(), "");
    EXPECT_FALSE(r.pages.empty());
    EXPECT_TRUE(IsUnchanged(f.s));
    EXPECT_TRUE(f.s.Config == before.Config);
    EXPECT_TRUE(f.s.Extra == before.Extra);
    // An empty notifier and no calls on the views show that building the report shows no message
    // and touches no window.
    EXPECT_TRUE(f.notifier.shown.empty());
    EXPECT_TRUE(f.views.calls.empty());
}
