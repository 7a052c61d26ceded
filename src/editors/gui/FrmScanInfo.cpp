/*
 * Builds Scan Information from ScanInfoRows. Rows marked shown go in the visible grid; the rest go
 * in a hidden panel together with an unbound Combo1(1) and its label. After loading, the window
 * registers with the channel views so that channel changes can reach ReshowByCh. It detaches both
 * when it is closed and when it is destroyed. showState enables each row's list by
 * ScanListEnabled.
 */
#include "editors/gui/FrmScanInfo.h"

#include "app/gui/QtText.h"
#include "editors/ScanInfoForm.h"
#include "editors/gui/ChannelWindowViews.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::gui {

using namespace scan_info;

FrmScanInfo::FrmScanInfo(ProgramState& state, ChannelWindowViews& views, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmScanInfo"), kCaption, parent), views_(views) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    std::vector<const BoundRow*> shown, hidden;
    // Both lists keep the table's order.
    for (const BoundRow& row : ScanInfoRows())
        (row.shown ? shown : hidden).push_back(&row);
    addRows(grid, shown);

    // Combo1(1) holds nothing; the lists of groups 2 to 8 are kept for the report.
    auto* hiddenRows = new QWidget(this);
    hiddenRows->setObjectName(QStringLiteral("HiddenControls"));
    auto* hiddenGrid = new QGridLayout(hiddenRows);
    auto* unused = new QComboBox(hiddenRows);
    unused->setObjectName(QStringLiteral("Combo1(1)"));
    auto* unusedLabel = new QLabel(hiddenRows);
    unusedLabel->setObjectName(QStringLiteral("Label1(1)"));
    hiddenGrid->addWidget(unusedLabel, 0, 0);
    hiddenGrid->addWidget(unused, 0, 1);
    addRows(hiddenGrid, hidden);
    hiddenRows->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hiddenRows);
    layout->addStretch();
    layout->addLayout(closeRow());
    ShowDocument();

    views_.AttachScanWindow(this);
}

FrmScanInfo::~FrmScanInfo() {
    leaveViews();
}

void FrmScanInfo::showState() {
    // Every scan row, hidden ones too, is enabled or disabled by its id.
    for (const BoundRow& row : ScanInfoRows())
        boundControl(Q(row.control))->setEnabled(ScanListEnabled(state(), row.id));
}

void FrmScanInfo::closeEvent(QCloseEvent* event) {
    // Detaches from the views once the base close handling has run.
    EditorWindow::closeEvent(event);
    leaveViews();
}

void FrmScanInfo::leaveViews() {
    views_.DetachScanWindow(this);
}

} // namespace korvel::gui
