#include "editors/CsvText.h"

#include <csv.h>

namespace korvel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Collector {
    CsvParse out;
    CsvCells row;
    bool lastEndedByCr = false;

    void cell(const void* bytes, std::size_t n) {
        row.emplace_back(static_cast<const char*>(bytes), n);
    }
    // With CSV_REPALL_NL the parser also reports every CR and LF outside a
    // row as an empty row. The LF of a CR LF pair is not a line of its own.
    void endRow(int terminator) {
        const bool secondHalfOfCrLf = row.empty() && terminator == CSV_LF && lastEndedByCr;
        lastEndedByCr = terminator == CSV_CR;
        if (secondHalfOfCrLf) return;
        out.rows.push_back(std::move(row));
        row.clear();
    }
};

void onCell(void* bytes, std::size_t n, void* data) {
    static_cast<Collector*>(data)->cell(bytes, n);
}

void onRowEnd(int terminator, void* data) {
    static_cast<Collector*>(data)->endRow(terminator);
}

bool needsQuotes(std::string_view cell) {
    if (cell.empty()) return false;
    // The parser drops blanks around an unquoted cell.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(cell.front()) || blank(cell.back())) return true;
    return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

} // namespace

CsvParse ParseCsv(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    Collector c;
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        c.out.errorRow = 1;
        c.out.errorColumn = 1;
        return c.out;
    }
    const std::size_t used = csv_parse(&parser, text.data(), text.size(), onCell, onRowEnd, &c);
    const bool broken = used != text.size() || csv_fini(&parser, onCell, onRowEnd, &c) != 0 ||
                        csv_error(&parser) != CSV_SUCCESS;
    csv_free(&parser);
    if (broken) {
        // The row and cell the parser was in when it stopped.
        c.out.errorRow = static_cast<int>(c.out.rows.size()) + 1;
        c.out.errorColumn = static_cast<int>(c.row.size()) + 1;
    }
    return c.out;
}

std::string CsvRow(const CsvCells& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) line += ',';
        const std::string& cell = cells[i];
        if (!needsQuotes(cell)) {
            line += cell;
            continue;
        }
        std::string quoted(csv_write(nullptr, 0, cell.data(), cell.size()), '\0');
        csv_write(quoted.data(), quoted.size(), cell.data(), cell.size());
        line += quoted;
    }
    line += "\r\n";
    return line;
}

} // namespace korvel
