// The batch channel edit window (FrmCHBatch) as data: its item boxes bound to
// the batch item flags, the controls each item shows, the language-file
// number of every caption, the entries of its value lists, its text boxes
// with their rules, and which controls can be used for the choices made.
// Every text of the window comes from the language files (GetLanguageText).
#pragma once

#include "editors/BatchApply.h"
#include "editors/BatchSettings.h"
#include "editors/BoundRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

namespace batch_form {
inline constexpr const char* kUnit = "FrmCHBatch";
inline constexpr int kWindowCaption = 29000;
inline constexpr int kFunShowItems = 29005;  // CommandFun while the value frame shows
inline constexpr int kFunShowValues = 29006; // CommandFun while the item frame shows
inline constexpr int kListCount = 11;        // Combo1(0) … Combo1(10)
} // namespace batch_form

// The item boxes Check2(i), one row per batch item in item order (row id =
// the item's byte). Each is bound to its byte of the batch item flags: a
// user's tick makes the item take part and writes BatchFun.ini at once. The
// boxes of items 5, 8 to 12, 14, 15, 18 and 19 are never shown (`shown`
// false). `label` is the item's caption label Label3(j) in the value frame,
// empty for items 13 to 19, whose value check boxes carry their own caption.
// Captions come from the language files in the program's folder.
BoundRows BatchItemRows(const ProgramState& s);

// The controls an item shows and hides with its byte, beside its label: its
// value controls and the sub-labels in front of them.
const std::vector<std::string>& BatchItemControls(BatchItem item);

// A caption of the window: the control's object name, the language-file
// number of its text and what follows the text (" 1" for Call 1).
struct BatchCaption {
    std::string control;
    int number = 0;
    std::string suffix;
};
// Every caption but the item boxes' (BatchItemRows), the window's and
// CommandFun's, which changes with the frame shown.
const std::vector<BatchCaption>& BatchCaptions();
std::string BatchCaptionText(const ProgramState& s, const BatchCaption& caption);

// The entries of Combo1(index) in the current language (entry i stands for
// the value i): the tone list for 0 and 1, the Off text and "1" … "16" for 8
// and 10, texts of the language file for the others.
std::vector<std::string> BatchListEntries(const ProgramState& s, int index);

// A text box of the window: Text1(0) and Text1(1) (the range) and Text2(0) …
// Text2(6) (the values).
struct BatchTextBox {
    std::string control;
    int maxLength = 0;
    CharRule rule = AnyPrintableChar;
    // What a changed text becomes at once (nullptr: it stays as typed).
    std::string (*changed)(std::string_view text) = nullptr;
    // The Text2 index whose leave handling (BatchFieldLeave) runs when the
    // box is left; -1 for none.
    int leaveField = -1;
};
const std::vector<BatchTextBox>& BatchTextBoxes();
const BatchTextBox* FindBatchTextBox(std::string_view control);

// Whether a control can be used for the choices in `p`: the range boxes and
// Check4 with "from channel"; the offset box and its direction with TX
// "offset"; the TX start, step and direction with TX "start"; a tone's start,
// step and direction unless it is random; the encode tone's random box unless
// it follows the decode tone, and its start, step and direction unless it is
// random or follows the decode tone. Every other control: true.
bool BatchControlEnabled(const BatchParams& p, std::string_view control);

} // namespace korvel
