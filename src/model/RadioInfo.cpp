/*
 * Fills a RadioInfo with new-document defaults, taking the serial number, manufacture code and
 * every date field from the day a DateSource supplies. The two factory functions build such
 * sources: one reads the local clock, the other always returns a fixed day. Both write short dates
 * as year-month-day.
 */
#include "model/RadioInfo.h"

#include <cstdio>
#include <ctime>

namespace korvel {
namespace {

// Formats v modulo 100 with a leading zero, so month 7 gives "07" and 2024 gives "24".
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// Each part is cut by modulo to its width first, so the text fits the buffer; 2024, 3, 9 gives
// "2024-03-09".
std::string isoDate(const CalendarDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return buf;
}

} // namespace

DateSource SystemDateSource() {
    return {[] {
                const std::time_t now = std::time(nullptr);
                const std::tm* t = std::localtime(&now);
                // When localtime fails, the default CalendarDate, 1 January 2000, is used.
                if (!t) return CalendarDate{};
                return CalendarDate{t->tm_year + 1900, t->tm_mon + 1, t->tm_mday};
            },
            isoDate};
}

DateSource FixedDateSource(CalendarDate day) {
    return {[day] { return day; }, isoDate};
}

void ResetRadioInfo(RadioInfo& info, const DateSource& dates) {
    // Either function of the source may be empty: a missing today gives the default CalendarDate,
    // and a missing shortDate falls back to year-month-day.
    const CalendarDate today = dates.today ? dates.today() : CalendarDate{};
    const std::string shortDate = dates.shortDate ? dates.shortDate(today) : isoDate(today);
    char ymd[16];
    // The date digits have no separators, so 9 March 2024 gives the serial "2024030900000001".
    std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", today.year % 10000, today.month % 100,
                  today.day % 100);

    info.InfoModelCode = "T640A";
    info.InfoBandCode = 3;
    info.AreaCode.clear();
    info.SerialNumber.set(std::string(ymd) + "00000001");
    info.ProductionDate.set(shortDate, /*nulAfter=*/true);
    info.ManufactureCode.set(twoDigits(today.month) + "-1-E-1");
    info.UserCode.set("001A");
    info.MaintenanceDate.set(shortDate, /*nulAfter=*/true);
    info.MaintenanceReason.set("");
    info.FirmwareVersion = "V3.00";
    info.DealerCode.set("");
    info.StockDate.set(shortDate, /*nulAfter=*/true);
    info.SellDate.set(shortDate, /*nulAfter=*/true);
    info.Seller.set("");
}

} // namespace korvel
