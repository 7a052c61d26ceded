/*
 * Turns the stored radio information into the caption-and-value rows the report prints.
 * RadioInfoRows walks kReportOrder, finds each field's row in the window's row table kInfoRows for
 * its caption, and asks shownText for the value. shownText maps a box name to the matching
 * RadioInfo member and decodes stored one-byte texts with Latin1ToUtf8.
 */
#include "print/ReportTexts.h"

#include "app/WindowTexts.h"
#include "editors/ShownList.h"
#include "model/RadioConfig.h"

#include <array>

namespace korvel {
namespace {

// The box of each row in the report's order (the window's own order differs).
constexpr std::array<std::string_view, 14> kReportOrder{
    "Text1(0)", "Text1(6)", "Text1(7)", "Combo1(0)", "Combo1(1)", "Text1(1)",  "Text1(2)",
    "Text1(3)", "Text1(5)", "Text1(4)", "Text1(8)",  "Text1(9)",  "Text1(10)", "Text1(11)"};

// Returns the text the box named `field` shows, and an empty string for a name not listed. Most
// members pass through FieldText before decoding; the firmware version is decoded as stored.
std::string shownText(const RadioInfo& info, std::string_view field) {
    if (field == "Combo1(0)") return Latin1ToUtf8(ModelNameOf(info.InfoModelCode));
    if (field == "Combo1(1)") {
        // ListEntryAt takes a vector of strings, so the band texts are copied into one here on
        // each call.
        const std::vector<std::string> bands(std::begin(kBandTexts), std::end(kBandTexts));
        return ListEntryAt(bands, info.InfoBandCode);
    }
    if (field == "Text1(0)") return Latin1ToUtf8(FieldText(info.AreaCode));
    if (field == "Text1(1)") return Latin1ToUtf8(FieldText(info.SerialNumber));
    if (field == "Text1(2)") return Latin1ToUtf8(FieldText(info.ProductionDate));
    if (field == "Text1(3)") return Latin1ToUtf8(FieldText(info.MaintenanceDate));
    if (field == "Text1(4)") return Latin1ToUtf8(FieldText(info.MaintenanceReason));
    if (field == "Text1(5)") return Latin1ToUtf8(info.FirmwareVersion);
    if (field == "Text1(6)") return Latin1ToUtf8(FieldText(info.ManufactureCode));
    if (field == "Text1(7)") return Latin1ToUtf8(FieldText(info.UserCode));
    if (field == "Text1(8)") return Latin1ToUtf8(FieldText(info.DealerCode));
    if (field == "Text1(9)") return Latin1ToUtf8(FieldText(info.StockDate));
    if (field == "Text1(10)") return Latin1ToUtf8(FieldText(info.SellDate));
    if (field == "Text1(11)") return Latin1ToUtf8(FieldText(info.Seller));
    return {};
}

} // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // The output has at least as many bytes as the input and at most twice as many.
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // ASCII bytes pass through unchanged; any other byte becomes two UTF-8 bytes, e.g. 0xE9
        // gives 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 | 0xE9 & 0x3F).
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::vector<InfoRowText> RadioInfoRows(const RadioInfo& info, Language lang) {
    using namespace embedded_texts;
    std::vector<InfoRowText> rows;
    // The outer loop fixes the printed order. The inner loop pushes one row for each matching
    // table entry, so a field with no entry in kInfoRows prints nothing and a field listed twice
    // prints twice.
    for (std::string_view field : kReportOrder) {
        for (const InfoRow& row : kInfoRows) {
            if (row.field != field) continue;
            std::string caption(row.caption(lang));
            // The maintenance reason has a second caption beside the first.
            if (field == "Text1(4)") caption += " " + std::string(kDescription(lang));
            rows.push_back({std::move(caption), shownText(info, field)});
        }
    }
    return rows;
}

} // namespace korvel
