// The batch window's control table: item boxes bound to the batch item
// flags, the captions of the language files, the value lists and the enable
// rules between controls.
#include "editors/BatchForm.h"

#include "editors/BatchSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvel;

namespace {

// Each test gets its own home folder named after the test, holding a copy of the shipped language
// files and no BatchFun.ini, so writing that file can be observed; TearDown deletes it.
struct BatchFormTest : ::testing::Test {
    std::filesystem::path home;
    ProgramState s;
    void SetUp() override {
        // A program folder of its own: the shipped language files, a fresh BatchFun.ini.
        home = std::filesystem::temp_directory_path() /
               ("korvel_batch_form_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::filesystem::copy(std::filesystem::path(KORVEL_HOME_DIR) / "language",
                              home / "language");
        s.HomeDir = home;
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    // Rows are found by the BatchItem value.
    const BoundRow& row(const BoundRows& rows, BatchItem item) {
        return *FindRow(rows, static_cast<int>(item));
    }
};

} // namespace

// Box and label indices need not match, as with Call 2 on Check2(21) and Label3(14), and some rows
// have no label; 10 rows in all are shown.
TEST_F(BatchFormTest, ItemBoxesAndTheirCaptions) {
    const BoundRows rows = BatchItemRows(s);
    ASSERT_EQ(rows.size(), std::size_t{kBatchItemCount});
    const struct {
        BatchItem item;
        const char* box;
        const char* label;
        bool shown;
        const char* english;
        const char* chinese;
    } cases[] = {
        {BatchItem::RxFreq, "Check2(0)", "Label3(0)", true, "RX Frequency", "接收频率"},
        {BatchItem::TxPower, "Check2(6)", "Label3(6)", true, "TX Power", "发射功率"},
        {BatchItem::OptSignal, "Check2(7)", "Label3(7)", false, "Optional Signalling", "可选信令"},
        {BatchItem::BusyLockout, "Check2(10)", "Label3(10)", false, "Busy Channel Lockout",
         "信道繁忙锁定"},
        {BatchItem::SignalRelation, "Check2(13)", "Label3(13)", false, "Signal Relation",
         "信令关系"},
        {BatchItem::Call1, "Check2(12)", "Label3(12)", false, "Call 1", "呼叫 1"},
        {BatchItem::Call2, "Check2(21)", "Label3(14)", false, "Call 2", "呼叫 2"},
        {BatchItem::ScanAdd, "Check2(14)", "", true, "Scan Add", "扫描添加"},
        {BatchItem::Scramble, "Check2(15)", "", false, "Scramble", "扰频"},
        {BatchItem::Reverse, "Check2(18)", "", true, "Reverse", "倒频"},
        {BatchItem::Compander, "Check2(20)", "", false, "Compander", "语音压扩"},
    };
    for (const auto& c : cases) {
        const BoundRow& r = row(rows, c.item);
        EXPECT_EQ(r.control, c.box);
        EXPECT_EQ(r.label, c.label) << c.box;
        EXPECT_EQ(r.shown, c.shown) << c.box;
        EXPECT_EQ(r.caption(Language::English), c.english);
        EXPECT_EQ(r.caption(Language::Chinese), c.chinese);
        EXPECT_EQ(r.kind, RowKind::Check);
    }
    int shown = 0;
    for (const BoundRow& r : rows)
        shown += r.shown;
    EXPECT_EQ(shown, 10);
}

TEST_F(BatchFormTest, TickingAnItemBoxWritesTheFlagsFile) {
    s.Editor.BatchFlags = DefaultBatchItemFlags();
    const BoundRows rows = BatchItemRows(s);
    // Showing a row only reads the flags and must create no settings file.
    EXPECT_EQ(ShowCheckRow(s, row(rows, BatchItem::TxPower)), CheckShown::Ticked);
    EXPECT_FALSE(std::filesystem::exists(BatchSettingsPath(s))) << "looking writes nothing";

    // StoreCheck returns false because the flags do not mark the document as changed, yet it
    // writes them to the file, which a fresh state then loads with only TX Power cleared.
    EXPECT_FALSE(StoreCheck(s, row(rows, BatchItem::TxPower), false))
        << "the flags are no part of the document";
    ProgramState next;
    next.HomeDir = home;
    ASSERT_TRUE(LoadBatchSettings(next));
    BatchItemFlags expected = DefaultBatchItemFlags();
    expected[static_cast<std::size_t>(BatchItem::TxPower)] = 0;
    EXPECT_EQ(next.Editor.BatchFlags, expected);
}

TEST_F(BatchFormTest, CaptionsComeFromTheLanguageFile) {
    // "(none)" marks a control missing from BatchCaptions, kept apart from an empty text.
    const auto caption = [this](const char* control) {
        for (const BatchCaption& c : BatchCaptions())
            if (c.control == control) return BatchCaptionText(s, c);
        return std::string("(none)");
    };
    EXPECT_EQ(caption("Label3(12)"), "Call 1");
    EXPECT_EQ(caption("Label3(14)"), "Call 2");
    EXPECT_EQ(caption("Label3(13)"), "Signal Relation");
    EXPECT_EQ(caption("Check1(0)"), "Scan Add");
    EXPECT_EQ(caption("Check1(6)"), "Compander");
    EXPECT_EQ(caption("Option10(1)"), "Decrease");
    EXPECT_EQ(caption("Check3(2)"), "Default");
    EXPECT_EQ(caption("Option3(2)"), "Start Freq.(MHz)");
    EXPECT_EQ(caption("Label4(6)"), "Step");
    EXPECT_EQ(caption("Check4"), "Clear the channels outside the range");
    // The caption language follows s.LanguageIndex.
    s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(caption("Option4(1)"), "异频减");
    EXPECT_EQ(caption("CommandSelAll"), "全选(&L)");
    // Every caption has a text in both files.
    for (Language lang : {Language::English, Language::Chinese}) {
        s.LanguageIndex = lang;
        for (const BatchCaption& c : BatchCaptions())
            EXPECT_NE(BatchCaptionText(s, c), "") << c.control;
    }
    // A missing file gives empty captions, nothing worse.
    s.HomeDir = home / "nowhere";
    EXPECT_EQ(caption("Label1"), "");
}

TEST_F(BatchFormTest, ValueLists) {
    using Entries = std::vector<std::string>;
    // List 0 holds the 283 tone entries, list 10 holds Off then 1 … 16, which makes 17, and the
    // texts follow the language.
    EXPECT_EQ(BatchListEntries(s, 0).size(), 283u);
    EXPECT_EQ(BatchListEntries(s, 1).front(), "None");
    EXPECT_EQ(BatchListEntries(s, 2), (Entries{"Low", "High"}));
    EXPECT_EQ(BatchListEntries(s, 4), (Entries{"Off", "BOT", "EOT", "Both"}));
    EXPECT_EQ(BatchListEntries(s, 5), (Entries{"12.5K(Narrow)", "25K(Wide)"}));
    EXPECT_EQ(BatchListEntries(s, 6), (Entries{"Off", "Carrier", "Repeater"}));
    EXPECT_EQ(BatchListEntries(s, 9), (Entries{"And", "Or"}));
    const Entries call = BatchListEntries(s, 10);
    ASSERT_EQ(call.size(), 17u);
    EXPECT_EQ(call.front(), "Off");
    EXPECT_EQ(call.back(), "16");
    s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(BatchListEntries(s, 0).front(), "无");
    EXPECT_EQ(BatchListEntries(s, 8).front(), "关");
    EXPECT_EQ(BatchListEntries(s, 6), (Entries{"关", "载波", "中继"}));
}

// rule returns 0 for a character that is dropped. Text2(5) keeps digits only, so "1.5" becomes
// "15".
TEST_F(BatchFormTest, TextBoxRules) {
    const struct {
        const char* box;
        int maxLength;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Text1(0)", 3, "1a2.", "12"},   {"Text2(0)", 9, "435.1x", "435.1"},
        {"Text2(1)", 6, "12.5", "12.5"}, {"Text2(5)", 2, "1.5", "15"},
        {"Text2(6)", 2, "3-", "3"},
    };
    for (const auto& c : cases) {
        const BatchTextBox* b = FindBatchTextBox(c.box);
        ASSERT_TRUE(b) << c.box;
        EXPECT_EQ(b->maxLength, c.maxLength) << c.box;
        std::string kept;
        for (const char* p = c.typed; *p; ++p)
            if (const char k = b->rule(*p)) kept += k;
        EXPECT_EQ(kept, c.kept) << c.box;
    }
    // changed handlers clamp the channel box to 1 … 16 and cap the step at 1000; Text2(0) has
    // none, and leaveField is −1 where no leave handling applies.
    EXPECT_EQ(FindBatchTextBox("Text1(1)")->changed(""), "1");
    EXPECT_EQ(FindBatchTextBox("Text1(1)")->changed("20"), "16");
    EXPECT_EQ(FindBatchTextBox("Text2(4)")->changed("2000"), "1000");
    EXPECT_EQ(FindBatchTextBox("Text2(0)")->changed, nullptr);
    EXPECT_EQ(FindBatchTextBox("Text2(3)")->leaveField, 3);
    EXPECT_EQ(FindBatchTextBox("Text1(0)")->leaveField, -1);
}

TEST_F(BatchFormTest, ControlsEnabledByTheChoicesMade) {
    BatchParams p;
    // One character per control, '1' when enabled.
    const auto enabled = [&p](std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names)
            out += BatchControlEnabled(p, n) ? '1' : '0';
        return out;
    };
    const auto range = {"Text1(0)", "Text1(1)", "Check4"};
    const auto tx = {"Text2(2)", "Option4(0)", "Text2(3)", "Text2(4)", "Option5(1)"};
    const auto decode = {"Combo1(0)", "Text2(5)", "Option9(0)"};
    const auto encode = {"Check3(1)", "Combo1(1)", "Text2(6)", "Option10(1)"};

