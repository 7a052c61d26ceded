// The channel table as a spreadsheet: CSV text (UTF-8, a header row, one row
// per channel in table order) out of a program state, and a new channel table
// out of CSV text.
//
// Columns, in this order when exported (an import finds them by their header,
// in any order, ignoring letter case; only CH and RX MHz must be there):
//   CH                 channel number 1..16 (group 1, as the grid offers)
//   RX MHz, TX MHz     "000.00000"; TX empty when the channel has none
//   CTCSS/DCS Decode, CTCSS/DCS Encode
//                      "None", "67.0", "D023N", "D023I", "88.6" (non-standard);
//                      the encode cell is empty when the channel has no TX
//   TX Power, Scan Add, Opt Signal, PTT ID, Channel Spacing,
//   Busy Channel Lock-out, SP Unmute, Autodial Memory, Signal Relation,
//   Call 1, Call 2     the English texts the grid and the edit dialog show
//   Reverse, Talk Around  "On" / "Off" (the dialog's check boxes)
//   Stored Record      "raw:" and the 62 bytes of the record as the data file
//                      holds them, in hexadecimal
// A stored value that no text names (a spare option, a damaged number) is
// written as the number in square brackets, "[7]".
//
// Import: each row is entered as a user would enter it in the grid and the
// dialog, starting from the row's stored record (or, without one, from a new
// channel with the RX frequency of the row): a cell that still names the
// value the channel holds leaves it exactly as stored, so what export wrote
// imports back to the same bytes; a cell that names another value must be one
// the windows offer at that point (Repeater only with a decode tone, Reverse
// only with a TX frequency ...) and is applied with the windows' own rules
// (SetChannelFieldFromText). The result shows every cell of its row, or the
// row is refused. Frequencies out of the band are set to the nearest limit
// with a warning that lists the rows; anything else that is wrong refuses the
// whole file with the row and column of the first bad cell.
#pragma once

#include "app/Messages.h"
#include "model/ProgramState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The CSV text of the channel table of `s`, header row first, rows ending in CR LF.
std::string ExportChannelsCsv(const ProgramState& s);

// The first bad cell of a refused import.
struct ChannelCsvError {
    int row = 0;     // the row of the file, the header being row 1
    int column = 0;  // 1-based column of the file; 0 when no one cell is at fault
    Message message; // Msg::Csv... with the row, column, header and cell as arguments
};

struct ChannelCsvImport {
    std::optional<ChannelCsvError> error; // set: nothing may be imported
    // The new table in row order (at most 16 records).
    std::vector<ChannelRecord> channels;
    // Rows (file row numbers, ascending) with a frequency set to a band limit.
    std::vector<int> clampedRows;

    bool ok() const { return !error; }
    // Msg::CsvFrequenciesClamped listing clampedRows; nothing when there are none.
    std::optional<Message> warning() const;
};

// Reads CSV text against the band, band extension and channels of `s`,
// which it does not change. The texts are the English ones whatever the
// language shown.
ChannelCsvImport ImportChannelsCsv(const ProgramState& s, std::string_view csv);

// Replaces the channel table by an import that succeeded, as one change:
// the rows become table slots 1..n and ChannelCount n (slots beyond keep
// their bytes, as after a removal in the grid); when channel numbers came or
// went the priority channels are repaired (RepairGroupPriority); the open
// grid and edit dialog show the new table. A refused import changes nothing
// and gives false.
bool ApplyChannelImport(ProgramState& s, const ChannelCsvImport& imported);

} // namespace korvel
