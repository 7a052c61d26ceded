// Captions of the small windows of the shell and the link: the language,
// model, port, password, progress, radio-information and embedded-message windows.
#pragma once

#include "app/LanguageTables.h"

namespace korvel {

namespace set_language_texts {
inline constexpr TextItem kCaption{"Set Language", "语言设置"};
inline constexpr TextItem kLabel{"Language Select", "语言选择"};
} // namespace set_language_texts

namespace model_info_texts {
inline constexpr TextItem kCaption = kModelInformationText;
inline constexpr TextItem kModel = kModelText;
inline constexpr TextItem kFrequency = kFrequencyText;
} // namespace model_info_texts

namespace com_set_texts {
inline constexpr TextItem kCaption{"Set COM", "串口设置"};
inline constexpr TextItem kLabel{"Comm Port", "串口"};
} // namespace com_set_texts

namespace password_texts {
inline constexpr TextItem kCaption{"Program PassWord", "编程密码"};
inline constexpr TextItem kLabel{"PassWord", "密码"};
} // namespace password_texts

namespace progress_texts {
inline constexpr TextItem kReadCaption{"Read data from radio", "从对讲机读取数据"};
inline constexpr TextItem kWriteCaption{"Write data to radio", "向对讲机写入数据"};
inline constexpr TextItem kLabel{"Completion percentage:", "完成进度:"};
} // namespace progress_texts

namespace embedded_texts {
// Both windows carry this caption.
inline constexpr TextItem kCaption{"Embedded Message", "嵌入信息"};

// The rows of the radio-information window: the caption control and its text.
struct InfoRow {
    std::string_view captionControl; // "Label1(0)", "Label2"
    std::string_view field;          // the control that shows the value, "Text1(6)", "Combo1(0)"
    TextItem caption;
    bool shown; // hidden rows exist for the printed report only
};
inline constexpr InfoRow kInfoRows[] = {
    {"Label1(0)", "Text1(6)", {"Manufacture Code", "生产批号"}, true},
    {"Label1(9)", "Text1(7)", {"User Code", "客户代码"}, true},
    {"Label1(1)", "Combo1(0)", {"Radio Type", "机型"}, true},
    {"Label1(2)", "Combo1(1)", {"Frequency", "频段"}, true},
    {"Label1(3)", "Text1(1)", {"Serial Number", "序列号"}, true},
    {"Label1(4)", "Text1(2)", {"Producted Date", "出厂日期"}, true},
    {"Label1(8)", "Text1(5)", {"Version", "固件版本"}, true},
    {"Label2", "Text1(0)", {"Area Code", "销售区号"}, false},
    {"Label1(5)", "Text1(3)", {"Maintained Date", "维修日期"}, false},
    {"Label1(6)", "Text1(4)", {"Maintained", "维修原因"}, false},
    {"Label1(10)", "Text1(8)", {"Dealer Code", "经销商代码"}, false},
    {"Label1(11)", "Text1(9)", {"Stock Date", "入库时间"}, false},
    {"Label1(12)", "Text1(10)", {"Sell Date", "销售时间"}, false},
    {"Label1(13)", "Text1(11)", {"Seller", "经手人"}, false},
};
// The second caption of the maintenance-reason row.
inline constexpr TextItem kDescription{"Description", ""};
// The caption of the hidden dealer group; the same in both languages.
inline constexpr std::string_view kDealerGroup = "销售商信息";
} // namespace embedded_texts

} // namespace korvel
