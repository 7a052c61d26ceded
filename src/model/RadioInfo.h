// What a radio reports about itself (shown by the embedded-information window),
// the three sticky radio flags, and the defaults of a new document.
#pragma once

#include "model/ByteField.h"

#include <cstdint>
#include <functional>
#include <string>

namespace korvel {

struct RadioInfo {
    // Filled by the radio-information read.
    std::string InfoModelCode;
    std::int16_t InfoBandCode = 0;
    std::string AreaCode;
    FixedText<16> SerialNumber;
    FixedText<16> ProductionDate;
    FixedText<8> ManufactureCode;
    FixedText<4> UserCode;
    // Only ever hold their defaults.
    FixedText<16> MaintenanceDate;
    FixedText<96> MaintenanceReason;
    std::string FirmwareVersion;
    FixedText<16> DealerCode;
    FixedText<16> StockDate;
    FixedText<16> SellDate;
    FixedText<16> Seller;
    friend bool operator==(const RadioInfo&, const RadioInfo&) = default;
};

// Bits 0, 1, 2 of image byte 432. A flag becomes 1 the first time a radio
// shows its bit and stays 1 (it is kept in Setting.ini between runs).
struct RadioFlags {
    std::int16_t RadioFlag0 = 0;
    std::int16_t RadioFlag1 = 0;
    std::int16_t RadioFlag2 = 0;
    friend bool operator==(const RadioFlags&, const RadioFlags&) = default;
};

// A calendar day and how the dealer's system writes it as a short date.
struct CalendarDate {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31
};
struct DateSource {
    std::function<CalendarDate()> today;
    std::function<std::string(const CalendarDate&)> shortDate;
};
// Today from the system clock (local time), short dates as YYYY-MM-DD. The GUI
// may pass its locale's short date format instead.
DateSource SystemDateSource();
// The same day every time (tests, reproducible tools).
DateSource FixedDateSource(CalendarDate day);

// Every field to its new-document default, with today's date from `dates`:
// serial number YYYYMMDD00000001, manufacture code MM-1-E-1, user code 001A,
// version V3.00, band code 3 (none of the three bands).
void ResetRadioInfo(RadioInfo& info, const DateSource& dates);

} // namespace korvel
