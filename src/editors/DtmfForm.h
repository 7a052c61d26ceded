// The DTMF window as data: the encode and decode settings (every control the
// window holds, shown or not) as rows, the rules of the Self ID box and the
// group code, and the sixteen autodial memories as the grid shows and the
// user changes them.
#pragma once

#include "editors/BoundRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

namespace dtmf {

inline constexpr TextItem kCaption{"DTMF", "DTMF(双音多频)"};
inline constexpr TextItem kEncodeTab{"Encode", "编码"};
inline constexpr TextItem kDecodeTab{"Decode", "解码"};
inline constexpr TextItem kAutodialTab{"Autodial Memory", "自动拨号存储器"};
inline constexpr TextItem kNumberHeader{"No.", "编号"};
inline constexpr TextItem kAutodialHeader{"Autodial Memory", "自动拨号存储器"};
// The group of the hidden stun controls carries one caption in both languages.
inline constexpr TextItem kStunGroup{"Stun", "Stun"};

inline constexpr int kAutodialRows = 16;
inline constexpr int kCodeLength = 16;     // BOT, EOT, stun, kill and autodial codes
inline constexpr int kSelfIdMinLength = 3; // a shorter own ID is refused
inline constexpr int kSelfIdMaxLength = 10;
inline constexpr int kDecodeStunCodeLength = 10;
inline constexpr int kGroupCodeOff = 255;

// Store ids: Combo1(i) is i, Combo2(i) 10 + i, Text1(i) 40 + i.
enum Id : int {
    DtmfSpeed = 0,         // Combo1(0)
    FirstDigitTime = 1,    // Combo1(1)
    FirstDigitDelay = 2,   // Combo1(2)
    StarHashTone = 3,      // Combo1(3)
    DCodeAssignment = 4,   // Combo1(4)
    PttId = 6,             // Combo1(6), never shown
    GroupCode = 10,        // Combo2(0)
    AutoResetTimer = 11,   // Combo2(1)
    CallAlert = 12,        // Combo2(2), never shown
    DecodingResponse = 13, // Combo2(3)
    StunType = 20,         // Combo3, never shown
    SideTone = 30,         // Check1
    ClearToTranspond = 31, // Check2, never shown
    BotCode = 40,          // Text1(0)
    SelfId = 41,           // Text1(1)
    EotCode = 42,          // Text1(2)
    CallCode = 43,         // Text1(3), never shown, holds no field
    StunCode = 44,         // Text1(4)
    KillCode = 45,         // Text1(5)
    DecodeStunCode = 50,   // Text2, never shown
};

} // namespace dtmf

// Every control of the window: the Encode tab top to bottom, the Decode tab
// top to bottom, then the controls the window never shows. The Self ID box
// (Text1(1)) stores only a text that SelfIdAcceptable takes.
const BoundRows& DtmfRows();

// The rows the printed report shows, in its order: speed, first digit delay,
// D code, * and # tone, first digit time, call code, side tone, BOT, EOT.
std::vector<const BoundRow*> DtmfPrintedRows();

// The Self ID box takes digits only (the code boxes take DtmfCodeChar).
char SelfIdChar(char c);
// An own ID the Self ID box may store: 3 to 10 digits.
bool SelfIdAcceptable(std::string_view text);

// The group code's list text: "Off" for 255, else the value's hexadecimal
// digits with "E"/"F" read as "*"/"#" (10 → "A", 14 → "*", 15 → "#"; a value
// the list does not offer, 5 → "5", the same way).
std::string GroupCodeText(int value, Language lang);

// What the autodial grid shows in row `number` (1..16): the code of the
// memory with that number, "*"/"#" shown for "E"/"F"; empty when none.
std::string AutodialCellText(const RadioConfig& c, int number);

// The user typed `shown` into autodial row `number` and left it. The memory
// of that row takes the code ("*"/"#" stored as "E"/"F", a NUL after a code
// shorter than 16); an empty text removes it and the memories after it move
// up one place. An empty text on a row without a memory stores nothing, nor
// does a row outside 1..16. Returns whether the configuration changed.
bool SetAutodialEntry(RadioConfig& c, int number, std::string_view shown);

} // namespace korvel
