#include "app/gui/ChildWindows.h"

#include "app/gui/frmMain.h"
#include "editors/gui/FrmEmbMsg.h"
#include "link/gui/FrmComSet.h"
#include "link/gui/FrmPassWord.h"
#include "model/gui/FrmModelInfo.h"

#include <QHBoxLayout>
#include <QLabel>

#include <map>

namespace korvel::gui {
namespace {

// Stands in for the channel grid until its window is built: the main window's
// document lifecycle opens it by name like any other child window.
class ChannelGridPlaceholder : public QWidget {
public:
    explicit ChannelGridPlaceholder(const ProgramState& s) {
        setObjectName(QStringLiteral("frmCommChInfo"));
        setWindowTitle(s.LanguageIndex == Language::Chinese
                           ? QStringLiteral("信道信息")
                           : QStringLiteral("Channel Information"));
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(new QLabel(s.LanguageIndex == Language::Chinese
                                         ? QStringLiteral("信道数:")
                                         : QStringLiteral("Channels in use:")));
        auto* label = new QLabel(QString::number(s.Config.ChannelCount));
        label->setObjectName(QStringLiteral("ChannelCount"));
        layout->addWidget(label);
        layout->addStretch();
        layout->setAlignment(Qt::AlignTop);
    }
    QSize sizeHint() const override { return {560, 360}; }
};

using ChildFactory = QWidget* (*)(frmMain&);
const std::map<QString, ChildFactory>& childFactories() {
    static const std::map<QString, ChildFactory> table = {
        {QStringLiteral("frmCommChInfo"),
         [](frmMain& m) -> QWidget* { return new ChannelGridPlaceholder(m.state()); }},
        {QStringLiteral("FrmEmbMsg"),
         [](frmMain& m) -> QWidget* { return new FrmEmbMsg(m.state()); }},
    };
    return table;
}

using ModalRunner = void (*)(frmMain&);
const std::map<QString, ModalRunner>& modalRunners() {
    static const std::map<QString, ModalRunner> table = {
        {QStringLiteral("FrmModelInfo"),
         [](frmMain& m) {
             FrmModelInfo w(m);
             w.exec();
         }},
        {QStringLiteral("FrmComSet"),
         [](frmMain& m) {
             FrmComSet w(m);
             w.exec();
         }},
        {QStringLiteral("FrmPassWord"),
         [](frmMain& m) {
             FrmPassWord w(m.state().ProgramPassword, static_cast<int>(m.state().LanguageIndex),
                           &m);
             w.exec();
         }},
    };
    return table;
}

} // namespace

QWidget* CreateChildWindow(const QString& name, frmMain& main) {
    const auto& table = childFactories();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second(main);
}

bool RunModalWindow(const QString& name, frmMain& main) {
    const auto& table = modalRunners();
    const auto it = table.find(name);
    if (it == table.end()) return false;
    it->second(main);
    return true;
}

} // namespace korvel::gui
