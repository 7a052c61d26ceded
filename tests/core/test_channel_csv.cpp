// The channel table as a spreadsheet: what export writes, that import of it
// gives back the same bytes, how edited cells are entered, and how bad rows
// are refused by row and column with nothing imported.
#include "app/NewDocument.h"
#include "core/editor_fixture.h"
#include "editors/ChannelCsv.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/CsvText.h"
#include "model/ConfigLayout.h"
#include "model/ModFreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// There are 19 columns in export order, and Stored Record is last. The 0-based column indexes used
// by the edit cases below follow this order, for example 16 for Reverse and 17 for Talk Around.
const std::string kHeader =
    "CH,RX MHz,TX MHz,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power,Scan Add,Opt Signal,PTT ID,"
    "Channel Spacing,Busy Channel Lock-out,SP Unmute,Autodial Memory,Signal Relation,Call 1,"
    "Call 2,Reverse,Talk Around,Stored Record";

std::vector<std::string> lines(const std::string& csv) {
    std::vector<std::string> out;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        // Export ends lines with CR LF. Stripping the CR lets whole lines be compared with plain
        // strings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The cells of one CSV line (the test texts have no quoted cells).
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        out.push_back(cell);
    // getline drops an empty last cell, so a line ending in a comma gets it back. An empty export
    // Stored Record cell would otherwise vanish.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::string joinCells(const std::vector<std::string>& c) {
    std::string out;
    for (std::size_t i = 0; i < c.size(); ++i)
        out += (i ? "," : "") + c[i];
    return out;
}

// Copies exact bytes past the text setter, so NUL or 0xFF bytes can be planted. The size must
// match the field exactly.
template <std::size_t N> void setBytes(FixedText<N>& t, std::string_view bytes) {
    ASSERT_EQ(bytes.size(), N);
    std::copy(bytes.begin(), bytes.end(), t.bytes.begin());
}

// A table with what the texts alone could not carry: values no list offers,
// spare options, damaged texts, stale slots beyond the count, and a table
// order that is not the order of channel numbers.
void fillOddTable(ProgramState& s) {
    RadioConfig& c = s.Config;
    // Every slot, including those past the count, gets a stale number, junk RX text and
    // SpareOption2 -1. Export and import must keep or ignore these without changing a byte.
    for (int slot = 1; slot <= kMaxChannels; ++slot) {
        ChannelRecord& r = c.channel(slot);
        r.ChannelNumber = static_cast<i16>(100 + slot); // stale entries beyond the count
        r.RxFreq.setRaw("junk");
        r.SpareOption2 = -1;
    }
    // The five edits add channels 5, 1, 16, 9 and 12 into slots 1 to 5 in that order, so table
    // order is not channel order.
    ApplyChannelEdit(s, 1, 5, kFieldRxFreq, "435.12500", false);
    ApplyChannelEdit(s, 1, 1, kFieldRxFreq, "446.00625", false);
    ApplyChannelEdit(s, 1, 16, kFieldRxFreq, "470.00000", false);
    ApplyChannelEdit(s, 1, 9, kFieldRxFreq, "440.00000", false);
    ApplyChannelEdit(s, 1, 12, kFieldRxFreq, "450.00000", false);
    ASSERT_EQ(c.ChannelCount, 5);

    ChannelRecord& a = c.channel(1); // channel 5
    a.SpareOption0 = 7;
    a.SpareOption1 = -3;
    a.SpareOption2 = 300;
    a.TxFromRx = 0;
    a.OptSignal = 2; // FleetSync: the dialog's list does not offer it
    a.BusyLockout = 3;
    a.TxPower = 5;
    a.PttId = 9;
    a.Call1 = 20;
    a.SignalRelation = 2;
    a.AutodialMemory = 4;
    a.Reverse = 1;
    a.TalkAround = 1;
    a.ScanAdd = 3;
    a.DecodeTone.setRaw("829E"); // non-standard 67.0, shown like the standard 0100
    a.EncodeTone.setRaw("0100");

    ChannelRecord& b = c.channel(2); // channel 1
    b.RxFreq.setRaw("435225");       // an area plan's short text
    b.TxFreq.setRaw(kNoTxFreq);
    b.EncodeTone.setRaw("0100"); // kept although the grid shows no encode tone
    b.BusyLockout = 2;           // Repeater without a decode tone
    b.SpUnmute = 2;              // "or Opt.Sig" without option signalling
    b.FreDataOK = 0;
    setBytes(b.DecodeTone, "02\xFF\x01"); // damaged, not text

    ChannelRecord& d = c.channel(3);                 // channel 16
    d.RxFreq.setRaw("60000000");                     // out of the band, as stored
    setBytes(d.TxFreq, std::string("4351250\0", 8)); // a NUL in the text
    d.DecodeTone.setRaw("02FF");                     // a DCS index beyond the table

    // Slot 5 holds channel 12. It has an empty RX text and TX bytes that are all 0xFF.
    c.channel(5).RxFreq.setRaw(""); // channel 12: no RX frequency at all
    c.channel(5).TxFreq.bytes.fill('\xFF');

    ChannelRecord& e = c.channel(4); // channel 9
    e.RxFreq.setRaw("ABCDEFGH");     // not a number: shown as BandMin
    e.Call2 = 16;
    e.SignalRelation = 1;
    e.SpUnmute = 1;
    e.OptSignal = 1;
    e.DecodeTone.setRaw("0312");
    e.EncodeTone.setRaw("8376"); // non-standard 88.6
    e.ChannelSpacing = 0;
    e.TxPower = 0;
    e.PttId = 3;
}

