/*
 * Implements the channel views interface over the grid and the scan window that register with it.
 * It answers whether each is open and passes reshow requests on to the open ones only. The edit
 * dialog is reached through the grid, so it counts as open only while a grid is attached and hands
 * one out.
 */
#include "editors/gui/ChannelWindowViews.h"

#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/FrmScanInfo.h"
#include "editors/gui/frmCommChInfo.h"

namespace korvel::gui {

void ChannelWindowViews::AttachGrid(frmCommChInfo* grid) {
    grid_ = grid;
}

void ChannelWindowViews::DetachGrid(frmCommChInfo* grid) {
    // The slot is cleared only when the same window is still registered, so a window leaving after
    // another took its place does not unregister the newcomer.
    if (grid_ == grid) grid_ = nullptr;
}

void ChannelWindowViews::AttachScanWindow(FrmScanInfo* scan) {
    scan_ = scan;
}

void ChannelWindowViews::DetachScanWindow(FrmScanInfo* scan) {
    if (scan_ == scan) scan_ = nullptr;
}

frmCommChInfo* ChannelWindowViews::grid() const {
    return grid_;
}

FrmCHInfoEdit* ChannelWindowViews::editDialog() const {
    // grid_ is a QPointer, so a grid that was destroyed without detaching reads as null here and
    // the dialog counts as closed.
    return grid_ ? grid_->editDialog() : nullptr;
}

bool ChannelWindowViews::GridOpen() const {
    return grid_ != nullptr;
}
bool ChannelWindowViews::EditDialogOpen() const {
    return editDialog() != nullptr;
}
bool ChannelWindowViews::ScanWindowOpen() const {
    return scan_ != nullptr;
}

void ChannelWindowViews::ReshowGridRow(int group, int position) {
    // Only a row of the group the grid currently shows is redrawn; a change in another group is
    // not drawn here.
    if (grid_ && group == grid_->currentGroup()) grid_->reShowGrid(position);
}

void ChannelWindowViews::ReshowAllChannels() {
    if (grid_) grid_->SetGridData();
}

void ChannelWindowViews::ReshowEditDialog(bool followGrid) {
    if (FrmCHInfoEdit* dialog = editDialog()) dialog->SetGridEditData(followGrid);
}

void ChannelWindowViews::ReshowScanWindow() {
    if (scan_) scan_->ReshowByCh();
}

} // namespace korvel::gui
