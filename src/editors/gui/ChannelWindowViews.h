// The channel windows as the channel operations see them: after every change
// the operations ask whether the grid, the edit dialog or the scan window is
// open and tell the open ones to show the channels again. One instance lives
// as long as the program state it is installed in (EditorState::Views); the
// grid registers itself when it loads and leaves when it unloads, the edit
// dialog belongs to the grid, and the scan window plugs in its two hooks.
#pragma once

#include "editors/ChannelViews.h"

#include <QPointer>

namespace korvel::gui {

class frmCommChInfo;
class FrmCHInfoEdit;
class FrmScanInfo;

class ChannelWindowViews : public ChannelViews {
public:
    void AttachGrid(frmCommChInfo* grid);
    void DetachGrid(frmCommChInfo* grid);
    frmCommChInfo* grid() const;
    FrmCHInfoEdit* editDialog() const;

    // The scan window registers while it is open.
    void AttachScanWindow(FrmScanInfo* scan);
    void DetachScanWindow(FrmScanInfo* scan);

    bool GridOpen() const override;
    bool EditDialogOpen() const override;
    bool ScanWindowOpen() const override;
    void ReshowGridRow(int group, int position) override;
    void ReshowAllChannels() override;
    void ReshowEditDialog(bool followGrid) override;
    void ReshowScanWindow() override;

private:
    QPointer<frmCommChInfo> grid_;
    QPointer<FrmScanInfo> scan_;
};

} // namespace korvel::gui