// Export, import into the same state and apply: the record must come back
// byte for byte, with no warning and no message shown.
void expectRoundTrip(EditorFixture& f, const std::string& what) {
    // The packed bytes before export are the reference: import and apply must give back exactly
    // these.
    const ConfigBytes before = PackConfig(f.s.Config);
    const std::string csv = ExportChannelsCsv(f.s);
    const ChannelCsvImport imported = ImportChannelsCsv(f.s, csv);
    ASSERT_TRUE(imported.ok()) << what << ": "
                               << FormatMessage(imported.error->message, Language::English) << "\n"
                               << csv;
    EXPECT_FALSE(imported.warning()) << what;
    ASSERT_TRUE(ApplyChannelImport(f.s, imported));
    EXPECT_EQ(PackConfig(f.s.Config), before) << what << "\n" << csv;
    // A round trip must raise no message at all through the notifier.
    EXPECT_TRUE(f.notifier.shown.empty()) << what;
}

} // namespace

TEST(ChannelCsv, RoundTripIsByteIdenticalForFixedDocuments) {
    {
        EditorFixture f(2);
        f.s.Extra.BandExtension = 1;
        fillOddTable(f.s);
        // Messages raised while filling the table are cleared, so only the round trip's own
        // messages are checked.
        f.notifier.shown.clear();
        expectRoundTrip(f, "odd values");
    }
    {
        EditorFixture f(1);
        f.s.Config.channel(3).RxFreq.setRaw("stale");
        expectRoundTrip(f, "empty table with stale slots");
    }
    for (int band = 0; band <= 2; ++band) {
        EditorFixture f(band);
        // The shipped data folder holds the templates and area plans that NewDocumentForBand
        // loads.
        f.s.HomeDir = KORVEL_HOME_DIR;
        NewDocumentForBand(f.s, band); // template and area plan: 16 channels on bands 0 and 2
        f.s.Config.Scan.PriorityChannel.fill(255); // stale: group 1 has channels
        expectRoundTrip(f, "new document, band " + std::to_string(band));
    }
}

TEST(ChannelCsv, RoundTripIsByteIdenticalForTheShippedTemplates) {
    int templates = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KORVEL_HOME_DIR) / "Init")) {
        // Every .dat template in Init is checked. The count below makes the test fail if none is
        // found, rather than pass with no checks.
        if (entry.path().extension() != ".dat") continue;
        ++templates;
        EditorFixture f;
        ASSERT_TRUE(LoadChecked(f.s, entry.path().string()).ok) << entry.path();
        expectRoundTrip(f, entry.path().filename().string());
    }
    EXPECT_GT(templates, 0);
}

