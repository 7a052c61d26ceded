// Message ids. The core reports what to show as an id; the front ends turn it
// into the text of the current language with MessageText.
#pragma once

#include <string_view>

namespace korvel {

// LanguageIndex: 1 English, 2 Chinese.
enum class Language : int { English = 1, Chinese = 2 };

enum class Msg : int {
    None = 0,
    // General messages.
    NoChannel,
    ClearAll,
    DataFile,
    FileError,
    FileVersionError,
    ModelError, // "Model Error!", the same in both languages
    PortError,
    ReadQuestion,
    WriteQuestion,
    Modified,
    Overwrite,
    Retry,
    ReadDone,
    WriteDone,
    ModelWrong,
    BandDiffers,
    FrequenciesCleared,
    OkButton,
    CancelButton,
    CloseButton,
    HelpButton,
    WarningTitle,
    InvalidTitle,
    OutOfRange,
    NotIsNumeric, // "Not IsNumeric", English only
    FileNameLabel,
    PlanAllocationFailed, // "无法分配频点！", the same in both languages
    // Add further ids above this line; keep MessageText in step.
    Count_
};

std::string_view MessageText(Msg id, Language lang);

} // namespace korvel
