// CSV text in and out, the way spreadsheets write it: cells separated by
// commas, a cell holding a comma, a double quote or a line break enclosed in
// double quotes with its quotes doubled, rows ending in CR LF or LF. The
// parsing and quoting are libcsv's; this header keeps that library out of
// every other file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

using CsvCells = std::vector<std::string>;

struct CsvParse {
    // One entry per row, in file order; a blank line is a row without cells,
    // so row i + 1 is the line a text editor shows as line i + 1 (unless a
    // quoted cell spans lines). Unquoted cells lose the blanks around them.
    std::vector<CsvCells> rows;
    // Where the text stops being CSV (a quote inside an unquoted cell, text
    // after a closing quote, a quote never closed): 1-based row and cell.
    // Row 0 when the whole text was read.
    int errorRow = 0;
    int errorColumn = 0;

    bool ok() const { return errorRow == 0; }
};

// A UTF-8 byte order mark at the start (as spreadsheets write one) is skipped.
CsvParse ParseCsv(std::string_view text);

// One row of CSV text ending in CR LF; only cells that need quotes get them.
std::string CsvRow(const CsvCells& cells);

} // namespace korvel
