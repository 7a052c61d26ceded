#include "editors/ChannelCsv.h"

#include "editors/ChannelEditLists.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelViews.h"
#include "editors/ChannelWindowTexts.h"
#include "editors/CsvText.h"
#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"
#include "model/AsciiText.h"
#include "model/ConfigFields.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <variant>

namespace korvel {
namespace {

constexpr Language kEnglish = Language::English;

enum Column : int {
    kCh,
    kRx,
    kTx,
    kDecode,
    kEncode,
    kTxPower,
    kScanAdd,
    kOptSignal,
    kPttId,
    kSpacing,
    kBusyLockout,
    kSpUnmute,
    kAutodial,
    kSignalRelation,
    kCall1,
    kCall2,
    kReverse,
    kTalkAround,
    kStored,
    kColumnCount
};

// The field code each column enters (0: CH and the stored record, which are
// not fields the editors enter).
constexpr std::array<int, kColumnCount> kFieldOf{
    0,
    kFieldRxFreq,
    kFieldTxFreq,
    kFieldDecodeTone,
    kFieldEncodeTone,
    kFieldTxPower,
    kFieldScanAddText,
    kFieldOptSignal,
    kFieldPttId,
    kFieldSpacing,
    kFieldBusyLockout,
    kFieldSpUnmute,
    kFieldAutodialMemory,
    kFieldSignalRelation,
    kFieldCall1,
    kFieldCall2,
    kFieldReverse,
    kFieldTalkAround,
    0,
};

// The headers are the grid's and the dialog's own captions; the frequency
// columns name their unit, which a spreadsheet cell does not show.
std::string_view headerOf(int column) {
    using grid_text::kHeaders;
    switch (column) {
    case kCh:
        return kHeaders[0](kEnglish);
    case kRx:
        return "RX MHz";
    case kTx:
        return "TX MHz";
    case kDecode:
    case kEncode:
    case kTxPower:
    case kScanAdd:
    case kOptSignal:
    case kPttId:
    case kSpacing:
        // Grid columns 3..9 are field codes 3..9.
        return kHeaders[static_cast<std::size_t>(kFieldOf[column])](kEnglish);
    case kBusyLockout:
        return dialog_text::kBusyLockout(kEnglish);
    case kSpUnmute:
        return dialog_text::kSpUnmute(kEnglish);
    case kAutodial:
        return dialog_text::kAutodialMemory(kEnglish);
    case kSignalRelation:
        return dialog_text::kSignalRelation(kEnglish);
    case kCall1:
        return dialog_text::kCall1(kEnglish);
    case kCall2:
        return dialog_text::kCall2(kEnglish);
    case kReverse:
        return dialog_text::kReverse(kEnglish);
    case kTalkAround:
        return dialog_text::kTalkAround(kEnglish);
    default:
        return "Stored Record";
    }
}

// The dialog's check boxes as cell texts, by state 0 / 1.
const std::vector<std::string> kCheckTexts{"Off", "On"};

constexpr std::string_view kStoredPrefix = "raw:";

// ---- small text rules

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string upperCase(std::string_view t) {
    std::string out(t);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A cell of damaged data is written with "?" for every byte that is not
// printable ASCII, so the file stays UTF-8 text; the stored record keeps the bytes.
std::string printable(std::string t) {
    for (char& c : t)
        if (c < 0x20 || c > 0x7E) c = '?';
    return t;
}

// A whole number written with digits only (and an optional minus), within 16 bits.
std::optional<int> wholeNumberText(std::string_view t) {
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    if (t.empty() || t.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    n = negative ? -n : n;
    if (n < -32768 || n > 32767) return std::nullopt;
    return n;
}

bool hasDecodeTone(const ChannelRecord& r) {
    return !IsNoTone(FieldText(r.DecodeTone));
}

bool hasTxFreq(const ChannelRecord& r) {
    const std::string tx = FieldText(r.TxFreq);
    return !tx.empty() && tx != kNoTxFreq;
}

// ---- the stored record: the 62 bytes of the data file's channel entry

struct RecordWriter {
    Bytes b;
    void word(const char*, std::size_t at, const i16& v) const { putLe16(b, at, v); }
    template <std::size_t N> void text(const char*, std::size_t at, const FixedText<N>& t) const {
        t.writeTo(b, at);
    }
};

struct RecordReader {
    ConstBytes b;
    void word(const char*, std::size_t at, i16& v) const { v = le16(b, at); }
    template <std::size_t N> void text(const char*, std::size_t at, FixedText<N>& t) const {
        t.readFrom(b, at);
    }
};

using RecordBytes = std::array<std::uint8_t, layout::ChannelSize>;

std::string storedText(const ChannelRecord& r) {
    RecordBytes bytes{};
    fields::channel(RecordWriter{bytes}, 0, r);
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(kStoredPrefix);
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::optional<ChannelRecord> recordOfStored(std::string_view t) {
    if (t.size() != kStoredPrefix.size() + 2 * layout::ChannelSize ||
        !equalsIgnoringCase(t.substr(0, kStoredPrefix.size()), kStoredPrefix))
        return std::nullopt;
    t.remove_prefix(kStoredPrefix.size());
    RecordBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(t[2 * i]);
        const int low = HexDigitValue(t[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    ChannelRecord r;
    fields::channel(RecordReader{bytes}, 0, r);
    return r;
}

// ---- option columns: a stored number and the texts that name it

using ChannelValue = i16 ChannelRecord::*;

ChannelValue memberOf(int column) {
    switch (column) {
    case kTxPower:
        return &ChannelRecord::TxPower;
    case kScanAdd:
        return &ChannelRecord::ScanAdd;
    case kOptSignal:
        return &ChannelRecord::OptSignal;
    case kPttId:
        return &ChannelRecord::PttId;
    case kSpacing:
        return &ChannelRecord::ChannelSpacing;
    case kBusyLockout:
        return &ChannelRecord::BusyLockout;
    case kSpUnmute:
        return &ChannelRecord::SpUnmute;
    case kAutodial:
        return &ChannelRecord::AutodialMemory;
    case kSignalRelation:
        return &ChannelRecord::SignalRelation;
    case kCall1:
        return &ChannelRecord::Call1;
    case kCall2:
        return &ChannelRecord::Call2;
    case kReverse:
        return &ChannelRecord::Reverse;
    default:
        return &ChannelRecord::TalkAround;
    }
}

int valueOf(int column, const ChannelRecord& r) {
    return r.*memberOf(column);
}

// The texts of a column by stored value (entry i names value i). The
// autodial memory is shown as its number, value + 1, and has no list here.
std::vector<std::string> choiceTexts(int column, bool decodeTone) {
    switch (column) {
    case kSignalRelation:
        return dialog_text::SignalRelationEntries(kEnglish);
    case kCall1:
    case kCall2:
        return dialog_text::CallEntries(kEnglish);
    case kReverse:
    case kTalkAround:
        return kCheckTexts;
    case kAutodial:
        return {};
    default:
        return ChannelOptionTexts(kFieldOf[column], kEnglish, decodeTone);
    }
}

// The text naming value v, empty when none does.
std::string textOfValue(int column, const ChannelRecord& r, int v) {
    if (column == kAutodial) return std::to_string(v + 1);
    const std::vector<std::string> texts = choiceTexts(column, hasDecodeTone(r));
    if (v < 0 || v >= static_cast<int>(texts.size())) return {};
    return texts[static_cast<std::size_t>(v)];
}

std::string choiceCell(int column, const ChannelRecord& r) {
    const int v = valueOf(column, r);
    const std::string text = textOfValue(column, r, v);
    return text.empty() ? "[" + std::to_string(v) + "]" : text;
}

// The value a cell names: one of the column's texts (any letter case; the SP
// Unmute texts of either decode state), or in square brackets a text or a
// stored number. Nothing for any other cell.
std::optional<int> valueOfCell(int column, const ChannelRecord& r, std::string_view cell) {
    const bool bracketed = cell.size() >= 2 && cell.front() == '[' && cell.back() == ']';
    const std::string_view inner =
        bracketed ? TrimAsciiSpace(cell.substr(1, cell.size() - 2)) : cell;
    if (column == kAutodial) {
        if (const auto n = wholeNumberText(inner)) return *n - 1;
        return std::nullopt;
    }
    std::vector<bool> decodeStates{hasDecodeTone(r)};
    if (column == kSpUnmute) decodeStates.push_back(!hasDecodeTone(r));
    for (bool decodeTone : decodeStates) {
        const std::vector<std::string> texts = choiceTexts(column, decodeTone);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (equalsIgnoringCase(texts[i], inner)) return static_cast<int>(i);
    }
    if (bracketed) return wholeNumberText(inner);
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

// ---- one file being read

struct Cell {
    int column = 0; // 1-based in the file
    std::string text;
};

class Importer {
public:
    explicit Importer(const ProgramState& s) : work_(s) {
        // English texts, nothing shown, no window told.
        work_.LanguageIndex = kEnglish;
        work_.Editor.Notifier = nullptr;
        work_.Editor.Views = nullptr;
    }

    ChannelCsvImport run(std::string_view csv);

private:
    enum class Step { Same, Changed };
    using Outcome = std::variant<Step, ChannelCsvError>;

    ChannelCsvError error(Msg id, int row, int column, std::string_view cell,
                          std::vector<MessageArg> extra = {}) const;
    std::optional<ChannelCsvError> readHeader(const CsvCells& cells, int row);
    std::optional<ChannelCsvError> readRow(const CsvCells& cells, int row);
    Cell cell(const CsvCells& cells, int column) const;

    Outcome frequencyStep(int column, ChannelRecord& r, const Cell& c, int row, bool apply);
    Outcome toneStep(int column, ChannelRecord& r, const Cell& c, int row, bool apply);
    Outcome choiceStep(int column, ChannelRecord& r, const Cell& c, int row, bool apply);
    Outcome step(int column, ChannelRecord& r, const Cell& c, int row, bool apply);
    int offeredCount(int column, const ChannelRecord& r);
    void applyChoice(int column, ChannelRecord& r, int v);

    ProgramState work_;
    std::array<int, kColumnCount> where_{}; // 0-based column of the file; -1 when absent
    std::vector<bool> ignored_;             // header cells left empty
    std::array<int, kMaxChannels + 1> rowOfChannel_{};
    std::set<int> clamped_;
    std::vector<ChannelRecord> channels_;
};

ChannelCsvError Importer::error(Msg id, int row, int column, std::string_view cell,
                                std::vector<MessageArg> extra) const {
    std::string header;
    for (int c = 0; c < kColumnCount; ++c)
        if (where_[static_cast<std::size_t>(c)] == column - 1) header = headerOf(c);
    std::vector<MessageArg> args{std::to_string(row), std::to_string(column), header,
                                 std::string(cell)};
    args.insert(args.end(), extra.begin(), extra.end());
    return {row, column, Message(id, std::move(args))};
}

Cell Importer::cell(const CsvCells& cells, int column) const {
    const int at = where_[static_cast<std::size_t>(column)];
    if (at < 0 || at >= static_cast<int>(cells.size())) return {at + 1, {}};
    return {at + 1, std::string(TrimAsciiSpace(cells[static_cast<std::size_t>(at)]))};
}

std::optional<ChannelCsvError> Importer::readHeader(const CsvCells& cells, int row) {
    where_.fill(-1);
    ignored_.assign(cells.size(), false);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view name = TrimAsciiSpace(cells[i]);
        const int column = static_cast<int>(i) + 1;
        if (name.empty()) {
            // Spreadsheets write empty columns after the table; their cells must stay empty.
            ignored_[i] = true;
            continue;
        }
        int found = -1;
        for (int c = 0; c < kColumnCount; ++c)
            if (equalsIgnoringCase(headerOf(c), name)) found = c;
        if (found < 0) return error(Msg::CsvUnknownColumn, row, column, name);
        if (where_[static_cast<std::size_t>(found)] >= 0)
            return error(Msg::CsvDuplicateColumn, row, column, name);
        where_[static_cast<std::size_t>(found)] = static_cast<int>(i);
    }
    for (int required : {kCh, kRx}) {
        if (where_[static_cast<std::size_t>(required)] < 0) {
            return ChannelCsvError{
                row, 0,
                Message(Msg::CsvMissingColumn, {std::to_string(row), std::string("0"),
                                                std::string(headerOf(required)), std::string()})};
        }
    }
    return std::nullopt;
}

Importer::Outcome Importer::frequencyStep(int column, ChannelRecord& r, const Cell& c, int row,
                                          bool apply) {
    const int field = kFieldOf[column];
    const std::string shown = printable(FreqToDisplay(work_, column == kRx ? r.RxFreq : r.TxFreq));
    if (c.text == shown) return Step::Same;
    std::string entered; // empty: no TX frequency
    if (!c.text.empty() || column == kRx) {
        const auto mhz = NumericValue(c.text);
        if (!mhz) return error(Msg::CsvBadFrequency, row, c.column, c.text);
        const double limited = ClampFreq(work_, *mhz, field);
        if (limited != *mhz) clamped_.insert(row);
        entered = FormatFreq(limited);
        if (entered == shown) return Step::Same;
    }
    if (apply) SetChannelFieldFromText(work_, r, field, entered);
    return Step::Changed;
}

// The tone a cell names and the text that enters it: the none text (or an
// empty cell), an entry of the tone list (DCS codes in any letter case), or a
// CTCSS frequency from which the tone list makes that same frequency.
struct CellTone {
    std::string code;
    std::string entry;
};

std::optional<CellTone> toneOfCell(std::string_view t) {
    if (t.empty() || equalsIgnoringCase(t, NoneText(kEnglish)))
        return CellTone{std::string(kNoTone), std::string(NoneText(kEnglish))};
    const std::string upper = upperCase(t);
    for (const auto& [suffix, section, first] :
         {std::tuple{'N', ToneSection::DcsNormal, kToneListDcsNormalFirst},
          std::tuple{'I', ToneSection::DcsInverted, kToneListDcsInvertedFirst}}) {
        if (upper.back() != suffix) continue;
        const int k = ToneListIndex(section, upper);
        if (ToneListEntry(first + k, kEnglish) != upper) return std::nullopt;
        return CellTone{ToneFromDisplay(upper, kEnglish), upper};
    }
    const auto hertz = NumericValue(t);
    if (!hertz) return std::nullopt;
    // Out of the CTCSS range the tone list gives 67.0 or 254.1 instead: not this tone.
    const std::string code = ToneFromDisplay(t, kEnglish);
    const auto made = NumericValue(ToneToDisplay(code, kEnglish));
    if (!made || RoundToWhole(*made * 10) != RoundToWhole(*hertz * 10)) return std::nullopt;
    return CellTone{code, std::string(t)};
}

Importer::Outcome Importer::toneStep(int column, ChannelRecord& r, const Cell& c, int row,
                                     bool apply) {
    const FixedText<4>& stored = column == kDecode ? r.DecodeTone : r.EncodeTone;
    const std::string storedDisplay = ToneToDisplay(FieldText(stored), kEnglish);
    // The grid shows no encode tone for a channel without TX frequency.
    const bool hidden = column == kEncode && !hasTxFreq(r);
    if (c.text == (hidden ? std::string() : printable(storedDisplay))) return Step::Same;
    const auto tone = toneOfCell(c.text);
    if (!tone) return error(Msg::CsvBadTone, row, c.column, c.text);
    if (ToneToDisplay(tone->code, kEnglish) == storedDisplay) return Step::Same;
    if (hidden && !IsNoTone(tone->code))
        return error(Msg::CsvEncodeWithoutTx, row, c.column, c.text);
    if (apply) SetChannelFieldFromText(work_, r, kFieldOf[column], tone->entry);
    return Step::Changed;
}

// How many values (0 .. n-1) the windows offer for the channel as it is now.
int Importer::offeredCount(int column, const ChannelRecord& r) {
    const auto dialogList = [&](ChannelDialogList list) {
        work_.Config.ChannelCount = 1;
        work_.Config.channel(1) = r;
        const ShownList shown = DialogList(work_, list, 1);
        return static_cast<int>(shown.entries.size()) - (shown.keepsStoredValue ? 1 : 0);
    };
    switch (column) {
    case kSpUnmute:
        return dialogList(ChannelDialogList::SpUnmute);
    case kBusyLockout:
        return dialogList(ChannelDialogList::BusyLockout);
    case kAutodial:
        return dialogList(ChannelDialogList::AutodialMemory);
    case kReverse:
        // The dialog offers Reverse only to a channel with a TX frequency.
        return hasTxFreq(r) ? 2 : 1;
    default:
        return static_cast<int>(choiceTexts(column, hasDecodeTone(r)).size());
    }
}

void Importer::applyChoice(int column, ChannelRecord& r, int v) {
    const int field = kFieldOf[column];
    switch (column) {
    case kSignalRelation:
    case kCall1:
    case kCall2:
    case kReverse:
    case kTalkAround:
        // The dialog enters these as list indexes and check states.
        SetChannelFieldFromText(work_, r, field, std::to_string(v));
        // Reverse and Talk Around exclude each other, as in the dialog.
        if (v != 0 && column == kReverse) SetChannelFieldFromText(work_, r, kFieldTalkAround, "0");
        if (v != 0 && column == kTalkAround) SetChannelFieldFromText(work_, r, kFieldReverse, "0");
        break;
    default:
        SetChannelFieldFromText(work_, r, field, textOfValue(column, r, v));
        break;
    }
}

Importer::Outcome Importer::choiceStep(int column, ChannelRecord& r, const Cell& c, int row,
                                       bool apply) {
    // An empty cell leaves the value (a row of its own: the new channel's).
    if (c.text.empty() || c.text == choiceCell(column, r)) return Step::Same;
    const int stored = valueOf(column, r);
    const auto v = valueOfCell(column, r, c.text);
    if (v && *v == stored) return Step::Same;
    const int offered = offeredCount(column, r);
    if (!v || *v < 0 || *v >= offered) {
        std::vector<std::string> texts;
        for (int i = 0; i < offered; ++i)
            texts.push_back(textOfValue(column, r, i));
        return error(Msg::CsvBadChoice, row, c.column, c.text, {joined(texts)});
    }
    if (apply) applyChoice(column, r, *v);
    return Step::Changed;
}

Importer::Outcome Importer::step(int column, ChannelRecord& r, const Cell& c, int row, bool apply) {
    switch (column) {
    case kRx:
    case kTx:
        return frequencyStep(column, r, c, row, apply);
    case kDecode:
    case kEncode:
        return toneStep(column, r, c, row, apply);
    default:
        return choiceStep(column, r, c, row, apply);
    }
}

std::optional<ChannelCsvError> Importer::readRow(const CsvCells& cells, int row) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i < ignored_.size() && !ignored_[i]) continue;
        const std::string_view extra = TrimAsciiSpace(cells[i]);
        if (!extra.empty()) return error(Msg::CsvExtraCell, row, static_cast<int>(i) + 1, extra);
    }

    const Cell ch = cell(cells, kCh);
    if (channels_.size() >= static_cast<std::size_t>(kMaxChannels))
        return error(Msg::CsvTooManyRows, row, ch.column, ch.text);
    const auto number = wholeNumberText(ch.text);
    if (!number || *number < 1 || *number > kGroupSize)
        return error(Msg::CsvBadChannel, row, ch.column, ch.text);
    int& firstRow = rowOfChannel_[static_cast<std::size_t>(*number)];
    if (firstRow != 0)
        return error(Msg::CsvDuplicateChannel, row, ch.column, ch.text, {std::to_string(firstRow)});
    firstRow = row;

    std::optional<ChannelRecord> record;
    if (const Cell stored = cell(cells, kStored); !stored.text.empty()) {
        record = recordOfStored(stored.text);
        if (!record) return error(Msg::CsvBadStored, row, stored.column, stored.text);
    }
    const Cell rx = cell(cells, kRx);
    const auto rxMhz = NumericValue(rx.text);
    // A damaged stored RX frequency may show as no number; left as shown, it stays.
    const bool rxAsStored = record && rx.text == printable(FreqToDisplay(work_, record->RxFreq));
    if (!rxMhz && !rxAsStored) return error(Msg::CsvBadFrequency, row, rx.column, rx.text);
    if (!record) {
        // A row of its own: the channel the grid creates for this RX frequency.
        const double limited = ClampFreq(work_, *rxMhz, kFieldRxFreq);
        if (limited != *rxMhz) clamped_.insert(row);
        record = NewChannelRecord(work_, *number, FormatFreq(limited));
    }
    ChannelRecord& r = *record;
    r.ChannelNumber = static_cast<i16>(*number);

    // Entering one cell can change another (a first decode tone is also the
    // encode tone, no TX frequency clears the encode tone ...); a cell so
    // changed is entered again on the next round, so that the channel ends
    // up showing every cell of its row. A row that never settles contradicts itself.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        const ChannelRecord before = r;
        for (int column = kRx; column < kStored; ++column) {
            if (where_[static_cast<std::size_t>(column)] < 0) continue;
            const Outcome o = step(column, r, cell(cells, column), row, true);
            if (const auto* e = std::get_if<ChannelCsvError>(&o)) return *e;
        }
        if (r == before) break;
    }
    for (int column = kRx; column < kStored; ++column) {
        if (where_[static_cast<std::size_t>(column)] < 0) continue;
        const Cell c = cell(cells, column);
        const Outcome o = step(column, r, c, row, false);
        if (const auto* e = std::get_if<ChannelCsvError>(&o)) return *e;
        if (std::get<Step>(o) != Step::Same) return error(Msg::CsvConflict, row, c.column, c.text);
    }
    channels_.push_back(r);
    return std::nullopt;
}

bool blankRow(const CsvCells& cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& c) { return TrimAsciiSpace(c).empty(); });
}

ChannelCsvImport Importer::run(std::string_view csv) {
    ChannelCsvImport result;
    const CsvParse parsed = ParseCsv(csv);
    if (!parsed.ok()) {
        result.error =
            ChannelCsvError{parsed.errorRow, parsed.errorColumn,
                            Message(Msg::CsvNotCsv, {std::to_string(parsed.errorRow),
                                                     std::to_string(parsed.errorColumn)})};
        return result;
    }
    std::size_t i = 0;
    while (i < parsed.rows.size() && blankRow(parsed.rows[i]))
        ++i;
    if (i == parsed.rows.size()) {
        result.error = ChannelCsvError{1, 0, Message(Msg::CsvNoHeader)};
        return result;
    }
    if (auto e = readHeader(parsed.rows[i], static_cast<int>(i) + 1)) {
        result.error = std::move(e);
        return result;
    }
    for (++i; i < parsed.rows.size(); ++i) {
        if (blankRow(parsed.rows[i])) continue;
        if (auto e = readRow(parsed.rows[i], static_cast<int>(i) + 1)) {
            result.error = std::move(e);
            return result;
        }
    }
    result.channels = std::move(channels_);
    result.clampedRows.assign(clamped_.begin(), clamped_.end());
    return result;
}

std::vector<int> channelNumbers(const RadioConfig& c) {
    std::vector<int> numbers;
    for (int slot = 1; slot <= ChannelsInUse(c); ++slot)
        numbers.push_back(c.channel(slot).ChannelNumber);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

std::string ExportChannelsCsv(const ProgramState& s) {
    ProgramState work = s;
    work.LanguageIndex = kEnglish;
    work.Editor.Notifier = nullptr; // damaged frequencies are shown, not announced
    work.Editor.Views = nullptr;

    CsvCells header;
    for (int column = 0; column < kColumnCount; ++column)
        header.emplace_back(headerOf(column));
    std::string out = CsvRow(header);

    for (int slot = 1; slot <= ChannelsInUse(work.Config); ++slot) {
        const ChannelRecord& r = work.Config.channel(slot);
        CsvCells row;
        row.push_back(std::to_string(r.ChannelNumber));
        row.push_back(printable(FreqToDisplay(work, r.RxFreq)));
        row.push_back(printable(FreqToDisplay(work, r.TxFreq)));
        row.push_back(printable(ToneToDisplay(FieldText(r.DecodeTone), kEnglish)));
        row.push_back(hasTxFreq(r) ? printable(ToneToDisplay(FieldText(r.EncodeTone), kEnglish))
                                   : std::string());
        for (int column = kTxPower; column <= kTalkAround; ++column)
            row.push_back(choiceCell(column, r));
        row.push_back(storedText(r));
        out += CsvRow(row);
    }
    return out;
}

std::optional<Message> ChannelCsvImport::warning() const {
    if (clampedRows.empty()) return std::nullopt;
    std::string rows;
    for (int row : clampedRows)
        rows += (rows.empty() ? "" : ", ") + std::to_string(row);
    return Message(Msg::CsvFrequenciesClamped, {rows});
}

ChannelCsvImport ImportChannelsCsv(const ProgramState& s, std::string_view csv) {
    return Importer(s).run(csv);
}

bool ApplyChannelImport(ProgramState& s, const ChannelCsvImport& imported) {
    if (!imported.ok() || imported.channels.size() > static_cast<std::size_t>(kMaxChannels))
        return false;
    RadioConfig& c = s.Config;
    const std::vector<int> before = channelNumbers(c);
    for (std::size_t i = 0; i < imported.channels.size(); ++i)
        c.Channels[i] = imported.channels[i];
    c.ChannelCount = static_cast<i16>(imported.channels.size());
    // The editors repair the priority channels when channels come or go; an
    // import that keeps the same channels leaves them as they are.
    if (channelNumbers(c) != before) RepairGroupPriority(s);
    if (ChannelViews* views = s.Editor.Views) {
        if (views->GridOpen()) views->ReshowAllChannels();
        if (views->EditDialogOpen()) views->ReshowEditDialog(true);
    }
    return true;
}

} // namespace korvel
