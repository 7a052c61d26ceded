#include "app/Messages.h"

#include <array>

namespace korvel {
namespace {

struct Entry {
    Msg id;
    std::string_view english;
    std::string_view chinese;
};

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
};

constexpr bool tableInOrder() {
    if (std::size(kEntries) != static_cast<std::size_t>(Msg::Count_)) return false;
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
    return true;
}
static_assert(tableInOrder(), "kEntries must list every Msg in enum order");

} // namespace

std::string_view MessageText(Msg id, Language lang) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= std::size(kEntries)) return {};
    return lang == Language::Chinese ? kEntries[i].chinese : kEntries[i].english;
}

} // namespace korvel
