/*
 * Keeps the English and Chinese text of every message id in one constant table whose position
 * equals the id's value, and turns ids into shown text. MessageText reads one column of that
 * table. FormatMessage reads a text through MessageText and replaces the placeholders %1 to %9
 * with the message's arguments; an argument that is itself an id is looked up again in the same
 * language. A compile-time check ties the table to the enum, so a lookup is a plain index with a
 * range guard and no search.
 */
#include "app/Messages.h"

#include <array>

namespace korvel {
namespace {

// One row of the table: the id it answers for and its two texts, which are views of string
// literals and so live for the whole program. The id field serves only the order check, since
// lookups go by position.
struct Entry {
    Msg id;
    std::string_view english;
    std::string_view chinese;
};

// Row i must hold the id whose value is i, so the rows follow the enum exactly, with Msg::None and
// its empty texts at position 0. Texts may carry placeholders from %1 on, which FormatMessage
// fills; a text without one passes through unchanged, "\r\n" breaks included. Some rows repeat the
// same text in both languages.
constexpr Entry kEntries[] = {
    {Msg::None, "", ""},
    {Msg::NoChannel, "Only when it at least has data of one channel,  can it be writed.",
     "至少需要存在一个信道数据，才能写入！"},
    {Msg::ClearAll, "All data will be cleared.", "所有数据将被清空。"},
    {Msg::DataFile, "Data File", "数据文件"},
    {Msg::FileError, "file error.", "文件错误。"},
    {Msg::FileVersionError, "file version error.", "文件版本错误。"},
    {Msg::ModelError, "Model Error!", "Model Error!"},
    {Msg::PortError, "Cannot Open Communication Port.", "无法打开通信端口。"},
    {Msg::ReadQuestion, "Read data from radio.\r\nDo you wish continue?",
     "从对讲机读取数据。\r\n是否继续？"},
    {Msg::WriteQuestion, "Write data to radio.\r\nDo you wish continue?",
     "向对讲机写入数据。\r\n是否继续？"},
    {Msg::Modified, "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    {Msg::Overwrite, "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    {Msg::Retry, "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"},
    {Msg::ReadDone, "Read Data Completed.", "读取数据完成。"},
    {Msg::WriteDone, "Write Data Completed.", "写入数据完成。"},
    {Msg::ModelWrong, "Model type is wrong.", "机型类型错误。"},
    {Msg::BandDiffers, "Frequency band is different,Overwrite?", "与机器频段不同，是否覆盖？"},
    {Msg::FrequenciesCleared, "Frequency data will be cleared.", "频率数据将被清除。"},
    {Msg::OkButton, "&OK", "确定(&O)"},
    {Msg::CancelButton, "&Cancel", "取消(&C)"},
    {Msg::CloseButton, "&Close", "关闭(&C)"},
    {Msg::HelpButton, "&Help", "帮助(&H)"},
    {Msg::WarningTitle, "Warning", "警告"},
    {Msg::InvalidTitle, "Invalid Data", "无效数据"},
    {Msg::OutOfRange, "Frequency is out of range.", "频率超出范围。"},
    {Msg::NotIsNumeric, "Not IsNumeric", "Not IsNumeric"},
    {Msg::FileNameLabel, "File Name", "文件名"},
    {Msg::PlanAllocationFailed, "无法分配频点！", "无法分配频点！"},
    {Msg::PasswordFailure, "PassWord Failure!", "PassWord Failure!"},
    {Msg::RadioKilled, "Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    {Msg::RadioStunned, "Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    {Msg::ModelMismatch, "Model type is wrong.\r\nPC is %1\r\nRadio is %2",
     "机型类型错误。\r\nPC is %1\r\nRadio is %2"},
    {Msg::ProgressReadCaption, "Read data from radio", "从对讲机读取数据"},
    {Msg::ProgressWriteCaption, "Write data to radio", "向对讲机写入数据"},
    {Msg::ProgressLabel, "Completion percentage:", "完成进度:"},
    {Msg::PasswordCaption, "Program PassWord", "编程密码"},
    {Msg::PasswordLabel, "PassWord", "密码"},
    {Msg::WriteIncomplete,
     "The write failed; the radio may hold part of the new configuration: write it again.",
     "写入失败；对讲机可能只保存了部分新配置：请重新写入。"},
    {Msg::CannotEncodeChannel,
     "Channel %1: the %2 \"%3\" cannot be written to the radio.\r\nCorrect it and write again.",
     "信道 %1：%2“%3”无法写入对讲机。\r\n请改正后重新写入。"},
    {Msg::CannotEncodeAutodial,
     "Autodial memory %1: the code \"%2\" cannot be written to the radio.\r\nCorrect it and "
     "write again.",
     "自动拨号存储 %1：号码“%2”无法写入对讲机。\r\n请改正后重新写入。"},
    {Msg::CannotEncodeField,
     "The %1 \"%2\" cannot be written to the radio.\r\nCorrect it and write again.",
     "%1“%2”无法写入对讲机。\r\n请改正后重新写入。"},
    {Msg::FieldRxFreq, "receive frequency", "接收频率"},
    {Msg::FieldTxFreq, "transmit frequency", "发射频率"},
    {Msg::FieldDecodeTone, "decode tone", "解码亚音"},
    {Msg::FieldEncodeTone, "encode tone", "编码亚音"},
    {Msg::FieldChannelNumber, "channel number", "信道号"},
    {Msg::FieldDtmfBotCode, "DTMF BOT code", "DTMF 发射起始码"},
    {Msg::FieldDtmfEotCode, "DTMF EOT code", "DTMF 发射结束码"},
    {Msg::FieldStunCode, "stun code", "遥晕码"},
    {Msg::FieldKillCode, "kill code", "遥毙码"},
    {Msg::FieldSelfId, "self ID", "本机 ID"},
    {Msg::FieldAutodialNumber, "autodial memory number", "自动拨号存储号"},
    {Msg::VersionQuestionFirst,
     "This needs another version of the programming software. Switch to it now?",
     "需要另一版本的编程软件，是否现在切换？"},
    {Msg::VersionFirmwareLabel, "Firmware version:", "固件版本："},
    {Msg::VersionProgramLabel, "Software version:", "软件版本："},
    {Msg::VersionNoneFound, "No installed version of the programming software matches it.",
     "没有已安装的编程软件版本与之匹配。"},
    {Msg::LanguageFileText, "%1", "%1"},
    {Msg::VersionNameRefused,
     "Version.ini names the version \"%1\", which is not a letter followed by three digits; "
     "it is not started.",
     "Version.ini 中的版本“%1”不是一个字母加三位数字，不予启动。"},
    {Msg::VersionStartFailed, "Cannot start %1: %2.\r\nThis program keeps running.",
     "无法启动 %1：%2。\r\n本程序继续运行。"},
    {Msg::DecTableError, "Read dec.TBL File Error!", "Read dec.TBL File Error!"},
    {Msg::SettingsFileUnreadable, "%1 cannot be read: %2. It is left as it is.",
     "无法读取 %1：%2。该文件保持原样。"},
    {Msg::PortNoPermission, "cannot open %1: permission denied; add your user to the dialout group",
     "无法打开 %1：没有权限；请把您的用户加入 dialout 组"},
    {Msg::CsvNotCsv,
     "Row %1, cell %2: this is not CSV text (a quote out of place or never closed).",
     "第 %1 行第 %2 个单元格：不是 CSV 文本（引号位置不对或未闭合）。"},
    {Msg::CsvNoHeader,
     "The file has no header row: the first row names the columns, such as CH and RX MHz.",
     "文件没有标题行：第一行应列出各列的名称，例如 CH 和 RX MHz。"},
    {Msg::CsvUnknownColumn, "Row %1, column %2: \"%4\" is not a column of the channel table.",
     "第 %1 行第 %2 列：“%4”不是信道表的列。"},
    {Msg::CsvDuplicateColumn, "Row %1, column %2: the column \"%4\" appears twice.",
     "第 %1 行第 %2 列：列“%4”出现了两次。"},
    {Msg::CsvMissingColumn, "Row %1: the column \"%3\" is missing.", "第 %1 行：缺少列“%3”。"},
    {Msg::CsvExtraCell, "Row %1, column %2: \"%4\" lies beyond the last column of the header.",
     "第 %1 行第 %2 列：“%4”超出了标题行的最后一列。"},
    {Msg::CsvTooManyRows, "Row %1, column %2 (%3): a channel table holds at most 16 channels.",
     "第 %1 行第 %2 列（%3）：信道表最多只能有 16 个信道。"},
    {Msg::CsvBadChannel, "Row %1, column %2 (%3): \"%4\" is not a channel number from 1 to 16.",
     "第 %1 行第 %2 列（%3）：“%4”不是 1 到 16 之间的信道号。"},
    {Msg::CsvDuplicateChannel, "Row %1, column %2 (%3): channel %4 is already in row %5.",
     "第 %1 行第 %2 列（%3）：信道 %4 已在第 %5 行。"},
    {Msg::CsvBadFrequency, "Row %1, column %2 (%3): \"%4\" is not a frequency in MHz.",
     "第 %1 行第 %2 列（%3）：“%4”不是以 MHz 为单位的频率。"},
    {Msg::CsvBadTone,
     "Row %1, column %2 (%3): \"%4\" is not a CTCSS/DCS tone (None, a CTCSS tone from 50.0 to "
     "260.0 such as 67.0, or a DCS code such as D023N).",
     "第 %1 行第 %2 列（%3）：“%4”不是 CTCSS/DCS 亚音（None、50.0 至 260.0 之间的 CTCSS 亚音如 "
     "67.0，或 D023N 这样的 DCS 码）。"},
    {Msg::CsvEncodeWithoutTx,
     "Row %1, column %2 (%3): \"%4\": an encode tone needs a TX frequency.",
     "第 %1 行第 %2 列（%3）：“%4”：编码亚音需要发射频率。"},
    {Msg::CsvBadChoice, "Row %1, column %2 (%3): \"%4\" is not one of: %5.",
     "第 %1 行第 %2 列（%3）：“%4”不是以下之一：%5。"},
    {Msg::CsvBadStored,
     "Row %1, column %2 (%3): the stored record is damaged; leave the cell as it was exported, "
     "or empty it.",
     "第 %1 行第 %2 列（%3）：保存的记录已损坏；请保留导出时的内容，或将其清空。"},
    {Msg::CsvConflict,
     "Row %1, column %2 (%3): \"%4\" does not go with the other cells of the row.",
     "第 %1 行第 %2 列（%3）：“%4”与该行其他单元格相矛盾。"},
    {Msg::CsvFrequenciesClamped,
     "Frequencies out of range were set to the nearest band limit in rows %1.",
     "第 %1 行中超出范围的频率已改为最接近的频段边界。"},
    {Msg::BackupReadFailed, "The radio could not be read for its backup; nothing was written.",
     "无法读取对讲机数据进行备份；未写入任何数据。"},
    {Msg::BackupNotSaved, "The radio's contents could not be kept: %1. Nothing was written.",
     "无法备份对讲机数据：%1。未写入任何数据。"},
    {Msg::BackupSaved, "The radio's previous contents were kept in %1",
     "对讲机原有数据已备份到 %1"},
    {Msg::VerifySame, "The radio holds what the file says.", "对讲机中的数据与文件一致。"},
    {Msg::VerifyDiffers,
     "The radio differs from the file in %1 field(s):", "对讲机与文件有 %1 处不同："},
    {Msg::TestDataNotWritten, "cannot write the test data to %1: %2", "无法把测试数据写入 %1：%2"},
    {Msg::TestDataIsConfigFile,
     "it is a configuration file, which test data would damage; save them in a .ted file",
     "它是配置文件，写入测试数据会损坏它；请保存为 .ted 文件"},
    {Msg::DataFileSizeDetail, "a data file is exactly %1 bytes long; this one has %2",
     "数据文件的长度必须正好是 %1 字节；此文件有 %2 字节"},
    {Msg::DataFileModelDetail, "the model code is neither T640A nor T640B",
     "机型代码既不是 T640A 也不是 T640B"},
};

// True only when the table has one row per id below Count_ and each row's id equals its position.
// An id added to the enum without a row makes the sizes differ, and a row put in the wrong place
// makes some position disagree.
constexpr bool tableInOrder() {
    if (std::size(kEntries) != static_cast<std::size_t>(Msg::Count_)) return false;
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
    return true;
}
// Evaluated while compiling, so a table out of step with the enum stops the build instead of
// showing the wrong text at run time.
static_assert(tableInOrder(), "kEntries must list every Msg in enum order");

} // namespace

// Copies the text one character at a time, so anything outside a placeholder reaches the output as
// it is. For ModelMismatch with the arguments {"A", "B"} in English, the result is the model
// message, then "PC is A" and "Radio is B", each on its own line.
std::string FormatMessage(const Message& m, Language lang) {
    const std::string_view text = MessageText(m.id, lang);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%n" with n = 1..9 takes argument n; anything else is copied.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // The digit gives a zero-based index: "%3" gives 2, the third argument.
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder with no matching argument, such as %2 when only one argument was
            // given, is dropped from the output without trace.
            if (n < m.args.size()) {
                // A string argument is inserted verbatim. Otherwise the variant holds a Msg, whose
                // text is fetched in the same language but not itself scanned for placeholders.
                // For CannotEncodeChannel with {"5", Msg::FieldRxFreq, "abc"} in English, the text
                // begins: Channel 5: the receive frequency "abc".
                if (const auto* s = std::get_if<std::string>(&m.args[n]))
                    out += *s;
                else
                    out += MessageText(std::get<Msg>(m.args[n]), lang);
            }
            // Skips the digit as well, so both characters of the placeholder are consumed whether
            // or not an argument was there.
            ++i;
            continue;
        }
        // A '%' followed by anything but 1 to 9, as in "%0" or a '%' at the very end, falls
        // through to here and is copied literally.
        out += text[i];
    }
    return out;
}

// Indexes the table directly, which the order check makes correct. A value that is not a real id,
// Count_ included, gives an empty view instead of reading past the table; a negative value
// converts to a huge index and is caught the same way.
std::string_view MessageText(Msg id, Language lang) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= std::size(kEntries)) return {};
    // Any language other than Chinese gets the English text.
    return lang == Language::Chinese ? kEntries[i].chinese : kEntries[i].english;
}

} // namespace korvel
