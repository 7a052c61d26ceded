// The test-data window (FrmTestData) as data: its fourteen rows, its captions
// in both languages, and the rule every box applies to its text. The window
// edits a copy of the test values of its own; TestData changes only on OK.
#pragma once

#include "app/LanguageTables.h"
#include "model/RadioConfig.h"

#include <array>
#include <string>
#include <string_view>

namespace korvel {

namespace test_data_form {
inline constexpr const char* kUnit = "FrmTestData";
inline constexpr TextItem kCaption{"Test Data", "测试数据"};
inline constexpr TextItem kLoad{"&Load", "加载(&L)"};
inline constexpr TextItem kSave{"&Save", "保存(&S)"};
inline constexpr TextItem kFileLabel{"Test Data File", "测试数据文件"};
inline constexpr int kBoxLength = 3; // hexadecimal digits
} // namespace test_data_form

// One row of the window: Label1(entry) and Text1(entry). The captions are the
// same in both languages. Rows 12 and 13 are hidden and disabled; entries 14
// and 15 have no row.
struct TestDataRow {
    int entry = 0;
    std::string_view caption;
    int maximum = 255; // the largest value the box lets stand
    bool shown = true;
};
inline constexpr int kTestDataRows = 14;
const std::array<TestDataRow, kTestDataRows>& TestDataRows();

// The box rule, run on every change of a box's text: a text that is not a
// hexadecimal number (the empty text too), or one whose value as a signed
// 16-bit number is negative, becomes "0"; a value below 256 is written
// without leading zeros ("0A" → "A"); a larger one becomes "FF", except in
// the boxes of entries 3 and 8, which keep it up to 1024 ("3FF") and turn a
// larger one into "400".
std::string TestBoxRule(int entry, std::string_view text);

// What the box of an entry shows for a value: its upper-case hexadecimal
// digits as a 16-bit number, through the box rule (so -1 shows "0" and 300
// in a one-byte box "FF").
std::string TestValueText(int entry, i16 value);

// The value of a box's text: its hexadecimal value, 0 when it is none.
i16 TestValueOf(std::string_view text);

// The filter of the window's file dialogs: "Test Data File (*.ted)".
std::string TestDataFileFilter(Language lang);

// A chosen name without an extension gets ".ted".
std::string WithTestDataExtension(std::string path);

} // namespace korvel
