// Message ids. The core reports what to show as an id; the front ends turn it
// into the text of the current language with MessageText.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
    // Radio link.
    PasswordFailure, // "PassWord Failure!", the same in both languages
    RadioKilled,
    RadioStunned,
    ModelMismatch, // three lines: the model message, "PC is %1", "Radio is %2"
    ProgressReadCaption,
    ProgressWriteCaption,
    ProgressLabel,
    PasswordCaption,
    PasswordLabel,
    WriteIncomplete, // a write that failed after blocks had gone to the radio
    // A configuration text that cannot be sent to the radio (%1.. are arguments).
    CannotEncodeChannel,  // channel %1: the %2 "%3"
    CannotEncodeAutodial, // autodial memory %1: the code "%2"
    CannotEncodeField,    // the %1 "%2"
    FieldRxFreq,
    FieldTxFreq,
    FieldDecodeTone,
    FieldEncodeTone,
    FieldChannelNumber,
    FieldDtmfBotCode,
    FieldDtmfEotCode,
    FieldStunCode,
    FieldKillCode,
    FieldSelfId,
    FieldAutodialNumber,
    // Version management. The question and the "no version" text come from the
    // language file (texts 9060..9063); these are the fallbacks when it lacks them.
    VersionQuestionFirst,   // text 9062
    VersionFirmwareLabel,   // text 9060
    VersionProgramLabel,    // text 9061
    VersionNoneFound,       // text 9063
    LanguageFileText,       // "%1": a text taken whole from the language file
    VersionNameRefused,     // %1 = the version named in Version.ini
    VersionStartFailed,     // %1 = program, %2 = the system's reason
    DecTableError,          // "Read dec.TBL File Error!", the same in both languages
    SettingsFileUnreadable, // %1 = the settings file, %2 = the system's reason
    PortNoPermission,       // %1 = the device; shown below PortError
    // Channels in a spreadsheet: %1 the row (the header is row 1), %2 the
    // column number, %3 the column's header, %4 the cell.
    CsvNotCsv, // row %1, cell %2
    CsvNoHeader,
    CsvUnknownColumn,      // row %1, column %2: "%4"
    CsvDuplicateColumn,    // row %1, column %2: "%4"
    CsvMissingColumn,      // %3 the missing header
    CsvExtraCell,          // row %1, column %2: "%4"
    CsvTooManyRows,        // row %1, column %2 (%3)
    CsvBadChannel,         // row %1, column %2 (%3): "%4"
    CsvDuplicateChannel,   // ... %5 the row that has it already
    CsvBadFrequency,       // row %1, column %2 (%3): "%4"
    CsvBadTone,            // row %1, column %2 (%3): "%4"
    CsvEncodeWithoutTx,    // row %1, column %2 (%3): "%4"
    CsvBadChoice,          // ... %5 the texts the cell may hold
    CsvBadStored,          // row %1, column %2 (%3)
    CsvConflict,           // row %1, column %2 (%3): "%4"
    CsvFrequenciesClamped, // %1 the rows
    // The radio's contents kept before a write, and Program > Verify.
    BackupReadFailed, // the backup read failed: nothing was written
    BackupNotSaved,   // %1 = why the backup files could not be written
    BackupSaved,      // %1 = the backup's data file
    VerifySame,
    VerifyDiffers, // %1 = the number of fields
    // Test mode.
    TestDataNotWritten,   // %1 = the file, %2 = why
    TestDataIsConfigFile, // why test data are not written over a configuration file
    // Why a data file was refused, shown below the file message.
    DataFileSizeDetail, // %1 the size a data file has, %2 the size of this one
    DataFileModelDetail,
    // Add further ids above this line; keep MessageText in step.
    Count_
};

std::string_view MessageText(Msg id, Language lang);

// A message with its arguments: "%1", "%2" ... in the text are replaced by the
// arguments in order; an argument that is a message id is replaced by that
// message's text in the same language.
using MessageArg = std::variant<std::string, Msg>;
struct Message {
    Message(Msg id_ = Msg::None, std::vector<MessageArg> args_ = {}) // NOLINT: implicit on purpose
        : id(id_), args(std::move(args_)) {}
    Msg id;
    std::vector<MessageArg> args;
    friend bool operator==(const Message&, const Message&) = default;
};
std::string FormatMessage(const Message& m, Language lang);

// How a message box or question looks and what it offers.
enum class Icon { None, Question, Warning, Error, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

} // namespace korvel
