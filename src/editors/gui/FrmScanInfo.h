// Scan Information: priority mode, priority channel, look-back times, revert
// channel and the two resume delays, written into the document as they are
// picked. The priority-channel lists follow the channel table while the
// window is open.
#pragma once

#include "editors/gui/EditorWindow.h"

namespace korvel::gui {

class ChannelWindowViews;

class FrmScanInfo : public EditorWindow {
    Q_OBJECT
public:
    // Registers with `views` so that the channel operations can reach ReshowByCh.
    FrmScanInfo(ProgramState& state, ChannelWindowViews& views, QWidget* parent = nullptr);
    ~FrmScanInfo() override;

    // The channels changed: the priority-channel lists are built again.
    void ReshowByCh() { ShowDocument(); }

protected:
    void showState() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void leaveViews();
    ChannelWindowViews& views_;
};

} // namespace korvel::gui