TEST(ChannelCsv, ExportWritesTheWindowsTextsAndTheStoredRecord) {
    EditorFixture f(2);
    fillOddTable(f.s);
    const std::vector<std::string> l = lines(ExportChannelsCsv(f.s));
    // There is one header line plus the 5 channels, in slot order.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(cells(l[5])[1], "");
    // Slot 5's TX bytes are all 0xFF, which is not a number, so the cell shows the band's minimum
    // of 400.
    EXPECT_EQ(cells(l[5])[2], "400"); // not a number: shown as BandMin, as the grid does
    EXPECT_EQ(l[0], kHeader);
    // Drops the last cell, the hex record, so only the shown texts are compared.
    const auto textCells = [&](std::size_t i) {
        std::vector<std::string> c = cells(l[i]);
        c.pop_back(); // the stored record
        return joinCells(c);
    };
    // Values without a text in square brackets; FleetSync and Option
    // Signalling by name, as the grid shows them.
    EXPECT_EQ(textCells(1), "5,435.12500,435.12500,67.0,67.0,[5],[3],FleetSync,[9],25K(Wide),"
                            "Option Signalling,QT/DQT,5,[2],[20],Off,On,On");
    // No TX: TX and encode cells empty; a damaged tone with "?" for bytes
    // that are not text.
    EXPECT_EQ(textCells(2), "1,435.22500,,02??,,High,Add,None,Off,25K(Wide),Repeater,"
                            "QT/DQT or Opt.Sig,1,And,Off,Off,Off,Off");
    // Channel 16: RX 600 MHz is written as stored, though out of band. The TX digits before the
    // NUL show as 435.12500, and the DCS code 02FF beyond the table is written raw.
    EXPECT_EQ(textCells(3), "16,600.00000,435.12500,02FF,None,High,Add,None,Off,25K(Wide),Off,"
                            "QT/DQT,1,And,Off,Off,Off,Off");
    // Channel 9: RX "ABCDEFGH" shows as 400, decode 0312 shows as D074I, and encode 8376 shows as
    // the non-standard 88.6.
    EXPECT_EQ(textCells(4), "9,400,440.00000,D074I,88.6,Low,Add,DTMF,Both,12.5K(Narrow),Off,"
                            "QT/DQT + Opt.Sig.,1,Or,Off,16,Off,Off");
}

TEST(ChannelCsv, StoredRecordIsTheDataFileEntryInHex) {
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 3, kFieldRxFreq, "435.12500", false);
    ChannelRecord& r = f.s.Config.channel(1);
    r.SpareOption0 = 0x1234;
    r.Call2 = -2;
    const std::string stored = cells(lines(ExportChannelsCsv(f.s))[1]).back();
    // The record is "raw:" followed by the 62 record bytes as two hex digits each, 4 + 124 = 128
    // characters.
    ASSERT_EQ(stored.size(), 4u + 2 * 62);
    EXPECT_EQ(stored.substr(0, 4), "raw:");
    // Turns a byte offset in the record into its hex digits, skipping the 4-character prefix.
    const auto at = [&](std::size_t offset, std::size_t n) {
        return stored.substr(4 + 2 * offset, 2 * n);
    };
    EXPECT_EQ(at(0, 2), "0300");             // ChannelNumber 3
    EXPECT_EQ(at(2, 2), "0100");             // FreDataOK
    EXPECT_EQ(at(4, 8), "3433353132353030"); // RxFreq "43512500"
    EXPECT_EQ(at(20, 2), "3412");            // SpareOption0, little-endian
    EXPECT_EQ(at(24, 4), "46464646");        // DecodeTone "FFFF"
    EXPECT_EQ(at(34, 2), "0100");            // TxPower High
    // Call2 -2 is 0xFFFE, written low byte first as "FEFF".
    EXPECT_EQ(at(60, 2), "FEFF");            // Call2 -2
}

