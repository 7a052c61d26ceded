// The windows that show the channel table, as the channel operations see them.
// The operations change RadioConfig and then tell whichever of these windows
// is open to show the new values; the windows plug an implementation into
// EditorState::Views when the main window starts (none: no window is open).
#pragma once

namespace korvel {

class ChannelViews {
public:
    virtual ~ChannelViews() = default;

    // The open-window tests (each window sets its flag on load, clears it on unload).
    virtual bool GridOpen() const = 0;       // frmCommChInfo
    virtual bool EditDialogOpen() const = 0; // FrmCHInfoEdit
    virtual bool ScanWindowOpen() const = 0; // FrmScanInfo

    // Channel grid: show one position of the current group again; a position
    // without a channel is emptied (reShowGrid). Only called while GridOpen().
    virtual void ReshowGridRow(int group, int position) = 0;
    // Channel grid: show every channel of the current group again (SetGridData /
    // ShowAllFredata). Only called while GridOpen().
    virtual void ReshowAllChannels() = 0;
    // Channel edit dialog: show its channel again (SetGridEditData). With
    // `followGrid` the dialog first takes the grid's edit row. Only called
    // while EditDialogOpen().
    virtual void ReshowEditDialog(bool followGrid) = 0;
    // Scan window: rebuild the priority-channel lists from the channels
    // (ReshowByCh). Only called while ScanWindowOpen().
    virtual void ReshowScanWindow() = 0;
};

} // namespace korvel