    // The range controls need AllChannels off. Offset mode enables the offset and direction
    // controls, Start mode the last three.
    EXPECT_EQ(enabled(range), "000");
    p.AllChannels = false;
    EXPECT_EQ(enabled(range), "111");

    EXPECT_EQ(enabled(tx), "00000");
    p.TxMode = BatchTxMode::Offset;
    EXPECT_EQ(enabled(tx), "11000");
    p.TxMode = BatchTxMode::Start;
    EXPECT_EQ(enabled(tx), "00111");

    // Random decode disables the decode list, step and direction.
    EXPECT_EQ(enabled(decode), "111");
    p.DecodeRandom = true;
    EXPECT_EQ(enabled(decode), "000");

    // While the encode tone follows the decode tone, every encode control is off. With random
    // encode only the same-as box stays enabled.
    EXPECT_EQ(enabled(encode), "0000") << "the encode tone follows the decode tone";
    p.EncodeSameAsDecode = false;
    EXPECT_EQ(enabled(encode), "1111");
    p.EncodeRandom = true;
    EXPECT_EQ(enabled(encode), "1000");
    p.EncodeSameAsDecode = true;
    EXPECT_EQ(enabled(encode), "0000");

    // These two controls are enabled whatever the choices.
    EXPECT_TRUE(BatchControlEnabled(p, "Combo1(2)"));
    EXPECT_TRUE(BatchControlEnabled(p, "Check3(2)"));
}