TEST(ChannelCsv, CellsStillNamingTheStoredValueKeepItsBytes) {
    // A spreadsheet rewrites numbers ("435.12500" → 435.125, "67.0" → 67)
    // and letter case may change: the cells still name what is stored.
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 1, kFieldRxFreq, "435.12500", false);
    ApplyChannelEdit(f.s, 1, 1, kFieldDecodeTone, "67.0", false);
    ApplyChannelEdit(f.s, 1, 2, kFieldRxFreq, "436.00000", false);
    ApplyChannelEdit(f.s, 1, 2, kFieldDecodeTone, "100.0", false);
    f.s.Config.channel(2).TxFromRx = 1;
    const ConfigBytes before = PackConfig(f.s.Config);
    // The header is lower case and lists only some columns. The cells hold rewritten numbers and
    // letter case, yet each row carries its exported hex record.
    const std::string csv = "ch,rx mhz,tx mhz,ctcss/dcs decode,ctcss/dcs encode,tx power,"
                            "Stored Record\n" +
                            std::string("1,435.125,435.125,67,67,high,") +
                            cells(lines(ExportChannelsCsv(f.s))[1]).back() + "\n" +
                            "2,436,436,100,100,HIGH," +
                            cells(lines(ExportChannelsCsv(f.s))[2]).back() + "\n";
    const ChannelCsvImport imported = ImportChannelsCsv(f.s, csv);
    ASSERT_TRUE(imported.ok()) << FormatMessage(imported.error->message, Language::English);
    ASSERT_TRUE(ApplyChannelImport(f.s, imported));
    // Equal bytes show the record was kept whole, including TxFromRx 1 on channel 2, which no cell
    // shows.
    EXPECT_EQ(PackConfig(f.s.Config), before);
}

TEST(ChannelCsv, EditedCellsAreEnteredWithTheWindowsRules) {
    struct Case {
        std::string what;
        // Cell edits use 0-based column indexes, while errors report 1-based columns.
        std::vector<std::pair<int, std::string>> cellEdits; // column index (0-based), text
        std::function<void(const ChannelRecord&)> check;
    };
    const Case cases[] = {
        {"a decode tone alone: the row says the encode tone stays None",
         {{3, "D023N"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(FieldText(r.DecodeTone), "0201");
             EXPECT_EQ(FieldText(r.EncodeTone), "FFFF");
         }},
        {"an encode tone alone: the row says the decode tone stays None",
         {{4, "d023i"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(FieldText(r.DecodeTone), "FFFF");
             EXPECT_EQ(FieldText(r.EncodeTone), "0301");
         }},
        {"a CTCSS text of the list is the standard code, another text non-standard",
         {{3, "67"}, {4, "71.9"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(FieldText(r.DecodeTone), "829E");
             EXPECT_EQ(FieldText(r.EncodeTone), "0102");
         }},
        {"no TX frequency clears the encode tone and Reverse",
         {{2, ""}, {4, ""}, {16, "Off"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(FieldText(r.TxFreq), "FFFFFFFF");
             EXPECT_EQ(FieldText(r.EncodeTone), "FFFF");
             EXPECT_EQ(r.Reverse, 0);
             EXPECT_EQ(r.TxFromRx, 1);
         }},
        {"a TX frequency entered",
         {{2, "440.5"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(FieldText(r.TxFreq), "44050000");
             EXPECT_EQ(r.TxFromRx, 0);
         }},
        {"options by their texts",
         {{5, "Low"},
          {6, "Del"},
          {7, "DTMF"},
          {8, "EOT"},
          {9, "12.5K(Narrow)"},
          {10, "Carrier"},
          {11, "Carrier or Opt.Sig"},
          {13, "Or"},
          {14, "16"},
          {15, "3"},
          {17, "On"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(r.TxPower, 0);
             EXPECT_EQ(r.ScanAdd, 0);
             EXPECT_EQ(r.OptSignal, 1);
             EXPECT_EQ(r.PttId, 2);
             EXPECT_EQ(r.ChannelSpacing, 0);
             EXPECT_EQ(r.BusyLockout, 1);
             EXPECT_EQ(r.SpUnmute, 2);
             EXPECT_EQ(r.SignalRelation, 1);
             EXPECT_EQ(r.Call1, 16);
             EXPECT_EQ(r.Call2, 3);
             EXPECT_EQ(r.TalkAround, 1);
         }},
        {"Repeater with a decode tone",
         {{3, "D023N"}, {4, "D023N"}, {10, "Repeater"}, {11, "QT/DQT"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(r.BusyLockout, 2);
             EXPECT_EQ(r.SpUnmute, 0);
         }},
        {"Reverse clears Talk Around",
         {{16, "On"}, {17, "Off"}},
         [](const ChannelRecord& r) {
             EXPECT_EQ(r.Reverse, 1);
             EXPECT_EQ(r.TalkAround, 0);
         }},
        {"an RX frequency up to 520 MHz on the UHF band",
         {{1, "520"}},
         [](const ChannelRecord& r) { EXPECT_EQ(FieldText(r.RxFreq), "52000000"); }},
        {"an empty option cell leaves the value",
         {{5, ""}, {16, ""}},
         [](const ChannelRecord& r) { EXPECT_EQ(r.TxPower, 1); }},
    };
    // Each case starts from one channel 1 at 435.125 MHz. Its exported row is edited and imported
    // alone, with the header line.
    for (const Case& c : cases) {
        EditorFixture f(2);
        ApplyChannelEdit(f.s, 1, 1, kFieldRxFreq, "435.12500", false);
        std::vector<std::string> l = lines(ExportChannelsCsv(f.s));
        std::vector<std::string> row = cells(l[1]);
        for (const auto& [column, text] : c.cellEdits)
            row[static_cast<std::size_t>(column)] = text;
        const ChannelCsvImport imported =
            ImportChannelsCsv(f.s, l[0] + "\n" + joinCells(row) + "\n");
        ASSERT_TRUE(imported.ok())
            << c.what << ": " << FormatMessage(imported.error->message, Language::English);
        ASSERT_EQ(imported.channels.size(), 1u) << c.what;
        // Failures in the check are labelled with the case text.
        SCOPED_TRACE(c.what);
        c.check(imported.channels[0]);
    }
}

TEST(ChannelCsv, RowsWithoutStoredRecordAreNewChannels) {
    EditorFixture f(2);
    // Columns in any order; those left out take the new channel's values.
    const ChannelCsvImport imported =
        ImportChannelsCsv(f.s, "\xEF\xBB\xBF"
                               "CTCSS/DCS Decode,RX MHz,CH,Opt Signal\r\n"
                               "\"D023N\",  446.00625 ,4,\"DTMF\"\r\n"
                               "\r\n"
                               ",450,2,\r\n"
                               ",,,\r\n");
    ASSERT_TRUE(imported.ok()) << FormatMessage(imported.error->message, Language::English);
    ASSERT_EQ(imported.channels.size(), 2u);
    ChannelRecord expected = NewChannelRecord(f.s, 4, "446.00625");
    const ChannelRecord& a = imported.channels[0];
    EXPECT_EQ(a.ChannelNumber, 4);
    EXPECT_EQ(FieldText(a.RxFreq), "44600625");
    EXPECT_EQ(FieldText(a.TxFreq), "44600625");
    EXPECT_EQ(FieldText(a.DecodeTone), "0201");
    // With no encode column, encode takes the decode tone, as the grid copies it.
    EXPECT_EQ(FieldText(a.EncodeTone), "0201"); // no encode column: the grid's copy stands
    EXPECT_EQ(a.OptSignal, 1);
    EXPECT_EQ(a.TxPower, expected.TxPower);
    EXPECT_EQ(a.ChannelSpacing, expected.ChannelSpacing);
    EXPECT_EQ(a.ScanAdd, expected.ScanAdd);
    const ChannelRecord& b = imported.channels[1];
    EXPECT_EQ(b.ChannelNumber, 2);
    EXPECT_EQ(FieldText(b.DecodeTone), "FFFF");
    // A row with only CH and RX equals a new channel built from those two values.
    EXPECT_EQ(b, NewChannelRecord(f.s, 2, "450.00000"));
}

TEST(ChannelCsv, OutOfBandFrequenciesGoToTheLimitWithOneWarningListingTheRows) {
    EditorFixture f(2); // UHF without band extension: RX up to 520, TX up to 480
    const ChannelCsvImport imported = ImportChannelsCsv(f.s, "CH,RX MHz,TX MHz\n"
                                                             "1,399,\n"
                                                             "2,450,450\n"
                                                             "3,520,500\n"
                                                             "4,530,\n");
    ASSERT_TRUE(imported.ok()) << FormatMessage(imported.error->message, Language::English);
    EXPECT_EQ(imported.clampedRows, (std::vector<int>{2, 4, 5}));
    ASSERT_TRUE(imported.warning());
    EXPECT_EQ(FormatMessage(*imported.warning(), Language::English),
              "Frequencies out of range were set to the nearest band limit in rows 2, 4, 5.");
    // RX 399 rises to 400. RX 530 falls to 520, the UHF receive limit, and TX 500 falls to 480.
    EXPECT_EQ(FieldText(imported.channels[0].RxFreq), "40000000");
    EXPECT_EQ(FieldText(imported.channels[2].RxFreq), "52000000");
    EXPECT_EQ(FieldText(imported.channels[2].TxFreq), "48000000");
    EXPECT_EQ(FieldText(imported.channels[3].RxFreq), "52000000");
    EXPECT_TRUE(f.notifier.shown.empty()); // the caller shows the one warning
}

TEST(ChannelCsv, BadRowsAreReportedByRowAndColumnAndNothingIsImported) {
    const std::string head = "CH,RX MHz,TX MHz,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power,"
                             "Reverse,Stored Record\n";
    std::string seventeen = head;
    // Rows 1 to 16 are distinct channels, and row 17 repeats channel 1. The expected error is too
    // many rows at file row 18, not a duplicate.
    for (int i = 1; i <= 17; ++i)
        seventeen += std::to_string(i <= 16 ? i : 1) + ",440,440,None,None,High,Off,\n";
    struct Case {
        std::string what;
        std::string csv;
        int row;
        int column;
        Msg id;
    };
    const Case cases[] = {
        {"bad number", head + "1,440,440,None,None,High,Off,\n2,abc,,None,,High,Off,\n", 3, 2,
         Msg::CsvBadFrequency},
        {"bad TX number", head + "1,440,4x0,None,None,High,Off,\n", 2, 3, Msg::CsvBadFrequency},
        {"no RX frequency", head + "1,,440,None,None,High,Off,\n", 2, 2, Msg::CsvBadFrequency},
        {"channel number out of range", head + "17,440,440,None,None,High,Off,\n", 2, 1,
         Msg::CsvBadChannel},
        {"channel number 0", head + "0,440,440,None,None,High,Off,\n", 2, 1, Msg::CsvBadChannel},
        {"channel number not a number", head + "one,440,440,None,None,High,Off,\n", 2, 1,
         Msg::CsvBadChannel},
        {"bad tone", head + "1,440,440,D999N,None,High,Off,\n", 2, 4, Msg::CsvBadTone},
        {"tone out of the CTCSS range", head + "1,440,440,None,300,High,Off,\n", 2, 5,
         Msg::CsvBadTone},
        {"encode tone without TX", head + "1,440,,None,67.0,High,Off,\n", 2, 5,
         Msg::CsvEncodeWithoutTx},
        {"Reverse without TX", head + "1,440,,None,,High,On,\n", 2, 7, Msg::CsvBadChoice},
        {"unknown option text", head + "1,440,440,None,None,Medium,Off,\n", 2, 6,
         Msg::CsvBadChoice},
        {"a stored value in brackets that is not stored", head + "1,440,440,None,None,[5],Off,\n",
         2, 6, Msg::CsvBadChoice},
        {"duplicate channel",
         head + "1,440,440,None,None,High,Off,\n\n1,441,441,None,None,High,Off,\n", 4, 1,
         Msg::CsvDuplicateChannel},
        {"17 rows", seventeen, 18, 1, Msg::CsvTooManyRows},
        {"damaged stored record", head + "1,440,440,None,None,High,Off,raw:0100\n", 2, 8,
         Msg::CsvBadStored},
        {"a cell beyond the header", head + "1,440,440,None,None,High,Off,,x\n", 2, 9,
         Msg::CsvExtraCell},
        {"unknown column", "CH,RX MHz,Colour\n1,440,red\n", 1, 3, Msg::CsvUnknownColumn},
        {"column twice", "CH,RX MHz,ch\n", 1, 3, Msg::CsvDuplicateColumn},
        {"no RX column", "CH,TX MHz\n1,440\n", 1, 0, Msg::CsvMissingColumn},
        {"no header", "\n\n", 1, 0, Msg::CsvNoHeader},
        {"not CSV", head + "1,440,\"440,None\n", 2, 3, Msg::CsvNotCsv},
        {"quote inside a cell", head + "1,44\"0,440\n", 2, 2, Msg::CsvNotCsv},
    };
    for (const Case& c : cases) {
        EditorFixture f(2);
        // A stored channel makes sure a refused import leaves a non-empty table as it was.
        ApplyChannelEdit(f.s, 1, 9, kFieldRxFreq, "470.00000", false);
        const ConfigBytes before = PackConfig(f.s.Config);
        const ChannelCsvImport imported = ImportChannelsCsv(f.s, c.csv);
        ASSERT_FALSE(imported.ok()) << c.what;
        EXPECT_EQ(imported.error->row, c.row) << c.what;
        EXPECT_EQ(imported.error->column, c.column) << c.what;
        EXPECT_EQ(imported.error->message.id, c.id)
            << c.what << ": " << FormatMessage(imported.error->message, Language::English);
        EXPECT_TRUE(imported.channels.empty()) << c.what;
        EXPECT_FALSE(ApplyChannelImport(f.s, imported)) << c.what;
        EXPECT_EQ(PackConfig(f.s.Config), before) << c.what;
    }
}

TEST(ChannelCsv, ErrorMessagesNameRowColumnAndCell) {
    EditorFixture f(2);
    const ChannelCsvImport imported =
        ImportChannelsCsv(f.s, "CH,RX MHz,Busy Channel Lock-out\n2,440,Off\n3,440,Repeater\n");
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(FormatMessage(imported.error->message, Language::English),
              "Row 3, column 3 (Busy Channel Lock-out): \"Repeater\" is not one of: Off, Carrier.");
    const ChannelCsvImport twice = ImportChannelsCsv(f.s, "CH,RX MHz\n2,440\n3,440\n2,441\n");
    EXPECT_EQ(FormatMessage(twice.error->message, Language::English),
              "Row 4, column 1 (CH): channel 2 is already in row 2.");
    const ChannelCsvImport both =
        ImportChannelsCsv(f.s, "CH,RX MHz,Reverse,Talk Around\n2,440,On,On\n");
    ASSERT_FALSE(both.ok());
    EXPECT_EQ(both.error->message.id, Msg::CsvConflict);
    EXPECT_EQ(both.error->row, 2);
}

// The channels are numbered 3, 7 and 5 and land in slots 1 to 3 in that order. Channel 7 is the
// priority channel of group 1.
TEST(ChannelCsv, ApplyReplacesTheTableAsOneChangeAndRepairsPrioritiesOnlyWhenChannelsChange) {
    EditorFixture f(2);
    for (int position : {3, 7, 5})
        ApplyChannelEdit(f.s, 1, position, kFieldRxFreq, "440.00000", false);
    f.s.Config.Scan.PriorityChannel[0] = 7;
    const std::vector<std::string> l = lines(ExportChannelsCsv(f.s));

    // Same channels, one value edited: priorities untouched, windows told once.
    f.s.Config.Scan.PriorityChannel[1] = 4; // group 2 has no channel: stale, left alone
    std::vector<std::string> row = cells(l[2]);
    row[5] = "Low";
    const ChannelCsvImport edited =
        ImportChannelsCsv(f.s, l[0] + "\n" + l[1] + "\n" + joinCells(row) + "\n" + l[3] + "\n");
    f.views.grid = f.views.dialog = true;
    ASSERT_TRUE(ApplyChannelImport(f.s, edited));
    EXPECT_EQ(f.s.Config.channel(2).TxPower, 0);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[1], 4);
    // The windows are told once: the whole view is refreshed, then the dialog follows the grid.
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"all", "dialog follows grid"}));

    // Channel 7 (the priority channel) left out: the priority moves on, as a removal does.
    const ChannelCsvImport removed =
        ImportChannelsCsv(f.s, l[0] + "\n" + l[1] + "\n" + l[3] + "\n");
    ASSERT_TRUE(ApplyChannelImport(f.s, removed));
    EXPECT_EQ(f.s.Config.ChannelCount, 2);
    EXPECT_EQ(FindChannel(f.s.Config, 7), 0);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 5);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[1], 255);
}

TEST(CsvText, QuotingAndParsingAgree) {
    const CsvCells cells{"plain", "a,b", "say \"hi\"", " padded ", "two\nlines", ""};
    // Cells with a comma, a quote, outer spaces or a newline are quoted, and quotes inside are
    // doubled. The empty last cell leaves a trailing comma before CR LF.
    const std::string line = CsvRow(cells);
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\" padded \",\"two\nlines\",\r\n");
    // Parsing gives back the same six cells, including the newline inside quotes, and then the
    // extra row "x".
    const CsvParse parsed = ParseCsv(line + "x\r\n");
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[0], cells);
    EXPECT_EQ(parsed.rows[1], CsvCells{"x"});
}
